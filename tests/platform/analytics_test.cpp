/*
 * Starts the log-backed analytics three times, with an empty key and then twice with the same one,
 * and checks that two log lines result, neither showing the key.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace pibbet {
namespace {

TEST(LogAnalyticsTest, StartsOnceWithAKeyAndNeverLogsIt) {
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    auto analytics = CreateLogAnalytics();
    analytics->Start("");
    EXPECT_FALSE(analytics->IsStarted());
    analytics->Start("SECRETKEY123");
    analytics->Start("SECRETKEY123");
    EXPECT_TRUE(analytics->IsStarted());
    // Unhooked before the captured vector goes out of scope.
    SetLogSink(nullptr);
    EXPECT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line.find("SECRETKEY123"), std::string::npos);
}

}  // namespace
}  // namespace pibbet
