// The arguments of the community screens, as their pushes carry them.
#pragma once

#include <string>

namespace pibbet {

// One entry of the browser: an own level by its whole listing line, or a server level by id.
struct ListPauseArgs {
    bool isLocal = false;
    std::string listingLine;  // own levels
    long long levelId = 0;    // server levels
};

}  // namespace pibbet
