// A headless game that starts in the level editor the way --editor starts it, with input
// handed to the stage as the window would hand it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/fakes/fake_alerts.h"
#include "common/frame_fixture.h"
#include "editor/editor_states.h"
#include "editor/level_editor_state.h"
#include "editor/tool_table.h"
#include "play/play_states.h"

namespace pibbet {

class EditorTest : public FrameTest {
protected:
    explicit EditorTest(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {
        RegisterPlayStates(game.factory);
        RegisterEditorStates(game.factory);
        game.services.alerts = &alerts;
    }
    void SetUp() override {}

    // Starts the game in the editor on a file, or on a new level.
    void Open(std::optional<std::string> file = std::nullopt) {
        game.globals.editorLevelPath = std::move(file);
        game.startState = LoadingArgs{State_LevelEditor};
        game.Start(stage);
        // Past the loading screen and the top bar's first hiding.
        Frames(80);
        ASSERT_NE(Editor(), nullptr);
    }
    LevelEditorState* Editor() {
        return game.states.FindLowest<LevelEditorState>(State_LevelEditor);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(33);
    }
    double W() const { return stage.ContentWidth(); }
    double H() const { return stage.ContentHeight(); }

    void Tap(double x, double y, int id = 0) {
        stage.Touch(id, TouchPhase::Began, x, y);
        Frame(33);
        stage.Touch(id, TouchPhase::Ended, x, y);
        Frames(2);
    }
    // A one-finger drag through the points, a move every frame.
    void Drag(const std::vector<Vector2>& points, int id = 0) {
        stage.Touch(id, TouchPhase::Began, points.front().x, points.front().y);
        Frame(33);
        for (std::size_t i = 1; i < points.size(); ++i) {
            stage.Touch(id, TouchPhase::Moved, points[i].x, points[i].y);
            Frame(33);
        }
        stage.Touch(id, TouchPhase::Ended, points.back().x, points.back().y);
        Frames(2);
    }
    // Two fingers from a pair of points to another, in steps.
    void TwoFingers(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1, int steps = 4) {
        stage.Touch(1, TouchPhase::Began, a0.x, a0.y);
        stage.Touch(2, TouchPhase::Began, b0.x, b0.y);
        Frame(33);
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            stage.Touch(1, TouchPhase::Moved, a0.x + (a1.x - a0.x) * t, a0.y + (a1.y - a0.y) * t);
            stage.Touch(2, TouchPhase::Moved, b0.x + (b1.x - b0.x) * t, b0.y + (b1.y - b0.y) * t);
            Frame(33);
        }
        stage.Touch(1, TouchPhase::Ended, a1.x, a1.y);
        stage.Touch(2, TouchPhase::Ended, b1.x, b1.y);
        Frames(2);
    }
    // Where a tool's button is now, to tap.
    Vector2 ToolAt(int tool) { return {Editor()->belt->LeftOf(tool) + 45, H() - 45}; }
    void PickTool(int tool) {
        Vector2 at = ToolAt(tool);
        Tap(at.x, at.y);
        Frames(40);
    }
    // The screen point of a level point at the present view.
    Vector2 ScreenOf(double wx, double wy) {
        const EditorView& v = Editor()->view;
        return {(wx - v.cameraRect.left) * v.scale, (wy - v.cameraRect.top) * v.scale};
    }
    // Writes a picture of the screen when PIBBET_EDITOR_CAPTURES names a folder.
    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("PIBBET_EDITOR_CAPTURES")) {
            stage.CaptureScreen(std::string(dir) + "/" + name + ".png");
        }
    }
    int CountOf(int type) {
        int n = 0;
        for (const Entity* e : Editor()->level->GetLevelData()) n += e->type == type;
        return n;
    }

    FakeAlerts alerts;
};

}  // namespace pibbet
