// The title screen at 3:4, 9:16 and 9:19.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuTestSupport.h"
#include "app/Music.h"
#include "engine/Sprite.h"
#include "menus/HelloWorld.h"

namespace {

using engine::AudioEvent;
using engine::Sprite;
using engine::Vec2;
using menus_test::audioKinds;
using menus_test::expectNear;
using menus_test::worldCentre;

// Checks the title screen from its first layout through the opening animation to what its buttons,
// the Back key and a stray touch do. Each test calls start(), which runs a new screen and keeps
// its layout scale, and the expected places and sizes are worked out from that scale. The global
// MUSIC is read as the screen is made, so a test that wants the sound off sets it before start().
// Sounds, logs and host calls pile up in the harness, so tests clear them or note a count just
// before the step they check.
constexpr const char* kActivity = "org/velmorin/cpp/AppActivity";

class HelloWorldTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        MUSIC = 1;
        // Registers the methods with the harness's host, under the JNI signature "()V": no
        // arguments, nothing returned. The tests then look at how often each was called.
        for (const char* m : {"OpenMoreGame", "openRateGame", "BackButtonClicked", "showInterstitial"})
            h.host.add(kActivity, m, "()V", nullptr);
    }
    void TearDown() override { MUSIC = 1; }
    // May be called several times in one test. Each call replaces title and the scales, so sprites
    // must be reached through the new title afterwards.
    HelloWorld* start() {
        h.run(HelloWorld::scene());
        title = h.layer<HelloWorld>();
        sx = title->layoutScale.x;
        sy = title->layoutScale.y;
        return title;
    }
    // Turns a design point into scene units. At 9:16 sx is 0.75 and sy is 1, so (400, 60) becomes
    // (300, 60).
    Vec2 design(float x, float y) const { return {x * sx, y * sy}; }
    // The harness fails a touch that begins off the screen.
    void tapOn(const engine::Node* node) {
        const Vec2 p = worldCentre(node);
        h.tap(p.x, p.y);
    }
    // Where the rate button belongs: (530, 150) in scene units, unless its box
    // would then cross the right edge; then just far enough left to show all.
    Vec2 ratePlace() const {
        // Takes only the width of the box, which already includes the button's scale, so the
        // result does not depend on where the button stands now.
        const float halfWidth = title->rateButton->getBoundingBox().size.width / 2;
        return {std::min(530.0f, title->visibleSize.width - halfWidth), 150};
    }

    testing_support::GameHarness h{GetParam()};
    HelloWorld* title = nullptr;
    float sx = 1, sy = 1;
};

TEST_P(HelloWorldTest, LayoutRowsInOrder) {
    start();
    const float frameW = GetParam().width, frameH = GetParam().height;
    // The visible area is 1024 units high and as wide as the frame's shape makes it; the design is
    // 768 wide. For 3:4 that gives 768 / 768 = 1, for 9:16 it gives 576 / 768 = 0.75. The height
    // always fits, so sy stays 1.
    EXPECT_FLOAT_EQ(sx, 1024 * frameW / frameH / 768);
    EXPECT_FLOAT_EQ(sy, 1.0f);
    const float buttonSy = (float)((double)sy * 0.8);

    struct Row {
        // A pointer to member, so the table can name a sprite without holding one; title->*member
        // then finds it on the screen that is running.
        engine::NodeRef<Sprite> HelloWorld::*member;
        const char* name;
        const char* picture;
        Vec2 position;  // already in scene units
        float scaleX, scaleY;
        int z;
    };
    const Vec2 centre(title->visibleSize.width / 2, title->visibleSize.height / 2);
    // Several sprites are checked at the starting point of their animation: titles 1 and 5 above
    // the 1024 units of the screen, title 2 and the play button left of it, title 3 at scale 0.
    // The more and rate buttons are placed in scene units, without the layout scale.
    const Row rows[] = {
        {&HelloWorld::background, "background", "main_bg.png", centre, sx, sy, 0},
        {&HelloWorld::doctor, "doctor", "main_doctor.png", design(172, 285), sx, sy, 1},
        {&HelloWorld::patientBody, "patientBody", "main__body.png", design(512, 285), sx, sy, 0},
        {&HelloWorld::water1, "water1", "water.png", design(555, 487), sx, sy, 0},
        {&HelloWorld::water2, "water2", "water.png", design(623, 656), sx, sy, 0},
        {&HelloWorld::doctorEyes, "doctorEyes", "open_eye_doctor_01.png", design(142, 501), sx, sy, 2},
        {&HelloWorld::patientEyes, "patientEyes", "main_open_eye_01.png", design(521, 510), sx, sy, 2},
        {&HelloWorld::title1, "title1", "title_01.png", design(333, 1200), sx, sy, 0},
        {&HelloWorld::title2, "title2", "title_02.png", design(-105, 787), sx, sy, 0},
        {&HelloWorld::title3, "title3", "title_03.png", design(279, 794), 0, 0, 0},
        {&HelloWorld::title4, "title4", "title_04.png", design(141, 758), sx, sy, 0},
        {&HelloWorld::title5, "title5", "title_05.png", design(521, 1200), sx, sy, 0},
        {&HelloWorld::playButton, "playButton", "play.png", design(-339, 411), sx, buttonSy, 10},
        {&HelloWorld::moreButton, "moreButton", "more.png", Vec2(50, 150), sx, buttonSy, 10},
        {&HelloWorld::rateButton, "rateButton", "star.png", ratePlace(), sx, buttonSy, 10},
        {&HelloWorld::soundButton, "soundButton", "son.png", design(725, 976), sx, buttonSy, 50},
    };
    ASSERT_EQ(title->getChildren().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        Sprite* s = title->*r.member;
        ASSERT_NE(s, nullptr);
        // The place among the children is the order of building, not the z order: the doctor, with
        // z 1, comes before the patient's body, with z 0.
        EXPECT_EQ(title->getChildren()[i].get(), s) << "built out of order";
        EXPECT_EQ(s->getName(), r.name);
        EXPECT_EQ(s->getTextureFile(), r.picture);
        expectNear(s->getPosition(), r.position, 1e-4f);
        EXPECT_FLOAT_EQ(s->getScaleX(), r.scaleX);
        EXPECT_FLOAT_EQ(s->getScaleY(), r.scaleY);
        EXPECT_EQ(s->getLocalZOrder(), r.z);
    }
}

// At 3:4 and 9:16 the star keeps its point; a 1080x2340 screen is about 473
// units wide, so there it moves left until its right edge meets the screen's.
TEST_P(HelloWorldTest, RateButtonShowsWhole) {
    start();
    const engine::Rect box = title->rateButton->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), title->visibleSize.width + 1e-3f);
    // At this size the screen is 1024 * 1080 / 2340, about 472.6 units wide, so a button centred
    // at 530 would lie outside it.
    const bool tall = GetParam() == engine::Size(1080, 2340);
    if (tall) {
        EXPECT_NEAR(box.getMaxX(), title->visibleSize.width, 1e-3f) << "moved just enough";
        EXPECT_LT(title->rateButton->getPositionX(), 530);
    } else {
        EXPECT_FLOAT_EQ(title->rateButton->getPositionX(), 530);
    }
    EXPECT_FLOAT_EQ(title->rateButton->getPositionY(), 150);
}

TEST_P(HelloWorldTest, TitleSettlesBy2_2Seconds) {
    start();
    h.wait(0.69);
    EXPECT_EQ(title->title3->getScaleX(), 0.0f) << "title 3 waits for Action_1";
    // Goes on to 2.2 seconds after the start, since 0.69 have already passed.
    h.wait(2.2 - 0.69);
    struct End {
        engine::NodeRef<Sprite> HelloWorld::*member;
        Vec2 position;
    };
    // Where each moving sprite comes to rest. Title 4 is listed with the point it started from, so
    // the check shows that it ends there too.
    const End ends[] = {
        {&HelloWorld::title1, design(333, 757)}, {&HelloWorld::title2, design(105, 787)},
        {&HelloWorld::title3, design(279, 760)}, {&HelloWorld::title4, design(141, 758)},
        {&HelloWorld::title5, design(521, 833)}, {&HelloWorld::playButton, design(339, 411)},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE((title->*e.member)->getName());
        expectNear((title->*e.member)->getPosition(), e.position, 0.05f);
    }
    // Uniform 1.0, not the layout scale, and a full turn.
    EXPECT_FLOAT_EQ(title->title3->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(title->title3->getScaleY(), 1.0f);
    // The remainder makes a full turn of 360 degrees count as 0, so the check asks for an upright
    // title rather than for a given number of turns.
    EXPECT_NEAR(std::fmod(title->title3->getRotation(), 360.0f), 0.0f, 0.05f);
}

TEST_P(HelloWorldTest, EyesBlinkOneSecondPerFrameForever) {
    start();
    struct Sample {
        double at;
        const char* doctor;
        const char* patient;
    };
    // Two frames, two loops, then the first picture again; repeated.
    const Sample samples[] = {
        {0.5, "open_eye_doctor_01.png", "main_open_eye_01.png"},
        {1.5, "open_eye_doctor_02.png", "main_open_eye_02.png"},
        {2.5, "open_eye_doctor_01.png", "main_open_eye_01.png"},
        {3.5, "open_eye_doctor_02.png", "main_open_eye_02.png"},
        {5.5, "open_eye_doctor_02.png", "main_open_eye_02.png"},
        {8.5, "open_eye_doctor_01.png", "main_open_eye_01.png"},
    };
    double now = 0;
    for (const auto& s : samples) {
        h.wait(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(title->doctorEyes->getTextureFile(), s.doctor);
        EXPECT_EQ(title->patientEyes->getTextureFile(), s.patient);
    }
}

TEST_P(HelloWorldTest, SoundButtonTogglesBothWays) {
    start();
    // The screen resumes the sound as it is made, so those events are dropped before the tap.
    h.clearSounds();
    tapOn(title->soundButton);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(title->soundButton->getTextureFile(), "soff.png");
    EXPECT_EQ(audioKinds(), (std::vector{AudioEvent::PauseAll, AudioEvent::MusicPause}));
    // At 0.2 seconds the pulse is at its smallest, 0.9 of the layout scale both ways. After 0.25
    // more it has ended.
    h.wait(0.2);
    EXPECT_NEAR(title->soundButton->getScaleX(), (float)((double)sx * 0.9), 1e-3f);
    EXPECT_NEAR(title->soundButton->getScaleY(), (float)((double)sy * 0.9), 1e-3f);
    h.wait(0.25);
    // The pulse ends at the layout scale, dropping the 0.8 squash.
    EXPECT_FLOAT_EQ(title->soundButton->getScaleX(), sx);
    EXPECT_FLOAT_EQ(title->soundButton->getScaleY(), sy);

    h.clearSounds();
    tapOn(title->soundButton);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(title->soundButton->getTextureFile(), "son.png");
    EXPECT_EQ(audioKinds(), (std::vector{AudioEvent::ResumeAll, AudioEvent::MusicResume}));
    EXPECT_TRUE(h.effectsPlayed().empty()) << "the sound switch makes no click";
}

TEST_P(HelloWorldTest, CreatedWithSoundOffShowsSoffAndStaysPaused) {
    // Music has to be started first, or there would be nothing for the last line to find playing
    // once the sound is back on. Its own event is cleared before the screen is made.
    h.audio()->playBackgroundMusic("BG.mp3", true);
    MUSIC = 0;
    h.clearSounds();
    start();
    EXPECT_EQ(title->soundButton->getTextureFile(), "soff.png");
    EXPECT_EQ(audioKinds(), (std::vector{AudioEvent::PauseAll, AudioEvent::MusicPause}));
    tapOn(title->soundButton);
    EXPECT_EQ(title->soundButton->getTextureFile(), "son.png");
    EXPECT_TRUE(h.audio()->isMusicPlaying());
}

TEST_P(HelloWorldTest, CreatedWithSoundOnResumesEffectsThenMusic) {
    h.clearSounds();
    start();
    EXPECT_EQ(audioKinds(), (std::vector{AudioEvent::ResumeAll, AudioEvent::MusicResume}));
}

TEST_P(HelloWorldTest, PlayOpensTheMapWithAOneSecondFade) {
    struct Case {
        int music;
        int clicks;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.music);
        MUSIC = c.music;
        start();
        // The play button starts at a negative x and slides in, and the harness fails a touch that
        // begins off the screen, so the tap waits until the button is in view.
        h.wait(1.0);
        h.clearSounds();
        tapOn(title->playButton);
        EXPECT_EQ(menus_test::count(h.effectsPlayed(), "button.mp3"), c.clicks);
        // The map is the running scene from the tap on, while the title fades out. The fade is
        // then checked 0.05 seconds before and after its one second.
        EXPECT_EQ(h.sceneName(), "Level_Screen");
        EXPECT_TRUE(h.director()->isFading());
        h.wait(0.95);
        EXPECT_TRUE(h.director()->isFading());
        h.wait(0.1);
        EXPECT_FALSE(h.director()->isFading());
        EXPECT_EQ(h.sceneName(), "Level_Screen");
        // Puts a title screen back without a fade, so the next pass does not begin from the map.
        h.director()->replaceScene(HelloWorld::scene());
        h.frames(1);
    }
}

TEST_P(HelloWorldTest, PlayPulsesBeforeLeaving) {
    start();
    h.wait(1.0);
    tapOn(title->playButton);
    // The title is still drawn during the first half of the fade.
    h.wait(0.2);
    EXPECT_NEAR(title->playButton->getScaleX(), (float)((double)sx * 0.9), 1e-3f);
    EXPECT_NEAR(title->playButton->getScaleY(), (float)((double)sy * 0.9), 1e-3f);
}

// With the sound off the click goes away but the call to the host stays. The other button's method
// is checked as well, so two swapped buttons would fail.
TEST_P(HelloWorldTest, MoreAndRateClickAndCallTheHostOnce) {
    struct Case {
        engine::NodeRef<Sprite> HelloWorld::*button;
        const char* hostMethod;
        const char* otherMethod;
        int music;
    };
    const Case cases[] = {
        {&HelloWorld::moreButton, "OpenMoreGame", "openRateGame", 1},
        {&HelloWorld::rateButton, "openRateGame", "OpenMoreGame", 1},
        {&HelloWorld::moreButton, "OpenMoreGame", "openRateGame", 0},
        {&HelloWorld::rateButton, "openRateGame", "OpenMoreGame", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hostMethod) + (c.music ? " sound on" : " sound off"));
        MUSIC = c.music;
        start();
        // The counts are not reset between cases, so the test looks at the increase: by the third
        // case OpenMoreGame has been called once and must reach 2.
        const int before = h.host.callCount(c.hostMethod);
        const int otherBefore = h.host.callCount(c.otherMethod);
        h.clearSounds();
        tapOn(title->*c.button);
        EXPECT_EQ(h.host.callCount(c.hostMethod), before + 1);
        EXPECT_EQ(h.host.callCount(c.otherMethod), otherBefore);
        EXPECT_EQ(h.effectsPlayed(), c.music ? std::vector<std::string>{"button.mp3"} : std::vector<std::string>{});
        EXPECT_EQ(h.sceneName(), "HelloWorld");
    }
}

TEST_P(HelloWorldTest, BackKeyGoesToTheHostOncePerRelease) {
    start();
    auto* dispatcher = h.director()->getEventDispatcher();
    dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, true);
    EXPECT_EQ(h.host.callCount("BackButtonClicked"), 0) << "a press alone does nothing";
    dispatcher->dispatchKey(engine::KeyCode::KEY_BACK, false);
    EXPECT_EQ(h.host.callCount("BackButtonClicked"), 1);
    // A full press and release, which adds one call and not two.
    h.keyBack();
    EXPECT_EQ(h.host.callCount("BackButtonClicked"), 2);
    for (auto code : {engine::KeyCode::KEY_NONE, engine::KeyCode::KEY_OTHER, static_cast<engine::KeyCode>(5),
                      static_cast<engine::KeyCode>(7)}) {
        // Other keys get both halves of a stroke, since the release is the half that acts for
        // Back. The count must stay at 2.
        dispatcher->dispatchKey(code, true);
        dispatcher->dispatchKey(code, false);
    }
    EXPECT_EQ(h.host.callCount("BackButtonClicked"), 2);
    h.frames(2);
    EXPECT_EQ(h.sceneName(), "HelloWorld");
}

TEST_P(HelloWorldTest, TouchOnNothingOnlyLogsTheUpPoint) {
    start();
    // Past the 2.2 seconds by which the titles and the play button have settled, so nothing is
    // still moving across the touched point.
    h.wait(2.5);
    // A touch the system cancels (the app goes away under the finger) is an up.
    for (auto end : {engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
        h.clearSounds();
        h.logs.clear();
        const Vec2 p = design(400, 60);
        h.down(p.x, p.y);
        h.move(p.x + 3, p.y + 2);
        // Lifts at a point other than the last move, (4, 4) against (3, 2), so touchPoint can only
        // match if it was taken from the up itself.
        h.touch(end, p.x + 4, p.y + 4);
        EXPECT_TRUE(h.audio()->events().empty());
        EXPECT_EQ(MUSIC, 1);
        EXPECT_EQ(h.sceneName(), "HelloWorld");
        expectNear(title->touchPoint, Vec2(p.x + 4, p.y + 4), 1e-3f);
        // Exactly one line, so neither the down nor the move may log anything.
        ASSERT_EQ(h.logs.size(), 1u);
        char expected[64];
        // Formats the stored point, not the one sent in. That point was compared above with a
        // tolerance, and a tiny rounding difference would otherwise show in the six decimals of
        // %f.
        std::snprintf(expected, sizeof expected, "X==>%f,Y==%f", title->touchPoint.x, title->touchPoint.y);
        EXPECT_EQ(h.logs[0], expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, HelloWorldTest, ::testing::ValuesIn(testing_support::aspectFrames()), menus_test::frameName);

}  // namespace
