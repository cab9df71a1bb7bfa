#include "replaysearch/jitter.h"

#include <algorithm>
#include <map>
#include <variant>

namespace pibbet {

std::vector<ReplayFrame> JitterTouches(const std::vector<ReplayFrame>& frames, int maxShift,
                                       std::mt19937& rng) {
    std::vector<ReplayFrame> out(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) out[i].dt = frames[i].dt;
    // What is no touch stays in its frame, ahead of the touches moved there.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const InputEvent& e : frames[i].input)
            if (!std::holds_alternative<TouchEvent>(e)) out[i].input.push_back(e);
    }
    if (frames.empty()) return out;
    std::uniform_int_distribution<int> shift(-maxShift, maxShift);
    const long last = static_cast<long>(frames.size()) - 1;
    struct Finger {
        long at = 0;     // where its last event went
        int stroke = 0;  // the shift of its press, which its moves share
    };
    std::map<int, Finger> fingers;
    bool started = false;
    for (long i = 0; i <= last; ++i) {
        for (const TouchEvent& e : TouchesOf(frames[static_cast<std::size_t>(i)])) {
            Finger& finger = fingers[e.id];
            int by = e.phase == TouchPhase::Moved ? finger.stroke : shift(rng);
            // The press that starts the level stays: one that comes early, while the title
            // still fades in, is a tap a person simply makes again.
            if (e.phase == TouchPhase::Began && !started) {
                started = true;
                by = 0;
            }
            if (e.phase == TouchPhase::Began) finger.stroke = by;
            long to = std::max(std::clamp(i + by, 0L, last), finger.at);
            finger.at = to;
            out[static_cast<std::size_t>(to)].input.push_back(e);
        }
    }
    return out;
}

}  // namespace pibbet
