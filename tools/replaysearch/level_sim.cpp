/*
 * Plays one attempt at a level frame by frame, 30 steps a second, and records the touches that
 * drove it. CanSimulate tells whether a level suits this; SimulateLevel then goes on from the
 * state held in a LevelStart. In each frame the driver's touches pass through FingerControls into
 * a Steering, the level steps with it, the camera follows and the distances to the goals are
 * noted. The order of these steps decides which spider position a touch is measured from, so
 * moving one changes the outcome.
 */
#include "level_sim.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/power_ups.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/level_camera.h"
#include "play/level_list.h"
#include "world/animation_component.h"
#include "world/fly_token.h"
#include "world/level.h"
#include "world/spider.h"
#include "world/world_context.h"

namespace pibbet {
namespace {

constexpr double kStep = 1.0 / 30;

std::string LevelPath(int level) {
    auto file = LevelList::GetLevel(level);
    return file ? Directories::DefaultResources() + "/" + *file : std::string();
}

// The finger scheme of Controls, on the touches of one frame: one finger steers toward
// itself from where the controls last saw the spider, two hold it still.
struct FingerControls {
    // Held by reference, so the LevelStart must outlive the controls.
    const LevelStart& start;
    std::map<int, TouchEvent> touches;
    Steering steering;
    Vector2 lastKnownPosition;

    // Every count but exactly one gives zero steering, so three fingers fall in the same case as
    // two.
    void Steer() {
        if (touches.size() != 1) {
            steering = {Vector2::Zero(), true};
            return;
        }
        const TouchEvent& e = touches.begin()->second;
        steering = Controls::SteerToFinger(Vector2(e.x, e.y), lastKnownPosition, start.aspectRatio,
                                           start.dragMin, start.dragMax);
    }
    // Steering is worked out only when an event arrives: a resting finger keeps its last steering
    // even while the spider moves. When one of two fingers lifts, the other steers again from its
    // stored position. With a single touch held, a release clears the map whatever its id, so a
    // mismatched id leaves no finger behind.
    void Touch(const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            if (touches.size() > 1) {
                touches.erase(e.id);
                if (touches.size() == 1) Steer();
            } else {
                touches.clear();
                steering = {};
            }
            return;
        }
        touches[e.id] = e;
        Steer();
    }
};

}  // namespace

// Loads the level file to look inside it. A pan path counts from two points on, so a single point
// still passes; a level without a file, or one that does not load, gives false.
bool CanSimulate(int level) {
    const std::string path = LevelPath(level);
    if (path.empty()) return false;
    auto data = LevelSerializer::LoadFromFile(path);
    if (!data || (data.value->panPath && data.value->panPath->size() >= 2)) return false;
    const std::string& name = data.value->name;
    return !FileExists(Directories::DefaultResources() + "/" + name + ".bg");
}

LevelRunResult SimulateLevel(int levelIndex, const LevelStart& start, const PlayDriver& drive,
                             long maxFrames) {
    LevelRunResult result;
    result.frames = start.frames;
    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock};
    PowerUpFlags powerUps;
    WorldContext world;
    auto objectLayer = Group::Create(&stage.Root());
    auto foregroundLayer = Group::Create(&stage.Root());
    LevelSetup setup;
    // The level gets bare pointers to locals. They are declared before load, so they are destroyed
    // after the level is.
    setup.world = &world;
    setup.powerUps = &powerUps;
    setup.objectLayer = objectLayer.get();
    setup.foregroundLayer = foregroundLayer.get();
    setup.collectibleLevel = levelIndex;
    LevelLoad load = Level::FromFile(LevelPath(levelIndex), setup);
    if (!load) return result;
    Level& level = *load.level;
    const ViewSize view{stage.VisibleWidth(), stage.ContentHeight()};
    level.SetBounds(LevelPlayArea(level, view));
    BoundsBox camera = start.cameraRect;
    level.FileObjects(camera);
    Spider& spider = level.spider();
    // Drawn once ahead of the loop, because each frame reads spider.screenPos before it reaches
    // its own draw.
    level.DrawObjects(camera);
    spider.Draw(camera);

    FingerControls controls{start};
    controls.lastKnownPosition = start.lastKnownPosition;
    Phase phase = start.phase;
    bool touched = start.wasTouched;
    double timer = 0;
    double now = start.clockMs;
    for (long frame = 0; frame <= maxFrames; ++frame) {
        // The game's step of this frame, as the frame loop works it out from the clock.
        const double before = now;
        now += kStep * 1000;
        // About 0.0333, so the 0.04 cap does not bite. Taking the difference of a growing clock
        // that begins at start.clockMs brings in the clock's rounding, which plain kStep would
        // lose.
        const double dt = std::min(0.04, (now - before) / 1000);
        ReplayFrame recorded;
        recorded.dt = kStep;
        // The driver sees the lastKnownPosition that Touch is about to steer from, the one noted a
        // frame earlier.
        DriveView seen{phase, &spider, controls.lastKnownPosition, start.dragMax,
                       start.aspectRatio};
        std::vector<TouchEvent> touches;
        drive(frame, seen, touches);
        for (const TouchEvent& e : touches) {
            controls.Touch(e);
            // Any event counts here, even a release. The phase turns to play later in this same
            // frame, but the timer and the first Step wait for the next one.
            if (phase == Phase_WaitForTouch) touched = true;
            recorded.input.push_back(e);
        }
        result.frames.push_back(std::move(recorded));
        // HandleInput
        controls.lastKnownPosition = spider.screenPos + Vector2(stage.ScreenOriginX(), 0);
        const Steering steering = controls.steering;
        // Update
        if (phase == Phase_WaitForTouch) {
            camera = FollowCamera(camera, spider.pos, level.bounds(), view);
            if (touched) phase = Phase_Play;
        } else {
            // Advanced before the step, so a finish time includes the frame that reaches the goal.
            timer += dt;
            level.Step(dt, {steering, timer, false});
            camera = FollowCamera(camera, spider.pos, level.bounds(), view);
            // A stuck spider ends the attempt without counting as a death.
            if (spider.resetTimer >= GameplayState::kStuckTime) break;
            AnimationComponent* anim = spider.animComp.get();
            // Triggers only when neither long drop is running, so a spider that stays near the
            // edge does not restart the animation every frame.
            auto longDrop = [&](const char* name) {
                if (anim && anim->currentAnim != "pibbet_longdrop01" &&
                    anim->currentAnim != "pibbet_longdrop02") {
                    anim->Trigger(name);
                }
                spider.doNotDrawFrame = true;
            };
            switch (level.EdgeOfSpider()) {
                case SpiderEdge::OutOfBounds:
                    spider.isDead = true;
                    break;
                case SpiderEdge::NearLeft:
                    longDrop("pibbet_longdrop02");
                    break;
                case SpiderEdge::NearRightOrBottom:
                    longDrop("pibbet_longdrop01");
                    break;
                case SpiderEdge::AboveTop:
                    spider.isAboveScreen = true;
                    break;
                case SpiderEdge::Inside:
                    spider.isAboveScreen = false;
                    break;
            }
            // Checked after the edges: reaching the goal in the frame that also left the bounds
            // clears isDead and counts as a finish.
            if (level.CheckCheckpoint() == CheckpointReached::EndGoal) {
                spider.isDead = false;
                result.finishTime = timer;
            }
        }
        // Draw
        level.DrawObjects(camera);
        spider.Draw(camera);
        // What the whole game's watch notes.
        result.closest =
            std::min(result.closest, Vector2::Distance(spider.pos, level.endGoal().pos));
        if (const FlyToken* token = level.collectible()) {
            result.collected = result.collected || token->grabbed;
            result.closestToCollectible =
                std::min(result.closestToCollectible, Vector2::Distance(spider.pos, token->pos));
        }
        if (result.finishTime) break;
        if (spider.isDead) {
            ++result.deaths;
            break;
        }
    }
    return result;
}

}  // namespace pibbet
