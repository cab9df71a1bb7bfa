/*
 * Draws a check box from two pictures, one visible at a time, and reports taps to a handler.
 * Related boxes make it act like a radio button: checking one unchecks those in its list.
 */
#include "widgets/check_box.h"

namespace pibbet {

namespace {
constexpr double kLabelLeft = 50;
constexpr double kLabelCentreY = 5;
constexpr double kLabelSize = 30;
}  // namespace

std::shared_ptr<CheckBox> CheckBox::New(const WidgetContext& ui, Group* parent, bool checked,
                                        const std::string& label, TapHandler tapHandler) {
    std::shared_ptr<CheckBox> box(new CheckBox());
    box->tapHandler = std::move(tapHandler);
    box->displayGroup = Group::Create(parent);
    Group* group = box->displayGroup.get();
    box->uncheckedImg = Image::Create(group, ui.Picture("checkmark_off"));
    box->checkedImg = Image::Create(group, ui.Picture("checkmark_on"));
    if (!label.empty()) {
        box->text = Text::Create(group, label, 0, 0, "appleberry", kLabelSize);
        box->text->color = kBlack;
        // Makes x and y refer to the middle of the left edge, so a label of any length starts 50
        // units in.
        box->text->SetReferencePoint(ReferencePoint::CenterLeft);
        box->text->x = kLabelLeft;
        box->text->y = kLabelCentreY;
    }
    // The box owns the group and the group holds the listener, so a shared pointer here would keep
    // both alive forever.
    std::weak_ptr<CheckBox> weak = box;
    group->AddTapListener([weak](const TapEvent& event) {
        auto self = weak.lock();
        return self ? self->tap(event) : false;
    });
    box->SetChecked(checked);
    return box;
}

bool CheckBox::tap(const TapEvent& event) {
    // Toggles first, so the handler sees the new state.
    Toggle();
    if (tapHandler) tapHandler(event);
    return true;
}

void CheckBox::SetPos(double x, double y) {
    displayGroup->x = x;
    displayGroup->y = y;
}

// The relation is one-way: for a group, call this on each box. A box may appear in its own list,
// since SetChecked skips itself.
void CheckBox::RelateCheckBoxes(std::initializer_list<std::shared_ptr<CheckBox>> boxes) {
    for (const auto& b : boxes) related.push_back(b);
}

void CheckBox::SetChecked(bool v) {
    checked = v;
    checkedImg->isVisible = v;
    uncheckedImg->isVisible = !v;
    // Stops the recursion: checking A unchecks B, and B's call ends here without touching A.
    if (!v) return;
    for (auto& weak : related) {
        if (auto other = weak.lock(); other && other.get() != this) other->SetChecked(false);
    }
}

}  // namespace pibbet
