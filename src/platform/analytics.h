// The outside analytics service, started once with the game's application key.
#pragma once

#include <memory>
#include <string>

namespace pibbet {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Start(const std::string& applicationKey) = 0;
    virtual bool IsStarted() const = 0;
};

// The desktop's service writes what it would send to the log (never the key).
std::unique_ptr<Analytics> CreateLogAnalytics();

}  // namespace pibbet
