// A button drawn with the caller's pictures, placed by their top-left corner in its group.
// It fires on a release less than 50 units (on each axis) from where the touch began; a
// cancelled touch never fires it. With `blockInput` false the touch also reaches what lies
// beneath (the play screen's pause button steers the spider as well).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"
#include "widgets/widget_context.h"

namespace pibbet {

class ImageButton : public std::enable_shared_from_this<ImageButton> {
public:
    using TapHandler = std::function<void(ImageButton&, const TouchEvent&)>;

    // A release this far from the press, on either axis, is no tap.
    static constexpr double kMaxTravel = 50;

    // The picture names are used as they stand: the screen picks the variant.
    static std::shared_ptr<ImageButton> New(const WidgetContext& ui, Group* parent,
                                            const std::string& imageFile, TapHandler tapHandler,
                                            const std::string& downImageFile = "");

    // Centres the pictures on (x, y), by the group's current size.
    void SetPos(double x, double y);
    void Darken();
    void Lighten();
    // Takes the group off the display.
    void CleanUp();

    std::shared_ptr<Group> displayGroup;
    bool blockInput = true;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> downImage;  // may be null
    TapHandler tapHandler;
    std::string sound = kClickSound;  // empty: silent
    bool touched = false;
    double startX = 0, startY = 0;

private:
    explicit ImageButton(const WidgetContext& ui) : ui_(ui) {}
    bool touch(const TouchEvent& event);
    void Tint(Color color);

    WidgetContext ui_;
};

}  // namespace pibbet
