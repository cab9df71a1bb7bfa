// The play of one level: loads it behind the loading screen into its display layers, runs
// the play loop's phases (fly-over, fade, title overlay, play, dying, tube rescue, end goal),
// moves the camera, and hands the result to the summary.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/base_state.h"
#include "frame/state_links.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "play/level_camera.h"
#include "world/entity_bounds.h"
#include "world/level.h"
#include "world/steering.h"
#include "world/world_context.h"

namespace pibbet {

class Controls;
class PowerUpSelector;
struct BackgroundData;
class Image;
class Rect;
class Text;
class TutorialText;
class TutorialWaypoint;

enum Phase : int {
    Phase_Pan = 0,
    Phase_Fade = 1,
    Phase_WaitForTouch = 2,
    Phase_Play = 3,
    Phase_Dying = 4,
    Phase_Transport = 5,
    Phase_Complete = 6,
};

enum class TransportStep { TubeMoving, TubeStopped, PibbetAnimating, PibbetMoving, Done };

// What the level argument of a push names, and where its file is.
struct LevelChoice {
    std::optional<double> levelIndex;  // a built-in index or a server id
    std::string filepath;
    bool noTutorial = false;
};
// Picks the file by the return state: the custom list plays a path or a download, the
// editor its test file, everything else a built-in index (an unknown one gives no path).
LevelChoice ChooseLevel(const Value& level, StateId returnState, const std::string& resources,
                        const std::string& temporary);
// The music of a level by its index (none: own files and test plays).
std::string LevelMusic(std::optional<double> levelIndex);

class GameplayState : public BaseState, public PlayStateLink {
public:
    static constexpr double kPegFlashWindow = 0.95;
    static constexpr double kEndTime = 1.9;
    static constexpr double kStuckTime = 3;
    static constexpr double kEdgeZone = Level::kEdgeZone;
    static constexpr double kDeathMargin = Level::kDeathMargin;
    // A fall out of the level keeps the spider hidden this long before it respawns.
    static constexpr double kOutOfBoundsTime = 1.3;

    GameplayState(GameFrame& game, const Value& level);
    ~GameplayState() override;

    bool HasPreLoad() const override { return true; }
    void PreLoad() override;
    void Enter() override;
    void HandleInput() override;
    void Update(double dt) override;
    void Draw() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    void ResetObstacles(double time);
    void UpdateCamera();
    bool PanCamera(double dt);
    bool SlideCamera(const Vector2& target, double dt);
    void CenterCamera();
    void InitParticles();
    void FlashPegs(double window);
    void EndLevel();
    // The spider has reached the end goal: the end-goal sequence runs, or the guided level
    // has handed over to level 1.
    bool ReachedEndGoal() const {
        return internalState == Phase_Complete || (ended_ && levelIndex == 0.0);
    }

    // PlayStateLink
    void KillSpider() override;
    void FullReset() override;
    void SetTimerDisplay(bool on) override;
    void SetControlPreference(const std::optional<std::string>& letter) override;
    void PowerDownGraphics() override;
    void ActivateBeatLevel() override;
    void WearCurrentHat() override;
    void WearCurrentColor() override;
    void UpdateCountText() override;
    std::optional<int> BuiltInLevelIndex() const override;

    ViewSize View() const;

    std::optional<double> levelIndex;
    std::string filepath;
    bool noTutorial = false;
    bool openingStory = true;  // level 0 opens with the story over it
    std::string levelName;
    // Set when the level cannot be played; Enter then shows why and goes back.
    std::optional<std::string> loadError;

    // The guided level's captions, from PreLoad to Exit; they outlive the level, whose orb
    // drives them.
    std::unique_ptr<TutorialText> tutText;
    // The objects' way to the sounds, the medal board and the messages.
    WorldContext world;
    // The loaded level: its objects, paths, spider, grid and particles. None until PreLoad
    // has loaded it, and again after Exit.
    std::unique_ptr<Level> level;
    TutorialWaypoint* tutWypt = nullptr;  // the guided level's orb, owned by the level
    std::size_t cameraPathCurrentWaypoint = 1;
    BoundsBox cameraRect;
    std::shared_ptr<Controls> controls;
    // The power-up bar of built-in and downloaded levels, made by the first Update.
    std::unique_ptr<PowerUpSelector> pupSelector;
    // This frame's steering, read in HandleInput; a step of play hands it to the spider.
    Steering steering;

    Phase internalState = Phase_WaitForTouch;
    double timeAttackTimer = 0;
    double shakeTimer = 0;
    bool idling = false;
    double musicSpeed = 1;
    std::vector<std::shared_ptr<Image>> staticGears;

    std::shared_ptr<Group> slowBackgroundLayer, medBackgroundLayer, fastBackgroundLayer,
        backgroundLayer, objectLayer, foregroundLayer;
    std::optional<double> extraWidth, extraHeight;
    std::shared_ptr<Text> timerDisplay, timerDisplayShadow;
    std::shared_ptr<Text> levelNameText, levelNameShadow;
    std::string musicFile;
    std::vector<std::string> otherMusic;

    // The title overlay.
    std::shared_ptr<Group> tapGuard;
    std::shared_ptr<Rect> shading;
    std::shared_ptr<Text> label;
    bool isFading = true;
    bool wasTouched = false;

    bool fadingIn = false;
    std::optional<Phase> nextIS;
    double endTimer = 0;
    double slideSpeed = 0, zoomSpeed = 0;
    bool slideCamera = false;
    std::optional<TransportStep> transportAnimState;
    std::shared_ptr<Image> transportTube;

    std::shared_ptr<Image> punchStar;
    std::vector<std::shared_ptr<Image>> whitePegList;

private:
    void LoadLevel();
    void LoadBackground();
    void AddBackground(BackgroundData& bg);
    void BuildHud();
    void BuildGuide();
    void BuildTitleOverlay();
    void FailLoad(std::string why);
    void ShowFailure();
    void DrawSpider();

    void StartPlay();
    void Respawn(bool afterDeath);
    void RaiseMusicPitch(double dt);
    void SetPlaybackSpeed(double speed);
    void TurnGears(double dt);
    void UpdatePan(double dt);
    void UpdateFade(double dt);
    void UpdateWaitForTouch(double dt);
    void UpdatePlay(double dt);
    void UpdateClock(double dt);
    void CheckEdges(double dt);
    bool CheckCheckpoint();
    void StartEndSequence();
    void UpdateDying(double dt);
    void UpdateTransport(double dt);
    void UpdateComplete(double dt);
    void ShowTitleOverlay();
    void UndoEndSequence();
    void EndTransport();
    void CancelTimers();

    std::vector<TimerHandle> timers_;
    std::vector<TweenHandle> tweens_;
    ListenerId overlayListener_ = 0;
    bool ended_ = false;
};

}  // namespace pibbet
