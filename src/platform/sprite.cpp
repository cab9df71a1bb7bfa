/*
 * Builds sprite sheets from JSON or a uniform grid, and plays their sequences as timed frame
 * animation. A sprite shares its sheet and keeps a raw pointer into the sheet's sequence list, so
 * that list must not change while a sprite uses it. Start resets the position, Play marks the
 * sprite as running and registers it with the current stage, and the stage's Frame then passes
 * elapsed milliseconds to Advance. Advance turns them into a frame number, from which
 * GeometryBounds takes the sprite's size.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/image_files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/stage.h"

namespace pibbet {

namespace {

std::string ResourceDir() {
    if (Stage* stage = Stage::Current()) return stage->Dirs().resources;
    return Directories::DefaultResources();
}

// Rejects an empty sequence because SetFrame and Advance divide by or clamp to its length, and
// CurrentSheetFrame indexes into it. With 7 frames, the numbers 1 to 7 pass; 0 and 8 fail.
bool ValidSequence(const SpriteSequence& s, std::size_t frameCount) {
    if (s.frames.empty()) return false;
    return std::all_of(s.frames.begin(), s.frames.end(),
                       [&](int f) { return f >= 1 && static_cast<std::size_t>(f) <= frameCount; });
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& name) {
    std::string base = name;
    if (base.size() > 5 && base.ends_with(".json")) base.resize(base.size() - 5);
    std::string dir = ResourceDir();
    std::string jsonPath = Directories::Join(dir, base + ".json");
    auto text = ReadFile(jsonPath);
    if (!text) {
        Log("sprite: no frame data '{}'", jsonPath);
        return nullptr;
    }
    // The empty path makes FromJson take the document's own "image" entry, which is relative, so
    // the folder is joined on below.
    auto sheet = FromJson(*text, "");
    if (!sheet) {
        Log("sprite: bad frame data in '{}'", jsonPath);
        return nullptr;
    }
    sheet->imagePath_ = Directories::Join(dir, sheet->imagePath_);
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromJson(const std::string& json,
                                                   const std::string& imagePath) {
    std::optional<Json> parsed = ParseJson(json);
    if (!parsed || !parsed->is_object()) return nullptr;
    const Json& doc = *parsed;
    auto sheet = std::make_shared<SpriteSheet>();
    // A missing key or a value of the wrong type throws, and the half-built sheet is dropped.
    // Frames are read before sequences because the sequences are checked against the frame count.
    try {
        sheet->imagePath_ = imagePath.empty() ? doc.at("image").get<std::string>() : imagePath;
        for (const auto& f : doc.at("frames")) {
            SheetFrame fr;
            fr.x = f.at("x").get<int>();
            fr.y = f.at("y").get<int>();
            fr.w = f.at("w").get<int>();
            fr.h = f.at("h").get<int>();
            fr.ox = f.value("ox", 0.0);
            fr.oy = f.value("oy", 0.0);
            if (fr.w <= 0 || fr.h <= 0) return nullptr;
            sheet->frames_.push_back(fr);
        }
        for (const auto& s : doc.at("sequences")) {
            SpriteSequence seq;
            seq.name = s.at("name").get<std::string>();
            seq.frames = s.at("frames").get<std::vector<int>>();
            seq.time = s.value("time", 1000.0);
            seq.loopCount = s.value("loopCount", 0);
            if (!ValidSequence(seq, sheet->frames_.size()) || seq.loopCount < 0) return nullptr;
            sheet->sequences_.push_back(std::move(seq));
        }
    } catch (const nlohmann::json::exception& e) {
        Log("sprite: {}", e.what());
        return nullptr;
    }
    if (sheet->frames_.empty()) return nullptr;
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromGrid(const std::string& image, int frameW, int frameH,
                                                   int frameCount,
                                                   std::vector<SpriteSequence> sequences) {
    auto sheet = std::make_shared<SpriteSheet>();
    ImageFile file = FindImageFile(image);
    sheet->imagePath_ = file.Ok() ? file.path : image;
    // As many whole frames as fit across the image, at least one; without a readable image all
    // frames go in one row. For 100 x 100 frames in an image 400 wide, there are 4 columns, and i
    // = 5 lands at x = 100, y = 100.
    int columns = (file.Ok() && frameW > 0) ? std::max(1, file.width / frameW) : frameCount;
    for (int i = 0; i < frameCount; ++i)
        sheet->frames_.push_back({(i % columns) * frameW, (i / columns) * frameH, frameW, frameH});
    // Unlike FromJson, a bad sequence is left out and the rest of the sheet is kept.
    for (auto& s : sequences) {
        if (!ValidSequence(s, sheet->frames_.size())) {
            Log("sprite: sequence '{}' of '{}' names frames the grid lacks", s.name, image);
            continue;
        }
        sheet->sequences_.push_back(std::move(s));
    }
    return sheet;
}

std::vector<std::string> SpriteSheet::SequenceNames() const {
    std::vector<std::string> out;
    for (const auto& s : sequences_) out.push_back(s.name);
    return out;
}

// The result points into sequences_ and lives no longer than the sheet. Of two sequences with the
// same name, the first wins.
const SpriteSequence* SpriteSheet::Find(const std::string& name) const {
    for (const auto& s : sequences_)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<Sprite> Sprite::Create(Group* parent, std::shared_ptr<SpriteSheet> sheet) {
    auto sprite = MakeIn<Sprite>(parent);
    // An empty sheet stands in for a null one, so that sheet_ can be dereferenced everywhere; seq_
    // then stays null.
    if (!sheet) sheet = std::make_shared<SpriteSheet>();
    sprite->sheet_ = std::move(sheet);
    if (!sprite->sheet_->Sequences().empty())
        sprite->Start(sprite->sheet_->Sequences().front().name, false);
    return sprite;
}

// An unknown name returns before anything is changed, so the current sequence carries on.
void Sprite::Start(const std::string& sequence, bool play) {
    const SpriteSequence* seq = sheet_->Find(sequence);
    if (!seq) {
        Log("sprite: no sequence '{}'", sequence);
        return;
    }
    seq_ = seq;
    sequence_ = sequence;
    frameInSequence_ = 1;
    elapsed_ = 0;
    passes_ = 0;
    animating_ = false;
    if (play) Play();
}

void Sprite::Prepare(const std::string& sequence) {
    Start(sequence, false);
}

void Sprite::Play(const std::string& sequence) {
    Start(sequence, true);
}

void Sprite::Play() {
    if (!seq_ || IsRemoved()) return;
    // A counted sequence that has finished starts again.
    if (seq_->loopCount > 0 && passes_ >= seq_->loopCount) {
        passes_ = 0;
        elapsed_ = 0;
        frameInSequence_ = 1;
    }
    // Registering also resets the stage's time stamp for this sprite, so time spent paused is not
    // played. Without a stage the flag is set but nothing here drives Advance.
    animating_ = true;
    if (Stage* stage = Stage::Current())
        stage->Animate(std::static_pointer_cast<Sprite>(shared_from_this()));
}

// Position and pass count are kept for Play() to resume from; the stage drops its entry at the end
// of its next frame.
void Sprite::Pause() {
    animating_ = false;
}

void Sprite::SetFrame(int frame) {
    if (!seq_) return;
    int n = static_cast<int>(seq_->frames.size());
    frameInSequence_ = std::clamp(frame, 1, n);
    // Sets the time to where this frame begins, so playback goes on from it: frame 3 of 4 in a 400
    // ms pass gives 200 ms.
    elapsed_ = seq_->time * (frameInSequence_ - 1) / n;
    animating_ = false;
}

int Sprite::CurrentSheetFrame() const {
    if (!seq_) return 1;
    return seq_->frames[frameInSequence_ - 1];
}

ListenerId Sprite::AddEndListener(std::function<void()> fn) {
    return AddSpriteListener([fn = std::move(fn)](SpriteEventPhase phase) {
        if (phase == SpriteEventPhase::End) fn();
    });
}

ListenerId Sprite::AddSpriteListener(std::function<void(SpriteEventPhase)> fn) {
    // One counter serves all sprites, so an id is not repeated from one sprite to another.
    static ListenerId next = 1;
    listeners_.push_back({next, std::move(fn)});
    return next++;
}

void Sprite::RemoveSpriteListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Sprite::Advance(double elapsedMs) {
    // A pass time of zero or less must stop here, since the loop below would not end and the frame
    // formula would divide by zero.
    if (!animating_ || !seq_ || seq_->time <= 0 || IsRemoved()) return;
    const int n = static_cast<int>(seq_->frames.size());
    elapsed_ += elapsedMs * timeScale;
    // Phases are gathered first and raised once the state is settled, so a listener can call Play
    // or Prepare without this method overwriting the result.
    std::vector<SpriteEventPhase> raised;
    // One long step may finish several passes: 900 ms into a 400 ms endless sequence raises Loop
    // twice and leaves 100 ms. With loopCount 2 it raises Loop, then End.
    while (elapsed_ >= seq_->time) {
        ++passes_;
        if (seq_->loopCount > 0 && passes_ >= seq_->loopCount) {
            // A finished counted sequence rests on its last frame.
            elapsed_ = seq_->time;
            frameInSequence_ = n;
            animating_ = false;
            raised.push_back(SpriteEventPhase::End);
            break;
        }
        elapsed_ -= seq_->time;
        raised.push_back(SpriteEventPhase::Loop);
    }
    // With 3 frames in 300 ms, 100 ms gives floor(1) + 1 = frame 2. The cap at n guards against
    // rounding at the end of a pass.
    if (animating_)
        frameInSequence_ = std::min(n, static_cast<int>(std::floor(elapsed_ * n / seq_->time)) + 1);
    // A listener may release the last outside reference to this sprite, so it is held until the
    // loop is done.
    auto keep = shared_from_this();
    for (SpriteEventPhase phase : raised) {
        auto copy = listeners_;
        for (const auto& l : copy)
            if (!IsRemoved()) l.fn(phase);
    }
}

// The box is centred on the origin and moved by the frame's offset: a width of 64 with ox 10 spans
// -22 to 42. It can change from frame to frame.
Bounds Sprite::GeometryBounds() const {
    if (!seq_ || sheet_->Frames().empty()) return {};
    const SheetFrame& f = sheet_->Frames()[CurrentSheetFrame() - 1];
    return {f.ox - f.w / 2.0, f.oy - f.h / 2.0, f.ox + f.w / 2.0, f.oy + f.h / 2.0};
}

}  // namespace pibbet
