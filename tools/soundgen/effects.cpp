/*
 * Builds the game's sound effects from synthesized voices and hands them out as a table of
 * recipes. Small helpers shape a Voice, render it to a Buffer, then layer, offset and filter
 * buffers into a click, a whoosh or a jingle; Effects() pairs each file name with a Kind and the
 * function that makes the sound. The order of calls matters inside a recipe: a filter, echo or
 * fade works on what has been mixed in so far, and layers added later stay untouched by it.
 */
#include "effects.h"

#include <cmath>

namespace pibbet::sound {
namespace {

Voice V(Wave w, double f0, double f1, double seconds, double gain = 0.5) {
    Voice v;
    v.wave = w;
    v.f0 = f0;
    v.f1 = f1;
    v.seconds = seconds;
    v.gain = gain;
    v.release = std::min(0.1, seconds * 0.5);
    return v;
}

// The noise lasts 0.012 s of the 0.035 s, so it colours only the onset.
Buffer Click() {
    Voice v = V(Wave::Square, 1800, 900, 0.035, 0.5);
    v.decay = 60;
    Buffer b = Render(v);
    Mix(b, Render(V(Wave::Noise, 8000, 8000, 0.012, 0.25)));
    return b;
}

// A plucked plastic "tok" at a pitch, for pegs.
Buffer Tok(double f, double bright) {
    // The body's two frequencies derive from f, as does the overtone at three times f, so the
    // timbre keeps its proportions at every pitch. bright scales only the overtone's gain: 1 gives
    // 0.25, 0.5 gives 0.125.
    Voice v = V(Wave::Triangle, f * 1.5, f, 0.15, 0.6);
    v.decay = 22;
    v.curve = 0.3;
    Buffer b = Render(v);
    Voice h = V(Wave::Sine, f * 3, f * 3, 0.05, 0.25 * bright);
    h.decay = 60;
    Mix(b, Render(h));
    return b;
}

// Vibrato on top of the move from f0 to f1 gives the springy wobble.
Buffer Boing(double f0, double f1, double seconds) {
    Voice v = V(Wave::Sine, f0, f1, seconds, 0.6);
    v.vibrato = 1.2;
    v.vibratoRate = 18;
    v.decay = 3;
    v.curve = 0.5;
    return Render(v);
}

// Four saws with first frequencies 900, 780, 660 and 540 all share 200 as the second. Their
// vibrato rates differ too, 45, 52, 59 and 66, so they do not wobble in step. At 0.25 gain each, a
// fifth saw would add noticeably to the level.
Buffer Zap(double seconds) {
    Buffer b;
    for (int k = 0; k < 4; ++k) {
        Voice v = V(Wave::Saw, 900 - k * 120, 200, seconds, 0.25);
        v.vibrato = 3;
        v.vibratoRate = 45 + k * 7;
        Mix(b, Render(v));
    }
    Voice n = V(Wave::Noise, 4000, 1500, seconds, 0.3);
    Mix(b, Render(n));
    return b;
}

Buffer Squish() {
    Buffer b = Render(V(Wave::Noise, 900, 150, 0.35, 0.6));
    // Filtered before the sine is mixed in, so only the noise is dulled.
    LowPass(b, 1200);
    Voice v = V(Wave::Sine, 220, 70, 0.3, 0.5);
    v.vibrato = 2;
    v.vibratoRate = 25;
    Mix(b, Render(v));
    return b;
}

// Noise and tone both rise over the same 1.2 s, with slow attacks so the pull swells instead of
// starting hard. The low-pass touches the noise alone, as the tone joins after it.
Buffer Suction() {
    Voice v = V(Wave::Noise, 600, 6000, 1.2, 0.5);
    v.attack = 0.3;
    v.curve = 1.5;
    Buffer b = Render(v);
    LowPass(b, 3000);
    Voice w = V(Wave::Sine, 150, 900, 1.2, 0.35);
    w.attack = 0.2;
    w.curve = 2;
    Mix(b, Render(w));
    return b;
}

Buffer Whoosh(double seconds, double f0, double f1) {
    Voice v = V(Wave::Noise, f0, f1, seconds, 0.6);
    // Attack and release together fill the whole length, leaving no steady part: 0.3 s swells for
    // 0.12 and dies away for 0.18. This replaces the release that V() chose.
    v.attack = seconds * 0.4;
    v.release = seconds * 0.6;
    Buffer b = Render(v);
    LowPass(b, 2500);
    return b;
}

// Notes one after another, each a bell-like tone.
Buffer Jingle(const std::vector<int>& notes, double step, Wave w = Wave::Triangle,
              double ring = 0.3) {
    // Notes start step apart but last step + ring, so they overlap. Two notes at 0.07 with a ring
    // of 0.3 start at 0 and 0.07, last 0.37 each and end at 0.44. An empty list gives an empty
    // buffer.
    Buffer b;
    for (size_t i = 0; i < notes.size(); ++i) {
        Voice v = V(w, Note(notes[i]), Note(notes[i]), step + ring, 0.45);
        v.decay = 6;
        MixAt(b, Render(v), i * step);
        // A quieter sine twelve note numbers higher, at a third of the main gain, gives the bell
        // colour.
        Voice h = V(Wave::Sine, Note(notes[i] + 12), Note(notes[i] + 12), step + ring, 0.15);
        h.decay = 9;
        MixAt(b, Render(h), i * step);
    }
    return b;
}

// A launch hiss, a bang at 0.22 s just before the hiss ends at 0.25, then ten crackles from about
// 0.45 s on. The seed varies more than the crackle: seed 1 starts the hiss at 3400 and filters the
// bang at 2100, seed 3 uses 4200 and 2700.
Buffer Firework(unsigned seed) {
    Buffer b = Render(V(Wave::Noise, 3000 + seed * 400, 800, 0.25, 0.4));
    Buffer bang = Render(V(Wave::Noise, 2500, 300, 0.6, 0.8));
    LowPass(bang, 1800 + seed * 300);
    MixAt(b, bang, 0.22);
    Noise n(seed);
    for (int k = 0; k < 10; ++k) {
        // Pitch and timing draw from one noise sequence in turn, so adding or dropping a draw
        // changes every later crackle.
        Voice c = V(Wave::Sine, 2500 + n.Next() * 800, 2000, 0.05, 0.15);
        MixAt(b, Render(c), 0.45 + k * 0.05 + n.Next() * 0.02);
    }
    return b;
}

// noise is the gain of the hit's noise layer; zero or less leaves that layer out.
Buffer Drum(double f, double seconds, double noise) {
    Voice v = V(Wave::Sine, f * 2.5, f, seconds, 0.8);
    v.curve = 0.2;
    v.decay = 12;
    Buffer b = Render(v);
    if (noise > 0) {
        Voice n = V(Wave::Noise, 6000, 6000, seconds, noise);
        n.decay = 25;
        Mix(b, Render(n));
    }
    return b;
}

// Fourteen ticks of 0.04 s, one every 0.045 s, with a small random offset so they do not sound
// mechanical. The fixed seed belongs to the sound: another one gives a different rattle.
Buffer Rattle() {
    Buffer b;
    Noise n(4);
    for (int k = 0; k < 14; ++k) {
        Voice v = V(Wave::Noise, 3500 + n.Next() * 1000, 2000, 0.04, 0.4);
        v.decay = 50;
        MixAt(b, Render(v), k * 0.045 + n.Next() * 0.01);
    }
    return b;
}

// The rocket of the beat-level flight, played as a loop: its end runs straight into its start.
Buffer RocketLoop() {
    // Two seconds are kept; the extra 0.2 s is rendered only to feed the cross-fade and is cut off
    // at the end.
    const size_t loop = size_t(2.0 * kRate), fade = size_t(0.2 * kRate);
    Buffer b(loop + fade);
    Noise n(7);
    for (float& s : b) s = float(n.Next());
    LowPass(b, 900);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // Added after the low-pass, so the hum is not filtered. Its level swings between 0.15 and
        // 0.25. Both 110 and 4 cycles a second fit whole numbers of times into two seconds, so the
        // hum meets itself at the seam; a changed frequency should keep to that.
        b[i] +=
            float(0.25 * std::sin(2 * M_PI * 110 * t) * (0.8 + 0.2 * std::sin(2 * M_PI * 4 * t)));
    }
    // Cross-fade: the first samples blend from what follows the loop's end into the start.
    for (size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the first sample becomes b[loop], the one that follows the
        // loop's last. Halfway the two are mixed evenly, and by the end of the fade the start's
        // own samples have taken over.
        double w = double(i) / fade;
        b[i] = float(b[i] * w + b[loop + i] * (1 - w));
    }
    b.resize(loop);
    return b;
}

// Filtered twice at the same cutoff, to take off more of the hiss than one pass would. The ends
// are left raw, so callers fade the tail themselves.
Buffer Ambience(unsigned seed, double cutoff, double seconds) {
    Buffer b(size_t(seconds * kRate));
    Noise n(seed);
    for (float& s : b) s = float(n.Next() * 0.4);
    LowPass(b, cutoff);
    LowPass(b, cutoff);
    return b;
}

}  // namespace

// The entries carry functions, not samples, so building the table renders nothing by itself. The
// one entry with a fourth value of true is the rocket, whose buffer is made to loop.
std::vector<Recipe> Effects() {
    std::vector<Recipe> r = {
        {"menuclick.mp3", Kind::Interface, Click},
        {"flip_level_screens.mp3", Kind::Interface, [] { return Whoosh(0.3, 800, 5000); }},
        {"hat_change.mp3", Kind::Interface,
         [] {
             return Jingle({72, 79}, 0.07);
         }},
        {"buy_shop.mp3", Kind::Reward,
         [] {
             Buffer b = Jingle({76, 84}, 0.06, Wave::Square, 0.2);
             Mix(b, Render(V(Wave::Noise, 7000, 7000, 0.05, 0.2)));
             return b;
         }},
        {"change_controls.mp3", Kind::Interface,
         [] {
             return Jingle({67, 72, 67}, 0.06);
         }},
        {"pause_resume.mp3", Kind::Interface,
         [] {
             return Jingle({79, 72}, 0.08);
         }},
        {"startlevel.mp3", Kind::Event,
         [] {
             return Jingle({60, 64, 67, 72}, 0.08);
         }},
        {"endlevel.mp3", Kind::Reward,
         [] {
             return Jingle({72, 76, 79, 84, 88}, 0.09, Wave::Square, 0.5);
         }},
        {"zapdeath.mp3", Kind::Death, [] { return Zap(0.6); }},
        {"squish.mp3", Kind::Death, Squish},
        {"fall1.mp3", Kind::Death, [] { return Render(V(Wave::Sine, 1400, 300, 0.9, 0.45)); }},
        {"fall2.mp3", Kind::Death,
         [] {
             Voice v = V(Wave::Triangle, 1200, 250, 1.0, 0.5);
             v.vibrato = 0.4;
             return Render(v);
         }},
        {"whistle_fall.mp3", Kind::Event,
         [] { return Render(V(Wave::Sine, 2000, 500, 1.3, 0.4)); }},
        {"suck.mp3", Kind::Event, Suction},
        {"fwoomp.mp3", Kind::Event,
         [] {
             // The whoosh runs from high to low here, with a low sine beneath for the thump.
             Buffer b = Whoosh(0.35, 3000, 300);
             Mix(b, Render(V(Wave::Sine, 120, 50, 0.3, 0.6)));
             return b;
         }},
        {"anchor.mp3", Kind::Event,
         [] {
             Buffer b = Render(V(Wave::Square, 300, 280, 0.05, 0.4));
             Voice ring = V(Wave::Sine, 1250, 1240, 0.35, 0.3);
             ring.decay = 12;
             // The ring enters 0.01 s in, while the knock still sounds, so the two are heard as
             // one strike.
             MixAt(b, Render(ring), 0.01);
             return b;
         }},
        {"peg_kill.mp3", Kind::Death,
         [] {
             Buffer b = Render(V(Wave::Noise, 5000, 1500, 0.15, 0.5));
             MixAt(b, Render(V(Wave::Square, 500, 120, 0.2, 0.35)), 0.02);
             return b;
         }},
        {"wallhit.mp3", Kind::Event, [] { return Drum(90, 0.18, 0.2); }},
        {"bounce.mp3", Kind::Event, [] { return Boing(180, 520, 0.45); }},
        {"boost.mp3", Kind::Event,
         [] {
             Buffer b = Whoosh(0.4, 1000, 7000);
             Mix(b, Render(V(Wave::Square, 300, 1200, 0.3, 0.25)));
             return b;
         }},
        {"tile_bloop.wav", Kind::Event,
         [] {
             Voice v = V(Wave::Sine, 300, 600, 0.18, 0.6);
             v.curve = 0.4;
             return Render(v);
         }},
        {"checkpoint.mp3", Kind::Reward,
         [] {
             return Jingle({79, 84, 91}, 0.07, Wave::Sine, 0.5);
         }},
        {"gumdrop.mp3", Kind::Reward,
         [] {
             return Jingle({84, 88, 91, 96}, 0.05, Wave::Sine, 0.3);
         }},
        {"hat_get.mp3", Kind::Reward,
         [] {
             return Jingle({67, 71, 74, 79, 83}, 0.07, Wave::Square, 0.4);
         }},
        {"level_best.mp3", Kind::Reward,
         [] {
             return Jingle({72, 72, 79, 84}, 0.12, Wave::Square, 0.6);
         }},
        {"medal_shine.mp3", Kind::Reward,
         [] {
             Buffer b = Jingle({96, 100, 103, 108}, 0.04, Wave::Sine, 0.6);
             // Applied once all four notes are in, so the whole run echoes rather than single
             // notes.
             Echo(b, 0.09, 0.35, 3);
             return b;
         }},
        {"score_calculating.mp3", Kind::Event,
         [] {
             Buffer b;
             // Sixteen rising notes, 72 to 87. Each lasts 0.05 s of its 0.08 s slot, so they stay
             // separate, and the run ends at 1.25 s.
             for (int k = 0; k < 16; ++k) {
                 Voice v = V(Wave::Square, Note(72 + k), Note(72 + k), 0.05, 0.3);
                 v.duty = 0.25;
                 MixAt(b, Render(v), k * 0.08);
             }
             return b;
         }},
        {"firework1.mp3", Kind::Event, [] { return Firework(1); }},
        {"firework2.mp3", Kind::Event, [] { return Firework(2); }},
        {"firework3.mp3", Kind::Event, [] { return Firework(3); }},
        {"powerup_skip.wav", Kind::Ambience, RocketLoop, true},
        {"powerup_skip.mp3", Kind::Event,
         [] {
             // Shares its base name with the looped rocket above; only the extension tells the two
             // apart.
             Buffer b = Whoosh(0.6, 500, 6000);
             Mix(b, Render(V(Wave::Square, 200, 1600, 0.5, 0.2)));
             return b;
         }},
        {"powerup_slow.mp3", Kind::Event,
         [] {
             Voice v = V(Wave::Triangle, 800, 150, 0.8, 0.5);
             v.vibrato = 0.8;
             v.vibratoRate = 5;
             return Render(v);
         }},
        {"powerup_nokill.mp3", Kind::Event,
         [] {
             Buffer b = Render(V(Wave::Square, 600, 80, 0.6, 0.35));
             LowPass(b, 2000);
             return b;
         }},
        {"powerup.mp3", Kind::Reward,
         [] {
             return Jingle({60, 67, 72, 79, 84}, 0.05, Wave::Square, 0.3);
         }},
        {"pop.mp3", Kind::Event,
         [] {
             Voice v = V(Wave::Sine, 900, 300, 0.08, 0.7);
             v.curve = 0.3;
             return Render(v);
         }},
        {"swoosh.mp3", Kind::Event, [] { return Whoosh(0.4, 600, 4000); }},
        {"whip.mp3", Kind::Event,
         [] {
             Buffer b = Whoosh(0.15, 2000, 8000);
             // The crack lands at 0.14 s, as the 0.15 s swish runs out.
             MixAt(b, Render(V(Wave::Noise, 9000, 3000, 0.05, 0.8)), 0.14);
             return b;
         }},
        {"kapow.mp3", Kind::Event,
         [] {
             Buffer b = Drum(60, 0.5, 0.6);
             LowPass(b, 3000);
             return b;
         }},
        {"rattle.mp3", Kind::Event, Rattle},
        {"keys.mp3", Kind::Event,
         [] {
             Buffer b = Rattle();
             // The same rattle with its lows removed, so a change to Rattle() changes the keys
             // too.
             HighPass(b, 2000);
             return b;
         }},
        {"knob_turning.mp3", Kind::Interface,
         [] {
             Buffer b;
             for (int k = 0; k < 8; ++k) MixAt(b, Click(), k * 0.09, 0.6);
             return b;
         }},
        {"volume.mp3", Kind::Interface, [] { return Jingle({76}, 0.05, Wave::Sine, 0.1); }},
        {"door_open.mp3", Kind::Event,
         [] {
             Voice v = V(Wave::Saw, 140, 190, 0.9, 0.35);
             v.vibrato = 0.5;
             v.vibratoRate = 9;
             Buffer b = Render(v);
             LowPass(b, 1200);
             // The thud comes at 0.85 s, just before the creak ends at 0.9, and after the filter,
             // so it keeps its edge.
             MixAt(b, Drum(70, 0.2, 0.1), 0.85);
             return b;
         }},
        {"coin_slot.mp3", Kind::Event,
         [] {
             Buffer b = Render(V(Wave::Noise, 3000, 1200, 0.2, 0.3));
             MixAt(b, Drum(200, 0.1, 0.1), 0.2);
             return b;
         }},
        {"coin_drop.mp3", Kind::Event,
         [] {
             Buffer b;
             for (int k = 0; k < 5; ++k) {
                 Voice v = V(Wave::Sine, 2600, 2550, 0.2, 0.4 / (k + 1));
                 v.decay = 15;
                 // Bounces that close up: offsets 0, 0.12, 0.192, 0.235 and 0.261, each gap 0.6 of
                 // the one before. The gain falls alongside as 0.4 / (k + 1), from 0.4 to 0.08.
                 MixAt(b, Render(v), 0.3 * (1 - std::pow(0.6, k)));
             }
             return b;
         }},
        {"coin_touch.mp3", Kind::Event, [] { return Jingle({93}, 0.05, Wave::Sine, 0.25); }},
        {"coin_shine.wav", Kind::Reward,
         [] {
             Buffer b = Jingle({100, 103, 108}, 0.05, Wave::Sine, 0.4);
             Echo(b, 0.08, 0.3, 2);
             return b;
         }},
        {"ding.wav", Kind::Reward, [] { return Jingle({88}, 0.1, Wave::Sine, 0.9); }},
        {"awooga.mp3", Kind::Event,
         [] {
             Buffer b;
             for (int k = 0; k < 2; ++k) {
                 Voice v = V(Wave::Saw, 220, 330, 0.45, 0.4);
                 v.curve = 0.5;
                 // Two cries of 0.45 s placed 0.55 apart leave a gap of 0.1 s between them.
                 MixAt(b, Render(v), k * 0.55);
             }
             LowPass(b, 1800);
             return b;
         }},
        {"oooh.mp3", Kind::Event,
         [] {
             Buffer b;
             // Three voices sound at once, on notes 60, 64 and 67, each paired with a note two
             // lower. A gain of 0.25 each keeps their sum at 0.75.
             for (int k : {0, 4, 7}) {
                 Voice v = V(Wave::Triangle, Note(60 + k), Note(58 + k), 1.2, 0.25);
                 v.attack = 0.2;
                 v.vibrato = 0.3;
                 Mix(b, Render(v));
             }
             LowPass(b, 1500);
             return b;
         }},
        {"child_blink.mp3", Kind::Event,
         [] {
             return Jingle({84, 79}, 0.06, Wave::Sine, 0.2);
         }},
        {"day1.mp3", Kind::Event,
         [] {
             return Jingle({72, 76, 79, 76, 84}, 0.15, Wave::Sine, 0.6);
         }},
        {"day2.mp3", Kind::Event,
         [] {
             return Jingle({74, 78, 81, 86}, 0.15, Wave::Sine, 0.6);
         }},
        {"night.mp3", Kind::Ambience,
         [] {
             Buffer b = Ambience(9, 300, 2.5);
             Buffer crickets;
             for (int k = 0; k < 6; ++k) {
                 Voice v = V(Wave::Sine, 4200, 4200, 0.12, 0.12);
                 v.vibrato = 1;
                 v.vibratoRate = 60;
                 // Six chirps from 0.2 to 2.1 s, gathered in a buffer of their own. They are mixed
                 // in before the fade, so the last one dies away with the night instead of
                 // standing out.
                 MixAt(crickets, Render(v), 0.2 + k * 0.38);
             }
             Mix(b, crickets);
             FadeOut(b, 0.5);
             return b;
         }},
        {"streetnoise.mp3", Kind::Ambience,
         [] {
             Buffer b = Ambience(12, 500, 3.0);
             Voice horn = V(Wave::Square, 392, 392, 0.3, 0.15);
             // The horn is over by 1.5 s, well before the closing 0.6 s fade of the 3 s street.
             MixAt(b, Render(horn), 1.2);
             FadeOut(b, 0.6);
             return b;
         }},
    };
    // Adds peg_norm1 to peg_norm4 and peg_pulse1 to peg_pulse4 on notes 67, 69, 71 and 73.
    for (int k = 1; k <= 4; ++k) {
        // Four pegs, four pitches of one grab so repeats do not drone.
        double f = Note(67 + (k - 1) * 2);
        // f is captured by value: the recipe runs after this loop turn has ended, when a reference
        // would dangle.
        r.push_back(
            {"peg_norm" + std::to_string(k) + ".mp3", Kind::Event, [f] { return Tok(f, 1); }});
        r.push_back({"peg_pulse" + std::to_string(k) + ".mp3", Kind::Event, [f] {
                         // Pitched 1.26 times higher and with half the overtone, so a pulse
                         // differs from the plain grab of the same peg.
                         Buffer b = Tok(f * 1.26, 0.5);
                         Voice z = V(Wave::Square, f * 2, f * 2.5, 0.1, 0.15);
                         z.duty = 0.2;
                         MixAt(b, Render(z), 0.02);
                         return b;
                     }});
    }
    return r;
}

}  // namespace pibbet::sound
