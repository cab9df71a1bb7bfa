// What the game server's replies mean: each request's test of its reply, and the level
// records of a list. A reply that is no JSON, or not of the shape asked for, fails like a
// reply that never came.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/json.h"

namespace pibbet {

// How a reply's `Success` is read.
enum class SuccessRule {
    MustBeTrue,        // a missing `Success` fails
    MissingIsSuccess,  // only `Success` false fails
    Ignored,           // the social login reads `UserID` alone
};

// One published level, as one row of the browser.
struct LevelRecord {
    long long id = 0;
    std::string name;
    std::string author;
    double numLikes = 0;
    double numDislikes = 0;
    double numPlays = 0;
    std::string dateCreated;
};

// A reply carries at most this many bytes; a level file is far smaller.
inline constexpr size_t kMaxServerReplyBytes = 4u << 20;

// A whole number above 0 that fits the id keys: a JSON integer, an integral JSON number or
// a text of decimal digits. Negative, fractional, exponent and signed forms fail: such an
// id could never be read back from the ratings file.
std::optional<long long> PositiveId(const Json& value);

// The reply is a JSON object that passes the rule (a `Success` that is not a truth value
// fails).
bool RepliedSuccess(const HttpResponse& reply, SuccessRule rule);

// The account's user id of a login reply: `UserID` a positive whole number, and `Success`
// true when the rule asks for it.
std::optional<long long> RepliedUserId(const HttpResponse& reply, SuccessRule rule);

// The records of a level list: an array of well-formed records, at most `amount` kept.
// A refusal (`Success` false) and any record missing a field or of a wrong type fail.
std::optional<std::vector<LevelRecord>> RepliedLevels(const HttpResponse& reply, size_t amount);

// The same tests on a reply already parsed.
bool SuccessOf(const Json& reply, SuccessRule rule);
std::optional<long long> UserIdOf(const Json& reply, SuccessRule rule);
std::optional<std::vector<LevelRecord>> LevelsOf(const Json& reply, size_t amount);

}  // namespace pibbet
