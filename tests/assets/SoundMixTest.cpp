// How the sounds sit together as a player hears them: sox reads the formats,
// SDL_mixer decodes as the game does (MP3 without the encoder's padding), and
// the levels are measured while each sound sounds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SoundLevels.h"

namespace fs = std::filesystem;

namespace {

using soundlevels::kRate;
using soundlevels::loudness;
using soundlevels::windowLevels;

std::string soxInfo(const std::string& flag, const std::string& file) {
    std::string cmd = std::string("'") + MYGAME_SOX + "' --i " + flag + " '" + file + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

class SoundMix : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static std::string path(const std::string& name) { return (fs::path(MYGAME_ASSET_DIR) / name).string(); }
    static std::vector<float> decode(const std::string& name) {
        Mix_Chunk* c = Mix_LoadWAV(path(name).c_str());
        std::vector<float> s;
        if (!c) return s;
        const auto* p = reinterpret_cast<const int16_t*>(c->abuf);
        for (size_t i = 0; i < c->alen / 2; ++i) s.push_back(p[i] / 32768.0f);
        Mix_FreeChunk(c);
        return s;
    }
    // Every sound the scenes play as an effect, and the music.
    static std::vector<std::string> effects() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(MYGAME_ASSET_DIR)) {
            const std::string n = e.path().filename().string();
            if ((n.ends_with(".mp3") || n.ends_with(".wav")) && n != kMusic) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static constexpr const char* kMusic = "BG.mp3";
};

}  // namespace

TEST_F(SoundMix, MusicIsAt44kHzAndNoMp3IsBelow64kbit) {
    EXPECT_EQ(std::stoi(soxInfo("-r", path(kMusic))), 44100);
    std::vector<std::string> names = effects();
    names.push_back(kMusic);
    for (const auto& n : names) {
        if (!n.ends_with(".mp3")) continue;
        const std::string rate = soxInfo("-B", path(n));  // "96.0k"
        ASSERT_FALSE(rate.empty()) << n;
        double kbit = std::stod(rate) * (rate.find('M') != std::string::npos ? 1000 : 1);
        EXPECT_GE(kbit, 64) << n << ": " << rate;
    }
}

TEST_F(SoundMix, EffectsAreWithin4dBOfTheirMedianAndTheMusicSitsUnder) {
    std::map<std::string, double> level;
    std::vector<double> all;
    for (const auto& n : effects()) {
        std::vector<float> s = decode(n);
        ASSERT_FALSE(s.empty()) << n;
        level[n] = loudness(s);
        all.push_back(level[n]);
    }
    std::sort(all.begin(), all.end());
    const double median = all.size() % 2 ? all[all.size() / 2] : (all[all.size() / 2 - 1] + all[all.size() / 2]) / 2;
    std::string report;
    for (const auto& [n, db] : level) {
        report += "\n  " + n + ": " + std::to_string(db) + " dB";
        EXPECT_LE(std::abs(db - median), 4.0) << n << " is " << db - median << " dB off the median " << median;
    }
    const double music = loudness(decode(kMusic));
    EXPECT_LE(music, median - 3) << "music " << music << " dB, effects' median " << median;
    // The spoken praise plays together with the fanfare, over the music.
    EXPECT_GE(level["good job.mp3"], level["Complete.wav"] + 3);
    EXPECT_GE(level["good job.mp3"], music + 6);
    std::printf("effects' median %.1f dB, music %.1f dB%s\n", median, music, report.c_str());
}

TEST_F(SoundMix, LoopsRunOnWithoutADipOrAClickAtTheirSeam) {
    // Played looped for as long as a step lasts: twice in a row is what the
    // player hears at the seam.
    for (const char* name : {"Mask.mp3", "xray.mp3", "heart.mp3", "babylaugh.mp3"}) {
        std::vector<float> once = decode(name);
        ASSERT_GT(once.size(), size_t(kRate / 2)) << name;
        std::vector<float> twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        const double win = 0.03, hop = 0.005, edge = 0.2;
        std::vector<double> lv = windowLevels(twice, win, hop);
        const double n = once.size() / double(kRate);
        double inside = 0, seam = 0;
        bool first = true, firstSeam = true;
        for (size_t i = 0; i < lv.size(); ++i) {
            const double t0 = i * hop, t1 = t0 + win;
            if (t0 >= edge && t1 <= n - edge) inside = first ? lv[i] : std::min(inside, lv[i]), first = false;
            if (t1 > n - edge && t0 < n + edge) seam = firstSeam ? lv[i] : std::min(seam, lv[i]), firstSeam = false;
        }
        EXPECT_GE(seam, inside - 3) << name << ": the seam dips to " << seam << " dB, inside no lower than " << inside;
        // no step from the last sample to the first larger than the sound makes itself
        float step = 0;
        for (size_t i = 1; i < once.size(); ++i) step = std::max(step, std::abs(once[i] - once[i - 1]));
        EXPECT_LE(std::abs(once.front() - once.back()), step) << name;
        // and no stretch of silence, seam or not
        const double loudest = *std::max_element(lv.begin(), lv.end());
        double quiet = 0, longest = 0;
        for (double l : lv) {
            quiet = l < loudest - 30 ? quiet + hop : 0;
            longest = std::max(longest, quiet);
        }
        EXPECT_LT(longest, 0.25) << name << ": " << longest << " s of silence";
        std::printf("%s: seam %.1f dB, quietest inside %.1f dB, longest silence %.2f s\n", name, seam, inside, longest);
    }
}

TEST_F(SoundMix, TheMonitorBeepIsSoftNotAPure1kHzTone) {
    std::vector<float> s = decode("ecg.mp3");
    ASSERT_FALSE(s.empty());
    // the beep: from where it first rises to 10 % of its peak, 0.1 s long
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    size_t at = 0;
    while (at < s.size() && std::abs(s[at]) < 0.1f * peak) ++at;
    ASSERT_LT(at + kRate / 10, s.size());
    // soft: no full-height cycle within its first 5 ms
    float early = 0;
    for (size_t i = at; i < at + kRate / 200; ++i) early = std::max(early, std::abs(s[i]));
    EXPECT_LT(early, 0.8f * peak) << "the beep starts at full height";
    // not a pure 1 kHz tone: less than half its energy within 50 Hz of 1 kHz
    const size_t len = kRate / 10;
    double total = 0, near1k = 0;
    for (size_t i = at; i < at + len; ++i) total += double(s[i]) * s[i];
    for (double f = 950; f <= 1050; f += 10) {
        std::complex<double> acc = 0;
        for (size_t i = 0; i < len; ++i) acc += double(s[at + i]) * std::polar(1.0, -2 * M_PI * f * i / kRate);
        near1k += 2 * std::norm(acc) / len;  // a 10 Hz bin and its mirror below 0 Hz
    }
    EXPECT_LT(near1k, 0.5 * total) << "energy near 1 kHz " << near1k << " of " << total;
}

namespace {

// The pitch of 30 ms of a voice from its autocorrelation, 250..900 Hz (a
// baby's cry), 0 where nothing periodic sounds.
double pitchAt(const std::vector<float>& s, size_t at) {
    const size_t w = kRate * 3 / 100;
    if (at + w + kRate / 250 > s.size()) return 0;
    double best = 0;
    int lag = 0;
    for (int l = kRate / 900; l <= kRate / 250; ++l) {
        double a = 0, e0 = 0, e1 = 0;
        for (size_t i = at; i < at + w; ++i) {
            a += double(s[i]) * s[i + l];
            e0 += double(s[i]) * s[i];
            e1 += double(s[i + l]) * s[i + l];
        }
        const double c = a / std::sqrt(e0 * e1 + 1e-12);
        if (c > best) best = c, lag = l;
    }
    return best > 0.6 ? double(kRate) / lag : 0;
}

}  // namespace

TEST_F(SoundMix, TheCryIsSeveralCriesOfChangingPitchWithBreathsBetween) {
    // Looped through three scenes: one cry over and over is what a parent
    // hears as a machine. Each 10 ms is a cry where a pitch sounds loud; a
    // cry ends at 120 ms without one.
    const std::vector<float> s = decode("babycry.mp3");
    ASSERT_GT(s.size(), size_t(kRate));
    const size_t hop = kRate / 100;
    const std::vector<double> lv = windowLevels(s, 0.03, 0.01);
    const double loudest = *std::max_element(lv.begin(), lv.end());
    struct Cry {
        size_t from, to;
        double low = 1e9, high = 0;
    };
    std::vector<Cry> cries;
    std::vector<double> gapsLoudest;  // the loudest 30 ms between two cries
    double gapLoudest = -120;
    for (size_t k = 0; k < lv.size(); ++k) {
        const double f = lv[k] >= loudest - 20 ? pitchAt(s, k * hop) : 0;
        if (f > 0) {
            if (cries.empty() || k - cries.back().to > 12) {
                if (!cries.empty()) gapsLoudest.push_back(gapLoudest);
                cries.push_back({k, k});
            }
            Cry& c = cries.back();
            c.to = k, c.low = std::min(c.low, f), c.high = std::max(c.high, f);
            gapLoudest = -120;
        } else {
            gapLoudest = std::max(gapLoudest, lv[k]);
        }
    }
    ASSERT_GE(cries.size(), 3u) << "cries in the loop";
    double shortest = 1e9, longest = 0;
    for (const Cry& c : cries) {
        const double semitones = 12 * std::log2(c.high / c.low), len = (c.to - c.from) * 0.01;
        EXPECT_GE(semitones, 3) << "a cry at " << c.from * 0.01 << " s keeps to " << c.low << ".." << c.high << " Hz";
        shortest = std::min(shortest, len), longest = std::max(longest, len);
        std::printf("cry at %.2f s: %.2f s, %.0f..%.0f Hz\n", c.from * 0.01, len, c.low, c.high);
    }
    EXPECT_GE(longest, 1.2 * shortest) << "every cry lasts about " << shortest << " s";
    // a breath in after each cry, not a silence
    for (double g : gapsLoudest) EXPECT_GE(g, loudest - 40) << "silence between two cries";
}
