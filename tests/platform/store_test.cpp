/*
 * Drives the sandbox store with a fake alert box and timers on a virtual clock. Buying a loaded
 * product raises an alert, and the button pressed there decides the transaction handed to the
 * listener given to Init. An unknown product raises no alert, and its failure arrives with a later
 * timer update. The fixture calls Init and LoadProducts before its tests; the last test leaves
 * both out.
 */
#include "platform/store.h"

#include <gtest/gtest.h>

#include "common/fakes/fake_alerts.h"
#include "platform/clock.h"
#include "platform/timer.h"

namespace pibbet {
namespace {

class SandboxStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store->Init(StoreKind::Google, [this](const StoreTransaction& t) { got.push_back(t); });
        store->LoadProducts({"velk.small_gumdrop", "velk.large_gumdrop"});
    }
    void NextFrame() {
        clock.Advance(33);
        timers.Update();
    }
    VirtualClock clock;
    // The clock must be declared before the timers, and the alerts and timers before the store,
    // because each is handed to what follows it.
    Timers timers{clock};
    FakeAlerts alerts;
    std::unique_ptr<Store> store = CreateSandboxStore(alerts, timers);
    std::vector<StoreTransaction> got;
};

TEST_F(SandboxStoreTest, PurchaseAsksInAnAlertAndReportsTheAnswer) {
    store->Purchase({"velk.small_gumdrop"});
    ASSERT_TRUE(alerts.IsShowing());
    EXPECT_EQ(alerts.Last().buttons, (std::vector<std::string>{"Cancel", "Buy"}));
    EXPECT_NE(alerts.Last().message.find("velk.small_gumdrop"), std::string::npos);
    // Nothing is reported while the question is still open.
    EXPECT_TRUE(got.empty());
    alerts.Press("Buy");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].state, TransactionState::Purchased);
    EXPECT_EQ(got[0].productIdentifier, "velk.small_gumdrop");

    store->Purchase({"velk.large_gumdrop"});
    alerts.Press("Cancel");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_STREQ(TransactionStateName(got[1].state), "cancelled");
    // A cancelled purchase is a transaction too, with an identifier of its own, and is finished
    // like a bought one.
    EXPECT_NE(got[0].identifier, got[1].identifier);
    store->FinishTransaction(got[0]);
    store->FinishTransaction(got[1]);
}

TEST_F(SandboxStoreTest, AnUnknownProductFailsBetweenFrames) {
    store->Purchase({"velk.free_gumdrops"});
    EXPECT_FALSE(alerts.IsShowing());
    EXPECT_TRUE(got.empty()) << "never inside Purchase";
    NextFrame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].state, TransactionState::Failed);
    EXPECT_EQ(got[0].productIdentifier, "velk.free_gumdrops");
}

TEST(SandboxStoreStartTest, PurchaseBeforeStartDoesNothing) {
    VirtualClock clock;
    Timers timers(clock);
    FakeAlerts alerts;
    auto store = CreateSandboxStore(alerts, timers);
    store->Purchase({"velk.small_gumdrop"});
    // Without Init and LoadProducts the purchase does not even ask.
    EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
}  // namespace pibbet
