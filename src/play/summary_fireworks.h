// The summary's fireworks: star and confetti bursts behind the panel, each started after
// its own random delay and replaced somewhere else as soon as it has burnt out, until the
// summary exits.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/display.h"
#include "world/particle_system.h"

namespace pibbet {

class MusicMan;
class Timers;

class SummaryFireworks {
public:
    static constexpr double kMaxDelayMs = 2000;

    SummaryFireworks(Timers& timers, MusicMan& music, std::shared_ptr<Group> layer, double width,
                     double height, std::minstd_rand& random);
    ~SummaryFireworks();

    // `pairs` star bursts and as many confetti bursts, each after its own delay, with a bang.
    void Launch(int pairs);
    // Runs and draws every burst; a burnt-out one is replaced at once, silently.
    void Update(double dt);
    // From now on a delayed burst starts nothing.
    void Stop() { stopped_ = true; }

    static const char* const kSounds[3];

    std::vector<std::unique_ptr<ParticleSystem>> psystems;

private:
    void Start(int type);
    std::unique_ptr<ParticleSystem> Make(int type, double x, double y);
    int Whole(double low, double high);

    Timers& timers_;
    MusicMan& music_;
    std::shared_ptr<Group> layer_;
    double width_, height_;
    std::minstd_rand& random_;
    bool stopped_ = false;
};

}  // namespace pibbet
