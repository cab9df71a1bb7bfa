/*
 * Follows a post from the popup's alert to the browser: pressing Tweet opens the compose address
 * with text and link percent-encoded and reports Sent, while Cancel reports Cancelled and opens
 * nothing. Two fakes stand in for the alerts and the browser, so the test presses the buttons
 * itself.
 */
#include "platform/compose_popup.h"

#include <gtest/gtest.h>

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_url_opener.h"

namespace pibbet {
namespace {

TEST(ComposePopupTest, TweetOpensTheComposePageAndCancelSendsNothing) {
    FakeAlerts alerts;
    FakeUrlOpener browser;
    auto popup = CreateBrowserComposePopup(alerts, browser, "https://tweets.example.com/intent");
    std::vector<ComposeAction> actions;
    auto record = [&](ComposeAction a) { actions.push_back(a); };

    popup->Show({"Found a cool level in Velk! Search \"a&b\" in game! #velk!",
                 "http://www.example.com/pibbet", "/tmp/a b.jpg"},
                record);
    EXPECT_NE(alerts.Last().message.find("http://www.example.com/pibbet"), std::string::npos);
    alerts.Press("Tweet");
    ASSERT_EQ(browser.opened.size(), 1u);
    // The picture's path appears nowhere in the address.
    EXPECT_EQ(browser.opened[0],
              "https://tweets.example.com/intent?text=Found%20a%20cool%20level%20in%20Velk%21%20"
              "Search%20%22a%26b%22%20in%20game%21%20%23velk%21"
              "&url=http%3A%2F%2Fwww.example.com%2Fpibbet");

    popup->Show({"x", "", ""}, record);
    alerts.Press("Cancel");
    EXPECT_EQ(actions, (std::vector<ComposeAction>{ComposeAction::Sent, ComposeAction::Cancelled}));
    // Still the one page from the first Show.
    EXPECT_EQ(browser.opened.size(), 1u);
}

}  // namespace
}  // namespace pibbet
