// Two hands on a treatment scene: the tool belongs to the finger that took
// it, and a touch the system cancels is that finger's up. Every scene whose
// first step is a drag, with that drag's first two points (where the tool
// lies and where the finger first goes, short of the target).
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "levels/level1/Level_Scene_1.h"
#include "platform/headless/NodeDump.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

struct FirstDrag {
    const char* scene;
    Vec2 tool;     // where the first tool lies: finger 0 goes down here
    Vec2 towards;  // the drag's first point, or half way where that is the target
};

const FirstDrag kFirstDrags[] = {
    {"Level_Scene_1", {148, 204}, {273, 422}},   {"Level_Scene_1_1", {156, 208}, {381, 558}},
    {"Level_Sence_2", {148, 204}, {221, 489}},   {"Level_Sence_2_1", {156, 208}, {381, 558}},
    {"Level_Sence_2_2", {116, 130}, {450, 300}}, {"Level_Sence_2_3", {483, 212}, {381, 623}},
    {"Level_Scene_3", {148, 208}, {300, 400}},   {"Level_Scene_4", {148, 204}, {300, 350}},
    {"Level_Scene_4_1", {147, 218}, {267, 392}}, {"LevelScene5_1", {208, 212}, {300, 400}},
    {"LevelScene5_2", {208, 212}, {234, 621}},
};

// The second finger's spot, on nothing in any of these scenes.
constexpr Vec2 kElsewhere{400, 60};

// Everything the player could see or hear of the scene: the node tree, the
// held tool and the loops that play.
struct Seen {
    std::vector<std::string> nodes;
    int activeTool = 0;
    std::vector<unsigned> loops;
    bool operator==(const Seen&) const = default;
};

// A short account, for the failure message.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "activeTool " << s.activeTool << ", " << s.loops.size() << " loops, " << s.nodes.size() << " nodes";
    return out;
}

class TwoFingers : public level_tests::SceneTest {
protected:
    void start(const std::string& scene) { s = startRegistered(scene); }
    Seen seen() const {
        Seen out;
        out.nodes = platform::dumpTree(*h->director()->getRunningScene());
        out.activeTool = s->activeTool;
        out.loops = h->audio()->activeLoops();
        return out;
    }
    void touch(TouchPhase phase, Vec2 design, int finger) {
        h->touch(phase, design.x * s->layoutScale.x, design.y * s->layoutScale.y, finger);
    }
    // Finger 1 touches elsewhere, wanders a little and lifts.
    void secondFingerTapsElsewhere() {
        touch(TouchPhase::Began, kElsewhere, 1);
        touch(TouchPhase::Moved, kElsewhere + Vec2(30, 20), 1);
        touch(TouchPhase::Moved, kElsewhere + Vec2(60, 10), 1);
        touch(TouchPhase::Ended, kElsewhere + Vec2(60, 10), 1);
    }

    LevelSceneFrame* s = nullptr;
};

// Finger 0 drags its tool; a second finger touching, moving and lifting in the
// middle of it changes nothing the player sees or hears of the drag, and the
// rest of the drag goes on as if the second finger had never come.
TEST_P(TwoFingers, ASecondFingerElsewhereLeavesTheHeldToolToTheFirst) {
    for (const FirstDrag& c : kFirstDrags) {
        SCOPED_TRACE(c.scene);
        const Vec2 further = c.towards + Vec2(-12, 9);

        start(c.scene);
        touch(TouchPhase::Began, c.tool, 0);
        touch(TouchPhase::Moved, c.towards, 0);
        ASSERT_NE(s->activeTool, 0) << "the first finger holds nothing";
        const Seen holding = seen();
        touch(TouchPhase::Moved, further, 0);
        const Seen alone = seen();
        touch(TouchPhase::Ended, further, 0);
        const Seen aloneAfter = seen();

        start(c.scene);
        touch(TouchPhase::Began, c.tool, 0);
        touch(TouchPhase::Moved, c.towards, 0);
        secondFingerTapsElsewhere();
        EXPECT_EQ(seen(), holding) << "the second finger moved, dropped or stopped the held tool";
        touch(TouchPhase::Moved, further, 0);
        EXPECT_EQ(seen(), alone);
        touch(TouchPhase::Ended, further, 0);
        EXPECT_EQ(seen(), aloneAfter);
    }
}

// The system cancelling finger 0 (the app goes to the background under it)
// does what lifting it there does: the tool goes home, its loop stops.
TEST_P(TwoFingers, ACancelledTouchIsItsUp) {
    for (const FirstDrag& c : kFirstDrags) {
        for (TouchPhase other : {TouchPhase::Began, TouchPhase::Ended}) {
            SCOPED_TRACE(std::string(c.scene) + (other == TouchPhase::Began ? ", finger 1 down" : ""));
            const auto endDrag = [&](TouchPhase end) {
                start(c.scene);
                touch(TouchPhase::Began, c.tool, 0);
                touch(TouchPhase::Moved, c.towards, 0);
                // Finger 1 resting elsewhere, not lifted: it is cancelled too.
                if (other == TouchPhase::Began) touch(TouchPhase::Began, kElsewhere, 1);
                h->logs.clear();
                touch(end, c.towards, 0);
                if (other == TouchPhase::Began) touch(end, kElsewhere, 1);
                return std::make_pair(seen(), h->logs);
            };
            const auto lifted = endDrag(TouchPhase::Ended);
            const auto cancelled = endDrag(TouchPhase::Cancelled);
            EXPECT_EQ(cancelled.first, lifted.first);
            EXPECT_EQ(cancelled.second, lifted.second);
            EXPECT_EQ(level_tests::countLogs(cancelled.second, "==>"), other == TouchPhase::Began ? 2 : 1);
        }
    }
}

// Going to the background cancels every finger down, at its last point:
// the same as lifting them there, whichever of them holds the tool.
TEST_P(TwoFingers, CancellingTheFingersDownIsLiftingThem) {
    for (const FirstDrag& c : kFirstDrags) {
        SCOPED_TRACE(c.scene);
        const auto holdWithFingerOne = [&] {
            start(c.scene);
            touch(TouchPhase::Began, kElsewhere, 0);
            touch(TouchPhase::Began, c.tool, 1);
            touch(TouchPhase::Moved, c.towards, 1);
            h->logs.clear();
        };
        holdWithFingerOne();
        touch(TouchPhase::Ended, kElsewhere, 0);
        touch(TouchPhase::Ended, c.towards, 1);
        const Seen lifted = seen();
        const std::vector<std::string> liftLogs = h->logs;

        holdWithFingerOne();
        ASSERT_NE(s->activeTool, 0);
        auto* dispatcher = h->director()->getEventDispatcher();
        dispatcher->cancelTouchesDown();
        EXPECT_FALSE(dispatcher->isTouchDown(0));
        EXPECT_FALSE(dispatcher->isTouchDown(1));
        EXPECT_EQ(seen(), lifted);
        EXPECT_EQ(h->logs, liftLogs);
    }
}

// The task's own case: finger 0 scrubs the wound in the first scene of level
// 1, finger 1 taps (400, 60) with a move between; the scrub stays under
// finger 0, Mask.mp3 plays on, and 86 strokes in all clear the wound and
// hand over to the x-ray.
TEST_P(TwoFingers, TheScrubStaysUnderItsFingerAndEightySixStrokesClearTheWound) {
    start("Level_Scene_1");
    auto* scene = static_cast<Level_Scene_1*>(s);
    const Vec2 wound(273, 422);
    touch(TouchPhase::Began, {148, 204}, 0);
    for (int i = 0; i < 40; ++i) touch(TouchPhase::Moved, wound, 0);
    ASSERT_EQ(level_tests::countEffects("Mask.mp3", true), 1);
    const unsigned mask = h->audio()->activeLoops().front();

    touch(TouchPhase::Began, kElsewhere, 1);
    touch(TouchPhase::Moved, kElsewhere + Vec2(40, 30), 1);
    EXPECT_AT(scene->scrubTool, at(s, wound.x, wound.y));
    touch(TouchPhase::Ended, kElsewhere + Vec2(40, 30), 1);
    EXPECT_AT(scene->scrubTool, at(s, wound.x, wound.y));
    EXPECT_EQ(s->activeTool, 1);
    EXPECT_EQ(h->audio()->activeLoops(), std::vector<unsigned>{mask});

    for (int i = 0; i < 45; ++i) touch(TouchPhase::Moved, wound, 0);
    EXPECT_FALSE(scene->xrayEnabled) << "85 strokes";
    touch(TouchPhase::Moved, wound, 0);
    EXPECT_TRUE(scene->xrayEnabled) << "86 strokes";
    EXPECT_EQ(level_tests::countEffects("Mask.mp3", true), 1);
    EXPECT_EQ(level_tests::countStops(mask), 0);
    touch(TouchPhase::Ended, wound, 0);
    EXPECT_EQ(level_tests::countStops(mask), 1);
}

// Every scene whose first step is a rub with a looped sound: finger 0 rubs
// until the step is done, which enables the next tool, and keeps the rub's
// tool held (the tool stays held after its step).
struct FirstRub {
    const char* scene;
    const char* tool;  // the rub's tool, which goes home to where it lies
    Vec2 home;
    Vec2 target;
    int strokes;       // contact moves that finish the step
    const char* next;  // the tool that the step enables: finger 1 picks it
    Vec2 nextHome;
};

const FirstRub kFirstRubs[] = {
    {"Level_Scene_1", "scrubTool", {148, 204}, {273, 422}, 86, "xrayTool", {296, 209}},
    {"Level_Scene_1_1", "swabTool", {156, 208}, {381, 558}, 83, "cutterTool", {249, 214}},
    {"Level_Sence_2_1", "spiritTool", {156, 208}, {381, 558}, 83, "cutterTool", {285, 212}},
    {"LevelScene5_2", "swabTool", {208, 212}, {234, 621}, 124, "injectionTool", {385, 230}},
};

// The id of the one looped "Mask.mp3" played so far.
unsigned maskLoop() {
    for (const auto& e : engine::AudioEngine::getInstance()->events())
        if (e.kind == engine::AudioEvent::Effect && e.file == "Mask.mp3" && e.loop) return e.id;
    return 0;
}

std::vector<std::string> problemsOf(const LevelSceneFrame* s) {
    std::vector<std::string> problems;
    std::vector<unsigned> loops;
    s->checkState(problems, loops);
    return problems;
}

// A second finger that picks the tool the rub enabled takes over: the first
// finger's up could never put the rub away now, so the take-over does it
// (the rub's tool home, its loop stopped) before the pick. Then the new
// finger drags its own tool, the first finger drags nothing, and once both
// have lifted every tool is home and no loop plays on.
TEST_P(TwoFingers, ATakeOverPutsTheRubsToolHomeAndStopsItsLoop) {
    for (const FirstRub& c : kFirstRubs) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        const engine::Node* tool = level_tests::findNamed(s, c.tool);
        const engine::Node* next = level_tests::findNamed(s, c.next);
        ASSERT_TRUE(tool && next);
        touch(TouchPhase::Began, c.home, 0);
        for (int i = 0; i < c.strokes; ++i) touch(TouchPhase::Moved, c.target, 0);
        const unsigned mask = maskLoop();
        ASSERT_NE(mask, 0u);
        EXPECT_AT(tool, at(s, c.target.x, c.target.y));

        touch(TouchPhase::Began, c.nextHome, 1);
        ASSERT_EQ(s->activeTool, 2) << "finger 1 did not take the next tool";
        EXPECT_AT(tool, at(s, c.home.x, c.home.y));
        EXPECT_EQ(level_tests::countStops(mask), 1) << "the rub's loop plays on";

        touch(TouchPhase::Moved, kElsewhere, 1);  // the taking finger drags its tool...
        EXPECT_AT(next, at(s, kElsewhere.x, kElsewhere.y));
        touch(TouchPhase::Moved, c.target, 0);  // ...and the first finger nothing
        EXPECT_AT(next, at(s, kElsewhere.x, kElsewhere.y));
        EXPECT_AT(tool, at(s, c.home.x, c.home.y));
        touch(TouchPhase::Ended, c.target, 0);
        EXPECT_EQ(s->activeTool, 2) << "the first finger's up dropped the tool it no longer holds";
        touch(TouchPhase::Ended, kElsewhere, 1);
        EXPECT_AT(next, at(s, c.nextHome.x, c.nextHome.y));
        EXPECT_EQ(s->activeTool, 0);
        EXPECT_EQ(level_tests::countEffects("Mask.mp3", true), 1);
        EXPECT_EQ(level_tests::countStops(mask), 1);
        EXPECT_EQ(problemsOf(s), std::vector<std::string>{});
    }
}

// The popup's lock drops the touch of the finger that holds the scrub: it
// holds nothing from then on, though the scrub stays where it was and stays
// the active tool. So, once the popup is closed, a new finger is the tool's:
// it rubs on, and its up puts the scrub home and stops the loop.
TEST_P(TwoFingers, AFingerWhoseTouchALockDroppedHoldsTheToolNoMore) {
    start("Level_Scene_1");
    const Vec2 wound(273, 422), mapButton(48, 976), noButton(450, 375);
    const engine::Node* scrub = level_tests::findNamed(s, "scrubTool");
    touch(TouchPhase::Began, {148, 204}, 0);
    touch(TouchPhase::Moved, wound, 0);
    const unsigned mask = maskLoop();
    ASSERT_NE(mask, 0u);
    touch(TouchPhase::Began, mapButton, 1);
    touch(TouchPhase::Ended, mapButton, 1);
    h->wait(0.5);
    touch(TouchPhase::Ended, wound, 0);  // unheard: the lock dropped it
    touch(TouchPhase::Began, noButton, 1);
    touch(TouchPhase::Ended, noButton, 1);
    h->wait(0.5);
    ASSERT_EQ(s->activeTool, 1);
    EXPECT_EQ(level_tests::countStops(mask), 0);

    // A new finger down on nothing (not on the scrub, which it would pick).
    touch(TouchPhase::Began, kElsewhere, 2);
    touch(TouchPhase::Moved, wound + Vec2(20, 0), 2);
    EXPECT_AT(scrub, at(s, wound.x + 20, wound.y));  // the new finger's, not the dropped one's
    touch(TouchPhase::Ended, wound + Vec2(20, 0), 2);
    EXPECT_AT(scrub, at(s, 148, 204));
    EXPECT_EQ(level_tests::countStops(mask), 1);
    EXPECT_EQ(s->activeTool, 0);
}

INSTANTIATE_TEST_SUITE_P(Aspects, TwoFingers, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
