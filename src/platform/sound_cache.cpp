/*
 * Keeps decoded sounds in a map and their order of use in a list, both guarded by one mutex.
 * Prefetch adds an entry without a sound and queues the path, the worker decodes it with the mutex
 * released, and Store fills the entry and wakes any Get waiting for it. Get decodes on the
 * caller's thread when there is no entry. Each entry has exactly one node in the list, which Trim
 * walks from the oldest to drop sounds beyond the bound.
 */
#include "platform/sound_cache.h"

namespace pibbet {

SoundCache::SoundCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

// quit_ is set under the lock, so the worker cannot miss it between its test and its wait. The
// join lasts until a decode in progress ends; paths still queued are dropped.
SoundCache::~SoundCache() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SoundCache::Prefetch(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    if (quit_ || entries_.count(path)) return;
    ages_.push_back(path);
    // The null sound marks the path as on its way: Get waits on it and a second Prefetch returns
    // early.
    entries_[path] = Entry{nullptr, std::prev(ages_.end())};
    queue_.push_back(path);
    // Started with the first sound, so that a run without any pays for no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    // The worker and the callers of Get wait on the same condition, so waking just one could wake
    // the wrong one.
    changed_.notify_all();
}

std::shared_ptr<const DecodedSound> SoundCache::Get(const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    auto pending = [&] {
        auto it = entries_.find(path);
        return it != entries_.end() && !it->second.sound && !quit_;
    };
    changed_.wait(lock, [&] { return !pending(); });
    if (auto it = entries_.find(path); it != entries_.end() && it->second.sound) {
        Touch(it->second);
        return it->second.sound;
    }
    lock.unlock();
    // Two callers may decode the same file at once here; Store then replaces the first result with
    // the second.
    std::shared_ptr<const DecodedSound> sound = Decode(path);
    if (sound->rate == 0) return nullptr;
    lock.lock();
    ++decodes_;
    Store(path, sound);
    return sound;
}

// Also true for a file that failed to decode ahead, whose entry holds a sound without samples.
bool SoundCache::Ready(const std::filesystem::path& path) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    return it != entries_.end() && it->second.sound;
}

std::size_t SoundCache::Bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

int SoundCache::Decodes() const {
    std::lock_guard lock(mutex_);
    return decodes_;
}

void SoundCache::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        std::filesystem::path path = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::shared_ptr<const DecodedSound> sound = Decode(path);
        lock.lock();
        ++decodes_;
        Store(path, std::move(sound));
    }
}

// Uses no members, so it can run without the lock. A file that cannot be opened keeps rate 0, by
// which Get knows the failure.
std::shared_ptr<const DecodedSound> SoundCache::Decode(const std::filesystem::path& path) {
    auto sound = std::make_shared<DecodedSound>();
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(path);
    if (!decoder) return sound;
    sound->channels = decoder->Channels();
    sound->rate = decoder->SampleRate();
    sound->samples = decoder->ReadAll();
    sound->samples.shrink_to_fit();
    return sound;
}

void SoundCache::Store(const std::filesystem::path& path,
                       std::shared_ptr<const DecodedSound> sound) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        ages_.push_back(path);
        it = entries_.emplace(path, Entry{nullptr, std::prev(ages_.end())}).first;
    } else if (it->second.sound) {
        // The replaced sound's size comes off first, or bytes_ would count the path twice.
        bytes_ -= it->second.sound->Bytes();
    }
    bytes_ += sound->Bytes();
    it->second.sound = std::move(sound);
    // Moved to the newest place before Trim, which spares the last in the list.
    Touch(it->second);
    Trim();
    changed_.notify_all();
}

void SoundCache::Touch(Entry& entry) {
    // splice moves the node without copying it, so entry.age stays valid.
    ages_.splice(ages_.end(), ages_, entry.age);
}

void SoundCache::Trim() {
    for (auto age = ages_.begin(); bytes_ > maxBytes_ && age != ages_.end();) {
        auto it = entries_.find(*age);
        // An entry still being decoded must stay for those waiting on it, and dropping a sound
        // held outside would free no memory. So bytes_ can stay above the bound. With a bound of
        // 100, an idle 60 followed by a new 50 makes 110; the 60 goes and 50 remains.
        const auto& sound = it->second.sound;
        // The newest stays whatever its size: it was asked for just now.
        if (!sound || sound.use_count() > 1 || std::next(age) == ages_.end()) {
            ++age;
            continue;
        }
        bytes_ -= sound->Bytes();
        entries_.erase(it);
        age = ages_.erase(age);
    }
}

}  // namespace pibbet
