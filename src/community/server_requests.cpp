/*
 * Builds the HTTP requests for the game server and sends none of them; the caller passes the
 * result to its HTTP client. Most methods only choose a path and an ordered key list, which Get
 * puts into the URL and PostForm into the body. The level list is different: its options are a
 * ready-made text tail, built once by the free functions here, kept by the caller and appended as
 * it is by Levels.
 */
#include "community/server_requests.h"

#include <fmt/format.h>

#include "platform/base64.h"
#include "platform/multipart.h"

namespace pibbet {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

// The empty result for None never reaches a request, because BuiltListTail adds the sort keys only
// for a real sort.
const char* SortTerm(LevelSort sort) {
    switch (sort) {
        case LevelSort::ByRating:
            return "AverageRating";
        case LevelSort::ByPlays:
            return "NumPlays";
        case LevelSort::ByDate:
            return "CreateDate";
        case LevelSort::None:
            break;
    }
    return "";
}

}  // namespace

// Written out by hand because its key order differs from BuiltListTail: here the sort term
// precedes the direction and `from` comes last.
std::string DefaultListTail() {
    return fmt::format("&format=JSON&amount={}&sortTerm=CreateDate&sortDirection=Desc&from=1",
                       kLevelsPerPage);
}

// Page two of a search by name for "ice", sorted by plays descending, gives
// "&format=JSON&amount=5&from=6&nameTerm=ice&sortDirection=Desc&sortTerm=NumPlays". Without a sort
// both sort keys are left out, and `ascending` has no effect.
std::string BuiltListTail(const LevelListQuery& query) {
    KeyValues keys{{"format", "JSON"},
                   {"amount", std::to_string(kLevelsPerPage)},
                   {"from", std::to_string(query.from)}};
    if (query.search == LevelSearch::ByName) keys.emplace_back("nameTerm", query.text);
    if (query.search == LevelSearch::ByAuthor) keys.emplace_back("authTerm", query.text);
    if (query.sort != LevelSort::None) {
        keys.emplace_back("sortDirection", query.ascending ? "Asc" : "Desc");
        keys.emplace_back("sortTerm", SortTerm(query.sort));
    }
    return "&" + EncodeForm(keys);
}

// Levels appends the tail without encoding it, so a space, "#" or line break must not get through.
// The test covers the opening key and the alphabet, not which keys follow; a new builder must
// start with the same key to pass.
bool IsListTail(std::string_view tail) {
    return tail.starts_with("&format=") &&
           tail.find_first_not_of(
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
               "0123456789-._~%&=") == std::string_view::npos;
}

HttpRequest ServerRequests::Get(const char* path, const KeyValues& query) const {
    return {.method = HttpMethod::Get, .url = base_ + path + "?" + EncodeForm(query)};
}

HttpRequest ServerRequests::PostForm(const char* path, const KeyValues& form) const {
    return {.method = HttpMethod::Post,
            .url = base_ + path,
            .headers = {{"Content-Type", kFormType}},
            .body = EncodeForm(form)};
}

// Both logins ask the same path; the server can tell them apart only by the key that carries the
// player's id.
HttpRequest ServerRequests::GameCentreLogin(const std::string& token, const std::string& playerId,
                                            const std::string& alias) const {
    return Get("/api/login", {{"token", token}, {"GameCenterID", playerId}, {"username", alias}});
}

HttpRequest ServerRequests::SocialLogin(const std::string& token, const std::string& socialId,
                                        const std::string& userName) const {
    return Get("/api/login", {{"token", token}, {"facebookID", socialId}, {"username", userName}});
}

// The tail brings its own leading "&" and is already encoded. Passing it through EncodeForm again
// would turn each "%" into "%25".
HttpRequest ServerRequests::Levels(const std::string& token, const std::string& tail) const {
    return {.method = HttpMethod::Get,
            .url = base_ + "/api/levels?" + EncodeForm({{"token", token}}) + tail};
}

HttpRequest ServerRequests::Level(const std::string& token, long long levelId) const {
    return PostForm("/api/level", {{"token", token}, {"id", std::to_string(levelId)}});
}

// The multipart format needs a boundary that occurs in none of the parts, and choosing it is up to
// the caller. The key names differ from those of SaveForm, `UID` and `Name` against `UserID` and
// `LevelName`, though the path is the same.
HttpRequest ServerRequests::SaveMultipart(const std::string& token, long long userId,
                                          const std::string& name, std::string_view levelFile,
                                          const std::string& boundary) const {
    MultipartBuilder body(boundary);
    body.AddField("token", token);
    body.AddField("UID", std::to_string(userId));
    body.AddField("Name", name);
    body.AddField("Overwrite", "1");
    body.AddField("Desc", "_");
    // The size of the file as passed in, not of the finished body.
    body.AddField("bytes", std::to_string(levelFile.size()));
    body.AddFile("Data", "b", "text/plain", levelFile);
    // The client adds Content-Length itself, from the body it sends.
    return {.method = HttpMethod::Post,
            .url = base_ + "/api/save",
            .headers = {{"MIME-Version", "1.0"},
                        {"Customer-Header", "Custom Header Value"},
                        {"Content-Type", body.ContentType()}},
            .body = body.Body()};
}

// `bytes` counts the file before encoding: 300 bytes travel as 400 Base64 characters with
// bytes=300.
HttpRequest ServerRequests::SaveForm(const std::string& token, long long userId,
                                     const std::string& name, std::string_view levelFile) const {
    return PostForm("/api/save", {{"token", token},
                                  {"UserID", std::to_string(userId)},
                                  {"LevelName", name},
                                  {"LevelDescription", "_"},
                                  {"LevelData", Base64Encode(levelFile)},
                                  {"bytes", std::to_string(levelFile.size())}});
}

// The user key is spelled `userid` here but `userID` in Report; keep each spelling when changing
// either.
HttpRequest ServerRequests::Rate(const std::string& token, long long levelId, int rating,
                                 long long userId) const {
    return Get("/api/rate", {{"token", token},
                             {"id", std::to_string(levelId)},
                             {"rating", std::to_string(rating)},
                             {"userid", std::to_string(userId)}});
}

HttpRequest ServerRequests::Report(const std::string& token, long long levelId,
                                   long long userId) const {
    return Get(
        "/api/report",
        {{"token", token}, {"id", std::to_string(levelId)}, {"userID", std::to_string(userId)}});
}

// The pairs follow the token and UUID in the order given, and a repeated id is not merged.
HttpRequest ServerRequests::Analytic(const std::string& token, const std::string& uuid,
                                     const ServerPairs& pairs) const {
    KeyValues query{{"token", token}, {"UUID", uuid}};
    query.insert(query.end(), pairs.begin(), pairs.end());
    // No body: the client still sends Content-Length 0.
    return {.method = HttpMethod::Post, .url = base_ + "/api/analytic?" + EncodeForm(query)};
}

}  // namespace pibbet
