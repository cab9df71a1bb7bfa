/*
 * Turns a Voice into samples and reshapes buffers in place. Render advances a phase once per
 * sample, reads the waveform from it, then applies the envelope and gain. The mixers add such
 * buffers together, growing the destination as needed, while the filters and the echo carry state
 * forward from sample to sample. Limit, the fades and TrimTail finish a sound. Times in seconds
 * become sample counts through kRate.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace pibbet::sound {

// A xorshift generator: the same state gives the same sequence, and a state of zero would stay
// zero. The low 24 bits are scaled to run from -1 to just under 1.
double Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / double(0x800000) - 1;
}

double Note(int midi) {
    // Twelve steps double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

// PolyBLEP: rounds off a wave's jump over the sample it falls in, which keeps square and
// saw waves from folding their harmonics back below the Nyquist frequency.
double Blep(double phase, double dt) {
    // Just after the jump the correction runs from -1 up to 0, and just before it from 0 up to 1.
    // With dt 0.1, phase 0.05 gives -0.25 and phase 0.95 gives 0.25.
    if (phase < dt) {
        double x = phase / dt;
        return x + x - x * x - 1;
    }
    if (phase > 1 - dt) {
        double x = (phase - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

// Attack, release and decay multiply, so they may overlap in a short voice without a jump. Halfway
// through, the attack stands at 0.5 and the squared release at 0.25.
double Envelope(const Voice& v, double t) {
    double env = 1;
    if (t < v.attack) {
        double x = t / v.attack;
        env = x * x * (3 - 2 * x);
    }
    double left = v.seconds - t;
    if (left < v.release) {
        double y = std::max(0.0, left / v.release);
        env *= y * y;
    }
    if (v.decay > 0) env *= std::exp(-v.decay * t);
    return env;
}

}  // namespace

Buffer Render(const Voice& v) {
    size_t n = size_t(v.seconds * kRate);
    Buffer out(n);
    // Seeding from the voice's own pitch and length makes equal voices render equally.
    Noise noise(unsigned(v.f0 * 13 + v.seconds * 1000));
    double phase = 0, held = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate, u = n > 1 ? double(i) / (n - 1) : 0;
        // A curve below 1 moves most of the pitch early: from 150 to 45 Hz with curve 0.3, a tenth
        // of the way in is already near 97 Hz.
        double f = v.f0 + (v.f1 - v.f0) * std::pow(u, v.curve);
        if (v.vibrato > 0)
            f *= std::pow(2.0, v.vibrato * std::sin(2 * M_PI * v.vibratoRate * t) / 12);
        // The cap of 0.5 keeps Blep's two zones from overlapping; prev lets the noise case notice
        // the phase wrapping.
        double prev = phase, dt = std::min(0.5, f / kRate);
        phase += f / kRate;
        phase -= std::floor(phase);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(2 * M_PI * phase);
                break;
            case Wave::Square: {
                // Phase counted from the falling edge and wrapped into 0 to 1: with duty 0.25,
                // phase 0.3 gives 0.05 and phase 0.1 gives 0.85.
                double fall = phase - v.duty + (phase < v.duty ? 1 : 0);
                s = 0.7 * ((phase < v.duty ? 1 : -1) + Blep(phase, dt) - Blep(fall, dt));
                break;
            }
            case Wave::Triangle:
                s = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::Saw:
                // The saw drops where the phase wraps, so the correction is subtracted, unlike at
                // the square's rising edge.
                s = 2 * phase - 1 - Blep(phase, dt);
                break;
            case Wave::Noise:
                // Sample-and-hold at the voice's pitch gives tunable, crunchy noise.
                if (phase < prev) held = noise.Next();
                s = held;
                break;
        }
        out[i] = float(s * Envelope(v, t) * v.gain);
    }
    return out;
}

void Mix(Buffer& dst, const Buffer& src, size_t at, double gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

void MixAt(Buffer& dst, const Buffer& src, double seconds, double gain) {
    // Negative starts are clamped to 0 first, since converting a negative double to size_t is
    // undefined.
    Mix(dst, src, size_t(std::max(0.0, seconds) * kRate), gain);
}

void LowPass(Buffer& b, double cutoff) {
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), y = 0;
    for (float& s : b) s = float(y += a * (s - y));
}

void HighPass(Buffer& b, double cutoff) {
    // Tracks the low part as LowPass does and subtracts it; a second call steepens the slope.
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), low = 0;
    for (float& s : b) {
        low += a * (s - low);
        s = float(s - low);
    }
}

void Echo(Buffer& b, double delaySeconds, double feedback, int repeats) {
    size_t d = size_t(delaySeconds * kRate);
    size_t n = b.size();
    b.resize(n + d * repeats, 0);
    // Going forward, b[i - d] already holds earlier echoes, so feedback 0.3 yields 0.3, 0.09,
    // 0.027; repeats only sets how much tail is added.
    for (size_t i = d; i < b.size(); ++i) b[i] += float(b[i - d] * feedback);
}

void Limit(Buffer& b, double ceiling) {
    const size_t n = b.size(), ahead = size_t(0.002 * kRate);
    if (n == 0) return;
    std::vector<double> gain(n, 1);
    // The gain each sample needs, reached `ahead` samples early.
    for (size_t i = 0; i < n; ++i) {
        double need = std::abs(b[i]) > ceiling ? ceiling / std::abs(b[i]) : 1;
        for (size_t j = i >= ahead ? i - ahead : 0; j <= i; ++j) gain[j] = std::min(gain[j], need);
    }
    const double fall = 1 - std::exp(-3.0 / double(ahead)),
                 rise = 1 - std::exp(-1 / (0.06 * kRate));
    // Running backwards slopes the gain down ahead of each dip, and the next pass lets it recover
    // over about 60 ms. Both only ever lower a gain, so the ceiling still holds.
    for (size_t i = n - 1; i-- > 0;)
        gain[i] = std::min(gain[i], gain[i + 1] + (1 - gain[i + 1]) * fall);
    for (size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], gain[i - 1] + (1 - gain[i - 1]) * rise);
    for (size_t i = 0; i < n; ++i) b[i] = float(b[i] * gain[i]);
}

void Normalize(Buffer& b, double peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::abs(s));
    // Silence has no peak to scale and would divide by zero.
    if (m <= 0) return;
    for (float& s : b) s = float(s * peak / m);
}

void FadeIn(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), size_t(seconds * kRate));
    for (size_t i = 0; i < n; ++i) b[i] *= float(double(i) / n);
}

void FadeOut(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), size_t(seconds * kRate));
    // The last sample is scaled by 1/n, not quite zero.
    for (size_t i = 0; i < n; ++i) b[b.size() - n + i] *= float(1.0 - double(i) / n);
}

// The floor is relative to the peak, so 0.001 means 60 dB below it. An all-zero buffer keeps its
// length, as 0 is not below 0.
void TrimTail(Buffer& b, double floor) {
    float m = 0;
    for (float s : b) m = std::max(m, std::abs(s));
    size_t end = b.size();
    while (end > 0 && std::abs(b[end - 1]) < floor * m) --end;
    b.resize(end);
}

}  // namespace pibbet::sound
