// A goal: the level's start, a checkpoint (where the spider comes back after a death once it
// has touched it) or the end (touching it finishes the level). Goals react to the spider
// whatever power-up is on.
#pragma once

#include <memory>

#include "world/entity.h"

namespace pibbet {

class ParticleSystem;

class Goal : public Entity {
public:
    static constexpr double kTurnSpeed = 30;  // degrees per second

    // type is Type_StartGoal, Type_CheckpointGoal or Type_EndGoal.
    Goal(double x, double y, int type);
    ~Goal() override;

    void LoadContent(Group& layer) override;
    void Update(double dt) override;
    // A checkpoint or the end goal within its radius becomes the spider's respawn point; a
    // checkpoint reached anew lights with a sound and a ring of stars.
    void HandleCollision(Spider& spider) override;
    void CleanUp() override;
    // Checkpoints only: lights (without sound or stars) or puts out the checkpoint.
    void ResetCheckpoint(bool lit);

    bool popped = false;  // checkpoint: lit
    // The ring of stars of a checkpoint just reached, until its last star is gone.
    std::unique_ptr<ParticleSystem> psystem;

private:
    void Light();
};

}  // namespace pibbet
