#include "frame/token.h"

#include <gtest/gtest.h>

#include <regex>

namespace pibbet {
namespace {

TEST(Token, SecondsDigestAndUser) {
    EXPECT_EQ(GetToken("analytic", "abcdefghijklmno", 0, 1700000000),
              "1700000000-bcaa1c147d23a8dd0c1a685419635d3b-0");
    EXPECT_EQ(GetToken("login", "abcdefghijklmno", 42, 1700018000),
              "1700018000-7441368452b2d3e691e1cfd40d719771-42");
}

TEST(Token, SecondsAreLocalStandardTime) {
    EXPECT_EQ(TokenSeconds(1700000000, 5 * 3600), 1700018000);   // UTC-5
    EXPECT_EQ(TokenSeconds(1700000000, -9 * 3600), 1699967600);  // UTC+9
    EXPECT_EQ(TokenSeconds(1700000000, 0), 1700000000);
}

TEST(Token, WithTheDeviceClock) {
    std::string token = GetToken("analytic", "abcdefghijklmno", 0);
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9]+-[0-9a-f]{32}-0"))) << token;
}

}  // namespace
}  // namespace pibbet
