/*
 * Checks the audio engine through what it leaves behind: trace lines, a record of events, its
 * state queries and the calls that reach a backend. The engine is a single shared instance, so the
 * fixture hooks its trace output before a test and unhooks it, along with the backend, afterwards.
 * The tests count on effect ids beginning at 1 and on an empty record when they start. No sound is
 * played; a fake backend writes each call down as text.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Audio.h"
#include "engine/Log.h"

using engine::AudioBackend;
using engine::AudioEngine;
using engine::AudioEvent;

namespace {

// Records what reaches the backend, to check the engine forwards every call.
class FakeBackend : public AudioBackend {
public:
    explicit FakeBackend(std::vector<std::string>* calls) : calls_(calls) {}
    void playMusic(const std::string& file, bool loop) override {
        calls_->push_back("music " + file + (loop ? " loop" : ""));
    }
    void pauseMusic() override { calls_->push_back("pause music"); }
    void resumeMusic() override { calls_->push_back("resume music"); }
    void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override {
        char line[128];
        // %g drops trailing zeros, so a pitch of 1.0 reads "1" in the expected strings. A line
        // over 127 characters would be cut off.
        std::snprintf(line, sizeof line, "effect %u %s %d %g %g %g", id, file.c_str(), loop ? 1 : 0, pitch, pan, gain);
        calls_->push_back(line);
    }
    void pauseAllEffects() override { calls_->push_back("pause effects"); }
    void resumeAllEffects() override { calls_->push_back("resume effects"); }
    void stopEffect(unsigned id) override { calls_->push_back("stop " + std::to_string(id)); }

private:
    // Belongs to the test, which must keep it alive for as long as calls can still arrive.
    std::vector<std::string>* calls_;
};

class Audio : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    std::vector<std::string> lines;
    AudioEngine* audio = AudioEngine::getInstance();

    void SetUp() override {
        // The sink holds this fixture's address, so it must not stay installed after the test.
        engine::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The engine outlives the fixture: a sink or backend left in place would carry over into the
    // next test.
    void TearDown() override {
        engine::setTraceSink(nullptr);
        audio->setBackend(nullptr);
    }
};

}  // namespace

TEST_F(Audio, EveryCallWritesItsTraceLine) {
    // The trace stamps game time: 3 / 60 = 0.050 s, and it stands still during the calls below.
    game.frames(3);  // 0.050 s
    audio->playBackgroundMusic("BG.mp3");
    unsigned once = audio->playEffect("button.mp3");
    unsigned looped = audio->playEffect("babycry.mp3", true);
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    // Stops by the id playEffect returned, which is why the last trace line names 2.
    audio->stopEffect(looped);
    EXPECT_EQ(once, 1u);
    EXPECT_EQ(looped, 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"0.050 music BG.mp3", "0.050 sound button.mp3 loop=0 id=1",
                                               "0.050 sound babycry.mp3 loop=1 id=2", "0.050 sound-pause-all",
                                               "0.050 music-pause", "0.050 sound-resume-all", "0.050 music-resume",
                                               "0.050 sound-stop id=2"}));
}

TEST_F(Audio, EffectIdsAreFreshAndNonZeroEvenForMissingFiles) {
    std::vector<unsigned> ids;
    // Odd turns ask for a file that doesn't exist; they must use up an id like the others, so the
    // sequence has no gaps or zeros.
    for (int i = 0; i < 5; ++i) ids.push_back(audio->playEffect(i % 2 ? "no such file.wav" : "button.mp3"));
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4, 5}));
    audio->reset();
    // reset starts the numbering over, so ids from before it may be handed out again.
    EXPECT_EQ(audio->playEffect("button.mp3"), 1u);
}

TEST_F(Audio, LoopsStayActiveUntilStoppedByTheirId) {
    unsigned a = audio->playEffect("a.mp3", true);
    audio->playEffect("once.mp3");
    unsigned b = audio->playEffect("b.mp3", true);
    // Listed in the order they were started; the effect played once in between took an id but is
    // no loop.
    EXPECT_EQ(audio->activeLoops(), (std::vector<unsigned>{a, b}));
    audio->stopEffect(a);
    EXPECT_EQ(audio->activeLoops(), (std::vector<unsigned>{b}));
    audio->stopEffect(12345);  // unknown ids are harmless
    audio->pauseAllEffects();  // pausing does not end a loop
    EXPECT_EQ(audio->activeLoops(), (std::vector<unsigned>{b}));
    EXPECT_TRUE(audio->areEffectsPaused());
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->areEffectsPaused());
}

// The steps share one engine, so each row's expected state follows from the rows above it.
// Resuming before any music only clears the paused flag, and a second pause changes nothing.
TEST_F(Audio, MusicStateFollowsTheCalls) {
    struct Step {
        const char* call;
        bool playing, paused;
    } steps[] = {
        {"pause", false, true},  // before any music: recorded, nothing plays
        {"resume", false, false}, {"play", true, false},   {"pause", false, true},
        {"pause", false, true},   {"resume", true, false},
    };
    for (const auto& s : steps) {
        std::string call = s.call;
        if (call == "play") audio->playBackgroundMusic("BG.mp3");
        if (call == "pause") audio->pauseBackgroundMusic();
        if (call == "resume") audio->resumeBackgroundMusic();
        EXPECT_EQ(audio->isMusicPlaying(), s.playing) << call;
        EXPECT_EQ(audio->isMusicPaused(), s.paused) << call;
    }
    // Pausing and resuming keep the file name that play set.
    EXPECT_EQ(audio->musicFile(), "BG.mp3");
    EXPECT_EQ(audio->events().front().kind, AudioEvent::MusicPause);
    EXPECT_EQ(lines.front(), "0.000 music-pause");
}

TEST_F(Audio, RecordsEventsWithFileIdAndLoop) {
    audio->playEffect("x.wav", true);
    // 1 is the id of the effect just played, the first of this test.
    audio->stopEffect(1);
    ASSERT_EQ(audio->events().size(), 2u);
    // Refers into the engine's record, so it is read before clearEvents empties it.
    const AudioEvent& play = audio->events()[0];
    EXPECT_EQ(play.kind, AudioEvent::Effect);
    EXPECT_EQ(play.file, "x.wav");
    EXPECT_EQ(play.id, 1u);
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(audio->events()[1].kind, AudioEvent::EffectStop);
    EXPECT_EQ(audio->events()[1].id, 1u);
    audio->clearEvents();
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(audio->activeLoops().size(), 0u);
}

TEST_F(Audio, ForwardsToTheBackendAndResetKeepsIt) {
    std::vector<std::string> calls;
    // Played before the fake is installed, so it must be missing from calls, yet it uses up id 1.
    audio->playEffect("before.wav");
    audio->setBackend(std::make_unique<FakeBackend>(&calls));
    EXPECT_TRUE(audio->events().empty());  // a new backend starts a new record
    audio->playBackgroundMusic("BG.mp3");
    // Values other than the defaults, and different from each other, so a swapped or dropped
    // argument shows in the text.
    audio->playEffect("good job.mp3", false, 1.5f, -0.5f, 0.25f);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    // Id 2 is "good job.mp3": installing a backend empties the record but doesn't restart the ids.
    audio->stopEffect(2);
    audio->reset();
    ASSERT_NE(audio->getBackend(), nullptr);
    audio->playEffect("after.wav", true);
    // Music loops unless told otherwise, and a plain effect gets pitch 1, pan 0 and gain 1.
    // Nothing stands between "stop 2" and "effect 1", so reset itself sends the backend nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"music BG.mp3 loop", "effect 2 good job.mp3 0 1.5 -0.5 0.25",
                                               "pause effects", "resume effects", "pause music", "resume music",
                                               "stop 2", "effect 1 after.wav 1 1 0 1"}));
    EXPECT_TRUE(audio->musicFile().empty());
}

TEST_F(Audio, RecordStaysBoundedInALongSessionAndKeepsTheNewest) {
    // Several times the limit plus a few, so the record has to be trimmed more than once and
    // doesn't end on a round multiple.
    const size_t played = AudioEngine::kMaxRecordedEvents * 3 + 7;
    unsigned last = 0;
    for (size_t i = 0; i < played; ++i) last = audio->playEffect("tap.mp3");
    EXPECT_LE(audio->events().size(), AudioEngine::kMaxRecordedEvents);
    // Older events may be dropped many at a time, but at least half the limit must remain.
    EXPECT_GE(audio->events().size(), AudioEngine::kMaxRecordedEvents / 2);
    EXPECT_EQ(audio->events().back().id, last);
}
