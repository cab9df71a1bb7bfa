// The purchase confirmation: it grants once whatever the player taps, previews the outfit,
// and turns into the thank-you pop-up.
#include <gtest/gtest.h>

#include <functional>

#include "screens/dressing_room_state.h"
#include "screens/purchase_confirm_state.h"
#include "screens/shop_fixture.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Puts the purchase confirmation through its paces without a shop beneath it: it is opened over a
// main menu, with a callback that counts grants in place of a real sale. Opening resets that
// count, so one test can go through several rows, provided it clears the states and runs some
// frames before the next. Choices reach the state by direct calls, by the back key or by touches
// on its buttons. The outcome is read from the count, from the pictures in the pop-up and from the
// state left on top.
class PurchaseConfirmTest : public ShopFixture {
protected:
    // Returns null when the confirmation did not end up on top, so callers check before use. The
    // callback reports success, which lets a confirm go on to the thank-you.
    PurchaseConfirmState* Open(int row) {
        game.states.PushState(State_MainMenu);
        Frames(10);
        grants = 0;
        game.states.PushState(State_PurchaseConfirm, PurchaseConfirmArgs{row, [this] {
                                                                             ++grants;
                                                                             return true;
                                                                         }});
        Frames(10);
        return Top<PurchaseConfirmState>();
    }
    void BackKey() {
        stage.Key("back", KeyPhase::Down);
        stage.Key("back", KeyPhase::Up);
    }
    // Lists the files in child order, which lets a caller check layering as well as content. Only
    // direct children count: an image inside a nested group is not found. The Kind check is what
    // makes the static_cast valid.
    std::vector<std::string> Pictures(const Group& group) {
        std::vector<std::string> files;
        for (const auto& child : group.Children()) {
            if (child->Kind() == ObjectKind::Image && !child->IsRemoved())
                files.push_back(static_cast<const Image&>(*child).File());
        }
        return files;
    }
    int grants = 0;
};

TEST_F(PurchaseConfirmTest, OnlyTheFirstOfCancelAndConfirmActs) {
    struct Case {
        const char* name;
        std::vector<std::function<void(PurchaseConfirmState&)>> taps;
        int grants;
    };
    auto confirm = [](PurchaseConfirmState& s) { s.Confirm(); };
    auto cancel = [](PurchaseConfirmState& s) { s.Cancel(); };
    auto back = [this](PurchaseConfirmState&) { BackKey(); };
    const Case cases[] = {
        {"confirm twice", {confirm, confirm}, 1},
        {"confirm then cancel", {confirm, cancel}, 1},
        {"cancel then confirm", {cancel, confirm}, 0},
        {"the back key, then confirm", {back, confirm}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseConfirmState* state = Open(23);
        ASSERT_NE(state, nullptr);
        // A cancel can close the state while a later tap still goes through the raw pointer, so
        // the entry from the snapshot is held until the case ends.
        auto keep = game.states.Snapshot().back();
        // No frame runs between the taps, so the second arrives before any transition could have
        // moved on.
        for (auto& tap : c.taps) tap(*state);
        Frames(15);
        EXPECT_EQ(grants, c.grants);
        game.states.ClearStates();
        Frames(10);
    }
}

TEST_F(PurchaseConfirmTest, TheButtonsAreTappedAsAPlayerTapsThem) {
    PurchaseConfirmState* state = Open(23);
    ASSERT_NE(state, nullptr);
    Capture("purchase_confirm_powerup_phone.png");
    TapOn(*state->confirmButton->displayGroup);
    TapOn(*state->confirmButton->displayGroup);
    Frames(20);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(state->dressingRoomButton, nullptr) << "a power-up has nothing to try on";
    ASSERT_NE(state->thanks.okButton, nullptr);
    Capture("thank_you_powerup_phone.png");
    TapOn(*state->thanks.okButton->displayGroup);
    Frames(15);
    // OK closes the pop-up and uncovers the menu that Open pushed first.
    EXPECT_EQ(game.states.Top()->type, State_MainMenu);
}

TEST_F(PurchaseConfirmTest, ThePreviewShowsTheNewItemWithWhatIsWorn) {
    game.globals.player.currentHat = 9;    // beanie
    game.globals.player.currentColor = 3;  // orange
    struct Case {
        int row;
        const char* color;
        const char* hat;
    };
    // Each row replaces only its own part of the outfit: the colour row keeps the worn beanie, and
    // the hat row keeps the worn orange.
    const Case cases[] = {
        {RowOf(PurchaseType::Color, 2), "hatbox_pibbet_black_md.png", "hatbox_beanie.png"},
        {RowOf(PurchaseType::Hat, 15), "hatbox_pibbet_orng_md.png", "hatbox_ruby.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        PurchaseConfirmState* state = Open(c.row);
        ASSERT_NE(state, nullptr);
        std::vector<std::string> pictures = Pictures(*state->popupGroup);
        // The whole list is compared, so an extra picture fails as well as a wrong one, and the
        // hat must come after the body.
        EXPECT_EQ(pictures, (std::vector<std::string>{"emptywindow.png", c.color, c.hat}));
        game.states.ClearStates();
        Frames(10);
    }
}

TEST_F(PurchaseConfirmTest, TheThankYouOfAHatOpensTheDressingRoomWithoutTheWayToTheShop) {
    PurchaseConfirmState* state = Open(RowOf(PurchaseType::Hat, 9));
    ASSERT_NE(state, nullptr);
    Capture("purchase_confirm_hat_phone.png");
    state->Confirm();
    Frames(20);
    ASSERT_NE(state->dressingRoomButton, nullptr);
    Capture("thank_you_hat_phone.png");
    TapOn(*state->dressingRoomButton->displayGroup);
    Frames(15);
    auto* room = Top<DressingRoomState>();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->showGetMore);
    EXPECT_EQ(room->adButton, nullptr);
    BackKey();
    Frames(15);
    // Compares pointers: the very same state waited under the dressing room, not a new one of its
    // type.
    EXPECT_EQ(game.states.Top(), state) << "back to the thank-you";
    BackKey();
    Frames(15);
    EXPECT_EQ(game.states.Top()->type, State_MainMenu);
}

}  // namespace
}  // namespace pibbet
