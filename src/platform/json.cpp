#include "platform/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pibbet {
namespace {

// How deep arrays and objects nest, strings skipped; stops counting past limit.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
    // Writing a value and freeing it recurse once per level: a hostile reply nested a few
    // thousand deep would overflow the stack.
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<double> JsonNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // Plain decimal only: no blanks, hex, exponents, "inf" or "nan".
    if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos) {
        return std::nullopt;
    }
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

}  // namespace pibbet
