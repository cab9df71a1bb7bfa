/*
 * Checks when analytics are uploaded and what becomes of the posts afterwards. Values go onto a
 * blackboard; the manager, ticked by Update or told directly, hands the modified ones to an
 * uploader with a callback. The uploader here only stores the request, so a test decides when the
 * reply comes and whether it succeeded. Only success clears posts, and only those made before the
 * request.
 */
#include "services/analytics_manager.h"

#include <gtest/gtest.h>

#include "services/player.h"

namespace pibbet {
namespace {

class RecordingUploader : public AnalyticsUploader {
public:
    struct Request {
        std::string uuid;
        Pairs pairs;
        std::function<void(bool)> done;
    };
    void SendAnalytics(const std::string& uuid, const Pairs& pairs,
                       std::function<void(bool)> done) override {
        // Keeps the callback instead of calling it, which leaves the request open until the test
        // answers it, even after the manager is gone.
        requests.push_back({uuid, pairs, std::move(done)});
    }
    std::vector<Request> requests;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { analytics.uploader = &uploader; }

    // Frames of the capped length until the given time has passed.
    void RunFrames(int frames) {
        // 25 of these make one second, so 3000 frames are the full 120 seconds.
        for (int i = 0; i < frames; ++i) analytics.Update(0.04);
    }

    Blackboard board;
    Player player{board, [] { return std::string("UUID-1"); }};
    AnalyticsManager analytics{board, player};
    RecordingUploader uploader;
};

TEST_F(AnalyticsTest, UploadsEveryHundredAndTwentySeconds) {
    board.Post("SetLastLevelBeaten", 4);
    // One frame short of the limit, to show that the upload comes on frame 3000 and not before.
    RunFrames(2999);  // 119.96 s
    EXPECT_TRUE(uploader.requests.empty());
    RunFrames(1);
    ASSERT_EQ(uploader.requests.size(), 1u);
    EXPECT_EQ(uploader.requests[0].uuid, "UUID-1");
    EXPECT_EQ(uploader.requests[0].pairs, (AnalyticsUploader::Pairs{{"SetLastLevelBeaten", "4"}}));
    EXPECT_EQ(analytics.timer, 0);
}

TEST_F(AnalyticsTest, NothingModifiedSendsNothing) {
    // The full wait passes with nothing posted. The timer goes back to 0 anyway, so a later post
    // waits for the next round.
    RunFrames(3000);
    EXPECT_TRUE(uploader.requests.empty());
    EXPECT_EQ(analytics.timer, 0);  // the wait starts again
}

TEST_F(AnalyticsTest, ACounterPostedThriceGoesOutThriceWithItsTotal) {
    // Each post leaves its own entry, but the value is read when sending. All three therefore
    // carry the total 3, not 1, 2 and 3.
    for (int i = 0; i < 3; ++i) board.Post("SumPowerUpUse_bulletTime", 1, BoardOp::Add);
    board.Post("SetDiedALotOn_12", true);
    analytics.SendInformation();
    ASSERT_EQ(uploader.requests.size(), 1u);
    EXPECT_EQ(uploader.requests[0].pairs,
              (AnalyticsUploader::Pairs{{"SumPowerUpUse_bulletTime", "3"},
                                        {"SumPowerUpUse_bulletTime", "3"},
                                        {"SumPowerUpUse_bulletTime", "3"},
                                        {"SetDiedALotOn_12", "true"}}));
}

TEST_F(AnalyticsTest, AFailureKeepsEverythingForTheNextUpload) {
    board.Post("SumPostToFacebook", 1, BoardOp::Add);
    analytics.SendInformation();
    // The failed reply leaves the first entry in place. With the second post there are two
    // entries, both showing the new total of 2.
    uploader.requests[0].done(false);
    board.Post("SumPostToFacebook", 1, BoardOp::Add);
    analytics.SendInformation();
    ASSERT_EQ(uploader.requests.size(), 2u);
    EXPECT_EQ(uploader.requests[1].pairs,
              (AnalyticsUploader::Pairs{{"SumPostToFacebook", "2"}, {"SumPostToFacebook", "2"}}));
}

TEST_F(AnalyticsTest, PostsMadeDuringTheRequestSurviveItsSuccess) {
    board.Post("SumVisitShop_2", 1, BoardOp::Add);
    analytics.SendInformation();
    board.Post("SumPurchase_Bow", 1, BoardOp::Add);  // while the request is out
    // Success removes only what was posted up to the send. SumVisitShop_2 goes, while
    // SumPurchase_Bow stays as the one entry for the next request.
    uploader.requests[0].done(true);
    EXPECT_EQ(board.Iterate().size(), 1u);
    analytics.SendInformation();
    ASSERT_EQ(uploader.requests.size(), 2u);
    EXPECT_EQ(uploader.requests[1].pairs, (AnalyticsUploader::Pairs{{"SumPurchase_Bow", "1"}}));
}

TEST_F(AnalyticsTest, ALateReplyAfterShutdownDoesNothing) {
    // The board outlives its manager: the reply leaves its marks as they are.
    {
        AnalyticsManager gone{board, player};
        gone.uploader = &uploader;
        board.Post("SumVisitShop_2", 1, BoardOp::Add);
        // The manager is destroyed at the end of this block with its request still open, so the
        // callback outlives it.
        gone.SendInformation();
    }
    uploader.requests.back().done(true);
    EXPECT_EQ(board.Iterate().size(), 1u);

    // Both are gone: the reply must not touch the board (the sanitizer build sees it if it did).
    {
        Blackboard shortLived;
        AnalyticsManager gone{shortLived, player};
        gone.uploader = &uploader;
        shortLived.Post("x", 1);
        gone.SendInformation();
    }
    uploader.requests.back().done(true);
}

}  // namespace
}  // namespace pibbet
