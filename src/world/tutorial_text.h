// The captions of the guided first level: eight scripted lines placed in the level around
// the spider's start. The first three follow one another by themselves; the guide orb moves
// the rest on as the spider reaches its spots.
#pragma once

#include <memory>
#include <string>

#include "platform/tween.h"

namespace pibbet {

class Group;
class Text;
class Tweens;

class TutorialText {
public:
    static constexpr int kCaptionCount = 8;
    static constexpr double kFadeMs = 200;
    static constexpr double kFontSize = 32;
    static constexpr double kLineSpacing = 1.1;  // of the first line's height

    struct Caption {
        double dx, dy;  // from the root point, level units
        const char* first;
        const char* second;  // nullptr: one line
        double advance;      // seconds until the next caption by itself; 0: never
    };
    // Caption i (1 to 8).
    static const Caption& Script(int i);

    // rootX, rootY: the spider's start.
    TutorialText(Tweens& tweens, double rootX, double rootY);
    ~TutorialText();

    // Shows the current caption in layer, fading in.
    void LoadContent(Group& layer);
    void Update(double dt);
    // Makes caption i current; the shown one fades out first, and a change that comes while
    // a fade runs only changes which caption follows it.
    void SetIndex(int i);
    // Back to the first caption (a restart of the level).
    void Restart();
    // Steering waits until the spider has been introduced.
    bool LocksSteering() const { return currentIndex <= 3 || pauseTimer > 0; }

    double rootX, rootY;
    double pauseTimer = 0;
    double timer = 0;
    int currentIndex = 1;
    std::shared_ptr<Text> currentText, currentTextTwo;

private:
    Tweens& tweens_;
    std::weak_ptr<Group> layer_;
    bool fading_ = false;
    TweenHandle fade_;
    std::weak_ptr<Text> fadingText_;
};

}  // namespace pibbet
