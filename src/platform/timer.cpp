/*
 * Keeps delayed calls in pending_ and runs the due ones from Update, which reads the clock once
 * per pass. The other forms of After wrap their function and go through the first. Cancelling only
 * marks an entry; Update erases marked ones after its loop, so a callback may cancel any timer,
 * its own included.
 */
#include "platform/timer.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/display.h"

namespace pibbet {

TimerHandle Timers::After(double delayMs, std::function<void(int)> fn, int iterations) {
    Pending p;
    p.id = nextId_++;
    p.delayMs = std::max(0.0, delayMs);
    p.dueMs = clock_.NowMs() + p.delayMs;
    // A negative count becomes 0 and so repeats for ever.
    p.iterations = std::max(0, iterations);
    p.fn = std::move(fn);
    pending_.push_back(std::move(p));
    return {pending_.back().id};
}

TimerHandle Timers::After(double delayMs, std::function<void()> fn, int iterations) {
    return After(delayMs, std::function<void(int)>([fn = std::move(fn)](int) { fn(); }),
                 iterations);
}

TimerHandle Timers::After(double delayMs, const std::shared_ptr<DisplayObject>& owner,
                          std::function<void()> fn, int iterations) {
    TimerHandle h = After(delayMs, std::move(fn), iterations);
    // The entry After has just appended is still the last. The owned flag is needed because an
    // empty weak pointer can't be told from one whose object is gone.
    pending_.back().owned = true;
    pending_.back().owner = owner;
    return h;
}

void Timers::Cancel(TimerHandle handle) {
    for (auto& p : pending_)
        if (p.id == handle.id) p.cancelled = true;
}

void Timers::CancelEverything() {
    for (auto& p : pending_) p.cancelled = true;
}

bool Timers::IsPending(TimerHandle handle) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.id == handle.id && !p.cancelled; });
}

std::size_t Timers::Count() const {
    // Cancelled entries stay in the vector until the next Update, so they are left out here.
    return std::count_if(pending_.begin(), pending_.end(),
                         [](const Pending& p) { return !p.cancelled; });
}

void Timers::Update() {
    const double now = clock_.NowMs();
    // Each call falls due at most once per frame, in the order of its due time.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& p : pending_)
        if (!p.cancelled && p.dueMs <= now) due.push_back({p.dueMs, p.id});
    // Equal due times fall back to the id, which is the order of creation.
    std::sort(due.begin(), due.end());
    for (auto [when, id] : due) {
        // Looked up by id each time, since an earlier callback may have grown the vector and
        // invalidated iterators.
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [id = id](const Pending& p) { return p.id == id; });
        if (it == pending_.end() || it->cancelled) continue;
        if (it->owned) {
            auto owner = it->owner.lock();
            if (!owner || owner->IsRemoved()) {
                it->cancelled = true;
                continue;
            }
        }
        int count = ++it->count;
        // A repeat moves on from its due time, not from now. With a delay of 100 set at 0, an
        // Update at 250 runs it once and makes it due at 200, so the next Update runs it again.
        bool last = it->iterations != 0 && count >= it->iterations;
        if (last)
            it->cancelled = true;
        else
            it->dueMs += it->delayMs;
        auto fn = it->fn;  // the call may add timers and move the vector
        fn(count);
    }
    std::erase_if(pending_, [](const Pending& p) { return p.cancelled; });
}

}  // namespace pibbet
