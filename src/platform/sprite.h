// Sprite sheets and animated sprites.
//
//   auto sheet = SpriteSheet::Load("pibbet_anims_grn");      // pibbet_anims_grn.json + .png
//   auto spider = Sprite::Create(layer.get(), sheet);
//   spider->Prepare("idle");            // first frame shown, not playing
//   spider->Play("swing");              // from the start;  Play() resumes
//   spider->AddEndListener([] { BackToIdle(); });   // after the last pass of a counted sequence
//   spider->timeScale = 0.3;
//
//   // A uniform grid (100 x 100 frames, 7 of them) with the caller's own sequences:
//   auto kill = SpriteSheet::FromGrid("original_block_kill.png", 100, 100, 7,
//       {{"idle", {1}, 999999, 0}, {"shock", {2, 3, 4, 5, 6, 7}, 100, 3}});
//
// Frame data (<sheet>.json beside <sheet>.png):
//   {"image": "x.png", "frames": [{"x":0,"y":0,"w":64,"h":64,"ox":0,"oy":0}, ...],
//    "sequences": [{"name":"idle","frames":[1,2,3],"time":400,"loopCount":0}, ...]}
// Frame numbers are 1-based. One pass of a sequence takes `time` ms, every frame the same share.
// loopCount 0 loops for ever; N plays N passes, then the sprite stops on the sequence's last
// frame (and stays there), stops animating and raises its end event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace pibbet {

struct SheetFrame {
    int x = 0, y = 0, w = 0, h = 0;
    double ox = 0, oy = 0;  // drawn centre moved from the sprite's origin
};

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // 1-based indexes into the sheet's frames
    double time = 1000;       // ms for one pass
    int loopCount = 0;        // 0 = for ever
};

class SpriteSheet {
public:
    // name: the sheet's base name ("pibbet_blink") or its .json file; looked up in the resource
    // folder. Logs and returns nullptr when the data is missing or malformed.
    static std::shared_ptr<SpriteSheet> Load(const std::string& name);
    // Parses frame data already read; imageDir is where the sheet's image lies.
    static std::shared_ptr<SpriteSheet> FromJson(const std::string& json,
                                                 const std::string& imagePath);
    static std::shared_ptr<SpriteSheet> FromGrid(const std::string& image, int frameW, int frameH,
                                                 int frameCount,
                                                 std::vector<SpriteSequence> sequences);

    const std::string& ImagePath() const { return imagePath_; }
    const std::vector<SheetFrame>& Frames() const { return frames_; }
    const std::vector<SpriteSequence>& Sequences() const { return sequences_; }
    std::vector<std::string> SequenceNames() const;  // in sheet order
    const SpriteSequence* Find(const std::string& name) const;

private:
    std::string imagePath_;
    std::vector<SheetFrame> frames_;
    std::vector<SpriteSequence> sequences_;
};

enum class SpriteEventPhase { Loop, End };

class Sprite : public DisplayObject {
public:
    // Shows the sheet's first sequence, prepared.
    static std::shared_ptr<Sprite> Create(Group* parent, std::shared_ptr<SpriteSheet> sheet);

    void Prepare(const std::string& sequence);  // unknown names are logged and ignored
    void Play(const std::string& sequence);
    void Play();  // resumes
    void Pause();
    // 1-based frame of the current sequence; stops the animation there.
    void SetFrame(int frameInSequence);
    bool IsAnimating() const { return animating_; }
    const std::string& Sequence() const { return sequence_; }
    int CurrentFrame() const { return frameInSequence_; }  // 1-based, in the sequence
    int CurrentSheetFrame() const;                         // 1-based, in the sheet
    const SpriteSheet& Sheet() const { return *sheet_; }
    double timeScale = 1;

    ListenerId AddEndListener(std::function<void()> fn);
    ListenerId AddSpriteListener(std::function<void(SpriteEventPhase)> fn);
    void RemoveSpriteListener(ListenerId id);

    // Stage use: moves the animation to the clock's time (ms since the last call).
    void Advance(double elapsedMs);

    Bounds GeometryBounds() const override;

protected:
    Sprite() : DisplayObject(ObjectKind::Sprite) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);

private:
    void Start(const std::string& sequence, bool play);
    std::shared_ptr<SpriteSheet> sheet_;
    const SpriteSequence* seq_ = nullptr;
    std::string sequence_;
    int frameInSequence_ = 1;
    double elapsed_ = 0;  // ms into the current pass
    int passes_ = 0;
    bool animating_ = false;
    struct Listener {
        ListenerId id;
        std::function<void(SpriteEventPhase)> fn;
    };
    std::vector<Listener> listeners_;
};

}  // namespace pibbet
