// A peg: the object the spider's arms grip. Pull pegs and (unless the power-down is on) kill
// pegs pull like springs, push pegs push, anchors hold like ropes; the spider's motion works
// the forces out. A peg's own work is its look, its spin or pulse, the spiked death, and the
// grab test of the collision pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vector2.h"
#include "world/entity.h"

namespace pibbet {

class DisplayObject;
class Group;
class Image;
class ParticleSystem;
class Tweens;

class Hook : public Entity {
public:
    static constexpr double kHalfSize = 7.5;
    static constexpr double kAnchorHalfSize = 20;
    static constexpr double kRadius = 6;
    static constexpr double kSpinSpeed = 180;  // kill peg, degrees per second
    static constexpr double kRingSpeed = 5;    // push peg rings, units per second
    static constexpr double kRingMaxRadius = 15;
    static constexpr double kRingRestartRadius = 0.5;

    // type is one of the four peg types.
    Hook(double x, double y, int type);
    ~Hook() override;

    void LoadContent(Group& layer) override;
    void Update(double dt) override;
    // Kill test (spiked), the anchor's turn toward the spider, and the grab test.
    void HandleCollision(Spider& spider) override;
    void CleanUp() override;

    // Shows or drops the held look, by the peg's own type: a pull peg shows the hand in
    // handImgPath, an anchor closes over the arm's end just above armGroup; kill and push
    // pegs keep their look.
    virtual void SetVisualGrabbed(bool grabbed, Group* armGroup, const std::string& handImgPath);
    // The power-down look of a kill peg: its disabled picture fades in over 400 ms as the
    // spiked one fades out and goes. Other pegs keep theirs.
    void ShowDisabledLook(Tweens& tweens);

    bool IsAnchor() const { return type == Type_AnchorHook; }

    // The peg's displacement during its last update; zero for a peg without a path.
    Vector2 distanceMoved;
    // An arm holds the peg; a kill peg stops spinning while it is.
    bool connected = false;

    struct Ring {
        std::shared_ptr<Image> image;
        double radius = 0;
    };
    std::vector<Ring> rings;  // push pegs
    // The spike burst after a spiked death, until its last particle is gone.
    std::unique_ptr<ParticleSystem> particleEffect;
    // The normal picture while the held look stands in for it.
    std::shared_ptr<DisplayObject> oldVisual;

private:
    void FaceSpider(const Vector2& d);
    void UpdateRings(double dt);
};

}  // namespace pibbet
