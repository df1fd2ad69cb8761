// Level 4, first scene: the pumps and the gauge, the preset tools that follow
// the finger, the three timed interludes, the clock and the panel's lock.
#include "LevelTestSupport.h"
#include "engine/Director.h"
#include "levels/level4/Level_Scene_4.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countLogs;
using level_tests::countNamed;
using level_tests::countPictures;
using level_tests::countStops;

namespace {

// Positions in design coordinates. Touches pass them to down, move, up and tap, while expected
// positions go through at(), so one set of numbers serves each aspect the suite runs with.
constexpr Vec2 kBpHome{148, 204};
constexpr Vec2 kEcgHome{236, 250};
constexpr Vec2 kThermometerHome{409, 204};
// Ring for the blood pressure machine, equal to the starting place of targetMark in the layout
// table. kPump below is likewise the starting place of pumpMark.
constexpr Vec2 kRing{541, 451};
constexpr Vec2 kPump{426, 422};
constexpr Vec2 kEcgRing{380, 440};
constexpr Vec2 kForehead{421, 832};
constexpr Vec2 kHand{211, 395};
constexpr Vec2 kFace{375, 751};
constexpr Vec2 kAway{650, 900};  // far from every target and tool

// Drives the scene through its steps with touches and frames, reading the layer's own fields.
// activeTool goes 0, kMachineHeld, 0 while pumping, kEcg, kEcgTrace, kThermometer, kReading,
// kToti, kTotiApplied, kMask, kClock. The finish helpers must be called in that order, since each
// drag carries whichever tool the step before has preset.
class Level4Checkup : public level_tests::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        start();
    }
    // Also called by tests that restart the scene, so s has to be fetched again for each run. A
    // failed ASSERT leaves this helper alone and not the calling test, and it needs a void return
    // type.
    void start() {
        h->run(Level_Scene_4::scene());
        s = h->layer<Level_Scene_4>();
        ASSERT_NE(s, nullptr);
        // One frame runs before the touches begin. CreationLayout repeats the lines above without
        // it, to see the nodes as they were created.
        h->frames(1);
    }
    int stars() const { return countPictures(s, "Stars.plist"); }
    // eyeBlink and eyeRest are separate eyes. After a finger lifts, the blink plays with eyeRest
    // hidden (false). After a timed step ends by itself, eyeRest shows as well (true). Pass the
    // value that matches how the face came to rest.
    bool restingFace(bool eyeRest) const {
        return s->eyeRest->isVisible() == eyeRest && s->eyebrowRest->isVisible() && s->lipsRest->isVisible() &&
               s->eyeBlink->isVisible() && !s->eyeReact->isVisible() && !s->eyebrowReact->isVisible() &&
               !s->lipsReact->isVisible();
    }
    // The exact opposite set: three react parts shown, and the four resting parts, blink included,
    // hidden. A face with both eyes showing fails this check and restingFace alike.
    bool reactingFace() const {
        return s->eyeReact->isVisible() && s->eyebrowReact->isVisible() && s->lipsReact->isVisible() &&
               !s->eyeRest->isVisible() && !s->eyebrowRest->isVisible() && !s->lipsRest->isVisible() &&
               !s->eyeBlink->isVisible();
    }

    // The move puts the machine on its ring and sets pumpReady to 1000. The lift is still needed,
    // because it takes activeTool from kMachineHeld back to 0 before pumping begins.
    void placeMachine() {
        down(s, kBpHome.x, kBpHome.y);
        move(s, kRing.x, kRing.y);
        up(s, kRing.x, kRing.y);
        ASSERT_EQ(s->pumpReady, 1000);
    }
    void pump(int n) {
        for (int i = 0; i < n; ++i) tap(s, kPump.x, kPump.y);
    }
    // Ten presses fill the gauge and the eleventh moves the scene on to kEcg, so pump(10) would
    // leave the step open.
    void finishPump() {
        placeMachine();
        pump(11);
        ASSERT_EQ(s->activeTool, Level_Scene_4::kEcg);
    }
    // From step 2 on a drag that starts anywhere carries the preset tool.
    void carry(Vec2 to, double waitBeforeUp, int stepAfter) {
        down(s, kAway.x, kAway.y);
        move(s, to.x, to.y);
        h->wait(waitBeforeUp);
        up(s, to.x, to.y);
        ASSERT_EQ(s->activeTool, stepAfter);
    }
    // The trace lasts 3.5 seconds and the reading below 4, so the waits of 3.6 and 4.1 leave a
    // tenth of a second to spare.
    void finishEcg() { carry(kEcgRing, 3.6, Level_Scene_4::kThermometer); }
    void finishThermometer() { carry(kForehead, 4.1, Level_Scene_4::kToti); }
    // Here the finger lifts at once and the two seconds to the mask pass afterwards, so the step
    // is checked twice: kTotiApplied in carry, then kMask after 2.1 seconds.
    void finishToti() {
        carry(kHand, 0, Level_Scene_4::kTotiApplied);
        h->wait(2.1);
        ASSERT_EQ(s->activeTool, Level_Scene_4::kMask);
    }
    // The finger that puts the mask's box (hanging from its top-left corner)
    // over the face spot.
    void putMask() { carry({kFace.x - 5, kFace.y + 9}, 0, Level_Scene_4::kClock); }
    void toTheMask() {
        finishPump();
        finishEcg();
        finishThermometer();
        finishToti();
    }

    Level_Scene_4* s = nullptr;
};

TEST_P(Level4Checkup, CreationLayout) {
    using level_tests::kVisibleCentre;
    using level_tests::LayoutScale;
    // SetUp has already run a frame on its own scene, so the layout is read from a newly made one,
    // and s must point to the new layer.
    fresh();
    h->run(Level_Scene_4::scene());
    s = h->layer<Level_Scene_4>();
    // Every row of the layout table, checked before the first frame moves anything.
    level_tests::expectLayout(
        s, {
               {"background", "L4_bg_01.png", kVisibleCentre},
               {"body", "L4_body.png", {380, 437}},
               {"eyeBlink", "L1_eye_01.png", {376, 773}, 2},
               {"eyeRest", "L1_eye_01.png", {376, 773}, 0, false},
               {"eyeReact", "L1_eye_02.png", {376, 773}, 0, false},
               {"eyebrowRest", "L1_eyebrow_01.png", {374, 785}},
               {"eyebrowReact", "L1_eyebrow_02.png", {374, 785}, 0, false},
               {"hair", "L4_hair.png", {374, 740}, 5},
               {"lipsRest", "L4_lips_01.png", {376, 714}},
               {"lipsReact", "L4_lips_02.png", {378, 714}, 0, false},
               {"toolTray", "L4_01_penal.png", {384, 148}, 5},
               {"bpTool", "L4_bp_machine_desk_01.png", {148, 204}, 5},
               {"bpMachine", "L4_bp_machine01.png", {490, 404}, 5, false},
               {"ecgLead", "L4_01_ecg_wayar.png", {236, 250}, 5},
               {"thermometerTool", "L4_thermometer_desk_03.png", {409, 204}, 5},
               {"thermometer", "L4_03_thermometer.png", {409, 204}, 5, false},
               {"totiTool", "L4_toti_desk_03.png", {484, 253}, 5},
               {"toti", "L4_toti_04.png", {215, 263}, 5, false},
               {"maskTool", "L4_oksijan_mask_05.png", {540, 255}, 5},
               {"mask", "L4_oksijan_mask_05.png", {458, 386}, 5, false},
               {"lampPipe", "L4_light_pip.png", {448, 941}},
               {"lamp", "L4_light.png", {568, 744}},
               {"handDown", "hand_down.png", {160, 315}, 100},
               {"pumpMark", "L2_mark_01.png", {426, 422}, 5001, false},
               {"meterBack", "L2_miter_bg_04.png", {83, 450}, 0, false},
               {"meterFill", "L2_pati_04.png", {83.532295f, 375.192902f}, 0, false, LayoutScale::ZeroHeight},
               {"meterOverlay", "L2_miter_singing_04.png", {84.612915f, 437.220764f}, 0, false},
               {"handRight", "hand_Right.png", {263, 827}, 100, false},
               {"hiddenTarget", "pimple_dott_2.png", {421, 832}, 10000, false},
               {"targetMark", "L2_mark_01.png", {541, 451}, 50, false},
               {"mapCopy", "map.png", {48, 976}},
               {"soundButton", "son.png", {725, 976}, 50},
               {"mapItem", "map.png", {48, 976}},
           });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // Hanging tools hang from their top-left corner; the gauge grows from its foot.
    for (const engine::Node* n : {s->ecgLead, s->totiTool, s->maskTool}) {
        EXPECT_FLOAT_EQ(n->getAnchorPoint().x, 0) << n->getName();
        EXPECT_FLOAT_EQ(n->getAnchorPoint().y, 1) << n->getName();
    }
    EXPECT_FLOAT_EQ(s->meterFill->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(s->meterFill->getAnchorPoint().y, 0);
    // These four are animated from creation, two of them while still hidden, whereas handRight
    // below starts without an action.
    for (const engine::Node* n : {s->eyeBlink, s->handDown, s->pumpMark, s->targetMark})
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << n->getName();
    EXPECT_EQ(s->handRight->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->bpEnabled);
    EXPECT_EQ(s->pumpReady, 0);
    EXPECT_EQ(s->pumpPresses, 0);
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_TRUE(h->audio()->activeLoops().empty());
}

// The machine is the one tool that must be touched to be carried. A miss returns it to the tray
// and activeTool to 0, so the step can be tried again.
TEST_P(Level4Checkup, MachineIsPickedFromTheTrayAndGoesHomeShortOfItsRing) {
    down(s, kRing.x, kRing.y);  // only a touch on the machine picks it
    EXPECT_EQ(s->activeTool, 0);
    up(s, kRing.x, kRing.y);

    down(s, kBpHome.x, kBpHome.y);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kMachineHeld);
    EXPECT_FALSE(s->handDown->isVisible());
    EXPECT_TRUE(s->targetMark->isVisible());
    EXPECT_AT(s->targetMark, at(s, kRing.x, kRing.y));
    move(s, kAway.x, kAway.y);
    EXPECT_AT(s->bpTool, at(s, kAway.x, kAway.y));  // centred on the finger
    up(s, kAway.x, kAway.y);
    EXPECT_AT(s->bpTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_TRUE(restingFace(false));
    EXPECT_FALSE(s->handDown->isVisible());
    // Before the machine is on the arm the pump counts nothing.
    tap(s, kPump.x, kPump.y);
    EXPECT_EQ(s->pumpPresses, 0);
}

TEST_P(Level4Checkup, MachineOnItsRingShowsTheEmptyGaugeAndCannotBePickedAgain) {
    down(s, kBpHome.x, kBpHome.y);
    // The placing happens on the move, before any lift, so the checks that follow run with the
    // finger still down.
    move(s, kRing.x, kRing.y);
    EXPECT_TRUE(s->bpMachine->isVisible());
    EXPECT_FALSE(s->targetMark->isVisible());
    EXPECT_FALSE(s->bpTool->isVisible());
    EXPECT_TRUE(s->pumpMark->isVisible());
    EXPECT_EQ(s->pumpReady, 1000);
    for (const engine::Sprite* m : {s->meterBack, s->meterFill, s->meterOverlay}) EXPECT_TRUE(m->isVisible());
    // Visible but of zero height: the gauge is shown empty, and each press gives it a tenth.
    EXPECT_FLOAT_EQ(s->meterFill->getScaleY(), 0);
    EXPECT_TRUE(reactingFace());
    // This flag is what keeps the machine from being picked up again. The touch at its old tray
    // place further down leaves activeTool at 0.
    EXPECT_FALSE(s->bpEnabled);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kMachineHeld);  // until the finger lifts
    move(s, kRing.x, kRing.y);                                 // the same again
    EXPECT_EQ(s->pumpReady, 1000);

    up(s, kRing.x, kRing.y);
    EXPECT_EQ(s->activeTool, 0);
    // The tray picture goes home while hidden, so that it is already in place when the eleventh
    // press shows it again.
    EXPECT_AT(s->bpTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_FALSE(s->bpTool->isVisible());
    EXPECT_TRUE(restingFace(false));
    down(s, kBpHome.x, kBpHome.y);
    EXPECT_EQ(s->activeTool, 0);
    up(s, kBpHome.x, kBpHome.y);
}

TEST_P(Level4Checkup, TenPressesFillTheGaugeInTenthsAndTheEleventhEndsTheStep) {
    placeMachine();
    // Sounds of the placing are dropped here, so the count of button.mp3 equals the number of
    // presses from now on.
    h->clearSounds();
    const int starsBefore = stars();
    const float sy = s->layoutScale.y;
    const double tenths[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        pump(1);
        EXPECT_EQ(s->pumpPresses, n);
        // Checked right after each press, when no later number has been logged yet, so the line
        // for 1 is counted before one for 10 exists.
        EXPECT_EQ(countLogs(h->logs, "int_Injection = " + std::to_string(n)), 1);
        EXPECT_EQ(countEffects("button.mp3", false), n);
        // Each height is a fraction of the layout's own scale and not of 1: the third press gives
        // sy * 0.3, and the tenth gives sy itself, the full gauge. The width keeps the layout
        // scale throughout.
        EXPECT_FLOAT_EQ(s->meterFill->getScaleY(), (float)((double)sy * tenths[n - 1]));
        EXPECT_FLOAT_EQ(s->meterFill->getScaleX(), s->layoutScale.x);
        EXPECT_TRUE(reactingFace());
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_EQ(stars(), starsBefore);
    }

    // The gauge is already full, so this press adds no height. It clears the pump away, brings the
    // machine back to the tray and presets the lead.
    pump(1);
    EXPECT_EQ(s->pumpPresses, 11);
    EXPECT_EQ(countEffects("button.mp3", false), 11);
    EXPECT_FLOAT_EQ(s->ecgLead->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->ecgLead->getScaleY(), 1);
    EXPECT_TRUE(s->pumpMark->isVisible());
    // The pump's mark is moved and used again as the mark for the lead. It stays visible until the
    // lead reaches the ring.
    EXPECT_AT(s->pumpMark, at(s, kEcgRing.x, kEcgRing.y));
    EXPECT_TRUE(restingFace(false));
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {540, 409});
    for (const engine::Sprite* m : {s->meterBack, s->meterFill, s->meterOverlay, s->bpMachine})
        EXPECT_FALSE(m->isVisible()) << m->getName();
    EXPECT_TRUE(s->bpTool->isVisible());
    EXPECT_AT(s->bpTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_EQ(s->activeTool, Level_Scene_4::kEcg);
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 300, 315));

    // The ring keeps its box: later presses there count on in silence.
    tap(s, kEcgRing.x, kEcgRing.y);
    down(s, kEcgRing.x, kEcgRing.y);
    EXPECT_EQ(s->pumpPresses, 13);
    EXPECT_EQ(countLogs(h->logs, "int_Injection = 13"), 1);
    EXPECT_EQ(countEffects("button.mp3", false), 11);
    EXPECT_TRUE(reactingFace());
    up(s, kEcgRing.x, kEcgRing.y);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kEcg);
    EXPECT_EQ(stars(), starsBefore + 1);
}

TEST_P(Level4Checkup, EcgLeadFollowsAnyDragAndTheTraceRunsThreeAndAHalfSeconds) {
    finishPump();
    // No pick-up: a drag that starts off every tool carries the lead.
    down(s, kAway.x, kAway.y);
    // Off the ring, the lead is carried at order 10, above the tray's 5, and a lift there sends it
    // home with the step unchanged.
    move(s, 600, 650);
    EXPECT_AT(s->ecgLead, at(s, 600, 650));
    EXPECT_EQ(s->ecgLead->getLocalZOrder(), 10);
    EXPECT_FALSE(s->handDown->isVisible());
    EXPECT_TRUE(s->pumpMark->isVisible());
    up(s, 600, 650);
    EXPECT_AT(s->ecgLead, at(s, kEcgHome.x, kEcgHome.y));
    EXPECT_EQ(s->activeTool, Level_Scene_4::kEcg);
    EXPECT_TRUE(restingFace(false));

    h->clearSounds();
    down(s, kAway.x, kAway.y);
    move(s, kEcgRing.x, kEcgRing.y);
    EXPECT_FALSE(s->pumpMark->isVisible());
    EXPECT_EQ(s->activeTool, Level_Scene_4::kEcgTrace);
    EXPECT_EQ(countEffects("ecg.mp3", true), 1);
    // The sound id is read only once the playing flag is 1. It is kept because the stop is later
    // counted for this very id.
    ASSERT_EQ(s->ecgSoundPlaying, 1);
    const unsigned id = s->ecgSoundId;
    ASSERT_NE(s->ecgMonitor, nullptr);
    EXPECT_EQ(s->ecgMonitor->getName(), "ecgMonitor");
    EXPECT_EQ(s->ecgMonitor->getLocalZOrder(), 2);
    EXPECT_AT(s->ecgMonitor, at(s, 668, 489));
    EXPECT_FLOAT_EQ(s->ecgMonitor->getScaleX(), s->layoutScale.x);
    EXPECT_TRUE(reactingFace());
    // Moves during the trace carry nothing.
    move(s, 600, 650);
    // The lead stays on the ring although the finger went to (600, 650), because the step is now
    // kEcgTrace. A second monitor would also show up in the count below.
    EXPECT_AT(s->ecgLead, at(s, kEcgRing.x, kEcgRing.y));
    EXPECT_EQ(countNamed(s, "ecgMonitor"), 1);

    level_tests::BurstWatch bursts(s);
    // At 60 frames a second, 3.5 seconds are 210 frames. 209 leave the trace running and the next
    // one ends it, which pins the length to a single frame.
    bursts.frames(*h, 209);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kEcgTrace);
    EXPECT_EQ(s->ecgMonitor->getTextureFile(), "L4_01_ecg_monitar_07.png");  // played once, stays on the last
    EXPECT_EQ(bursts.made(), 0);
    bursts.frames(*h, 1);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kThermometer);
    // The monitor is scaled to nothing and not hidden, so its scale is what tells that it is gone.
    EXPECT_FLOAT_EQ(s->ecgMonitor->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->ecgMonitor->getScaleY(), 0);
    EXPECT_AT(s->ecgLead, at(s, kEcgHome.x, kEcgHome.y));
    // The trace ended with the finger still down, so the face rests by the timer and not by a
    // lift, and eyeRest shows.
    EXPECT_TRUE(restingFace(true));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 400, 315));
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 263, 827));
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {381, 441});
    EXPECT_EQ(s->ecgSoundPlaying, 0);
    // Exactly one stop for the id: none would leave the loop running, and two would mean the step
    // had ended twice.
    EXPECT_EQ(countStops(id), 1);
    up(s, 600, 650);
}

TEST_P(Level4Checkup, ThermometerReadingRunsFourSeconds) {
    finishPump();
    finishEcg();
    down(s, kAway.x, kAway.y);
    move(s, 600, 600);
    EXPECT_TRUE(s->thermometer->isVisible());
    EXPECT_FALSE(s->thermometerTool->isVisible());
    EXPECT_AT(s->thermometer, at(s, 600, 600));
    EXPECT_FALSE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_TRUE(s->targetMark->isVisible());
    // The mark is drawn at (420, 803), 29 below the hidden target at (421, 832). The drag below
    // aims at the target and not at the mark.
    EXPECT_AT(s->targetMark, at(s, 420, 803));
    up(s, 600, 600);
    // Home again, still the held picture.
    EXPECT_AT(s->thermometer, at(s, kThermometerHome.x, kThermometerHome.y));
    EXPECT_TRUE(s->thermometer->isVisible());
    EXPECT_FALSE(s->thermometerTool->isVisible());
    EXPECT_EQ(s->activeTool, Level_Scene_4::kThermometer);
    // The lift hides eyeRest again, which the end of the trace had shown.
    EXPECT_TRUE(restingFace(false));

    h->clearSounds();
    down(s, kAway.x, kAway.y);
    move(s, kForehead.x, kForehead.y);
    EXPECT_EQ(countEffects("xray.mp3", true), 1);
    ASSERT_EQ(s->xraySoundPlaying, 1);
    const unsigned id = s->xraySoundId;
    EXPECT_FALSE(s->targetMark->isVisible());
    EXPECT_EQ(s->activeTool, Level_Scene_4::kReading);
    ASSERT_NE(s->thermometerReading, nullptr);
    EXPECT_EQ(s->thermometerReading->getName(), "thermometerReading");
    EXPECT_EQ(s->thermometerReading->getTextureFile(), "point_01.png");
    EXPECT_EQ(s->thermometerReading->getLocalZOrder(), 2);
    EXPECT_AT(s->thermometerReading, at(s, 668, 489));
    EXPECT_TRUE(reactingFace());
    // Lifting during the reading neither breaks it off nor sends the thermometer home. The timer
    // alone carries it to the end.
    up(s, kForehead.x, kForehead.y);

    level_tests::BurstWatch bursts(s);
    // Four seconds are 240 frames, split into 239 and 1 as for the trace. By then the reading has
    // gone from point_01.png to point_05.png.
    bursts.frames(*h, 239);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kReading);
    EXPECT_EQ(s->thermometerReading->getTextureFile(), "point_05.png");
    EXPECT_EQ(bursts.made(), 0);
    bursts.frames(*h, 1);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kToti);
    // One hidden target serves several steps. It moves from the forehead to the hand here, and is
    // over the face by the time the mask is carried.
    EXPECT_AT(s->hiddenTarget, at(s, kHand.x, kHand.y));
    EXPECT_TRUE(restingFace(true));
    EXPECT_FLOAT_EQ(s->thermometerReading->getScaleX(), 0);
    EXPECT_TRUE(s->thermometerTool->isVisible());
    EXPECT_FALSE(s->thermometer->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 500, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_TRUE(s->targetMark->isVisible());
    EXPECT_AT(s->targetMark, at(s, kHand.x, kHand.y));
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {375, 788});
    EXPECT_EQ(s->xraySoundPlaying, 0);
    EXPECT_EQ(countStops(id), 1);
}

TEST_P(Level4Checkup, TotiStaysWhereLetGoThenTakesTwoSecondsToTheMask) {
    finishPump();
    finishEcg();
    finishThermometer();
    down(s, kAway.x, kAway.y);
    move(s, 600, 600);
    EXPECT_AT(s->totiTool, at(s, 600, 600));
    EXPECT_FALSE(s->handDown->isVisible());
    up(s, 600, 600);
    // Unlike the lead and the thermometer, this tool stays where it is dropped. The next drag may
    // still start anywhere, because the move brings the tool to the finger.
    EXPECT_AT(s->totiTool, at(s, 600, 600));  // not put home
    EXPECT_EQ(s->activeTool, Level_Scene_4::kToti);

    h->clearSounds();
    const int starsBefore = stars();
    down(s, kAway.x, kAway.y);
    move(s, kHand.x, kHand.y);
    EXPECT_FALSE(s->totiTool->isVisible());
    EXPECT_TRUE(s->toti->isVisible());
    EXPECT_FALSE(s->targetMark->isVisible());
    EXPECT_EQ(s->activeTool, Level_Scene_4::kTotiApplied);
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, kHand);
    EXPECT_TRUE(reactingFace());
    // The list must hold a single Mixup.mp3: a second run of the step would add a sound and
    // another burst of stars.
    move(s, kHand.x, kHand.y);  // a step cannot run twice
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_EQ(stars(), starsBefore + 1);
    up(s, kHand.x, kHand.y);

    // Two seconds are 120 frames. The finger is already up, so what follows comes from the timer,
    // including the face with eyeRest shown.
    h->frames(119);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kTotiApplied);
    h->frames(1);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kMask);
    EXPECT_HINT_AT(s->handDown, at(s, 600, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_AT(s->handRight, at(s, 246, 750));
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_TRUE(restingFace(true));
    EXPECT_TRUE(s->toti->isVisible());
}

TEST_P(Level4Checkup, MaskNeedsItsBoxOverTheFaceSpotNotJustTouchingIt) {
    toTheMask();
    down(s, kAway.x, kAway.y);
    move(s, 600, 600);
    EXPECT_AT(s->maskTool, at(s, 600, 600));
    EXPECT_FALSE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_AT(s->hiddenTarget, at(s, kFace.x, kFace.y));
    // The box hangs from the finger: 10 below the spot it still meets the
    // spot's box, but does not hold the point.
    move(s, kFace.x - 5, kFace.y - 10);
    // Without this the case could pass for the wrong reason: if the boxes were fully apart, a rule
    // of mere touching would refuse the mask too.
    ASSERT_TRUE(s->maskTool->getBoundingBox().intersectsRect(s->hiddenTarget->getBoundingBox()));
    EXPECT_EQ(s->activeTool, Level_Scene_4::kMask);
    up(s, kFace.x - 5, kFace.y - 10);
    EXPECT_AT(s->maskTool, at(s, kFace.x - 5, kFace.y - 10));  // stays where let go

    h->clearSounds();
    putMask();
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_FALSE(s->maskTool->isVisible());
    EXPECT_TRUE(s->mask->isVisible());
    EXPECT_TRUE(reactingFace());
}

TEST_P(Level4Checkup, ClockTurnsTwiceForTwentySecondsThenThePanelOpensASecondLater) {
    toTheMask();
    putMask();
    h->clearSounds();
    // The clock is built one second after the mask goes on. Until the 60th frame clockBody is
    // null, so its fields must not be touched earlier.
    h->frames(59);
    EXPECT_EQ(s->clockBody, nullptr);
    h->frames(1);
    ASSERT_NE(s->clockBody, nullptr);
    EXPECT_EQ(countEffects("clock.mp3", true), 1);
    ASSERT_EQ(s->clockSoundPlaying, 1);
    const unsigned id = s->clockSoundId;
    struct Row {
        // The member's name is also the node's name, by which findNamed looks it up.
        const char* member;
        const char* picture;
        Vec2 design;
        // False for clockFaceLate alone, which waits hidden until the first turn is over.
        bool visible;
    };
    const Row rows[] = {{"clockBody", "clock.png", {384, 512}, true},
                        {"clockFace", "clock_01.png", {359, 499}, true},
                        {"clockFaceLate", "clock_01_2.png", {362, 515}, false},
                        {"clockHand", "clock_02.png", {387, 502}, true},
                        {"clockCap", "circle.png", {389, 500}, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.member);
        const engine::Node* n = level_tests::findNamed(s, r.member);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getPictureName(), r.picture);
        EXPECT_AT(n, at(s, r.design.x, r.design.y));
        EXPECT_EQ(n->getLocalZOrder(), 100);
        EXPECT_EQ(n->isVisible(), r.visible);
        EXPECT_FLOAT_EQ(n->getScaleX(), s->layoutScale.x);
    }
    EXPECT_FLOAT_EQ(s->clockHand->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(s->clockHand->getAnchorPoint().y, 0);

    // Halfway through the first turn the hand points down; the turn takes 10 s.
    h->frames(300);
    // 300 of 600 frames is half of 360 degrees. One frame turns the hand by 0.6 degrees, so a
    // tolerance of 1 allows for a shift of a single frame.
    EXPECT_NEAR(s->clockHand->getRotation(), 180, 1);
    h->frames(299);
    EXPECT_TRUE(s->clockFace->isVisible());
    EXPECT_FALSE(s->clockFaceLate->isVisible());
    // The 600th frame ends the first turn and swaps the faces, while the body stays.
    h->frames(1);
    EXPECT_FALSE(s->clockFace->isVisible());
    EXPECT_TRUE(s->clockFaceLate->isVisible());
    EXPECT_TRUE(s->clockBody->isVisible());

    level_tests::BurstWatch bursts(s);
    // The second turn takes another 600 frames, which brings the clock to 20 seconds. Its parts
    // are then hidden, not removed, so the pointers can still be read below.
    bursts.frames(*h, 599);
    EXPECT_EQ(bursts.made(), 0);
    EXPECT_TRUE(s->clockHand->isVisible());
    bursts.frames(*h, 1);
    for (const engine::Sprite* n : {s->clockBody, s->clockHand, s->clockFace, s->clockFaceLate, s->clockCap})
        EXPECT_FALSE(n->isVisible()) << n->getName();
    EXPECT_TRUE(restingFace(true));
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {384, 512});
    EXPECT_EQ(s->clockSoundPlaying, 0);
    EXPECT_EQ(countStops(id), 1);
    // The panel has its own delay of 60 frames after the clock has gone. The pointer stays null
    // until then.
    h->frames(59);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L4_01_bg.png");
}

TEST_P(Level4Checkup, PanelLocksTheSceneForGoodAndOkLeadsToTheBaby) {
    toTheMask();
    putMask();
    // One second to the clock, 20 for its two turns and one to the panel make 22, with a tenth to
    // spare.
    h->wait(22.1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_FALSE(soundToggles(s));
    // The popup's no button does not lift the panel's lock.
    tap(s, 48, 976);
    tap(s, 450, 375);
    EXPECT_FALSE(soundToggles(s));
    h->wait(3.1);
    // Clearing just before the tap makes the first entry the sound of OK itself, whatever played
    // while the panel came up.
    h->clearSounds();
    tap(s, 389, 145);
    ASSERT_FALSE(h->effectsPlayed().empty());
    EXPECT_EQ(h->effectsPlayed().front(), "good job.mp3");  // then the next scene's cry
    EXPECT_EQ(h->sceneName(), "Level_Scene_4_1");
}

// Clock_Remove lets go of the scene's own hold only: a popup opened during
// the clock keeps the scene locked until its no button.
TEST_P(Level4Checkup, PopupOpenAcrossTheClocksEndKeepsItsLock) {
    toTheMask();
    putMask();
    // The clock starts after 1 second, so the popup opens a tenth of a second into it.
    h->wait(1.1);
    tap(s, 48, 976);
    // This reaches 21.1 seconds: the clock ended at 21 and the panel is not due until 22. In
    // between, a lock can come only from the popup, which the no button then proves by lifting it.
    h->wait(20);
    ASSERT_FALSE(s->clockBody->isVisible());
    EXPECT_FALSE(soundToggles(s));
    tap(s, 450, 375);
    EXPECT_TRUE(soundToggles(s));
}

// Every loop of the scene stops when the popup leaves for the map.
TEST_P(Level4Checkup, LeavingThroughThePopupStopsTheLoopThatPlays) {
    struct Case {
        const char* loop;
        int stepsBefore;  // 1 ECG, 2 thermometer, 3 mask
    };
    const Case cases[] = {{"ecg.mp3", 1}, {"xray.mp3", 2}, {"clock.mp3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        // Each case ends in Level_Screen, so the next one needs a new harness state and a new
        // layer. Using the old s would reach into a scene that has been left.
        fresh();
        start();
        finishPump();
        if (c.stepsBefore == 1) {
            // The finger stays down for the ECG and thermometer cases, so the loop is caught in
            // the middle of its step when the popup opens.
            down(s, kAway.x, kAway.y);
            move(s, kEcgRing.x, kEcgRing.y);
        } else {
            finishEcg();
        }
        if (c.stepsBefore == 2) {
            down(s, kAway.x, kAway.y);
            move(s, kForehead.x, kForehead.y);
        } else if (c.stepsBefore == 3) {
            finishThermometer();
            finishToti();
            putMask();
            // The clock's loop starts a second after the mask, so this wait is needed before it
            // can be counted.
            h->wait(1.1);
        }
        ASSERT_EQ(countEffects(c.loop, true), 1);
        // The loop must be running, and alone, before leaving. Otherwise the empty list at the end
        // would prove nothing.
        ASSERT_EQ(h->audio()->activeLoops().size(), 1u);
        tap(s, 48, 976);
        tap(s, 312, 375);
        h->wait(1.1);
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

TEST_P(Level4Checkup, LoopsStartOnlyWithSoundOn) {
    finishPump();
    tap(s, 725, 976);
    // The sound button drives MUSIC. It has to be 0 before the lead reaches the ring, since that
    // is when the loop would start.
    ASSERT_EQ(MUSIC, 0);
    h->clearSounds();
    down(s, kAway.x, kAway.y);
    move(s, kEcgRing.x, kEcgRing.y);
    EXPECT_EQ(s->ecgSoundPlaying, 0);
    up(s, kEcgRing.x, kEcgRing.y);
    tap(s, 725, 976);  // sound on again during the trace: the loop stays off
    ASSERT_EQ(MUSIC, 1);
    // The step does not depend on its sound: after the same 3.5 seconds the thermometer is preset
    // as usual.
    h->wait(3.6);
    EXPECT_EQ(countEffects("ecg.mp3", true), 0);
    EXPECT_EQ(s->activeTool, Level_Scene_4::kThermometer);
    EXPECT_TRUE(h->audio()->activeLoops().empty());
}

// The lead comes back from the pump at scale 1 whatever the layout scale;
// on the tray it still clears the thermometer, and no two tools overlap.
TEST_P(Level4Checkup, TrayToolsStayApartBeforeAndAfterTheLeadGrows) {
    // Phase 0 looks at the tray as created. Phase 1 looks after the trace, when the lead, now at
    // scale 1, hangs at home again and the machine is back in its place.
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase);
        if (phase == 1) {
            finishPump();
            finishEcg();
        }
        level_tests::expectApart({s->bpTool, s->ecgLead, s->thermometerTool, s->totiTool, s->maskTool});
    }
}

// Every test runs once for each aspect. Layout scales differ between them, which is why sizes are
// compared with layoutScale and places with at().
INSTANTIATE_TEST_SUITE_P(Aspects, Level4Checkup, ::testing::ValuesIn(level_tests::aspects()),
                         level_tests::aspectName);

}  // namespace
