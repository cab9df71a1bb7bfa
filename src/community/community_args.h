// The arguments of the community screens, as their pushes carry them.
#pragma once

#include <functional>
#include <string>

namespace pibbet {

// One entry of the browser: an own level by its whole listing line, or a server level by id.
struct ListPauseArgs {
    bool isLocal = false;
    std::string listingLine;  // own levels
    long long levelId = 0;    // server levels
};

// The account name dialog: the name offered first, and what runs once the server took it.
struct CreateUsernameArgs {
    std::string defaultName;
    std::function<void()> onComplete;
};

}  // namespace pibbet
