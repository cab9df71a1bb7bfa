// The request token every game-server request carries: "<t>-<digest>-<userID>", where t is
// the time in seconds (the UTC clock read as local standard time) and digest the lower-case
// MD5 of salt, user id, purpose word and t.
#pragma once

#include <ctime>
#include <string>

namespace pibbet {

// The seconds count the server expects: Unix time minus the zone's standard offset east of
// UTC (daylight saving plays no part). standardOffsetWest: seconds west of UTC.
long long TokenSeconds(std::time_t unixTime, long standardOffsetWest);
// The device's own zone.
long long TokenSeconds(std::time_t unixTime);

// purpose: the last word of the request path ("login", "levels", "level", "save", "rate",
// "report", "analytic").
std::string GetToken(const std::string& purpose, const std::string& salt, long long userID,
                     long long seconds);
// With the device's clock and zone.
std::string GetToken(const std::string& purpose, const std::string& salt, long long userID);

}  // namespace pibbet
