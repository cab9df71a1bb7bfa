// Every request of the game server as the fake server received it: method, path and query
// byte for byte, the bodies and their headers.
#include <functional>
#include <string>

#include "community/server_fixture.h"
#include "community/server_requests.h"
#include "platform/base64.h"
#include "services/analytics_manager.h"

namespace pibbet {
namespace {

// Compares the client's requests, as recorded by the fake, with text written out in full, so a
// changed parameter order or escape fails a test. A table covers the requests made of a query or a
// form body, with one row per call, sent and awaited one at a time. The token time is fixed by the
// fixture, which makes the tokens repeatable. The multipart request is first built directly with a
// given boundary, then sent for real, where the boundary has to be read back from the header
// before the rest can be checked.
struct WireCase {
    const char* name;
    // Put into the player before the call; it shows up as the last part of the token.
    long long userID;
    // Makes the call on the given client and passes a callback that sets done, so that rows with
    // different callback types fit one table.
    std::function<void(GameServer&, bool& done)> send;
    const char* method;
    std::string target;
    // Empty for the GET rows, whose parameters are in the target.
    std::string body;
};

const char* kForm = "application/x-www-form-urlencoded";

TEST_F(ServerTest, EveryRequestOnTheWire) {
    // These three wrap the callback types of the client. They ignore the result, since only the
    // request matters here, and hold done by reference, so it has to outlive the wait.
    auto ok = [](bool& done) { return [&done](bool) { done = true; }; };
    auto id = [](bool& done) { return [&done](std::optional<long long>) { done = true; }; };
    auto levels = [](bool& done) {
        return [&done](std::optional<std::vector<LevelRecord>>) { done = true; };
    };
    // The first three bytes become "+/+/", which the form body must escape as %2B%2F%2B%2F; the
    // last becomes "Pw==", whose padding turns into %3D%3D. The bytes field counts the 4 raw
    // bytes, not the 8 characters.
    const std::string rawLevel = "\xfb\xff\xbf?";  // Base64 "+/+/Pw=="
    // The middle part of the token changes with the path and the user id: the two logins of user 0
    // share it, while the login of user 42 and the other paths have their own.
    const WireCase cases[] = {
        {"game-centre login", 0,
         [&](GameServer& s, bool& d) { s.LoginWithGameCentre("G:1234", "Tester \xc3\x9c", id(d)); },
         "GET",
         "/api/login?token=1700000000-bf33ad4d489523564c0006cc2412b33c-0&GameCenterID=G%3A1234"
         "&username=Tester%20%C3%9C",
         ""},
        {"social login", 0,
         [&](GameServer& s, bool& d) { s.LoginWithSocial("100200", "Ann & Bo", id(d)); }, "GET",
         "/api/login?token=1700000000-bf33ad4d489523564c0006cc2412b33c-0&facebookID=100200"
         "&username=Ann%20%26%20Bo",
         ""},
        {"account name", 42,
         [&](GameServer& s, bool& d) { s.LoginWithName("100200", "Pibbet~fan_1.0", ok(d)); }, "GET",
         "/api/login?token=1700000000-c52f247f7dffc84b89ded96db8a80b3e-42&facebookID=100200"
         "&username=Pibbet~fan_1.0",
         ""},
        {"levels, default tail", 0,
         [&](GameServer& s, bool& d) { s.ListLevels(DefaultListTail(), levels(d)); }, "GET",
         "/api/levels?token=1700000000-9abb048b79be7562a877e69cbc33fee1-0&format=JSON&amount=5"
         "&sortTerm=CreateDate&sortDirection=Desc&from=1",
         ""},
        {"levels, search by name and sort", 0,
         [&](GameServer& s, bool& d) {
             // Positions count from 1 with five levels to a page, so 6 starts the second page and
             // 11 the third. A built tail puts the direction before the term, the reverse of the
             // default tail.
             s.ListLevels(BuiltListTail({.from = 6,
                                         .search = LevelSearch::ByName,
                                         .text = "big & tall",
                                         .sort = LevelSort::ByRating,
                                         .ascending = true}),
                          levels(d));
         },
         "GET",
         "/api/levels?token=1700000000-9abb048b79be7562a877e69cbc33fee1-0&format=JSON&amount=5"
         "&from=6&nameTerm=big%20%26%20tall&sortDirection=Asc&sortTerm=AverageRating",
         ""},
        {"levels, by author, by plays", 0,
         [&](GameServer& s, bool& d) {
             // Without ascending the direction is Desc.
             s.ListLevels(BuiltListTail({.from = 11,
                                         .search = LevelSearch::ByAuthor,
                                         .text = "ann",
                                         .sort = LevelSort::ByPlays}),
                          levels(d));
         },
         "GET",
         "/api/levels?token=1700000000-9abb048b79be7562a877e69cbc33fee1-0&format=JSON&amount=5"
         "&from=11&authTerm=ann&sortDirection=Desc&sortTerm=NumPlays",
         ""},
        {"level download", 0, [&](GameServer& s, bool& d) { s.DownloadLevel(7, ok(d)); }, "POST",
         "/api/level", "token=1700000000-f644ea42cbe86efe05a59484cbe687e5-0&id=7"},
        {"summary's publish", 42,
         [&](GameServer& s, bool& d) { s.PublishFromSummary("My Level", rawLevel, ok(d)); }, "POST",
         "/api/save",
         "token=1700000000-21a93b331a20b4079d9d5ebeff1a6834-42&UserID=42&LevelName=My%20Level"
         "&LevelDescription=_&LevelData=%2B%2F%2B%2FPw%3D%3D&bytes=4"},
        {"rate, dislike", 42, [&](GameServer& s, bool& d) { s.RateLevel(7, -1, ok(d)); }, "GET",
         "/api/rate?token=1700000000-d59aaf11168996168866c497bb593544-42&id=7&rating=-1"
         "&userid=42",
         ""},
        {"report without an account", 0, [&](GameServer& s, bool& d) { s.ReportLevel(7, ok(d)); },
         "GET", "/api/report?token=1700000000-c15ec825a0ac759f6c438c33b92b772f-0&id=7&userID=0",
         ""},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the call, because the client reads the id from this player when it makes the
        // token.
        player.userID = c.userID;
        bool done = false;
        c.send(server, done);
        // The fake has recorded the request once the callback has run, so Last is this row's and
        // not the one before.
        ASSERT_TRUE(WaitFor(done));
        RecordedRequest got = fake.Last();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.target, c.target);
        EXPECT_EQ(got.body, c.body);
        // The curl library may add an Expect header of its own to a POST; none may reach the
        // server.
        EXPECT_EQ(got.HeaderCount("Expect"), 0);
        if (got.method == "POST") {
            EXPECT_EQ(got.Header("Content-Type"), kForm);
            EXPECT_EQ(got.HeaderCount("Content-Length"), 1);
            // Counted in bytes of the escaped body, as it travels.
            EXPECT_EQ(got.Header("Content-Length"), std::to_string(c.body.size()));
        }
    }
}

// A key posted three times goes out three times, each with the total of now.
TEST_F(ServerTest, AnalyticsBoardInTheQueryWithAnEmptyBody) {
    player.uuid = "0A1B2C3D-0000-4000-8000-00000000000A";
    AnalyticsManager manager(analyticsBoard, player);
    manager.uploader = &server;
    // Add sums the value, so the key stands at 3 after the loop, and the query repeats that total
    // three times.
    for (int i = 0; i < 3; ++i) analyticsBoard.Post("SumPostToFacebook", 1, BoardOp::Add);
    analyticsBoard.Post("SetDiedALotOn_4", true);
    // The key is escaped like the value: the space turns into %20 and the ampersand into %26, or
    // it would start a new parameter.
    analyticsBoard.Post("Set Name&More", "a b");
    manager.SendInformation();
    // Waits up to about 2 seconds for the request to reach the fake. The loop after it polls until
    // the reply has been handled too, because the board is emptied by the reply and not by the
    // sending.
    for (int i = 0; i < 400 && fake.Requests().empty(); ++i) {
        http->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    while (http->Pending() > 0) http->Poll();
    RecordedRequest got = fake.Last();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target,
              "/api/analytic?token=1700000000-bcaa1c147d23a8dd0c1a685419635d3b-0"
              "&UUID=0A1B2C3D-0000-4000-8000-00000000000A&SumPostToFacebook=3"
              "&SumPostToFacebook=3&SumPostToFacebook=3&SetDiedALotOn_4=true"
              "&Set%20Name%26More=a%20b");
    EXPECT_EQ(got.body, "");
    // A POST without a body still has to state its length.
    EXPECT_EQ(got.Header("Content-Length"), "0");
    EXPECT_TRUE(analyticsBoard.Iterate().empty()) << "the fake said Success";
}

// Nothing may even be queued, so the client is asked directly, without a poll.
TEST_F(ServerTest, EmptyAnalyticsBoardSendsNothing) {
    AnalyticsManager manager(analyticsBoard, player);
    manager.uploader = &server;
    manager.SendInformation();
    EXPECT_EQ(http->Pending(), 0u);
    EXPECT_TRUE(fake.Requests().empty());
}

// 57 bytes make exactly one Base64 line of 76 characters: its CR LF, then the part's own.
TEST(ServerRequestsTest, MultipartBodyByteForByte) {
    std::string file;
    for (int i = 0; i < 57; ++i) file += static_cast<char>(i);
    // "MPFD-" and 40 hex digits, 45 characters in all. The boundary is passed in, which is what
    // makes the body the same on each run.
    const std::string b = "MPFD-0123456789abcdef0123456789abcdef01234567";
    HttpRequest r = ServerRequests("http://h").SaveMultipart("T-d-42", 42, "Two\nLines", file, b);
    // The plain fields share this shape: delimiter, disposition, blank line, value. The Data part
    // has more headers and is written out below.
    auto field = [&](const char* name, const char* value) {
        return "--" + b + "\r\ncontent-disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
               value + "\r\n";
    };
    // The body starts with two line ends before the first delimiter, and the line feed in the name
    // goes out as CR LF. After the Base64 text come three line ends: the one of the full line, the
    // part's own, and the one that belongs to the closing delimiter.
    std::string expected = "\r\n\r\n" + field("token", "T-d-42") + field("UID", "42") +
                           field("Name", "Two\r\nLines") + field("Overwrite", "1") +
                           field("Desc", "_") + field("bytes", "57") + "--" + b +
                           "\r\ncontent-disposition: form-data; name=\"Data\"; filename=\"b\"\r\n"
                           "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                           "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEy"
                           "MzQ1Njc4\r\n\r\n\r\n--" +
                           b + "--\r\n";
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(r.url, "http://h/api/save");
    using H = std::pair<std::string, std::string>;
    // Compared as a list, so the order of the headers counts too.
    EXPECT_EQ(
        r.headers,
        (std::vector<H>{{"MIME-Version", "1.0"},
                        {"Customer-Header", "Custom Header Value"},
                        {"Content-Type", "multipart/form-data; charset=UTF-8; boundary=" + b}}));
}

// What the fake received of the publish: the headers, one Content-Length of the whole
// body, and each part's value as sent (the fake reads the body into its parts).
TEST_F(ServerTest, MultipartPublishAsTheServerReadsIt) {
    player.userID = 42;
    std::string file = "level bytes \x01\x02\xff";
    bool done = false, ok = false;
    server.PublishLevel("Spider Web", file, [&](bool r) { done = true, ok = r; });
    ASSERT_TRUE(WaitFor(done));
    EXPECT_TRUE(ok);
    RecordedRequest got = fake.Last();
    EXPECT_EQ(got.target, "/api/save");
    std::string type = got.Header("Content-Type");
    ASSERT_TRUE(type.starts_with("multipart/form-data; charset=UTF-8; boundary=MPFD-")) << type;
    // The client makes the boundary itself, so it is cut out of the header, after the nine
    // characters of "boundary=". The checks below hold its form: 45 characters, with nothing but
    // lower-case hex digits after the first five.
    std::string boundary = type.substr(type.find("boundary=") + 9);
    EXPECT_EQ(boundary.size(), 45u);
    EXPECT_EQ(boundary.find_first_not_of("0123456789abcdef", 5), std::string::npos);
    // The same request is built again with the boundary that was received, to learn how long the
    // body must be. Only its size is used, so the base address can be empty.
    HttpRequest sent = ServerRequests("").SaveMultipart(
        "1700000000-21a93b331a20b4079d9d5ebeff1a6834-42", 42, "Spider Web", file, boundary);
    EXPECT_EQ(got.HeaderCount("Content-Length"), 1);
    EXPECT_EQ(got.Header("Content-Length"), std::to_string(sent.body.size()));
    EXPECT_EQ(got.Header("MIME-Version"), "1.0");
    EXPECT_EQ(got.Header("Customer-Header"), "Custom Header Value");
    // Looking up a part that did not come gives an empty string, which fails the comparisons below
    // instead of throwing.
    std::map<std::string, std::string> parts;
    for (const RecordedPart& p : got.parts) parts[p.name] = p.content;
    EXPECT_EQ(parts["token"], "1700000000-21a93b331a20b4079d9d5ebeff1a6834-42");
    EXPECT_EQ(parts["UID"], "42");
    EXPECT_EQ(parts["Name"], "Spider Web");
    EXPECT_EQ(parts["Overwrite"], "1");
    EXPECT_EQ(parts["Desc"], "_");
    EXPECT_EQ(parts["bytes"], std::to_string(file.size()));
    EXPECT_EQ(parts["Data"], Base64EncodeLines(file) + "\r\n") << "the extra CR LF is the part's";
    ASSERT_EQ(fake.Levels().size(), 1u);
    // Shows the way back as well: the fake's decoded data equals the file, bytes outside ASCII
    // included.
    EXPECT_EQ(fake.Levels()[0].data, file);
}

// Search and sort fields are left out unless asked for, so the empty query has only format, amount
// and start. A sort brings its direction along.
TEST(ServerRequestsTest, ListTails) {
    EXPECT_EQ(DefaultListTail(),
              "&format=JSON&amount=5&sortTerm=CreateDate&sortDirection=Desc&from=1");
    EXPECT_EQ(BuiltListTail({}), "&format=JSON&amount=5&from=1");
    EXPECT_EQ(BuiltListTail({.sort = LevelSort::ByDate}),
              "&format=JSON&amount=5&from=1&sortDirection=Desc&sortTerm=CreateDate");
    // Escaping keeps a search text from breaking the tail, even with an ampersand, line ends or a
    // hash in it. A raw space or a missing leading ampersand makes the text no tail.
    EXPECT_TRUE(IsListTail(BuiltListTail({.search = LevelSearch::ByName, .text = "a b&c\r\n#"})));
    EXPECT_FALSE(IsListTail("&format=JSON&x=a b"));
    EXPECT_FALSE(IsListTail("format=JSON"));
}

}  // namespace
}  // namespace pibbet
