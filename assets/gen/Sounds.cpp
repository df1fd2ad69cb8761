// Every sound is built from a few oscillators, noise and filters. Loops are
// made seamless either by silence at both ends (the cry, the ticks) or by
// sounds that run on across the seam: folding the tail back over the head
// (hums, scrubbing, breath) and notes that wrap round the end (beats,
// giggles, the music). A run-on loop is a whole number of MP3 frames long,
// so that every decoder plays it alike (Mp3Loop.h).
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>

#include "DoorLines.h"
#include "Mp3Loop.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double SR = kSampleRate;

using Buf = std::vector<float>;

size_t samples(double seconds) {
    return static_cast<size_t>(seconds * SR + 0.5);
}

// The length of the whole number of MP3 frames nearest to `seconds`: what a
// run-on loop lasts.
double loopSeconds(double seconds) {
    const double frames = std::max(1.0, std::round(seconds * SR / kMp3FrameSamples));
    return frames * kMp3FrameSamples / SR;
}

// The frequency nearest to `f` that makes a whole number of cycles in `len`
// seconds, so that a tone runs on across a loop's seam.
double cyclesIn(double len, double f) {
    return std::max(1.0, std::round(f * len)) / len;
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

// Scales the sound to a loudness (dB, see loudness()); 0 leaves it. A sound
// whose peaks would pass 0.89 there is held at that peak instead.
void bringTo(Buf& b, double level) {
    if (level == 0 || b.empty()) return;
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    double g = std::pow(10.0, (level - loudness(b)) / 20);
    if (m * g > 0.89) g = 0.89 / m;
    for (float& v : b) v = static_cast<float>(v * g);
}

// Folds the last `fade` seconds over the first ones so the end runs into
// the start without a step. Noise adds by power, not by amplitude, so a
// noisy sound crossfades with equal power or its seam would dip by 3 dB.
Buf loopFold(Buf b, double fade, bool noisy = false) {
    size_t f = samples(fade);
    if (b.size() <= 2 * f) return b;
    size_t n = b.size() - f;
    for (size_t i = 0; i < f; ++i) {
        double t = static_cast<double>(i) / f;
        double in = noisy ? std::sin(M_PI / 2 * t) : t, out = noisy ? std::cos(M_PI / 2 * t) : 1 - t;
        b[i] = static_cast<float>(b[i] * in + b[n + i] * out);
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

// A cheerful loop of 32 bars at 120 bpm (64 s, a whole number of MP3
// frames): tune A, tune B, tune A with a glockenspiel, a bridge, and two
// bars that turn round on the dominant into tune A again. Nothing stops at
// the loop point: the drums go on and the last notes ring on into the first
// bar, as the loop plays them.
Buf music() {
    const double beat = 0.5, bar = 4 * beat;
    struct Chord {
        int root;  // 0 = C ... 11 = B
        bool minor;
    };
    const Chord C{0, false}, Dm{2, true}, Em{4, true}, F{5, false}, G{7, false}, Am{9, true};
    const std::vector<Chord> chords = {C, G, Am, F, C, G, Am, F, F,  C,  Dm, G, F,  C, Dm, G,
                                       C, G, Am, F, C, G, Am, F, Am, Em, F,  C, Dm, G, F,  G};
    const int bars = static_cast<int>(chords.size());
    Buf out(samples(bars * bar), 0);
    auto put = [&](const Buf& b, double t, float gain) { mixInto(out, b, samples(t), gain, true); };
    auto triad = [](Chord c) {
        std::vector<int> n = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
        for (int& k : n) k = 55 + ((k + 12 - 7) % 12);  // inside G3..F#4
        return n;
    };
    Noise noise(7);
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        const bool tuneB = b >= 8 && b < 16, glock = b >= 16 && b < 24, bridge = b >= 24 && b < 30;
        const int root = 36 + chords[b].root + (chords[b].root > 7 ? -12 : 0) + 12;
        // bass: root, octave, fifth, octave
        const int bassLine[4] = {root, root + 12, root + 7, root + 12};
        for (int k = 0; k < 4; ++k) put(note(midi(bassLine[k]), 0.45, 0.006, 0.16, 1), t0 + k * beat, 0.5f);
        // chords: off-beat stabs
        for (int k : triad(chords[b])) {
            for (int h = 0; h < 4; ++h)
                put(note(midi(k + 12), 0.24, 0.006, 0.09, 1), t0 + h * beat + beat / 2, bridge ? 0.06f : 0.085f);
        }
        if (glock) {
            const std::vector<int> n = triad(chords[b]);
            const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < 8; ++e) put(note(midi(n[arp[e]] + 24), 0.3, 0.002, 0.12, 0), t0 + e * beat / 2, 0.07f);
        }
        // drums: kick on 1 and 3, clap on 2 and 4 after the first tune, shaker eighths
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
        if (b >= 8)
            for (int k : {1, 3}) {
                Buf clap(samples(0.12));
                BandPass bp(1600, 1.1);
                for (size_t i = 0; i < clap.size(); ++i)
                    clap[i] = bp(noise()) * static_cast<float>(pluck(i / SR, 0.002, 0.03));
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
        {76, 1},   {79, 0.5}, {81, 0.5}, {79, 1}, {76, 1}, {74, 1},   {79, 1},   {71, 1},   {74, 1},
        {72, 1},   {76, 0.5}, {81, 0.5}, {81, 1}, {79, 1}, {77, 1.5}, {76, 0.5}, {74, 1},   {72, 1},
        {76, 1},   {79, 0.5}, {81, 0.5}, {79, 1}, {84, 1}, {83, 1},   {81, 0.5}, {79, 0.5}, {74, 2},
        {76, 0.5}, {77, 0.5}, {79, 1},   {81, 1}, {84, 1}, {81, 1},   {79, 1},   {77, 1},   {74, 1}};
    const std::vector<std::pair<int, double>> tuneB = {
        {81, 1},   {81, 0.5}, {79, 0.5}, {77, 1},   {81, 1},   {79, 1}, {76, 1}, {72, 2}, {74, 0.5},
        {76, 0.5}, {77, 1},   {81, 1},   {77, 1},   {79, 2},   {71, 1}, {74, 1}, {84, 1}, {81, 0.5},
        {77, 0.5}, {81, 1},   {84, 1},   {79, 1.5}, {76, 0.5}, {79, 1}, {76, 1}, {77, 1}, {76, 1},
        {74, 1},   {77, 1},   {79, 1},   {77, 0.5}, {76, 0.5}, {74, 2}};
    const std::vector<std::pair<int, double>> bridge = {
        {84, 1.5}, {83, 0.5}, {81, 2}, {79, 1.5}, {77, 0.5}, {76, 2}, {77, 1}, {81, 1}, {84, 1}, {81, 1}, {79, 1},
        {76, 1},   {79, 2},   {77, 1}, {76, 1},   {74, 1},   {76, 1}, {77, 1}, {79, 1}, {81, 1}, {83, 1}};
    // the turn-round: up the scale to the dominant, leading to tune A's E
    const std::vector<std::pair<int, double>> ending = {{72, 1}, {74, 1}, {76, 1}, {77, 1}, {79, 2}, {74, 1}, {71, 1}};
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
    normalise(out, 0.8f);
    // The loop starts a moment before the first beat, in the tails of the
    // last bar: a decoder's first milliseconds come out soft (Mp3Loop.h),
    // and it is there that they do.
    std::rotate(out.begin(), out.end() - static_cast<std::ptrdiff_t>(samples(0.012)), out.end());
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

// A horn's call up the chord over a held chord, with a soft shimmer above:
// round tones whose overtones thin out fast, the shimmer's bells an octave
// under the top of the piano, so its highest octave is bright, not shrill.
Buf fanfare() {
    Buf out(samples(2.2), 0);
    const double notes[][3] = {{67, 0.0, 0.16}, {72, 0.16, 0.16}, {76, 0.32, 0.16}, {79, 0.48, 1.4}};
    for (const auto& n : notes) {
        const double len = n[2] + 0.3;
        Buf horn(samples(len));
        const double f = midi(n[0]);
        double ph = 0;
        for (size_t i = 0; i < horn.size(); ++i) {
            const double t = i / SR;
            ph += f * (1 + 0.005 * std::sin(kTwoPi * 5.5 * t)) / SR;
            // the overtones open up as the note swells, as a horn's do
            const double open = std::min(1.0, t / 0.06);
            double v = 0;
            for (int k = 1; k <= 6 && k * f < 5000; ++k)
                v += std::sin(kTwoPi * k * ph) * std::pow(k, -1.6 - 0.8 * (1 - open));
            horn[i] = static_cast<float>(v * pluck(t, 0.025, n[2] > 1 ? 0.9 : 0.2) * window(t, len, 0.01));
        }
        mixInto(out, horn, samples(n[1]), 0.4f);
        mixInto(out, note(2 * f, len, 0.03, n[2] > 1 ? 0.7 : 0.18, 0, 0.006), samples(n[1]), 0.1f);
    }
    for (int k : {60, 64, 67}) mixInto(out, note(midi(k), 1.5, 0.05, 0.8, 1), samples(0.48), 0.25f);
    for (int i = 0; i < 10; ++i)
        mixInto(out, note(midi(84 + (i * 5) % 12), 0.3, 0.012, 0.09, 0), samples(0.5 + i * 0.11), 0.08f);
    LowPass a(6000), b(6000);
    for (float& v : out) v = b(a(v));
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

Buf hum(double approx) {
    // every tone and the throb make whole cycles in the loop
    const double dur = loopSeconds(approx), f = cyclesIn(dur, 110), throb = cyclesIn(dur, 2);
    Buf b(samples(dur + 0.2));
    Noise n(11);
    BandPass bp(2400, 2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double lfo = 0.75 + 0.25 * std::sin(kTwoPi * throb * t);
        b[i] = static_cast<float>((0.5 * std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t) +
                                   0.15 * std::sin(kTwoPi * 3 * f * t)) *
                                      lfo +
                                  0.25 * bp(n()) + 0.12 * std::sin(kTwoPi * 8 * f * t) * lfo);
    }
    b = loopFold(b, 0.2);
    normalise(b, 0.7f);
    return b;
}

// Lub-dub through a stethoscope, 67 a minute, over the soft rush of the
// blood, which never stops, so the loop has no gap. The thumps carry
// overtones up to a few hundred hertz: a phone speaker plays no 50 Hz.
Buf heartbeat() {
    const double period = loopSeconds(0.9), fold = 0.1;
    Buf b(samples(period + fold), 0);
    Noise n(13);
    LowPass lp1(260), lp2(260);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = std::fmod(i / SR, period);
        double swell = 0.35 + 0.65 * std::exp(-std::fmod(t + period - 0.12, period) / 0.25);
        b[i] = lp2(lp1(n())) * static_cast<float>(0.9 * swell);
    }
    b = loopFold(b, fold, true);
    Buf beats(b.size(), 0);
    for (auto [at, f, g] : {std::tuple{0.05, 62.0, 1.0}, {0.33, 74.0, 0.75}}) {
        Buf th(samples(0.22));
        double ph = 0;
        for (size_t i = 0; i < th.size(); ++i) {
            double t = i / SR;
            ph += f * (1 + 0.5 * std::exp(-t / 0.025)) / SR;
            double body = std::sin(kTwoPi * ph) + 0.55 * std::sin(2 * kTwoPi * ph) + 0.3 * std::sin(3 * kTwoPi * ph) +
                          0.15 * std::sin(5 * kTwoPi * ph);
            th[i] = static_cast<float>(g * body * pluck(t, 0.008, 0.045));
        }
        mixInto(beats, th, samples(at), 1, true);
    }
    normalise(beats);
    mixInto(b, beats, 0, 1);
    normalise(b);
    return b;
}

// A wooden tick and a lower tock: knocks with a short body, not bare clicks.
Buf tickTock() {
    Buf b(samples(1.0), 0);
    for (auto [at, f] : {std::pair{0.01, 2100.0}, {0.51, 1500.0}})
        for (size_t i = 0; i < samples(0.09); ++i) {
            double t = i / SR;
            double knock = std::sin(kTwoPi * f * t) + 0.6 * std::sin(kTwoPi * f * 0.47 * t);
            b[samples(at) + i] += static_cast<float>(knock * pluck(t, 0.003, 0.018));
        }
    normalise(b, 0.7f);
    return b;
}

// A soft round "bip" once a second, the way a bedside monitor chimes: a low
// note with a few overtones that swells in and dies away.
Buf monitorBeep() {
    Buf b(samples(1.0), 0);
    const double len = 0.2;
    for (size_t i = 0; i < samples(len); ++i) {
        double t = i / SR;
        double f = 784 * (1 - 0.01 * t / len);
        double x = kTwoPi * f * t;
        double tone = std::sin(x) + 0.3 * std::sin(2 * x) + 0.12 * std::sin(3 * x);
        double swell = t < 0.015 ? 0.5 - 0.5 * std::cos(M_PI * t / 0.015) : std::exp(-(t - 0.015) / 0.06);
        b[i + samples(0.01)] = static_cast<float>(tone * swell * window(t, len, 0.01));
    }
    normalise(b);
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
            s[i] = static_cast<float>(bp(n()) * pluck(t, 0.003, 0.02) +
                                      0.4 * (std::sin(kTwoPi * 3100 * t) + std::sin(kTwoPi * 4650 * t)) *
                                          pluck(t, 0.003, 0.05));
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
    // four strokes a loop of about a second: the modulation's period divides it
    const double len = loopSeconds(1.0);
    Buf b(samples(len + 0.1));
    Noise n(71);
    BandPass bp(1800, 1.2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / SR;
        double stroke = std::pow(std::abs(std::sin(M_PI * 4 * t / len)), 1.5);
        b[i] = bp(n()) * static_cast<float>(0.25 + 0.75 * stroke);
    }
    b = loopFold(b, 0.1, true);
    normalise(b, 0.7f);
    return b;
}

// One "wa" after another on one breath out: the glottal pulse train of
// voice() with a little roughness, through an open "a" whose first two
// formants glide up out of the "w" at each syllable's start. `pitch` and
// `amp` run over the whole phrase; `syllables` are their start times.
Buf wail(double dur, std::function<double(double)> pitch, std::function<double(double)> amp,
         std::vector<double> syllables, unsigned seed) {
    Buf b(samples(dur));
    BandPass f1(1000, 5), f2(1700, 7), f3(3300, 9);
    Noise n(seed);
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / SR;
        double since = 1;  // seconds since this syllable began
        for (double at : syllables)
            if (t >= at) since = t - at;
        const double w = std::exp(-since / 0.05);  // 1 at the "w", 0 in the "a"
        if (i % 32 == 0) f1.set(1050 - 550 * w, 5), f2.set(1750 - 850 * w, 7);
        ph += pitch(t) * (1 + 0.01 * n()) / SR;
        const double x = ph - std::floor(ph);
        const double src = (x < 0.35 ? std::sin(M_PI * x / 0.35) : 0) - 0.22 + 0.12 * n();
        const float in = static_cast<float>(src);
        b[i] = static_cast<float>((f1(in) + 0.8 * f2(in) + 0.35 * f3(in)) * amp(t) * (1 - 0.6 * w));
    }
    return b;
}

// The gasp between cries: air drawn in through a small throat, a hiss with a
// faint squeak that rises.
Buf breathIn(double dur, double squeak, unsigned seed) {
    Buf b(samples(dur));
    Noise n(seed);
    BandPass hiss(2200, 1.5);
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / SR, k = t / dur;
        ph += squeak * (1 + 0.4 * k) / SR;
        const double shape = std::sin(M_PI * k) * (0.6 + 0.4 * k);
        b[i] = static_cast<float>((hiss(n()) * 0.7 + 0.06 * std::sin(kTwoPi * ph)) * shape);
    }
    return b;
}

// A baby crying, as it goes on and on: three cries of different shapes, a
// long "waaah" that climbs and sinks, a "wa-wa-waaah" that steps up, and a
// tired one that breaks upwards before it falls, each with a gasp in after
// it. The loop's ends are silent, so its seam is a pause for breath.
Buf cry() {
    Buf out(samples(4.75), 0);
    auto wobble = [](double t, double rate, double depth) { return 1 + depth * std::sin(kTwoPi * rate * t); };
    // "waaah": up a fifth, a held wobbly top, down below where it began
    const double l1 = 1.15;
    Buf c1 = wail(
        l1,
        [=](double t) {
            const double k = t / l1, up = std::min(1.0, k / 0.25), down = std::max(0.0, (k - 0.6) / 0.4);
            return (400 + 200 * up - 260 * down * down) * wobble(t, 7, 0.025);
        },
        [=](double t) { return window(t, l1, 0.08) * (0.7 + 0.3 * std::sin(M_PI * t / l1)); }, {0.0}, 81);
    mixInto(out, c1, samples(0.05));
    mixInto(out, breathIn(0.34, 900, 82), samples(1.3), 0.5f);
    // "wa-wa-waaah": three syllables, each higher, the last one long and falling
    const double l2 = 1.25;
    Buf c2 = wail(
        l2,
        [=](double t) {
            if (t < 0.2) return 430 + 60 * t;
            if (t < 0.42) return 480 + 80 * (t - 0.2);
            const double k = (t - 0.42) / (l2 - 0.42);
            return (560 + 40 * std::sin(M_PI * std::min(1.0, k * 2)) - 200 * k * k) * wobble(t, 8, 0.03);
        },
        [=](double t) {
            const double gap = (std::abs(t - 0.2) < 0.03 || std::abs(t - 0.42) < 0.03) ? 0.25 : 1.0;
            return window(t, l2, 0.05) * gap * (t < 0.42 ? 0.75 : 1.0);
        },
        {0.0, 0.2, 0.42}, 83);
    mixInto(out, c2, samples(1.78));
    mixInto(out, breathIn(0.3, 1100, 84), samples(3.1), 0.45f);
    // the tired one: it starts low, breaks up into a squeal and sinks away
    const double l3 = 0.95;
    Buf c3 = wail(
        l3,
        [=](double t) {
            const double k = t / l3;
            const double squeal = k > 0.3 && k < 0.45 ? 1.45 : 1.0;
            return (380 + 90 * std::sin(M_PI * std::min(1.0, k / 0.6)) - 120 * k) * squeal * wobble(t, 6, 0.02);
        },
        [=](double t) { return window(t, l3, 0.1) * (1 - 0.5 * t / l3); }, {0.0}, 85);
    mixInto(out, c3, samples(3.5), 0.85f);
    normalise(out, 0.8f);
    return out;
}

// Two runs of giggles, each falling a little, with a quick breath in
// between and a breathy murmur under them all: a laugh that goes on for as
// long as it loops, the last giggle wrapping round into the first.
Buf laugh() {
    const double len = loopSeconds(2.0), fold = 0.15;
    Buf out(samples(len + fold), 0);
    Noise n(89);
    BandPass bed(1100, 0.9);
    for (size_t i = 0; i < out.size(); ++i) out[i] = bed(n()) * 0.05f;
    out = loopFold(out, fold, true);
    // the breath in, a rising hiss
    Buf in = voice(
        0.24, [](double t) { return 300 + 200 * t; }, [](double t) { return window(t, 0.24, 0.08) * 0.12; },
        {{1300, 3}, {2400, 4}}, 3.0, 87);
    mixInto(out, in, samples(0.9));
    const std::pair<double, int> runs[] = {{0.0, 5}, {1.17, 4}};
    int k = 0;
    for (auto [start, count] : runs)
        for (int g = 0; g < count; ++g, ++k) {
            double f0 = 590 - g * 22 + (k % 2) * 12;
            Buf h = voice(
                0.14, [f0](double t) { return f0 - 260 * t; }, [](double t) { return window(t, 0.14, 0.03); },
                {{900, 4}, {1400, 6}, {2900, 8}}, 0.45, 91 + k);
            mixInto(out, h, samples(start + 0.04 + g * 0.17), 1, true);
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
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += bp(n()) * static_cast<float>(0.12 * window(i / SR - 0.3, 1.1, 0.3));
    normalise(out, 0.8f);
    return out;
}

// "Good job!" as one praises a small child: slow, a little higher than the
// voice's own, rising on "good" and falling away on "job".
const Voice kPraise{0.7, {"pitch", "200", "bend", "0.0,600,0.22", "0.08,-800,0.32"}};

// The door lines: a little slower than the voice's own pace and warm (a
// touch more body, a softer top); the children speak higher, grandpa lower.
Voice voiceOf(const DoorLine& line) {
    Voice v{0.88, {}};
    const Who who = line.patient;
    if (!line.doctor && (who == Who::Boy || who == Who::Girl)) v.effects = {"pitch", "300"};
    if (!line.doctor && who == Who::Grandpa) v.effects = {"pitch", "-350"};
    v.effects.insert(v.effects.end(), {"bass", "+3", "200", "treble", "-2", "4000"});
    return v;
}

// Every sound but those that run on across their loop seam fades in over
// 3 ms and out over 25 ms, so that nothing steps from a loud sample to
// silence; a sound played once also gets a few milliseconds of silence at
// each end, where the encoder's ripple from its first and last sounds dies
// away. Then it is brought to its level.
std::function<Buf()> finish(std::function<Buf()> make, bool loops, bool runsOn, double level, bool turn) {
    return [make, loops, runsOn, level, turn] {
        Buf b = make();
        if (runsOn && turn) b = startAtQuietest(b);
        if (!runsOn) {
            const size_t in = std::min(b.size(), samples(0.003)), out = std::min(b.size(), samples(0.025));
            for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(double(i) / in);
            for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(double(i) / out);
        }
        if (!loops) {
            b.insert(b.begin(), samples(0.005), 0.0f);
            b.insert(b.end(), samples(0.01), 0.0f);
        }
        bringTo(b, level);
        return b;
    };
}

std::vector<SoundEntry> build() {
    // Levels: the effects at one loudness; the fanfare a little under it and
    // the spoken praise, which plays with it, above; the music well under all.
    const double effectDb = -16, musicDb = -22, fanfareDb = -19, praiseDb = -13.5;
    std::vector<SoundEntry> table = {
        {"BG.mp3", music, "", true, "64 s loop, 120 bpm, turning round into its start", musicDb, false, {}},
        {"button.mp3", [] { return click(900, 620, 0.12, 1); }, "", false, "button click", effectDb, false, {}},
        {"Tap_Sound.mp3", [] { return click(500, 1100, 0.09, 2); }, "", false, "wardrobe tap", effectDb, false, {}},
        {"Button Tap.wav", woodblock, "", false, "tap on the syringe", effectDb, false, {}},
        {"Complete.wav", fanfare, "", false, "fanfare", fanfareDb, false, {}},
        {"good job.mp3", cheer, "Good job!", false, "spoken over a little jingle", praiseDb, false, {}},
        {"dooropen.mp3", creak, "", false, "creaking door", effectDb, false, {}},
        {"xray.mp3", [] { return hum(2.0); }, "", true, "machine hum, runs on across the seam", effectDb, false, {}},
        {"heart.mp3",
         heartbeat,
         "",
         true,
         "lub-dub over the rush of blood, runs on across the seam",
         effectDb,
         false,
         {}},
        {"clock.mp3", tickTock, "", true, "tick-tock", effectDb, false, {}},
        {"ecg.mp3", monitorBeep, "", true, "soft monitor beep once a second", effectDb, false, {}},
        {"water.mp3", spray, "", false, "water spray", effectDb, false, {}},
        {"laser.mp3", zap, "", false, "laser zap", effectDb, false, {}},
        {"scissor.mp3", snip, "", false, "two snips", effectDb, false, {}},
        {"injection.mp3", squirt, "", false, "squirt", effectDb, false, {}},
        {"haaa.mp3", gasp, "", false, "gasp", effectDb, false, {}},
        {"Mixup.mp3", sparkle, "", false, "magic sparkle", effectDb, false, {}},
        {"Mask.mp3", scrub, "", true, "scrubbing loop, runs on across the seam", effectDb, false, {}},
        {"babycry.mp3", cry, "", true, "baby crying, silent ends", effectDb, false, {}},
        {"babylaugh.mp3", laugh, "", true, "baby giggles, run on across the seam", effectDb, false, {}},
    };
    const std::set<std::string> runOn = {"BG.mp3", "xray.mp3", "heart.mp3", "Mask.mp3", "babylaugh.mp3"};
    for (auto& e : table) {
        e.runsOn = runOn.count(e.name) > 0;
        if (e.name == "good job.mp3") e.voice = kPraise;
        // the spoken line is levelled once the voice is on it; the music
        // keeps its first beat where it is
        e.synth = finish(e.synth, e.loops, e.runsOn, e.speech.empty() ? e.level : 0, e.name != "BG.mp3");
    }
    // the door lines, spoken with nothing under them
    for (const DoorLine& line : doorLines()) {
        SoundEntry e{doorLineName(line.level, line.line, ".mp3"),
                     nullptr,
                     line.text,
                     false,
                     "a door line, spoken",
                     effectDb,
                     false,
                     voiceOf(line)};
        table.push_back(std::move(e));
    }
    return table;
}

}  // namespace

const std::vector<SoundEntry>& soundTable() {
    static const std::vector<SoundEntry> table = build();
    return table;
}

double loudness(const std::vector<float>& b) {
    const size_t w = samples(0.05);
    std::vector<double> power;
    for (size_t at = 0; at + w <= b.size(); at += w / 2) {
        double sum = 0;
        for (size_t i = at; i < at + w; ++i) sum += double(b[i]) * b[i];
        power.push_back(sum / w);
    }
    if (power.empty()) return -120;
    const double gate = *std::max_element(power.begin(), power.end()) / 100;
    double sum = 0;
    int n = 0;
    for (double p : power)
        if (p >= gate) sum += p, ++n;
    return 10 * std::log10(sum / n + 1e-12);
}

std::vector<float> speechOverTune(const std::vector<float>& voiceIn, const SoundEntry& entry) {
    // The voice, its rumble taken out and given a small warm room (a few
    // early echoes), starts once the tune has led in; the tune ducks under
    // the words and comes back as they end.
    const size_t lead = samples(0.14);
    Buf voice(voiceIn.size() + samples(0.12), 0);
    {
        LowPass rumble(110);
        for (size_t i = 0; i < voiceIn.size(); ++i) voice[i] = voiceIn[i] - rumble(voiceIn[i]);
        normalise(voice, 0.8f);
        Buf dry = voice;
        for (auto [ms, g] : {std::pair{17.0, 0.22f}, {29.0, 0.16f}, {43.0, 0.11f}, {61.0, 0.07f}}) {
            LowPass dull(3500);
            Buf echo(dry.size());
            for (size_t i = 0; i < dry.size(); ++i) echo[i] = dull(dry[i]);
            mixInto(voice, echo, samples(ms / 1000), g);
        }
    }
    Buf tune = entry.synth ? entry.synth() : Buf();
    Buf out(std::max(tune.size(), lead + voice.size()) + samples(0.05), 0);
    // how loud the voice is around each moment, smoothed, to duck the tune
    Buf env(out.size(), 0);
    double e = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double v = i >= lead && i - lead < voice.size() ? std::abs(voice[i - lead]) : 0;
        e += (v > e ? 0.01 : 0.0003) * (v - e);
        env[i] = static_cast<float>(e);
    }
    for (size_t i = 0; i < tune.size(); ++i) out[i] += tune[i] * 0.32f * (1 - std::min(0.6f, env[i] * 2));
    mixInto(out, voice, lead);
    // a gentle compressor, so the words can be loud without their peaks
    // reaching full scale
    {
        double env = 0;
        const double thr = 0.25;
        for (float& v : out) {
            double a = std::abs(v);
            env += (a > env ? 0.2 : 0.0005) * (a - env);
            if (env > thr) v = static_cast<float>(v * std::pow(thr / env, 0.6));
        }
    }
    const size_t tail = std::min(out.size(), samples(0.025));
    for (size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= static_cast<float>(double(i) / tail);
    bringTo(out, entry.level);
    return out;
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
