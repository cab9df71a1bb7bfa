// The tube rescue, the end-goal sequence and the level's end, the full restart and the exit,
// and what the message handler asks of a running level.
#include <filesystem>
#include <random>

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/play_args.h"
#include "world/animation_component.h"
#include "world/arm.h"
#include "world/block.h"
#include "world/fly_token.h"
#include "world/hook.h"
#include "world/level.h"
#include "world/spider.h"
#include "world/tutorial_text.h"
#include "world/tutorial_waypoint.h"

namespace pibbet {
namespace {

// Milliseconds, used for the tube's way down as well as for the hat, the spider and the tube going
// up.
constexpr double kTubeMs = 500;
constexpr double kTubeLeaveMs = 700;
constexpr double kSpiderAbove = 40;
// Far enough up that the hat stays out of view until the spider's respawn puts it back.
constexpr double kHatGone = -1000;
constexpr double kHatToGoalMs = 1500;
constexpr double kSpiderToGoalMs = 900;
// Six full turns in degrees, added to the angle the picture has when the sequence starts.
constexpr double kToGoalTurn = 2160;
constexpr double kToGoalScale = 0.5;

TweenParams Move(double x, double y, double ms, Easing easing, std::function<void()> done = {}) {
    TweenParams p;
    p.x = x;
    p.y = y;
    p.time = ms;
    p.easing = easing;
    p.onComplete = std::move(done);
    return p;
}

// Leaves the easing at its linear default and sets no position, so it can run beside a tween that
// moves the same object.
TweenParams Fade(double alpha, double ms, std::function<void()> done = {}) {
    TweenParams p;
    p.alpha = alpha;
    p.time = ms;
    p.onComplete = std::move(done);
    return p;
}

}  // namespace

// Runs the tube rescue one step per call, with transportAnimState as its memory; empty means that
// no rescue has begun. Each branch starts tweens or an animation and names the next step, and
// tween completions set TubeStopped and Done. TubeMoving and PibbetMoving have no branch of their
// own: calls made during them only step the level while the tweens run.
void GameplayState::UpdateTransport(double dt) {
    RaiseMusicPitch(dt);
    level->StepWithoutSpider(dt);
    Spider* spider = &level->spider();
    Tweens& tweens = game.stage.GetTweens();
    const double top = cameraRect.top;
    AnimationComponent* anim = spider->animComp.get();
    // False without a sprite, so the suction step then ends on the next call instead of waiting
    // for an animation that cannot play.
    bool animating = anim && anim->sprite && anim->sprite->IsAnimating();

    if (!transportAnimState) {
        spider->isDead = true;
        transportAnimState = TransportStep::TubeMoving;
        transportTube = Image::Create(foregroundLayer.get(), "transport_tube.png");
        // Half the height above the view's top hides the tube at first. It stops 20 above the
        // spider: with the spider at y 300 and a height of 200, its y ends at 180.
        const double h = transportTube->Height();
        transportTube->x = spider->pos.x;
        transportTube->y = top - h / 2;
        tweens_.push_back(tweens.To(
            transportTube, Move(spider->pos.x, spider->pos.y - 20 - h / 2, kTubeMs, Easing::OutQuad,
                                [this] { transportAnimState = TransportStep::TubeStopped; })));
    } else if (*transportAnimState == TransportStep::TubeStopped) {
        transportAnimState = TransportStep::PibbetAnimating;
        // The hat leaves with the tube.
        if (spider->hatTexture) {
            tweens_.push_back(tweens.To(
                spider->hatTexture,
                Move(spider->hatTexture->x, top - kSpiderAbove, kTubeMs, Easing::Linear)));
        }
        // Set after the hat's own tween has been given its target, which comes from the view's top
        // and not from this offset.
        spider->hatOffset.y = kHatGone;
        if (anim) anim->Trigger("pibbet_suction_anim");
        game.music.PlaySound("suck.mp3");
    } else if (*transportAnimState == TransportStep::PibbetAnimating && !animating) {
        game.music.PlaySound("fwoomp.mp3");
        transportAnimState = TransportStep::PibbetMoving;
        // Moved before the tweens below are built, because they take the new place as their
        // target: the pictures travel there while the position has already arrived.
        spider->pos.y = top - kSpiderAbove;
        auto arrive = [this] { transportAnimState = TransportStep::Done; };
        if (spider->visual) {
            tweens_.push_back(tweens.To(spider->visual, Move(spider->pos.x, spider->pos.y, kTubeMs,
                                                             Easing::Linear, arrive)));
        } else {
            // With no picture to move there is no completion to wait for, so the step is finished
            // by hand; otherwise the rescue would stay in PibbetMoving.
            arrive();
        }
        if (anim && anim->sprite) {
            tweens_.push_back(tweens.To(
                anim->sprite, Move(spider->pos.x, spider->pos.y, kTubeMs, Easing::Linear)));
        }
        tweens_.push_back(tweens.To(
            transportTube,
            Move(transportTube->x, top - transportTube->Height() / 2, kTubeMs, Easing::InExpo)));
    } else if (*transportAnimState == TransportStep::Done) {
        // Emptied so that the next rescue begins again with a new tube.
        transportAnimState.reset();
        Respawn(false);
        // The tube leaves from above the spider at its checkpoint.
        const double h = transportTube->Height();
        // Placed from the position the spider has after the respawn; a tube 200 high sits 0.75 *
        // 200 + 20 = 170 above it.
        transportTube->x = spider->pos.x;
        transportTube->y = spider->pos.y - (0.75 * h + 20);
        // Not cancelled by a restart: the leaving tube always goes.
        std::weak_ptr<Image> tube = transportTube;
        // The camera's top is read again here, since the value in top dates from before the
        // respawn. The completion holds the picture weakly and removes it if it still exists.
        tweens.To(transportTube, Move(transportTube->x, cameraRect.top - h / 2, kTubeLeaveMs,
                                      Easing::Linear, [tube] {
                                          if (auto t = tube.lock()) t->Remove();
                                      }));
        transportTube.reset();
    }
}

// Switches the level to its closing phase: the camera starts to slide to the goal, stars burst,
// the spider's pictures fly into the goal and the pegs flash. UpdateComplete then runs the phase
// until endTimer is used up, and UndoEndSequence puts back what is changed here when the level
// restarts.
void GameplayState::StartEndSequence() {
    Globals& g = game.globals;
    Spider* spider = &level->spider();
    const Entity* endGoal = &level->endGoal();
    if (g.powerUps.beatLevelActive) game.music.StopLoopingSound("powerup_skip.wav");
    game.music.PlaySound("endlevel.mp3");
    g.medalBlackboard.Post("LevelBeaten", true);
    internalState = Phase_Complete;
    // Grows with the distance still to cover: a goal 300 away from the view's centre gives a speed
    // of 600.
    slideSpeed = 2 * Vector2::Distance(endGoal->pos, CameraCentre(cameraRect));
    zoomSpeed = 1;
    slideCamera = true;
    InitParticles();
    Tweens& tweens = game.stage.GetTweens();
    auto toGoal = [&](const std::shared_ptr<DisplayObject>& picture) {
        if (!picture) return;
        // The completion holds plain pointers into the level. The handle goes into tweens_ so that
        // CancelTimers can stop the tween before the level is destroyed. When both the body and
        // its animation sprite fly, both completions write the same position.
        TweenParams p = Move(endGoal->pos.x, endGoal->pos.y, kSpiderToGoalMs, Easing::Linear,
                             [spider, endGoal] { spider->pos = endGoal->pos; });
        p.rotation = picture->rotation + kToGoalTurn;
        p.scale = kToGoalScale;
        tweens_.push_back(tweens.To(picture, p));
    };
    // The hat turns and shrinks on its own time; the drawing keeps it on the flying body.
    if (spider->hatTexture) {
        TweenParams spin;
        spin.rotation = spider->hatTexture->rotation + kToGoalTurn;
        spin.scale = kToGoalScale;
        spin.time = kHatToGoalMs;
        spin.easing = Easing::InQuad;
        tweens_.push_back(tweens.To(spider->hatTexture, spin));
    }
    toGoal(spider->visual);
    if (spider->animComp) toGoal(spider->animComp->sprite);
    for (int i = 0; i < spider->armCount; ++i) spider->arms[i]->Retract();
    // Hidden through alpha, which UndoEndSequence sets back to 1.
    if (spider->armGroup) spider->armGroup->alpha = 0;
    endTimer = kEndTime;
    FlashPegs(kPegFlashWindow);
}

// endTimer stays at or below zero once it has run out, so EndLevel can be called again on later
// frames; its ended_ flag lets only the first call through.
void GameplayState::UpdateComplete(double dt) {
    RaiseMusicPitch(dt);
    endTimer -= dt;
    if (endTimer <= 0) {
        EndLevel();
        return;
    }
    level->StepParticles(dt);
    // SlideCamera returning true ends the slide, and the flag keeps it from being called again.
    if (slideCamera && SlideCamera(level->endGoal().pos, dt)) slideCamera = false;
}

// Bursts come at once, after 300 ms and after 600 ms, with multipliers 1, 2 and 3. At 1100 ms a
// big star starts to grow for 1000 ms, and at about 2100 ms it begins to fade to half alpha. The
// timer handles are kept so that a restart or an exit can stop whatever has not fired yet.
void GameplayState::InitParticles() {
    Timers& timers = game.stage.GetTimers();
    auto burst = [this](double multiplier, bool allAtOnce) {
        level->BurstGoalStars(multiplier, allAtOnce);
    };
    burst(1, true);
    // burst is captured by value, as the local is gone by the time the timer fires.
    timers_.push_back(timers.After(300, displayGroup, [burst] { burst(2, true); }));
    timers_.push_back(timers.After(600, displayGroup, [burst] { burst(3, false); }));
    timers_.push_back(timers.After(1100, displayGroup, [this] {
        punchStar = Image::Create(foregroundLayer.get(), "particle_star.png");
        punchStar->x = level->endGoal().pos.x;
        punchStar->y = level->endGoal().pos.y;
        punchStar->SetScale(0.1);
        TweenParams grow;
        grow.scale = 60;
        grow.rotation = 360;
        grow.time = 1000;
        std::weak_ptr<Image> star = punchStar;
        grow.onComplete = [this, star] {
            Log("FadeStar Start");
            level->ClearParticles();
            // This handle is not kept: the fade stops by itself once UndoEndSequence removes the
            // star.
            if (auto s = star.lock()) game.stage.GetTweens().To(s, Fade(0.5, 750));
            Log("FadeStar End");
        };
        tweens_.push_back(game.stage.GetTweens().To(punchStar, grow));
    }));
}

// Gives each visible pull hook its own random moment within the window, so the pegs turn white one
// after another. The window is in seconds and the timers in milliseconds: 1.5 spreads the flashes
// over 0 to 1500 ms.
void GameplayState::FlashPegs(double window) {
    std::uniform_real_distribution<double> delay(0, window * 1000);
    std::minstd_rand random(static_cast<unsigned>(level->spider().RandomInt(1, 1 << 30)));
    for (Entity* e : level->FiledObjects()) {
        if (e->type != Type_PullHook || !e->visual || !e->visual->isVisible) continue;
        std::weak_ptr<DisplayObject> peg = e->visual;
        timers_.push_back(game.stage.GetTimers().After(delay(random), displayGroup, [this, peg] {
            auto picture = peg.lock();
            // A peg can go between scheduling and firing; one that is destroyed or no longer on
            // display gets no white copy.
            if (!picture || !picture->Parent()) return;
            // A child of the peg's own parent, so the peg's x and y can be copied as they are.
            auto white = Image::Create(picture->Parent(), "peg002.png");
            white->x = picture->x;
            white->y = picture->y;
            whitePegList.push_back(white);
        }));
    }
}

// Leaves the level once per attempt, with the result passed to the summary screen; FullReset
// clears ended_ so that a new attempt can finish too.
void GameplayState::EndLevel() {
    if (ended_) return;
    ended_ = true;
    Log("End Level");
    const Globals& g = game.globals;
    const StateId returnState = g.gameplayReturnState;
    // Level 0 started from the level select shows no summary and leads through the loading state
    // into level 1. An empty levelIndex does not equal 0.0, so a level without an index goes on to
    // the summary.
    if (returnState == State_LevelSelect && levelIndex == 0.0) {
        game.states.ChangeState(State_Loading,
                                LoadingArgs{State_Gameplay, GameplayArgs{1, State_LevelSelect}});
        return;
    }
    SummaryArgs finish;
    finish.returnState = g.pauseReturnState;  // the pause menu's copy
    finish.powerUpUsed = g.powerUps.Any();
    // A run helped by a power-up reports 0 instead of its time.
    finish.time = finish.powerUpUsed ? 0 : timeAttackTimer;
    if (levelIndex) finish.levelIndex = static_cast<long long>(*levelIndex);
    finish.levelName = levelName;
    // Taken this attempt: one taken on an earlier visit is no longer the state's.
    const FlyToken* token = level->collectible();
    finish.gotFlyToken = returnState == State_LevelSelect && token && token->grabbed;
    // The shown name has blanks for underscores; the file keeps the name that keys it.
    if (finish.returnState == State_CustomList && !levelIndex && !filepath.empty()) {
        // The stem drops folder and extension: "levels/My_Cave.json" gives "My_Cave".
        finish.levelKey = std::filesystem::path(filepath).stem().string();
    }
    game.states.PushState(State_Summary, std::move(finish));
}

// Starts the attempt over without leaving the state. The level goes back to its start and the
// camera is centred before Settle, which works with the camera's rectangle. UndoEndSequence comes
// before EndTransport because it cancels the tweens whose completions would set transportAnimState
// again.
void GameplayState::FullReset() {
    if (!level) return;
    game.music.PlayMusic(musicFile);
    timeAttackTimer = 0;
    if (controls) controls->ClearTouches();
    level->ResetToStart();
    // The guided level starts over as it first did: its walls would shut the start out.
    if (tutText) tutText->Restart();
    if (tutWypt) tutWypt->Restart();
    CenterCamera();
    level->Settle(cameraRect);
    ShowTitleOverlay();
    UndoEndSequence();
    EndTransport();
    ended_ = false;
}

// Stops everything listed without running completions. Handles of timers and tweens that have
// already finished stay listed until now, so cancelling a finished one is ordinary here.
void GameplayState::CancelTimers() {
    Timers& timers = game.stage.GetTimers();
    for (TimerHandle h : timers_) timers.Cancel(h);
    timers_.clear();
    Tweens& tweens = game.stage.GetTweens();
    for (TweenHandle h : tweens_) tweens.Cancel(h);
    tweens_.clear();
}

// Cancels first, since a tween still running would overwrite the angles, scales and alpha restored
// below. The level must exist, as its spider and particles are used without a check.
void GameplayState::UndoEndSequence() {
    CancelTimers();
    Spider* spider = &level->spider();
    for (const std::shared_ptr<DisplayObject>& picture :
         {std::shared_ptr<DisplayObject>(spider->visual),
          spider->animComp ? std::shared_ptr<DisplayObject>(spider->animComp->sprite) : nullptr,
          std::shared_ptr<DisplayObject>(spider->hatTexture)}) {
        if (!picture) continue;
        picture->rotation = 0;
        picture->SetScale(1);
    }
    if (spider->armGroup) spider->armGroup->alpha = 1;
    if (punchStar) punchStar->Remove();
    punchStar.reset();
    level->ClearParticles();
    displayGroup->SetScale(1);
    slowBackgroundLayer->SetScale(1);
    Group& hud = *controls->displayGroup;
    hud.x = hud.y = 0;
    hud.alpha = 1;
    for (const auto& white : whitePegList) white->Remove();
    whitePegList.clear();
    slideCamera = false;
    endTimer = 0;
}

// Removes a tube still taking part in a rescue. One that is already leaving is not touched,
// because UpdateTransport gave up its pointer when it sent it off.
void GameplayState::EndTransport() {
    if (transportTube) transportTube->Remove();
    transportTube.reset();
    transportAnimState.reset();
}

// Order matters: timers and tweens are cancelled while the level still exists, because their
// callbacks point into it and into this state.
void GameplayState::Exit() {
    game.music.StopLoopingSound("powerup_skip.wav");
    CancelTimers();
    if (tapGuard) tapGuard->RemoveListener(overlayListener_);
    // Called by hand because the controls are shared: dropping this pointer alone would leave the
    // listeners attached if someone else still held one.
    if (controls) controls->CleanUp();
    controls.reset();
    if (level) {
        level->spider().CleanUp();
        level->ClearParticles();
    }
    tutWypt = nullptr;
    level.reset();
    tutText.reset();
    BaseState::Exit();
}

void GameplayState::SetTimerDisplay(bool on) {
    if (timerDisplay) timerDisplay->isVisible = on;
    if (timerDisplayShadow) timerDisplayShadow->isVisible = on;
}

void GameplayState::SetControlPreference(const std::optional<std::string>& letter) {
    if (controls) controls->SwitchControlScheme(letter);
}

// Empty for a custom level even if an index is set, so callers cannot mistake it for a built-in
// one.
std::optional<int> GameplayState::BuiltInLevelIndex() const {
    if (game.globals.gameplayReturnState == State_CustomList || !levelIndex) return std::nullopt;
    return static_cast<int>(*levelIndex);
}

void GameplayState::PowerDownGraphics() {
    Tweens& tweens = game.stage.GetTweens();
    if (!level) return;
    for (Entity* e : level->FiledObjects()) {
        // The type tag is what makes the cast valid: an object tagged as a kill block must be a
        // Block, and one tagged as a kill hook a Hook.
        if (e->type == Type_KillBlock) static_cast<Block*>(e)->ShowDisabledLook(tweens);
        if (e->type == Type_KillHook) static_cast<Hook*>(e)->ShowDisabledLook(tweens);
    }
}

void GameplayState::ActivateBeatLevel() {
    if (!level) return;
    Spider* spider = &level->spider();
    spider->endGoal = &level->endGoal();
    // Each picture is brought to the front in turn, so the last one ends on top: arms lowest, then
    // the body, its animation sprite and the hat. Missing pictures are skipped.
    for (const std::shared_ptr<DisplayObject>& picture :
         {std::shared_ptr<DisplayObject>(spider->armGroup),
          std::shared_ptr<DisplayObject>(spider->visual),
          spider->animComp ? std::shared_ptr<DisplayObject>(spider->animComp->sprite) : nullptr,
          std::shared_ptr<DisplayObject>(spider->hatTexture)}) {
        if (picture) picture->ToFront();
    }
    // Hidden until play starts.
    spider->LoadFlame();
}

// Reads the hat from the globals at the time of the call; without a level nothing happens.
void GameplayState::WearCurrentHat() {
    if (level) level->spider().SetHat(game.globals.player.currentHat);
}

void GameplayState::WearCurrentColor() {
    if (level) level->spider().SetColor(game.globals.player.currentColor);
}

}  // namespace pibbet
