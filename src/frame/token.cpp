/*
 * The overloads feed one another, from device clock to zone shift to digest, so a given time and
 * offset give a repeatable token.
 */
#include "frame/token.h"

#include "platform/digest.h"

namespace pibbet {

// One hour east of UTC is -3600, so 1000000 becomes 996400.
long long TokenSeconds(std::time_t unixTime, long standardOffsetWest) {
    return static_cast<long long>(unixTime) + standardOffsetWest;
}

long long TokenSeconds(std::time_t unixTime) {
    // Sets the global timezone that the next line reads.
    tzset();
    return TokenSeconds(unixTime, timezone);  // glibc: standard time, seconds west of UTC
}

std::string GetToken(const std::string& purpose, const std::string& salt, long long userID,
                     long long seconds) {
    std::string t = std::to_string(seconds);
    std::string user = std::to_string(userID);
    return t + "-" + Md5Hex(salt + user + purpose + t) + "-" + user;
}

std::string GetToken(const std::string& purpose, const std::string& salt, long long userID) {
    return GetToken(purpose, salt, userID, TokenSeconds(std::time(nullptr)));
}

}  // namespace pibbet
