// The music: short looping pieces for the menus and the three acts, written by a tiny
// sequencer (bass, music-box arpeggio, toy lead, drums) from a chord plan per piece.
#include <cmath>

#include "effects.h"

namespace pibbet::sound {
namespace {

struct Piece {
    std::string file;
    int bpm;
    int root;  // MIDI note of the key
    bool minor;
    std::vector<int> chords;   // scale degree (0-6) of each bar of one 4-bar phrase, A part
    std::vector<int> chordsB;  // B part
    unsigned seed;
    bool drums;
    Wave lead;
    double leadGain;
};

int Scale(const Piece& p, int degree) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int d = degree - oct * 7;
    return p.root + oct * 12 + (p.minor ? minor[d] : major[d]);
}

// A note held for `len` seconds that then dies away over `tail`, past its slot, so no voice
// ever stops dead.
void Note(Buffer& out, Wave w, int midi, double start, double len, double tail, double gain,
          double decay, double duty = 0.5, double vibrato = 0) {
    Voice v;
    v.wave = w;
    v.f0 = v.f1 = sound::Note(midi);
    v.seconds = len + tail;
    v.gain = gain;
    v.attack = 0.006;
    v.release = tail;
    v.decay = decay;
    v.duty = duty;
    v.vibrato = vibrato;
    MixAt(out, Render(v), start);
}

void Kick(Buffer& out, double at) {
    Voice v;
    v.wave = Wave::Sine;
    v.f0 = 150;
    v.f1 = 45;
    v.curve = 0.3;
    v.seconds = 0.22;
    v.gain = 0.7;
    v.decay = 10;
    MixAt(out, Render(v), at);
}

void Snare(Buffer& out, double at, double gain) {
    Voice n;
    n.wave = Wave::Noise;
    n.f0 = n.f1 = 7000;
    n.seconds = 0.16;
    n.gain = gain;
    n.decay = 22;
    Buffer b = Render(n);
    HighPass(b, 900);
    MixAt(out, b, at);
}

// A closed hi-hat: bright noise, all above 6 kHz.
void Hat(Buffer& out, double at, double gain) {
    Voice n;
    n.wave = Wave::Noise;
    n.f0 = n.f1 = 18000;
    n.seconds = 0.06;
    n.attack = 0.001;
    n.release = 0.03;
    n.gain = gain;
    n.decay = 45;
    Buffer b = Render(n);
    HighPass(b, 6000);
    HighPass(b, 6000);
    MixAt(out, b, at);
}

Buffer Compose(const Piece& p) {
    double beat = 60.0 / p.bpm;
    const int bars = 16;
    Buffer out, lead;
    // A deterministic walk picks the melody; the same seed gives the same tune every build.
    Noise dice(p.seed);
    auto roll = [&](int n) { return int((dice.Next() + 1) / 2 * n) % n; };
    // One 2-bar motif of rhythm (in eighths: 1 = note starts) reused with new pitches.
    std::vector<int> rhythm(16);
    for (int i = 0; i < 16; ++i) rhythm[i] = (i % 4 == 0) || roll(3) == 0;
    std::vector<int> contour(16);
    int pos = 4;
    for (int i = 0; i < 16; ++i) {
        pos += roll(5) - 2;
        pos = std::max(0, std::min(9, pos));
        contour[i] = pos;
    }
    for (int bar = 0; bar < bars; ++bar) {
        bool partB = bar >= 8;
        const std::vector<int>& plan = partB ? p.chordsB : p.chords;
        int degree = plan[bar % plan.size()];
        double t0 = bar * 4 * beat;
        int root = Scale(p, degree);
        int third = Scale(p, degree + 2), fifth = Scale(p, degree + 4);
        // Bass: root on 1 and 3, fifth leading in on the 4-and.
        Note(out, Wave::Triangle, root - 24, t0, beat * 1.4, 0.15, 0.45, 1.5);
        Note(out, Wave::Triangle, root - 24, t0 + 2 * beat, beat * 1.1, 0.15, 0.4, 1.5);
        Note(out, Wave::Triangle, fifth - 24, t0 + 3.5 * beat, beat * 0.4, 0.1, 0.35, 2);
        // Music box: the chord broken in eighths, an octave up.
        const int arp[] = {root, third, fifth, third + 12, fifth, third, root + 12, fifth};
        for (int e = 0; e < 8; ++e) {
            Note(out, Wave::Sine, arp[e] + 12, t0 + e * beat / 2, beat * 1.2, 0.3, 0.12, 4);
        }
        // Lead: the motif, pitches snapped to the scale around the chord; the B part climbs.
        // Each note releases into the next one's start, and the phrase's last rings out.
        for (int e = 0; e < 8; ++e) {
            int step = (bar % 2) * 8 + e;
            if (!rhythm[step]) continue;
            if (bar % 4 == 3 && e >= 4) break;  // breathe at the phrase end
            int len = 1;
            while (step + len < 16 && !rhythm[step + len] && len < 4) ++len;
            int d = degree + contour[step] - 2 + (partB ? 2 : 0);
            if (e % 4 == 0) d = degree + 2 * (contour[step] % 3);  // chord tone on the beat
            bool last = bar % 4 == 3 && e + len >= 4;
            Note(lead, p.lead, Scale(p, d) + 12, t0 + e * beat / 2, len * beat / 2 * 0.85,
                 last ? beat : 0.06, p.leadGain, 1.2, 0.25, 0.15);
        }
        if (p.drums) {
            for (int b = 0; b < 4; ++b) {
                if (b % 2 == 0)
                    Kick(out, t0 + b * beat);
                else
                    Snare(out, t0 + b * beat, 0.3);
                Hat(out, t0 + (b + 0.5) * beat, 0.12);
            }
        }
    }
    // A dotted-eighth echo fills the lead's rests as a room would.
    Echo(lead, beat * 0.75, 0.3, 3);
    Mix(out, lead);
    // Loop: whatever rings past the end comes back in at the start. Filtering first keeps the
    // filter's own start-up off the seam.
    LowPass(out, 14000);
    size_t loop = size_t(bars * 4 * beat * kRate);
    if (out.size() > loop) {
        for (size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
    }
    out.resize(loop);
    return out;
}

}  // namespace

std::vector<Recipe> Music() {
    const std::vector<Piece> pieces = {
        {"MenuMusic.wav", 112, 60, false, {0, 5, 3, 4}, {3, 4, 0, 5}, 11, true, Wave::Square, 0.22},
        {"Act1a.wav", 126, 65, false, {0, 3, 4, 0}, {5, 3, 1, 4}, 23, true, Wave::Square, 0.2},
        {"Act1b.wav", 134, 67, false, {0, 4, 5, 3}, {1, 4, 0, 4}, 37, true, Wave::Square, 0.2},
        {"Act2b.wav", 96, 57, true, {0, 5, 2, 6}, {3, 0, 4, 4}, 41, false, Wave::Triangle, 0.3},
        {"Act3a.wav", 142, 62, true, {0, 6, 5, 4}, {3, 5, 6, 4}, 53, true, Wave::Square, 0.2},
        {"intro_to_outro.wav",
         88,
         60,
         false,
         {0, 3, 5, 4},
         {3, 0, 1, 4},
         67,
         false,
         Wave::Triangle,
         0.3},
    };
    std::vector<Recipe> r;
    for (const Piece& p : pieces)
        r.push_back({p.file, Kind::Music, [p] { return Compose(p); }, true});
    return r;
}

}  // namespace pibbet::sound
