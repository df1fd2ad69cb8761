// Level 5, third scene: the laughing baby, and the 5 s timer that leads to
// the level map whatever the player does.
#include <algorithm>

#include "LevelTestSupport.h"
#include "levels/level5/LevelScene5_3.h"

using level_tests::countEffects;
using level_tests::countStops;

namespace {

class Level5Third : public level_tests::SceneTest {
protected:
    void start() {
        h->run(LevelScene5_3::scene());
        s = h->layer<LevelScene5_3>();
        ASSERT_NE(s, nullptr);
    }
    // Replace requests seen by the director while `run` runs.
    template <class F>
    std::vector<std::string> replacesDuring(F run) {
        std::vector<std::string> out;
        engine::setTraceSink([&out](const std::string& line) {
            const std::string event = line.substr(line.find(' ') + 1);  // after the time stamp
            if (event.rfind("replace ", 0) == 0) out.push_back(event);
        });
        run();
        engine::setTraceSink(nullptr);
        return out;
    }

    LevelScene5_3* s = nullptr;
};

TEST_P(Level5Third, CreationLayout) {
    using level_tests::kVisibleCentre;
    start();
    level_tests::expectLayout(s, {
                                     {"background", "L5_2_bg.png", kVisibleCentre},
                                     {"babyBody", "L5_baby.png", {389, 610}},
                                     {"eyeOpen", "L5_open_eye.png", {396, 746}},
                                     {"mouth", "L6_mouth.png", {389, 667}},
                                     {"stars", "star.plist", {404, 910}, 2, true, level_tests::LayoutScale::One},
                                     {"soundButton", "son.png", {725, 976}, 50},
                                     {"mapItem", "map.png", {48, 976}},
                                 });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    EXPECT_EQ(level_tests::childNames(s).back(), "mapMenu");
    EXPECT_EQ(s->mouth->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->eyeOpen->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->laughSoundPlaying, 1);
    EXPECT_EQ(countEffects("babylaugh.mp3", true), 1);
    EXPECT_EQ(h->audio()->activeLoops(), std::vector<unsigned>{s->laughSoundId});
}

// On the 300th frame, with or without the popup open and whatever the touches.
TEST_P(Level5Third, LeavesForTheLevelMapFiveSecondsAfterItBegins) {
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        fresh();
        start();
        h->frames(1);
        if (popup) tap(s, 48, 976);
        ASSERT_EQ(s->isPopupOpen(), popup);
        down(s, 384, 500);
        move(s, 200, 300);
        const unsigned laugh = s->laughSoundId;
        h->frames(298);
        EXPECT_EQ(h->sceneName(), "LevelScene5_3");
        h->clearSounds();
        const auto replaces = replacesDuring([&] { h->frames(1); });
        EXPECT_EQ(replaces, std::vector<std::string>{"replace Level_Screen fade=1"});
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        const auto& events = h->audio()->events();
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[0].kind, engine::AudioEvent::EffectStop);
        EXPECT_EQ(events[0].id, laugh);
        EXPECT_EQ(h->effectsPlayed(), (std::vector<std::string>{"Complete.wav", "good job.mp3"}));
        EXPECT_EQ(s->laughSoundPlaying, 0);
        // The timer repeats, but the scene is gone before it could come again.
        EXPECT_TRUE(replacesDuring([&] { h->wait(6); }).empty());
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

TEST_P(Level5Third, WithSoundOffItLeavesSilently) {
    MUSIC = 0;
    start();
    EXPECT_EQ(s->laughSoundPlaying, 0);
    h->wait(5.1);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
    EXPECT_TRUE(h->effectsPlayed().empty());
}

// Leaving through the popup just before the 5 s: this scene still ticks
// through the fade, and its timer must not send a second level map.
TEST_P(Level5Third, PopupYesBeforeTheTimerLeavesOnce) {
    start();
    h->frames(1);
    h->wait(4.6);
    tap(s, 48, 976);
    const unsigned laugh = s->laughSoundId;
    h->clearSounds();
    const auto replaces = replacesDuring([&] {
        tap(s, 312, 375);  // yes
        h->wait(3);
    });
    EXPECT_EQ(replaces, std::vector<std::string>{"replace Level_Screen fade=1"});
    EXPECT_EQ(countStops(laugh), 1);
    EXPECT_EQ(countEffects("Complete.wav", false), 0);
    EXPECT_EQ(countEffects("good job.mp3", false), 0);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

INSTANTIATE_TEST_SUITE_P(Aspects, Level5Third, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
