// Level 4, second scene: the two clamps, the cut on its timers, the cry that
// turns into a laugh, the pad's three taps in turn and the locked panel.
#include "LevelTestSupport.h"
#include "levels/level4/Level_Scene_4_1.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countNamed;
using level_tests::countPictures;
using level_tests::countStops;

namespace {

// The homes are the tray positions from the layout table, in design units. They are the points a
// finger must hit to pick a tool, and the points tools are expected back at, so a moved row in the
// scene means changing both.
constexpr Vec2 kClamp1Home{147, 218};
constexpr Vec2 kClamp2Home{282, 214};
constexpr Vec2 kScissorsHome{389, 205};
constexpr Vec2 kBandageHome{492, 204};
constexpr Vec2 kPadHome{610, 209};
constexpr Vec2 kClamp1Ring{387, 567};
constexpr Vec2 kClamp2Ring{498, 567};
constexpr Vec2 kCutRing{437, 576};
constexpr Vec2 kNavelRing{395, 574};
// These repeat the layout rows of padMark1 to padMark3, in the order the taps are accepted.
constexpr Vec2 kPadMarks[3] = {{400, 344}, {150, 610}, {617, 610}};
// The fraction is kept exactly because the falling cord is later expected at the same x and at
// minus this y, which puts it below the screen's lower edge.
constexpr Vec2 kCord{694.517517f, 448.027008f};
// A spot over none of the rings. A tool dragged here follows the finger but completes no step,
// which is how the tests make a miss.
constexpr Vec2 kAway{650, 900};

class Level4Baby : public level_tests::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        start();
    }
    // Kept apart from SetUp because some tests call fresh() and then need a new scene. The pointer
    // s has to be fetched again each time, since the old one belongs to the previous scene. A
    // failed ASSERT here leaves this helper but not the test that called it.
    void start() {
        h->run(Level_Scene_4_1::scene());
        s = h->layer<Level_Scene_4_1>();
        ASSERT_NE(s, nullptr);
        h->frames(1);
    }
    int stars() const { return countPictures(s, "Stars.plist"); }
    // The order is that of the steps: first clamp, second clamp, scissors, bandage, pad. Comparing
    // the whole vector also catches a step left enabled by mistake, so {false, false, true, false,
    // false} means the scissors can be picked and nothing else can.
    std::vector<bool> flags() const {
        return {s->handSci1Enabled, s->handSci2Enabled, s->scissorsEnabled, s->bandageEnabled, s->padEnabled};
    }
    // The single move lands straight on the target. Clamps, bandage and pad are laid by that move,
    // and the cut is requested by it. The touch up then sends a tool that is still held back to
    // its home.
    void drag(Vec2 from, Vec2 to) {
        down(s, from.x, from.y);
        move(s, to.x, to.y);
        up(s, to.x, to.y);
    }
    // The order matters: the second clamp is refused until the first is laid, and the scissors
    // until both are.
    void clampBoth() {
        drag(kClamp1Home, kClamp1Ring);
        drag(kClamp2Home, kClamp2Ring);
        ASSERT_TRUE(s->scissorsEnabled);
    }
    // The move starts timers, so the step is not finished when drag returns. The bandage becomes
    // available 121 frames later: one for the 0 s timer, 60 to the snip and 60 more to the end. At
    // sixty frames a second that is just over 2 s, and 2.1 leaves a small margin.
    void cut() {
        drag(kScissorsHome, kCutRing);
        h->wait(2.1);
        ASSERT_TRUE(s->bandageEnabled);
    }
    // The touch up inside drag matters here, because activeTool stays 4 after the bandage is laid
    // and goes back to 0 when the finger lifts.
    void bandage() {
        drag(kBandageHome, kNavelRing);
        ASSERT_TRUE(s->padEnabled);
    }
    void layPad() {
        drag(kPadHome, kNavelRing);
        ASSERT_EQ(s->padStep, 1);
    }
    // Markers are numbered from 1, as padStep counts them, while the array starts at 0: tapMark(2)
    // taps kPadMarks[1], which is {150, 610}.
    void tapMark(int k) { tap(s, kPadMarks[k - 1].x, kPadMarks[k - 1].y); }

    Level_Scene_4_1* s = nullptr;
};

TEST_P(Level4Baby, CreationLayoutAndTheCry) {
    using level_tests::kVisibleCentre;
    using level_tests::LayoutScale;
    // start() is avoided here because it runs a frame, and the tears and lashes would already have
    // left their table positions by then.
    fresh();
    h->run(Level_Scene_4_1::scene());
    s = h->layer<Level_Scene_4_1>();
    // Every row of the layout table, checked before the first frame moves anything.
    level_tests::expectLayout(
        s, {
               {"background", "L4_02_bg.png", kVisibleCentre},
               {"handPicture", "L4_02hand.png", {191, 663}},
               {"pad01", "L4_02_baby_pad_01.png", {369, 609}, 0, false},
               {"pad02", "L4_02_baby_pad_02.png", {366, 611}, 0, false},
               {"pad04", "L4_02_baby_pad_04.png", {366, 611}, 0, false},
               {"pad09", "L4_02_baby_pad_09.png", {363, 611}, 0, false},
               {"babyBody", "L4_02_baby_body.png", {396, 619}, 1},
               {"pad01b", "L4_02_baby_pad_01_1.png", {366, 611}, 1, false},
               {"bandage", "L4_02_bandage_desk_04.png", {403, 573}, 1, false},
               {"pad03", "L4_02_baby_pad_03.png", {366, 611}, 1, false},
               {"pad05", "L4_02_baby_pad_05.png", {363, 611}, 1, false},
               {"pad08", "L4_02_baby_pad_08.png", {363, 611}, 1, false},
               {"pad06", "L4_02_baby_pad_06.png", {363, 611}, 1, false},
               {"pad07", "L4_02_baby_pad_07.png", {363, 611}, 1, false},
               {"eyeOpen", "L4_02_open_eye-.png", {401, 735}, 1, false},
               {"eyeCry", "L4_02_cry_eye-copy.png", {401, 735}, 1},
               {"eyebrow", "L4_02_eye_brow.png", {403, 773}, 1},
               {"eyelash", "L4_02_eye_lesh.png", {400, 734}, 1},
               {"smile", "Smile.png", {404, 668}, 1, false},
               {"mouthCry", "L4_02_mouth_02.png", {404, 668}, 1},
               {"tearLeft", "_0015_drop_01.png", {320, 709}, 1},
               {"tearRight", "_0014_drop_02.png", {479, 711}, 1},
               {"navel", "L4_02_nabhi.png", {413, 573}, 1},
               {"cord", "L4_02_nabhi_long.png", kCord, 1},
               {"toolTray", "L4_01_penal.png", {384, 148}, 5},
               {"handSciTool1", "L4_02_hand_sci_01_desk.png", {147, 218}, 5},
               {"handSci1", "L4_02_hand_sci_01.png", {354, 529}, 5, false},
               {"handSciTool2", "L4_02_hand_sci_02_desk.png", {282, 214}, 5},
               {"handSci2", "L4_02_hand_sic_02.png", {511, 516}, 5, false},
               {"scissorsTool", "L4_02_scissor_desk03.png", {389, 205}, 5},
               {"scissorsOpen", "L4_02_scissor_open.png", {409, 540}, 5, false},
               {"scissorsClosed", "L4_02_scissor_desk03.png", {413, 536}, 5, false},
               {"bandageTool", "L4_02_bandage_desk_04.png", {492, 204}, 5},
               {"padTool", "L4_02_baby_pad_desk_05.png", {610, 209}, 5},
               {"handDown", "hand_down.png", {160, 315}, 100},
               {"handRight", "hand_Right.png", {263, 827}, 100, false},
               {"handSci1Mark", "L2_mark_01.png", {387, 567}, 5000, false},
               {"handSci2Mark", "L2_mark_01.png", {498, 567}, 5001, false},
               {"cutMark", "L2_mark_01.png", {437, 576}, 5001, false},
               {"navelMark", "L2_mark_01.png", {395, 574}, 5001, false},
               {"soundButton", "son.png", {725, 976}, 50},
               {"padMark1", "L2_mark_01.png", {400, 344}, 10, true, LayoutScale::Zero},
               {"padMark2", "L2_mark_01.png", {150, 610}, 10, true, LayoutScale::Zero},
               {"padMark3", "L2_mark_01.png", {617, 610}, 10, true, LayoutScale::Zero},
               {"mapItem", "map.png", {48, 976}},
           });
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    EXPECT_EQ(s->mapCopy, nullptr);  // no map picture under the button here
    // The four rings are hidden at this point, yet their action already runs. Expecting exactly
    // one action also catches an animation started twice on the same node.
    for (const engine::Node* n : {s->eyelash, s->tearLeft, s->tearRight, s->handDown, s->handSci1Mark,
                                  s->handSci2Mark, s->cutMark, s->navelMark})
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << n->getName();
    // The pad markers are hidden by zero scale instead of the visible flag. They carry no action
    // at the start, so nothing can bring their scale up before their turn.
    for (const engine::Node* n : {s->padMark1, s->padMark2, s->padMark3, s->handRight})
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << n->getName();
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(s->padStep, 0);
    EXPECT_EQ(countEffects("babycry.mp3", true), 1);
    EXPECT_EQ(s->crySoundPlaying, 1);
}

TEST_P(Level4Baby, TearsFallAndTheLashesTwitchBetweenTheirPlaces) {
    // Collects the range a node covers while it moves. The test compares extremes instead of
    // positions at given frames, so it does not depend on where in its cycle the node starts.
    struct Track {
        const engine::Node* node;
        Vec2 from, to;  // the two ends of its path, design units
        // The limits start out inverted, the low ones huge and the high ones hugely negative, so
        // the first sample replaces both.
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    };
    Track tracks[] = {{s->tearLeft, {320, 709}, {282, 650}},
                      {s->tearRight, {479, 711}, {508, 650}},
                      {s->eyelash, {400, 734}, {400, 730}}};
    // Two falls of a tear, two twitches of the lashes.
    for (int f = 0; f < 96; ++f) {
        h->frames(1);
        for (auto& t : tracks) {
            const float p[2] = {t.node->getPositionX(), t.node->getPositionY()};
            for (int k = 0; k < 2; ++k) t.lo[k] = std::min(t.lo[k], p[k]), t.hi[k] = std::max(t.hi[k], p[k]);
        }
    }
    // A tear jumps back in the frame it lands, so its lowest seen point is
    // up to one frame's fall (61 / 24 units at most) short of the end.
    for (const auto& t : tracks) {
        SCOPED_TRACE(t.node->getName());
        const Vec2 a = at(s, t.from.x, t.from.y), b = at(s, t.to.x, t.to.y);
        // The tears drift in opposite directions, the left one from x 320 to 282 and the right one
        // from 479 to 508, so min and max sort the ends before comparing. The tolerance of 3
        // covers the frame missed at landing, 61 / 24 or about 2.54 units. The lashes keep x at
        // 400, so both of their x limits must stay near one value.
        EXPECT_NEAR(t.lo[0], std::min(a.x, b.x), 3.0f);
        EXPECT_NEAR(t.hi[0], std::max(a.x, b.x), 3.0f);
        EXPECT_NEAR(t.lo[1], std::min(a.y, b.y), 3.0f);
        EXPECT_NEAR(t.hi[1], std::max(a.y, b.y), 3.0f);
    }
}

TEST_P(Level4Baby, ClampsArePickedAndLaidOneAfterTheOther) {
    // One row per clamp. nextHint and flagsAfter describe the state once this clamp is laid, so
    // they already belong to the following step.
    struct Step {
        const char* tool;
        Vec2 home, ring;
        Vec2 nextHint;
        std::vector<bool> flagsAfter;
    };
    const Step steps[] = {{"handSciTool1", kClamp1Home, kClamp1Ring, {265, 311}, {false, true, false, false, false}},
                          {"handSciTool2", kClamp2Home, kClamp2Ring, {409, 311}, {false, false, true, false, false}}};
    // These three arrays run parallel to steps and share its index. activeTool counts from 1,
    // which is why the loop expects i + 1.
    engine::Sprite* tools[] = {s->handSciTool1, s->handSciTool2};
    engine::Sprite* placed[] = {s->handSci1, s->handSci2};
    engine::Sprite* rings[] = {s->handSci1Mark, s->handSci2Mark};
    for (int i = 0; i < 2; ++i) {
        const Step& st = steps[i];
        SCOPED_TRACE(st.tool);
        h->clearSounds();
        down(s, st.home.x, st.home.y);
        EXPECT_EQ(s->activeTool, i + 1);
        // Tools rest at 5, the same order as the tray, and rise to 10 when picked so that they are
        // drawn over their neighbours.
        EXPECT_EQ(tools[i]->getLocalZOrder(), 10);
        EXPECT_FALSE(s->handDown->isVisible());
        EXPECT_TRUE(rings[i]->isVisible());
        move(s, kAway.x, kAway.y);
        EXPECT_AT(tools[i], at(s, kAway.x, kAway.y));
        // Reaching the ring lays the clamp while the finger is still down. All checks up to the
        // touch up below therefore describe the effect of this move alone.
        move(s, st.ring.x, st.ring.y);
        // Sounds were cleared before the pick, so a single entry also proves that neither the pick
        // nor the move away from the ring made a sound.
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Mixup.mp3"});
        EXPECT_TRUE(placed[i]->isVisible());
        EXPECT_FALSE(rings[i]->isVisible());
        EXPECT_FALSE(tools[i]->isVisible());
        // Laying the first clamp shows the second ring at once, before anyone touches the second
        // clamp.
        if (i == 0) {
            EXPECT_TRUE(s->handSci2Mark->isVisible());
        }
        EXPECT_EQ(flags(), st.flagsAfter);
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_TRUE(s->handDown->isVisible());
        EXPECT_HINT_AT(s->handDown, at(s, st.nextHint.x, st.nextHint.y));
        // activeTool is already 0: the clamp is not carried back to the tray.
        up(s, st.ring.x, st.ring.y);
        EXPECT_AT(tools[i], at(s, st.ring.x, st.ring.y));
    }
}

TEST_P(Level4Baby, ToolsAreRefusedUntilTheirStepAndGoHomeShortOfTheirRing) {
    // The first clamp is left out because it is the one tool enabled at the start. A refused touch
    // must leave activeTool at 0 and, as checked after the loop, the hint hand visible.
    for (Vec2 home : {kClamp2Home, kScissorsHome, kBandageHome, kPadHome}) {
        down(s, home.x, home.y);
        EXPECT_EQ(s->activeTool, 0);
        up(s, home.x, home.y);
    }
    EXPECT_TRUE(s->handDown->isVisible());
    down(s, kClamp1Home.x, kClamp1Home.y);
    move(s, kAway.x, kAway.y);
    up(s, kAway.x, kAway.y);
    EXPECT_AT(s->handSciTool1, at(s, kClamp1Home.x, kClamp1Home.y));
    EXPECT_EQ(s->activeTool, 0);
    // A miss does not use up the step: the flag stays on, so the player can pick the clamp again.
    EXPECT_TRUE(s->handSci1Enabled);
    EXPECT_TRUE(s->handSci1Mark->isVisible());  // the ring stays shown
}

TEST_P(Level4Baby, CutPlaysOnceOnItsTimersAndTheCordFallsAway) {
    clampBoth();
    // Laying the clamps played Mixup.mp3 twice. Without this clearing, the later check that
    // nothing has sounded before the snip would fail.
    h->clearSounds();
    down(s, kScissorsHome.x, kScissorsHome.y);
    EXPECT_EQ(s->activeTool, 3);
    EXPECT_TRUE(s->cutMark->isVisible());
    move(s, kCutRing.x, kCutRing.y);
    EXPECT_FALSE(s->cutMark->isVisible());
    // Reaching the ring hides it but finishes nothing. The scissors stay held and enabled until
    // the timers have run, unlike a clamp, which is released by the same move.
    EXPECT_EQ(s->activeTool, 3);
    EXPECT_TRUE(s->scissorsEnabled);
    EXPECT_FALSE(s->scissorsOpen->isVisible());

    h->frames(1);  // the 0 s timer
    EXPECT_TRUE(s->scissorsOpen->isVisible());
    EXPECT_FLOAT_EQ(s->scissorsTool->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->scissorsTool->getScaleY(), 0);
    // More moves over the hidden ring ask for the cut again: ignored.
    move(s, kCutRing.x, kCutRing.y);
    // With the frame above this makes 60 frames of silence. The snip is due on the 61st, so a
    // timer that is one frame early or late fails here or just below.
    h->frames(59);
    EXPECT_TRUE(h->effectsPlayed().empty());
    // Asks for the cut again right before the snip. If a repeated request restarted the timers,
    // the sound would miss the next frame.
    move(s, kCutRing.x, kCutRing.y);
    h->frames(1);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"scissor.mp3"});
    EXPECT_FALSE(s->scissorsOpen->isVisible());
    EXPECT_TRUE(s->scissorsClosed->isVisible());
    EXPECT_FALSE(s->cord->isVisible());
    // The cord that falls is a second sprite with the same picture, place and scale, while the
    // original is just hidden. The ASSERT protects the pointer uses that follow.
    ASSERT_NE(s->cordFalling, nullptr);
    EXPECT_EQ(s->cordFalling->getPictureName(), "L4_02_nabhi_long.png");
    EXPECT_EQ(s->cordFalling->getLocalZOrder(), 0);
    EXPECT_AT(s->cordFalling, at(s, kCord.x, kCord.y));
    EXPECT_FLOAT_EQ(s->cordFalling->getScaleX(), s->layoutScale.x);
    for (const engine::Sprite* c : {s->handSci1, s->handSci2}) {
        EXPECT_FLOAT_EQ(c->getScaleX(), 0);
        EXPECT_FLOAT_EQ(c->getScaleY(), 0);
    }
    // Lifting the finger in the middle of the cut takes the scissors home and frees activeTool,
    // but the timers carry on and complete the step.
    up(s, kCutRing.x, kCutRing.y);
    EXPECT_AT(s->scissorsTool, at(s, kScissorsHome.x, kScissorsHome.y));
    EXPECT_EQ(s->activeTool, 0);

    // Created after the snip, so it counts the bursts of the second half alone: none in 59 frames,
    // then one in the 60th, together with the change of flags.
    level_tests::BurstWatch bursts(s);
    bursts.frames(*h, 59);
    EXPECT_TRUE(s->scissorsEnabled);
    EXPECT_EQ(bursts.made(), 0);
    bursts.frames(*h, 1);
    // The cord has dropped out of the screen.
    EXPECT_AT(s->cordFalling, at(s, kCord.x, -kCord.y));
    EXPECT_FALSE(s->scissorsOpen->isVisible());
    EXPECT_FALSE(s->scissorsClosed->isVisible());
    EXPECT_TRUE(s->scissorsTool->isVisible());
    EXPECT_FLOAT_EQ(s->scissorsTool->getScaleX(), 1);  // 1, whatever the layout scale
    EXPECT_FLOAT_EQ(s->scissorsTool->getScaleY(), 1);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, true, false}));
    // The end of the cut puts the used clamps back on the tray too. They were hidden at the rings
    // where they had been laid, so both their visibility and their place have to be restored.
    const std::pair<engine::Sprite*, Vec2> homes[] = {
        {s->handSciTool1, kClamp1Home}, {s->handSciTool2, kClamp2Home}, {s->scissorsTool, kScissorsHome}};
    for (const auto& [tool, home] : homes) {
        EXPECT_TRUE(tool->isVisible()) << tool->getName();
        EXPECT_AT(tool, at(s, home.x, home.y));
    }
    EXPECT_EQ(bursts.made(), 1);
    level_tests::expectNewestStarsAt(s, {401, 566});
    EXPECT_FALSE(s->navel->isVisible());
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 492, 274));
    // The navel ring appears with the end of the cut and does not wait for the bandage to be
    // picked.
    EXPECT_TRUE(s->navelMark->isVisible());

    // After the cut, the scissors ask for nothing more.
    h->wait(2.5);
    EXPECT_EQ(countEffects("scissor.mp3", false), 1);
    EXPECT_EQ(countNamed(s, "cordFalling"), 1);
}

TEST_P(Level4Baby, BandageTurnsTheCryIntoALaughAndLeavesAFreshOneOnTheTray) {
    clampBoth();
    cut();
    ASSERT_EQ(s->crySoundPlaying, 1);
    // Taken before the bandage is laid, so that the stop can be matched to the very cry that was
    // playing.
    const unsigned cryId = s->crySoundId;
    h->clearSounds();
    // The cut has already left a burst of stars in the scene, so the tests compare differences and
    // not totals.
    const int starsBefore = stars();
    down(s, kBandageHome.x, kBandageHome.y);
    EXPECT_EQ(s->activeTool, 4);
    EXPECT_EQ(s->bandageTool->getLocalZOrder(), 10);
    EXPECT_FALSE(s->handDown->isVisible());
    move(s, kNavelRing.x, kNavelRing.y);
    EXPECT_EQ(countStops(cryId), 1);
    EXPECT_EQ(s->crySoundPlaying, 0);
    EXPECT_EQ(countEffects("babylaugh.mp3", true), 1);
    EXPECT_EQ(s->laughSoundPlaying, 1);
    EXPECT_FALSE(s->navelMark->isVisible());
    EXPECT_TRUE(s->bandage->isVisible());
    EXPECT_FALSE(s->bandageTool->isVisible());
    EXPECT_EQ(stars(), starsBefore + 1);
    level_tests::expectNewestStarsAt(s, {399, 568});
    EXPECT_TRUE(s->handDown->isVisible());
    EXPECT_HINT_AT(s->handDown, at(s, 602, 311));
    EXPECT_TRUE(s->eyeOpen->isVisible());
    EXPECT_TRUE(s->smile->isVisible());
    // These four are both hidden and scaled to zero, while the crying mouth below is checked for
    // visibility alone.
    for (const engine::Sprite* c : {s->eyelash, s->eyeCry, s->tearLeft, s->tearRight}) {
        EXPECT_FALSE(c->isVisible()) << c->getName();
        EXPECT_FLOAT_EQ(c->getScaleX(), 0) << c->getName();
    }
    EXPECT_FALSE(s->mouthCry->isVisible());
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false, true}));
    // Unlike a clamp, the bandage stays the active tool after it is laid. That is what lets the
    // touch up bring it back to the tray, visible again.
    EXPECT_EQ(s->activeTool, 4);
    up(s, kNavelRing.x, kNavelRing.y);
    EXPECT_TRUE(s->bandageTool->isVisible());
    EXPECT_AT(s->bandageTool, at(s, kBandageHome.x, kBandageHome.y));
    EXPECT_EQ(s->activeTool, 0);
    // Still one: the touch up over the navel did not start a second laugh loop.
    EXPECT_EQ(countEffects("babylaugh.mp3", true), 1);
}

TEST_P(Level4Baby, PadIsLaidThenClosedWithThreeTapsInTurn) {
    clampBoth();
    cut();
    bandage();
    down(s, kPadHome.x, kPadHome.y);
    EXPECT_EQ(s->activeTool, 5);
    EXPECT_FALSE(s->navelMark->isVisible());  // the pad shows no ring
    move(s, kNavelRing.x, kNavelRing.y);      // the hidden ring keeps its box
    // Round brackets give five false values. Braces would be read as a list of the two values
    // themselves.
    EXPECT_EQ(flags(), (std::vector<bool>(5, false)));
    EXPECT_TRUE(s->pad01->isVisible());
    EXPECT_TRUE(s->pad01b->isVisible());
    EXPECT_FLOAT_EQ(s->padMark1->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->padMark1->getScaleY(), 1);
    EXPECT_EQ(s->padStep, 1);
    up(s, kNavelRing.x, kNavelRing.y);
    EXPECT_TRUE(s->padTool->isVisible());
    EXPECT_AT(s->padTool, at(s, kPadHome.x, kPadHome.y));
    EXPECT_FALSE(s->handDown->isVisible());  // the markers show where to tap

    // One row per tap: the pictures that must show and those that must be gone afterwards, and the
    // value padStep then holds.
    struct Tap {
        int mark;
        std::vector<const engine::Sprite*> shown, hidden;
        int stepAfter;
    };
    // pad06 arrives with the second tap and stays through the third, and pad01b stays throughout.
    // The third tap leaves padStep at 3, so the end of the sequence shows in the marker's zero
    // scale and in the stars, not in the counter.
    const Tap taps[] = {
        {1, {s->pad02, s->pad03, s->pad01b}, {s->pad01}, 2},
        {2, {s->pad04, s->pad05, s->pad06, s->pad01b}, {s->pad01, s->pad02, s->pad03}, 3},
        {3, {s->pad09, s->pad08, s->pad07, s->pad06, s->pad01b}, {s->pad04, s->pad05}, 3},
    };
    engine::Sprite* marks[] = {s->padMark1, s->padMark2, s->padMark3};
    // Read before the loop because the third tap stops the laugh.
    const unsigned laughId = s->laughSoundId;
    for (const auto& t : taps) {
        SCOPED_TRACE(t.mark);
        // A later marker is ignored until its turn.
        if (t.mark < 3) {
            // Taps one marker ahead. With padStep at 1 this touches marker 2, and the step must
            // still be 1 afterwards. The last marker has no successor to try.
            tapMark(t.mark + 1);
            EXPECT_EQ(s->padStep, t.mark);
        }
        const int starsBefore = stars();
        tapMark(t.mark);
        EXPECT_EQ(s->padStep, t.stepAfter);
        for (const engine::Sprite* p : t.shown) EXPECT_TRUE(p->isVisible()) << p->getName();
        for (const engine::Sprite* p : t.hidden) EXPECT_FALSE(p->isVisible()) << p->getName();
        EXPECT_FLOAT_EQ(marks[t.mark - 1]->getScaleX(), 0);
        if (t.mark < 3) {
            // marks counts from 0 and t.mark from 1, so marks[t.mark] is the following marker,
            // which this tap has just brought to full size.
            EXPECT_FLOAT_EQ(marks[t.mark]->getScaleX(), 1);
        }
        EXPECT_EQ(stars(), starsBefore + (t.mark == 3 ? 1 : 0));
        EXPECT_FALSE(s->handDown->isVisible());
    }
    level_tests::expectNewestStarsAt(s, {384, 512});
    EXPECT_EQ(s->laughSoundPlaying, 0);
    EXPECT_EQ(countStops(laughId), 1);
    EXPECT_TRUE(h->audio()->activeLoops().empty());

    // The panel comes 120 frames after the last tap: absent after 119, present after one more.
    h->frames(119);
    EXPECT_EQ(s->rewardPanel, nullptr);
    h->frames(1);
    ASSERT_NE(s->rewardPanel, nullptr);
    EXPECT_EQ(s->rewardPanel->getTextureFile(), "L4_022_bg.png");
    EXPECT_FALSE(soundToggles(s));  // the panel's lock
    h->wait(3.1);
    h->clearSounds();
    tap(s, 389, 145);
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"good job.mp3"});
    EXPECT_EQ(h->sceneName(), "Level_Screen");
}

// The scissors come back from the cut at scale 1 whatever the layout scale;
// on the tray they still clear their neighbours.
TEST_P(Level4Baby, TrayToolsStayApartBeforeAndAfterTheCut) {
    // Both passes use the same scene. The first checks the tray as created, the second plays up to
    // the end of the cut and checks again.
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase);
        if (phase == 1) {
            clampBoth();
            cut();
        }
        level_tests::expectApart({s->handSciTool1, s->handSciTool2, s->scissorsTool, s->bandageTool, s->padTool});
    }
}

// Whichever loop plays, the popup's yes button leaves none behind.
TEST_P(Level4Baby, LeavingThroughThePopupStopsTheCryOrTheLaugh) {
    for (bool afterBandage : {false, true}) {
        SCOPED_TRACE(afterBandage);
        // The previous pass ended on another screen, so each pass needs a new scene and a new s.
        fresh();
        start();
        if (afterBandage) {
            clampBoth();
            cut();
            bandage();
        }
        const char* loop = afterBandage ? "babylaugh.mp3" : "babycry.mp3";
        // Exactly one loop must be running before leaving, otherwise the empty list at the end
        // would prove nothing.
        ASSERT_EQ(h->audio()->activeLoops().size(), 1u);
        tap(s, 48, 976);
        tap(s, 312, 375);
        h->wait(1.1);
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        EXPECT_TRUE(h->audio()->activeLoops().empty()) << loop;
    }
}

TEST_P(Level4Baby, NoLoopStartsWithSoundOff) {
    fresh();
    // Has to be set before start(), since the cry begins when the scene is created.
    MUSIC = 0;
    start();
    EXPECT_EQ(s->crySoundPlaying, 0);
    tap(s, 725, 976);  // sound on later: the cry stays off
    ASSERT_EQ(MUSIC, 1);
    EXPECT_EQ(countEffects("babycry.mp3", true), 0);
    // Turns the sound off again, so that the bandage is laid in silence and the laugh is tested
    // under the same condition as the cry.
    tap(s, 725, 976);
    clampBoth();
    cut();
    bandage();
    EXPECT_EQ(s->laughSoundPlaying, 0);
    EXPECT_TRUE(h->audio()->activeLoops().empty());
    EXPECT_TRUE(h->effectsPlayed().empty());
}

// The scene has no lock of its own: the popup's lock comes and goes with it,
// and the cut runs on under it.
TEST_P(Level4Baby, PopupLocksTheToolsOnlyWhileOpen) {
    clampBoth();
    // Requests the cut and lifts the finger. The popup then opens while the timers are still
    // running.
    drag(kScissorsHome, kCutRing);
    tap(s, 48, 976);
    h->wait(2.1);
    EXPECT_TRUE(s->bandageEnabled);
    tap(s, kBandageHome.x, kBandageHome.y);
    // The tap ends with a touch up, after which activeTool would be 0 in either case. The drawing
    // order is checked because picking raises it to 10.
    EXPECT_TRUE(s->bandageTool->getLocalZOrder() != 10);  // not picked
    EXPECT_FALSE(soundToggles(s));
    tap(s, 450, 375);
    EXPECT_TRUE(soundToggles(s));
    down(s, kBandageHome.x, kBandageHome.y);
    EXPECT_EQ(s->activeTool, 4);
    up(s, kBandageHome.x, kBandageHome.y);
}

// Repeats all the tests above for each screen aspect in the list. This is why positions are
// compared through at() and not as plain design numbers.
INSTANTIATE_TEST_SUITE_P(Aspects, Level4Baby, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
