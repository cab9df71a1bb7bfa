/*
 * Pins the token's text form, which is seconds, 32 hex digits and user joined by dashes, using
 * fixed times, then times shifted by a given offset or by TZ, and last the running clock, where
 * only the shape can be checked.
 */
#include "frame/token.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace pibbet {
namespace {

TEST(Token, SecondsDigestAndUser) {
    EXPECT_EQ(GetToken("analytic", "abcdefghijklmno", 0, 1700000000),
              "1700000000-bcaa1c147d23a8dd0c1a685419635d3b-0");
    EXPECT_EQ(GetToken("login", "abcdefghijklmno", 42, 1700018000),
              "1700018000-7441368452b2d3e691e1cfd40d719771-42");
}

TEST(Token, SecondsAreLocalStandardTime) {
    // The offset counts seconds west of UTC and is added: 5 * 3600 = 18000 turns 1700000000 into
    // 1700018000.
    EXPECT_EQ(TokenSeconds(1700000000, 5 * 3600), 1700018000);   // UTC-5
    EXPECT_EQ(TokenSeconds(1700000000, -9 * 3600), 1699967600);  // UTC+9
    EXPECT_EQ(TokenSeconds(1700000000, 0), 1700000000);
}

// Worked out by hand: MD5 of "abcdefghijklmno" "42" "rate" "1690018000". In July the zone
// keeps summer time, but the seconds are those of its standard time, 5 hours west.
TEST(Token, DeviceZoneGivesItsStandardOffsetAlsoInSummer) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the string getenv returned; afterwards old only tells
    // whether TZ was set, so an empty value is not mistaken for none.
    std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        long long seconds;
        const char* purpose;
        long long user;
        const char* token;
    };
    const Case cases[] = {
        {"EST5EDT,M3.2.0,M11.1.0", 1690018000, "rate", 42,
         "1690018000-d742d9ff2cd680019fd2655283f62862-42"},
        {"JST-9", 1689967600, "levels", 7, "1689967600-d8133082809d21987884b8aab56cfe0e-7"},
        {"UTC0", 1690000000, "analytic", 0, "1690000000-5bb887288dbd0d34162bcc6756222d38-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        long long t = TokenSeconds(1690000000);  // 2023-07-22 04:26:40 UTC
        EXPECT_EQ(t, c.seconds);
        EXPECT_EQ(GetToken(c.purpose, "abcdefghijklmno", c.user, t), c.token);
    }
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // Makes the C library reread the restored TZ, so the last case's zone does not linger for
    // later tests in this process.
    tzset();
}

TEST(Token, WithTheDeviceClock) {
    std::string token = GetToken("analytic", "abcdefghijklmno", 0);
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9]+-[0-9a-f]{32}-0"))) << token;
}

}  // namespace
}  // namespace pibbet
