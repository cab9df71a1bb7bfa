// Building the level: the file chosen by the push, its objects in the layers, the bounds,
// the background, the spider, the controls and the heads-up display.
#include <algorithm>

#include "frame/game_frame.h"
#include "frame/save_files.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/power_up_selector.h"
#include "world/background_object.h"
#include "world/fly_token.h"
#include "world/level.h"
#include "world/moving_component.h"
#include "world/spider.h"
#include "world/tutorial_text.h"
#include "world/tutorial_waypoint.h"

namespace pibbet {
namespace {

// LevelMusic's answers must all be in this list. PreLoad puts every entry but the chosen one into
// otherMusic, and Enter unloads those, so a track missing here would never be unloaded by Enter.
constexpr const char* kAllMusic[] = {"Act1a.wav", "Act1b.wav", "Act2b.wav", "Act3a.wav",
                                     "MenuMusic.wav"};
constexpr double kOffScreen = 99999;

}  // namespace

LevelChoice ChooseLevel(const Value& level, StateId returnState, const std::string& resources,
                        const std::string& temporary) {
    LevelChoice choice;
    std::string custom = Directories::Join(temporary, kTemporaryLevelFile);
    if (returnState == State_CustomList) {
        choice.noTutorial = true;
        if (level.IsText()) {
            choice.filepath = level.AsText();
        } else {
            // A server id is kept as the index although the file is the temporary one: id 4711
            // gives levelIndex 4711, and with it the power-up bar and the music "Act3a.wav".
            choice.levelIndex = level.AsNumber();
            choice.filepath = custom;
        }
    } else if (returnState == State_LevelEditor) {
        // levelIndex stays empty for a test play. Comparisons of an empty optional with a number
        // by == or > are false, so the guided-level and power-up branches are passed over.
        choice.filepath = custom;
    } else if (level.IsNumber()) {
        choice.levelIndex = level.AsNumber();
        if (auto file = LevelList::GetLevel(level.AsInt())) {
            choice.filepath = Directories::Join(resources, *file);
        }
    } else if (level.IsText()) {
        // An own level file opened from the command line.
        choice.filepath = level.AsText();
    }
    return choice;
}

// Zero must be tested first, since it would also pass the test for 30. Index 30 still gets
// "Act1a.wav", 31 gets "Act1b.wav" and 61 gets "Act3a.wav".
std::string LevelMusic(std::optional<double> levelIndex) {
    if (!levelIndex) return "Act3a.wav";
    double i = *levelIndex;
    if (i == 0) return "Act2b.wav";
    if (i <= 30) return "Act1a.wav";
    if (i <= 60) return "Act1b.wav";
    return "Act3a.wav";
}

GameplayState::GameplayState(GameFrame& g, const Value& level) : BaseState(g, State_Gameplay) {
    const Directories& dirs = g.stage.Dirs();
    LevelChoice choice =
        ChooseLevel(level, g.globals.gameplayReturnState, dirs.resources, dirs.temporary);
    levelIndex = choice.levelIndex;
    filepath = choice.filepath;
    noTutorial = choice.noTutorial;
    cameraRect = {0, 0, g.stage.ContentWidth(), g.stage.ContentHeight()};
    world.medalBoard = &g.globals.medalBlackboard;
    world.music = &g.music;
    // The message callback holds the frame by reference, and world also keeps pointers into it, so
    // the frame must outlive this state and the level that is given &world.
    world.postMessage = [&g](Message m) { g.PostMessage(std::move(m)); };
}

GameplayState::~GameplayState() = default;

ViewSize GameplayState::View() const {
    return {game.stage.VisibleWidth(), game.stage.ContentHeight()};
}

// The reason is taken by value because PreLoad passes the string held in loadError, the very field
// assigned here. Setting preloaded on failure too keeps Enter from loading a second time; it goes
// on to ShowFailure instead.
void GameplayState::FailLoad(std::string why) {
    Log("Level {} cannot be played: {}", filepath, why);
    loadError = std::move(why);
    level.reset();
    displayGroup->Clear();
    displayGroup->x = 0;
    preloaded = true;
}

void GameplayState::PreLoad() {
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    // 1. Built off screen.
    displayGroup->x = kOffScreen;
    auto black = Rect::Create(displayGroup.get(), 0, 0, W, H);
    black->fill = kBlack;
    // 2.
    for (auto* layer : {&slowBackgroundLayer, &medBackgroundLayer, &fastBackgroundLayer,
                        &backgroundLayer, &objectLayer, &foregroundLayer}) {
        *layer = Group::Create(displayGroup.get());
    }
    // 3.
    LoadLevel();
    // LoadLevel reports failure only through loadError and leaves level empty. The steps below use
    // level without a test, so the way out has to be here.
    if (loadError) return FailLoad(*loadError);
    // 4, 5. (6: the level has built the spider in the foreground layer.)
    level->SetBounds(LevelPlayArea(*level, View()));
    // 7, 8.
    LoadBackground();
    // 9.
    CenterCamera();
    // 10.
    level->FileObjects(cameraRect);
    // 11. The guided level's start goal is not shown: Pibbet's first steps begin in the dark.
    Entity& start = level->startGoal();
    if (levelIndex == 0.0) {
        if (start.visual) start.visual->alpha = 0;
        BuildGuide();
    }
    // 12.
    controls = Controls::Create(game, displayGroup.get());
    // 13.
    std::replace(levelName.begin(), levelName.end(), '_', ' ');
    // 14, 15.
    BuildHud();
    // 16.
    displayGroup->x = 0;
    // 17.
    musicFile = LevelMusic(levelIndex);
    // With "Act1b.wav" chosen, the list ends up with the other four tracks. It is cleared first so
    // that it never holds names from an earlier filling.
    otherMusic.clear();
    for (const char* m : kAllMusic) {
        if (musicFile != m) otherMusic.push_back(m);
    }
    game.music.LoadMusic(musicFile);
    // 18.
    preloaded = true;
}

// Needs the display layers to exist, as their raw pointers go into the setup. On success the level
// moves into this state and sets the name and the opening phase.
void GameplayState::LoadLevel() {
    game.globals.controlsChanged = 0;
    LevelSetup setup;
    setup.world = &world;
    setup.powerUps = &game.globals.powerUps;
    setup.outfit = {game.globals.player.currentHat, game.globals.player.currentColor};
    setup.music = &game.music;
    setup.objectLayer = objectLayer.get();
    setup.foregroundLayer = foregroundLayer.get();
    setup.collectibleLevel = levelIndex ? static_cast<int>(*levelIndex) : 0;
    LevelLoad load = Level::FromFile(filepath, setup);
    if (!load) {
        loadError = load.error;
        return;
    }
    level = std::move(load.level);
    levelName = level->name();
    // A collectible taken on an earlier visit cannot be taken again.
    if (level->collectible() && levelIndex) {
        // The range is tested before playerProgress is indexed, and the comparison with the uncut
        // number turns away fractions: 12.5 is cut to 12, which is not equal, so nothing is
        // dropped. Server ids above kBuiltInLevelCount stop at the range test.
        int index = static_cast<int>(*levelIndex);
        if (index >= 1 && index <= kBuiltInLevelCount && *levelIndex == index &&
            game.globals.playerProgress[index].collectible) {
            level->DropCollectible();
        }
    }
    const auto& pan = level->panPath();
    // A fly-over needs a start and a target, and cameraPathCurrentWaypoint begins at 1. With fewer
    // than two points the phase keeps its initial Phase_WaitForTouch and the title overlay comes
    // straight away.
    if (pan && pan->size() >= 2) internalState = Phase_Pan;
}

// Runs before PreLoad turns the underscores of levelName into spaces, and reads the name from the
// level itself: "Big_Wheel" looks for "Big_Wheel.bg". Without such a file a stock backdrop with
// four gears is used.
void GameplayState::LoadBackground() {
    const DeviceProfile& device = game.stage.Device();
    const double W = device.contentWidth, H = device.contentHeight;
    const std::string& raw = level->name();  // underscores still in
    std::string path = game.stage.Dirs().Resource(raw + ".bg");
    // A downloaded level's name must not reach outside the resource folder.
    bool hasFile = IsPlainFileName(raw) && FileExists(path);
    if (!hasFile) {
        auto backdrop = Image::Create(backgroundLayer.get(), "darkerbkgd01.png");
        backdrop->x = W / 2;
        backdrop->y = H / 2 + 100;
        backdrop->SetScale(1.5);
        struct Gear {
            const char* file;
            double x, y;
        };
        const Gear gears[] = {{"darkergear01.png", 650, 50},
                              {"darkergear02.png", 70, 70},
                              {"darkergear02.png", 270, 360},
                              {"darkergear03.png", 550, 370}};
        // The gear positions are listed for the smaller layout and stretched for tablets: the
        // first gear goes from (650, 50) to (923, 80).
        double sx = device.IsTablet() ? 1.42 : 1, sy = device.IsTablet() ? 1.6 : 1;
        for (const Gear& g : gears) {
            auto gear = Image::Create(backgroundLayer.get(), g.file);
            gear->x = g.x * sx;
            gear->y = g.y * sy;
            // The place in this list decides which way TurnGears turns a gear. With a background
            // file the list stays empty and TurnGears has nothing to do.
            staticGears.push_back(gear);
        }
    } else {
        Decoded<BackgroundData> bg = LoadBackgroundFromFile(path);
        if (bg) AddBackground(*bg.value);
    }
    slowBackgroundLayer->SetReferencePoint(ReferencePoint::Center);
}

// Takes the objects out of bg: all but the backdrop are moved into the level, which leaves null
// pointers behind, so the lists must not be read again afterwards.
void GameplayState::AddBackground(BackgroundData& bg) {
    for (std::unique_ptr<BGObject>& d : bg.objects) {
        if (d->parallaxSpeed == 'B') {
            // The backdrop: one picture behind everything, moved a little with the camera.
            auto picture = Image::Create(slowBackgroundLayer.get(), d->imagePath);
            picture->SetScale(1.2);
            // The spare picture on each side of the view. A picture 800 wide is drawn 960 wide,
            // and in a view of 720 that leaves 120 on either side. Without a backdrop both values
            // stay empty.
            extraWidth = (picture->width * 1.2 - View().W) / 2;
            extraHeight = (picture->height * 1.2 - game.stage.ContentHeight()) / 2;
            continue;
        }
        Group* layer = foregroundLayer.get();
        // Depth comes before the parallax letter: from kForegroundDepth upwards an object goes to
        // the foreground whatever its letter. Below it, 'S' picks the medium layer, 'F' the fast
        // one and anything else the plain background.
        if (d->z < BGObject::kForegroundDepth) {
            layer = d->parallaxSpeed == 'S'   ? medBackgroundLayer.get()
                    : d->parallaxSpeed == 'F' ? fastBackgroundLayer.get()
                                              : backgroundLayer.get();
        }
        level->AddDecoration(std::move(d), *layer);
    }
    for (std::unique_ptr<MovingComponent>& path : bg.movers) level->AddPath(std::move(path));
}

// The captions are made before the orb, which is given a reference to them. The level must already
// have its spider, whose position places the text.
void GameplayState::BuildGuide() {
    const Spider& spider = level->spider();
    Tweens& tweens = game.stage.GetTweens();
    tutText = std::make_unique<TutorialText>(tweens, spider.pos.x, spider.pos.y);
    tutText->LoadContent(*foregroundLayer);
    auto orb = std::make_unique<TutorialWaypoint>(
        tweens, *tutText, spider, game.stage.ContentWidth(), game.stage.ContentHeight());
    // The plain pointer is taken before the move, since orb is null afterwards. The level owns the
    // object from then on, so tutWypt is good only as long as the level keeps it.
    tutWypt = orb.get();
    level->AddObject(std::move(orb), *foregroundLayer);
    tutWypt->InitWalls(*level);
}

void GameplayState::BuildHud() {
    const Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    Group* hud = controls->displayGroup.get();
    levelNameShadow = Text::Create(hud, levelName, 0, 0, "appleberry", 24);
    levelNameText = Text::Create(hud, levelName, 0, 0, "appleberry", 24);
    levelNameShadow->color = kBlack;
    levelNameText->color = kWhite;
    // The right edge of the visible screen in content coordinates, less a margin of 10. With a
    // width of 720 and an origin of -40 it is 750, so a name 200 wide starts at 550 and its shadow
    // at 551.
    double right = W - stage.ScreenOriginX() - 10;
    levelNameText->PlaceTopLeft(right - levelNameText->Width(), 10);
    levelNameShadow->PlaceTopLeft(right - levelNameText->Width() + 1, 11);

    timerDisplayShadow = Text::Create(displayGroup.get(), "0.00", 0, 0, "appleberry", 32);
    timerDisplay = Text::Create(displayGroup.get(), "0.00", 0, 0, "appleberry", 32);
    timerDisplayShadow->color = kBlack;
    timerDisplay->color = kWhite;
    // The position depends on the width of the text. UpdateClock repeats this formula when the
    // digits change, so the two must stay alike or the clock jumps on the first frame of play.
    timerDisplay->x = 0.6 * timerDisplay->Width();
    timerDisplay->y = H - 0.6 * timerDisplay->Height();
    timerDisplayShadow->x = timerDisplay->x + 1;
    timerDisplayShadow->y = timerDisplay->y + 1;
    SetTimerDisplay(game.globals.timerOn);
}

}  // namespace pibbet
