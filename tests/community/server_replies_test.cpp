// What each request makes of the server's replies, from good ones through wrong shapes to
// replies that break off, never end or never come.
#include "community/server_replies.h"

#include <fstream>
#include <sstream>

#include "community/server_fixture.h"

namespace pibbet {
namespace {

// Checks the reading of server replies at two depths. The plain tests hand a response made here
// straight to the parsing functions, so a table of bodies can cover the odd shapes without a
// network. The fixture tests send real requests to the fake server, which answers with a set body
// or misbehaves. Their callbacks arrive while the client is polled, so a test must keep polling
// until its flag or counter says that they ran. Only then does it look at the outcome, the level
// file and the player's data.
HttpResponse Reply(std::string body) {
    return {.status = 200, .body = std::move(body)};
}

// Both columns ask for the same kind of id: a whole number above zero, as a number or as text made
// of digits alone. So 42.0 passes, while 4.5, "+12" and "1e3" do not, and twenty nines do not fit
// into 64 bits. The columns differ in Success: the first needs the JSON value true, so the text
// "true" gives no id there, while the second takes 42 regardless.
TEST(ServerRepliesTest, UserIdOfTheLogins) {
    struct Case {
        const char* body;
        std::optional<long long> gameCentre, social;
    };
    const Case cases[] = {
        {R"({"Success":true,"UserID":42})", 42, 42},
        {R"({"Success":true,"UserID":"42"})", 42, 42},
        {R"({"Success":true,"UserID":42.0})", 42, 42},
        {R"({"UserID":42})", std::nullopt, 42},
        {R"({"Success":false,"UserID":42})", std::nullopt, 42},
        {R"({"Success":"true","UserID":42})", std::nullopt, 42},
        {R"({"Success":true})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":0})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":-3})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":4.5})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":"12abc"})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":"+12"})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":"1e3"})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":"99999999999999999999"})", std::nullopt, std::nullopt},
        {R"({"Success":true,"UserID":true})", std::nullopt, std::nullopt},
        {R"([{"Success":true,"UserID":42}])", std::nullopt, std::nullopt},
        {"<html>502</html>", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(RepliedUserId(Reply(c.body), SuccessRule::MustBeTrue), c.gameCentre);
        EXPECT_EQ(RepliedUserId(Reply(c.body), SuccessRule::Ignored), c.social);
    }
    // A failed transport gives no id, even when its body would have been a good reply.
    EXPECT_EQ(RepliedUserId({.isError = true, .body = R"({"Success":true,"UserID":1})"},
                            SuccessRule::MustBeTrue),
              std::nullopt);
}

// The rules part only where an object has no Success at all: {} passes the first and fails the
// second. A Success that is there has to be true under both, so 1 and null fail, as does a body
// that is not an object.
TEST(ServerRepliesTest, SuccessOfSaveRateReportAndAnalytics) {
    struct Case {
        const char* body;
        bool missingIsSuccess, mustBeTrue;
    };
    const Case cases[] = {
        {R"({"Success":true})", true, true},
        {R"({})", true, false},
        {R"({"error":"no such level"})", true, false},
        {R"({"Success":false})", false, false},
        {R"({"Success":1})", false, false},
        {R"({"Success":null})", false, false},
        {"[]", false, false},
        {"true", false, false},
        {"null", false, false},
        {R"({"Success":tru)", false, false},
        {"<html>", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(RepliedSuccess(Reply(c.body), SuccessRule::MissingIsSuccess), c.missingIsSuccess);
        EXPECT_EQ(RepliedSuccess(Reply(c.body), SuccessRule::MustBeTrue), c.mustBeTrue);
    }
}

TEST(ServerRepliesTest, LevelRecordsOfAList) {
    const std::string good =
        R"({"ID":"17","Name":"Web","Author":"Ann","NumLikes":3,"NumDislikes":1,"NumPlays":40,)"
        R"("DateCreated":"2026-12-01 10:20:30"})";
    // Joins n copies of the good record into an array; with n = 2 there is one comma between them.
    auto list = [&](int n) {
        std::string s = "[";
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + good;
        return s + "]";
    };
    std::optional<std::vector<LevelRecord>> records = RepliedLevels(Reply(list(2)), 5);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].id, 17);
    EXPECT_EQ((*records)[0].name, "Web");
    EXPECT_EQ((*records)[0].author, "Ann");
    EXPECT_EQ((*records)[0].numLikes, 3);
    EXPECT_EQ((*records)[0].numDislikes, 1);
    EXPECT_EQ((*records)[0].numPlays, 40);
    EXPECT_EQ((*records)[0].dateCreated, "2026-12-01 10:20:30");
    // Seven records against a limit of five are cut, not refused. An empty array is a good answer
    // too: the optional holds a list of no records, which differs from the nullopt of a bad reply.
    EXPECT_EQ(RepliedLevels(Reply(list(7)), 5)->size(), 5u) << "at most a page";
    EXPECT_EQ(RepliedLevels(Reply("[]"), 5)->size(), 0u) << "a page past the end";

    // Swaps one field of the good record for a bad one. The text to replace must occur in the
    // record exactly as written, or replace throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return "[" + s + "]";
    };
    // One bad record spoils the whole list, as in the case that puts 42 after a good one. An
    // object is refused even with Success true. The types are not interchangeable: an ID may be
    // text, but NumLikes as "3" is refused.
    for (const std::string& bad :
         {std::string(R"({"Success":false})"), std::string(R"({"Success":true})"),
          with(R"("ID":"17")", R"("ID":"-17")"), with(R"("ID":"17")", R"("ID":1.5)"),
          with(R"("ID":"17",)", ""), with(R"("Author":"Ann",)", ""),
          with(R"("NumLikes":3)", R"("NumLikes":"3")"), with(R"("Name":"Web")", R"("Name":7)"),
          "[" + good + ",42]", std::string("not json")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RepliedLevels(Reply(bad), 5));
    }
}

// Each request's outcome when the fake answers with a body: the outcome reaches the
// builder through the real client.
TEST_F(ServerTest, OutcomesThroughTheClient) {
    fake.Answer("/api/login", R"({"Success":true,"UserID":"77"})");
    fake.Answer("/api/rate", R"({"Success":false})");
    fake.Answer("/api/report", R"({})");
    fake.Answer("/api/analytic", R"({})");
    std::optional<long long> userId;
    // Each flag starts at the opposite of what is expected, so a callback that never ran cannot
    // look like a right answer.
    bool gotLogin = false, rated = true, reported = false, uploaded = true;
    int done = 0;
    // The four requests are under way together and may finish in any order, so the callbacks raise
    // one counter instead of setting a flag each.
    server.LoginWithGameCentre("G:1", "A",
                               [&](std::optional<long long> id) { userId = id, ++done; });
    server.RateLevel(3, 1, [&](bool ok) { rated = ok, ++done; });
    server.ReportLevel(3, [&](bool ok) { reported = ok, ++done; });
    server.SendAnalytics("U", {{"k", "v"}}, [&](bool ok) { uploaded = ok, ++done; });
    bool all = false;
    // WaitFor follows a bool, so the counter is turned into one here. With 4000 rounds of 2 ms the
    // loop gives up after 8 seconds or a little more.
    for (int i = 0; i < 4000 && !all; ++i) {
        http->Poll();
        all = done == 4;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    gotLogin = userId.has_value();
    ASSERT_TRUE(all);
    EXPECT_TRUE(gotLogin);
    EXPECT_EQ(userId, 77);
    EXPECT_FALSE(rated);
    EXPECT_TRUE(reported) << "a JSON object without Success counts as done";
    EXPECT_FALSE(uploaded) << "the analytics upload needs Success true";
}

// Binary mode keeps zero bytes and line ends as they are. A file that cannot be opened reads as
// empty text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The level holds a zero byte, so its length of 6 is given; without it the string would end after
// "LVL".
TEST_F(ServerTest, DownloadedLevelReplacesTheOldOneOnlyWhenItCameWhole) {
    long long id = fake.AddLevel("Web", "Ann", std::string("LVL\0\x01\x02", 6));
    // The old file is written in a block of its own, which closes the stream before the download
    // starts.
    std::filesystem::path custom = server.CustomLevelPath();
    { std::ofstream(custom) << "old level"; }
    bool done = false, ok = false;
    server.DownloadLevel(id, [&](bool r) { done = true, ok = r; });
    ASSERT_TRUE(WaitFor(done));
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadAll(custom), std::string("LVL\0\x01\x02", 6));

    // ok is still true from the good download, so the first round also shows that the callback set
    // it to false.
    for (Misbehaviour how : {Misbehaviour::Truncated, Misbehaviour::Status500}) {
        fake.Misbehave("/api/level", how);
        done = false;
        server.DownloadLevel(id, [&](bool r) { done = true, ok = r; });
        ASSERT_TRUE(WaitFor(done));
        EXPECT_FALSE(ok);
        EXPECT_EQ(ReadAll(custom), std::string("LVL\0\x01\x02", 6)) << "the last level stays";
    }
}

// Bad replies and no replies fail like a failed transport: the outcome arrives, bounded
// by the client's time-out, and nothing the player has changes.
TEST_F(ServerTest, BrokenRepliesFailEveryRequestAndKeepTheData) {
    struct Case {
        const char* name;
        Misbehaviour how;
        bool refused;  // a server that is not there at all
        // A whole 200 reply is the level, whatever it holds: the level reader judges it.
        bool levelStored = false;
    };
    const Case cases[] = {
        {"garbage", Misbehaviour::Garbage, false, true},
        {"truncated", Misbehaviour::Truncated, false},
        {"huge", Misbehaviour::Huge, false},
        {"silent", Misbehaviour::Silent, false},
        {"refused", Misbehaviour::None, true},
    };
    // A server is started for its port number and stopped at the end of the block, so that
    // connections to that port are refused.
    int closedPort = 0;
    {
        FakeGameServer gone;
        closedPort = gone.Port();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The behaviour stays with a path until it is set again, so each case sets the four paths
        // anew.
        for (const char* path : {"/api/login", "/api/levels", "/api/level", "/api/analytic"}) {
            fake.Misbehave(path, c.how);
        }
        GameServer target(
            *http,
            Config(c.refused ? "http://127.0.0.1:" + std::to_string(closedPort) : fake.Url()),
            player);
        player.userID = 0;
        // An empty board sends nothing, so a value is posted to make the upload take place.
        analyticsBoard.Post("SumPlays", 1, BoardOp::Add);
        AnalyticsManager manager(analyticsBoard, player);
        manager.uploader = &target;
        std::filesystem::path custom = target.CustomLevelPath();
        { std::ofstream(custom) << "kept"; }
        int done = 0;
        std::optional<long long> userId;
        std::optional<std::vector<LevelRecord>> list;
        bool downloaded = true;
        target.LoginWithGameCentre("G:1", "A",
                                   [&](std::optional<long long> id) { userId = id, ++done; });
        target.ListLevels(DefaultListTail(), [&](auto records) { list = records, ++done; });
        target.DownloadLevel(1, [&](bool ok) { downloaded = ok, ++done; });
        manager.SendInformation();
        auto start = std::chrono::steady_clock::now();
        // The three callbacks do not cover the analytics upload, which has none here, so the
        // client must also have nothing pending. The limit of 10 seconds is for the whole case,
        // against a time-out of 1.5 seconds in the configuration.
        while (done < 3 || http->Pending() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            http->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(userId);
        EXPECT_FALSE(list);
        // Garbage is the one case with a whole 200 reply, so the download succeeds and the file is
        // replaced. In the others "kept" must survive.
        EXPECT_EQ(downloaded, c.levelStored);
        if (!c.levelStored) {
            EXPECT_EQ(ReadAll(custom), "kept");
        }
        EXPECT_EQ(player.userID, 0);
        EXPECT_FALSE(analyticsBoard.Iterate().empty()) << "the values wait for the next upload";
    }
}

}  // namespace
}  // namespace pibbet
