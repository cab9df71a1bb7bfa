// The spider's side of dying, coming back and being seen, as the play state drives it: the
// death sequence's timing, the respawn at the last checkpoint, the restart at the start goal,
// and a plain look (body, arms, hands) for a spider that has no look of its own yet.
#pragma once

#include <memory>

#include "world/entity_bounds.h"

namespace pibbet {

class Entity;
class Group;
class Spider;

class SpiderLife {
  public:
    // A death sequence lasts this long; a fall out of the level keeps the spider hidden for
    // outOfBoundsTimer instead.
    static constexpr double kDeathTime = 1.0;
    static constexpr double kOutOfBoundsTime = 1.3;

    // The look in layer: the arms' group lowest, then the body.
    void LoadContent(Spider& spider, Group& layer);
    // Arms dropped and the sequence started by deathType.
    void PreKill(Spider& spider);
    // One step of the death sequence; sets doneDying at its end.
    void UpdateDeath(double dt);
    // Back at the last checkpoint, stopped, armless; still dead until the caller clears it.
    void Kill(Spider& spider);
    // Alive at the start goal at level time 0.
    void Reset(Spider& spider, const Entity& startGoal);
    // The look follows the spider unless tweens move it (placeLook false); screenPos is
    // where the controls find it.
    void Draw(Spider& spider, const BoundsBox& cameraRect, double screenOriginX, bool placeLook);
    void SetHidden(Spider& spider, bool hidden);
    void CleanUp(Spider& spider);

    bool doneDying = false;
    double deathTimer = 0;
    double outOfBoundsTimer = 0;
    bool isAboveScreen = false;
    bool doNotDrawFrame = false;
    bool hidden = false;

  private:
    void DropArms(Spider& spider);
};

}  // namespace pibbet
