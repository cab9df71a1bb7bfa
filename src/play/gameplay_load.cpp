// Building the level: the file chosen by the push, its objects in the layers, the bounds,
// the background, the spider, the controls and the heads-up display.
#include <algorithm>

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "world/animation_component.h"
#include "world/background_object.h"
#include "world/block.h"
#include "world/fly_token.h"
#include "world/goal.h"
#include "world/level_serializer.h"
#include "world/moving_component.h"
#include "world/obstacle_manager.h"
#include "world/particle_system.h"
#include "world/spider.h"

namespace pibbet {
namespace {

constexpr const char* kAllMusic[] = {"Act1a.wav", "Act1b.wav", "Act2b.wav", "Act3a.wav",
                                     "MenuMusic.wav"};
constexpr double kOffScreen = 99999;

bool IsBlock(int type) {
    return type == Type_NormalBlock || type == Type_KillBlock || type == Type_RubberBlock;
}

}  // namespace

LevelChoice ChooseLevel(const Value& level, StateId returnState, const std::string& resources,
                        const std::string& temporary) {
    LevelChoice choice;
    std::string custom = Directories::Join(temporary, "custom.lvl");
    if (returnState == State_CustomList) {
        choice.noTutorial = true;
        if (level.IsText()) {
            choice.filepath = level.AsText();
        } else {
            choice.levelIndex = level.AsNumber();
            choice.filepath = custom;
        }
    } else if (returnState == State_LevelEditor) {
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

std::string LevelMusic(std::optional<double> levelIndex) {
    if (!levelIndex) return "Act3a.wav";
    double i = *levelIndex;
    if (i == 0) return "Act2b.wav";
    if (i <= 30) return "Act1a.wav";
    if (i <= 60) return "Act1b.wav";
    return "Act3a.wav";
}

GameplayState::GameplayState(GameFrame& g, const Value& level, std::shared_ptr<SharedGrid> grid)
    : BaseState(g, State_Gameplay), shared_(std::move(grid)), obstacleManager_(shared_->grid) {
    const Directories& dirs = g.stage.Dirs();
    LevelChoice choice =
        ChooseLevel(level, g.globals.gameplayReturnState, dirs.resources, dirs.temporary);
    levelIndex = choice.levelIndex;
    filepath = choice.filepath;
    noTutorial = choice.noTutorial;
    cameraRect = {0, 0, g.stage.ContentWidth(), g.stage.ContentHeight()};
    world.medalBoard = &g.globals.medalBlackboard;
    world.music = &g.music;
    world.postMessage = [&g](Message m) { g.PostMessage(std::move(m)); };
}

GameplayState::~GameplayState() {
    shared_->Release(this);
}

ViewSize GameplayState::View() const {
    return {game.stage.VisibleWidth(), game.stage.ContentHeight()};
}

void GameplayState::FailLoad(std::string why) {
    Log("Level {} cannot be played: {}", filepath, why);
    loadError = std::move(why);
    obstacles.clear();
    movingComps.clear();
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
    if (loadError) return FailLoad(*loadError);
    // 4, 5.
    SetLevelBounds();
    // 6.
    spider = std::make_unique<Spider>(*startGoal, game.globals.powerUps, &game.music);
    spider->outfit = {game.globals.player.currentHat, game.globals.player.currentColor};
    spider->world = &world;
    spider->LoadContent(*foregroundLayer);
    for (Entity* e : animatingColliders) {
        for (auto& [name, trigger] : e->animComp->triggers) {
            if (trigger.triggerType == Trigger_Collision && trigger.colliderType == Type_Spider)
                trigger.colliders.push_back(spider.get());
        }
    }
    // 7, 8.
    LoadBackground();
    // 9.
    CenterCamera();
    // 10.
    shared_->Claim(this, cameraRect);
    for (const auto& e : obstacles) {
        if (e->type == Type_KillBlock) {
            static_cast<Block*>(e.get())->spiderRef = spider.get();
            e->Update(0);
        }
        obstacleManager_.InsertObject(*e);
    }
    // 11. The guided level's start goal is not shown: Pibbet's first steps begin in the dark.
    if (levelIndex == 0.0 && startGoal->visual) startGoal->visual->alpha = 0;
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
    otherMusic.clear();
    for (const char* m : kAllMusic) {
        if (musicFile != m) otherMusic.push_back(m);
    }
    game.music.LoadMusic(musicFile);
    // 18.
    preloaded = true;
}

void GameplayState::LoadLevel() {
    game.globals.controlsChanged = 0;
    if (filepath.empty()) {
        loadError = "no level file";
        return;
    }
    Decoded<LevelData> level = LevelSerializer::LoadFromFile(filepath);
    if (!level) {
        loadError = level.error;
        return;
    }
    LevelData& data = *level.value;
    levelName = data.name;
    obstacles = std::move(data.objects);
    movingComps = std::move(data.movers);
    cameraPanPath = std::move(data.panPath);
    if (!CheckGoals()) return;
    lastCheckpoint = startGoal = obstacles[0].get();
    endGoal = obstacles[1].get();

    for (const auto& e : obstacles) {
        e->world = &world;
        if (e->type == Type_FlyToken) {
            flyTokenRef = static_cast<FlyToken*>(e.get());
            flyTokenRef->levelIndex = levelIndex ? static_cast<int>(*levelIndex) : 0;
        }
        if (e->type == Type_CheckpointGoal) checkpoints.push_back(static_cast<Goal*>(e.get()));
        e->LoadContent(IsBlock(e->type) ? *foregroundLayer : *objectLayer);
    }
    // A collectible taken on an earlier visit cannot be taken again.
    if (flyTokenRef && levelIndex) {
        int index = static_cast<int>(*levelIndex);
        if (index >= 1 && index <= kBuiltInLevelCount && *levelIndex == index &&
            game.globals.playerProgress[index].collectible) {
            flyTokenRef->grabbed = true;
            flyTokenRef = nullptr;
        }
    }
    if (cameraPanPath && cameraPanPath->size() >= 2) internalState = Phase_Pan;

    for (const auto& e : obstacles) {
        if (e->type == Type_CheckpointGoal && e->visual) e->visual->ToFront();
        if (!e->animComp) continue;
        bool collides = false;
        for (auto& [name, trigger] : e->animComp->triggers) {
            if (trigger.triggerType != Trigger_Collision) continue;
            collides = true;
            for (const auto& other : obstacles) {
                if (other->type == trigger.colliderType) trigger.colliders.push_back(other.get());
            }
        }
        if (collides) animatingColliders.push_back(e.get());
    }
}

// The play loop needs a start goal first and an end goal second: a damaged file without
// them has no way to be played or finished.
bool GameplayState::CheckGoals() {
    if (obstacles.size() < 2 || obstacles[0]->type != Type_StartGoal) {
        loadError = "the level has no start goal";
        return false;
    }
    if (obstacles[1]->type != Type_EndGoal) {
        loadError = "the level has no end goal";
        return false;
    }
    return true;
}

void GameplayState::SetLevelBounds() {
    levelBounds = {startGoal->pos.x, startGoal->pos.y, startGoal->pos.x, startGoal->pos.y};
    UpdateLevelBounds(levelBounds, endGoal->pos);
    for (const auto& e : obstacles) UpdateLevelBounds(levelBounds, e->pos);
    for (const auto& path : movingComps) {
        BoundsBox box = path->GetBounds();
        for (const Vector2& corner :
             {Vector2(box.left, box.top), Vector2(box.right, box.top),
              Vector2(box.left, box.bottom), Vector2(box.right, box.bottom)}) {
            UpdateLevelBounds(levelBounds, corner);
        }
    }
    levelBounds = PadLevelBounds(levelBounds, View());
}

void GameplayState::LoadBackground() {
    const DeviceProfile& device = game.stage.Device();
    const double W = device.contentWidth, H = device.contentHeight;
    const std::string& raw = levelName;  // underscores still in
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
        double sx = device.IsTablet() ? 1.42 : 1, sy = device.IsTablet() ? 1.6 : 1;
        for (const Gear& g : gears) {
            auto gear = Image::Create(backgroundLayer.get(), g.file);
            gear->x = g.x * sx;
            gear->y = g.y * sy;
            staticGears.push_back(gear);
        }
    } else {
        Decoded<BackgroundData> bg = LoadBackgroundFromFile(path);
        if (bg) AddBackground(*bg.value);
    }
    slowBackgroundLayer->SetReferencePoint(ReferencePoint::Center);
}

void GameplayState::AddBackground(BackgroundData& bg) {
    const Vector2 corner(levelBounds.left, levelBounds.top);
    for (std::unique_ptr<BGObject>& d : bg.objects) {
        if (d->parallaxSpeed == 'B') {
            // The backdrop: one picture behind everything, moved a little with the camera.
            auto picture = Image::Create(slowBackgroundLayer.get(), d->imagePath);
            picture->SetScale(1.2);
            extraWidth = (picture->width * 1.2 - View().W) / 2;
            extraHeight = (picture->height * 1.2 - game.stage.ContentHeight()) / 2;
            continue;
        }
        Group* layer = foregroundLayer.get();
        if (d->z < BGObject::kForegroundDepth) {
            layer = d->parallaxSpeed == 'S'   ? medBackgroundLayer.get()
                    : d->parallaxSpeed == 'F' ? fastBackgroundLayer.get()
                                              : backgroundLayer.get();
        }
        d->world = &world;
        d->LoadContent(*layer);
        if (d->IsKillBlock()) d->spiderRef = spider.get();
        // Decorations count from the top-left corner of the level.
        d->AdjustPosition(corner);
        obstacles.push_back(std::move(d));
    }
    for (std::unique_ptr<MovingComponent>& path : bg.movers) movingComps.push_back(std::move(path));
}

void GameplayState::BuildHud() {
    const Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    Group* hud = controls->displayGroup.get();
    levelNameShadow = Text::Create(hud, levelName, 0, 0, "appleberry", 24);
    levelNameText = Text::Create(hud, levelName, 0, 0, "appleberry", 24);
    levelNameShadow->color = kBlack;
    levelNameText->color = kWhite;
    double right = W - stage.ScreenOriginX() - 10;
    levelNameText->PlaceTopLeft(right - levelNameText->Width(), 10);
    levelNameShadow->PlaceTopLeft(right - levelNameText->Width() + 1, 11);

    timerDisplayShadow = Text::Create(displayGroup.get(), "0.00", 0, 0, "appleberry", 32);
    timerDisplay = Text::Create(displayGroup.get(), "0.00", 0, 0, "appleberry", 32);
    timerDisplayShadow->color = kBlack;
    timerDisplay->color = kWhite;
    timerDisplay->x = 0.6 * timerDisplay->Width();
    timerDisplay->y = H - 0.6 * timerDisplay->Height();
    timerDisplayShadow->x = timerDisplay->x + 1;
    timerDisplayShadow->y = timerDisplay->y + 1;
    SetTimerDisplay(game.globals.timerOn);
}

}  // namespace pibbet
