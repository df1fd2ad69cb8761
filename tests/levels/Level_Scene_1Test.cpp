// Level 1, first scene: the five steps, their counters, sounds, timers and hints.
#include <cmath>

#include "LevelTestSupport.h"
#include "levels/level1/Level_Scene_1.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countLogs;
using level_tests::countNamed;
using level_tests::countPictures;
using level_tests::countStops;

namespace {

// These points are layout coordinates, equal to the rows checked in CreationLayoutAndRestingFace.
// The touch helpers down, move, up and tap take them together with the layer, while h->down takes
// a screen point.
constexpr Vec2 kScrubHome{148, 204};
constexpr Vec2 kXrayHome{296, 209};
constexpr Vec2 kInjectionHome{462, 218};
constexpr Vec2 kTowelHome{592, 210};
// The wound is the contact point for the scrub, the x-ray, the towel and the lamp. The injection
// differs: it is dragged to kRing and then pressed at kInjection, where the enlarged syringe
// appears.
constexpr Vec2 kWound{273, 422};
constexpr Vec2 kRing{225, 505};
constexpr Vec2 kInjection{155, 535};

// The finish helpers must be called in step order, since a tool can be picked only after the step
// before it has enabled it. A failed ASSERT inside a helper ends that helper and not the calling
// test, so later failures may only be its echo.
class Level1Scene : public level_tests::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        h->run(Level_Scene_1::scene());
        s = h->layer<Level_Scene_1>();
        ASSERT_NE(s, nullptr);
        // One frame is run here, so a test that needs the untouched starting state has to build
        // the scene again.
        h->frames(1);
    }
    // Counts the bursts in the scene at the moment of the call. Bursts leave when they are over,
    // so tests compare with a count taken just before the action.
    int stars() const { return countPictures(s, "Stars.plist"); }

    // n touch moves with the held tool at the wound.
    void rub(int n) {
        // No frames are run between the moves, so only the number of moves matters and timers
        // stand still.
        for (int i = 0; i < n; ++i) move(s, kWound.x, kWound.y);
    }
    void finishScrub() {
        down(s, kScrubHome.x, kScrubHome.y);
        // Each contact takes 3 off the wound's opacity: 85 moves bring 255 to 0, and move 86 finds
        // it at 0 and ends the step.
        rub(86);
        up(s, kWound.x, kWound.y);
        ASSERT_TRUE(s->xrayEnabled);
    }
    // There is no touch up, because the x-ray locks touches on contact and lets go of the tool
    // itself. The wait of 3.6 s is just over the 210 frames (3.5 s at 60 frames a second) that the
    // step lasts.
    void finishXray() {
        down(s, kXrayHome.x, kXrayHome.y);
        move(s, kWound.x, kWound.y);
        h->wait(3.6);
        ASSERT_TRUE(s->injectionEnabled);
    }
    void finishInjection() {
        down(s, kInjectionHome.x, kInjectionHome.y);
        move(s, kRing.x, kRing.y);
        up(s, kInjection.x, kInjection.y);  // the drop is the first press
        // With the drop as press one, four taps make the five presses that enable the towel.
        for (int i = 0; i < 4; ++i) tap(s, kInjection.x, kInjection.y);
        ASSERT_TRUE(s->towelEnabled);
    }
    void finishTowel() {
        down(s, kTowelHome.x, kTowelHome.y);
        move(s, kWound.x, kWound.y);
        up(s, kWound.x, kWound.y);
        // The lamp is enabled by the towel's contact with the wound. The touch up only sends the
        // towel tool home, ready for the next pick.
        ASSERT_TRUE(s->lightEnabled);
    }
    // A point on the lamp that lies on the screen (its centre is beyond it).
    Vec2 onLamp() const {
        // Uses the real bounding box, so the result is already a screen point and goes to h->down,
        // not to the layout helper.
        engine::Rect box = s->lightTool->getBoundingBox();
        // One unit inside the left edge makes the touch fall within the box. A box no wider than 2
        // gets its edge itself.
        return {box.size.width > 2 ? box.getMinX() + 1 : box.getMinX(), box.getMidY()};
    }

    // Points into the scene that is running now. After fresh() and another run it has to be
    // fetched again, as the tests that restart do.
    Level_Scene_1* s = nullptr;
};

TEST_P(Level1Scene, CreationLayoutAndRestingFace) {
    using level_tests::kVisibleCentre;
    using level_tests::LayoutScale;
    // SetUp has already run a frame, which may have moved animated nodes, so the scene is started
    // afresh and checked before any frame.
    fresh();
    h->run(Level_Scene_1::scene());
    s = h->layer<Level_Scene_1>();
    // Every row of the layout table, checked before the first frame moves anything.
    level_tests::expectLayout(s, {
                                     {"background", "L1_01_bg.png", kVisibleCentre},
                                     {"body", "L1_body.png", {380, 437}},
                                     {"eyeBlink", "L1_eye_01.png", {374, 767}, 2},
                                     {"eyeRest", "L1_eye_01.png", {374, 767}, 0, false},
                                     {"eyeReact", "L1_eye_02.png", {374, 767}, 0, false},
                                     {"eyebrowRest", "L1_eyebrow_01.png", {374, 785}},
                                     {"eyebrowReact", "L1_eyebrow_02.png", {374, 785}, 0, false},
                                     {"hair", "L1_hair.png", {371, 735}, 5},
                                     {"lipsRest", "L1_lips_01.png", {377, 708}},
                                     {"lipsReact", "L1_lips_02.png", {377, 710}, 0, false},
                                     {"wound", "L1_damage_01.png", {273, 422}},
                                     {"towel", "L1_towel.png", {377, 385}, 0, false},
                                     {"toolTray", "L1_01_pnl.png", {384, 148}, 5},
                                     {"scrubTool", "L1_scurb_desk_01.png", {148, 204}, 5},
                                     {"xrayTool", "L1_x-ray_desk_02.png", {296, 209}, 5},
                                     {"injectionTool", "L1_injection_desk_03.png", {462, 218}, 5},
                                     {"injection", "L1_injection_01.png", {155, 535}, 5, true, LayoutScale::Zero},
                                     {"towelTool", "L1_towel_desk_04.png", {592, 210}, 5},
                                     {"lightTool", "L1_light.png", {910, 846}, 5},
                                     {"injectionMark", "L2_mark_01.png", {225, 505}, 0, false},
                                     {"handDown", "hand_down.png", {160, 315}, 100},
                                     {"handRight", "hand_Right.png", {185, 971}, 100, false},
                                     {"soundButton", "son.png", {725, 976}, 50},
                                     {"mapItem", "map.png", {48, 976}},
                                 });
    // mapItem is a child of mapMenu, so its depth against the other nodes is that of the menu.
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // Creation order decides the drawing order among equal z (the face over
    // the body, the towel over the wound, the HUD last).
    const std::vector<std::string> order = {
        "background",   "body",          "eyeBlink", "eyeRest",       "eyeReact",    "eyebrowRest",
        "eyebrowReact", "hair",          "lipsRest", "lipsReact",     "wound",       "towel",
        "toolTray",     "scrubTool",     "xrayTool", "injectionTool", "injection",   "towelTool",
        "lightTool",    "injectionMark", "handDown", "handRight",     "soundButton", "mapMenu"};
    // The names come in creation order and not sorted by z: eyeBlink with z 2 stands before
    // eyeRest with z 0.
    EXPECT_EQ(level_tests::childNames(s), order);
    EXPECT_EQ(s->wound->getOpacity(), 255);
    EXPECT_TRUE(s->scrubEnabled);
    EXPECT_FALSE(s->xrayEnabled || s->injectionEnabled || s->towelEnabled || s->lightEnabled);
    // The ring turns from the start although it is hidden until the injection is picked. Showing
    // it later must not need another turn action.
    EXPECT_GT(s->injectionMark->getNumberOfRunningActions(), 0u);
    EXPECT_GT(s->eyeBlink->getNumberOfRunningActions(), 0u);

    // The first resting face shows the resting eyes under the blinking ones.
    down(s, kScrubHome.x, kScrubHome.y);
    // Letting go away from the wound brings on the resting face without any scrub contact.
    up(s, 700, 600);
    EXPECT_TRUE(s->eyeRest->isVisible());
    EXPECT_TRUE(s->eyeBlink->isVisible());
    EXPECT_LT(s->eyeRest->getLocalZOrder(), s->eyeBlink->getLocalZOrder());
}

TEST_P(Level1Scene, PickingTheScrubPointsAtTheWound) {
    down(s, kScrubHome.x, kScrubHome.y);
    // activeTool numbers the tools in step order: 1 scrub, 2 x-ray, 3 injection, 4 towel, 5 lamp.
    // 0 means that nothing is held.
    EXPECT_EQ(s->activeTool, 1);
    // The held tool rises from z 5 to 10, above the tray and the other tools, which share z 5.
    EXPECT_EQ(s->scrubTool->getLocalZOrder(), 10);
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 181, 428));
    EXPECT_FALSE(s->handDown->isVisible());
}

TEST_P(Level1Scene, ScrubNeeds85ContactMovesAndThe86thFinishes) {
    down(s, kScrubHome.x, kScrubHome.y);
    rub(84);
    // 84 contacts at 3 each take off 252, which leaves 255 - 252 = 3, the value at which the next
    // move bursts.
    EXPECT_EQ(s->wound->getOpacity(), 3);
    EXPECT_EQ(stars(), 0);
    EXPECT_TRUE(s->eyeReact->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());

    // The 85th move starts at opacity 3: one burst, the scrub jumps home and
    // is put back under the finger in the same event.
    rub(1);
    EXPECT_EQ(s->wound->getOpacity(), 0);
    EXPECT_EQ(stars(), 1);
    level_tests::expectNewestStarsAt(s, {275, 434});
    EXPECT_AT(s->scrubTool, at(s, kWound.x, kWound.y));
    // Opacity 0 alone does not end the step. The test for it comes on the following move, so the
    // scrub is still enabled here.
    EXPECT_TRUE(s->scrubEnabled);
    EXPECT_FALSE(s->xrayEnabled);

    rub(1);
    EXPECT_FALSE(s->scrubEnabled);
    EXPECT_TRUE(s->xrayEnabled);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 295, 315));
    EXPECT_FALSE(s->handRight->isVisible());
    // The finishing move makes no burst of its own; the one counted is from move 85.
    EXPECT_EQ(stars(), 1);
    EXPECT_EQ(s->activeTool, 1);  // still held until the finger lifts
}

TEST_P(Level1Scene, WoundCheckBurstsOnEveryMoveAtOpacityThreeWhateverIsHeld) {
    down(s, kScrubHome.x, kScrubHome.y);
    rub(84);
    // Lifting at opacity 3 parks the wound in the state that triggers bursts, with no tool in
    // hand.
    up(s, kWound.x, kWound.y);
    ASSERT_EQ(s->wound->getOpacity(), 3);

    // A drag that holds no tool still runs the check on each of its moves.
    down(s, 650, 900);
    for (int i = 1; i <= 3; ++i) {
        // The finger passes x 550, 500 and 450 at y 900, far from the wound, so the bursts depend
        // on the opacity alone and not on contact.
        move(s, 600 - 50 * i, 900);
        EXPECT_EQ(stars(), i);
        EXPECT_AT(s->scrubTool, at(s, kScrubHome.x, kScrubHome.y));
    }
    EXPECT_EQ(s->activeTool, 0);
    // Only scrub contact lowers the opacity. It stays at 3 here, which is why the bursts repeat.
    EXPECT_EQ(s->wound->getOpacity(), 3);
    up(s, 450, 900);

    down(s, kScrubHome.x, kScrubHome.y);
    rub(1);
    // The first real contact bursts once more, as it too starts at opacity 3, and then lowers it
    // to 0. That ends the repeats, so the next move adds none.
    EXPECT_EQ(stars(), 4);
    EXPECT_EQ(s->wound->getOpacity(), 0);
    rub(1);
    EXPECT_EQ(stars(), 4);
    EXPECT_TRUE(s->xrayEnabled);
}

TEST_P(Level1Scene, ScrubProgressSurvivesLettingGo) {
    down(s, kScrubHome.x, kScrubHome.y);
    rub(40);
    up(s, kWound.x, kWound.y);
    // Progress lives in the wound's opacity, which a touch up leaves alone. 40 moves take off 120
    // and leave 135, and the 45 moves of the second drag take off exactly that.
    EXPECT_EQ(s->wound->getOpacity(), 255 - 120);
    EXPECT_AT(s->scrubTool, at(s, kScrubHome.x, kScrubHome.y));
    EXPECT_TRUE(s->eyeRest->isVisible());
    down(s, kScrubHome.x, kScrubHome.y);
    rub(45);
    EXPECT_EQ(s->wound->getOpacity(), 0);
    rub(1);
    EXPECT_TRUE(s->xrayEnabled);
}

TEST_P(Level1Scene, ScrubLoopPlaysOncePerDragAndStopsOnTouchUp) {
    // A drag that never meets the wound plays nothing.
    down(s, kScrubHome.x, kScrubHome.y);
    move(s, 650, 900);
    up(s, 650, 900);
    EXPECT_EQ(countEffects("Mask.mp3", true), 0);

    for (int drag = 1; drag <= 2; ++drag) {
        down(s, kScrubHome.x, kScrubHome.y);
        rub(5);
        // Five contacts in a drag start one loop: maskSoundPlaying blocks a restart until the
        // touch up clears it. The count runs on over both drags, hence the comparison with drag.
        EXPECT_EQ(countEffects("Mask.mp3", true), drag);
        EXPECT_EQ(s->maskSoundPlaying, 1);
        // The id is read while the loop plays, so that the stop can be matched to this very loop.
        const unsigned id = s->maskSoundId;
        up(s, kWound.x, kWound.y);
        EXPECT_EQ(s->maskSoundPlaying, 0);
        EXPECT_EQ(countStops(id), 1);
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

TEST_P(Level1Scene, ScrubIsSilentWithSoundOff) {
    tap(s, 725, 976);
    ASSERT_EQ(MUSIC, 0);
    // Drops whatever was recorded up to the switch, so that the list checked below covers the
    // scrubbing alone.
    h->clearSounds();
    down(s, kScrubHome.x, kScrubHome.y);
    rub(10);
    EXPECT_EQ(s->maskSoundPlaying, 0);
    up(s, kWound.x, kWound.y);
    EXPECT_TRUE(h->effectsPlayed().empty());
    // Muting changes nothing in the step itself: ten contacts still take off 30.
    EXPECT_EQ(s->wound->getOpacity(), 255 - 30);
}

TEST_P(Level1Scene, XrayLockSwallowsTheTouchAndLegActionHidePutsTheToolHome) {
    finishScrub();
    // The watch counts bursts made from here on, so the one left by finishScrub does not show up
    // in made().
    level_tests::BurstWatch bursts(s);
    h->clearSounds();
    down(s, kXrayHome.x, kXrayHome.y);
    EXPECT_EQ(s->activeTool, 2);
    move(s, kWound.x, kWound.y);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"xray.mp3"});
    ASSERT_NE(s->xrayOverlay, nullptr);
    EXPECT_EQ(s->xrayOverlay->getLocalZOrder(), 2);
    EXPECT_AT(s->xrayOverlay, at(s, 280, 455));
    EXPECT_FALSE(s->xrayTool->isVisible());
    EXPECT_TRUE(s->eyeReact->isVisible());

    // The touch in progress gets nothing more: no move, no up, no log line.
    const size_t logsBefore = h->logs.size();
    move(s, 600, 600);
    up(s, 600, 600);
    // The tool stays hidden where contact left it, since the swallowed move cannot drag it to 600,
    // 600.
    EXPECT_AT(s->xrayTool, at(s, kWound.x, kWound.y));
    EXPECT_EQ(h->logs.size(), logsBefore);
    // Nor does a new touch while locked.
    tap(s, 725, 976);
    EXPECT_EQ(MUSIC, 1);

    // 209 frames and one more make 210, or 3.5 s at 60 frames a second. Splitting them pins the
    // end of the step to one exact frame.
    bursts.frames(*h, 209);
    EXPECT_FALSE(s->injectionEnabled);
    EXPECT_EQ(bursts.made(), 0);
    bursts.frames(*h, 1);
    EXPECT_TRUE(s->injectionEnabled);
    EXPECT_FALSE(s->xrayEnabled);
    EXPECT_TRUE(s->xrayTool->isVisible());
    EXPECT_AT(s->xrayTool, at(s, kXrayHome.x, kXrayHome.y));
    // The timer itself has to clear activeTool, because the touch up that would have done so was
    // swallowed.
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_FALSE(s->xrayOverlay->isVisible());
    EXPECT_EQ(s->xrayOverlay->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {275, 434});
    EXPECT_TRUE(s->eyeRest->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 457, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());

    // Unlocked: a touch that starts off every tool drags nothing.
    down(s, 650, 900);
    move(s, kWound.x, kWound.y);
    // Had the x-ray still counted as held, this move would have dragged it to the wound and could
    // have started a second overlay.
    EXPECT_AT(s->xrayTool, at(s, kXrayHome.x, kXrayHome.y));
    EXPECT_EQ(countNamed(s, "xrayOverlay"), 1);
    up(s, kWound.x, kWound.y);
    // A touch up that gets through logs one such line: the one in finishScrub and the one just
    // above. The swallowed ones add nothing.
    EXPECT_EQ(countLogs(h->logs, "X==>"), 2);
}

// The popup opened during the x-ray shares the x-ray's touch lock: closing it
// does not free the tools early, and the x-ray's end does not free them under
// the open popup.
TEST_P(Level1Scene, PopupDuringTheXrayKeepsTheLockUntilBothAreDone) {
    finishScrub();
    h->clearSounds();
    down(s, kXrayHome.x, kXrayHome.y);
    move(s, kWound.x, kWound.y);
    // The map button still opens its popup during the lock, unlike the sound button, whose tap is
    // swallowed. The next tap, at 450, 375, closes the popup.
    tap(s, 48, 976);
    tap(s, 450, 375);
    down(s, 650, 900);
    // The x-ray tool was not released, so if closing the popup lifted the lock, this move could
    // run the x-ray again. The single sound and single overlay below rule that out.
    move(s, kWound.x, kWound.y);
    up(s, kWound.x, kWound.y);
    h->wait(3.6);
    EXPECT_EQ(countEffects("xray.mp3", false), 1);
    EXPECT_EQ(countNamed(s, "xrayOverlay"), 1);
    EXPECT_FALSE(s->xrayOverlay->isVisible());
    EXPECT_TRUE(s->injectionEnabled);

    // The second half turns the order round: the popup stays open past the end of the x-ray.
    fresh();
    h->run(Level_Scene_1::scene());
    s = h->layer<Level_Scene_1>();
    h->frames(1);
    finishScrub();
    down(s, kXrayHome.x, kXrayHome.y);
    move(s, kWound.x, kWound.y);
    tap(s, 48, 976);
    h->wait(3.6);
    // Timers run on under the popup, so the step is done. This must hold first, or the refused
    // pick below could be blamed on a step not yet enabled.
    ASSERT_TRUE(s->injectionEnabled);
    down(s, kInjectionHome.x, kInjectionHome.y);
    move(s, kRing.x, kRing.y);
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_AT(s->injectionTool, at(s, kInjectionHome.x, kInjectionHome.y));
    tap(s, 450, 375);
    down(s, kInjectionHome.x, kInjectionHome.y);
    // The same touch that was refused picks the injection once the popup is closed, so the popup
    // held the last claim on the lock.
    EXPECT_EQ(s->activeTool, 3);
}

TEST_P(Level1Scene, InjectionPlacedOnceThenFivePresses) {
    finishScrub();
    finishXray();
    h->clearSounds();
    down(s, kInjectionHome.x, kInjectionHome.y);
    EXPECT_TRUE(s->injectionMark->isVisible());
    EXPECT_FALSE(s->handDown->isVisible());
    move(s, kRing.x, kRing.y);
    // The second move on the ring must do nothing, which the single haaa.mp3 below shows.
    // injectionReady records that the placing is done.
    move(s, kRing.x, kRing.y);
    EXPECT_EQ(s->injectionReady, 1);
    // The tray tool and the large syringe change places by scale, not by visibility: the tool
    // shrinks to 0 while the syringe, created at scale 0, grows to 1.
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->injection->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->injection->getScaleY(), 1);
    EXPECT_FALSE(s->injectionMark->isVisible());
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"haaa.mp3"});

    struct Press {
        int count;
        const char* picture;
    };
    const Press presses[] = {
        {1, "L1_injection_01.png"}, {2, "L1_injection_02.png"}, {3, "L1_injection_03.png"}, {4, "L1_injection_04.png"}};
    up(s, kInjection.x, kInjection.y);  // the drop counts as the first press
    for (const auto& p : presses) {
        SCOPED_TRACE(p.count);
        // Press one was made by the touch up before the loop, so tapping again would put the count
        // one ahead.
        if (p.count > 1) tap(s, kInjection.x, kInjection.y);
        EXPECT_EQ(s->injectionPresses, p.count);
        EXPECT_EQ(countLogs(h->logs, "int_Injection = " + std::to_string(p.count)), 1);
        EXPECT_EQ(s->injection->getTextureFile(), p.picture);
        EXPECT_TRUE(s->injection->isVisible());
        EXPECT_TRUE(s->eyeReact->isVisible());
        EXPECT_FALSE(s->towelEnabled);
    }
    const int starsBefore = stars();
    tap(s, kInjection.x, kInjection.y);
    EXPECT_EQ(countLogs(h->logs, "int_Injection = 5"), 1);
    // The fifth press logs 5 but the stored counter stays at 4, so the end of the step has to be
    // read from towelEnabled or the hidden syringe.
    EXPECT_EQ(s->injectionPresses, 4);
    EXPECT_FALSE(s->injection->isVisible());
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleY(), 1);
    EXPECT_TRUE(s->towelEnabled);
    EXPECT_FALSE(s->injectionEnabled);
    EXPECT_TRUE(s->eyeRest->isVisible());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {226, 496});
    EXPECT_HINT_AT(s->handDown, at(s, 584, 315));
    EXPECT_TRUE(s->handDown->isVisible());

    // Presses after the fifth are ignored.
    tap(s, kInjection.x, kInjection.y);
    // The shorter text matches the lines of all presses: five in total, so the sixth tap logged
    // nothing.
    EXPECT_EQ(countLogs(h->logs, "int_Injection"), 5);
    EXPECT_EQ(stars(), starsBefore + 1);
}

TEST_P(Level1Scene, RingKeepsItsSingleTurnThroughThePlacementDrag) {
    finishScrub();
    finishXray();
    down(s, kInjectionHome.x, kInjectionHome.y);
    for (int i = 0; i < 20; ++i) {
        move(s, kRing.x, kRing.y);
        h->frames(1);
    }
    // The release is off the syringe, so it does not count as a press.
    up(s, 700, 900);
    // One turn every 3 s, however many moves ran the placement.
    EXPECT_EQ(s->injectionMark->getNumberOfRunningActions(), 1u);
    const float before = s->injectionMark->getRotation();
    h->frames(45);
    // 45 frames are 0.75 s, a quarter of the 3 s turn, so 90 degrees. The remainder folds a wrap
    // past 360: from 300 to 30 gives 30 - 300 - 90 = -360, which counts as 0. A second turn on top
    // would show as 180.
    EXPECT_NEAR(std::remainder(s->injectionMark->getRotation() - before - 90.0f, 360.0f), 0.0f, 0.5f);
}

TEST_P(Level1Scene, TowelThenLampWithGripOffsetThenPanelAfterTwoSeconds) {
    finishScrub();
    finishXray();
    finishInjection();
    down(s, kTowelHome.x, kTowelHome.y);
    EXPECT_EQ(s->activeTool, 4);
    move(s, kWound.x, kWound.y);
    EXPECT_TRUE(s->towel->isVisible());
    // Contact ends the towel step at once, while the finger is still down. The tool goes home only
    // on the touch up.
    EXPECT_TRUE(s->lightEnabled);
    EXPECT_FALSE(s->towelEnabled);
    EXPECT_AT(s->handRight, at(s, 517, 790));
    EXPECT_TRUE(s->handRight->isVisible());
    up(s, kWound.x, kWound.y);
    EXPECT_AT(s->towelTool, at(s, kTowelHome.x, kTowelHome.y));

    // The lamp is held by a point 260 left of and 80 below its centre, because the centre at x 910
    // lies off the screen.
    const Vec2 grip = at(s, 260, 80);
    const Vec2 lamp = onLamp();
    h->down(lamp.x, lamp.y);
    EXPECT_EQ(s->activeTool, 5);
    EXPECT_HINT_AT(s->handDown, at(s, 284, 532));
    EXPECT_TRUE(s->handDown->isVisible());
    move(s, 600, 950);
    EXPECT_AT(s->lightTool, at(s, 600, 950) + grip);
    EXPECT_EQ(s->activeTool, 5);

    h->clearSounds();
    const int starsBefore = stars();
    // It is the lamp's centre that must meet the wound, not the finger. The finger goes to 273 -
    // 260 = 13 and 422 - 80 = 342 so that the grip offset lands the centre on 273, 422.
    move(s, kWound.x - 260, kWound.y - 80);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_AT(s->lightTool, at(s, 550, 450));
    EXPECT_FALSE(s->lightEnabled || s->scrubEnabled || s->xrayEnabled || s->injectionEnabled || s->towelEnabled);
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {226, 496});
    EXPECT_FALSE(s->handDown->isVisible());
    up(s, kWound.x - 260, kWound.y - 80);
    // activeTool is already 0: the lamp and the reacting face stay.
    EXPECT_AT(s->lightTool, at(s, 550, 450));
    EXPECT_TRUE(s->eyeReact->isVisible());

    // No frame has run since contact, so 119 and one more give the exact 120 frames, or 2 s, of
    // the panel's delay.
    h->frames(119);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L1_rewards_01.png");
}

TEST_P(Level1Scene, LettingGoShortOfTheTargetKeepsTheHintsOfThePick) {
    struct Case {
        const char* tool;
        int stepsBefore;  // steps finished first
        Vec2 home;
        bool handRightShown;
    };
    // The injection expects no handRight, since picking it shows the ring as the target instead.
    const Case cases[] = {
        {"scrub", 0, kScrubHome, true},
        {"x-ray", 1, kXrayHome, true},
        {"injection", 2, kInjectionHome, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // Cases need a new scene each, as finished steps cannot be undone. s is fetched again for
        // the same reason.
        fresh();
        h->run(Level_Scene_1::scene());
        s = h->layer<Level_Scene_1>();
        h->frames(1);
        if (c.stepsBefore >= 1) finishScrub();
        if (c.stepsBefore >= 2) finishXray();
        down(s, c.home.x, c.home.y);
        // 650, 900 is clear of both the wound and the ring, so the drag ends without any contact.
        move(s, 650, 900);
        up(s, 650, 900);
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_FALSE(s->handDown->isVisible());
        EXPECT_EQ(s->handRight->isVisible(), c.handRightShown);
        if (c.handRightShown) EXPECT_AT(s->handRight, at(s, 181, 428));
    }
}

TEST_P(Level1Scene, PickingIsRefusedForToolsWhoseStepIsNotEnabled) {
    // Only the scrub is enabled at the start, so these three picks have to leave both activeTool
    // and the first hint as they were.
    const Vec2 homes[] = {kXrayHome, kInjectionHome, kTowelHome};
    for (const Vec2& home : homes) {
        down(s, home.x, home.y);
        EXPECT_EQ(s->activeTool, 0);
        up(s, home.x, home.y);
    }
    EXPECT_FALSE(s->injectionMark->isVisible());
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 160, 315));
}

TEST_P(Level1Scene, BurstsOfTheWoundCheckLeaveTheSceneWhenTheyAreOver) {
    // Counts a node and all its descendants. A lambda cannot name itself, so it is passed in as
    // self.
    auto count = [](const engine::Node* n, auto&& self) -> int {
        int total = 1;
        for (const auto& c : n->getChildren()) total += self(c.get(), self);
        return total;
    };
    down(s, kScrubHome.x, kScrubHome.y);
    rub(84);
    up(s, kWound.x, kWound.y);
    // Three seconds let short-lived nodes go before the base count is taken.
    h->wait(3);
    const int before = count(s, count);

    // At opacity 3 every move bursts, one move a frame.
    down(s, 650, 900);
    for (int i = 0; i < 200; ++i) {
        const int shown = stars();
        move(s, 600 - static_cast<float>(i % 100), 900);
        // shown is read just before the move, because older bursts may leave during the frame
        // between moves. No frame separates the two counts, so the rise must be exactly 1.
        ASSERT_EQ(stars(), shown + 1) << "move " << i;
        h->frames(1);
    }
    up(s, 500, 900);
    // 200 bursts were made, so growth below 200 means that some were removed while new ones kept
    // coming, and not merely hidden.
    EXPECT_LT(count(s, count), before + 200);
    h->wait(3);
    EXPECT_EQ(stars(), 0);
    EXPECT_LE(count(s, count), before + 2);
}

// Runs the whole suite once for each value of aspects(), which is why expected positions go
// through at() and not through fixed screen numbers.
INSTANTIATE_TEST_SUITE_P(Aspects, Level1Scene, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
