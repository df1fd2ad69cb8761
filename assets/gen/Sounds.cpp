// Every sound is built from a few oscillators, noise and filters. Loops are
// made seamless either by silence at both ends (cries, beats) or by folding
// the tail of the sound back over its head (hums, scrubbing, music).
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

Buf music() {
    // 8 bars of 4/4 at 120 bpm: 16 s. I-V-vi-IV twice; notes that ring past
    // the end wrap round to the start, so the loop is seamless.
    const double beat = 0.5;
    Buf out(samples(16.0), 0);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const int bass[4] = {48, 43, 45, 41};
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        double t0 = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            mixInto(out, note(midi(bass[c] - (b % 2 ? 0 : 12) + 12), 0.45, 0.005, 0.18, 1), samples(t0 + b * beat),
                    0.55, true);
            // off-beat chord stabs
            for (int k = 0; k < 3; ++k)
                mixInto(out, note(midi(chords[c][k] + 12), 0.22, 0.005, 0.08, 2), samples(t0 + b * beat + beat / 2),
                        0.09, true);
        }
        // shaker on eighths
        Noise n(bar + 7);
        for (int e = 0; e < 8; ++e) {
            Buf s(samples(0.05));
            LowPass lp(6000);
            for (size_t i = 0; i < s.size(); ++i) {
                float x = n();
                s[i] = (x - lp(x)) * static_cast<float>(pluck(i / SR, 0.001, 0.012));
            }
            mixInto(out, s, samples(t0 + e * beat / 2), e % 2 ? 0.12f : 0.2f, true);
        }
    }
    // a bouncy tune in C major, two phrases
    const double mel[][2] = {{72, 1},   {76, 0.5}, {79, 0.5}, {81, 1},   {79, 1},   {74, 1}, {76, 0.5}, {74, 0.5},
                             {71, 1},   {72, 1},   {69, 1},   {72, 0.5}, {76, 0.5}, {77, 1}, {76, 0.5}, {74, 0.5},
                             {72, 2},   {72, 1},   {76, 0.5}, {79, 0.5}, {84, 1},   {83, 1}, {79, 1},   {81, 0.5},
                             {79, 0.5}, {76, 1},   {77, 1},   {76, 0.5}, {74, 0.5}, {72, 1}, {74, 1},   {72, 3}};
    double t = 0;
    for (const auto& m : mel) {
        double d = m[1] * beat;
        mixInto(out, note(midi(m[0]), d * 0.95 + 0.15, 0.01, 0.35, 3, 0.004), samples(t), 0.32, true);
        t += d;
    }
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
                                  pluck(t, 0.001, 0.025));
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
        double saw = 2 * (ph - std::floor(ph)) - 1;
        b[i] = static_cast<float>((0.6 * saw + 0.4 * std::sin(kTwoPi * ph * 2)) * window(t, 0.9, 0.02) *
                                  (0.5 + 0.5 * std::exp(-t / 0.3)));
    }
    normalise(b, 0.75f);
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

std::vector<SoundEntry> build() {
    return {
        {"BG.mp3", music, "", true, "16 s loop, 120 bpm, tails wrapped to the start"},
        {"button.mp3", [] { return click(900, 620, 0.12, 1); }, "", false, "button click"},
        {"Tap_Sound.mp3", [] { return click(500, 1100, 0.09, 2); }, "", false, "wardrobe tap"},
        {"Button Tap.wav", woodblock, "", false, "tap on the syringe"},
        {"Complete.wav", fanfare, "", false, "fanfare"},
        {"good job.mp3", nullptr, "Good job!", false, "spoken"},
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
