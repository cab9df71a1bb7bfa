// Bursts and trails of particles: stars and confetti, the "pow" of a kill peg, the ring of
// stars at a goal, and the flame and star trails of the beat-level flight.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vector2.h"
#include "platform/display.h"
#include "world/particle.h"

namespace pibbet {

class ParticleSystem {
public:
    enum Kind : int {
        Type_StarExplosion = 1,
        Type_ConfettiExplosion = 2,
        Type_FlameTrail = 3,
        Type_StarTrail = 4,
        Type_SpikePeg = 5,
        Type_CheckpointStar = 6,
    };
    static constexpr double CreateInterval = 0.05;

    // An emitter of that kind at (x, y), not yet in any display group. An unknown kind is
    // logged and makes nothing.
    ParticleSystem(double x, double y, int type);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Initialises particle again, or (nullptr) makes, loads and appends a new one.
    void CreateParticle(Particle* particle = nullptr);
    // A group at center in layer, with the first startCount particles.
    void LoadContent(Group* layer);
    void Update(double dt);
    void Draw();
    // Removes the display group.
    void CleanUp();

    std::shared_ptr<Group> displayGroup;
    int type;
    // In order of making; a one-shot emitter leaves an empty slot where a particle died.
    std::vector<std::unique_ptr<Particle>> particles;
    Vector2 center;
    double createTimer = CreateInterval;
    bool oneShot = true;
    std::string textureName;
    // One-shot: particles still to live. Continuous: how many it keeps alive.
    int particleCount = 0;
    std::optional<int> startCount;  // none: half of particleCount
    Vector2 awayVec{-1, 0};         // trails: unit direction the particles fly
    double distanceMultiplier = 1;  // rings
    int counter = 0;                // rings: stars made so far

private:
    using Rule = void (ParticleSystem::*)(Particle&);
    void InitBurst(Particle& p);
    void InitTrail(Particle& p);
    void InitPow(Particle& p);
    void InitRing(Particle& p);
    void PowFade(Particle& p);
    void RingFade(Particle& p);

    Rule InitParticle_ = nullptr;
    Rule UpdateAdditional_ = nullptr;
};

}  // namespace pibbet
