/*
 * Turns the body of a game-server answer into a yes or no, a user id or a list of level records.
 * Each function that takes the raw response parses it through ReplyJson and hands the result to
 * its counterpart for parsed replies, which makes the actual test. Failure passes up as nullopt or
 * false, so a caller can't tell a transport error from broken JSON or a wrong shape; only the log
 * separates some of these cases.
 */
#include "community/server_replies.h"

#include <charconv>
#include <cmath>

#include "platform/log.h"

namespace pibbet {
namespace {

std::optional<Json> ReplyJson(const HttpResponse& reply) {
    if (reply.isError) return std::nullopt;
    std::optional<Json> json = ParseJson(reply.body);
    if (!json) Log("game server: the reply is no JSON ({} bytes)", reply.body.size());
    return json;
}

// nullopt: the key is there but holds no truth value.
std::optional<bool> SuccessPasses(const Json& object, SuccessRule rule) {
    // Tested before the lookup, so under this rule even a malformed `Success` can't fail the
    // reply.
    if (rule == SuccessRule::Ignored) return true;
    auto it = object.find("Success");
    if (it == object.end()) return rule == SuccessRule::MissingIsSuccess;
    if (!it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

bool ReadText(const Json& record, const char* key, std::string& out) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// On a non-finite number `out` is already overwritten when false comes back; ReadRecord then drops
// the whole record.
bool ReadNumber(const Json& record, const char* key, double& out) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

// The id may come as 17, 17.0 or "17", since PositiveId reads it, but the three counts must be
// JSON numbers: a count of "3" fails the record.
std::optional<LevelRecord> ReadRecord(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    LevelRecord r;
    auto id = record.find("ID");
    if (id == record.end()) return std::nullopt;
    std::optional<long long> number = PositiveId(*id);
    if (!number) return std::nullopt;
    r.id = *number;
    if (!ReadText(record, "Name", r.name) || !ReadText(record, "Author", r.author) ||
        !ReadNumber(record, "NumLikes", r.numLikes) ||
        !ReadNumber(record, "NumDislikes", r.numDislikes) ||
        !ReadNumber(record, "NumPlays", r.numPlays) ||
        !ReadText(record, "DateCreated", r.dateCreated)) {
        return std::nullopt;
    }
    return r;
}

}  // namespace

std::optional<long long> PositiveId(const Json& value) {
    // Unsigned must come first: is_number_integer is true for unsigned values too, and one above
    // INT64_MAX would turn negative in the signed branch.
    if (value.is_number_unsigned()) {
        auto n = value.get<unsigned long long>();
        if (n == 0 || n > static_cast<unsigned long long>(INT64_MAX)) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<long long>();
        return n > 0 ? std::optional<long long>(n) : std::nullopt;
    }
    if (value.is_number_float()) {
        // Only as far as a double holds every whole number exactly.
        double d = value.get<double>();
        // Written as a negated range so that NaN fails as well. 12.0 gives 12, while 12.5 fails
        // the floor test.
        if (!(d >= 1 && d <= 9007199254740992.0) || std::floor(d) != d) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // from_chars would accept a leading minus, so only digits get past here. "007" reads as 7,
        // "0" fails on n <= 0, and a text too long for the type fails through ec.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        long long n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || end != s.data() + s.size() || n <= 0) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

bool SuccessOf(const Json& reply, SuccessRule rule) {
    return reply.is_object() && SuccessPasses(reply, rule).value_or(false);
}

std::optional<long long> UserIdOf(const Json& reply, SuccessRule rule) {
    if (!SuccessOf(reply, rule)) return std::nullopt;
    auto it = reply.find("UserID");
    std::optional<long long> id = it == reply.end() ? std::nullopt : PositiveId(*it);
    if (!id) Log("game server: a login reply without a usable UserID");
    return id;
}

std::optional<std::vector<LevelRecord>> LevelsOf(const Json& reply, size_t amount) {
    // A refusal arrives as an object and so ends here.
    if (!reply.is_array()) return std::nullopt;
    std::vector<LevelRecord> records;
    for (const Json& item : reply) {
        std::optional<LevelRecord> record = ReadRecord(item);
        // Records past `amount` are still checked: with an amount of 5, a broken sixth record
        // fails the whole list.
        if (!record) {
            Log("game server: a level record of the wrong shape");
            return std::nullopt;
        }
        if (records.size() < amount) records.push_back(std::move(*record));
    }
    return records;
}

bool RepliedSuccess(const HttpResponse& reply, SuccessRule rule) {
    std::optional<Json> json = ReplyJson(reply);
    return json && SuccessOf(*json, rule);
}

std::optional<long long> RepliedUserId(const HttpResponse& reply, SuccessRule rule) {
    std::optional<Json> json = ReplyJson(reply);
    return json ? UserIdOf(*json, rule) : std::nullopt;
}

std::optional<std::vector<LevelRecord>> RepliedLevels(const HttpResponse& reply, size_t amount) {
    std::optional<Json> json = ReplyJson(reply);
    return json ? LevelsOf(*json, amount) : std::nullopt;
}

}  // namespace pibbet
