// Every game-server request as it goes on the wire: method, path, keys in their order,
// bodies and headers. The token comes made for the request's purpose word.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http.h"
#include "platform/url.h"

namespace pibbet {

// The list options that follow the token of /api/levels.
enum class LevelSearch { None, ByName, ByAuthor };
enum class LevelSort { None, ByRating, ByPlays, ByDate };

struct LevelListQuery {
    int from = 1;  // 1-based index of the page's first record: 1, 6, 11, ...
    LevelSearch search = LevelSearch::None;
    std::string text;  // the search text, as typed
    LevelSort sort = LevelSort::None;
    bool ascending = false;
};

inline constexpr int kLevelsPerPage = 5;

// The tail sent when the global list first opens: "&format=JSON&amount=5&sortTerm=...".
std::string DefaultListTail();
// The tail of a page change, search or sort, values encoded; the browser keeps it.
std::string BuiltListTail(const LevelListQuery& query);
// A kept tail holds only what the builders above write.
bool IsListTail(std::string_view tail);

// The analytics board's id/value pairs.
using ServerPairs = std::vector<std::pair<std::string, std::string>>;

// base: scheme and host, no trailing "/".
class ServerRequests {
public:
    explicit ServerRequests(std::string base) : base_(std::move(base)) {}

    HttpRequest GameCentreLogin(const std::string& token, const std::string& playerId,
                                const std::string& alias) const;
    // The social login and the account name dialog ask the same.
    HttpRequest SocialLogin(const std::string& token, const std::string& socialId,
                            const std::string& userName) const;
    HttpRequest Levels(const std::string& token, const std::string& tail) const;
    HttpRequest Level(const std::string& token, long long levelId) const;
    // The per-level menu's publish: multipart, the file in Base64 lines.
    HttpRequest SaveMultipart(const std::string& token, long long userId, const std::string& name,
                              std::string_view levelFile, const std::string& boundary) const;
    // The summary's publish: a form body, the file in Base64 on one line.
    HttpRequest SaveForm(const std::string& token, long long userId, const std::string& name,
                         std::string_view levelFile) const;
    HttpRequest Rate(const std::string& token, long long levelId, int rating,
                     long long userId) const;
    HttpRequest Report(const std::string& token, long long levelId, long long userId) const;
    HttpRequest Analytic(const std::string& token, const std::string& uuid,
                         const ServerPairs& pairs) const;

private:
    HttpRequest Get(const char* path, const KeyValues& query) const;
    HttpRequest PostForm(const char* path, const KeyValues& form) const;
    std::string base_;
};

}  // namespace pibbet
