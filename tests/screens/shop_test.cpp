// The shop's belt, its prices and what its buy buttons do with the balance and the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/alert.h"
#include "screens/purchase_confirm_state.h"
#include "screens/purchase_state.h"
#include "screens/shop_fixture.h"
#include "screens/thank_you_state.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// Checks the shop screen by itself, pushed straight onto an empty stack with the fake store behind
// it. Purchases are made by calling the shop's own method with a row number, so the balance check
// and the store's answers are tested apart from touches, while the belt is moved by real drags.
// The fake store records what was asked of it and answers only when a test reports a transaction,
// after which a few frames have to run before the result is read. Rows count from 1 and the list
// of panels from 0, hence the row - 1 throughout.
class ShopTest : public ShopFixture {
protected:
    explicit ShopTest(DeviceProfile device = DeviceProfile::Phone()) : ShopFixture(device) {}
    PurchaseState* OpenShop() {
        game.states.PushState(State_Purchase);
        Frames(10);
        return Top<PurchaseState>();
    }
    // A card's place is the belt's offset plus the card's own offset within it, so neither number
    // alone tells where it is seen.
    double CardLeft(PurchaseState& shop, int row) {
        return shop.slideGroup->x + shop.panelList[row - 1]->displayGroup->x;
    }
    // Cards on screen order, left to right, as rows.
    std::vector<int> RowsLeftToRight(PurchaseState& shop) {
        // Takes the rows in list order first, then sorts them by where their cards now lie, since
        // the belt moves cards from one end to the other.
        std::vector<int> rows;
        for (auto& card : shop.panelList) rows.push_back(card->objectIndex);
        std::sort(rows.begin(), rows.end(),
                  [&](int a, int b) { return CardLeft(shop, a) < CardLeft(shop, b); });
        return rows;
    }
};

constexpr int kBeanie = 7;       // hat 9, 250
constexpr int kBulletTime = 23;  // 50
constexpr int kSmallPack = 26;   // $0.99, 1000

TEST_F(ShopTest, PricesShowDollarsWithCentsAndGumdropsWhole) {
    EXPECT_EQ(PriceText(0.99, true), "$0.99");
    EXPECT_EQ(PriceText(1.5, true), "$1.50");
    EXPECT_EQ(PriceText(1000, false), "1000");
}

TEST_F(ShopTest, AReleaseAtSpeedCoastsNineteenFramesAndASlowOneStops) {
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // A last move of 200/3 gives a speed of 100 units a frame.
    stage.Touch(0, TouchPhase::Began, 300, 200);
    stage.Touch(0, TouchPhase::Moved, 300 + 200.0 / 3, 200);
    stage.Touch(0, TouchPhase::Ended, 300 + 200.0 / 3, 200);
    EXPECT_DOUBLE_EQ(shop->velocity, 100);
    // Taken after the release, so the distance covered by the drag itself is left out.
    const double released = shop->slideGroup->x;
    int frames = 0;
    // The limit of 100 makes a belt that never stops fail the count below instead of hanging the
    // test.
    while (shop->velocity != 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 19);
    // The distance fits a speed that loses a tenth each frame: 100 + 90 + 81 and so on for 19
    // frames is 1000 * (1 - 0.9^19), about 864.9.
    EXPECT_NEAR(shop->slideGroup->x - released, 864.9, 0.1);

    stage.Touch(0, TouchPhase::Began, 300, 200);
    // The speed is 1.5 times the last move, here 6 * 1.5 = 9, which is too slow to coast: the
    // release sets it to 0 at once.
    stage.Touch(0, TouchPhase::Moved, 306, 200);  // speed 9
    stage.Touch(0, TouchPhase::Ended, 306, 200);
    EXPECT_EQ(shop->velocity, 0);
    const double stopped = shop->slideGroup->x;
    Frames(3);
    EXPECT_EQ(shop->slideGroup->x, stopped);
}

TEST_F(ShopTest, TheBeltIsARingWithoutGapsWhicheverWayItIsDragged) {
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Neighbouring cards overlap by 5 units, so they repeat at their width less 5.
    const double step = shop->panelList[0]->panelImg->Width() - 5;
    for (double d : {-150.0, 150.0}) {
        SCOPED_TRACE(d);
        // 200 drags of 150 units carry the belt 30000 units one way. The second direction starts
        // from wherever the first one ended.
        for (int k = 0; k < 200; ++k) {
            stage.Touch(0, TouchPhase::Began, 360, 200);
            stage.Touch(0, TouchPhase::Moved, 360 + d, 200);
            stage.Touch(0, TouchPhase::Moved, 360 + d, 200);  // held still: no coasting
            stage.Touch(0, TouchPhase::Ended, 360 + d, 200);
            Frames(1);
        }
        std::vector<int> rows = RowsLeftToRight(*shop);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Row numbers go round the ring: after 27 comes 27 % 28 + 1 = 28, and after 28 comes
            // 28 % 28 + 1 = 1.
            EXPECT_EQ(rows[i], rows[i - 1] % 28 + 1) << "after " << rows[i - 1];
            EXPECT_NEAR(CardLeft(*shop, rows[i]) - CardLeft(*shop, rows[i - 1]), step, 1e-6);
        }
        EXPECT_EQ(rows.front(), shop->leftmostIndex);
        EXPECT_EQ(rows.back(), shop->rightmostIndex);
        // The cards must reach at least 300 units past both edges of the content. Adding 5 back to
        // the step gives the full width, and so the right edge of the last card.
        EXPECT_LE(CardLeft(*shop, rows.front()), -300);
        EXPECT_GE(CardLeft(*shop, rows.back()) + step + 5, stage.ContentWidth() + 300);
    }
}

TEST_F(ShopTest, AGumdropRowOpensTheConfirmationOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int row;
        long long balance;
        bool opens;
    };
    // The limit is inclusive: a balance of exactly 250 buys the beanie and 249 does not.
    const Case cases[] = {{kBeanie, 250, true},
                          {kBeanie, 249, false},
                          {kBulletTime, 50, true},
                          {kBulletTime, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " with " << c.balance);
        // Set before the shop opens, because the buttons are faded according to the balance found
        // then.
        game.globals.player.gumdrops = c.balance;
        PurchaseState* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->panelList[c.row - 1]->buyButton->displayGroup->alpha, c.opens ? 1 : 0.5);
        // Calls the purchase directly, so a row that costs too much must be refused by the
        // purchase itself and not merely by its faded button.
        shop->PurchaseObject(c.row);
        Frames(10);
        EXPECT_EQ(game.states.Top()->type, c.opens ? State_PurchaseConfirm : State_Purchase);
        game.states.ClearStates();
        Frames(10);
    }
}

TEST_F(ShopTest, OwnedHatsAndColoursHaveNoBuyButtonAndPacksAreNeverFaded) {
    game.globals.player.hats = {1, 9};
    game.globals.player.colors = {1, 2};
    // With nothing to spend, a row priced in gumdrops would be faded. The packs cost money, so
    // their buttons stay at full alpha.
    game.globals.player.gumdrops = 0;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->panelList[kBeanie - 1]->buyButton, nullptr);
    EXPECT_EQ(shop->panelList[0]->buyButton, nullptr) << "Ninjy, colour 2";
    EXPECT_NE(shop->panelList[1]->buyButton, nullptr);
    for (int row : {26, 27, 28})
        EXPECT_EQ(shop->panelList[row - 1]->buyButton->displayGroup->alpha, 1);
}

TEST_F(ShopTest, AStorePurchaseRunsOneAtATimeAndACancelTakesNothing) {
    game.globals.player.gumdrops = 40;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->PurchaseObject(kSmallPack);
    // Asks for a different pack, to show that the wait holds for the whole shop and not just for
    // the same row.
    shop->PurchaseObject(kSmallPack + 1);
    EXPECT_EQ(store.purchases, std::vector<std::string>{"velk.small_gumdrop"})
        << "a second buy waits for the first";
    EXPECT_TRUE(nativeUi.Activity().IsShown());

    store.Report(TransactionState::Cancelled, "velk.small_gumdrop");
    Frames(2);
    EXPECT_FALSE(nativeUi.Activity().IsShown());
    EXPECT_EQ(game.globals.player.gumdrops, 40);
    EXPECT_EQ(game.states.Top()->type, State_Purchase);

    shop->PurchaseObject(kSmallPack);
    EXPECT_EQ(store.purchases.size(), 2u) << "the store answered; the next buy goes";
}

TEST_F(ShopTest, AStoreThatNeverAnswersDoesNotKeepTheSpinnerUp) {
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->PurchaseObject(kSmallPack);
    ASSERT_TRUE(nativeUi.Activity().IsShown());
    // A single frame longer than the wait is enough to run it out, with no need to step through
    // it.
    Frame(PurchaseState::kStoreWaitMs + 100);
    Frames(1);
    EXPECT_FALSE(nativeUi.Activity().IsShown());
    // Clearing this flag matters as much as hiding the spinner: while it is set, no further store
    // purchase would start.
    EXPECT_FALSE(shop->storePurchasePending);

    shop->PurchaseObject(kSmallPack);
    ASSERT_TRUE(nativeUi.Activity().IsShown());
    // Leaves while the purchase is still open, since the spinner is native and not part of the
    // screen that goes away.
    game.states.PopState();
    Frames(15);
    EXPECT_FALSE(nativeUi.Activity().IsShown()) << "leaving the shop takes it down";
}

TEST_F(ShopTest, APackBoughtInTheStoreIsGrantedOnceAndThanked) {
    game.globals.player.gumdrops = 40;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->PurchaseObject(kSmallPack);
    store.Report(TransactionState::Purchased, "velk.small_gumdrop");
    Frames(15);
    EXPECT_EQ(game.globals.player.gumdrops, 1040);
    ASSERT_NE(Top<ThankYouState>(), nullptr);
    EXPECT_EQ(shop->gumdropText->GetText(), "1040");
    // The transaction is finished exactly once, after the grant of 1000 has brought 40 to 1040.
    ASSERT_EQ(store.finished.size(), 1u);
    EXPECT_FALSE(nativeUi.Activity().IsShown());
}

TEST_F(ShopTest, ABoughtHatLosesItsButtonAndTheCounterFalls) {
    game.globals.player.gumdrops = 300;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->PurchaseObject(kBeanie);
    Frames(10);
    auto* confirm = Top<PurchaseConfirmState>();
    ASSERT_NE(confirm, nullptr);
    confirm->Confirm();
    Frames(3);
    EXPECT_EQ(game.globals.player.gumdrops, 50);
    EXPECT_EQ(game.globals.player.hats, (std::vector<int>{1, 9}));
    EXPECT_EQ(shop->panelList[kBeanie - 1]->buyButton, nullptr);
    EXPECT_EQ(shop->gumdropText->GetText(), "50");
    // The 50 left is exactly the price of Bullet Time, so that button stays at full alpha.
    EXPECT_EQ(shop->panelList[kBulletTime - 1]->buyButton->displayGroup->alpha, 1);
    // The row number used directly as an index reaches the next row, 24, whose price of 100 is now
    // out of reach.
    EXPECT_EQ(shop->panelList[kBulletTime]->buyButton->displayGroup->alpha, 0.5)
        << "Power Down, 100";
}

TEST_F(ShopTest, APurchaseThatCannotBeSavedGrantsNothingAndSaysSo) {
    game.globals.player.gumdrops = 300;
    // Points the save file into a folder that does not exist, so writing it fails.
    game.globals.player.UseFile(std::filesystem::path(root_) / "missing" / "playerData.dat");
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->PurchaseObject(kBeanie);
    Frames(10);
    ASSERT_NE(Top<PurchaseConfirmState>(), nullptr);
    Top<PurchaseConfirmState>()->Confirm();
    Frames(15);
    // Balance, hat and button must all be as before, so that a failed save leaves no half of a
    // sale behind.
    EXPECT_EQ(game.globals.player.gumdrops, 300);
    EXPECT_EQ(game.globals.player.hats, std::vector<int>{1});
    EXPECT_NE(shop->panelList[kBeanie - 1]->buyButton, nullptr);
    EXPECT_EQ(game.states.Top()->type, State_Purchase) << "no thank-you";
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.Last().title, "Oops!");

    // A pack from the store the same: nothing credited, the transaction left for later.
    shop->PurchaseObject(kSmallPack);
    store.Report(TransactionState::Purchased, "velk.small_gumdrop");
    Frames(15);
    EXPECT_EQ(game.globals.player.gumdrops, 300);
    // Finishing the transaction would close a paid purchase that had granted nothing.
    EXPECT_TRUE(store.finished.empty());
    EXPECT_FALSE(nativeUi.Activity().IsShown());
    EXPECT_EQ(game.states.Top()->type, State_Purchase);
}

// Runs the counter's test on the wide phone, where the screen's origin enters into the expected
// edge.
class WidePhoneShopTest : public ShopTest {
protected:
    WidePhoneShopTest() : ShopTest(DeviceProfile::WidePhone()) {}
};

TEST_F(WidePhoneShopTest, TheCounterKeepsItsRightEdgeWhenTheBalanceChanges) {
    game.globals.player.gumdrops = 5;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Capture("shop_widephone.png");
    const double right = shop->gumdropText->ContentBounds().xMax;
    // 950 / 1.42 is about 669, and the origin is subtracted to bring it into the content's
    // coordinates.
    EXPECT_NEAR(right, 950 / 1.42 - stage.ScreenOriginX(), 0.5);
    game.globals.player.gumdrops = 123456;
    // The balance was written straight to the player, so the shop is told to refresh. Going from
    // one digit to six, the text has to grow to the left.
    shop->ReevaluateAffordables();
    EXPECT_NEAR(shop->gumdropText->ContentBounds().xMax, right, 0.5);
}

}  // namespace
}  // namespace pibbet
