// The play loop: the title overlay, input, and the phases of a level run frame by frame.
#include <cmath>

#include "frame/game_frame.h"
#include "platform/alert.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/play_args.h"
#include "world/animation_component.h"
#include "world/arm.h"
#include "world/goal.h"
#include "world/moving_component.h"
#include "world/obstacle_manager.h"
#include "world/spider.h"

namespace pibbet {
namespace {

constexpr double kBulletTimePaths = 0.33;
constexpr double kBulletTimeAnims = 0.3;
constexpr double kLowestBulletPitch = 0.7;
constexpr double kShakeTime = 0.8;
constexpr double kGearSpeed = 30;

}  // namespace

void GameplayState::Enter() {
    if (!preloaded) PreLoad();
    if (loadError) return ShowFailure();
    Log("Level start");
    BuildTitleOverlay();
    Globals& g = game.globals;
    g.powerUps = {};
    g.medalBlackboard.Post("DeathCount", 0.0, BoardOp::Replace);
    g.medalBlackboard.Post("LevelBeaten", false);
    if (!noTutorial && levelIndex) {
        int index = static_cast<int>(*levelIndex);
        if (LevelList::GetTutorialString(index) && index >= 1 && index <= kBuiltInLevelCount &&
            g.playerProgress[index].bestTime == -1) {
            game.states.PushState(State_Tutorial, TutorialArgs{index});
        }
    }
    game.music.PlayMusic(musicFile);
    game.music.UnloadSounds(otherMusic);
    if (levelIndex == 0.0) game.states.PushState(State_Intro);
}

// A level that cannot be played says so and goes back where it came from.
void GameplayState::ShowFailure() {
    if (Alerts* alerts = game.services.alerts) {
        alerts->Show("Oops!", "This level could not be loaded.", {"OK"});
    }
    game.states.ChangeState(game.globals.gameplayReturnState);
}

void GameplayState::BuildTitleOverlay() {
    const DeviceProfile& device = game.stage.Device();
    const double W = device.contentWidth, H = device.contentHeight;
    const double originX = game.stage.ScreenOriginX();
    tapGuard = Group::Create(displayGroup.get());
    shading = Rect::Create(tapGuard.get(), originX, 0, game.stage.VisibleWidth(), H);
    shading->fill = kBlack;
    shading->alpha = 0.65;
    double size = device.IsTablet() ? 64 : 48;
    double inset = levelIndex == 0.0 ? 0 : (device.IsTablet() ? 195 : 127);
    double cx = (W - inset) / 2 + inset;
    double cy = H / 2 - 100;
    auto back = Text::Create(tapGuard.get(), levelName, cx + 2, cy + 2, "appleberry", size);
    back->color = kBlack;
    auto front = Text::Create(tapGuard.get(), levelName, cx - 2, cy - 2, "appleberry", size);
    front->color = kWhite;
    label = Text::Create(tapGuard.get(), "Touch to Start", cx, H / 2 + 100, "appleberry", size / 2);
    label->color = kWhite;
    isFading = true;
    // Does not consume: the touch that starts the level also steers.
    overlayListener_ = tapGuard->AddTouchListener([this](const TouchEvent&) {
        wasTouched = true;
        return false;
    });
}

void GameplayState::HandleInput() {
    if (!preloaded || loadError || !spider) return;
    std::optional<Vector2> input = controls->GetInput(*spider);
    if (!input) {
        spider->velking = false;
        idling = true;
        return;
    }
    spider->controlInput = *input;
    spider->velking = true;
    if (idling) {
        idling = false;
        game.globals.medalBlackboard.Post("IdleTime", 0.0, BoardOp::Replace);
    }
}

bool GameplayState::HandleKeyEvent(const KeyEvent& event) {
    if (event.keyName == "menu" && event.phase == KeyPhase::Up) {
        game.PostMessage(Message("PushState", {{"state", static_cast<int>(State_Pause)}}));
    }
    return true;
}

void GameplayState::Update(double dt) {
    if (!preloaded || loadError || !spider || ended_) return;
    if (shakeTimer > 0) shakeTimer -= dt;
    switch (internalState) {
        case Phase_Pan:
            return UpdatePan(dt);
        case Phase_Fade:
            return UpdateFade(dt);
        case Phase_WaitForTouch:
            return UpdateWaitForTouch(dt);
        case Phase_Play:
            return UpdatePlay(dt);
        case Phase_Dying:
            return UpdateDying(dt);
        case Phase_Transport:
            return UpdateTransport(dt);
        case Phase_Complete:
            return UpdateComplete(dt);
    }
}

void GameplayState::StartPlay() {
    if (game.globals.powerUps.beatLevelActive) {
        spider->SetFlameVisibility(true);
        game.music.PlaySound("powerup_skip.wav", true);
    }
    tapGuard->isVisible = false;
    game.music.PlaySound("startlevel.mp3");
}

void GameplayState::ShowTitleOverlay() {
    tapGuard->isVisible = true;
    wasTouched = false;
    internalState = Phase_WaitForTouch;
}

void GameplayState::Respawn(bool afterDeath) {
    ShowTitleOverlay();
    spider->Kill();
    timeAttackTimer = spider->lastCheckpointTime;
    ResetObstacles(spider->lastCheckpointTime);
    spider->isDead = false;
    if (afterDeath) spider->Update(0);
    CenterCamera();
    obstacleManager_.UpdateAll(0);
    obstacleManager_.DrawAll(cameraRect);
}

void GameplayState::ResetObstacles(double time) {
    if (controls) controls->ClearTouches();
    for (const auto& path : movingComps) path->Reset(time);
}

void GameplayState::SetPlaybackSpeed(double speed) {
    musicSpeed = speed;
    game.music.SetPlaybackSpeed(speed);
}

void GameplayState::RaiseMusicPitch(double dt) {
    if (musicSpeed < 1) SetPlaybackSpeed(std::min(1.0, musicSpeed + dt));
}

// Paths, then the objects near the camera, then the contact-triggered animations.
void GameplayState::StepWorld(double pathDt, bool objects) {
    for (const auto& path : movingComps) path->Update(pathDt);
    if (objects) obstacleManager_.UpdateAll(pathDt);
}

void GameplayState::TurnGears(double dt) {
    for (std::size_t i = 0; i < staticGears.size(); ++i) {
        // gear i (1-based) turns 30 x dt x (-1)^i
        double sign = (i + 1) % 2 == 0 ? 1 : -1;
        staticGears[i]->rotation += kGearSpeed * dt * sign;
    }
}

void GameplayState::UpdatePan(double dt) {
    StepWorld(dt, true);
    for (Entity* e : animatingColliders) e->CheckCollisionForAnimTrigger();
    if (wasTouched) {
        fadingIn = true;
        nextIS = Phase_Play;
        internalState = Phase_Fade;
    }
    if (!PanCamera(dt)) {
        fadingIn = true;
        nextIS = Phase_WaitForTouch;
        internalState = Phase_Fade;
    }
}

void GameplayState::UpdateFade(double dt) {
    if (fadingIn) {
        shading->alpha = std::min(1.0, shading->alpha + 2 * dt);
        if (shading->alpha >= 1) {
            fadingIn = false;
            ResetObstacles(0);
            obstacleManager_.UpdateAll(dt);
            CenterCamera();
        }
        return;
    }
    shading->alpha = std::max(0.0, shading->alpha - 2 * dt);
    if (shading->alpha <= 0.5) {
        internalState = nextIS.value_or(Phase_WaitForTouch);
        nextIS.reset();
        fadingIn = false;
        if (internalState == Phase_Play) StartPlay();
    }
}

void GameplayState::UpdateWaitForTouch(double dt) {
    UpdateCamera();
    if (isFading) {
        label->alpha = std::max(0.3, label->alpha - dt);
        if (label->alpha <= 0.3) isFading = false;
    } else {
        label->alpha = std::min(1.0, label->alpha + dt);
        if (label->alpha >= 1) isFading = true;
    }
    if (wasTouched) {
        internalState = Phase_Play;
        StartPlay();
    }
}

void GameplayState::UpdateClock(double dt) {
    timeAttackTimer += dt;
    spider->currentTime = timeAttackTimer;
    timerDisplay->SetText(fmt::format("{:3.2f}", timeAttackTimer));
    timerDisplay->x = 0.6 * timerDisplay->Width();
    timerDisplayShadow->SetText(timerDisplay->GetText());
    timerDisplayShadow->x = timerDisplay->x + 1;
}

void GameplayState::UpdatePlay(double dt) {
    Globals& g = game.globals;
    UpdateClock(dt);
    if (idling) g.medalBlackboard.Post("IdleTime", dt, BoardOp::Add);
    double pathDt = dt;
    if (g.powerUps.bulletTimeActive) {
        pathDt = dt * kBulletTimePaths;
        if (musicSpeed > kLowestBulletPitch) SetPlaybackSpeed(musicSpeed - dt);
    }
    StepWorld(pathDt, false);
    TurnGears(dt);
    obstacleManager_.UpdateAll(dt);
    obstacleManager_.HandleCollisions(*spider);
    for (Entity* e : animatingColliders) {
        e->CheckCollisionForAnimTrigger();
        Sprite* sprite = e->animComp->sprite.get();
        if (g.powerUps.bulletTimeActive && sprite && sprite->IsAnimating())
            sprite->timeScale = kBulletTimeAnims;
    }
    spider->Update(dt);
    UpdateCamera();

    if (spider->resetTimer >= kStuckTime) {
        internalState = Phase_Transport;
        spider->resetTimer = 0;
    }
    CheckEdges(dt);
    if (CheckCheckpoint()) return;
    if (spider->isDead) {
        internalState = Phase_Dying;
        spider->PreKill();
        if (g.vibrateOn) Vibrate();
    }
}

void GameplayState::CheckEdges(double dt) {
    const Vector2& p = spider->pos;
    const BoundsBox& b = levelBounds;
    Blackboard& board = game.globals.medalBlackboard;
    AnimationComponent* anim = spider->animComp.get();
    auto longDrop = [&](const char* name) {
        if (anim && anim->currentAnim != "pibbet_longdrop01" &&
            anim->currentAnim != "pibbet_longdrop02") {
            anim->Trigger(name);
        }
        spider->doNotDrawFrame = true;
    };
    if (p.x <= b.left - kDeathMargin || p.x >= b.right + kDeathMargin ||
        p.y >= b.bottom + kDeathMargin) {
        if (spider->isDead) return;
        spider->isDead = true;
        spider->deathType = kDeathOutOfBounds;
        spider->outOfBoundsTimer = kOutOfBoundsTime;
        shakeTimer = kShakeTime;
        game.music.PlaySound(spider->RandomInt(1, 2) == 1 ? "fall1.mp3" : "fall2.mp3");
        board.Post("DeathCount", 1.0, BoardOp::Add);
        if (anim) anim->currentAnim.clear();
    } else if (p.x <= b.left + kEdgeZone) {
        longDrop("pibbet_longdrop02");
    } else if (p.x >= b.right - kEdgeZone || p.y >= b.bottom - kEdgeZone) {
        longDrop("pibbet_longdrop01");
    } else if (p.y <= b.top) {
        spider->isAboveScreen = true;
        board.Post("HangTime", dt, BoardOp::Add);
    } else if (spider->isAboveScreen) {
        spider->isAboveScreen = false;
        board.Post("HangTime", 0.0, BoardOp::Replace);
    }
}

// True when the frame ends here (the guided level has finished).
bool GameplayState::CheckCheckpoint() {
    if (spider->lastCheckpoint == lastCheckpoint) return false;
    if (spider->lastCheckpoint == endGoal) {
        lastCheckpoint = endGoal;
        if (levelIndex == 0.0) {
            EndLevel();
            return true;
        }
        // Reaching the goal wins over a hazard touched in the same frame.
        spider->isDead = false;
        StartEndSequence();
        return true;
    }
    // At most one checkpoint is lit.
    for (Goal* goal : checkpoints) {
        if (goal == lastCheckpoint) goal->ResetCheckpoint(false);
    }
    lastCheckpoint = spider->lastCheckpoint;
    return false;
}

void GameplayState::UpdateDying(double dt) {
    RaiseMusicPitch(dt);
    StepWorld(dt, true);
    TurnGears(dt);
    for (Entity* e : animatingColliders) e->CheckCollisionForAnimTrigger();
    // The spider's update plays its death sequence.
    spider->Update(dt);
    if (spider->doneDying) Respawn(true);
}

void GameplayState::KillSpider() {
    if (!spider || spider->isDead) return;
    spider->isDead = true;
    spider->deathType = kDeathElectrocuted;
}

}  // namespace pibbet
