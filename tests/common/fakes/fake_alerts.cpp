/*
 * Keeps a record of each alert and answers it through its callback. Press and Cancel mark the
 * record closed before they call back, so the callback no longer finds that alert open. Closed
 * records stay in the list, which keeps them readable for tests.
 */
#include "common/fakes/fake_alerts.h"

#include <algorithm>

namespace pibbet {

AlertId FakeAlerts::Show(std::string title, std::string message, std::vector<std::string> buttons,
                         AlertDone done) {
    // Records are not removed here, so the size plus one gives a fresh id, starting at 1.
    AlertId id{shown.size() + 1};
    shown.push_back(
        {id, std::move(title), std::move(message), std::move(buttons), std::move(done)});
    return id;
}

void FakeAlerts::Cancel(AlertId alert) {
    for (Shown& s : shown) {
        if (s.id.id == alert.id && s.open) {
            s.open = false;
            // 0 tells a cancelled alert from a pressed button, whose numbers start at 1.
            if (s.done) s.done(0);
        }
    }
}

const FakeAlerts::Shown* FakeAlerts::Open() const {
    auto it = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.open; });
    return it == shown.end() ? nullptr : &*it;
}

bool FakeAlerts::Press(int button) {
    auto it = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.open; });
    if (it == shown.end() || button < 1 || button > static_cast<int>(it->buttons.size())) {
        return false;
    }
    it->open = false;
    AlertDone done = it->done;  // the callback may show further alerts
    if (done) done(button);
    return true;
}

bool FakeAlerts::Press(const std::string& caption) {
    const Shown* open = Open();
    if (!open) return false;
    auto it = std::find(open->buttons.begin(), open->buttons.end(), caption);
    return it != open->buttons.end() && Press(static_cast<int>(it - open->buttons.begin()) + 1);
}

}  // namespace pibbet
