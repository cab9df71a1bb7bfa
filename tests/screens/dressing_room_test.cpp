// The dressing room: stepping through the owned hats and colours, what leaving it stores and
// announces, and its wardrobe rebuilt after a purchase in a shop above it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "frame/state_links.h"
#include "screens/dressing_room_state.h"
#include "screens/purchase_confirm_state.h"
#include "screens/purchase_state.h"
#include "screens/shop_fixture.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// A level in play, which only counts what the dressing room asks of it.
class WearingPlay : public BaseState, public PlayStateLink {
public:
    explicit WearingPlay(GameFrame& g) : BaseState(g, State_Gameplay) {}
    void KillSpider() override {}
    void FullReset() override {}
    void SetTimerDisplay(bool) override {}
    void SetControlPreference(const std::optional<std::string>&) override {}
    void PowerDownGraphics() override {}
    void ActivateBeatLevel() override {}
    // Counted rather than carried out, so a test can tell one announcement from none or from two.
    void WearCurrentHat() override { ++hats; }
    void WearCurrentColor() override { ++colors; }
    void UpdateCountText() override {}
    std::optional<int> BuiltInLevelIndex() const override { return 1; }
    int hats = 0, colors = 0;
};

// The room always opens over a WearingPlay at the bottom of the stack, as it would from a level.
// Open pushes the room and Leave pops it, and each runs enough frames for the change of screen to
// finish.
class DressingRoomTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The state is owned by the shared pointer handed back to the game; the fixture keeps a
        // bare pointer, good only while the level stays on the stack. The local variable hides the
        // member, hence this->play. Registration comes before the push, which needs it to make the
        // state.
        game.factory.Register(State_Gameplay, [this](GameFrame& g) {
            auto play = std::make_shared<WearingPlay>(g);
            this->play = play.get();
            return play;
        });
        game.states.PushState(State_Gameplay);
        Frames(10);
    }
    // Gives null when the room is not on top after 15 frames, so callers assert before using it.
    DressingRoomState* Open() {
        game.states.PushState(State_DressingRoom);
        Frames(15);
        return Top<DressingRoomState>();
    }
    // Pointers and references into the room must not be used after this call.
    void Leave() {
        game.states.PopState();
        Frames(20);
    }
    // The widget's currentColor counts from 1, while colorList counts from 0.
    const std::string& ShownColor(const HatWidget& w) {
        return w.colorList[w.currentColor - 1].image->File();
    }
    // Reads the file whole, so a change anywhere in it shows. A file that cannot be opened reads
    // as an empty string.
    std::string ReadOptions() {
        std::ifstream in(stage.Dirs().documents + "/options.dat");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    WearingPlay* play = nullptr;
};

TEST_F(DressingRoomTest, TheColourArrowsCycleTheOwnedColoursAndDoNothingWithOne) {
    Player& player = game.globals.player;
    // The gap between 1 and 3 matters: stepping follows the owned list and does not add one to the
    // number. From 3, next wraps to 1, next again gives 3, and prev gives 1.
    player.colors = {1, 3};
    player.currentColor = 3;
    DressingRoomState* room = Open();
    ASSERT_NE(room, nullptr);
    HatWidget& w = *room->hatWidget;
    EXPECT_EQ(ShownColor(w), "hatbox_pibbet_orng_md.png");
    w.SetNextColor();
    EXPECT_EQ(player.currentColor, 1);
    w.SetNextColor();
    EXPECT_EQ(player.currentColor, 3);
    w.SetPrevColor();
    EXPECT_EQ(player.currentColor, 1);
    Leave();

    player.colors = {1};
    player.currentColor = 1;
    room = Open();
    ASSERT_NE(room, nullptr);
    // Taken before the step, so that five frames later a slide under way would show as a different
    // x.
    const double x = room->hatWidget->colorList[0].image->x;
    room->hatWidget->SetNextColor();
    Frames(5);
    EXPECT_EQ(room->hatWidget->colorList[0].image->x, x) << "no slide";
    EXPECT_EQ(player.currentColor, 1);
}

TEST_F(DressingRoomTest, HatsWrapBothWaysAndTheNoHatRowSlidesOnItsOwn) {
    Player& player = game.globals.player;
    player.hats = {1, 9, 15};
    DressingRoomState* room = Open();
    ASSERT_NE(room, nullptr);
    HatWidget& w = *room->hatWidget;
    // From hat 1, prev wraps to the last owned hat, 15. Two steps forward then wrap to 1 and go on
    // to 9.
    w.SetPrevHat();
    EXPECT_EQ(player.currentHat, 15);
    w.SetNextHat();
    w.SetNextHat();
    EXPECT_EQ(player.currentHat, 9);
    Leave();

    player.hats = {1};
    player.currentHat = 1;
    room = Open();
    ASSERT_NE(room, nullptr);
    // Unlike the colours, a lone hat still moves: three frames on it is away from its worn place,
    // and 20 frames later it is back there, with the same hat worn.
    room->hatWidget->SetNextHat();
    Frames(3);
    EXPECT_NE(room->hatWidget->hatList[0].image->x, room->hatWidget->hatList[0].wornX)
        << "sliding back in";
    Frames(20);
    EXPECT_EQ(room->hatWidget->hatList[0].image->x, room->hatWidget->hatList[0].wornX);
    EXPECT_EQ(player.currentHat, 1);
}

TEST_F(DressingRoomTest, LeavingStoresAndAnnouncesOnlyWhatChanged) {
    Player& player = game.globals.player;
    player.hats = {1, 9};
    player.colors = {1, 2};
    // A null step is skipped. The two numbers are how many times the level beneath should be told
    // to put on a hat or a colour.
    struct Case {
        const char* name;
        void (HatWidget::*first)();
        void (HatWidget::*second)();
        int hats, colors;
        bool saved;
    };
    // In the last case the hat goes 1, 9, 1. What counts is the difference between arriving and
    // leaving, not whether an arrow was used, so nothing is announced or stored.
    const Case cases[] = {
        {"nothing", nullptr, nullptr, 0, 0, false},
        {"a hat", &HatWidget::SetNextHat, nullptr, 1, 0, true},
        {"a colour", &HatWidget::SetNextColor, nullptr, 0, 1, true},
        {"there and back", &HatWidget::SetNextHat, &HatWidget::SetPrevHat, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left hat 9 or colour 2 on, so each case starts from the same
        // clothes, the same file and counters at zero.
        player.currentHat = 1;
        player.currentColor = 1;
        game.saves.SaveOptionsFile();
        play->hats = play->colors = 0;
        DressingRoomState* room = Open();
        ASSERT_NE(room, nullptr);
        // The standard smart pointers have no ->* operator, so the member pointer is applied to
        // the bare pointer.
        if (c.first) (room->hatWidget.get()->*c.first)();
        if (c.second) (room->hatWidget.get()->*c.second)();
        // Read after the steps but before leaving, so a difference can only come from leaving. The
        // comparison is by content: a rewrite with the same values counts as not saved.
        const std::string before = ReadOptions();
        Leave();
        EXPECT_EQ(play->hats, c.hats);
        EXPECT_EQ(play->colors, c.colors);
        EXPECT_EQ(ReadOptions() != before, c.saved);
    }
}

TEST_F(DressingRoomTest, AHatBoughtThroughGetMoreJoinsTheWardrobeBeneath) {
    game.globals.player.gumdrops = 300;
    DressingRoomState* room = Open();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->adButton, nullptr) << "opened from a level, the room offers the shop";
    TapOn(*room->adButton->displayGroup);
    Frames(15);
    auto* shop = Top<PurchaseState>();
    ASSERT_NE(shop, nullptr);
    // Choosing the row does not complete the purchase: it brings up the confirm screen, and
    // Confirm goes through with it. The room stays on the stack beneath, so its pointer remains
    // good.
    shop->PurchaseObject(RowOf(PurchaseType::Hat, 9));
    Frames(15);
    ASSERT_NE(Top<PurchaseConfirmState>(), nullptr);
    Top<PurchaseConfirmState>()->Confirm();
    Frames(5);
    // The widget is reached through the room again, because a reference taken before the purchase
    // could point at the wardrobe that was replaced.
    ASSERT_EQ(room->hatWidget->hatList.size(), 2u);
    EXPECT_EQ(room->hatWidget->hatList[1].image->File(), "hatbox_beanie.png");
    // The rebuilt wardrobe's group must be among the room's children once: zero would mean it was
    // never put in.
    int widgets = 0;
    for (const auto& child : room->displayGroup->Children()) {
        if (child == room->hatWidget->displayGroup) ++widgets;
    }
    EXPECT_EQ(widgets, 1);
    // Later children are drawn over earlier ones, so a rebuilt wardrobe simply added at the end
    // would cover the button.
    EXPECT_EQ(room->displayGroup->Children().back(), room->adButton->displayGroup)
        << "get-more stays in front";
}

}  // namespace
}  // namespace pibbet
