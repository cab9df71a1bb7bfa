// The level editor's screen: the level under a grid with pan and zoom, one-finger placing
// and deleting, the bars with their tabs, the tool belt and trays, test play and the hand-
// over of the level to the save.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_level.h"
#include "editor/editor_view.h"
#include "editor/tool_belt.h"
#include "editor/tool_trays.h"
#include "editor/tour_gates.h"
#include "frame/base_state.h"
#include "frame/state_links.h"
#include "platform/timer.h"
#include "world/world_context.h"

namespace pibbet {

class EditorTour;
class Group;
class Image;
class ImageButton;
class Rect;
class RoundedRect;
class Text;

// The editor's screenshot before the save dialog, in the temporary folder.
inline constexpr const char* kEditorScreenshot = "Temp.jpg";

class LevelEditorState : public BaseState, public LevelEditorLink {
public:
    // filepath: the level file to open; none for a new level.
    LevelEditorState(GameFrame& game, std::optional<std::string> filepath);
    ~LevelEditorState() override;

    bool HasPreLoad() const override { return true; }
    void PreLoad() override;
    void Enter() override;
    void Update(double dt) override;
    void Draw() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    GameFrame& Frame() { return game; }

    bool WriteLevelFile(const std::string& path, const std::string& name) override;
    void MarkSaved(const std::string& name) override;

    // Screen point, in content units.
    void AddEntityAt(double screenX, double screenY);
    void RemoveEntityAt(EditorLayer layer, const Vector2& cellCentre);
    bool IsPlayable();
    void SwitchMode(EditorMode mode);
    bool touch(const TouchEvent& event);
    void TestLevel();
    // Captures the view, then opens the save dialog (posted: at the end of the next frame).
    void LaunchPause(bool lastChance, bool posted = false);
    void Quit();
    void SetToolName(int tool);
    void AdvanceTutorial();
    void ToggleTopBar();
    void ToggleBottomBar();
    void WrenchTab();
    void LaunchSave();
    void ChoosePlace();
    void ChooseDelete();

    std::optional<std::string> filepath;
    std::optional<std::string> levelName;
    bool hasChanged = false;
    EditorMode mode = EditorMode::Place;
    EditorView view;
    std::unique_ptr<EditorLevel> level;
    std::unique_ptr<ToolBelt> belt;
    std::unique_ptr<ToolTrays> trays;
    TourGates gates;
    std::unique_ptr<EditorTour> tour;
    // Counts the saves the frame reported; the save dialog reads it.
    int saveCount = 0;

    std::shared_ptr<Rect> background;
    std::shared_ptr<Group> lineLayer, backLayer, frontLayer, waypointLayer, uiLayer;
    std::shared_ptr<Group> bottomUIBar, topUIBar;
    std::shared_ptr<ImageButton> testButton, saveButton, quitButton, placeButton, deleteButton;
    std::shared_ptr<RoundedRect> placeFrame, deleteFrame;
    std::shared_ptr<ImageButton> wrenchTabButton;
    std::shared_ptr<Image> placeTabImage;
    std::shared_ptr<Rect> bottomTab;
    std::shared_ptr<Group> nameplate;
    std::shared_ptr<Text> toolName;
    bool topBarHidden = false, bottomBarHidden = false;
    double topBarHeight = 63;

    // The touches on the level area, oldest first, at most two.
    std::vector<TouchEvent> touches;
    bool doubleTouch = false;
    Vector2 startDrag;
    double startDistance = 0;
    TimerHandle touchTimer;

private:
    void LoadLevel();
    void BuildTopBar();
    void BuildBottomBar();
    void DelayedAction(const TouchEvent& event);
    void ActAt(const TouchEvent& event);
    void DeleteAt(const TouchEvent& event);
    void Pinch();
    void PlaceLayers();
    void UpdateWaypointVisuals();
    // Every control's touch listener besides its own: nothing reaches the level area.
    bool SwallowTouch(const TouchEvent& event);
    void PickedTool(int tool, bool tapped);
    void ShowBars(bool shown);

    WorldContext world_;
    ListenerId backgroundListener_ = 0;
    std::vector<std::unique_ptr<Entity>> preloads_;
    Vector2 tourMark_;
};

}  // namespace pibbet
