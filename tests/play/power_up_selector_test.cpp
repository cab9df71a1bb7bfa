/*
 * Drives the power-up bar by touch and checks it against the inventory, the flags that put a
 * power-up in force, the saved profile and the fate of the spider. The fixture sets the counts
 * first, then opens a level written on the spot and gives it an index so that the bar appears. The
 * tests press slots, tap to start the attempt and step frames until the effect shows. After the
 * bar is up, a changed inventory is announced to it with a posted message.
 */
#include "play/power_up_selector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "play/play_fixture.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// Indexes both bar.slots and PowerUpSelector::Slots(), so the order has to agree with both. It is
// unscoped so that a value works as an index without a cast.
enum Slot { BulletTime = 0, PowerDown = 1, BeatLevel = 2 };

class PowerUpBar : public PlayTest {
protected:
    void SetCounts(double bulletTime, double powerDown, double beatLevel) {
        auto& inventory = game.globals.player.inventory;
        inventory["bulletTime"] = bulletTime;
        inventory["powerDown"] = powerDown;
        inventory["beatLevel"] = beatLevel;
    }
    // A downloaded level has a bar too: a level file played from the custom list with an id.
    GameplayState& OpenWithBar(const std::vector<Placed>& objects) {
        GameplayState& s = Open(WriteLevel("Bar", objects));
        // Own level files have no bar; this one stands in for a level with an index.
        s.levelIndex = 4;
        // The level is already entered when its index changes, so the bar can only come up in a
        // later frame.
        Frame();
        for (int i = 0; i < 6; ++i) Frame();  // it slides in
        EXPECT_NE(s.pupSelector, nullptr);
        return s;
    }
    void Press(const ImageButton& b) {
        // The centre is taken in the button's own space and mapped to the stage, because touches
        // are given in stage coordinates while the button moves with the bar.
        const Bounds box = b.displayGroup->LocalBounds();
        double x, y;
        b.displayGroup->StageTransform().Apply((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2,
                                               x, y);
        stage.Touch(7, TouchPhase::Began, x, y);
        stage.Touch(7, TouchPhase::Ended, x, y);
    }
    // A profile that was never written reads as an empty string, so a search in it fails the
    // expectation.
    std::string SavedProfile() {
        std::ifstream in(stage.Dirs().Documents("playerData.dat"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PowerUpBar, ShowsTheCountsAndDimsWhatThePlayerHasNone) {
    SetCounts(2, 0, 1);
    GameplayState& s = OpenWithBar({{Type_StartGoal, 300, 100}, {Type_EndGoal, 900, 100}});
    PowerUpSelector& bar = *s.pupSelector;
    EXPECT_EQ(bar.displayGroup->x, stage.ScreenOriginX());
    EXPECT_EQ(bar.slots[BulletTime].countText->GetText(), "x2");
    EXPECT_EQ(bar.slots[PowerDown].countText->GetText(), "x0");
    EXPECT_EQ(bar.slots[BeatLevel].countText->GetText(), "x1");
    EXPECT_TRUE(bar.slots[BulletTime].button && bar.slots[BeatLevel].button);
    ASSERT_TRUE(bar.slots[PowerDown].dimmed);
    // A slot has either a live button or a dimmed picture, and a count of 0 gives the picture.
    EXPECT_FALSE(bar.slots[PowerDown].button);
    EXPECT_EQ(bar.slots[PowerDown].dimmed->alpha, PowerUpSelector::kDimmedAlpha);
    EXPECT_EQ(bar.shopButton, nullptr) << "no shop yet, so no button to it";

    // Neither the background nor a dimmed slot starts the level.
    Tap(20, 60);
    // The picture's x is relative to the bar, which rests at the screen origin, so the origin is
    // added to get a stage position.
    Tap(bar.slots[PowerDown].dimmed->x + stage.ScreenOriginX(), bar.slots[PowerDown].dimmed->y);
    Frame();
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);
    EXPECT_EQ(game.globals.player.InventoryCount("powerDown"), 0);
}

// Each kind spent at the title overlay: one fewer, saved, the bar out of the way, and the
// power-up in force for the attempt: the kill peg below the start is harmless under Power
// Down, and Beat A Level flies the spider to the end goal.
TEST_F(PowerUpBar, EachPowerUpIsSpentSavedAndTakesEffect) {
    // The name serves as inventory key, as key in the saved profile and as trace label, so it must
    // be spelt as in all three. No slot means the round without a power-up, which the others are
    // compared with.
    struct Case {
        const char* what;
        std::optional<Slot> slot;
    };
    for (const Case& c : {Case{"none", std::nullopt}, Case{"bulletTime", BulletTime},
                          Case{"powerDown", PowerDown}, Case{"beatLevel", BeatLevel}}) {
        SCOPED_TRACE(c.what);
        // Refills what the round before spent.
        SetCounts(1, 1, 1);
        GameplayState& s = OpenWithBar(
            {{Type_StartGoal, 300, 100}, {Type_EndGoal, 900, 100}, {Type_KillHook, 300, 190}});
        PowerUpSelector& bar = *s.pupSelector;
        if (c.slot) {
            Press(*bar.slots[*c.slot].button);
            EXPECT_EQ(game.globals.player.InventoryCount(c.what), 0);
            EXPECT_EQ(bar.slots[*c.slot].countText->GetText(), "x0");
            EXPECT_FALSE(bar.slots[*c.slot].button);
            // The comma closes the number, so a value that merely begins with 0 does not match.
            EXPECT_NE(SavedProfile().find(std::string(c.what) + ":0,"), std::string::npos);
            EXPECT_TRUE(Played(PowerUpSelector::Slots()[*c.slot].sound));
        }
        for (int i = 0; i < 8; ++i) Frame();
        EXPECT_EQ(s.internalState, Phase_WaitForTouch) << "a press on the bar starts nothing";
        const PowerUpFlags& flags = game.globals.powerUps;
        // An empty optional equals no slot, so the round without a power-up expects all three
        // flags to be off.
        EXPECT_EQ(flags.bulletTimeActive, c.slot == BulletTime);
        EXPECT_EQ(flags.powerDownActive, c.slot == PowerDown);
        EXPECT_EQ(flags.beatLevelActive, c.slot == BeatLevel);
        if (c.slot) {
            EXPECT_EQ(bar.displayGroup->x, stage.ScreenOriginX() - bar.displayGroup->Width());
        }

        Tap(500, 400);
        const Spider& spider = s.level->spider();
        if (c.slot == BeatLevel) {
            EXPECT_TRUE(RunUntil(Phase_Complete, 100)) << "flown to the end goal";
            continue;
        }
        // The kill peg is 90 straight below the start, so the fall meets it. Under Power Down the
        // spider passes it and still dies within the 60 frames, but of something else.
        for (int i = 0; i < 60 && !spider.isDead; ++i) Frame();
        EXPECT_TRUE(spider.isDead);
        EXPECT_EQ(spider.deathType == "spiked", c.slot != PowerDown) << spider.deathType;
        if (c.slot == BulletTime) {
            EXPECT_LT(audio.speed, 1) << "the pitch falls in bullet time";
        }
    }
}

TEST_F(PowerUpBar, APurchaseMakesADimmedSlotLiveAndADeathBringsTheBarBack) {
    SetCounts(1, 0, 0);
    GameplayState& s = OpenWithBar({{Type_StartGoal, 300, 100}, {Type_EndGoal, 900, 100}});
    PowerUpSelector& bar = *s.pupSelector;
    Press(*bar.slots[BulletTime].button);
    // The only one was spent, so the count went from 1 to 0 and the slot dimmed.
    EXPECT_TRUE(bar.slots[BulletTime].dimmed);

    game.globals.player.inventory["powerDown"] = 1;  // bought in the shop
    game.PostMessage(Message("ReevaluateAffordables"));
    Frame();
    Frame();
    ASSERT_TRUE(bar.slots[PowerDown].button);
    EXPECT_EQ(bar.slots[PowerDown].button->sound, "powerup_slow.mp3");
    EXPECT_EQ(bar.slots[PowerDown].countText->GetText(), "x1");

    Tap(500, 400);
    // RunUntil returns at once if the phase already holds. Waiting for the death first makes the
    // second wait mean the return after it, and not the wait before the tap.
    ASSERT_TRUE(RunUntil(Phase_Dying));
    ASSERT_TRUE(RunUntil(Phase_WaitForTouch));
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(bar.displayGroup->x, stage.ScreenOriginX());
    EXPECT_TRUE(bar.slots[BulletTime].dimmed);
    EXPECT_TRUE(game.globals.powerUps.bulletTimeActive) << "in force for the whole visit";
}

}  // namespace
}  // namespace pibbet
