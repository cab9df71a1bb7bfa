// Analytics on the desktop: nothing leaves the machine.
#include "platform/analytics.h"
#include "platform/log.h"

namespace pibbet {
namespace {

// An empty key leaves started_ false, so a later call with a real key can still start the service.
// Once started, further calls return at once: they log nothing, and their key is not looked at.
class LogAnalytics : public Analytics {
public:
    void Start(const std::string& applicationKey) override {
        if (started_) return;
        if (applicationKey.empty()) {
            Log("analytics: no application key in this build; not started");
            return;
        }
        started_ = true;
        Log("analytics: started (desktop: events stay in the log)");
    }
    bool IsStarted() const override { return started_; }

private:
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Analytics> CreateLogAnalytics() {
    return std::make_unique<LogAnalytics>();
}

}  // namespace pibbet
