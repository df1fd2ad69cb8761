// Level 2, first scene: injection presses, the pump and its meter, drip,
// scanner and lamp, their sounds, hints and the panel.
#include "LevelTestSupport.h"
#include "levels/level2/Level_Sence_2.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countLogs;
using level_tests::countNamed;

namespace {

// Tray positions in design units, equal to the layout rows of the four tools. The lamp has no
// entry because its centre lies off the screen and its touch point is worked out from its box.
constexpr Vec2 kInjectionHome{148, 204};
constexpr Vec2 kBpHome{299, 202};
constexpr Vec2 kTotiHome{460, 123};
constexpr Vec2 kScannerHome{601, 141};
// kRing is where the carried injection takes effect, and kInjection is where the placed one is
// then pressed. The same split holds for kBpSpot and kPump.
constexpr Vec2 kRing{221, 489};
constexpr Vec2 kInjection{147, 518};
constexpr Vec2 kBpSpot{542, 445};
constexpr Vec2 kPump{429, 427};
constexpr Vec2 kTotiSpot{213, 364};
constexpr Vec2 kScanSpot{378, 706};
constexpr Vec2 kLightSpot{384, 449};

class Level2CheckUp : public level_tests::RunningScene<Level_Sence_2> {
protected:
    // The flag is recognised by its address, so the argument must be a member of s itself and not
    // a copy. For that member f == &flag is true and the flag must be on. For the other four it is
    // false and they must be off.
    bool onlyEnabled(const bool& flag) const {
        const bool* all[] = {&s->injectionEnabled, &s->bpMachineEnabled, &s->totiEnabled, &s->scannerEnabled,
                             &s->lightEnabled};
        for (const bool* f : all)
            if (*f != (f == &flag)) return false;
        return true;
    }
    bool noneEnabled() const {
        return !(s->injectionEnabled || s->bpMachineEnabled || s->totiEnabled || s->scannerEnabled || s->lightEnabled);
    }
    // The face shows one of its two sets of pictures, wholly.
    bool face(bool reactingSet) const {
        // A mixture of the two sets makes both reacting() and resting() false, so a face that is
        // only half changed fails whichever of them a test expects.
        const engine::Node* react[] = {s->eyeReact, s->eyebrowReact, s->lipsReact};
        const engine::Node* rest[] = {s->eyeBlink, s->eyebrowRest, s->lipsRest};
        for (int i = 0; i < 3; ++i)
            if (react[i]->isVisible() != reactingSet || rest[i]->isVisible() == reactingSet) return false;
        return true;
    }
    bool reacting() const { return face(true); }
    bool resting() const { return face(false); }

    // Ends with exactly five presses: the release on the injection counts as the first and the
    // four taps make up the rest. The release point must therefore be kInjection, not kRing.
    void finishInjection() {
        down(s, kInjectionHome.x, kInjectionHome.y);
        move(s, kRing.x, kRing.y);
        up(s, kInjection.x, kInjection.y);  // the drop is the first press
        for (int i = 0; i < 4; ++i) tap(s, kInjection.x, kInjection.y);
        ASSERT_TRUE(s->bpMachineEnabled);
    }
    // Released on the arm and away from the pump, so the pump count is still 0 when this returns.
    void placeBp() {
        dragOnce(s, kBpHome, kBpSpot);
        ASSERT_EQ(s->bpMachineReady, 1);
    }
    // Ten taps fill the meter, and the eleventh ends the measurement and enables the next tool.
    void finishBp() {
        placeBp();
        for (int i = 0; i < 11; ++i) tap(s, kPump.x, kPump.y);
        ASSERT_TRUE(s->totiEnabled);
    }
    void finishToti() {
        dragOnce(s, kTotiHome, kTotiSpot);
        ASSERT_TRUE(s->scannerEnabled);
    }
    // The scanner hangs 280 below the finger.
    void finishScanner() {
        // The finger goes to 706 + 280 = 986, so that the hanging scanner itself arrives at 706.
        dragOnce(s, kScannerHome, kScanSpot + Vec2(0, 280));
        ASSERT_TRUE(s->lightEnabled);
    }
    // The order is fixed, because each step enables the tool that the next one picks up.
    void finishUpToLamp() {
        finishInjection();
        finishBp();
        finishToti();
        finishScanner();
    }
    // A point on the lamp that lies on the screen (its centre is beyond it).
    Vec2 onLamp() const {
        // The box is already in screen coordinates. The result goes straight to h->down and must
        // not pass through the helpers that convert design units. One unit inside the left edge,
        // at half height, is a part of the lamp that can be reached.
        const engine::Rect box = s->lightTool->getBoundingBox();
        return {box.getMinX() + 1, box.getMidY()};
    }
};

TEST_P(Level2CheckUp, CreationLayout) {
    using level_tests::kVisibleCentre;
    using level_tests::LayoutScale;
    // Starts a new scene without running a frame, so that the table is compared with the positions
    // given at creation.
    fresh();
    h->run(Level_Sence_2::scene());
    s = h->layer<Level_Sence_2>();
    // Every row of the layout table, checked before the first frame moves anything.
    level_tests::expectLayout(
        s, {
               {"background", "L2_bg_01.png", kVisibleCentre},
               {"body", "L2_body.png", {380, 437}},
               {"eyeBlink", "L2_eye_01.png", {378, 772}, 2},
               {"eyeReact", "L2_eye_02.png", {377, 775}, 0, false},
               {"eyebrowRest", "L2_eye_brow_01.png", {376, 785}},
               {"eyebrowReact", "L2_eye_brow_02.png", {376, 795}, 0, false},
               {"hair", "L2_hair.png", {374, 740}, 5},
               {"cumbal", "L2_cumbal.png", {378, 438}, 5},
               {"lipsRest", "L2_lips_01.png", {377, 713}},
               {"lipsReact", "L2_lips_02.png", {377, 713}, 0, false},
               {"toolTray", "L2_penal.png", {384, 148}, 5},
               {"injectionTool", "L1_injection_desk_03.png", {148, 204}, 5},
               {"injection", "L1_injection_01.png", {147, 518}, 5, true, LayoutScale::Zero},
               {"bpMachineTool", "L2_bp_machine_desk_02.png", {299, 202}, 5},
               {"bpMachine", "L2_bp_machine02.png", {490, 409}, 5, true, LayoutScale::Zero},
               {"totiTool", "L2_toti_desk_03.png", {460, 123}, 5},
               {"toti", "L2_toti_03.png", {215, 266}, 4, false},
               {"scannerTool", "L2_scaner_desk_04.png", {601, 141}, 5},
               {"scannerHeld", "L2_scaner.png", {10000, 10000}, 5, false},
               {"scannerPlaced", "L2_scaner.png", {378, 370}, 5, false},
               {"lightTool", "L1_light.png", {910, 846}, 5},
               {"injectionMark", "L2_mark_01.png", {221, 489}, 0, false},
               {"bpSpot", "pimple_dott_2.png", {542, 445}, -1},
               {"totiSpot", "pimple_dott_2.png", {213, 364}, -1},
               {"scanSpot", "pimple_dott_2.png", {378, 706}, -1},
               {"lightSpot", "pimple_dott_2.png", {384, 449}, -1},
               {"meterBack", "L2_miter_bg_04.png", {83, 450}, 0, false},
               {"meterColumn", "L2_pati_04.png", {83.532295f, 375.192902f}, 0, false, LayoutScale::ZeroHeight},
               {"meterFront", "L2_miter_singing_04.png", {84.612915f, 437.220764f}, 0, false},
               {"pumpMark", "L2_mark_01.png", {429, 427}, 100, true, LayoutScale::Zero},
               {"mapCopy", "map.png", {48, 976}},
               {"handDown", "hand_down.png", {160, 315}, 100},
               {"handRight", "hand_Right.png", {185, 971}, 100, false},
               {"soundButton", "son.png", {725, 976}, 50},
               {"mapItem", "map.png", {48, 976}},
           });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // The anchor is in the middle of the lower edge, so changing the height scale makes the column
    // grow upwards from a fixed base.
    EXPECT_EQ(s->meterColumn->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_TRUE(onlyEnabled(s->injectionEnabled));
    // No tool is held at the start, and the sum below checks in one go that both ready marks and
    // both press counters begin at 0.
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_EQ(s->injectionReady + s->injectionPresses + s->bpMachineReady + s->pumpPresses, 0);
    // Both rings and the blink run from creation, whether shown or not.
    EXPECT_EQ(s->injectionMark->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->pumpMark->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->eyeBlink->getNumberOfRunningActions(), 1u);
}

TEST_P(Level2CheckUp, InjectionCriesOnEveryMoveOverTheRing) {
    down(s, kInjectionHome.x, kInjectionHome.y);
    EXPECT_EQ(s->activeTool, 1);
    EXPECT_EQ(s->injectionTool->getLocalZOrder(), 10);
    EXPECT_TRUE(s->injectionMark->isVisible());
    EXPECT_AT(s->injectionMark, at(s, kRing.x, kRing.y));
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());

    h->clearSounds();
    // The effect belongs to the move, not to the first arrival: three moves over the ring give
    // three cries. injectionReady is a mark and not a count, so it stays 1.
    for (int n = 1; n <= 3; ++n) {
        move(s, kRing.x, kRing.y);
        EXPECT_EQ(countEffects("haaa.mp3", false), n);
    }
    EXPECT_EQ(s->injectionReady, 1);
    EXPECT_TRUE(reacting());
    EXPECT_FALSE(s->injectionMark->isVisible());
    // Both placed at scale 1, whatever the layout scale.
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->injection->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->injection->getScaleY(), 1);
    // Placing the injection does not finish the step, which stays enabled until the fifth press.
    EXPECT_TRUE(s->injectionEnabled);
}

TEST_P(Level2CheckUp, FivePressesTheDropBeingTheFirst) {
    down(s, kInjectionHome.x, kInjectionHome.y);
    move(s, kRing.x, kRing.y);
    // This release lands on the placed injection, so it sends the tool home and counts as press 1
    // in the same touch.
    up(s, kInjection.x, kInjection.y);
    struct Press {
        int count;
        const char* picture;
    };
    // Press n shows picture n. The first press therefore leaves the picture unchanged, and the
    // fifth has no row because it hides the injection.
    const Press presses[] = {
        {1, "L1_injection_01.png"}, {2, "L1_injection_02.png"}, {3, "L1_injection_03.png"}, {4, "L1_injection_04.png"}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.count);
        // The first row was already produced by the drop above, so a tap here would put the count
        // one ahead of the table.
        if (p.count > 1) tap(s, kInjection.x, kInjection.y);
        EXPECT_EQ(s->injectionPresses, p.count);
        EXPECT_EQ(countLogs(h->logs, "int_Injection = " + std::to_string(p.count)), 1);
        EXPECT_EQ(s->injection->getTextureFile(), p.picture);
        EXPECT_TRUE(reacting());
        // The tool is back on the tray but still at scale 0. It can be seen again after the fifth
        // press, when its scale returns to 1.
        EXPECT_AT(s->injectionTool, at(s, kInjectionHome.x, kInjectionHome.y));
        EXPECT_TRUE(onlyEnabled(s->injectionEnabled));
    }
    tap(s, kInjection.x, kInjection.y);
    EXPECT_EQ(countLogs(h->logs, "int_Injection = 5"), 1);
    EXPECT_FALSE(s->injection->isVisible());
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->injectionTool->getScaleY(), 1);
    EXPECT_TRUE(resting());
    EXPECT_EQ(stars(), 1);
    level_tests::expectNewestStarsAt(s, {226, 496});
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 291, 315));
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_TRUE(onlyEnabled(s->bpMachineEnabled));
}

TEST_P(Level2CheckUp, ADropOutsideTheInjectionIsNoPress) {
    down(s, kInjectionHome.x, kInjectionHome.y);
    move(s, kRing.x, kRing.y);
    // Released well away from the injection: the tool still goes home and the face calms down, but
    // no press is counted or logged.
    up(s, 650, 900);
    EXPECT_EQ(s->injectionPresses, 0);
    EXPECT_EQ(countLogs(h->logs, "int_Injection"), 0);
    EXPECT_TRUE(resting());
    EXPECT_AT(s->injectionTool, at(s, kInjectionHome.x, kInjectionHome.y));
}

// A press after the fifth used to finish the injection step again and
// enable the bp machine, whatever step the scene had reached.
TEST_P(Level2CheckUp, PressesAfterTheFifthAreIgnored) {
    finishInjection();
    finishBp();
    const int starsBefore = stars();
    h->clearSounds();
    // The pump writes its count with the same log text, so the total is compared with its value
    // before the tap and not with a fixed number.
    const int logsBefore = countLogs(h->logs, "int_Injection");
    tap(s, kInjection.x, kInjection.y);
    EXPECT_EQ(countLogs(h->logs, "int_Injection"), logsBefore);
    EXPECT_TRUE(onlyEnabled(s->totiEnabled));
    EXPECT_EQ(stars(), starsBefore);
    EXPECT_TRUE(resting());
    // The hint must still point at the tool of the current step. finishToti() then proves that the
    // scene can go on from here.
    EXPECT_HINT_AT(s->handDown, at(s, 460, 315));
    finishToti();
}

TEST_P(Level2CheckUp, BpMachinePlacedOnTheArmShowsTheMeterAndThePump) {
    finishInjection();
    down(s, kBpHome.x, kBpHome.y);
    EXPECT_EQ(s->activeTool, 2);
    EXPECT_EQ(s->bpMachineTool->getLocalZOrder(), 10);
    // The injection's ring is reused: each pick moves it to the target of the tool in hand, here
    // the arm.
    EXPECT_TRUE(s->injectionMark->isVisible());
    EXPECT_AT(s->injectionMark, at(s, 541, 447));
    EXPECT_FALSE(s->handDown->isVisible());

    h->clearSounds();
    move(s, 650, 900);
    EXPECT_EQ(s->bpMachineReady, 0);
    move(s, kBpSpot.x, kBpSpot.y);
    move(s, kBpSpot.x, kBpSpot.y);
    // Two moves over the arm give two sounds, and the earlier move to the far point gives none.
    // bpMachineReady stays 1 however often the spot is met.
    EXPECT_EQ(countEffects("Mixup.mp3", false), 2);
    EXPECT_EQ(s->bpMachineReady, 1);
    EXPECT_TRUE(reacting());
    EXPECT_FLOAT_EQ(s->bpMachineTool->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->bpMachine->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->bpMachine->getScaleY(), 1);
    EXPECT_FLOAT_EQ(s->pumpMark->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->pumpMark->getScaleY(), 1);
    EXPECT_FALSE(s->injectionMark->isVisible());
    EXPECT_TRUE(s->meterBack->isVisible() && s->meterColumn->isVisible() && s->meterFront->isVisible());
    EXPECT_FLOAT_EQ(s->meterColumn->getScaleY(), 0);  // nothing pumped yet
    up(s, kBpSpot.x, kBpSpot.y);
    // The release is on the arm and not on the pump, so nothing has been pumped. The step also
    // remains the current one until the measurement ends.
    EXPECT_EQ(s->pumpPresses, 0);
    EXPECT_TRUE(resting());
    EXPECT_TRUE(onlyEnabled(s->bpMachineEnabled));
}

TEST_P(Level2CheckUp, MeterRisesATenthPerTapAndTheEleventhTapEndsTheMeasurement) {
    finishInjection();
    placeBp();
    // The height is measured against the layout scale, so a full meter is sy and not 1.
    const float sy = s->layoutScale.y;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        h->clearSounds();
        tap(s, kPump.x, kPump.y);
        EXPECT_EQ(s->pumpPresses, n);
        // After three taps the column stands at 0.3 of its full height, after ten at the whole of
        // it. The width scale does not change with the taps.
        EXPECT_FLOAT_EQ(s->meterColumn->getScaleY(), sy * n / 10);
        EXPECT_FLOAT_EQ(s->meterColumn->getScaleX(), s->layoutScale.x);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"button.mp3"});
        // The pump logs under the injection's name. Counts 1 to 5 were already written once by the
        // injection, so at n = 3 there are two such lines, while at n = 7 there is one.
        EXPECT_EQ(countLogs(h->logs, "int_Injection = " + std::to_string(n)), n <= 5 ? 2 : 1);
        EXPECT_TRUE(reacting());
        EXPECT_TRUE(s->meterColumn->isVisible());
        EXPECT_TRUE(onlyEnabled(s->bpMachineEnabled));
    }
    const int starsBefore = stars();
    // The meter is full after ten, and this further tap closes the step: the pump still counts to
    // 11, the meter goes away and the machine returns to its tray.
    tap(s, kPump.x, kPump.y);
    EXPECT_EQ(s->pumpPresses, 11);
    EXPECT_FALSE(s->meterBack->isVisible() || s->meterColumn->isVisible() || s->meterFront->isVisible());
    EXPECT_FLOAT_EQ(s->bpMachine->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->bpMachineTool->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->bpMachineTool->getScaleY(), 1);
    EXPECT_AT(s->bpMachineTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_FLOAT_EQ(s->pumpMark->getScaleX(), 0);
    EXPECT_TRUE(resting());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {541, 445});
    EXPECT_HINT_AT(s->handDown, at(s, 460, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());
    EXPECT_TRUE(onlyEnabled(s->totiEnabled));

    // The pump ring is gone: a tap beside where it was counts nothing.
    tap(s, kPump.x + 20, kPump.y);
    EXPECT_EQ(s->pumpPresses, 11);
}

TEST_P(Level2CheckUp, DroppingTheBpMachineOnThePumpIsTheFirstTap) {
    finishInjection();
    down(s, kBpHome.x, kBpHome.y);
    move(s, kBpSpot.x, kBpSpot.y);
    // Carries the tool on from the arm, where it was placed, to the pump, so that the release
    // below falls on the pump.
    move(s, kPump.x, kPump.y);
    up(s, kPump.x, kPump.y);
    // The release counts as a tap just as it does for the injection, so the column already stands
    // at a tenth.
    EXPECT_EQ(s->pumpPresses, 1);
    EXPECT_FLOAT_EQ(s->meterColumn->getScaleY(), s->layoutScale.y * 0.1f);
    EXPECT_AT(s->bpMachineTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_TRUE(reacting());  // the tap comes after the drop's resting face
}

TEST_P(Level2CheckUp, TotiIntoTheHandPointsAtTheScanner) {
    finishInjection();
    finishBp();
    down(s, kTotiHome.x, kTotiHome.y);
    EXPECT_EQ(s->activeTool, 3);
    EXPECT_TRUE(s->injectionMark->isVisible());
    EXPECT_AT(s->injectionMark, at(s, 215, 366));
    h->clearSounds();
    // The whole step happens on this move. The scanner is enabled and the hint has moved on while
    // the finger is still down.
    move(s, kTotiSpot.x, kTotiSpot.y);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_TRUE(s->toti->isVisible());
    EXPECT_FLOAT_EQ(s->totiTool->getScaleX(), 0);
    EXPECT_FALSE(s->injectionMark->isVisible());
    EXPECT_TRUE(reacting());
    EXPECT_TRUE(onlyEnabled(s->scannerEnabled));
    EXPECT_HINT_AT(s->handDown, at(s, 596, 315));
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_FALSE(s->handRight->isVisible());
    up(s, kTotiSpot.x, kTotiSpot.y);
    EXPECT_AT(s->totiTool, at(s, kTotiHome.x, kTotiHome.y));
    // The touch up restores the resting face even though the current step is already the next one.
    EXPECT_TRUE(resting());
}

TEST_P(Level2CheckUp, ScannerHangsBelowTheFingerAndComesHomeUnlessItScanned) {
    finishInjection();
    finishBp();
    finishToti();
    down(s, kScannerHome.x, kScannerHome.y);
    EXPECT_EQ(s->activeTool, 4);
    // The scanner is carried by a different sprite from the one on the tray. Picking swaps their
    // visibility, and the carried one waits far off the screen until a move gives it a place.
    EXPECT_FALSE(s->scannerTool->isVisible());
    EXPECT_TRUE(s->scannerHeld->isVisible());
    EXPECT_AT(s->scannerHeld, at(s, 10000, 10000));  // until the first move
    EXPECT_FALSE(s->handDown->isVisible());

    // A drag that never meets the face changes nothing.
    move(s, 650, 900);
    // The held picture follows 280 design units below the finger, so a finger at 900 puts it at
    // 620.
    EXPECT_AT(s->scannerHeld, at(s, 650, 900 - 280));
    EXPECT_TRUE(s->scannerEnabled);
    up(s, 650, 900);
    EXPECT_TRUE(s->scannerTool->isVisible());
    EXPECT_AT(s->scannerTool, at(s, kScannerHome.x, kScannerHome.y));
    // After a miss the held picture is parked again at its far point, so the next pick starts from
    // the same state as the first.
    EXPECT_AT(s->scannerHeld, at(s, 10000, 10000));
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_TRUE(onlyEnabled(s->scannerEnabled));
    EXPECT_FALSE(s->handDown->isVisible());  // hints stay hidden until the step changes

    // Picking again works even though no hint is shown, because the miss left the step enabled.
    down(s, kScannerHome.x, kScannerHome.y);
    h->clearSounds();
    move(s, kScanSpot.x, kScanSpot.y + 280);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    EXPECT_FALSE(s->scannerHeld->isVisible());
    EXPECT_TRUE(s->scannerPlaced->isVisible());
    EXPECT_FLOAT_EQ(s->scannerTool->getScaleX(), 0);
    EXPECT_TRUE(reacting());
    EXPECT_TRUE(onlyEnabled(s->lightEnabled));
    // The lamp is the one tool that is not on the tray, so its hint is the other hand, placed near
    // the lamp.
    EXPECT_TRUE(s->handRight->isVisible());
    EXPECT_AT(s->handRight, at(s, 544, 802));
    EXPECT_FALSE(s->handDown->isVisible());
    up(s, kScanSpot.x, kScanSpot.y + 280);
    // Home and shown, but at scale 0: it stays off the tray.
    EXPECT_TRUE(s->scannerTool->isVisible());
    EXPECT_FLOAT_EQ(s->scannerTool->getScaleX(), 0);
    EXPECT_TRUE(s->scannerPlaced->isVisible());
    EXPECT_TRUE(resting());
}

TEST_P(Level2CheckUp, LampHeldByItsEndStaysByThePatientAndBuildsOnePanel) {
    finishUpToLamp();
    const Vec2 lamp = onLamp();
    // Uses the harness directly, as onLamp() has already given screen coordinates.
    h->down(lamp.x, lamp.y);
    EXPECT_EQ(s->activeTool, 5);
    EXPECT_EQ(s->lightTool->getLocalZOrder(), 10);
    EXPECT_FALSE(s->handRight->isVisible());
    move(s, 500, 800);
    // The lamp's centre is kept 200 design units to the right of the finger: 500 becomes 700. The
    // step is still open because the lamp has not reached the patient.
    EXPECT_AT(s->lightTool, at(s, 700, 800));
    EXPECT_TRUE(s->lightEnabled);

    h->clearSounds();
    const int starsBefore = stars();
    // With the finger at 384 - 200 = 184, the lamp's centre comes to 384, which is the light spot.
    move(s, kLightSpot.x - 200, kLightSpot.y);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
    // The lamp leaves the finger and settles at a fixed place. From here on activeTool is 0 and no
    // flag is on, as this is the last step.
    EXPECT_AT(s->lightTool, at(s, 635, 518));
    EXPECT_TRUE(noneEnabled());
    EXPECT_EQ(s->activeTool, 0);
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {382, 664});
    EXPECT_TRUE(reacting());

    // The lamp is let go: later moves of any touch leave it where it is.
    move(s, kLightSpot.x - 200, kLightSpot.y);
    up(s, kLightSpot.x - 200, kLightSpot.y);
    // A new touch with no tool held, moved over the same spot. The lamp, the stars and the sound
    // count must all stay as they were.
    down(s, 650, 900);
    move(s, kLightSpot.x - 200, kLightSpot.y);
    up(s, kLightSpot.x - 200, kLightSpot.y);
    EXPECT_AT(s->lightTool, at(s, 635, 518));
    EXPECT_EQ(stars(), starsBefore + 1);
    EXPECT_EQ(countEffects("Mixup.mp3", false), 1);
    EXPECT_TRUE(reacting());  // the lamp's touch up restores nothing

    // Counted from the moment the lamp was laid, since the touches above run no frames of their
    // own here: absent after 119, present after 120.
    h->frames(119);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L2_01_bg.png");
    // Waits twice as long again as the panel took to appear, so a second one started by the later
    // moves would be in the scene by now.
    h->wait(4);
    EXPECT_EQ(countNamed(s, "rewardPanel"), 1);
}

TEST_P(Level2CheckUp, OkLeadsToTheSecondScene) {
    finishUpToLamp();
    const Vec2 lamp = onLamp();
    h->down(lamp.x, lamp.y);
    move(s, kLightSpot.x - 200, kLightSpot.y);
    up(s, kLightSpot.x - 200, kLightSpot.y);
    // Two seconds until the panel appears, three more before its button is tapped, and a tenth as
    // margin.
    h->wait(2 + 3 + 0.1);
    h->clearSounds();
    tap(s, 389, 145);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"good job.mp3"});
    EXPECT_EQ(h->sceneName(), "Level_Sence_2_1");
}

TEST_P(Level2CheckUp, ToolsOfLaterStepsCannotBePickedUp) {
    const Vec2 homes[] = {kBpHome, kTotiHome, kScannerHome};
    for (const Vec2& home : homes) {
        down(s, home.x, home.y);
        EXPECT_EQ(s->activeTool, 0);
        // The move matters as well as the touch: a tool that was refused must not follow the
        // finger, which the position checks at the end confirm.
        move(s, 650, 900);
        up(s, 650, 900);
    }
    const Vec2 lamp = onLamp();
    h->down(lamp.x, lamp.y);
    EXPECT_EQ(s->activeTool, 0);
    h->up(lamp.x, lamp.y);
    EXPECT_AT(s->bpMachineTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_TRUE(s->scannerTool->isVisible());
    // No refused touch may show the ring, and the hint must still point at the injection, the
    // first step.
    EXPECT_FALSE(s->injectionMark->isVisible());
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 160, 315));
}

TEST_P(Level2CheckUp, AMissLeavesTheRingShownWhereItIsAndTheHintsHidden) {
    finishInjection();
    down(s, kBpHome.x, kBpHome.y);
    // The machine is released without having met the arm. It goes home, but the ring stays at the
    // target and the hint hands do not come back, so the ring is what still guides the player.
    move(s, 650, 900);
    up(s, 650, 900);
    EXPECT_TRUE(s->injectionMark->isVisible());
    EXPECT_AT(s->injectionMark, at(s, 541, 447));
    EXPECT_FALSE(s->handDown->isVisible() || s->handRight->isVisible());
    EXPECT_AT(s->bpMachineTool, at(s, kBpHome.x, kBpHome.y));
    EXPECT_EQ(s->activeTool, 0);
}

// Runs each test once per screen aspect. Checks against layoutScale and those against a plain 1
// can then tell apart sprites that follow the layout from those that do not.
INSTANTIATE_TEST_SUITE_P(Aspects, Level2CheckUp, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
