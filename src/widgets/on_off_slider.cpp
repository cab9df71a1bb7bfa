/*
 * Moves a strip under the finger and turns where it ends up into an on/off state. A press sets
 * isTap and a timer clears it; the release reads it to choose between toggling and snapping.
 * Changes made by touch go through SetOn, which tells the handler and slides the strip home.
 */
#include "widgets/on_off_slider.h"

namespace pibbet {

std::shared_ptr<OnOffSlider> OnOffSlider::New(const WidgetContext& ui, Group* parent, bool on,
                                              ChangeHandler onChangeFunc) {
    std::shared_ptr<OnOffSlider> slider(new OnOffSlider(ui));
    slider->onChangeFunc = std::move(onChangeFunc);
    slider->offX = ui.Tablet() ? 22 : 16;
    slider->isOn = on;
    slider->displayGroup = Group::Create(parent);
    slider->image =
        Image::Create(slider->displayGroup.get(), ui.Picture("options_soundmusic_onoff"));
    // Placed directly rather than through SetOn, so the handler is not called for the starting
    // state. OnX measures the image, which must exist by now.
    slider->image->x = on ? slider->OnX() : slider->offX;

    std::weak_ptr<OnOffSlider> weak = slider;
    slider->image->AddTouchListener([weak](const TouchEvent& event) {
        auto self = weak.lock();
        return self ? self->touch(event) : false;
    });
    return slider;
}

bool OnOffSlider::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began: {
            startX = event.x;
            isTap = true;
            std::weak_ptr<OnOffSlider> weak = weak_from_this();
            ui_.stage.GetTimers().After(kTapWindowMs, image, [weak] {
                if (auto self = weak.lock()) self->isTap = false;
            });
            break;
        }
        case TouchPhase::Moved: {
            // A move with no recorded start becomes the start, so its first step is zero.
            if (!startX) startX = event.x;
            ui_.stage.GetTweens().Cancel(snap_);  // the finger leads now
            image->x += event.x - *startX;
            startX = event.x;
            if (image->x > OnX()) {
                image->x = OnX();
                SetOn(true);
            } else if (image->x < offX) {
                image->x = offX;
                SetOn(false);
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (isTap) {
                SetOn(!isOn);
            } else {
                // With a strip 100 wide and offX 16 the midpoint is (50 + 16) / 2 = 33: a release
                // at 34 means on, at 33 off.
                SetOn(image->x > (OnX() + offX) / 2);
            }
            break;
    }
    return true;
}

void OnOffSlider::SetOn(bool v) {
    if (v != isOn) {
        // Stored before the call, so the handler, which gets no argument, can read the new state.
        isOn = v;
        if (onChangeFunc) onChangeFunc();
    }
    // Also reached when the state is unchanged, since a strip dropped midway still has to go home.
    ui_.stage.GetTweens().Cancel(snap_);
    snap_ = ui_.stage.GetTweens().To(image, {.x = isOn ? OnX() : offX, .time = kSnapMs});
}

// The strip is centred on the group's y = 0, so only its x counts from the box's edge.
void OnOffSlider::SetPos(double x, double y) {
    displayGroup->x = x - displayGroup->Width() / 2;
    displayGroup->y = y;
}

void OnOffSlider::CleanUp() {
    if (!displayGroup) return;
    displayGroup->Remove();
    displayGroup.reset();
}

}  // namespace pibbet
