// The window host's sound: effect ids against reused mixer channels, pan and
// gain conversion, and SDL_mixer itself through its dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "platform/common/EffectChannels.h"
#include "platform/common/MixerAudio.h"

// SDL's clock as SDL_mixer and the audio layer read it, which a test can
// hold at a tick of its choosing (this executable exports SDL_GetTicks, so
// SDL_mixer's calls come here). While held it moves only as far as someone
// waits with SDL_Delay; otherwise both are SDL's own.
namespace {
std::atomic<long long> heldTicks{-1};
}  // namespace

extern "C" Uint32 SDL_GetTicks(void) {
    const long long held = heldTicks.load();
    return held >= 0 ? static_cast<Uint32>(held) : static_cast<Uint32>(SDL_GetTicks64());
}

extern "C" void SDL_Delay(Uint32 ms) {
    if (heldTicks.load() >= 0) {
        heldTicks += ms;
        return;
    }
    static const auto sdlDelay = reinterpret_cast<void (*)(Uint32)>(dlsym(RTLD_NEXT, "SDL_Delay"));
    sdlDelay(ms);
}

namespace {

using platform::EffectChannels;

// Each case replays its steps on a fresh tracker. The id and the channel are given separately,
// because a channel number is reused while an id keeps meaning one sound.
TEST(DesktopEffectChannels, AnIdStopsOnlyItsOwnSound) {
    // Each step: start (id on channel), end (channel finished), or a query.
    enum Kind { Start, End, Expect };
    // An End step uses only the channel, since the mixer reports which channel finished and not
    // which id was on it. Its id is a filler 0.
    struct Step {
        Kind kind;
        unsigned id;
        int channel;  // for Expect: where `id` should be found, -1 = nowhere
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"playing id is found", {{Start, 7, 3}, {Expect, 7, 3}}},
        {"unknown id", {{Start, 7, 3}, {Expect, 8, -1}}},
        {"id 0 is never a sound", {{Start, 0, 1}, {Expect, 0, -1}}},
        {"played out", {{Start, 7, 3}, {End, 0, 3}, {Expect, 7, -1}}},
        // The old sound ended and its channel went to a newer one: the old
        // id must not reach the new sound.
        {"stale after reuse", {{Start, 7, 3}, {End, 0, 3}, {Start, 9, 3}, {Expect, 7, -1}, {Expect, 9, 3}}},
        // Reuse seen before the end was polled: the start replaces it.
        {"reuse without a seen end", {{Start, 7, 3}, {Start, 9, 3}, {Expect, 7, -1}, {Expect, 9, 3}}},
        {"stop twice", {{Start, 7, 3}, {End, 0, 3}, {End, 0, 3}, {Expect, 7, -1}}},
        {"other channels untouched", {{Start, 7, 3}, {Start, 8, 4}, {End, 0, 3}, {Expect, 8, 4}}},
        {"out of range channel ignored", {{Start, 7, 32}, {Start, 8, -1}, {Expect, 7, -1}, {Expect, 8, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With 32 channels the valid numbers are 0 to 31, so the last case's 32 and -1 lie just
        // outside either end.
        EffectChannels channels(32);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Start:
                    channels.started(s.id, s.channel);
                    break;
                case End:
                    channels.finished(s.channel);
                    break;
                case Expect:
                    EXPECT_EQ(channels.channelOf(s.id), s.channel) << "id " << s.id;
                    // The reverse lookup has to agree with the forward one. With -1 expected there
                    // is no channel to ask about.
                    if (s.channel >= 0) {
                        EXPECT_EQ(channels.idOn(s.channel), s.id);
                    }
                    break;
            }
        }
    }
}

// A finished channel leaves the list, the rest come in ascending order, and the freed channel
// reports id 0. That is why 0 cannot serve as the id of a sound.
TEST(DesktopEffectChannels, BusyChannelsAreThoseWithASound) {
    EffectChannels channels(8);
    channels.started(1, 0);
    channels.started(2, 5);
    channels.started(3, 7);
    channels.finished(5);
    EXPECT_EQ(channels.busyChannels(), (std::vector<int>{0, 7}));
    EXPECT_EQ(channels.idOn(5), 0u);
}

// Pan lowers only the side it moves away from: at -0.5 the left stays at 255 and the right is 255
// * 0.5 = 127.5, rounded to 128. Pans beyond -1 and 1 give the same result as the ends.
TEST(DesktopMixerLevels, PanAndGainMapToMixerRanges) {
    struct PanCase {
        float pan;
        int left, right;
    } pans[] = {{0, 255, 255},    {-1, 255, 0}, {1, 0, 255}, {-0.5f, 255, 128},
                {0.5f, 128, 255}, {-3, 255, 0}, {3, 0, 255}};
    for (const auto& c : pans) {
        const platform::StereoGains g = platform::panToGains(c.pan);
        EXPECT_EQ(g.left, c.left) << "pan " << c.pan;
        EXPECT_EQ(g.right, c.right) << "pan " << c.pan;
    }
    // SDL_mixer's full volume is 128, so a gain of 0.5 gives 64. Gains above 1 stay at full volume
    // and negative ones are silent.
    struct GainCase {
        float gain;
        int volume;
    } gains[] = {{1, MIX_MAX_VOLUME}, {0, 0}, {0.5f, 64}, {2, MIX_MAX_VOLUME}, {-1, 0}};
    for (const auto& c : gains) EXPECT_EQ(platform::gainToVolume(c.gain), c.volume) << "gain " << c.gain;
}

// 8-bit mono silence; a second is enough to stay playing while the test looks.
void writeWav(const std::filesystem::path& file, uint32_t seconds = 1) {
    const uint32_t rate = 22050, samples = rate * seconds;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    std::vector<char> data(samples, static_cast<char>(128));
    out.write(data.data(), samples);
}

class DesktopMixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("mygame_mixer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        writeWav(dir_ / "tick.wav");
        writeWav(dir_ / "three-minutes.wav", 180);  // decoded whole: 32 MB for the mixer
        std::ofstream(dir_ / "broken.wav") << "not a sound";
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string()});
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = platform::MixerAudio::open();
        if (!audio_) GTEST_SKIP() << "SDL_mixer cannot open even the dummy audio driver";
    }
    void TearDown() override {
        audio_.reset();
        engine::FileUtils::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    // Null when the mixer could not open. The test body is then skipped, but TearDown still runs.
    std::unique_ptr<platform::MixerAudio> audio_;
};

// Mix_Playing(-1) counts the channels in use, so each stop shows in the number: a stale or unknown
// id must leave it at 1, and only id 2 brings it to 0.
TEST_F(DesktopMixerAudio, StaleIdNeverStopsTheSoundThatReusedItsChannel) {
    audio_->playEffect(1, "tick.wav", true, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopEffect(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The freed channel goes to the next effect.
    audio_->playEffect(2, "tick.wav", true, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopEffect(1);   // stale
    audio_->stopEffect(99);  // never played
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopEffect(2);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Starts eight more effects than there are channels. Music has its own stream in SDL_mixer and is
// not part of the channel count, so it is checked separately.
TEST_F(DesktopMixerAudio, BurstOfEffectsLeavesTheMusicAlone) {
    audio_->playMusic("tick.wav", true);
    for (unsigned id = 1; id <= platform::MixerAudio::kChannels + 8; ++id)
        audio_->playEffect(id, "tick.wav", false, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), platform::MixerAudio::kChannels);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// SDL_mixer counts a paused channel as playing too. Mix_Paused therefore shows the pause, while
// Mix_Playing shows which sounds still hold a channel.
TEST_F(DesktopMixerAudio, PauseAllHoldsEffectsAndTheirIds) {
    audio_->playEffect(1, "tick.wav", true, 1, 0, 1);
    audio_->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    // Started while paused: waits with the others.
    audio_->playEffect(2, "tick.wav", true, 1, -1, 0.5f);
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio_->poll();  // paused sounds have not ended
    audio_->stopEffect(1);
    // Stopping works during the pause as well: of the two held sounds only id 2 is left, and that
    // one resumes below.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// SDL_mixer takes a pause stamped at tick 0 for none: a pause in SDL's first
// millisecond, or in the one where its 32-bit ticks wrap, must hold all the
// same, and so must an effect started while everything is paused.
TEST_F(DesktopMixerAudio, PauseHoldsWhenTheClockReadsZero) {
    struct HeldClock {
        explicit HeldClock(long long tick) { heldTicks = tick; }
        ~HeldClock() { heldTicks = -1; }
    };
    audio_->playEffect(1, "tick.wav", true, 1, 0, 1);
    {
        HeldClock clock(0);
        audio_->pauseAllEffects();
        EXPECT_EQ(Mix_Paused(-1), 1);
        heldTicks = 0;
        audio_->playEffect(2, "tick.wav", true, 1, 0, 1);
        EXPECT_EQ(Mix_Paused(-1), 2);
    }
    audio_->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(DesktopMixerAudio, MissingBrokenOrOverlongSoundWarnsOnceAndPlaysNothing) {
    for (const char* file : {"missing.wav", "broken.wav", "three-minutes.wav"}) {
        SCOPED_TRACE(file);
        testing::internal::CaptureStderr();
        audio_->playEffect(1, file, false, 1, 0, 1);
        audio_->playEffect(2, file, true, 1, 0, 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_NE(err.find(file), std::string::npos) << err;
        EXPECT_EQ(err.find(file), err.rfind(file)) << "warned more than once: " << err;
    }
}

}  // namespace
