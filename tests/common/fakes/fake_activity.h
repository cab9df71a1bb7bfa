// Recording stand-in for the activity indicator.
#pragma once

#include <vector>

#include "platform/activity.h"

namespace pibbet {

class FakeActivityIndicator : public ActivityIndicator {
public:
    void SetShown(bool on) override { changes.push_back(on); }
    bool IsShown() const override { return !changes.empty() && changes.back(); }
    std::vector<bool> changes;  // every call, in order
};

}  // namespace pibbet
