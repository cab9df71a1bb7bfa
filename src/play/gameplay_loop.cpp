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
#include "play/power_up_selector.h"
#include "world/animation_component.h"
#include "world/level.h"
#include "world/spider.h"
#include "world/tutorial_text.h"

namespace pibbet {
namespace {

constexpr double kLowestBulletPitch = 0.7;
// The starting value of shakeTimer when the spider falls out of bounds. Update counts it down in
// every phase, so the shaking time goes on running after play has turned to dying.
constexpr double kShakeTime = 0.8;
constexpr double kGearSpeed = 30;

}  // namespace

// Loads only if PreLoad has not run yet, and leaves early on a failed load, before anything
// touches the level's overlay or music. The tutorial or the story is then pushed over the finished
// title screen.
void GameplayState::Enter() {
    if (!preloaded) PreLoad();
    if (loadError) return ShowFailure();
    Log("Level start");
    BuildTitleOverlay();
    Globals& g = game.globals;
    g.powerUps.bulletTimeActive = g.powerUps.powerDownActive = g.powerUps.beatLevelActive = false;
    // Cleared once per entry and not in Respawn here, because CheckEdges adds to the count over
    // the falls of one visit.
    g.medalBlackboard.Post("DeathCount", 0.0, BoardOp::Replace);
    g.medalBlackboard.Post("LevelBeaten", false);
    if (!noTutorial && levelIndex) {
        int index = static_cast<int>(*levelIndex);
        // The range test stands before playerProgress in the chain, and && stops at the first
        // false part, so index 0 or a number above kBuiltInLevelCount is never used to read the
        // progress.
        if (LevelList::GetTutorialString(index) && index >= 1 && index <= kBuiltInLevelCount &&
            g.playerProgress[index].bestTime == -1) {
            game.states.PushState(State_Tutorial, TutorialArgs{index});
        }
    }
    game.music.PlayMusic(musicFile);
    game.music.UnloadSounds(otherMusic);
    if (levelIndex == 0.0 && openingStory && game.factory.Has(State_Intro)) {
        game.states.PushState(State_Intro);
    }
}

// A level that cannot be played says so and goes back where it came from.
void GameplayState::ShowFailure() {
    if (Alerts* alerts = game.services.alerts) {
        alerts->Show("Oops!", "This level could not be loaded.", {"OK"});
    }
    // Runs with or without an alert service, and goes back to the same return state that
    // ChooseLevel used to pick the file.
    game.states.ChangeState(game.globals.gameplayReturnState);
}

// Built once per entry. StartPlay only hides the group and ShowTitleOverlay shows it again, so
// shading and label stay valid for the fades between.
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
    // Centres the words in the space to the right of the inset: a width of 720 with an inset of
    // 127 gives 423.5, while the guided level, with no inset, gives 360.
    double cx = (W - inset) / 2 + inset;
    double cy = H / 2 - 100;
    auto words = Group::Create(tapGuard.get());
    auto back = Text::Create(words.get(), levelName, cx + 2, cy + 2, "appleberry", size);
    back->color = kBlack;
    auto front = Text::Create(words.get(), levelName, cx - 2, cy - 2, "appleberry", size);
    front->color = kWhite;
    label = Text::Create(words.get(), "Touch to Start", cx, H / 2 + 100, "appleberry", size / 2);
    label->color = kWhite;
    // The screen that fades out above (the loading screen) has words of its own: ours come
    // in once it has gone, not through it.
    if (game.states.exitingState()) {
        words->alpha = 0;
        // Not among tweens_: a reset must not leave the words unseen.
        game.stage.GetTweens().To(
            words, {.alpha = 1, .time = StateStack::kFadeMs, .delay = StateStack::kFadeMs});
    }
    isFading = true;
    // Does not consume: the touch that starts the level also steers.
    overlayListener_ = tapGuard->AddTouchListener([this](const TouchEvent&) {
        wasTouched = true;
        return false;
    });
}

// The steering is read every frame (the controls learn where the spider stands); only a
// step of play hands it to the spider.
void GameplayState::HandleInput() {
    if (!preloaded || loadError || !level) return;
    steering = controls->Read(level->spider().screenPos);
    // The guided level keeps the spider still until the captions have introduced it.
    if (tutText && tutText->LocksSteering()) {
        // Steering is emptied so that a step of play gets none. The early return also leaves
        // idling as it was, so frames held by the captions neither begin nor end an idle spell.
        steering = {};
        return;
    }
    if (!steering.direction) {
        idling = true;
        return;
    }
    // Only the first steered frame after a pause clears the time. UpdatePlay adds to it while
    // idling is set, so the board holds the length of the current unbroken pause.
    if (idling) {
        idling = false;
        game.globals.medalBlackboard.Post("IdleTime", 0.0, BoardOp::Replace);
    }
}

bool GameplayState::HandleKeyEvent(const KeyEvent& event) {
    // The menu key, like the pause button, waits for the pause menu to be a screen.
    if (event.keyName == "menu" && event.phase == KeyPhase::Up && game.factory.Has(State_Pause)) {
        game.PostMessage(Message("PushState", {{"state", static_cast<int>(State_Pause)}}));
    }
    return true;
}

void GameplayState::Update(double dt) {
    if (!preloaded || loadError || !level || ended_) return;
    // An empty index compares as false, so own files and test plays get no bar, and neither does
    // level 0. That is why the other uses of pupSelector here test it for null first.
    if (levelIndex > 0.0 && !pupSelector) {
        pupSelector = PowerUpSelector::New(game, displayGroup.get());
    }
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

// Called once internalState is already Phase_Play, either from the fade or from the wait for a
// touch; it does not set the phase itself.
void GameplayState::StartPlay() {
    if (game.globals.powerUps.beatLevelActive) {
        level->spider().SetFlameVisibility(true);
        game.music.PlaySound("powerup_skip.wav", true);
    }
    tapGuard->isVisible = false;
    if (pupSelector) pupSelector->TransitionOut();
    game.music.PlaySound("startlevel.mp3");
}

void GameplayState::ShowTitleOverlay() {
    tapGuard->isVisible = true;
    // A touch left over from the last start would otherwise begin play again in the next waiting
    // frame.
    wasTouched = false;
    internalState = Phase_WaitForTouch;
    if (pupSelector) pupSelector->TransitionIn();
}

void GameplayState::UpdateCountText() {
    if (pupSelector) pupSelector->UpdateCountText();
}

// The level puts the spider back and returns the time the clock resumes from. The camera is
// centred before Settle, which is handed cameraRect.
void GameplayState::Respawn(bool afterDeath) {
    ShowTitleOverlay();
    if (controls) controls->ClearTouches();
    timeAttackTimer = level->Respawn(afterDeath);
    CenterCamera();
    level->Settle(cameraRect);
}

void GameplayState::ResetObstacles(double time) {
    if (controls) controls->ClearTouches();
    level->ResetPaths(time);
}

// Speed changes go through here so that musicSpeed matches what the player was last told; the
// raising and lowering both work from that value.
void GameplayState::SetPlaybackSpeed(double speed) {
    musicSpeed = speed;
    game.music.SetPlaybackSpeed(speed);
}

void GameplayState::RaiseMusicPitch(double dt) {
    if (musicSpeed < 1) SetPlaybackSpeed(std::min(1.0, musicSpeed + dt));
}

void GameplayState::TurnGears(double dt) {
    for (std::size_t i = 0; i < staticGears.size(); ++i) {
        // gear i (1-based) turns 30 x dt x (-1)^i
        double sign = (i + 1) % 2 == 0 ? 1 : -1;
        // With dt 0.1 the first gear turns by -3 and the second by +3, so neighbours in the list
        // turn against each other.
        staticGears[i]->rotation += kGearSpeed * dt * sign;
    }
}

void GameplayState::UpdatePan(double dt) {
    level->StepWithoutSpider(dt);
    if (wasTouched) {
        fadingIn = true;
        nextIS = Phase_Play;
        internalState = Phase_Fade;
    }
    // If the path ends in the very frame of a touch, this block overrides the one above. The touch
    // is not lost: wasTouched stays set, and UpdateWaitForTouch starts play on its first frame.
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
            // The fly-over has let the obstacles run on, so their paths go back to time 0. This
            // and the camera's jump happen while the shading is opaque, so neither is seen.
            ResetObstacles(0);
            level->UpdateObjects(dt);
            CenterCamera();
        }
        return;
    }
    shading->alpha = std::max(0.0, shading->alpha - 2 * dt);
    // Stops at half so that the title words keep a dimmed scene behind them. If play follows,
    // StartPlay hides the shading along with its group.
    if (shading->alpha <= 0.5) {
        internalState = nextIS.value_or(Phase_WaitForTouch);
        nextIS.reset();
        fadingIn = false;
        if (internalState == Phase_Play) StartPlay();
    }
}

void GameplayState::UpdateWaitForTouch(double dt) {
    UpdateCamera();
    // The label swings between 1 and 0.3, 0.7 time units each way; isFading says which way it is
    // going. The clamps keep a long frame from overshooting.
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

// Adds to whatever time Respawn has set. The shadow takes the finished text from the display, so
// the two cannot differ; 7.456 shows as "7.46" on both.
void GameplayState::UpdateClock(double dt) {
    timeAttackTimer += dt;
    timerDisplay->SetText(fmt::format("{:3.2f}", timeAttackTimer));
    timerDisplay->x = 0.6 * timerDisplay->Width();
    timerDisplayShadow->SetText(timerDisplay->GetText());
    timerDisplayShadow->x = timerDisplay->x + 1;
}

void GameplayState::UpdatePlay(double dt) {
    Globals& g = game.globals;
    if (tutText) tutText->Update(dt);
    UpdateClock(dt);
    if (idling) g.medalBlackboard.Post("IdleTime", dt, BoardOp::Add);
    // Lowers the pitch a little each frame while slow motion is on. UpdateDying brings it back up
    // to 1.
    if (g.powerUps.bulletTimeActive && musicSpeed > kLowestBulletPitch)
        SetPlaybackSpeed(musicSpeed - dt);
    TurnGears(dt);
    // The clock has already moved on, so the level gets this frame's time. The camera comes after
    // the step because it has to follow where the spider now is.
    level->Step(dt, {steering, timeAttackTimer, g.powerUps.bulletTimeActive});
    UpdateCamera();

    Spider& spider = level->spider();
    // Does not end the frame: a goal reached or a death found further down replaces
    // Phase_Transport. The timer is zeroed so that the rescue is not asked for again at once.
    if (spider.resetTimer >= kStuckTime) {
        internalState = Phase_Transport;
        spider.resetTimer = 0;
    }
    CheckEdges(dt);
    if (CheckCheckpoint()) return;
    // Tested last, so that a death from the step and one from CheckEdges are both caught in the
    // same frame, and only when CheckCheckpoint has not ended it.
    if (spider.isDead) {
        internalState = Phase_Dying;
        spider.PreKill();
        if (g.vibrateOn) Vibrate();
    }
}

void GameplayState::CheckEdges(double dt) {
    Spider* spider = &level->spider();
    Blackboard& board = game.globals.medalBlackboard;
    AnimationComponent* anim = spider->animComp.get();
    // The animation is triggered only if neither long drop is running, since this is called on
    // every frame near the edge and would keep restarting it. The hiding has to be renewed on each
    // of those frames.
    auto longDrop = [&](const char* name) {
        if (anim && anim->currentAnim != "pibbet_longdrop01" &&
            anim->currentAnim != "pibbet_longdrop02") {
            anim->Trigger(name);
        }
        spider->doNotDrawFrame = true;
    };
    const SpiderEdge edge = level->EdgeOfSpider();
    if (edge == SpiderEdge::OutOfBounds) {
        // A spider already killed by something else keeps its first deathType, and the fall adds
        // no sound, shake or count.
        if (spider->isDead) return;
        spider->isDead = true;
        spider->deathType = kDeathOutOfBounds;
        spider->outOfBoundsTimer = kOutOfBoundsTime;
        shakeTimer = kShakeTime;
        game.music.PlaySound(spider->RandomInt(1, 2) == 1 ? "fall1.mp3" : "fall2.mp3");
        board.Post("DeathCount", 1.0, BoardOp::Add);
        if (anim) anim->currentAnim.clear();
    } else if (edge == SpiderEdge::NearLeft) {
        longDrop("pibbet_longdrop02");
    } else if (edge == SpiderEdge::NearRightOrBottom) {
        longDrop("pibbet_longdrop01");
    } else if (edge == SpiderEdge::AboveTop) {
        spider->isAboveScreen = true;
        // Grows while the spider is above the top. The flag lets the last branch clear the total
        // once, on return, instead of on every ordinary frame.
        board.Post("HangTime", dt, BoardOp::Add);
    } else if (spider->isAboveScreen) {
        spider->isAboveScreen = false;
        board.Post("HangTime", 0.0, BoardOp::Replace);
    }
}

// True when the frame ends here (the guided level has finished).
bool GameplayState::CheckCheckpoint() {
    // An ordinary checkpoint gives false as well, and play goes on; only the end goal stops the
    // frame.
    if (level->CheckCheckpoint() != CheckpointReached::EndGoal) return false;
    if (levelIndex == 0.0) {
        EndLevel();
        return true;
    }
    // Reaching the goal wins over a hazard touched in the same frame.
    level->spider().isDead = false;
    StartEndSequence();
    return true;
}

// The clock stands still in this phase, as only UpdatePlay moves it. Once the spider has finished
// dying, Respawn leads back to the title overlay, which waits for a new touch.
void GameplayState::UpdateDying(double dt) {
    RaiseMusicPitch(dt);
    TurnGears(dt);
    level->StepDeath(dt);
    if (level->spider().doneDying) Respawn(true);
}

// Only marks the spider; the change of phase and PreKill follow from the isDead test in
// UpdatePlay. A spider that is already dead keeps its earlier cause.
void GameplayState::KillSpider() {
    if (!level || level->spider().isDead) return;
    Spider& spider = level->spider();
    spider.isDead = true;
    spider.deathType = kDeathElectrocuted;
}

}  // namespace pibbet
