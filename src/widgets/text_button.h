// A caption on a tube-shaped button. Any release that reaches it fires it, wherever the
// touch began, and a cancelled touch fires it too.
//
//   auto play = TextButton::New(ui, group.get(), "Play", [](TextButton&, const TouchEvent&) {...});
//   play->SetPos(360, 300);   // top edge at 300, centred on 360
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "widgets/widget_context.h"

namespace pibbet {

class TextButton : public std::enable_shared_from_this<TextButton> {
public:
    enum Align { Align_Left = 0, Align_Center = 1, Align_Right = 2 };
    using TapHandler = std::function<void(TextButton&, const TouchEvent&)>;

    static constexpr double kDefaultFontSize = 28;
    // The caption never grows wider than this share of the button picture.
    static constexpr double kMaxLabelShare = 0.7;

    static std::shared_ptr<TextButton> New(const WidgetContext& ui, Group* parent,
                                           const std::string& text, TapHandler tapHandler,
                                           Align align = Align_Center,
                                           double fontSize = kDefaultFontSize);
    ~TextButton();

    // With the group's box as it is: top edge to y, and by `align` the left edge, the centre
    // or the right edge to x.
    void SetPos(double x, double y);
    void SetText(const std::string& s);
    // Stops listening; the group stays with its parent.
    void CleanUp();

    std::shared_ptr<Text> textPart;
    std::shared_ptr<Image> boxPart;
    std::shared_ptr<Image> boxDown;
    Align align = Align_Center;
    TapHandler tapHandler;
    std::string sound = kClickSound;  // empty: silent
    std::shared_ptr<Group> displayGroup;

private:
    explicit TextButton(const WidgetContext& ui) : ui_(ui) {}
    bool touch(const TouchEvent& event);

    WidgetContext ui_;
    ListenerId listener_ = 0;
};

}  // namespace pibbet
