/*
 * Builds the spinner when it is shown and drops it when it is hidden, so group_ doubles as the
 * shown flag. Update then turns the ring in steps worked out from the clock alone.
 */
#include "platform/activity.h"

#include <cmath>

#include "platform/display.h"
#include "platform/native_ui.h"
#include "platform/stage.h"

namespace pibbet {

constexpr int kDots = 8;
constexpr double kStepMs = 100;  // one dot further each step

StageActivityIndicator::StageActivityIndicator(Stage& stage, std::shared_ptr<Group> layer)
    : stage_(stage), layer_(std::move(layer)) {}

StageActivityIndicator::~StageActivityIndicator() {
    // Takes the group out of the shared layer, which may outlive this object.
    SetShown(false);
}

void StageActivityIndicator::SetShown(bool shown) {
    // Calls are not counted: one hide ends several shows.
    if (shown == IsShown()) return;
    if (!shown) {
        group_->Remove();
        group_.reset();
        ring_.reset();
        return;
    }
    const double w = stage_.ContentWidth(), h = stage_.ContentHeight(), s = w / 720.0;
    group_ = Group::Create(layer_.get());
    RaiseOverlay(*layer_);
    // Almost clear, but it still takes every touch.
    auto veil = Rect::Create(group_.get(), stage_.ScreenOriginX(), stage_.ScreenOriginY(),
                             stage_.VisibleWidth(), stage_.VisibleHeight());
    veil->fill = Color{0, 0, 0, 1};
    veil->AddTouchListener([](const TouchEvent&) { return true; });
    veil->AddTapListener([](const TapEvent&) { return true; });
    auto box =
        RoundedRect::Create(group_.get(), w / 2 - 45 * s, h / 2 - 45 * s, 90 * s, 90 * s, 14 * s);
    box->fill = Color{0, 0, 0, 170};
    ring_ = Group::Create(group_.get());
    ring_->x = w / 2;
    ring_->y = h / 2;
    for (int i = 0; i < kDots; ++i) {
        double a = i * 2 * M_PI / kDots;
        auto dot = Circle::Create(ring_.get(), 26 * s * std::cos(a), 26 * s * std::sin(a), 5 * s);
        // From 0.25 for dot 0 up to 1 for dot 7, which gives the ring a fading tail.
        dot->alpha = 0.25 + 0.75 * i / (kDots - 1);
    }
    Update(stage_.NowMs());
}

void StageActivityIndicator::Update(double nowMs) {
    // At 250 ms this is 2 steps of 45 degrees, so 90. A step equals the dot spacing, so the
    // brightness seems to travel while the dots stay put.
    if (ring_) ring_->rotation = std::floor(nowMs / kStepMs) * (360.0 / kDots);
}

}  // namespace pibbet
