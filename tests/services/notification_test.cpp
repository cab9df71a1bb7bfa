/*
 * Checks a toast's layout, its movement and the queue that shows toasts one at a time. A
 * Notification builds its display group under the overlay at once, invisible, and Update then
 * takes it from Rising through Hovering and Falling to Dead. The queue updates the toast at its
 * front and removes it when dead, so the ones behind wait. Time comes from the tests as fixed
 * steps, which makes exact comparisons and frame counts possible.
 */
#include "services/notification.h"

#include <gtest/gtest.h>

#include "common/temp_documents.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

class ToastTest : public ::testing::Test {
protected:
    // Picks the text objects out of the group in child order, so the index of a line does not
    // depend on where the images stand.
    std::vector<const Text*> Texts(const Notification& toast) const {
        std::vector<const Text*> texts;
        for (const DisplayPtr& child : toast.displayGroup->Children()) {
            if (child->Kind() == ObjectKind::Text)
                texts.push_back(static_cast<const Text*>(child.get()));
        }
        return texts;
    }
    // Uses the same 720 by 480 area as the toasts that are built directly.
    void Spawn(const ValueRecord& data) { queue.Spawn(overlay.get(), data, 720, 480); }
    // A frame step that adds up exactly in binary.
    static constexpr double kDt = 1.0 / 32;

    // Frames until the first toast is gone; how many it took.
    int FramesUntilGone() {
        // The front toast is recognised by its address, and the loop ends when another one, or
        // none, has taken its place. The limit of 1000 frames keeps a toast that does not go away
        // from hanging the test.
        const Notification* first = queue.Front();
        int frames = 0;
        while (queue.Front() == first && frames < 1000) {
            queue.Update(kDt);
            ++frames;
        }
        return frames;
    }

    testing::TempDocuments root;
    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock, Directories::Under(root.dir())};
    // The overlay hangs from the stage's root, so the stage has to be declared before it.
    std::shared_ptr<Group> overlay = Group::Create(&stage.Root());
    NotificationQueue queue;
};

TEST_F(ToastTest, BuiltHiddenAboveTheBottomEdge) {
    Notification toast(overlay.get(),
                       {{"name", "Breaking Into\nFort Knox"},
                        {"description", "Get 90 gold medals."},
                        {"image", "achieve_icon_gold90.png"}},
                       720, 480);
    EXPECT_EQ(toast.displayGroup->Parent(), overlay.get());
    // Centred across, 720 / 2 = 360, and placed 50 above the bottom edge, 480 - 50 = 430.
    EXPECT_EQ(toast.displayGroup->x, 360);
    EXPECT_EQ(toast.displayGroup->y, 430);
    EXPECT_EQ(toast.displayGroup->alpha, 0);
    EXPECT_EQ(toast.state, Notification::Rising);

    ASSERT_EQ(toast.displayGroup->NumChildren(), 4u);
    // Children are numbered from 1. The background comes first, so it lies behind the text, and
    // the icon is last of the four.
    auto background = std::static_pointer_cast<Image>(toast.displayGroup->Child(1));
    EXPECT_EQ(background->File(), "achievement_popup.png");
    EXPECT_EQ(background->x, 0);
    auto icon = std::static_pointer_cast<Image>(toast.displayGroup->Child(4));
    EXPECT_EQ(icon->File(), "achieve_icon_gold90.png");
    // Subtracting the group's position gives the icon's edge relative to the toast.
    EXPECT_DOUBLE_EQ(icon->ContentBounds().xMin - toast.displayGroup->x, -255);
    EXPECT_DOUBLE_EQ(icon->ContentBounds().yMin - toast.displayGroup->y, -45);

    std::vector<const Text*> texts = Texts(toast);
    ASSERT_EQ(texts.size(), 2u);
    // The line break in the medal's name becomes a space, so the name fills one text object.
    EXPECT_EQ(texts[0]->GetText(), "Breaking Into Fort Knox");
    EXPECT_EQ(texts[0]->Size(), 32);
    EXPECT_EQ(texts[0]->x, 44);
    EXPECT_EQ(texts[0]->y, -30);
    EXPECT_EQ(texts[1]->Size(), 18);
    EXPECT_EQ(texts[1]->y, 0);
}

TEST_F(ToastTest, ADescriptionAloneStartsHigher) {
    Notification toast(overlay.get(), {{"description", "Did you know\nyou can buy"}}, 720, 480);
    std::vector<const Text*> texts = Texts(toast);
    // The description is split at its line break into two text objects, the second one text height
    // below the first.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->y, -30);
    EXPECT_GT(texts[1]->y, -30);
    EXPECT_DOUBLE_EQ(texts[1]->y, -30 + texts[1]->Height());
    EXPECT_EQ(toast.displayGroup->NumChildren(), 3u);  // no icon
}

TEST_F(ToastTest, RisesHoversAndFalls) {
    Notification toast(overlay.get(), {{"name", "Boring"}}, 720, 480);
    for (int i = 0; i < 8; ++i) toast.Update(kDt);  // 0.25 s
    // Half of the 0.5 second rise has passed, so the toast is half visible.
    EXPECT_EQ(toast.displayGroup->alpha, 0.5);
    for (int i = 0; i < 8; ++i) toast.Update(kDt);  // 0.5 s
    EXPECT_EQ(toast.state, Notification::Hovering);
    EXPECT_EQ(toast.displayGroup->alpha, 1);
    // The rise moves it up by 25, from 430 to 405.
    EXPECT_EQ(toast.displayGroup->y, 430 - 25);
    // With the 16 frames of the rise this makes 111, one short of the 112 frames that reach 3.5
    // seconds.
    for (int i = 0; i < 95; ++i) toast.Update(kDt);  // 3.46875 s
    EXPECT_EQ(toast.state, Notification::Hovering);
    toast.Update(kDt);  // 3.5 s: the phase turns, the toast does not move yet
    EXPECT_EQ(toast.state, Notification::Falling);
    EXPECT_EQ(toast.displayGroup->y, 405);
    for (int i = 0; i < 15; ++i) toast.Update(kDt);
    EXPECT_EQ(toast.state, Notification::Falling);
    // Frame 128 ends the fall, which lasts 0.5 seconds and brings the toast back to where it
    // began.
    toast.Update(kDt);  // 4 s
    EXPECT_EQ(toast.state, Notification::Dead);
    EXPECT_EQ(toast.displayGroup->alpha, 0);
    EXPECT_EQ(toast.displayGroup->y, 430);
}

TEST_F(ToastTest, QueuedToastsShowOneAfterAnother) {
    Spawn({{"name", "Olympian"}});
    Spawn({{"name", "The Midas Touch"}});
    Spawn({{"name", "Breaking Into\nFort Knox"}});
    // All three groups exist from the start; those waiting are merely invisible.
    EXPECT_EQ(overlay->NumChildren(), 3u);
    EXPECT_EQ(FramesUntilGone(), 128);  // 4 s
    const Notification* second = queue.Front();
    // The frame that removed the first toast did not advance this one, so it gets its full 128
    // frames.
    EXPECT_EQ(second->timer, 0);  // waited without moving
    EXPECT_EQ(second->displayGroup->alpha, 0);
    EXPECT_EQ(overlay->NumChildren(), 2u);
    EXPECT_EQ(FramesUntilGone(), 128);
    EXPECT_EQ(FramesUntilGone(), 128);
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(overlay->NumChildren(), 0u);
}

TEST_F(ToastTest, TheGiftStaysLonger) {
    Spawn({{"description", "Try one out. It's on us."},
           {"image", "shop_icon_beatlevel.png"},
           {"hoverTime", 7.5},
           {"fallTime", 8.0}});
    // The data gives no rise time, so the default stays.
    EXPECT_EQ(queue.Front()->riseTime, 0.5);
    // hoverTime and fallTime are the moments at which those phases end, not their lengths: the
    // toast is gone at 8 seconds, not at 16, and 8 * 32 = 256.
    EXPECT_EQ(FramesUntilGone(), 256);  // 8 s
}

}  // namespace
}  // namespace pibbet
