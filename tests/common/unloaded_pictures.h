// Pictures in a display tree that did not load. The platform logs each missing name once per
// process, so a test that wants them all asks the tree itself.
#pragma once

#include <set>
#include <string>

#include "platform/display.h"

namespace pibbet {

inline void CollectUnloaded(const DisplayObject& object, std::set<std::string>& out) {
    if (auto* image = dynamic_cast<const Image*>(&object); image && !image->Loaded())
        out.insert(image->File());
    if (auto* group = dynamic_cast<const Group*>(&object)) {
        for (const auto& child : group->Children()) CollectUnloaded(*child, out);
    }
}

}  // namespace pibbet
