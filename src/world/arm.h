// One of the spider's arms: it shoots out toward a peg, holds it, and is pulled back when
// the finger lifts or the peg gets out of reach. While hooked, the spider's motion turns
// its peg into a spring or a rope; the arm keeps its length and state and draws itself.
#pragma once

#include <memory>
#include <string>

namespace pibbet {

class Hook;
class Image;
class Spider;

class Arm {
public:
    enum State { EXTEND = 0, HOOKED = 1, RETRACT = 2 };

    // Reach speed in units/s; an arm is pulled back at twice this.
    static constexpr double ExtendSpeed = 500;

    Arm(Spider& owner, Hook& targetHook, const std::string& armImgPath,
        const std::string& handImgPath);
    ~Arm();
    Arm(const Arm&) = delete;
    Arm& operator=(const Arm&) = delete;

    // Reuse of a pooled arm for another peg; its images stay.
    void Reset(Hook& targetHook);
    // The arm image in the owner's arm group, stretched from its left edge.
    void LoadContent(const std::string& armImgPath);
    void Update(double dt);
    void Draw();
    // Starts pulling back; isHooked stays as it was. Nothing for an arm without a peg.
    void Retract();
    // Shows the held look again with the current hand image (after a colour change).
    void SwapHandGraphic();
    void HideImage();

    Spider& owner;
    // None once a retraction has finished: the arm is free for reuse.
    Hook* targetHook = nullptr;
    double length = 0;
    // The arm acts on the spider; false once a peg that is no anchor got out of reach.
    bool isHooked = true;
    State state = EXTEND;
    std::shared_ptr<Image> visual;
    std::string handImgPath;

private:
    void LetGo();
    void PlayGrabSound();
};

}  // namespace pibbet
