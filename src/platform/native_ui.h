// The platform's own widgets, drawn above every state of the game: alert dialogs, the activity
// indicator and single-line text fields. They live in one overlay group that is kept in front
// of the game's groups; nothing here blocks the frame loop. Keyboard text from the window
// reaches the focused text field.
//
//   NativeUi ui(stage);
//   ui.GetAlerts().Show("Oops!", "No connection.", {"OK"}, [](int button) { ... });
//   ui.Activity().SetShown(true);
//   auto field = ui.Fields().Create(100, 130, 520, 40);
#pragma once

#include <memory>

#include "platform/activity.h"
#include "platform/alert_panel.h"
#include "platform/display.h"
#include "platform/text_field.h"

union SDL_Event;

namespace pibbet {

class Stage;

// Puts the overlay that holds layer in front of everything on the stage.
void RaiseOverlay(Group& layer);

class NativeUi {
public:
    explicit NativeUi(Stage& stage);
    ~NativeUi();
    NativeUi(const NativeUi&) = delete;
    NativeUi& operator=(const NativeUi&) = delete;

    Alerts& GetAlerts() { return *alerts_; }
    ActivityIndicator& Activity() { return *activity_; }
    TextFields& Fields() { return *fields_; }
    Group& Overlay() { return *overlay_; }

private:
    static int OnWindowEvent(void* self, ::SDL_Event* event);

    Stage& stage_;
    std::shared_ptr<Group> overlay_;
    ListenerId frameListener_ = 0;
    std::unique_ptr<TextFields> fields_;
    std::unique_ptr<StageActivityIndicator> activity_;
    std::unique_ptr<StageAlerts> alerts_;
};

}  // namespace pibbet
