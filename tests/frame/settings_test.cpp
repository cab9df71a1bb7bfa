/*
 * Checks that Settings::Override replaces build values first from an environment lookup and then
 * from command-line pairs, with the later source winning.
 */
#include "frame/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace pibbet {
namespace {

TEST(Settings, EnvironmentThenCommandLineReplaceTheBuildValues) {
    Settings s = Settings::FromBuild();
    ASSERT_EQ(s.tokenSalt.size(), 15u);
    ASSERT_EQ(s.analyticsKey.size(), 20u);
    std::string builtServer = s.serverUrl;

    std::map<std::string, std::string> env = {{"PIBBET_TOKEN_SALT", "FromEnvironment"},
                                              {"PIBBET_SERVER_URL", "http://env"}};
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
    // The server setting is given by both sources and ends with the command line's value. An
    // unknown setting name is returned to the caller, while --device is passed over without being
    // reported.
    auto unknown = s.Override(lookup, {"--setting", "server_url=http://cli", "--setting",
                                       "nonsense=1", "--device", "tablet"});
    EXPECT_EQ(s.tokenSalt, "FromEnvironment");
    EXPECT_EQ(s.serverUrl, "http://cli");
    EXPECT_NE(builtServer, s.serverUrl);
    EXPECT_EQ(unknown, std::vector<std::string>{"nonsense"});
}

}  // namespace
}  // namespace pibbet
