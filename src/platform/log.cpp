/*
 * Hands each diagnostic line to one process-wide sink when a callable is set there, and otherwise
 * prints it to stderr with a newline.
 */
#include "platform/log.h"

#include <cstdio>

namespace pibbet {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void LogLine(std::string_view line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetLogSink(std::function<void(std::string_view)> sink) {
    Sink() = std::move(sink);
}

}  // namespace pibbet
