/*
 * Runs one emitter, whose kind is settled once, when the constructor copies a table row into the
 * fields. LoadContent creates the group and the first particles, so it must run before Update if
 * they are to have images. Update applies the kind's extra rule, may add a particle, then steps
 * the live ones: a one-shot emitter empties a dead particle's slot, a continuous one starts it
 * over. Draw then moves the images to the new positions.
 */
#include "world/particle_system.h"

#include <algorithm>
#include <cmath>

#include "core/world_random.h"
#include "platform/log.h"

namespace pibbet {

namespace {

// Every emitter draws from the world's one stream, so two bursts of a kind never look alike.
double Uniform(double low, double high) {
    return low + (high - low) * RandomUnit();
}

}  // namespace

ParticleSystem::ParticleSystem(double x, double y, int type_) : type(type_), center(x, y) {
    struct KindRow {
        int type;
        bool oneShot;
        const char* image;
        int count;
        std::optional<int> start;
        Rule init;
        Rule extra;
    };
    static constexpr KindRow kinds[] = {
        {Type_StarExplosion, true, "particle_star.png", 15, 15, &ParticleSystem::InitBurst,
         nullptr},
        {Type_ConfettiExplosion, true, "confetti_flake.png", 50, 50, &ParticleSystem::InitBurst,
         nullptr},
        {Type_FlameTrail, false, "particle_speck.png", 40, std::nullopt, &ParticleSystem::InitTrail,
         nullptr},
        {Type_StarTrail, false, "particle_star.png", 20, std::nullopt, &ParticleSystem::InitTrail,
         nullptr},
        {Type_SpikePeg, true, "ouchpow.png", 1, 1, &ParticleSystem::InitPow,
         &ParticleSystem::PowFade},
        {Type_CheckpointStar, true, "particle_star.png", 8, 1, &ParticleSystem::InitRing,
         &ParticleSystem::RingFade},
    };
    for (const KindRow& k : kinds) {
        if (k.type != type) continue;
        oneShot = k.oneShot;
        textureName = k.image;
        particleCount = k.count;
        startCount = k.start;
        InitParticle_ = k.init;
        UpdateAdditional_ = k.extra;
        return;
    }
    Log("ParticleSystem: unknown kind {}, making nothing", type);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::CreateParticle(Particle* particle) {
    if (!InitParticle_) return;
    if (particle) {
        (this->*InitParticle_)(*particle);
        // Particle::Update returns before ShowLook when a particle dies, so without this call a
        // revived one would keep its old look until its next step.
        particle->ShowLook();
        return;
    }
    auto made = std::make_unique<Particle>();
    made->LoadContent(displayGroup.get(), textureName);
    (this->*InitParticle_)(*made);
    made->ShowLook();
    particles.push_back(std::move(made));
}

void ParticleSystem::LoadContent(Group* layer) {
    if (!layer) return;
    displayGroup = Group::Create(layer);
    displayGroup->x = center.x;
    displayGroup->y = center.y;
    const int first = startCount.value_or(particleCount / 2);
    for (int i = 0; i < first; ++i) CreateParticle();
}

void ParticleSystem::Update(double dt) {
    if (UpdateAdditional_) {
        // Runs before the step because Particle::Update blends the start and end values this rule
        // rewrites.
        for (const auto& p : particles) {
            if (p) (this->*UpdateAdditional_)(*p);
        }
    }
    // at most one new particle a frame; dead one-shot particles count as made
    if (static_cast<int>(particles.size()) < particleCount) {
        createTimer -= dt;
        if (createTimer <= 0) {
            // Restarts in full, without carrying over the excess: a frame of 0.2 s still adds one
            // particle, not four.
            createTimer = CreateInterval;
            CreateParticle();
        }
    }
    for (auto& p : particles) {
        if (!p) continue;
        p->Update(dt);
        if (!p->Dead()) continue;
        if (oneShot) {
            p->Remove();
            p.reset();
            // The empty slot still counts in particles.size() while the target drops, so no
            // replacement is made: 15 slots against a count of 14.
            --particleCount;
        } else {
            CreateParticle(p.get());
        }
    }
}

void ParticleSystem::Draw() {
    for (const auto& p : particles) {
        if (p) p->Draw();
    }
}

void ParticleSystem::CleanUp() {
    if (displayGroup) displayGroup->Remove();
    displayGroup.reset();
}

void ParticleSystem::InitBurst(Particle& p) {
    p.pos = {Uniform(-15, 15), Uniform(-15, 15)};
    // Speed grows with the distance from the centre, so the burst spreads: a particle at (10, -4)
    // starts at (150, -60).
    p.vel = p.pos * 15;
    p.acc.y = 200;
    p.startScale = p.endScale = 1;
    p.startAlpha = 1;
    p.endAlpha = 0.2;
    p.rotSpeed = RandomWhole(180, 360);
    p.rotation = RandomWhole(0, 360);
    if (type == Type_ConfettiExplosion) {
        const auto r = static_cast<std::uint8_t>(RandomWhole(0, 255));
        const auto g = static_cast<std::uint8_t>(RandomWhole(0, 255));
        const auto b = static_cast<std::uint8_t>(RandomWhole(0, 255));
        p.tint = {r, g, b, 255};
    } else {
        p.tint = {255, 255, 75, 255};
    }
    p.lifeMax = 1 + Uniform(0, 1);
    p.life = p.lifeMax;
}

// Also restarts used particles, so pos and vel, changed by the last life, are set afresh. A new
// awayVec affects only particles started after it is set.
void ParticleSystem::InitTrail(Particle& p) {
    p.pos = {Uniform(-13, 13), Uniform(-13, 13)};
    p.vel = awayVec * 550;
    p.acc.y = 200;
    p.startScale = p.endScale = 0.6;
    p.startAlpha = 1;
    p.endAlpha = 0.5;
    p.rotation = RandomWhole(0, 360);
    p.tint = RandomUnit() > 0.5 ? Color{255, 255, 255, 255} : Color{255, 255, 0, 255};
    p.lifeMax = Uniform(0, 0.75);
    p.life = p.lifeMax;
}

void ParticleSystem::InitPow(Particle& p) {
    p.pos = {0, 0};
    p.startScale = 0.1;
    // PowFade ends this growth after a quarter of the life, when the scale is about 0.25 * 4 +
    // 0.75 * 0.1 = 1.075, and holds it at 1.
    p.endScale = 4;
    p.startAlpha = p.endAlpha = 1;
    p.tint = kWhite;
    p.rotation = RandomWhole(1, 360);
    p.lifeMax = 0.6;
    p.life = p.lifeMax;
}

void ParticleSystem::InitRing(Particle& p) {
    p.pos = {0, 0};
    Vector2 vel(0, -300 * distanceMultiplier);
    // Eight stars in steps of 45 degrees, from 0 to 315, close the circle once.
    vel.RotateDegrees(counter * 45);
    p.vel = vel;
    ++counter;
    p.startScale = p.endScale = distanceMultiplier;
    p.startAlpha = p.endAlpha = 1;
    p.rotSpeed = 360;
    // a far ring is bluer; the channel cannot go below 0
    const double blue = std::clamp(200 - (distanceMultiplier - 1) * 50, 0.0, 255.0);
    // A distanceMultiplier of 1 gives blue 200, 3 gives 100, and 5 or more gives 0.
    p.tint = {255, 255, static_cast<std::uint8_t>(blue), 255};
    p.lifeMax = 1;
    p.life = p.lifeMax;
}

// The start values are set anew every frame from the share of life spent, so the pow holds
// its size and opacity and fades only in its last frames. At the very end (life 0) the
// share is 1 and 1 / (1 - e) has no value: the rule waits for the particle to die.
void ParticleSystem::PowFade(Particle& p) {
    if (!(p.life > 0) || p.life > 0.75 * p.lifeMax) return;
    const double e = (p.lifeMax - p.life) / p.lifeMax;
    // Particle::Update takes dt off life before blending, so alpha becomes (life - dt) / life:
    // with steps of 0.02 s, 0.95 at life 0.4 and 0.5 at life 0.04.
    p.startAlpha = 1 / (1 - e);
    p.endAlpha = 0;
    p.startScale = p.endScale = 1;
}

// With InitRing's life of 1 s, the stars fly for about 0.2 s, some 60 units at a multiplier of 1,
// then stand still, and fade as in PowFade from life 0.7 on.
void ParticleSystem::RingFade(Particle& p) {
    if (!(p.life > 0)) return;
    if (p.life <= 0.7 * p.lifeMax) {
        const double e = (p.lifeMax - p.life) / p.lifeMax;
        p.startAlpha = 1 / (1 - e);
        p.endAlpha = 0;
        p.startScale = p.startAlpha * distanceMultiplier;
        p.endScale = 0.1;
    } else if (p.life <= 0.8 * p.lifeMax) {
        p.vel = {0, 0};
        p.acc.y = 0;
    }
}

}  // namespace pibbet
