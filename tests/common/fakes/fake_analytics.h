// Recording stand-in for the analytics service.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics.h"

namespace pibbet {

class FakeAnalytics : public Analytics {
public:
    void Start(const std::string& key) override { keys.push_back(key); }
    bool IsStarted() const override { return !keys.empty(); }
    std::vector<std::string> keys;  // every Start call's key
};

}  // namespace pibbet
