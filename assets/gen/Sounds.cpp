// Every sound is built from a few oscillators, noise and filters. Loops are
// made seamless either by silence at both ends (cries, beats, the music) or
// by folding the tail of the sound back over its head (hums, scrubbing).
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double SR = kSampleRate;

using Buf = std::vector<float>;

size_t samples(double seconds) {
    return static_cast<size_t>(seconds * SR + 0.5);
}

struct Noise {
    std::minstd_rand rng;
    explicit Noise(unsigned seed) : rng(seed) {}
    float operator()() { return std::uniform_real_distribution<float>(-1, 1)(rng); }
};

// RBJ biquad band-pass (constant peak gain).
struct BandPass {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double f, double q) { set(f, q); }
    void set(double f, double q) {
        double w = kTwoPi * f / SR, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0, b1 = 0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return static_cast<float>(y);
    }
};

struct LowPass {
    double a, y = 0;
    explicit LowPass(double f) : a(1 - std::exp(-kTwoPi * f / SR)) {}
    float operator()(float x) { return static_cast<float>(y += a * (x - y)); }
};

// Attack / decay envelope of a struck sound.
double pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Smooth 0..1..0 window over [0, len].
double window(double t, double len, double fade) {
    if (t < 0 || t > len) return 0;
    double a = std::min(1.0, t / fade), b = std::min(1.0, (len - t) / fade);
    return std::min(a, b);
}

void mixInto(Buf& out, const Buf& in, size_t at, float gain = 1, bool wrap = false) {
    for (size_t i = 0; i < in.size(); ++i) {
        size_t j = at + i;
        if (j >= out.size()) {
            if (!wrap) break;
            j %= out.size();
        }
        out[j] += in[i] * gain;
    }
}

void normalise(Buf& b, float peak = 0.89f) {
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : b) v *= peak / m;
}

// Folds the last `fade` seconds over the first ones so the end runs into
// the start without a step.
Buf loopFold(Buf b, double fade) {
    size_t f = samples(fade);
    if (b.size() <= 2 * f) return b;
    size_t n = b.size() - f;
    for (size_t i = 0; i < f; ++i) {
        double t = static_cast<double>(i) / f;
        b[i] = static_cast<float>(b[i] * t + b[n + i] * (1 - t));
    }
    b.resize(n);
    return b;
}

double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

Buf note(double freq, double dur, double attack, double decay, int shape, double vibrato = 0) {
    Buf b(samples(dur));
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double f = freq * (1 + vibrato * std::sin(kTwoPi * 5.5 * t));
        ph += f / SR;
        double x = ph - std::floor(ph), v;
        switch (shape) {
            case 0:
                v = std::sin(kTwoPi * x);
                break;  // sine
            case 1:
                v = 4 * std::abs(x - 0.5) - 1;
                break;  // triangle
            case 2:
                v = x < 0.5 ? 0.6 : -0.6;
                break;  // square
            default:
                v = std::sin(kTwoPi * x) + 0.35 * std::sin(2 * kTwoPi * x);
                break;  // bell-ish
        }
        b[i] = static_cast<float>(v * pluck(t, attack, decay) * window(t, dur, 0.004));
    }
    return b;
}

// A sung vowel: a glottal pulse train through three formant filters.
Buf voice(double dur, std::function<double(double)> pitch, std::function<double(double)> amp,
          std::vector<std::pair<double, double>> formants, double breath, unsigned seed) {
    Buf b(samples(dur));
    std::vector<BandPass> f;
    for (auto [freq, q] : formants) f.emplace_back(freq, q);
    Noise n(seed);
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        ph += pitch(t) / SR;
        double x = ph - std::floor(ph);
        double src = (x < 0.4 ? std::sin(M_PI * x / 0.4) : 0) - 0.25 + breath * n();
        double y = 0;
        for (size_t k = 0; k < f.size(); ++k) y += f[k](static_cast<float>(src)) / (1 + k * 0.6);
        b[i] = static_cast<float>(y * amp(t));
    }
    return b;
}

// ---------------------------------------------------------------- sounds

// A cheerful loop of 32 bars at 120 bpm (64 s): tune A, tune B, tune A with
// a glockenspiel, a bridge, and two closing bars that ring out to silence,
// so the loop point is a musical breath and no encoder padding can click.
Buf music() {
    const double beat = 0.5, bar = 4 * beat;
    struct Chord {
        int root;  // 0 = C ... 11 = B
        bool minor;
    };
    const Chord C{0, false}, Dm{2, true}, Em{4, true}, F{5, false}, G{7, false}, Am{9, true};
    const std::vector<Chord> chords = {C, G, Am, F, C, G, Am, F,  F, C, Dm, G, F, C, Dm, G, C,
                                       G, Am, F, C, G, Am, F, Am, Em, F, C, Dm, G, C, C};
    const int bars = static_cast<int>(chords.size());
    Buf out(samples(bars * bar), 0);
    auto put = [&](const Buf& b, double t, float gain) { mixInto(out, b, samples(t), gain); };
    auto triad = [](Chord c) {
        std::vector<int> n = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
        for (int& k : n) k = 55 + ((k + 12 - 7) % 12);  // inside G3..F#4
        return n;
    };
    Noise noise(7);
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        const bool last = b == bars - 1, lastTwo = b >= bars - 2;
        const bool tuneB = b >= 8 && b < 16, glock = b >= 16 && b < 24, bridge = b >= 24 && b < 30;
        const int root = 36 + chords[b].root + (chords[b].root > 7 ? -12 : 0) + 12;
        // bass: root, octave, fifth, octave; the last bar only sounds its root
        const int bassLine[4] = {root, root + 12, root + 7, root + 12};
        for (int k = 0; k < (last ? 1 : 4); ++k)
            put(note(midi(bassLine[k]), last ? 1.8 : 0.45, 0.006, last ? 0.5 : 0.16, 1), t0 + k * beat, 0.5f);
        // chords: off-beat stabs, a held chord to close
        for (int k : triad(chords[b])) {
            if (last) {
                put(note(midi(k + 12), 1.9, 0.03, 0.55, 0), t0, 0.08f);
                continue;
            }
            for (int h = 0; h < 4; ++h)
                put(note(midi(k + 12), 0.24, 0.006, 0.09, 1), t0 + h * beat + beat / 2, bridge ? 0.06f : 0.085f);
        }
        if (glock) {
            const std::vector<int> n = triad(chords[b]);
            const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < 8; ++e)
                put(note(midi(n[arp[e]] + 24), 0.3, 0.002, 0.12, 0), t0 + e * beat / 2, 0.07f);
        }
        // drums: kick on 1 and 3, clap on 2 and 4 after the first tune, shaker eighths
        if (last) continue;
        for (int k : {0, 2}) {
            Buf kick(samples(0.16));
            double ph = 0;
            for (size_t i = 0; i < kick.size(); ++i) {
                double t = i / SR;
                ph += (48 + 90 * std::exp(-t / 0.03)) / SR;
                kick[i] = static_cast<float>(std::sin(kTwoPi * ph) * pluck(t, 0.003, 0.05));
            }
            put(kick, t0 + k * beat, 0.45f);
        }
        if (b >= 8 && !lastTwo)
            for (int k : {1, 3}) {
                Buf clap(samples(0.12));
                BandPass bp(1600, 1.1);
                for (size_t i = 0; i < clap.size(); ++i) clap[i] = bp(noise()) * static_cast<float>(pluck(i / SR, 0.002, 0.03));
                put(clap, t0 + k * beat, tuneB ? 0.35f : 0.28f);
            }
        for (int e = 0; e < 8; ++e) {
            Buf sh(samples(0.05));
            LowPass lp(6000);
            for (size_t i = 0; i < sh.size(); ++i) {
                float x = noise();
                sh[i] = (x - lp(x)) * static_cast<float>(pluck(i / SR, 0.002, 0.012));
            }
            put(sh, t0 + e * beat / 2, e % 2 ? 0.1f : 0.16f);
        }
    }
    // the tunes: (note, beats); 0 is a rest
    const std::vector<std::pair<int, double>> tuneA = {
        {76, 1},   {79, 0.5}, {81, 0.5}, {79, 1}, {76, 1},   {74, 1}, {79, 1},   {71, 1},   {74, 1},
        {72, 1},   {76, 0.5}, {81, 0.5}, {81, 1}, {79, 1},   {77, 1.5}, {76, 0.5}, {74, 1}, {72, 1},
        {76, 1},   {79, 0.5}, {81, 0.5}, {79, 1}, {84, 1},   {83, 1}, {81, 0.5}, {79, 0.5}, {74, 2},
        {76, 0.5}, {77, 0.5}, {79, 1},   {81, 1}, {84, 1},   {81, 1}, {79, 1},   {77, 1},   {74, 1}};
    const std::vector<std::pair<int, double>> tuneB = {
        {81, 1}, {81, 0.5}, {79, 0.5}, {77, 1},   {81, 1},   {79, 1}, {76, 1},   {72, 2},
        {74, 0.5}, {76, 0.5}, {77, 1}, {81, 1},   {77, 1},   {79, 2}, {71, 1},   {74, 1},
        {84, 1}, {81, 0.5}, {77, 0.5}, {81, 1},   {84, 1},   {79, 1.5}, {76, 0.5}, {79, 1}, {76, 1},
        {77, 1}, {76, 1},   {74, 1},   {77, 1},   {79, 1},   {77, 0.5}, {76, 0.5}, {74, 2}};
    const std::vector<std::pair<int, double>> bridge = {
        {84, 1.5}, {83, 0.5}, {81, 2}, {79, 1.5}, {77, 0.5}, {76, 2}, {77, 1}, {81, 1}, {84, 1}, {81, 1},
        {79, 1},   {76, 1},   {79, 2}, {77, 1},   {76, 1},   {74, 1}, {76, 1}, {77, 1}, {79, 1}, {81, 1}, {83, 1}};
    const std::vector<std::pair<int, double>> ending = {{84, 2}, {79, 1}, {76, 1}, {72, 4}};
    double t = 0;
    auto sing = [&](const std::vector<std::pair<int, double>>& tune, float gain, int shape) {
        for (auto [m, beats] : tune) {
            double d = beats * beat;
            if (m) put(note(midi(m), d * 0.95 + 0.15, 0.01, beats >= 4 ? 0.7 : 0.35, shape, 0.004), t, gain);
            t += d;
        }
    };
    sing(tuneA, 0.3f, 3);
    sing(tuneB, 0.3f, 3);
    sing(tuneA, 0.26f, 0);
    sing(bridge, 0.3f, 3);
    sing(ending, 0.3f, 3);
    // everything has rung out by the loop point
    const size_t tail = samples(0.6);
    for (size_t i = 0; i < tail; ++i) out[out.size() - tail + i] *= static_cast<float>(1.0 - double(i) / tail);
    normalise(out, 0.8f);
    return out;
}

Buf click(double f0, double f1, double dur, unsigned seed) {
    Buf b(samples(dur));
    Noise n(seed);
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR, k = t / dur;
        ph += (f0 + (f1 - f0) * k) / SR;
        b[i] = static_cast<float>((std::sin(kTwoPi * ph) + 0.25 * n() * (t < 0.004)) * pluck(t, 0.002, dur / 4));
    }
    normalise(b, 0.8f);
    return b;
}

Buf woodblock() {
    Buf b(samples(0.14));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        b[i] = static_cast<float>((std::sin(kTwoPi * 1150 * t) + 0.5 * std::sin(kTwoPi * 2380 * t)) *
                                  pluck(t, 0.003, 0.025));
    }
    normalise(b, 0.8f);
    return b;
}

Buf fanfare() {
    Buf out(samples(2.2), 0);
    const double notes[][3] = {{67, 0.0, 0.16}, {72, 0.16, 0.16}, {76, 0.32, 0.16}, {79, 0.48, 1.4}};
    for (const auto& n : notes) {
        for (int h : {0, 12}) {
            Buf s = note(midi(n[0] + h), n[2] + 0.3, 0.02, n[2] > 1 ? 0.9 : 0.2, h ? 0 : 2, 0.006);
            mixInto(out, s, samples(n[1]), h ? 0.25f : 0.35f);
        }
    }
    for (int k : {60, 64, 67}) mixInto(out, note(midi(k), 1.5, 0.05, 0.8, 1), samples(0.48), 0.25f);
    for (int i = 0; i < 10; ++i)
        mixInto(out, note(midi(96 + (i * 5) % 12), 0.2, 0.002, 0.06, 0), samples(0.5 + i * 0.11), 0.12f);
    normalise(out);
    return out;
}

Buf creak() {
    Buf out(samples(1.3), 0);
    BandPass bp(900, 3);
    double ph = 0;
    Noise n(3);
    for (size_t i = 0; i < samples(1.0); ++i) {
        double t = i / SR;
        double f = 170 + 60 * std::sin(kTwoPi * 1.3 * t) + 30 * std::sin(kTwoPi * 7 * t);
        ph += f / SR;
        double saw = 2 * (ph - std::floor(ph)) - 1;
        double stick = 0.6 + 0.4 * std::sin(kTwoPi * 23 * t);
        out[i] = bp(static_cast<float>(saw * stick + 0.1 * n())) * static_cast<float>(window(t, 1.0, 0.08));
    }
    // the door bumps against its stop
    for (size_t i = 0; i < samples(0.25); ++i) {
        double t = i / SR;
        out[samples(1.0) + i] += static_cast<float>(std::sin(kTwoPi * 70 * t) * pluck(t, 0.003, 0.06) * 1.5);
    }
    normalise(out);
    return out;
}

Buf hum(double dur) {
    Buf b(samples(dur + 0.2));
    Noise n(11);
    BandPass bp(2400, 2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double lfo = 0.75 + 0.25 * std::sin(kTwoPi * 2 * t);
        b[i] = static_cast<float>(
            (0.5 * std::sin(kTwoPi * 110 * t) + 0.3 * std::sin(kTwoPi * 220 * t) + 0.15 * std::sin(kTwoPi * 330 * t)) *
                lfo +
            0.25 * bp(n()) + 0.12 * std::sin(kTwoPi * 880 * t) * lfo);
    }
    b = loopFold(b, 0.2);
    normalise(b, 0.7f);
    return b;
}

Buf heartbeat() {
    Buf b(samples(0.9), 0);
    for (auto [at, f, g] : {std::tuple{0.02, 55.0, 1.0}, {0.3, 48.0, 0.7}}) {
        for (size_t i = 0; i < samples(0.2); ++i) {
            double t = i / SR;
            double f2 = f * (1 + 0.6 * std::exp(-t / 0.02));
            b[samples(at) + i] += static_cast<float>(g * std::sin(kTwoPi * f2 * t) * pluck(t, 0.006, 0.05));
        }
    }
    normalise(b);
    return b;
}

Buf tickTock() {
    Buf b(samples(1.0), 0);
    for (auto [at, f] : {std::pair{0.01, 2600.0}, {0.51, 1800.0}})
        for (size_t i = 0; i < samples(0.05); ++i) {
            double t = i / SR;
            b[samples(at) + i] += static_cast<float>(std::sin(kTwoPi * f * t) * pluck(t, 0.0005, 0.006));
        }
    normalise(b, 0.7f);
    return b;
}

Buf monitorBeep() {
    Buf b(samples(1.0), 0);
    for (size_t i = 0; i < samples(0.14); ++i) {
        double t = i / SR;
        b[i + samples(0.01)] = static_cast<float>(std::sin(kTwoPi * 1000 * t) * window(t, 0.14, 0.01) * 0.6);
    }
    return b;
}

Buf spray() {
    Buf b(samples(1.5), 0);
    Noise n(21);
    BandPass bp(3000, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        b[i] = bp(n()) * static_cast<float>(window(t, 1.5, 0.1) * (0.7 + 0.3 * std::sin(kTwoPi * 9 * t)));
    }
    std::minstd_rand r(5);
    for (int k = 0; k < 14; ++k) {
        double at = 0.1 + std::uniform_real_distribution<double>(0, 1.2)(r);
        double f = std::uniform_real_distribution<double>(500, 1300)(r);
        Buf s(samples(0.05));
        double ph = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = i / SR;
            ph += f * (1 + t * 20) / SR;
            s[i] = static_cast<float>(std::sin(kTwoPi * ph) * pluck(t, 0.002, 0.012));
        }
        mixInto(b, s, samples(at), 0.5f);
    }
    normalise(b, 0.8f);
    return b;
}

Buf zap() {
    Buf b(samples(0.9));
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double f = 300 + 1700 * std::exp(-t / 0.12) + 60 * std::sin(kTwoPi * 30 * t);
        ph += f / SR;
        // a saw built from its harmonics below 7 kHz: a raw saw's edges ring
        // past full scale once encoded
        double saw = 0;
        for (int k = 1; k * f < 7000; ++k) saw -= std::sin(kTwoPi * k * ph) / k;
        saw *= 2 / M_PI;
        b[i] = static_cast<float>((0.6 * saw + 0.4 * std::sin(kTwoPi * ph * 2)) * window(t, 0.9, 0.06) *
                                  (0.5 + 0.5 * std::exp(-t / 0.3)));
    }
    normalise(b, 0.7f);
    return b;
}

Buf snip() {
    Buf b(samples(0.7), 0);
    Noise n(31);
    for (double at : {0.05, 0.38}) {
        Buf s(samples(0.18));
        BandPass bp(5000, 1.5);
        for (size_t i = 0; i < s.size(); ++i) {
            double t = i / SR;
            s[i] = static_cast<float>(bp(n()) * pluck(t, 0.001, 0.02) +
                                      0.4 * (std::sin(kTwoPi * 3100 * t) + std::sin(kTwoPi * 4650 * t)) *
                                          pluck(t, 0.001, 0.05));
        }
        mixInto(b, s, samples(at));
    }
    normalise(b, 0.8f);
    return b;
}

Buf squirt() {
    Buf b(samples(0.7));
    Noise n(41);
    BandPass bp(1500, 2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        bp.set(1200 + 3000 * t, 2);
        b[i] = static_cast<float>(bp(n()) * window(t, 0.7, 0.05) * (1 - t));
    }
    mixInto(b, click(1800, 1400, 0.03, 2), 0, 0.4f);
    normalise(b, 0.75f);
    return b;
}

Buf gasp() {
    // "haaa": breath first, then a falling voiced vowel
    Buf b = voice(
        0.95, [](double t) { return 300 - 80 * t; },
        [](double t) { return std::min(1.0, t / 0.12) * std::exp(-std::max(0.0, t - 0.35) / 0.25); },
        {{850, 5}, {1250, 6}, {2700, 8}}, 0.9, 51);
    normalise(b, 0.8f);
    return b;
}

Buf sparkle() {
    Buf out(samples(1.0), 0);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) mixInto(out, note(midi(notes[i]), 0.45, 0.003, 0.18, 3), samples(i * 0.08), 0.35f);
    Noise n(61);
    BandPass bp(7000, 3);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / SR;
        out[i] += bp(n()) * static_cast<float>(0.15 * window(t, 0.9, 0.1));
    }
    normalise(out, 0.8f);
    return out;
}

Buf scrub() {
    // four strokes a second: the modulation's period divides the loop
    Buf b(samples(1.0 + 0.1));
    Noise n(71);
    BandPass bp(1800, 1.2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double stroke = std::pow(std::abs(std::sin(M_PI * 4 * t)), 1.5);
        b[i] = bp(n()) * static_cast<float>(0.25 + 0.75 * stroke);
    }
    b = loopFold(b, 0.1);
    normalise(b, 0.7f);
    return b;
}

Buf cry() {
    // two "waah"s, each fading to nothing, so the loop's seam is silent
    Buf out(samples(2.4), 0);
    for (auto [at, len, f0] : {std::tuple{0.05, 1.0, 430.0}, {1.25, 0.95, 460.0}}) {
        Buf w = voice(
            len,
            [f0 = f0, len = len](double t) {
                return f0 + 60 * std::sin(M_PI * t / len) + 14 * std::sin(kTwoPi * 6.5 * t);
            },
            [len = len](double t) { return window(t, len, 0.12) * (0.8 + 0.2 * std::sin(M_PI * t / len)); },
            {{1000, 4}, {1700, 6}, {3200, 8}}, 0.15, 81);
        mixInto(out, w, samples(at));
    }
    normalise(out, 0.8f);
    return out;
}

Buf laugh() {
    Buf out(samples(2.0), 0);
    for (int k = 0; k < 6; ++k) {
        double f0 = 560 - k * 18;
        Buf h = voice(
            0.13, [f0](double t) { return f0 - 200 * t; }, [](double t) { return window(t, 0.13, 0.03); },
            {{900, 4}, {1400, 6}, {2900, 8}}, 0.45, 91 + k);
        mixInto(out, h, samples(0.08 + k * 0.19));
    }
    normalise(out, 0.8f);
    return out;
}

// A bright arpeggio and a shimmer to play under the spoken "Good job!".
Buf cheer() {
    Buf out(samples(1.6), 0);
    const int up[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) mixInto(out, note(midi(up[i]), 0.5, 0.004, 0.16, 3), samples(0.02 + i * 0.085), 0.4f);
    for (int k : {84, 88, 91}) mixInto(out, note(midi(k), 1.25, 0.04, 0.45, 0, 0.006), samples(0.36), 0.22f);
    Noise n(97);
    BandPass bp(8000, 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] += bp(n()) * static_cast<float>(0.12 * window(i / SR - 0.3, 1.1, 0.3));
    normalise(out, 0.8f);
    return out;
}

// The encoder pads both ends of an MP3 with silence, and a loop plays that
// padding too: every sound, looped or not, fades in over 3 ms and out over
// 25 ms so that nothing steps from a loud sample to silence.
std::function<Buf()> soft(std::function<Buf()> make) {
    return [make] {
        Buf b = make();
        const size_t in = std::min(b.size(), samples(0.003)), out = std::min(b.size(), samples(0.025));
        for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(double(i) / in);
        for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(double(i) / out);
        return b;
    };
}

std::vector<SoundEntry> build() {
    std::vector<SoundEntry> table = {
        {"BG.mp3", music, "", true, "64 s loop, 120 bpm, ringing out to silence at the loop point"},
        {"button.mp3", [] { return click(900, 620, 0.12, 1); }, "", false, "button click"},
        {"Tap_Sound.mp3", [] { return click(500, 1100, 0.09, 2); }, "", false, "wardrobe tap"},
        {"Button Tap.wav", woodblock, "", false, "tap on the syringe"},
        {"Complete.wav", fanfare, "", false, "fanfare"},
        {"good job.mp3", cheer, "Good job!", false, "spoken by two voices over a little jingle"},
        {"dooropen.mp3", creak, "", false, "creaking door"},
        {"xray.mp3", [] { return hum(2.0); }, "", true, "machine hum"},
        {"heart.mp3", heartbeat, "", true, "lub-dub, silent ends"},
        {"clock.mp3", tickTock, "", true, "tick-tock"},
        {"ecg.mp3", monitorBeep, "", true, "monitor beep once a second"},
        {"water.mp3", spray, "", false, "water spray"},
        {"laser.mp3", zap, "", false, "laser zap"},
        {"scissor.mp3", snip, "", false, "two snips"},
        {"injection.mp3", squirt, "", false, "squirt"},
        {"haaa.mp3", gasp, "", false, "gasp"},
        {"Mixup.mp3", sparkle, "", false, "magic sparkle"},
        {"Mask.mp3", scrub, "", true, "scrubbing loop"},
        {"babycry.mp3", cry, "", true, "baby crying, silent ends"},
        {"babylaugh.mp3", laugh, "", true, "baby giggles, silent ends"},
    };
    for (auto& e : table) e.synth = soft(e.synth);
    return table;
}

}  // namespace

const std::vector<SoundEntry>& soundTable() {
    static const std::vector<SoundEntry> table = build();
    return table;
}

const SoundEntry* findSound(const std::string& name) {
    for (const auto& s : soundTable())
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<unsigned char> encodeWav(const std::vector<float>& samplesIn, int rate) {
    std::vector<unsigned char> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    out.reserve(44 + samplesIn.size() * 2);
    const uint32_t dataBytes = static_cast<uint32_t>(samplesIn.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : samplesIn) {
        int s = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return out;
}

}  // namespace assetgen
