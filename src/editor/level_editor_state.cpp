/*
 * Builds the editor's screen, opens the level file if one was given, and hands the level on to
 * test play, the save dialog or the menus. PreLoad creates the layers, the level and the bars that
 * the other methods work on, and Enter runs it if that has not happened yet. A save is asked for
 * by message and comes back through WriteLevelFile and MarkSaved, so hasChanged, levelName and
 * saveCount always speak of the last reported save. The view holds the position, and PlaceLayers
 * carries it over to the level's layers.
 */
#include "editor/level_editor_state.h"

#include <cmath>

#include "core/save_line.h"
#include "editor/editor_args.h"
#include "editor/editor_tutorial.h"
#include "frame/game_frame.h"
#include "frame/save_files.h"
#include "frame/save_files_listing.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "play/play_args.h"
#include "world/level_serializer.h"

namespace pibbet {
namespace {

const Color kBackdrop{30, 22, 51, 255};
constexpr double kPreloadSpot = 99999;

}  // namespace

// The world context points into the game and its message hook holds a reference to it, so the game
// must outlive this state.
LevelEditorState::LevelEditorState(GameFrame& game, std::optional<std::string> path)
    : BaseState(game, State_LevelEditor),
      filepath(std::move(path)),
      view(game.stage.ContentWidth(), game.stage.ContentHeight(), game.stage.ScreenOriginX()) {
    world_.medalBoard = &game.globals.medalBlackboard;
    world_.music = &game.music;
    world_.postMessage = [&game](Message m) { game.PostMessage(std::move(m)); };
}

LevelEditorState::~LevelEditorState() = default;

// The order matters twice. Later groups are drawn over earlier ones, which puts the grid behind
// the level and the bars in front of it. The level needs its two layers, the view needs the loaded
// objects to find its centre, and the level's grid is set up from the view only once that is
// centred.
void LevelEditorState::PreLoad() {
    Stage& stage = game.stage;
    const double o = stage.ScreenOriginX();
    background =
        Rect::Create(displayGroup.get(), o, 0, stage.VisibleWidth(), stage.ContentHeight());
    background->fill = kBackdrop;
    lineLayer = Group::Create(displayGroup.get());
    backLayer = Group::Create(displayGroup.get());
    frontLayer = Group::Create(displayGroup.get());
    waypointLayer = Group::Create(displayGroup.get());
    uiLayer = Group::Create(displayGroup.get());
    bottomUIBar = Group::Create(uiLayer.get());
    topUIBar = Group::Create(uiLayer.get());
    level = std::make_unique<EditorLevel>(*backLayer, *frontLayer, &world_);

    view.BuildGridLines(*lineLayer);
    if (filepath) LoadLevel();
    view.CentreOn(level->FirstObjectPosition().value_or(Vector2{0, 0}));
    PlaceLayers();
    level->InitGrid(view.cameraRect);
    UpdateWaypointVisuals();

    BuildBottomBar();
    backgroundListener_ =
        background->AddTouchListener([this](const TouchEvent& e) { return touch(e); });
    BuildTopBar();
    IsPlayable();
    SetToolName(belt->currentPlacementTool);

    // Every kind's pictures are loaded before the first placement.
    for (int type = Type_StartGoal; type <= Type_NonstickTile; ++type) {
        // The spot is far off any screen, so the objects do not show. Types that build nothing are
        // passed over, and the rest are held in preloads_ as long as the state lives.
        auto object = BuildEntityFromTypeID(type, kPreloadSpot, kPreloadSpot);
        if (!object) continue;
        object->world = &world_;
        object->LoadContent(*uiLayer);
        object->Draw(false);
        preloads_.push_back(std::move(object));
    }
    preloaded = true;
}

// The whole level or none: a file that cannot be read opens as a new level.
void LevelEditorState::LoadLevel() {
    Globals& g = game.globals;
    Decoded<LevelData> data = LevelSerializer::LoadFromFile(*filepath);
    if (!data) {
        Log("the editor could not open {}: {}", *filepath, data.error);
        if (game.services.alerts) {
            game.services.alerts->Show("Oops!", "This level could not be opened.", {"OK"});
        }
        // From here on the editor is in the same condition as for a new level: no path, no name,
        // nothing changed.
        filepath.reset();
        return;
    }
    // Undoes what TestLevel stored: a level with unsaved edits left lastChanceSave false, so it
    // comes back with hasChanged true.
    hasChanged = !g.lastChanceSave;
    levelName = data.value->name;
    // The name was copied out first, because the data is moved away here.
    level->Open(std::move(*data.value));
    // A test level that was never named carries the stand-in name, which an own level may
    // also bear: its beaten flag is not this level's.
    const bool testFile =
        *filepath == game.stage.Dirs().Temporary(kTemporaryLevelFile) && !g.tempLevelName;
    if (testFile) return;
    // The beaten flag is only written when the listing can be read and has an entry of this name;
    // the first such entry counts.
    SaveFileText listing = ReadSaveFile(game.stage.Dirs().Documents(kListingFile));
    if (listing.status != SaveFileText::Read) return;
    for (const ListingEntry& entry : ParseListing(listing.text)) {
        if (entry.name == levelName) {
            g.customLevelBeaten = entry.isBeaten;
            break;
        }
    }
}

// Movers form trees, so a stack walks down from each top mover to collect its children as well.
// Each one with waypoints gets a line through their end positions and a ring on each of them. The
// positions are level coordinates, which PlaceLayers shifts and scales with the layer.
void LevelEditorState::UpdateWaypointVisuals() {
    std::vector<const MovingComponent*> all;
    for (const auto& mover : level->movingComps) {
        std::vector<const MovingComponent*> stack{mover.get()};
        while (!stack.empty()) {
            const MovingComponent* m = stack.back();
            stack.pop_back();
            all.push_back(m);
            for (const auto& child : m->children) stack.push_back(child.get());
        }
    }
    for (const MovingComponent* m : all) {
        // front() below needs at least one waypoint.
        if (m->waypoints.empty()) continue;
        auto group = Group::Create(waypointLayer.get());
        const Vector2 first = m->waypoints.front().endPos;
        // A line needs two points to begin with, so it starts as a dot on the first waypoint and
        // grows from there.
        auto line = Line::Create(group.get(), first.x, first.y, first.x, first.y);
        line->width = 3;
        for (const Waypoint& w : m->waypoints) {
            line->Append(w.endPos.x, w.endPos.y);
            auto ring = Circle::Create(group.get(), w.endPos.x, w.endPos.y, 20);
            ring->filled = false;
            ring->strokeWidth = 3;
        }
        level->waypointVisuals[m] = group;
    }
}

// Must follow every change of the view. It is the inverse of ToLevel: with the left edge at -240
// and scale 0.5 the layer stands at 120, so level x = 0 shows at 120, and ToLevel turns 120 back
// into 0. The grid's layer is left out because the view places it itself.
void LevelEditorState::PlaceLayers() {
    const Vector2 offset = view.LayerOffset();
    for (const auto& layer : {backLayer, frontLayer, waypointLayer}) {
        layer->x = offset.x;
        layer->y = offset.y;
        layer->SetScale(view.scale);
    }
}

void LevelEditorState::Enter() {
    if (!preloaded) PreLoad();
    Globals& g = game.globals;
    // The flag is cleared at once, so coming back to the editor does not start the tour again. The
    // tour needs the controls that PreLoad built.
    if (g.showEditorTutorial) {
        g.showEditorTutorial = false;
        level->somethingDeleted = false;
        tour = std::make_unique<EditorTour>(*this);
        tour->Start();
    }
}

void LevelEditorState::Update(double dt) {
    if (tour) tour->Update(dt);
}

void LevelEditorState::Draw() {
    if (!level) return;
    BoundsBox shown = view.cameraRect;
    // The origin is negative on wide screens: at -40 and scale 0.5 the shown part grows by 80
    // level units on each side.
    const double band = -game.stage.ScreenOriginX();
    // The bands of a wide screen show level too, at the view's scale.
    shown.left -= band / view.scale;
    shown.right += band / view.scale;
    level->Grid().DrawAll(shown);
}

// The touch listener captures this state and the tour refers to it, so both are let go before the
// base class exits. The background is null if PreLoad never ran.
void LevelEditorState::Exit() {
    game.stage.GetTimers().Cancel(touchTimer);
    if (background) background->RemoveListener(backgroundListener_);
    tour.reset();
    BaseState::Exit();
}

// Returns true for every key, whether or not it did anything. The dialog is posted here instead of
// being pushed from within the key event.
bool LevelEditorState::HandleKeyEvent(const KeyEvent& event) {
    if (event.keyName == "menu" && event.phase == KeyPhase::Up) LaunchPause(false, true);
    return true;
}

// Writes the file and nothing more; hasChanged and the name stay as they are until MarkSaved is
// called.
bool LevelEditorState::WriteLevelFile(const std::string& path, const std::string& name) {
    std::vector<const Entity*> objects = level->GetLevelData();
    std::vector<const MovingComponent*> movers = level->Movers();
    std::string error;
    if (!LevelSerializer::SaveToFile(path, name, objects, movers, &error)) {
        Log("the editor's level could not be saved to {}: {}", path, error);
        return false;
    }
    return true;
}

void LevelEditorState::MarkSaved(const std::string& name) {
    hasChanged = false;
    levelName = name;
    ++saveCount;
}

// Also dims the test button to match, so it is worth calling after each edit. Before the button
// exists the answer is false.
bool LevelEditorState::IsPlayable() {
    if (!testButton) return false;
    const bool playable = level->IsPlayable();
    testButton->displayGroup->alpha = playable ? 1 : 0.5;
    return playable;
}

void LevelEditorState::TestLevel() {
    Globals& g = game.globals;
    if (!IsPlayable()) {
        if (game.services.alerts) {
            game.services.alerts->Show(
                "Oops!", "Levels must have a start and end point before they can be played.",
                {"OK"});
        }
        return;
    }
    // Both values must be taken before the save, since MarkSaved clears hasChanged and replaces
    // levelName.
    g.lastChanceSave = !hasChanged;
    g.tempLevelName = levelName;
    // The message has no result to look at, so a counter that has not moved by the time it returns
    // means that nothing was saved.
    const int saves = saveCount;
    game.SendMessage(Message("SaveCustomLevel"));
    // A test that could not be written would play whatever was there before.
    if (saveCount == saves) {
        if (game.services.alerts) {
            game.services.alerts->Show("Oops!", "The level could not be saved for testing.",
                                       {"OK"});
        }
        return;
    }
    game.states.ChangeState(State_Loading,
                            LoadingArgs{State_Gameplay, GameplayArgs{Value(), State_LevelEditor}});
}

void LevelEditorState::AdvanceTutorial() {
    if (tour) tour->Advance();
}

void LevelEditorState::ShowBars(bool shown) {
    topUIBar->isVisible = shown;
    bottomUIBar->isVisible = shown;
}

void LevelEditorState::LaunchPause(bool lastChance, bool posted) {
    const std::string shot = game.stage.Dirs().Temporary(kEditorScreenshot);
    // The old picture goes first, so a failed capture cannot leave an earlier view for the dialog.
    // The bars are hidden only while the picture is taken.
    RemoveFile(shot);
    ShowBars(false);
    if (!game.stage.CaptureScreen(shot)) Log("the editor's view could not be captured");
    ShowBars(true);
    EditorPauseArgs args{IsPlayable(), levelName, lastChance};
    if (posted) {
        game.PostMessage(
            Message("PushState", {{"state", Value(static_cast<int>(State_EditorPause))},
                                  {"args", Value(args.ToMessage())}}));
    } else {
        game.states.PushState(State_EditorPause, args);
    }
}

void LevelEditorState::Quit() {
    // With unsaved changes the editor is not left here; the dialog opens with its last-chance flag
    // set.
    if (hasChanged) {
        LaunchPause(true);
        return;
    }
    game.states.ChangeState(game.factory.Has(State_CustomList) ? State_CustomList : State_MainMenu);
}

}  // namespace pibbet
