// A box with an optional label. Boxes related to each other make a radio group: checking one
// unchecks the others, and a tap on the checked one leaves the whole group unchecked.
// A check box has no clean-up of its own: it goes with its parent group.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "widgets/widget_context.h"

namespace pibbet {

class CheckBox {
public:
    using TapHandler = std::function<void(const TapEvent&)>;

    static std::shared_ptr<CheckBox> New(const WidgetContext& ui, Group* parent, bool checked,
                                         const std::string& label = "", TapHandler tapHandler = {});

    // The box is centred on (x, y); the label starts 50 units to its right.
    void SetPos(double x, double y);
    // One-way: this box unchecks the given ones when it is checked.
    void RelateCheckBoxes(std::initializer_list<std::shared_ptr<CheckBox>> boxes);
    void Toggle() { SetChecked(!checked); }
    void SetChecked(bool v);

    std::shared_ptr<Image> uncheckedImg;
    std::shared_ptr<Image> checkedImg;
    std::shared_ptr<Text> text;  // null without a label
    TapHandler tapHandler;
    std::vector<std::weak_ptr<CheckBox>> related;
    bool checked = false;
    std::shared_ptr<Group> displayGroup;

private:
    CheckBox() = default;
    bool tap(const TapEvent& event);
};

}  // namespace pibbet
