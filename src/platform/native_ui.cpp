#include "platform/native_ui.h"

#include <SDL.h>

#include "platform/stage.h"

namespace pibbet {

void RaiseOverlay(Group& layer) {
    for (Group* g = layer.Parent(); g && g->Parent(); g = g->Parent()) g->ToFront();
}

NativeUi::NativeUi(Stage& stage) : stage_(stage) {
    overlay_ = Group::Create(&stage.Root());
    overlay_->name = "native ui";
    // Whatever the game adds later, even within one frame, stays under the dialogs.
    overlay_->keepInFront = true;
    // Bottom to top: fields, the spinner, alerts (a store's alert shows over the spinner).
    fields_ = std::make_unique<TextFields>(stage, Group::Create(overlay_.get()));
    activity_ = std::make_unique<StageActivityIndicator>(stage, Group::Create(overlay_.get()));
    alerts_ = std::make_unique<StageAlerts>(stage, Group::Create(overlay_.get()));
    frameListener_ = stage.AddFrameListener([this](const FrameEvent& e) {
        activity_->Update(e.time);
        fields_->Update(e.time);
    });
    SDL_AddEventWatch(&NativeUi::OnWindowEvent, this);
}

NativeUi::~NativeUi() {
    SDL_DelEventWatch(&NativeUi::OnWindowEvent, this);
    stage_.RemoveListener(frameListener_);
    alerts_.reset();
    activity_.reset();
    fields_.reset();
    overlay_->Remove();
}

// Runs as the app polls the window's events, on the game thread, between frames.
int NativeUi::OnWindowEvent(void* self, SDL_Event* event) {
    TextFields& fields = *static_cast<NativeUi*>(self)->fields_;
    if (event->type == SDL_TEXTINPUT) {
        fields.TypeText(event->text.text);
    } else if (event->type == SDL_KEYDOWN) {
        SDL_Keycode key = event->key.keysym.sym;
        if (key == SDLK_BACKSPACE) fields.Backspace();
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event->key.repeat) fields.Submit();
    }
    return 0;
}

}  // namespace pibbet
