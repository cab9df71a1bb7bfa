// Fuzz target: any bytes as a server's JSON reply, read the way the game reads replies:
// through every reply test of the game-server client, then parsed without exceptions, its
// fields looked up by name and its numbers taken either as numbers or as texts; what parses
// writes back to JSON that parses again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "community/server_replies.h"
#include "platform/json.h"

namespace {

void Walk(const pibbet::Json& value, int depth) {
    if (depth > 64) return;
    pibbet::JsonNumber(value);
    if (value.is_object()) {
        for (const char* key : {"Success", "UserID", "Levels", "Level", "Id", "Name", "Rating"}) {
            auto it = value.find(key);
            if (it != value.end()) Walk(*it, depth + 1);
        }
        for (const auto& item : value.items()) Walk(item.value(), depth + 1);
    } else if (value.is_array()) {
        for (const auto& item : value) Walk(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    std::optional<Json> reply =
        ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    for (SuccessRule rule :
         {SuccessRule::MustBeTrue, SuccessRule::MissingIsSuccess, SuccessRule::Ignored}) {
        SuccessOf(*reply, rule);
        std::optional<long long> id = UserIdOf(*reply, rule);
        if (id && *id <= 0) std::abort();
    }
    if (auto levels = LevelsOf(*reply, 5)) {
        if (levels->size() > 5) std::abort();
        for (const LevelRecord& r : *levels) {
            if (r.id <= 0) std::abort();
        }
    }
    Walk(*reply, 0);
    if (!ParseJson(JsonText(*reply))) std::abort();
    return 0;
}
