// Fuzz target: any bytes as a recorded run. What parses must write back to the same text,
// frame by frame, and read again to the same frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    ParsedReplay parsed = ParseReplay(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty()) {
        if (!parsed.frames.empty()) std::abort();  // a refused file gives no frames
        return 0;
    }
    // Written back in today's version, which holds every run of the versions before it.
    std::string text = FormatReplay(parsed.frames);
    ParsedReplay again = ParseReplay(text);
    if (!again.error.empty() || again.frames.size() != parsed.frames.size()) {
        std::fprintf(stderr, "written back, the run no longer reads: %s\n", again.error.c_str());
        std::abort();
    }
    if (FormatReplay(again.frames) != text) std::abort();
    return 0;
}
