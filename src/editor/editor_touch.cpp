// The gestures on the level area: one finger places or deletes cell by cell, two fingers pan
// and zoom the view.
#include <cmath>

#include "editor/editor_tutorial.h"
#include "editor/level_editor_state.h"
#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

// A finger must rest this long before it acts, which gives a second finger time to land and turn
// the touch into a pinch.
constexpr double kHoldMs = 100;
// Finger travel that spans the whole zoom range.
constexpr double kZoomTravel = 400;
// Tutorial step 10 counts as done once the view's scale is below this value; step 11 needs a pan
// longer than the next one.
constexpr double kTourZoom = 0.75;
constexpr double kTourPan = 30;

Vector2 Midpoint(const TouchEvent& a, const TouchEvent& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double Distance(const TouchEvent& a, const TouchEvent& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// Nothing is marked as changed unless the level accepts the entity. A changed level loses its
// beaten mark, because the earlier win was on a different layout.
void LevelEditorState::AddEntityAt(double sx, double sy) {
    if (belt->stopPlacement || trays->AnyOpen() || !gates.MayPlace()) return;
    if (!level->AddEntityAt(view.ToLevel(sx, sy), belt->Selection())) return;
    hasChanged = true;
    game.globals.customLevelBeaten = false;
    IsPlayable();
}

void LevelEditorState::RemoveEntityAt(EditorLayer layer, const Vector2& cellCentre) {
    if (level->RemoveEntityAt(layer, cellCentre)) {
        hasChanged = true;
        game.globals.customLevelBeaten = false;
    }
    IsPlayable();
}

// The point is snapped to its cell first, so one touch clears that cell on both layers.
void LevelEditorState::DeleteAt(const TouchEvent& e) {
    if (trays->AnyOpen()) return;
    const Vector2 cell = SnapToCell(view.ToLevel(e.x, e.y));
    RemoveEntityAt(EditorLayer::Back, cell);
    RemoveEntityAt(EditorLayer::Front, cell);
}

void LevelEditorState::ActAt(const TouchEvent& e) {
    if (mode == EditorMode::Place) {
        AddEntityAt(e.x, e.y);
    } else {
        DeleteAt(e);
    }
}

// Runs from the hold timer, or directly when the finger moves or lifts before the timer fires.
// With a second finger down it does nothing. In Place mode it holds off tool changes until the
// finger is lifted.
void LevelEditorState::DelayedAction(const TouchEvent& e) {
    touchTimer = {};
    if (touches.size() != 1) return;
    if (mode == EditorMode::Place) belt->stopToolChange = true;
    ActAt(e);
}

// Spreading the fingers lowers the scale: going from 100 to 200 apart subtracts 100 / 400, so a
// scale of 1 becomes 0.75. The result is clamped to the view's limits.
void LevelEditorState::Pinch() {
    const Vector2 m = Midpoint(touches[0], touches[1]);
    const double d = Distance(touches[0], touches[1]);
    double s = view.scale + (startDistance - d) / kZoomTravel;
    s = std::clamp(s, EditorView::kMinScale, EditorView::kMaxScale);
    view.UpdateCameraScale(s);
    // The midpoint's travel is in screen units, so it is divided by the new scale before it moves
    // the camera.
    view.UpdateCamera((m - startDrag) / s);
    PlaceLayers();
    // The start values are renewed on each move, so a call applies just the change since the
    // previous event.
    startDrag = m;
    startDistance = d;
}

bool LevelEditorState::touch(const TouchEvent& e) {
    Timers& timers = game.stage.GetTimers();
    auto stored = std::find_if(touches.begin(), touches.end(),
                               [&](const TouchEvent& t) { return t.id == e.id; });
    switch (e.phase) {
        case TouchPhase::Began:
            // A repeated id replaces its old entry, so one finger is not counted twice.
            if (stored != touches.end()) touches.erase(stored);
            touches.push_back(e);
            if (touches.size() == 1) {
                touchTimer = timers.After(kHoldMs, background, [this, e] { DelayedAction(e); });
            } else {
                while (touches.size() > 2) touches.erase(touches.begin());
                // Stays set until the last finger lifts, so the finger left over from a pinch does
                // not place or delete. Of three fingers, the oldest is dropped.
                doubleTouch = true;
                startDrag = Midpoint(touches[0], touches[1]);
                startDistance = Distance(touches[0], touches[1]);
                game.stage.SetFocus(background);
            }
            break;
        case TouchPhase::Moved:
            // A finger that began on a control is none of the level's business.
            if (stored == touches.end()) break;
            *stored = e;
            if (touches.size() == 1 && !doubleTouch) {
                // Movement ends the wait early, so a quick stroke starts acting at once.
                if (timers.IsPending(touchTimer)) {
                    timers.Cancel(touchTimer);
                    DelayedAction(e);
                }
                ActAt(e);
            } else if (doubleTouch && touches.size() == 2) {
                Pinch();
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (stored == touches.end()) break;
            // A tap shorter than the hold time acts here. It must happen before the touch is
            // erased, since DelayedAction needs exactly one stored finger.
            if (!doubleTouch && timers.IsPending(touchTimer)) {
                timers.Cancel(touchTimer);
                DelayedAction(e);
            }
            touches.erase(std::find_if(touches.begin(), touches.end(),
                                       [&](const TouchEvent& t) { return t.id == e.id; }));
            if (!doubleTouch) {
                if (mode == EditorMode::Place) {
                    belt->stopToolChange = false;
                    // Lifting the finger is enough for steps 2 and 6, while step 9 also requires
                    // that something was deleted.
                    if (gates.step == 2 || gates.step == 6) AdvanceTutorial();
                } else if (gates.step == 9 && level->somethingDeleted) {
                    AdvanceTutorial();
                }
            } else if (touches.empty()) {
                doubleTouch = false;
                belt->stopToolChange = false;
                game.stage.SetFocus(nullptr);
                const Vector2 at{frontLayer->x, frontLayer->y};
                if (gates.step == 10 && view.scale < kTourZoom) {
                    // Remembers where the zoom ended, so that step 11 measures the pan from there.
                    // From x 100, ending at 131 is enough and at 130 is not; either axis will do.
                    tourMark_ = at;
                    AdvanceTutorial();
                } else if (gates.step == 11 && (std::abs(at.x - tourMark_.x) > kTourPan ||
                                                std::abs(at.y - tourMark_.y) > kTourPan)) {
                    AdvanceTutorial();
                }
            }
            break;
        }
    }
    return true;
}

}  // namespace pibbet
