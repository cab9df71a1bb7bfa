/*
 * Builds a picture button in a group of its own and turns the group's touch events into taps. New
 * hangs a listener on the group, and touch stores where a press began and measures the release
 * against that point. The listener reaches the button through a weak pointer, so the caller must
 * keep the pointer that New returns.
 */
#include "widgets/image_button.h"

#include <cmath>

namespace pibbet {

std::shared_ptr<ImageButton> ImageButton::New(const WidgetContext& ui, Group* parent,
                                              const std::string& imageFile, TapHandler tapHandler,
                                              const std::string& downImageFile) {
    std::shared_ptr<ImageButton> button(new ImageButton(ui));
    button->tapHandler = std::move(tapHandler);
    button->displayGroup = Group::Create(parent);
    Group* group = button->displayGroup.get();

    button->image = Image::Create(group, imageFile);
    button->image->PlaceTopLeft(0, 0);
    if (!downImageFile.empty()) {
        button->downImage = Image::Create(group, downImageFile);
        button->downImage->PlaceTopLeft(0, 0);
        button->downImage->isVisible = false;
    }

    ui.music.LoadSFX({kClickSound});
    std::weak_ptr<ImageButton> weak = button;
    group->AddTouchListener([weak](const TouchEvent& event) {
        auto self = weak.lock();
        return self ? self->touch(event) : false;
    });
    return button;
}

bool ImageButton::touch(const TouchEvent& event) {
    // Read before the handler runs, so a handler that changes blockInput affects the next event,
    // not this one.
    bool handled = blockInput;
    if (event.phase == TouchPhase::Began) {
        touched = true;
        if (downImage) FlashPressed(ui_, displayGroup, image, downImage);
        // The comparison below is strict: a press at x = 100 fires on a release at 149, not at
        // 150.
        startX = event.x;
        startY = event.y;
    } else if (event.phase == TouchPhase::Ended && touched &&
               std::abs(event.x - startX) < kMaxTravel && std::abs(event.y - startY) < kMaxTravel) {
        if (!sound.empty()) ui_.music.PlaySound(sound);
        auto keepAlive = shared_from_this();  // the handler may drop the screen's pointer
        if (tapHandler) tapHandler(*this, event);
    }
    return handled;
}

void ImageButton::SetPos(double x, double y) {
    displayGroup->x = x - displayGroup->Width() / 2;
    displayGroup->y = y - displayGroup->Height() / 2;
}

// Both pictures take the colour, so a press does not flash an untinted one.
void ImageButton::Tint(Color color) {
    image->tint = color;
    if (downImage) downImage->tint = color;
}

void ImageButton::Darken() {
    Tint(Color{128, 128, 128, 255});
}
void ImageButton::Lighten() {
    Tint(kWhite);
}

// A second call finds no group and returns. SetPos must not follow, as it uses the group
// unchecked.
void ImageButton::CleanUp() {
    if (!displayGroup) return;
    displayGroup->Remove();
    displayGroup.reset();
}

}  // namespace pibbet
