// A two-position switch: a strip that slides between its on place (centre at half its width)
// and its off place (centre at `offX`). A quick press toggles it; a drag changes it the moment
// the strip reaches either end, and a slow release snaps it to the nearer place.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display.h"
#include "platform/tween.h"
#include "widgets/widget_context.h"

namespace pibbet {

class OnOffSlider : public std::enable_shared_from_this<OnOffSlider> {
public:
    using ChangeHandler = std::function<void()>;

    // A press released within this time is a tap, whatever the drag did meanwhile.
    static constexpr double kTapWindowMs = 200;
    static constexpr double kSnapMs = 100;

    static std::shared_ptr<OnOffSlider> New(const WidgetContext& ui, Group* parent, bool on,
                                            ChangeHandler onChangeFunc);

    // Calls the handler only when the state changes; slides the strip to its place either way.
    void SetOn(bool v);
    // Centres the switch on (x, y), by the group's current size.
    void SetPos(double x, double y);
    void CleanUp();

    std::shared_ptr<Group> displayGroup;
    std::shared_ptr<Image> image;
    double offX = 16;
    bool isOn = false;
    ChangeHandler onChangeFunc;
    std::optional<double> startX;
    bool isTap = false;

private:
    explicit OnOffSlider(const WidgetContext& ui) : ui_(ui) {}
    bool touch(const TouchEvent& event);
    double OnX() const { return image->Width() / 2; }

    WidgetContext ui_;
    TweenHandle snap_;
};

}  // namespace pibbet
