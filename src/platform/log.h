// Diagnostics to the console. One line per call; tests may capture the lines.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace pibbet {

void LogLine(std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(fmt::format(format, std::forward<Args>(args)...));
}

// Replaces the console sink (nullptr restores it); tests use it to read what was logged.
void SetLogSink(std::function<void(std::string_view)> sink);

}  // namespace pibbet
