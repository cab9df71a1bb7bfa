// What the save-file targets share: the input as text, no log lines (nearly every mutation
// writes some), and a check that aborts, so that libFuzzer and the replay both report it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"

namespace pibbet::fuzz {

inline std::string_view SaveFileText(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (SetLogSink([](std::string_view) {}), true);
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace pibbet::fuzz
