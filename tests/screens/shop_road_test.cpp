// The shop's roads as a player walks them, on a phone and a tablet: buy a hat and a colour,
// wear them in the dressing room and see them on the spider in a level; buy a power-up;
// be refused a row that costs too much; buy a gumdrop pack through the sandbox store.
#include <gtest/gtest.h>

#include <memory>

#include "common/shop_belt.h"
#include "platform/store.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/play_states.h"
#include "screens/dressing_room_state.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/purchase_confirm_state.h"
#include "screens/purchase_state.h"
#include "screens/shop_fixture.h"
#include "screens/thank_you_state.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"
#include "world/spider.h"

namespace pibbet {
namespace {

// Plays whole purchases through touches, from the main menu to the shop, the confirmation and the
// thank-you, then on to the dressing room and a level. The sandbox store takes the place of the
// fixture's fake one, and it asks through alerts that the tests answer by pressing a button. The
// helpers form a chain in which each expects the screen the one before it left on top, so a test
// has to return to the menu before it opens the shop again or plays. The player's balance and
// belongings carry over from one purchase to the next within a test.
class ShopRoad : public ShopFixture {
protected:
    explicit ShopRoad(DeviceProfile device = DeviceProfile::Phone()) : ShopFixture(device) {}
    void SetUp() override {
        ShopFixture::SetUp();
        RegisterPlayStates(game.factory);
        sandbox = CreateSandboxStore(alerts, stage.GetTimers());
        game.services.store = sandbox.get();
        // The base SetUp already sent this event to the fake store. It is sent again once the
        // sandbox is in place, so that the sandbox is started too.
        stage.System(SystemEventType::ApplicationStart);
        game.globals.playerProgress[1].bestTime = 20;  // a returning player
    }
    // Rounds down to whole frames, so the wait can fall short by part of a frame. With a 30 ms
    // frame, 400 ms would give 13 frames, or 390 ms.
    void Wait(double ms) { Frames(static_cast<int>(ms / stage.Device().FrameMs())); }
    std::string Device() const { return stage.Device().IsTablet() ? "tablet" : "phone"; }
    void Back() {
        stage.Key("back", KeyPhase::Down);
        stage.Key("back", KeyPhase::Up);
        Wait(400);  // the pop's fade
    }
    PurchaseState* OpenShop() {
        Frames(10);
        auto* menu = Top<MainMenuState>();
        // An ASSERT cannot be used in a function that returns a value, so a failed check is
        // recorded here and null is returned for the caller to assert on.
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        // Finds the button by its label, so the order of the menu's buttons does not matter here.
        // PlayLevelOne, in contrast, relies on Play! being the first.
        for (auto& button : menu->textButtons) {
            if (button->textPart->GetText() == "Gumdrop Shop") TapOn(*button->displayGroup);
        }
        Frames(15);
        return Top<PurchaseState>();
    }
    // Rows count from 1 and panelList from 0, so row 26 is panel 25. The card is brought into view
    // first because the tap is a touch at the button's place on the stage. A failed ASSERT leaves
    // only this helper and the test runs on, so callers still check what is on top.
    void TapBuy(PurchaseState& shop, int row) {
        BringIntoView(stage, shop, row, [this] { Frames(1); });
        ASSERT_NE(shop.panelList[row - 1]->buyButton, nullptr);
        TapOn(*shop.panelList[row - 1]->buyButton->displayGroup);
        Frames(15);
    }
    // Buys a hat or colour row in the shop, confirms it and tries it on from the thank-you.
    DressingRoomState* BuyAndTryOn(int row, const std::string& name) {
        PurchaseState* shop = OpenShop();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        // The hat is the first purchase in the tests that use this helper, so the shop is captured
        // once and not again for the colour.
        if (name == "hat") Capture("shop_" + Device() + ".png");
        TapBuy(*shop, row);
        auto* confirm = Top<PurchaseConfirmState>();
        EXPECT_NE(confirm, nullptr);
        if (!confirm) return nullptr;
        Capture("purchase_confirm_" + name + "_" + Device() + ".png");
        TapOn(*confirm->confirmButton->displayGroup);
        Frames(20);
        // The confirmation turns into the thank-you in place, so the same pointer now carries the
        // button to the dressing room.
        EXPECT_NE(confirm->dressingRoomButton, nullptr);
        if (!confirm->dressingRoomButton) return nullptr;
        Capture("thank_you_" + name + "_" + Device() + ".png");
        TapOn(*confirm->dressingRoomButton->displayGroup);
        Frames(15);
        return Top<DressingRoomState>();
    }
    // Leaves the dressing room, the thank-you and the shop for the main menu.
    void BackToMenu() {
        // Three steps back are the longest way, from the dressing room through the thank-you and
        // the shop. The loop stops as soon as the menu is on top, so Back is never sent to the
        // menu itself.
        for (int i = 0; i < 3 && !Top<MainMenuState>(); ++i) Back();
        EXPECT_NE(Top<MainMenuState>(), nullptr);
    }
    GameplayState* PlayLevelOne() {
        auto* menu = Top<MainMenuState>();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        TapOn(*menu->textButtons.at(0)->displayGroup);  // Play!
        Wait(1500);
        auto* select = Top<LevelSelectState>();
        EXPECT_NE(select, nullptr);
        if (!select) return nullptr;
        // When level 0 ships with the resources it takes the first tile, which moves level one to
        // index 1.
        const std::size_t tile = LevelList::Ships(0, stage.Dirs().resources) ? 1 : 0;
        TapOn(*select->screens.at(0)->buttons.at(tile)->image);
        Wait(3000);
        // Searches the stack instead of reading its top, so the level is found even if another
        // state lies over it.
        return game.states.FindLowest<GameplayState>(State_Gameplay);
    }

    // Owns the store, while the game's services hold only a plain pointer to it. As a member of
    // the derived class it is destroyed before the alerts and the stage it was created with.
    std::unique_ptr<SandboxStore> sandbox;
};

TEST_F(ShopRoad, AHatAndAColourBoughtAndWornShowOnTheSpiderInALevel) {
    Player& player = game.globals.player;
    // Covers both rows in turn: 1300 less 250 for the beanie leaves 1050, and less 1000 for the
    // colour leaves 50.
    player.gumdrops = 1300;
    const int beanie = RowOf(PurchaseType::Hat, 9), ninjy = RowOf(PurchaseType::Color, 2);

    DressingRoomState* room = BuyAndTryOn(beanie, "hat");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(player.hats, (std::vector<int>{1, 9}));
    EXPECT_EQ(player.gumdrops, 1050);
    // The arrows run previous hat, next hat, previous colour, next colour, at indexes 0 to 3. With
    // hats 1 and 9 owned, one step on from the first reaches the new one.
    TapOn(*room->hatWidget->arrows.at(1)->displayGroup);  // next hat
    Wait(600);                                            // the slide
    EXPECT_EQ(player.currentHat, 9);
    Capture("dressing_room_" + Device() + ".png");
    BackToMenu();

    room = BuyAndTryOn(ninjy, "color");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(player.colors, (std::vector<int>{1, 2}));
    EXPECT_EQ(player.gumdrops, 50);
    TapOn(*room->hatWidget->arrows.at(3)->displayGroup);  // next colour
    Frames(20);
    EXPECT_EQ(player.currentColor, 2);
    BackToMenu();

    GameplayState* play = PlayLevelOne();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->level, nullptr);
    const Spider& spider = play->level->spider();
    ASSERT_NE(spider.hatTexture, nullptr);
    EXPECT_EQ(spider.hatTexture->File(), "hat_beanie.png");
    EXPECT_EQ(spider.bodyTexture->File(), "pibbet_body_blk.png");
    Capture("level1_beanie_ninjy_" + Device() + ".png");
}

TEST_F(ShopRoad, APowerUpIsBoughtAndARowThatCostsTooMuchIsRefused) {
    Player& player = game.globals.player;
    player.gumdrops = 120;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    TapBuy(*shop, RowOf(PurchaseType::Hat, 19));  // Viking, 2000
    EXPECT_EQ(game.states.Top(), shop) << "refused";
    EXPECT_EQ(player.gumdrops, 120);

    TapBuy(*shop, 23);  // Bullet Time, 50
    auto* confirm = Top<PurchaseConfirmState>();
    ASSERT_NE(confirm, nullptr);
    TapOn(*confirm->confirmButton->displayGroup);
    Frames(20);
    EXPECT_EQ(player.InventoryCount("bulletTime"), 1);
    EXPECT_EQ(player.gumdrops, 70);
    TapOn(*confirm->thanks.okButton->displayGroup);
    Frames(15);
    EXPECT_EQ(game.states.Top(), shop);
    // The shop stayed open under the confirmation, so its counter must have followed the purchase
    // from 120 to 70.
    EXPECT_EQ(shop->gumdropText->GetText(), "70");
}

TEST_F(ShopRoad, AGumdropPackFromTheSandboxStoreIsGrantedOnce) {
    Player& player = game.globals.player;
    player.gumdrops = 7;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    TapBuy(*shop, 26);
    // The belt has not moved since TapBuy, so the button of row 26 can be tapped again without
    // bringing it into view.
    TapOn(*shop->panelList[25]->buyButton->displayGroup);  // a second tap while it runs
    Frames(5);
    ASSERT_EQ(alerts.shown.size(), 1u) << "one store purchase at a time";
    ASSERT_TRUE(alerts.Press("Buy"));
    Frames(20);
    EXPECT_EQ(player.gumdrops, 1007);
    auto* thanks = Top<ThankYouState>();
    ASSERT_NE(thanks, nullptr);
    Capture("thank_you_store_" + Device() + ".png");
    TapOn(*thanks->popup.okButton->displayGroup);
    Frames(15);
    EXPECT_EQ(game.states.Top(), shop);
    EXPECT_EQ(shop->gumdropText->GetText(), "1007");
    // More frames give a repeated report the chance to show itself as a second grant.
    Frames(30);
    EXPECT_EQ(player.gumdrops, 1007) << "granted once";

    // A new purchase can start only if the first was closed properly. Cancelling it must leave the
    // balance alone and take the spinner down.
    TapBuy(*shop, 26);
    ASSERT_TRUE(alerts.Press("Cancel"));
    Frames(20);
    EXPECT_EQ(player.gumdrops, 1007);
    EXPECT_EQ(game.states.Top(), shop);
    EXPECT_FALSE(nativeUi.Activity().IsShown());
}

// Runs the same roads with the tablet profile, buying other items so that both directions of the
// arrows are used.
class TabletShopRoad : public ShopRoad {
protected:
    TabletShopRoad() : ShopRoad(DeviceProfile::Tablet()) {}
};

TEST_F(TabletShopRoad, AHatAndAColourBoughtAndWornShowOnTheSpiderInALevel) {
    Player& player = game.globals.player;
    // Has to cover the hat and the colour together, since nothing is added between the two
    // purchases.
    player.gumdrops = 2000;
    DressingRoomState* room = BuyAndTryOn(RowOf(PurchaseType::Hat, 15), "hat");
    ASSERT_NE(room, nullptr);
    TapOn(*room->hatWidget->arrows.at(0)->displayGroup);  // previous hat: wraps to the last
    Wait(600);                                            // the slide
    EXPECT_EQ(player.currentHat, 15);
    Capture("dressing_room_" + Device() + ".png");
    BackToMenu();
    room = BuyAndTryOn(RowOf(PurchaseType::Color, 6), "color");
    ASSERT_NE(room, nullptr);
    TapOn(*room->hatWidget->arrows.at(2)->displayGroup);  // previous colour
    Frames(20);
    EXPECT_EQ(player.currentColor, 6);
    BackToMenu();
    GameplayState* play = PlayLevelOne();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->level, nullptr);
    EXPECT_EQ(play->level->spider().hatTexture->File(), "hat_ruby.png");
    EXPECT_EQ(play->level->spider().bodyTexture->File(), "pibbet_body_red.png");
    Capture("level1_ruby_toro_" + Device() + ".png");
}

TEST_F(TabletShopRoad, AGumdropPackFromTheSandboxStoreIsGrantedOnce) {
    game.globals.player.gumdrops = 0;
    PurchaseState* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Starting from zero, the balance afterwards is exactly what row 28 grants.
    TapBuy(*shop, 28);
    ASSERT_TRUE(alerts.Press("Buy"));
    Frames(20);
    EXPECT_EQ(game.globals.player.gumdrops, 15000);
    ASSERT_NE(Top<ThankYouState>(), nullptr);
    Capture("thank_you_store_" + Device() + ".png");
}

}  // namespace
}  // namespace pibbet
