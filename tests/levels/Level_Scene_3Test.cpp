// Level 3: the heartbeat, the injection, the blood test, the gel, the baby
// view and the ECG; their timers, counters, sounds, hints and locks.
#include "LevelTestSupport.h"
#include "levels/level3/Level_Scene_3.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countLogs;
using level_tests::countNamed;
using level_tests::countPictures;
using level_tests::countStops;
using level_tests::kVisibleCentre;
using level_tests::LayoutScale;

namespace {

// Home positions are design positions of the tray pictures. The tests multiply them by the running
// layout's scale when they touch, so one set serves each tested aspect.
constexpr Vec2 kStethoscopeHome{148, 208};
constexpr Vec2 kInjectionHome{265, 209};
constexpr Vec2 kCreamHome{364, 210};
constexpr Vec2 kCameraHome{490, 138};
constexpr Vec2 kEcgHome{610, 115};
// Where both ring marks are made. Picking the stethoscope moves its mark to (427, 589), so this
// point serves as the injection's target, not the stethoscope's.
constexpr Vec2 kRing{225, 505};
constexpr Vec2 kInjection{155, 535};
constexpr Vec2 kSpot{381, 438};
// Fingers that put a held picture on its placed spot: the placed position
// minus the grip offset.
constexpr Vec2 kStethoscopeOnRing{381 + 40, 157 + 350};
// The held camera hangs 350 below the finger, so a finger at (382, 374) puts the picture at (382,
// 24), the position of cameraPlaced.
constexpr Vec2 kCameraOnSpot{382, 24 + 350};
constexpr Vec2 kEcgOnSpot{380, 10 + 350};
// The three bad samples of the slide.
constexpr Vec2 kBad[3] = {{160, 526}, {591, 444}, {430, 647}};
constexpr Vec2 kSoundButton{725, 976};
constexpr Vec2 kMapButton{48, 976};
constexpr Vec2 kNoButton{450, 375};
constexpr Vec2 kYesButton{312, 375};

// Fixture for the whole treatment. The helpers build on each other in the order of the steps:
// stethoscope, injection, slide, cream, camera, ECG. Each one expects the state its predecessor
// leaves and asserts the flag or node that the next one needs. The waits are frame counts at 60
// frames a second, so they must change together with the scene's timers.
class Level3Scene : public level_tests::SceneTest {
public:
    // The base creates the harness first, because start() runs the scene in it.
    void SetUp() override {
        SceneTest::SetUp();
        start();
    }
    // The single frame gets the scene going, and it may already move the bouncing hint, hence the
    // tolerance of EXPECT_HINT_AT. A failed ASSERT here leaves start() but not the caller.
    void start() {
        h->run(Level_Scene_3::scene());
        s = h->layer<Level_Scene_3>();
        ASSERT_NE(s, nullptr);
        h->frames(1);
    }
    // Between the two calls s still points at the scene of the old harness, so nothing may use it
    // until start() has set it again. Node pointers kept from the previous case must not be used
    // afterwards either.
    void restart() {
        fresh();
        start();
    }
    // Counts the bursts present now, not those made so far. Finished bursts leave the scene, so
    // compare two readings taken close together, as the tests do around a step's end.
    int stars() const { return countPictures(s, "Stars.plist"); }
    // These overloads hide the base versions of the same name, so the base ones need the
    // SceneTest:: prefix. They take design positions and use the harness's default finger; a
    // second finger has to go through h->down and h->up with scaled positions.
    void down(Vec2 p) { SceneTest::down(s, p.x, p.y); }
    void move(Vec2 p) { SceneTest::move(s, p.x, p.y); }
    void up(Vec2 p) { SceneTest::up(s, p.x, p.y); }
    void tap(Vec2 p) { SceneTest::tap(s, p.x, p.y); }
    Vec2 at(Vec2 p) const { return SceneTest::at(s, p.x, p.y); }

    // Whether the scene's own listeners are paused: a tap on the sound
    // button toggles the sound only when they are not (and is undone).
    bool locked() {
        // The value is compared with its own earlier state instead of with 1, so the check also
        // works in a test that has switched the sound off.
        const int before = MUSIC;
        tap(kSoundButton);
        // The first tap changed nothing here, so there is nothing to undo.
        if (MUSIC == before) return true;
        tap(kSoundButton);
        return false;
    }

    // The heart shows one frame after the contact and ends 150 frames later, 151 frames in all.
    // Waiting 2.6 s is about 156 frames, just enough to be past it.
    void finishStethoscope() {
        down(kStethoscopeHome);
        move(kStethoscopeOnRing);
        up(kStethoscopeOnRing);
        h->wait(2.6);
        ASSERT_TRUE(s->injectionEnabled);
    }
    // Placed and pressed five times: the blood test comes 2.5 s later.
    void pressInjection() {
        // Needs the injection step enabled. Moving onto the ring places the injection, and the
        // release over it already counts as a press.
        down(kInjectionHome);
        move(kRing);
        up(kInjection);  // the drop is the first press
        for (int i = 0; i < 4; ++i) tap(kInjection);
        // The drop and four taps make five presses, yet the counter reads 4: the fifth press ends
        // the step without being stored in it.
        ASSERT_EQ(s->injectionPresses, 4);
    }
    // On return the slide has just appeared, 150 frames (2.5 s) after the fifth press, and the
    // touch lock is still on. The first bad sample tapped releases it.
    void openSlide() {
        finishStethoscope();
        pressInjection();
        h->frames(150);
        ASSERT_NE(s->bloodMenu, nullptr);
    }
    // Needs the slide open. The three taps fall in the same frame and each restarts the
    // five-second timer, so 300 frames from here reach the removal of the slide.
    void findAll() {
        for (Vec2 p : kBad) tap(p);
        h->frames(300);
        ASSERT_TRUE(s->creamEnabled);
    }
    // The gel done, and the cream still held on the spot.
    void finishGelHoldingCream() {
        // The first contact move starts the gel growing for one second, and 60 frames complete it.
        // Growth alone does not end the step, since the size is looked at on a contact move;
        // without the second move the camera would stay disabled.
        down(kCreamHome);
        move(kSpot);
        h->frames(60);
        move(kSpot);
        ASSERT_TRUE(s->cameraEnabled);
    }
    void finishCream() {
        finishGelHoldingCream();
        // The release sends the cream back to the tray and stops its loop, so the next step starts
        // with no tool held.
        up(kSpot);
        ASSERT_TRUE(s->cameraEnabled);
    }
    // The contact enables the ECG at once and starts a two-second timer for the baby view. On
    // return that timer is still running, and callers may use the gap or wait it out.
    void placeCamera() {
        down(kCameraHome);
        move(kCameraOnSpot);
        up(kCameraOnSpot);
        ASSERT_TRUE(s->ecgEnabled);
    }
    void reachCream() {
        openSlide();
        findAll();
    }
    void reachCamera() {
        reachCream();
        finishCream();
    }
    void reachEcg() {
        reachCamera();
        placeCamera();
        // The 420 frames are 120 until the baby view appears plus 300 while it stays. Its nodes
        // are scaled to zero at the end instead of removed, so the background can still be read
        // afterwards.
        h->frames(420);
        ASSERT_EQ(s->babyBackground->getScaleX(), 0);
    }

    // The scene's own locks, taken and ended.
    void waitForSlide() {
        // Leaves the scene in the 2.5 s between the fifth press and the slide, already locked.
        finishStethoscope();
        pressInjection();
        // The fifth press has taken the lock by now, so this extra tap finds the scene closed to
        // touches.
        tap(kInjection);
    }
    void tapFirstBad() {
        // After waitForSlide() the slide does not exist yet, and 150 frames bring it; after
        // openSlide() it is there and no time passes. The menu pointer tells the two apart because
        // it is null until the slide is made.
        if (!s->bloodMenu) h->frames(150);
        tap(kBad[0]);
    }
    // Returns on the frame the baby view appears, 120 frames after the camera's contact, with its
    // lock held.
    void showBaby() {
        reachCamera();
        placeCamera();
        h->frames(120);
    }
    // The view stays for 5 s, 300 frames counted from its first frame, so call this straight after
    // showBaby().
    void endBaby() { h->frames(300); }

    // The two loops, playing.
    void startHeart() {
        // The finger is left down on purpose for the caller. The heart and its loop come on the
        // frame after the contact, which is why one frame has to run here.
        down(kStethoscopeHome);
        move(kStethoscopeOnRing);
        h->frames(1);
    }
    // Also returns with the finger down. Unlike the heartbeat, the gel's loop starts within the
    // contact move itself, so no frame is needed.
    void startGel() {
        reachCream();
        down(kCreamHome);
        move(kSpot);
    }

    // Not owned. It points into the scene of the current harness and goes stale as soon as fresh()
    // runs.
    Level_Scene_3* s = nullptr;
};

TEST_P(Level3Scene, CreationLayout) {
    // SetUp() has already run a frame, which can shift the bouncing hint. A new harness without
    // start() lets the table be checked at the exact positions of creation.
    fresh();
    h->run(Level_Scene_3::scene());
    s = h->layer<Level_Scene_3>();
    // Every row of the layout table, before the first frame moves anything.
    level_tests::expectLayout(
        s, {
               {"background", "L3_bg.png", kVisibleCentre},
               {"body", "L3_body.png", {380, 437}},
               {"eyeBlink", "L1_eye_01.png", {374, 767}, 2},
               {"eyeRest", "L1_eye_01.png", {374, 767}, 0, false},
               {"eyeReact", "L1_eye_02.png", {374, 767}, 0, false},
               {"eyebrowRest", "L1_eyebrow_01.png", {374, 785}},
               {"eyebrowReact", "L1_eyebrow_02.png", {374, 785}, 0, false},
               {"hair", "L1_hair.png", {371, 735}, 5},
               {"lipsRest", "L1_lips_01.png", {377, 708}},
               {"lipsReact", "L1_lips_02.png", {377, 710}, 0, false},
               {"toolTray", "L3_pnl.png", {384, 148}, 5},
               {"stethoscopeTool", "L3_Stethoscopes_Check_desk.png", {148, 208}, 5},
               {"stethoscopeHeld", "L3_Stethoscopes_Check.png", {5000, 5000}, 5, false},
               {"stethoscopePlaced", "L3_Stethoscopes_Check.png", {381, 157}, 5, false},
               {"injectionTool", "L3_injection_desk.png", {265, 209}, 5},
               {"injection", "L3_injection_01.png", {155, 535}, 5, true, LayoutScale::Zero},
               {"creamTool", "L3_cream_desk.png", {364, 210}, 5},
               {"creamHeld", "L3_cream.png", {155, 535}, 5, false},
               {"gel", "L3_cream_02.png", {381, 441}, 5, true, LayoutScale::Zero},
               {"cameraTool", "L3_camera_desk.png", {490, 138}, 5},
               {"cameraHeld", "L3_camera.png", {490, -5000}, 5, false},
               {"cameraPlaced", "L3_camera.png", {382, 24}, 5, false},
               {"ecgTool", "L3_ecg_desk.png", {610, 115}, 5},
               {"ecgHeld", "ecg.png", {610, -5000}, 5, false},
               {"ecgPlaced", "ecg.png", {380, 10}, 5, false},
               {"stethoscopeMark", "L2_mark_01.png", {225, 505}, 6, false},
               {"injectionMark", "L2_mark_01.png", {225, 505}, 6, false},
               {"scanSpot", "pimple_dott_2.png", {381, 438}, -1},
               {"mapCopy", "map.png", {48, 976}},
               {"handDown", "hand_down.png", {160, 315}, 100},
               {"handRight", "hand_Right.png", {185, 971}, 100, false},
               {"soundButton", "son.png", {725, 976}, 50},
               {"mapItem", "map.png", {48, 976}},
           });
    // The map item sits inside this menu, so its row in the table gives a z relative to the menu.
    // The menu's own z is checked here instead.
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // The menu shares z 50 with the sound button; being added last decides the drawing order
    // between them.
    EXPECT_EQ(level_tests::childNames(s).back(), "mapMenu");
    EXPECT_TRUE(s->stethoscopeEnabled);
    EXPECT_FALSE(s->injectionEnabled || s->creamEnabled || s->cameraEnabled || s->ecgEnabled);
    EXPECT_FALSE(s->bloodFound1 || s->bloodFound2 || s->bloodFound3);
    EXPECT_EQ(s->activeTool, 0);
    // Both rings turn while hidden; the eyes blink.
    for (const engine::Node* n : {static_cast<engine::Node*>(s->stethoscopeMark),
                                  static_cast<engine::Node*>(s->injectionMark), static_cast<engine::Node*>(s->eyeBlink)})
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << n->getName();
    // A quarter turn in 45 frames (0.75 s) means 120 degrees a second, or a full turn in 3 s.
    h->frames(45);
    EXPECT_NEAR(s->stethoscopeMark->getRotation(), 90.0f, 0.5f);
    EXPECT_NEAR(s->injectionMark->getRotation(), 90.0f, 0.5f);
}

TEST_P(Level3Scene, PickingShowsTheTargetOrPointsAtTheSpot) {
    struct Case {
        const char* tool;
        // The value activeTool takes for this tool. It counts from 1, as 0 means that no tool is
        // held.
        int index;
        Vec2 home;
        bool handRight;  // pointing at the scan spot, else both hints hidden
    };
    const Case cases[] = {
        {"stethoscope", 1, kStethoscopeHome, false},
        {"injection", 2, kInjectionHome, false},
        {"cream", 3, kCreamHome, true},
        {"camera", 4, kCameraHome, true},
        {"ecg", 5, kEcgHome, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        restart();
        // The order must follow the tool indices: the cream has index 3 and is reached as
        // flags[2].
        bool* flags[] = {&s->stethoscopeEnabled, &s->injectionEnabled, &s->creamEnabled, &s->cameraEnabled,
                         &s->ecgEnabled};
        // Clearing all five and then setting one puts the scene straight into the step under test,
        // without playing the earlier ones.
        for (bool* f : flags) *f = false;
        *flags[c.index - 1] = true;
        down(c.home);
        EXPECT_EQ(s->activeTool, c.index);
        EXPECT_FALSE(s->handDown->isVisible());
        EXPECT_EQ(s->handRight->isVisible(), c.handRight);
        if (c.handRight) {
            EXPECT_AT(s->handRight, at({332, 441}));
        }
        // The picture raised to z 10 differs by tool: for the stethoscope, injection and camera it
        // is the tray picture, for the cream and the ECG the held one. The injection has no
        // separate held picture, so there is no swap to check for it.
        switch (c.index) {
            case 1:
                EXPECT_EQ(s->stethoscopeTool->getLocalZOrder(), 10);
                EXPECT_TRUE(s->stethoscopeMark->isVisible());
                // The mark was made at (225, 505), so this proves that the pick moved it as well
                // as showing it.
                EXPECT_AT(s->stethoscopeMark, at({427, 589}));
                EXPECT_FALSE(s->stethoscopeTool->isVisible());
                EXPECT_TRUE(s->stethoscopeHeld->isVisible());
                break;
            case 2:
                EXPECT_EQ(s->injectionTool->getLocalZOrder(), 10);
                EXPECT_TRUE(s->injectionMark->isVisible());
                break;
            case 3:
                EXPECT_EQ(s->creamHeld->getLocalZOrder(), 10);
                EXPECT_FALSE(s->creamTool->isVisible());
                EXPECT_TRUE(s->creamHeld->isVisible());
                break;
            case 4:
                EXPECT_EQ(s->cameraTool->getLocalZOrder(), 10);
                EXPECT_FALSE(s->cameraTool->isVisible());
                EXPECT_TRUE(s->cameraHeld->isVisible());
                break;
            case 5:
                EXPECT_EQ(s->ecgHeld->getLocalZOrder(), 10);
                EXPECT_FALSE(s->ecgTool->isVisible());
                EXPECT_TRUE(s->ecgHeld->isVisible());
                break;
        }
        // Let go short of the target: the tool is home and shown again.
        move({700, 900});
        // The point lies far from each target, so this release ends the drag without completing a
        // step.
        up({700, 900});
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_TRUE(s->eyeRest->isVisible());
    }
    // Tools whose step is not enabled are not picked.
    restart();
    // After the restart just the stethoscope is enabled, so a press on one of the other four homes
    // must leave activeTool at 0.
    for (Vec2 home : {kInjectionHome, kCreamHome, kCameraHome, kEcgHome}) {
        down(home);
        EXPECT_EQ(s->activeTool, 0);
        up(home);
    }
    // The hint still lies at its starting place, since a refused pick neither hides nor moves it.
    EXPECT_HINT_AT(s->handDown, at({160, 315}));
}

TEST_P(Level3Scene, LettingGoPutsEachToolHome) {
    using L = Level_Scene_3;
    // The cases use pointers to members, not to nodes, because each case runs in a new scene; s->*
    // then reads the node of the scene that is running now.
    struct Case {
        const char* tool;
        bool L::*flag;
        Vec2 pick;
        engine::NodeRef<engine::Sprite> L::*homed;  // put home on touch up
        Vec2 home;
        engine::NodeRef<engine::Sprite> L::*shown;
        // Null for the injection, which is dragged as its own tray picture and leaves nothing to
        // hide.
        engine::NodeRef<engine::Sprite> L::*hidden;
    };
    const Case cases[] = {
        {"stethoscope", &L::stethoscopeEnabled, kStethoscopeHome, &L::stethoscopeHeld, {148, 208}, &L::stethoscopeTool,
         &L::stethoscopeHeld},
        {"injection", &L::injectionEnabled, kInjectionHome, &L::injectionTool, {265, 209}, &L::injectionTool, nullptr},
        {"cream", &L::creamEnabled, kCreamHome, &L::creamTool, {364, 210}, &L::creamTool, &L::creamHeld},
        {"camera", &L::cameraEnabled, kCameraHome, &L::cameraTool, {490, 138}, &L::cameraTool, &L::cameraHeld},
        // The hidden ECG tray picture moves with the finger and goes home
        // nine units left of where it was made.
        {"ecg", &L::ecgEnabled, kEcgHome, &L::ecgTool, {601, 115}, &L::ecgTool, &L::ecgHeld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        restart();
        // The order of these two lines matters: the stethoscope is enabled from the start and is
        // switched off first, then the case's own flag is set. Swapped, the stethoscope's case
        // would disable itself.
        s->stethoscopeEnabled = false;
        s->*c.flag = true;
        down(c.pick);
        move({700, 900});
        // These two tray pictures follow the finger directly, without a grip offset. For the other
        // tools just the position after the release is checked.
        if (c.homed == &L::injectionTool || c.homed == &L::ecgTool) EXPECT_AT(s->*c.homed, at({700, 900}));
        up({700, 900});
        // For the stethoscope this is the held picture, which ends on the tray at (148, 208) and
        // not at (5000, 5000), where it was made.
        EXPECT_AT(s->*c.homed, at(c.home));
        EXPECT_TRUE((s->*c.shown)->isVisible());
        if (c.hidden) {
            EXPECT_FALSE((s->*c.hidden)->isVisible());
        }
        EXPECT_EQ(s->activeTool, 0);
    }
}

TEST_P(Level3Scene, HeldPicturesHangAtTheirGripOffsets) {
    using L = Level_Scene_3;
    struct Case {
        const char* tool;
        bool L::*flag;
        Vec2 pick;
        engine::NodeRef<engine::Sprite> L::*held;
        // Offset from the finger to the picture in design units. With the finger at (700, 900) the
        // stethoscope hangs at (660, 550) and the cream sits right under the finger.
        Vec2 grip;
    };
    const Case cases[] = {
        {"stethoscope", &L::stethoscopeEnabled, kStethoscopeHome, &L::stethoscopeHeld, {-40, -350}},
        {"cream", &L::creamEnabled, kCreamHome, &L::creamHeld, {0, 0}},
        {"camera", &L::cameraEnabled, kCameraHome, &L::cameraHeld, {0, -350}},
        {"ecg", &L::ecgEnabled, kEcgHome, &L::ecgHeld, {0, -350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        restart();
        s->stethoscopeEnabled = false;
        s->*c.flag = true;
        down(c.pick);
        move({700, 900});
        EXPECT_AT(s->*c.held, at({700 + c.grip.x, 900 + c.grip.y}));
        up({700, 900});
    }
}

TEST_P(Level3Scene, HeartbeatShowsTheFrameAfterContactAndEndsTwoAndAHalfSecondsLater) {
    // Empties the sound record, so that the counts below hold what this heartbeat plays.
    h->clearSounds();
    down(kStethoscopeHome);
    move(kStethoscopeOnRing);
    EXPECT_TRUE(s->eyeReact->isVisible());
    EXPECT_TRUE(s->stethoscopePlaced->isVisible());
    // The held picture is taken away by scale and not by visibility. That leaves it without an
    // area, which decides how later contacts can happen.
    EXPECT_FLOAT_EQ(s->stethoscopeHeld->getScaleX(), 0);
    EXPECT_FALSE(s->stethoscopeMark->isVisible());
    EXPECT_FALSE(s->stethoscopeTool->isVisible());
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
    // No frame has run since the contact, so the heart must not exist yet.
    EXPECT_EQ(s->heart, nullptr);

    h->frames(1);
    ASSERT_NE(s->heart, nullptr);
    EXPECT_EQ(s->heart->getTextureFile(), "L3_s_01.png");
    EXPECT_AT(s->heart, at({125, 663}));
    EXPECT_EQ(s->heart->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(s->heart->getScaleX(), s->layoutScale.x);
    EXPECT_FLOAT_EQ(s->heart->getScaleY(), s->layoutScale.y);
    EXPECT_EQ(s->heart->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(countEffects("heart.mp3", true), 1);
    EXPECT_EQ(s->heartSoundPlaying, 1);
    EXPECT_TRUE(s->stethoscopeEnabled);  // still, through the heartbeat
    // Three pictures of 0.2 s each.
    h->frames(13);
    // 13 frames are about 0.217 s, just past the first change at 0.2 s. The next 12 make 25
    // frames, about 0.417 s, just past the second at 0.4 s.
    EXPECT_EQ(s->heart->getTextureFile(), "L3_s_02.png");
    h->frames(12);
    EXPECT_EQ(s->heart->getTextureFile(), "L3_s_03.png");

    // The finger still down, the heartbeat ends on its own.
    const int starsBefore = stars();
    // 25 frames have gone since the heart appeared, so this stops at frame 149, one short of the
    // 150 that make 2.5 s. The single frame below then has to end the heartbeat.
    h->frames(149 - 25);
    EXPECT_FALSE(s->injectionEnabled);
    EXPECT_FLOAT_EQ(s->heart->getScaleX(), s->layoutScale.x);
    h->frames(1);
    EXPECT_TRUE(s->injectionEnabled);
    EXPECT_FALSE(s->stethoscopeEnabled || s->creamEnabled || s->cameraEnabled || s->ecgEnabled);
    EXPECT_FLOAT_EQ(s->heart->getScaleX(), 0);
    EXPECT_EQ(s->heart->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->stethoscopeTool->isVisible());
    EXPECT_FLOAT_EQ(s->stethoscopeHeld->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->stethoscopePlaced->getScaleX(), 0);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at({265, 315}));
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {429, 587});
    EXPECT_EQ(s->heartSoundPlaying, 0);
    // The id stays readable after the stop, so the one stop event can be matched to this loop.
    EXPECT_EQ(countStops(s->heartSoundId), 1);
    EXPECT_TRUE(h->audio()->activeLoops().empty());

    // The step ended with the finger down, so the drag is still open. The release must close it
    // and send the held picture home although its scale is zero.
    up(kStethoscopeOnRing);
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_AT(s->stethoscopeHeld, at(kStethoscopeHome));
}

TEST_P(Level3Scene, OnceTheHeartShowsTheStethoscopeActsNoMore) {
    // After the first contact the held picture has no size: it stays in
    // contact only with its position on the ring, the finger 350 above it.
    const Vec2 onRingExactly{427 + 40, 589 + 350};
    h->clearSounds();
    down(kStethoscopeHome);
    move(kStethoscopeOnRing);
    h->frames(1);
    ASSERT_NE(s->heart, nullptr);
    // Further contacts make no second heart and do not restart Heart_Hide.
    for (int i = 0; i < 60; ++i) {
        move(onRingExactly);
        h->frames(1);
    }
    EXPECT_EQ(countNamed(s, "heart"), 1);
    // 60 frames passed in the loop and 89 follow, which makes 149 since the heart appeared. Had a
    // contact restarted the timer, the injection would not be enabled on the next frame.
    h->frames(89);
    EXPECT_FALSE(s->injectionEnabled);
    h->frames(1);
    EXPECT_TRUE(s->injectionEnabled);
    // The stethoscope is not picked again, so its ring does not come back.
    up(onRingExactly);
    restart();
    startHeart();
    up(kStethoscopeOnRing);
    down(kStethoscopeHome);
    // The step's flag is still set during the heartbeat, so it alone does not keep the tool on the
    // tray; the pick has to be refused because the heart is already there.
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_FALSE(s->stethoscopeMark->isVisible());
    up(kStethoscopeHome);
    // Twice the length of a heartbeat, enough for a second heart or a second loop to show up if
    // the press had started one.
    h->frames(300);
    EXPECT_EQ(countNamed(s, "heart"), 1);
    EXPECT_EQ(countEffects("heart.mp3", true), 1);
    EXPECT_TRUE(s->injectionEnabled);
    EXPECT_FALSE(s->stethoscopeMark->isVisible());
}

TEST_P(Level3Scene, PostponedHeartRunsOnlyAfterTheLastContactRequest) {
    // Several contact moves within one frame ask once: the heart shows on
    // the next frame, not before.
    const Vec2 onRingExactly{427 + 40, 589 + 350};
    down(kStethoscopeHome);
    move(kStethoscopeOnRing);
    move(onRingExactly);
    move(onRingExactly);
    // Three contacts have been made, but no frame has run. The heart is put off to the next frame,
    // whatever the number of moves.
    EXPECT_EQ(s->heart, nullptr);
    h->frames(1);
    EXPECT_NE(s->heart, nullptr);
}

TEST_P(Level3Scene, HeartbeatIsSilentWithSoundOff) {
    tap(kSoundButton);
    ASSERT_EQ(MUSIC, 0);
    h->clearSounds();
    down(kStethoscopeHome);
    move(kStethoscopeOnRing);
    h->wait(2.6);
    // The step runs on its timer and not on the sound, so the treatment goes on with the sound
    // off.
    EXPECT_TRUE(s->injectionEnabled);
    EXPECT_EQ(s->heartSoundPlaying, 0);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

TEST_P(Level3Scene, InjectionPlacedOnceThenFivePressesLockAndStartTheBloodTest) {
    finishStethoscope();
    h->clearSounds();
    down(kInjectionHome);
    // The first move onto the ring places the injection. The other four are contacts too and must
    // not replay the cry, so the record holds exactly one entry.
    for (int i = 0; i < 5; ++i) move(kRing);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"haaa.mp3"});
    EXPECT_EQ(s->injectionReady, 1);
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleX(), 0);
    // The placed injection takes scale 1 on both axes, not the layout scale, whatever the aspect.
    EXPECT_FLOAT_EQ(s->injection->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->injection->getScaleY(), 1);
    EXPECT_FALSE(s->injectionMark->isVisible());
    EXPECT_TRUE(s->eyeReact->isVisible());

    struct Press {
        int count;
        const char* picture;
    };
    const Press presses[] = {{1, "L3_injection_01.png"},
                             {2, "L3_injection_02.png"},
                             {3, "L3_injection_03.png"},
                             {4, "L3_injection_04.png"}};
    up(kInjection);  // the drop counts as the first press
    for (const auto& p : presses) {
        SCOPED_TRACE(p.count);
        // Press 1 was the release above, so tapping starts with the second row.
        if (p.count > 1) tap(kInjection);
        EXPECT_EQ(s->injectionPresses, p.count);
        EXPECT_EQ(countLogs(h->logs, "int_Injection = " + std::to_string(p.count)), 1);
        EXPECT_EQ(s->injection->getTextureFile(), p.picture);
        EXPECT_TRUE(s->eyeReact->isVisible());
        EXPECT_TRUE(s->injectionEnabled);
    }
    const int starsBefore = stars();
    tap(kInjection);
    EXPECT_EQ(countLogs(h->logs, "int_Injection = 5"), 1);
    // The fifth press is logged as 5 but not stored, so the counter stays at 4. pressInjection()
    // relies on this.
    EXPECT_EQ(s->injectionPresses, 4);
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleY(), 1);
    EXPECT_FALSE(s->injection->isVisible());
    // No step is enabled between the last press and the slide; the cream's flag comes later, from
    // Remove_Blood.
    EXPECT_FALSE(s->stethoscopeEnabled || s->injectionEnabled || s->creamEnabled || s->cameraEnabled ||
                 s->ecgEnabled);
    EXPECT_TRUE(s->eyeRest->isVisible());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {226, 496});
    EXPECT_TRUE(locked());

    // locked() taps without running frames, so these 149 count from the fifth press and the next
    // one completes 2.5 s.
    h->frames(149);
    EXPECT_EQ(s->bloodMenu, nullptr);
    h->frames(1);
    ASSERT_NE(s->bloodMenu, nullptr);
    EXPECT_TRUE(locked());
    // Until the first bad sample is tapped the lock and the slide stay.
    h->wait(20);
    EXPECT_TRUE(locked());
    EXPECT_FLOAT_EQ(s->bloodBackground->getScaleX(), s->layoutScale.x);
    EXPECT_FALSE(s->creamEnabled);
}

TEST_P(Level3Scene, PressesAfterTheFifthAreIgnored) {
    reachCream();
    const size_t slides = countNamed(s, "bloodBackground");
    tap(kInjection);
    tap(kInjection);
    // The log has not been cleared since the scene began, so the five lines are the five real
    // presses and the two late taps added none.
    EXPECT_EQ(countLogs(h->logs, "int_Injection"), 5);
    EXPECT_FALSE(locked());
    // Longer than the 2.5 s that a press would need to bring a second slide.
    h->wait(3);
    EXPECT_EQ(countNamed(s, "bloodBackground"), slides);
    EXPECT_TRUE(s->creamEnabled);
    // Nor is the placed injection picked from the tray again.
    down(kInjectionHome);
    // The tray picture is back at full size, so it is the disabled step that refuses the pick.
    EXPECT_EQ(s->activeTool, 0);
    up(kInjectionHome);
}

TEST_P(Level3Scene, BloodSlideLayoutOverEverything) {
    openSlide();
    level_tests::expectLayout(s, {
                                     {"bloodBackground", "L3_blood_bg.png", kVisibleCentre, 100},
                                     {"bloodSample1", "L3_blood_dna_01.png", {187, 817}, 100},
                                     {"bloodSample2", "L3_blood_dna_04.png", {385, 535}, 100},
                                     {"bloodSample3", "L3_blood_dna_05.png", {184, 332}, 100},
                                     {"bloodSample4", "L3_blood_dna_08.png", {643, 719}, 100},
                                     {"bloodSample5", "L3_blood_dna_01.png", {665, 316}, 100},
                                     {"bloodSample6", "L3_blood_dna_04.png", {453, 775}, 100},
                                     {"bloodSample7", "L3_blood_dna_05.png", {426, 317}, 100},
                                     {"bloodSample8", "L3_blood_dna_08.png", {270, 693}, 100},
                                     {"bloodPanel", "L3_blood_pnl.png", {385, 121}, 100},
                                     {"bloodAnswer1", "L3_wrost_blood_dna_01.png", {157, 158}, 100, false},
                                     {"bloodAnswer2", "L3_wrost_blood_dna_02.png", {388, 158}, 100, false},
                                     {"bloodAnswer3", "L3_wrost_blood_dna_03.png", {618, 158}, 100, false},
                                     {"bloodItem1", "L3_wrost_blood_dna_01.png", {160, 526}},
                                     {"bloodItem2", "L3_wrost_blood_dna_02.png", {591, 444}},
                                     {"bloodItem3", "L3_wrost_blood_dna_03.png", {430, 647}},
                                 });
    EXPECT_EQ(s->bloodMenu->getLocalZOrder(), 100);
    // With the menu at the origin, the items' positions in it are also scene positions, so taps at
    // kBad land on them.
    EXPECT_AT(s->bloodMenu, Vec2(0, 0));
    EXPECT_EQ(s->bloodItem1->getParent(), s->bloodMenu);
    // The hints share z 100 but were added before: the slide covers them.
    const auto names = level_tests::childNames(s);
    // A name that is missing gives the size of the list. A missing hint then fails the comparisons
    // below, and a missing menu is caught by the check of the last name.
    auto index = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(index("handDown"), index("bloodBackground"));
    EXPECT_LT(index("handRight"), index("bloodBackground"));
    EXPECT_LT(index("bloodBackground"), index("bloodMenu"));
    EXPECT_EQ(names.back(), "bloodMenu");
}

TEST_P(Level3Scene, EachBadSampleTapRestartsTheFiveSecondsAndAllThreeRemoveTheSlide) {
    openSlide();
    h->clearSounds();
    // Ties each tapped place to the flag, the answer in the panel and the menu item it must
    // change, so that a mix-up between the three samples shows.
    struct Tap {
        Vec2 at;
        bool Level_Scene_3::*found;
        engine::NodeRef<engine::Sprite> Level_Scene_3::*answer;
        engine::NodeRef<engine::MenuItemImage> Level_Scene_3::*item;
    };
    const Tap taps[] = {
        {kBad[0], &Level_Scene_3::bloodFound1, &Level_Scene_3::bloodAnswer1, &Level_Scene_3::bloodItem1},
        {kBad[1], &Level_Scene_3::bloodFound2, &Level_Scene_3::bloodAnswer2, &Level_Scene_3::bloodItem2},
        {kBad[2], &Level_Scene_3::bloodFound3, &Level_Scene_3::bloodAnswer3, &Level_Scene_3::bloodItem3},
    };
    int n = 0;
    for (const auto& t : taps) {
        SCOPED_TRACE(++n);
        tap(t.at);
        EXPECT_TRUE(s->*t.found);
        EXPECT_TRUE((s->*t.answer)->isVisible());
        EXPECT_FLOAT_EQ((s->*t.item)->getScaleX(), 0);
        EXPECT_EQ(countEffects("dooropen.mp3", false), n);
        // A tap on the spent item does nothing more.
        tap(t.at);
        // The item was scaled to zero when it was found, so a second tap in the same place finds
        // nothing to press and the sound count stays.
        EXPECT_EQ(countEffects("dooropen.mp3", false), n);
        // After the second pause 480 frames (8 s) have passed since the first tap, more than the 5
        // s of the timer. The cream is still disabled just because the second tap started the
        // count again.
        if (n < 3) h->frames(240);  // 4 s: short of Remove_Blood
        EXPECT_FALSE(s->creamEnabled);
    }
    EXPECT_FALSE(locked());  // the first tap released the lock
    // Counted from the third tap: 299 frames leave the slide up, and the next one removes it.
    h->frames(299);
    EXPECT_FALSE(s->creamEnabled);
    EXPECT_FLOAT_EQ(s->bloodBackground->getScaleX(), s->layoutScale.x);
    h->frames(1);
    EXPECT_TRUE(s->creamEnabled);
    EXPECT_FALSE(s->stethoscopeEnabled || s->injectionEnabled || s->cameraEnabled || s->ecgEnabled);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at({364, 315}));
    EXPECT_FALSE(s->handRight->isVisible());
    // The three menu items are left out, because each was already scaled to zero when it was
    // tapped.
    std::vector<const engine::Node*> slide = {s->bloodBackground, s->bloodPanel,  s->bloodAnswer1,
                                              s->bloodAnswer2,    s->bloodAnswer3, s->bloodMenu};
    for (const engine::Sprite* sample : s->bloodSample) slide.push_back(sample);
    for (const engine::Node* node : slide) {
        SCOPED_TRACE(node->getName());
        EXPECT_FLOAT_EQ(node->getScaleX(), 0);
        EXPECT_FLOAT_EQ(node->getScaleY(), 0);
        EXPECT_EQ(node->getParent(), s);  // taken away by scale, never removed
    }
}

TEST_P(Level3Scene, FewerThanThreeAnswersEnableTheCreamUnderTheSlideAndTheRestRemoveIt) {
    openSlide();
    tap(kBad[1]);
    // One answer is enough to let the timer enable the cream after 5 s, but the slide goes away
    // when all three are found.
    h->frames(300);
    EXPECT_TRUE(s->creamEnabled);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_FLOAT_EQ(s->bloodBackground->getScaleX(), s->layoutScale.x);
    EXPECT_FLOAT_EQ(s->bloodMenu->getScaleX(), 1);
    // A plain sample does nothing.
    h->clearSounds();
    // These are the places of two ordinary samples, which are plain pictures and no menu items.
    tap({385, 535});
    tap({187, 817});
    EXPECT_TRUE(h->effectsPlayed().empty());
    EXPECT_FALSE(s->bloodFound1 || s->bloodFound3);

    // The cream can be done blind under the slide; the late Remove_Blood
    // then only takes the slide away and leaves the camera step enabled.
    finishCream();
    // These taps restart the timer with the cream step already done, so Remove_Blood now runs at a
    // later step than it usually does.
    tap(kBad[0]);
    tap(kBad[2]);
    h->frames(299);
    EXPECT_FLOAT_EQ(s->bloodBackground->getScaleX(), s->layoutScale.x);
    h->frames(1);
    EXPECT_FLOAT_EQ(s->bloodBackground->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->bloodMenu->getScaleX(), 0);
    EXPECT_TRUE(s->cameraEnabled);
    EXPECT_FALSE(s->creamEnabled);
    // The hint still points at the camera. Remove_Blood must not pull it back to the cream at x
    // 364.
    EXPECT_HINT_AT(s->handDown, at({484, 315}));
}

TEST_P(Level3Scene, LateRemoveBloodDoesNotFreeTheToolsUnderTheBabyView) {
    openSlide();
    tap(kBad[0]);
    h->frames(300);
    finishCream();
    placeCamera();
    // The last two answers just before the baby view: their Remove_Blood
    // comes while it is up.
    h->frames(60);
    tap(kBad[1]);
    tap(kBad[2]);
    h->frames(60);
    ASSERT_NE(s->baby, nullptr);
    // With the 60 frames before, this is 300 since the last answers, so Remove_Blood runs now. The
    // baby view is 240 frames into its 300 and must keep its lock.
    h->frames(240);
    ASSERT_FLOAT_EQ(s->bloodBackground->getScaleX(), 0);
    EXPECT_TRUE(locked());
    EXPECT_FLOAT_EQ(s->baby->getScaleX(), s->layoutScale.x);
    // The view has 60 frames left, so 120 pass its end with room to spare.
    h->frames(120);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(s->ecgEnabled);
}

TEST_P(Level3Scene, GelGrowsForOneSecondAndTheStepEndsOnAContactMoveAtPointEight) {
    struct Case {
        int framesBetween;  // after one contact move, before the next
        bool finishes;
    };
    // One contact move grows the gel linearly to the layout scale in 1 s:
    // 0.8 of the way after 48 frames (the y-scale, whatever the aspect).
    const Case cases[] = {{47, false}, {49, true}, {60, true}};
    // 47 frames give 47/60, about 0.783, and 49 give about 0.817, on either side of 0.8. At 48 the
    // value would lie right on the limit, where float rounding could decide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesBetween);
        restart();
        reachCream();
        h->clearSounds();
        down(kCreamHome);
        move(kSpot);
        EXPECT_TRUE(s->eyeReact->isVisible());
        EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
        EXPECT_EQ(countEffects("Mask.mp3", true), 1);
        h->frames(c.framesBetween);
        // The growth stops at its target, hence the cap at 1. The y-scale is expected to reach 1
        // and the x-scale layoutScale.x.
        EXPECT_NEAR(s->gel->getScaleY(), std::min(1.0f, c.framesBetween / 60.0f), 1e-4);
        EXPECT_NEAR(s->gel->getScaleX(), std::min(1.0f, c.framesBetween / 60.0f) * s->layoutScale.x, 1e-4);
        EXPECT_FALSE(s->cameraEnabled);  // a finger held still never finishes
        move(kSpot);
        EXPECT_EQ(s->cameraEnabled, c.finishes);
        EXPECT_EQ(s->creamEnabled, !c.finishes);
        // The second contact must not start the loop again while it is playing.
        EXPECT_EQ(countEffects("Mask.mp3", true), 1);
        if (c.finishes) {
            EXPECT_TRUE(s->handDown->isVisible());
            EXPECT_HINT_AT(s->handDown, at({484, 315}));
            EXPECT_FALSE(s->handRight->isVisible());
        }
        // Read before the release, so the stop can be matched to this loop whatever the release
        // does to the field.
        const unsigned id = s->maskSoundId;
        // The release has to stop the loop in the unfinished case too, where the cream step stays
        // enabled.
        up(kSpot);
        EXPECT_EQ(s->maskSoundPlaying, 0);
        EXPECT_EQ(countStops(id), 1);
        EXPECT_TRUE(h->audio()->activeLoops().empty());
        EXPECT_AT(s->creamTool, at(kCreamHome));
        EXPECT_TRUE(s->creamTool->isVisible());
        EXPECT_FALSE(s->creamHeld->isVisible());
        EXPECT_AT(s->creamHeld, at(kSpot));  // left where the finger was
    }
}

TEST_P(Level3Scene, GelFinishedWhileHeldActsNoMore) {
    reachCream();
    finishGelHoldingCream();
    // The camera is picked by the next touch, not moved by this one's moves.
    const size_t actions = s->gel->getNumberOfRunningActions();
    move(kSpot);
    EXPECT_EQ(s->gel->getNumberOfRunningActions(), actions);
    // A contact that counted would have hidden the hints, so the visible hint also shows that the
    // move was ignored.
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_TRUE(s->cameraEnabled);
    up(kSpot);
}

TEST_P(Level3Scene, CameraShowsTheBabyTwoSecondsLaterForFiveSeconds) {
    reachCamera();
    h->clearSounds();
    down(kCameraHome);
    move(kCameraOnSpot);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_TRUE(s->eyeReact->isVisible());
    EXPECT_TRUE(s->cameraPlaced->isVisible());
    EXPECT_FALSE(s->cameraTool->isVisible() || s->cameraHeld->isVisible());
    EXPECT_FLOAT_EQ(s->cameraTool->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->cameraHeld->getScaleX(), 0);
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
    // The ECG is enabled at once; its hint waits for the end of the baby view.
    EXPECT_TRUE(s->ecgEnabled);
    EXPECT_FALSE(s->cameraEnabled || s->creamEnabled);
    // Further contacts replay nothing and restart no timer.
    for (int i = 0; i < 10; ++i) move({382, 24 + 350 + 414});
    // The held picture has no size any more, so the moves above place it exactly on the spot: 24 +
    // 414 = 438, the height of kSpot.
    up(kCameraOnSpot);

    // No frame has run since the first contact, so 119 and 1 make the 120 frames of its two-second
    // delay.
    h->frames(119);
    EXPECT_EQ(s->baby, nullptr);
    h->frames(1);
    ASSERT_NE(s->baby, nullptr);
    level_tests::expectLayout(s, {{"babyBackground", "L3_baby_bg.png", kVisibleCentre, 100},
                                  {"baby", "baby_character.png", {384, 512}, 100}});
    EXPECT_TRUE(locked());

    h->frames(299);
    EXPECT_FLOAT_EQ(s->baby->getScaleX(), s->layoutScale.x);
    // Read one frame before the end, so an older burst is unlikely to leave between the readings
    // and hide the new one.
    const int starsBefore = stars();
    h->frames(1);
    EXPECT_FLOAT_EQ(s->baby->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->babyBackground->getScaleX(), 0);
    EXPECT_FALSE(locked());
    EXPECT_FLOAT_EQ(s->cameraPlaced->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->cameraHeld->getScaleX(), 0);
    // The contact had scaled the tray picture to zero, so it needs its size back as well as its
    // visibility. It comes back at 1, not at the layout scale.
    EXPECT_FLOAT_EQ(s->cameraTool->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->cameraTool->getScaleY(), 1);
    EXPECT_TRUE(s->cameraTool->isVisible());
    EXPECT_FLOAT_EQ(s->gel->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->gel->getScaleY(), 0);
    EXPECT_TRUE(s->ecgEnabled);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at({605, 315}));
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {380, 435});
    EXPECT_EQ(countEffects("Mixup.mp3", false), 1);
    EXPECT_EQ(countNamed(s, "baby"), 1);
}

TEST_P(Level3Scene, CameraDragCaughtByTheBabyViewIsLetGoWhenItEnds) {
    reachCamera();
    h->clearSounds();
    down(kCameraHome);
    move(kCameraOnSpot);
    h->frames(120);
    ASSERT_NE(s->baby, nullptr);
    // The lock swallowed this touch: its moves and its up are lost.
    move({700, 900});
    up({700, 900});
    // The release never reached the scene, so the camera still counts as held during the view. The
    // end of the view has to do what the release would have done.
    EXPECT_EQ(s->activeTool, 4);
    h->frames(300);
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_TRUE(s->cameraTool->isVisible());
    EXPECT_AT(s->cameraTool, at(kCameraHome));
    EXPECT_FALSE(s->cameraHeld->isVisible());
    EXPECT_TRUE(s->eyeRest->isVisible());
    // A new touch that starts off every tool drags nothing unseen.
    const Vec2 held = s->cameraHeld->getPosition();
    down({700, 900});
    move({382, 24 + 350 + 414});
    move(kCameraOnSpot);
    up(kCameraOnSpot);
    // If activeTool had stayed at 4, these moves would have dragged the hidden camera onto the
    // spot.
    EXPECT_EQ(s->cameraHeld->getPosition(), held);
    EXPECT_EQ(countEffects("Mixup.mp3", false), 1);
    EXPECT_EQ(countNamed(s, "baby"), 1);
}

TEST_P(Level3Scene, EcgPlacedThenPanelTwoAndAHalfSecondsLaterOnlyOnce) {
    reachEcg();
    h->clearSounds();
    down(kEcgHome);
    move(kEcgOnSpot);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_TRUE(s->eyeReact->isVisible());
    EXPECT_TRUE(s->ecgPlaced->isVisible());
    EXPECT_FALSE(s->ecgTool->isVisible() || s->ecgHeld->isVisible());
    EXPECT_FLOAT_EQ(s->ecgTool->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->ecgHeld->getScaleX(), 0);
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
    EXPECT_TRUE(s->ecgEnabled);  // left as it is
    // The hidden tray picture follows the finger itself, without the 350 of the held one, so it
    // lies where the finger is.
    EXPECT_AT(s->ecgTool, at(kEcgOnSpot));
    h->frames(60);
    // These fingers put the held picture at (380, 438), right at the spot's height, so they would
    // count as contacts if the step still listened.
    for (int i = 0; i < 10; ++i) move({380, 10 + 350 + 428});
    up(kEcgOnSpot);
    EXPECT_AT(s->ecgTool, at({601, 115}));
    // 60 + 89 = 149 frames since the first contact, and the next completes 2.5 s. The moves in
    // between must not have started the wait again.
    h->frames(89);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L3_rewards.png");
    // Long enough for a second panel to appear if a later contact had started its own timer.
    h->wait(4);
    EXPECT_EQ(countNamed(s, "rewardPanel"), 1);
    EXPECT_EQ(countEffects("Mixup.mp3", false), 1);
    EXPECT_EQ(countEffects("Complete.wav", false), 1);
    tap({389, 145});
    // Gives the change to the next scene time to finish before its name is read.
    h->wait(1.1);
    EXPECT_EQ(h->sceneName(), "Level_Screen");
    EXPECT_EQ(countEffects("good job.mp3", false), 1);
}

TEST_P(Level3Scene, EcgDoneBeforeTheBabyViewGetsNoHintAfterIt) {
    reachCamera();
    placeCamera();
    // The camera's contact enables the ECG at once, and the lock comes with the baby view 120
    // frames later, so the ECG can be done in between.
    down(kEcgHome);
    move(kEcgOnSpot);
    up(kEcgOnSpot);
    // Both timers end within this: the panel's at 150 frames, while the baby view is up, and the
    // view's at 120 + 300 = 420.
    h->frames(420);
    EXPECT_FLOAT_EQ(s->baby->getScaleX(), 0);
    // The end of the view would otherwise show the hint for the ECG at (605, 315), a step that is
    // already done.
    EXPECT_FALSE(s->handDown->isVisible());
    EXPECT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(countNamed(s, "rewardPanel"), 1);
}

// The popup shares the scene's touch lock: opened during one of the scene's
// locks and closed before it ends, the tools stay locked until it ends; and
// the end of the scene's lock does not free the tools under an open popup.
TEST_P(Level3Scene, PopupDuringTheScenesLocksKeepsThemUntilBothAreDone) {
    struct Case {
        const char* lock;
        // Pointers to the fixture's helpers, called on this test object, so each case can use the
        // scene that restart() has just made.
        void (Level3Scene::*reach)();  // takes the lock
        void (Level3Scene::*end)();    // ends it
    };
    const Case cases[] = {
        {"waiting for the slide", &Level3Scene::waitForSlide, &Level3Scene::tapFirstBad},
        {"slide, nothing found", &Level3Scene::openSlide, &Level3Scene::tapFirstBad},
        {"baby view", &Level3Scene::showBaby, &Level3Scene::endBaby},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        restart();
        (this->*c.reach)();
        ASSERT_TRUE(locked());
        // The map button has to work during the scene's own lock, or the popup could not be opened
        // here at all.
        tap(kMapButton);
        tap(kNoButton);
        // Closing the popup gives back its own hold on the lock and must leave the scene's in
        // place.
        EXPECT_TRUE(locked());
        (this->*c.end)();
        EXPECT_FALSE(locked());

        // The other order: the scene's lock ends first, under the open popup. The scene's timers
        // go on meanwhile, so the slide can still appear and be answered.
        restart();
        (this->*c.reach)();
        tap(kMapButton);
        (this->*c.end)();
        // Now the popup alone keeps the tools locked, and closing it must free them.
        EXPECT_TRUE(locked());
        tap(kNoButton);
        EXPECT_FALSE(locked());
    }
}

TEST_P(Level3Scene, NoLoopPlaysOnAfterLeavingTheScene) {
    struct Case {
        const char* loop;
        void (Level3Scene::*startLoop)();
    };
    const Case cases[] = {{"heart", &Level3Scene::startHeart}, {"gel", &Level3Scene::startGel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        restart();
        (this->*c.startLoop)();
        // Without a playing loop the check at the end would pass for nothing.
        ASSERT_FALSE(h->audio()->activeLoops().empty());
        // A second finger opens the popup: the lock swallows the first
        // finger's touch up; yes leaves for the map.
        h->down(at(kMapButton).x, at(kMapButton).y, 1);
        // The harness takes scene units, so the position goes through at(). The last argument
        // names the second finger, while the first stays down.
        h->up(at(kMapButton).x, at(kMapButton).y, 1);
        // This release is swallowed, so it cannot be what stops the loop; leaving the scene has to
        // do that.
        up(kSpot);
        tap(kYesButton);
        h->wait(1.1);
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

// The gel of the tenth step, done with the cream still held, enables the
// camera; a second finger that picks the camera takes over. The cream's up
// can never come now, so the take-over puts the cream home and stops its
// loop; the first finger then drags nothing, and its up changes nothing.
TEST_P(Level3Scene, TakingTheCameraFromTheHeldCreamPutsTheCreamAway) {
    reachCream();
    finishGelHoldingCream();
    // Exactly one loop may play here, which also makes front() below valid.
    ASSERT_EQ(h->audio()->activeLoops().size(), 1u);
    const unsigned mask = h->audio()->activeLoops().front();

    h->down(at(kCameraHome).x, at(kCameraHome).y, 1);
    // The pick succeeds although the cream was still held, because finishing the gel has already
    // enabled the camera step.
    EXPECT_EQ(s->activeTool, 4);
    EXPECT_AT(s->creamTool, at(kCreamHome));
    EXPECT_TRUE(s->creamTool->isVisible());
    EXPECT_FALSE(s->creamHeld->isVisible());
    EXPECT_EQ(countStops(mask), 1);
    EXPECT_TRUE(h->audio()->activeLoops().empty());

    move(kSpot + Vec2(30, 0));  // the first finger
    up(kSpot + Vec2(30, 0));
    // The first finger's release must not end the drag that the second finger now owns.
    EXPECT_EQ(s->activeTool, 4);
    EXPECT_FALSE(s->creamHeld->isVisible());
    // The sound record was not cleared in this test, so this one start is the loop of the original
    // gel.
    EXPECT_EQ(countEffects("Mask.mp3", true), 1);
    // The finger that holds the camera lets go at its home, off the spot, so the drag ends without
    // placing it.
    h->up(at(kCameraHome).x, at(kCameraHome).y, 1);
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_AT(s->cameraTool, at(kCameraHome));
    std::vector<std::string> problems;
    std::vector<unsigned> loops;
    // The scene reports what it finds inconsistent in the first list, which must stay empty after
    // the change of fingers. The second list is passed along but not compared here.
    s->checkState(problems, loops);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Runs each test above once for each aspect in aspects(), with the aspect's name in the test's
// name. Parameterised tests do not run without such a line.
INSTANTIATE_TEST_SUITE_P(Aspects, Level3Scene, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
