// The loops as each build's decoder plays them: the desktop's SDL_mixer
// (mpg123, which reads LAME's delay and padding) in this process, and the
// browser build's (dr_mp3, which does not) through its runner under node,
// `mygame.js --decode-sound`. The browser's cases run where
// MYGAME_WEB_RUNNER names that runner (the web tests set it).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SoundLevels.h"

namespace fs = std::filesystem;
using soundlevels::kRate;
using soundlevels::windowLevels;

namespace {

std::string asset(const std::string& name) {
    return (fs::path(MYGAME_ASSET_DIR) / name).string();
}

std::vector<float> decodeDesktop(const std::string& name) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<float> s;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return s;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0) {
        if (Mix_Chunk* c = Mix_LoadWAV(asset(name).c_str())) {
            const auto* p = reinterpret_cast<const int16_t*>(c->abuf);
            for (size_t i = 0; i < c->alen / 2; ++i) s.push_back(p[i] / 32768.0f);
            Mix_FreeChunk(c);
        }
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return s;
}

const char* webRunner() {
    const char* r = std::getenv("MYGAME_WEB_RUNNER");
    return r && *r ? r : nullptr;
}

std::vector<float> decodeWeb(const std::string& name) {
    const fs::path out = fs::temp_directory_path() / ("mygame-decoded-" + std::to_string(getpid()) + ".raw");
    const std::string cmd = std::string("node --require '") + MYGAME_TEST_DATA + "/node-audio.cjs' '" + webRunner() +
                            "' --decode-sound '" + asset(name) + "' '" + out.string() + "'";
    std::vector<float> s;
    if (std::system(cmd.c_str()) != 0) return s;
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(out);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        s.push_back(v / 32768.0f);
    }
    return s;
}

enum class Decoder { Desktop, Web };

class LoopDecoders : public ::testing::TestWithParam<Decoder> {
protected:
    void SetUp() override {
        if (GetParam() == Decoder::Web && !webRunner())
            GTEST_SKIP() << "MYGAME_WEB_RUNNER names no browser runner (the web tests run these)";
    }
    static std::vector<float> decode(const std::string& name) {
        return GetParam() == Decoder::Web ? decodeWeb(name) : decodeDesktop(name);
    }
};

// The loops that sound across their seam, and the music.
const char* const kRunOn[] = {"Mask.mp3", "xray.mp3", "heart.mp3", "babylaugh.mp3", "BG.mp3"};

struct Seam {
    double dip;      // dB the quietest 30 ms at the seam lies under the quietest inside
    double silence;  // longest stretch, anywhere, of 10 ms windows 40 dB under the loudest (s)
};

// The loop played twice in a row, as the player hears it at the seam.
Seam measureSeam(const std::vector<float>& once) {
    std::vector<float> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    const double win = 0.03, hop = 0.005, edge = 0.2, n = once.size() / double(kRate);
    const std::vector<double> lv = windowLevels(twice, win, hop);
    double inside = 1e9, seam = 1e9;
    for (size_t i = 0; i < lv.size(); ++i) {
        const double t0 = i * hop, t1 = t0 + win;
        if (t0 >= edge && t1 <= n - edge) inside = std::min(inside, lv[i]);
        if (t1 > n - edge && t0 < n + edge) seam = std::min(seam, lv[i]);
    }
    const std::vector<double> fine = windowLevels(twice, 0.01, 0.0025);
    const double loudest = *std::max_element(fine.begin(), fine.end());
    double quiet = 0, longest = 0;
    for (double l : fine) {
        quiet = l < loudest - 40 ? quiet + 0.0025 : 0;
        longest = std::max(longest, quiet);
    }
    return {inside - seam, longest};
}

}  // namespace

TEST_P(LoopDecoders, RunOnLoopsHaveNoHoleAtTheirSeam) {
    for (const char* name : kRunOn) {
        const std::vector<float> once = decode(name);
        ASSERT_GT(once.size(), size_t(kRate / 2)) << name;
        const Seam s = measureSeam(once);
        EXPECT_LE(s.dip, 3.0) << name << ": the seam dips " << s.dip << " dB under the quietest moment inside";
        EXPECT_LT(s.silence, 0.02) << name << ": " << s.silence << " s of silence";
        std::printf("%s: seam %.1f dB under the quietest inside, longest silence %.3f s\n", name, s.dip, s.silence);
    }
}

TEST_P(LoopDecoders, EveryDecoderPlaysTheSameLoop) {
    // A loop that lasts longer on one decoder has gained silence there.
    for (const char* name : kRunOn) {
        const std::vector<float> here = decode(name), desktop = decodeDesktop(name);
        EXPECT_EQ(here.size(), desktop.size()) << name;
    }
}

TEST_P(LoopDecoders, TheMusicGoesOnToItsLoopPoint) {
    // No ring-out: its last second and its first are as loud as a second of
    // the music is in the middle of the loop (all that sounds, not only the
    // loudest moments, so a decaying chord counts for what it is).
    const std::vector<float> s = decode("BG.mp3");
    ASSERT_GT(s.size(), size_t(10 * kRate));
    std::vector<double> seconds = windowLevels(s, 1.0, 1.0);
    const double first = seconds.front(), last = seconds.back();
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    EXPECT_GE(last, median - 3) << "the last second is at " << last << " dB, a second of the music at " << median;
    EXPECT_GE(first, median - 3) << "the first second is at " << first << " dB, a second of the music at " << median;
    std::printf("music: first second %.1f dB, last %.1f dB, median %.1f dB\n", first, last, median);
}

INSTANTIATE_TEST_SUITE_P(, LoopDecoders, ::testing::Values(Decoder::Desktop, Decoder::Web),
                         [](const auto& info) { return info.param == Decoder::Web ? "Web" : "Desktop"; });
