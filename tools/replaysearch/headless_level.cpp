#include "headless_level.h"

#include <cstdlib>
#include <memory>

#include "core/value.h"
#include "frame/frame_states.h"
#include "frame/game_frame.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/play_states.h"
#include "screens/screen_states.h"
#include "world/fly_token.h"
#include "world/spider.h"
#include "world/tutorial_waypoint.h"

namespace pibbet {
namespace {

// The step of every frame of a phone at 30 frames per second.
constexpr double kStep = 1.0 / 30;

// Whether a touch in the middle of the screen would reach state: not while it fades in, nor
// while the screen before it fades out above it.
bool TakesTouches(GameFrame& game, const BaseState& state) {
    if (!state.displayGroup || state.displayGroup->alpha < 1) return false;
    const DeviceProfile& device = game.stage.Device();
    std::vector<DisplayPtr> hits =
        game.stage.HitTest(device.contentWidth / 2, device.contentHeight / 2);
    if (hits.empty()) return false;
    for (const DisplayObject* o = hits.front().get(); o; o = o->Parent()) {
        if (o == state.displayGroup.get()) return true;
    }
    return false;
}

// The level on top once it takes touches.
GameplayState* LevelTakingTouches(GameFrame& game) {
    auto* play = dynamic_cast<GameplayState*>(game.states.Top());
    if (!play || !play->level || !TakesTouches(game, *play)) return nullptr;
    return play;
}

// A tutorial card in front of the level is tapped away in the middle of the screen, as a
// player would: pressed in one frame, released in the next.
void TapAwayCard(GameFrame& game, bool& pressed, std::vector<TouchEvent>& touches) {
    BaseState* top = game.states.Top();
    if (!pressed && !(top && top->type == State_Tutorial && TakesTouches(game, *top))) return;
    TouchEvent e;
    e.phase = pressed ? TouchPhase::Ended : TouchPhase::Began;
    e.x = game.stage.Device().contentWidth / 2;
    e.y = game.stage.Device().contentHeight / 2;
    touches.push_back(e);
    pressed = !pressed;
}

struct HeadlessGame {
    explicit HeadlessGame(int level) {
        audio = CreateSilentAudio(stage.Dirs().resources);
        analytics = CreateLogAnalytics();
        game = std::make_unique<GameFrame>(stage, *audio, *analytics, Settings::FromBuild());
        RegisterFrameStates(game->factory);
        RegisterPlayStates(game->factory);
        RegisterScreenStates(game->factory);
        game->startState = StartInLevel(level);
    }
    void Start() {
        game->Start(stage);
        stage.System(SystemEventType::ApplicationStart);
    }
    // One frame as the headless app runs a recorded run: its input is already in, then the
    // clock takes its step.
    void Frame(double stepMs) {
        clock.Advance(stepMs);
        ++frames;
        stage.Frame();
        game->Frame(stage);
    }
    // A frame of input that a rule chose, played as the replay player plays a recorded one.
    void Play(const ReplayFrame& frame) {
        for (const InputEvent& e : frame.input) DeliverInput(stage, e);
        Frame(frame.dt * 1000);
    }
    // Notes what the spider did; true once the end goal was reached.
    bool Watch(const GameplayState& play, LevelRunResult& result) {
        const Spider& spider = play.level->spider();
        result.closest =
            std::min(result.closest, Vector2::Distance(spider.pos, play.level->endGoal().pos));
        if (spider.isDead && !wasDead) ++result.deaths;
        if (const FlyToken* token = play.level->collectible()) {
            result.collected = result.collected || token->grabbed;
            result.closestToCollectible =
                std::min(result.closestToCollectible, Vector2::Distance(spider.pos, token->pos));
        }
        wasDead = spider.isDead;
        return Finished(result);
    }
    // The guided level finishes as it hands over to level 1, no longer on top.
    bool Finished(LevelRunResult& result) {
        const GameplayState* done = LevelAtItsEndGoal(*game);
        if (!done) return false;
        result.finishTime = done->timeAttackTimer;
        return true;
    }

    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock};
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<GameFrame> game;
    long frames = 0;
    bool wasDead = false;
};

}  // namespace

LevelRunResult RunLevel(int level, const ParsedReplay& replay, const PlayWatch& watch) {
    HeadlessGame h(level);
    ReplayPlayer player(*h.game, replay, std::to_string(level));
    h.Start();
    LevelRunResult result;
    result.frames = replay.frames;
    long playFrame = 0;
    while (std::optional<double> step = player.NextFrame()) {
        h.Frame(*step);
        GameplayState* play = dynamic_cast<GameplayState*>(h.game->states.Top());
        if (!play || !play->level) {
            if (h.Finished(result)) break;
            continue;
        }
        if (watch) watch(playFrame++, *play);
        if (h.Watch(*play, result)) break;
    }
    return result;
}

LevelRunResult DriveLevel(int level, const PlayDriver& drive, long maxFrames) {
    HeadlessGame h(level);
    LevelRunResult result;
    long playFrame = -1;
    bool cardPressed = false;
    h.Start();
    // Each frame's touches are chosen from what the frame before left, and go in before the
    // frame runs, as a replay delivers them.
    while (playFrame < maxFrames) {
        ReplayFrame frame;
        frame.dt = kStep;
        std::vector<TouchEvent> touches;
        GameplayState* play = playFrame >= 0 ? dynamic_cast<GameplayState*>(h.game->states.Top())
                                             : LevelTakingTouches(*h.game);
        if (play && play->level) {
            const Controls* c = play->controls.get();
            DriveView view{play->internalState, &play->level->spider(),
                           c ? c->lastKnownPosition : Vector2(), c ? c->dragMax : 0,
                           c ? c->aspectRatio : 1.5};
            // The orb leads once it stands at its spot (not while it waits at the edge).
            const TutorialWaypoint* orb = play->tutWypt;
            if (orb && !orb->exiting && !orb->Gone() && orb->pos == orb->desiredPos)
                view.guide = orb->pos;
            drive(++playFrame, view, touches);
        } else if (playFrame < 0) {
            TapAwayCard(*h.game, cardPressed, touches);
        }
        frame.input.assign(touches.begin(), touches.end());
        h.Play(frame);
        result.frames.push_back(std::move(frame));
        play = dynamic_cast<GameplayState*>(h.game->states.Top());
        if (playFrame >= 0 && (!play || !play->level)) {
            if (h.Finished(result)) break;
            continue;
        }
        if (playFrame < 0) continue;
        if (h.Watch(*play, result)) break;
    }
    return result;
}

std::optional<LevelStart> FindLevelStart(int level) {
    HeadlessGame h(level);
    std::vector<ReplayFrame> frames;
    bool cardPressed = false;
    h.Start();
    // As DriveLevel goes, up to the first frame the level takes touches, before it runs.
    for (int i = 0; i < 2000; ++i) {
        GameplayState* play = LevelTakingTouches(*h.game);
        if (play && play->controls) {
            const Controls& c = *play->controls;
            LevelStart start;
            start.frames = frames;
            start.clockMs = h.clock.NowMs();
            start.cameraRect = play->cameraRect;
            start.lastKnownPosition = c.lastKnownPosition;
            start.wasTouched = play->wasTouched;
            start.phase = play->internalState;
            start.aspectRatio = c.aspectRatio;
            start.dragMin = c.dragMin;
            start.dragMax = c.dragMax;
            return start;
        }
        ReplayFrame frame;
        frame.dt = kStep;
        std::vector<TouchEvent> touches;
        TapAwayCard(*h.game, cardPressed, touches);
        frame.input.assign(touches.begin(), touches.end());
        h.Play(frame);
        frames.push_back(std::move(frame));
    }
    return std::nullopt;
}

}  // namespace pibbet
