/*
 * Stacks two tube pictures and a caption in one group and calls the handler from that group's
 * touch events. New scales the caption to fit and keeps the listener's id, which CleanUp needs to
 * take the listener off again. SetPos works from the group's measured box, so it belongs after
 * anything that changes the group's size.
 */
#include "widgets/text_button.h"

#include <cmath>

namespace pibbet {

std::shared_ptr<TextButton> TextButton::New(const WidgetContext& ui, Group* parent,
                                            const std::string& text, TapHandler tapHandler,
                                            Align align, double fontSize) {
    std::shared_ptr<TextButton> button(new TextButton(ui));
    button->align = align;
    button->tapHandler = std::move(tapHandler);
    button->displayGroup = Group::Create(parent);
    Group* group = button->displayGroup.get();

    button->boxPart = Image::Create(group, ui.Picture("btn_tube_over"));
    button->boxDown = Image::Create(group, ui.Picture("btn_tube_click"));
    button->boxDown->isVisible = false;

    // Rounded down on tablets: the default 28 gives 39.2, so 39.
    double size = ui.Tablet() ? std::floor(fontSize * 1.4) : fontSize;
    button->textPart = Text::Create(group, text, 0, 0, "appleberry", size);
    button->textPart->color = kBlack;
    double maxWidth = kMaxLabelShare * button->boxPart->Width();
    double labelWidth = button->textPart->Width();
    // A picture 200 wide leaves 140 for the caption: one 175 wide is scaled to 0.8, one 120 wide
    // keeps its size.
    if (labelWidth > maxWidth && labelWidth > 0) button->textPart->SetScale(maxWidth / labelWidth);

    ui.music.LoadSFX({kClickSound});
    std::weak_ptr<TextButton> weak = button;
    button->listener_ = group->AddTouchListener([weak](const TouchEvent& event) {
        auto self = weak.lock();
        return self ? self->touch(event) : false;
    });
    return button;
}

// The group can outlive the button in its parent, so the listener is taken off here.
TextButton::~TextButton() {
    CleanUp();
}

bool TextButton::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            FlashPressed(ui_, displayGroup, boxPart, boxDown);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (!sound.empty()) ui_.music.PlaySound(sound);
            auto keepAlive = shared_from_this();  // the handler may drop the screen's pointer
            if (tapHandler) tapHandler(*this, event);
            break;
        }
        case TouchPhase::Moved:
            break;
    }
    return true;
}

void TextButton::SetPos(double x, double y) {
    // The box is in the group's own units, hence the scale factors. With xMin -100 and xScale 0.5,
    // left-aligning to x = 20 puts the group at 20 + 50 = 70.
    Bounds box = displayGroup->LocalBounds();
    double sx = displayGroup->xScale, sy = displayGroup->yScale;
    displayGroup->y = y - box.yMin * sy;
    switch (align) {
        case Align_Left:
            displayGroup->x = x - box.xMin * sx;
            break;
        case Align_Center:
            displayGroup->x = x - (box.xMin + box.xMax) / 2 * sx;
            break;
        case Align_Right:
            displayGroup->x = x - box.xMax * sx;
            break;
    }
}

void TextButton::SetText(const std::string& s) {
    textPart->SetText(s);
}

void TextButton::CleanUp() {
    if (listener_ && displayGroup) displayGroup->RemoveListener(listener_);
    // Zero means no listener, which makes the destructor's call after an explicit CleanUp do
    // nothing.
    listener_ = 0;
}

}  // namespace pibbet
