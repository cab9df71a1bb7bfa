// Collects the log lines of one test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace pibbet {

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace pibbet
