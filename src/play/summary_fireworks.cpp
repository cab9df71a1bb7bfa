/*
 * Turns one call of Launch into a show that runs by itself. Launch only sets timers; when one
 * fires, Start adds a particle system to psystems and plays a bang. Update then moves and draws
 * the systems and refills the slot of a burnt-out one, so the vector grows in Start alone and does
 * not shrink while the object lives. The timer callbacks hold a bare pointer to this object, so it
 * must stay alive as long as one of them can still fire.
 */
#include "play/summary_fireworks.h"

#include <cmath>

#include "platform/timer.h"
#include "services/music_man.h"

namespace pibbet {

const char* const SummaryFireworks::kSounds[3] = {"firework1.mp3", "firework2.mp3",
                                                  "firework3.mp3"};

SummaryFireworks::SummaryFireworks(Timers& timers, MusicMan& music, std::shared_ptr<Group> layer,
                                   double width, double height, std::minstd_rand& random)
    : timers_(timers),
      music_(music),
      layer_(std::move(layer)),
      width_(width),
      height_(height),
      random_(random) {}

SummaryFireworks::~SummaryFireworks() {
    for (auto& ps : psystems) ps->CleanUp();
}

// Both ends are included. Rounding inwards keeps the result within the real range: Whole(0, 202.5)
// draws 0 to 202. The range must hold at least one whole number.
int SummaryFireworks::Whole(double low, double high) {
    std::uniform_int_distribution<int> d(static_cast<int>(std::ceil(low)),
                                         static_cast<int>(std::floor(high)));
    return d(random_);
}

std::unique_ptr<ParticleSystem> SummaryFireworks::Make(int type, double x, double y) {
    auto ps = std::make_unique<ParticleSystem>(x, y, type);
    ps->LoadContent(layer_.get());
    // Behind the panel.
    if (ps->displayGroup) ps->displayGroup->ToBack();
    return ps;
}

void SummaryFireworks::Launch(int pairs) {
    for (int type : {ParticleSystem::Type_StarExplosion, ParticleSystem::Type_ConfettiExplosion}) {
        for (int i = 0; i < pairs; ++i) {
            // Tied to the layer, so a burst due after the summary is gone does nothing.
            timers_.After(Whole(0, kMaxDelayMs), layer_, [this, type] { Start(type); });
        }
    }
}

void SummaryFireworks::Start(int type) {
    if (stopped_) return;
    // Keep the first bursts off the text column at the panel's right.
    double x = 0.6 * width_, y = 0.5 * height_;
    // The starting point lies inside the barred area, so at least one draw is made. About one draw
    // in six is rejected and repeated.
    while (x > 0.5 * width_ && x < 0.8 * width_ && y > 0.3 * height_) {
        x = Whole(0, width_);
        y = Whole(0, 0.7 * height_);
    }
    psystems.push_back(Make(type, x, y));
    music_.PlaySound(kSounds[Whole(1, 3) - 1]);
}

void SummaryFireworks::Update(double dt) {
    for (auto& ps : psystems) {
        ps->Update(dt);
        ps->Draw();
        if (ps->particleCount > 0) continue;
        int type = ps->type;
        ps->CleanUp();
        // The new system takes the old one's slot through the reference, so the vector is not
        // resized during the loop.
        ps = Make(type, Whole(0, width_), Whole(0, 0.75 * height_));
    }
}

}  // namespace pibbet
