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

// The desktop's service sends nothing: it logs that it started (never the key).
std::unique_ptr<Analytics> CreateLogAnalytics();

}  // namespace pibbet
