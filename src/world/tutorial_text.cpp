/*
 * Shows the captions one at a time, each as one or two text lines placed relative to the root
 * point. A change goes through SetIndex, which stores the new index and fades the shown lines out;
 * when the first line's fade ends, its completion calls LoadContent for whichever index is current
 * by then. Update makes the timed changes through the same path. Because that completion holds a
 * plain pointer to this object, the destructor and Restart cancel the fade.
 */
#include "world/tutorial_text.h"

#include <algorithm>
#include <utility>

#include "platform/display.h"
#include "platform/tween.h"

namespace pibbet {
namespace {

constexpr TutorialText::Caption kScript[TutorialText::kCaptionCount] = {
    {50, 100, "", nullptr, 0.1},
    {50, 100, "Meet Pibbet.", nullptr, 2.5},
    {50, 100, "He is lost and needs your help.", nullptr, 2.5},
    {50, 100, "Hold your finger here.", nullptr, 0},
    {750, 100, "Now try going up.", nullptr, 0},
    {1100, -200, "So far, so good. Now", "take Pibbet to the exit.", 0},
    {2150, -200, "If you let go,", "so will Pibbet.", 0},
    {2400, 100, "Good Luck!", nullptr, 0},
};

std::shared_ptr<Text> FadingInLine(Group& layer, const char* words, double x, double y) {
    auto text = Text::Create(&layer, words, x, y, "appleberry", TutorialText::kFontSize);
    text->color = kWhite;
    text->alpha = 0;
    return text;
}

}  // namespace

// Out-of-range numbers give the nearest end: 0 reads the first entry, 9 the last.
const TutorialText::Caption& TutorialText::Script(int i) {
    return kScript[std::clamp(i, 1, kCaptionCount) - 1];
}

TutorialText::TutorialText(Tweens& tweens, double x, double y)
    : rootX(x), rootY(y), tweens_(tweens) {}

TutorialText::~TutorialText() {
    // Its completion would build into a level that has gone.
    tweens_.Cancel(fade_);
}

void TutorialText::LoadContent(Group& layer) {
    layer_ = std::static_pointer_cast<Group>(layer.shared_from_this());
    const Caption& c = Script(currentIndex);
    const double x = rootX + c.dx, y = rootY + c.dy;
    currentText = FadingInLine(layer, c.first, x, y);
    tweens_.To(currentText, {.alpha = 1, .time = kFadeMs});
    if (!c.second) return;
    currentTextTwo = FadingInLine(layer, c.second, x, y + kLineSpacing * currentText->Height());
    tweens_.To(currentTextTwo, {.alpha = 1, .time = kFadeMs});
}

void TutorialText::Restart() {
    tweens_.Cancel(fade_);
    fading_ = false;
    if (auto leaving = fadingText_.lock()) leaving->Remove();
    for (auto* line : {&currentText, &currentTextTwo}) {
        if (*line) (*line)->Remove();
        line->reset();
    }
    currentIndex = 1;
    timer = 0;
    if (auto layer = layer_.lock()) LoadContent(*layer);
}

void TutorialText::Update(double dt) {
    const Caption& c = Script(currentIndex);
    if (c.advance <= 0) return;
    // currentIndex changes when a fade starts, so the time of the old caption's fade already
    // counts toward the new caption's wait.
    timer += dt;
    if (timer < c.advance) return;
    timer = 0;
    SetIndex(currentIndex + 1);
}

void TutorialText::SetIndex(int i) {
    currentIndex = std::clamp(i, 1, kCaptionCount);
    if (std::shared_ptr<Text> two = std::exchange(currentTextTwo, nullptr)) {
        tweens_.To(two, {.alpha = 0, .time = kFadeMs, .onComplete = [weak = std::weak_ptr(two)] {
                             if (auto t = weak.lock()) t->Remove();
                         }});
    }
    // During a fade only the stored index changes: calls for 5 and then 6 within 200 ms show 6 and
    // never 5. Before LoadContent there is no text to fade, so the index just waits.
    if (fading_ || !currentText) return;
    fading_ = true;
    std::shared_ptr<Text> shown = std::exchange(currentText, nullptr);
    fadingText_ = shown;
    fade_ = tweens_.To(
        shown, {.alpha = 0, .time = kFadeMs, .onComplete = [this, weak = std::weak_ptr(shown)] {
                    // Cleared before LoadContent, so that the next SetIndex can fade the new text
                    // out again.
                    fading_ = false;
                    if (auto t = weak.lock()) t->Remove();
                    if (auto layer = layer_.lock()) LoadContent(*layer);
                }});
}

}  // namespace pibbet
