/*
 * Runs engine actions on nodes frame by frame and checks positions, scales, angles and pictures
 * against values worked out by hand. The fixture starts a scene with one layer; a test hangs a
 * node there, starts actions on it and advances the clock with game.frames, 60 frames to the
 * second, or game.wait in seconds. Values partway through are compared with a small tolerance,
 * while end values are mostly compared exactly, because an action has to finish on its target and
 * not merely near it. A finished action must also leave the node's count of running actions.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// A running layer to hang nodes on; actions advance only there.
class Actions : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    // Not owned here: the running scene holds the layer, so the pointer is good only while that
    // scene lives.
    Node* layer = nullptr;

    void SetUp() override {
        auto scene = Scene::create();
        // Keep the raw pointer now, since the scene is moved away on the next line and can't be
        // asked for it later.
        layer = scene->add(Layer::create());
        game.run(std::move(scene));
    }
    // The layer owns the new node. It starts at position 0,0 with scale 1 and no rotation, which
    // the expected values below build on.
    Node* node() { return layer->addChild(Node::create()); }
};

}  // namespace

TEST_F(Actions, MoveToLandsExactlyOnItsTargetOnTheLastFrame) {
    Node* n = node();
    n->setPosition(10, 20);
    n->runAction(MoveTo::create(1.0f, {310.3f, -20.7f}));
    game.frames(30);
    // Halfway in time is halfway along: (10 + 310.3) / 2 = 160.15 and (20 - 20.7) / 2 = -0.35.
    EXPECT_NEAR(n->getPositionX(), 160.15f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), -0.35f, 0.01f);
    game.frames(29);
    // 59 of 60 frames have passed, so the move must still be there; ending a frame early would
    // fail here.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    game.frames(1);
    // Compared without tolerance: a sum of 60 rounded steps could miss the target by a hair.
    EXPECT_EQ(n->getPosition(), Vec2(310.3f, -20.7f));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Each case has a maker instead of a ready action, so the action is built just before it runs. The
// check sees the node after the action has ended.
TEST_F(Actions, FinalValuesAreExact) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<FiniteTimeAction>()> make;
        std::function<void(Node*)> check;
    } cases[] = {
        {"scale-to uniform", [] { return ScaleTo::create(0.2f, 0.9f * 0.7f); },
         [](Node* n) {
             // Written as the same float product that was passed in, so that exact comparison
             // holds.
             EXPECT_EQ(n->getScaleX(), 0.9f * 0.7f);
             EXPECT_EQ(n->getScaleY(), 0.9f * 0.7f);
         }},
        {"scale-to per axis", [] { return ScaleTo::create(0.4f, 0.3f, 1.7f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.3f);
             EXPECT_EQ(n->getScaleY(), 1.7f);
         }},
        {"rotate-by", [] { return RotateBy::create(0.5f, -45); }, [](Node* n) { EXPECT_EQ(n->getRotation(), -45); }},
        {"jump-by ends at start plus offset",
         [] {
             // The node starts at 0,0, so the offset is also the final position; the height of 40
             // must leave nothing behind after the second jump.
             return JumpBy::create(0.5f, {7, -3}, 40, 2);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, -3)); }},
        {"bounce-in easing ends on the target",
         [] {
             return EaseBounceIn::create(MoveTo::create(0.7f, {33, 44}));
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33, 44)); }},
        {"bounce-in-out easing ends on the target", [] { return EaseBounceInOut::create(ScaleTo::create(0.3f, 2)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node per case, so no case starts from the scale or position the last one left.
        Node* n = node();
        n->runAction(c.make());
        // Longer than the longest case, 0.7 s, so every action here has ended.
        game.wait(1.0);
        c.check(n);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, RotateToTakesTheShorterWayRound) {
    Node* n = node();
    n->setRotation(350);
    n->runAction(RotateTo::create(1.0f, 10));
    game.frames(30);
    // From 350 the short way to 10 is 20 degrees forward, so halfway is 360. The long way back,
    // 340 degrees, would show 180 here.
    EXPECT_NEAR(n->getRotation(), 360, 0.01f);
    game.frames(30);
    // The end is the angle asked for, 10, not the 370 that the turn passes through.
    EXPECT_EQ(n->getRotation(), 10);
}

TEST_F(Actions, JumpRisesToItsHeightHalfwayThroughEachJump) {
    Node* n = node();
    n->setPosition(100, 100);
    n->runAction(JumpBy::create(1.0f, {0, 0}, 15, 1));
    game.frames(30);
    // One jump peaks at half its time: 100 + 15 = 115. The sideways offset is zero, so x may not
    // drift at all.
    EXPECT_NEAR(n->getPositionY(), 115, 0.01f);
    EXPECT_EQ(n->getPositionX(), 100);
}

TEST_F(Actions, SequenceRunsStepsInOrderAndCallsBackOnceWhenReached) {
    Node* n = node();
    std::vector<std::string> seen;
    n->runAction(Sequence::make(MoveTo::create(0.5f, {50, 0}), CallFunc::create([&] {
                                    seen.push_back("moved x=" + std::to_string(int(n->getPositionX())));
                                }),
                                ScaleTo::create(0.5f, 3), CallFunc::create([&] { seen.push_back("scaled"); })));
    // One frame short of the 0.5 s move, so the first callback may not have run yet.
    game.frames(29);
    EXPECT_TRUE(seen.empty());
    game.frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"moved x=50"}));
    EXPECT_NEAR(n->getScale(), 1, 1e-4);  // the next step starts from here
    game.frames(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"moved x=50", "scaled"}));
    EXPECT_EQ(n->getScale(), 3);
    // Another second after the end shows that a finished sequence doesn't call back again.
    game.frames(60);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Actions, ALaterStepStartsFromWhereTheTargetIsWhenItIsReached) {
    Node* n = node();
    n->runAction(Sequence::make(DelayTime::create(0.5f), MoveTo::create(0.5f, {100, 0})));
    game.frames(10);
    n->setPosition(60, 0);  // moved by someone else during the delay
    // 10 + 20 frames use up the 0.5 s delay, and 15 more are half of the move. From 60 to 100 that
    // gives 80; a start taken when the sequence began would give 50.
    game.frames(20 + 15);
    EXPECT_NEAR(n->getPositionX(), 80, 0.01f);
}

TEST_F(Actions, RepeatForeverRestartsItsSequenceAndCallsBackEveryCycle) {
    Node* n = node();
    int calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::make(ScaleTo::create(0.5f, 1.05f), ScaleTo::create(1.0f, 1.0f), CallFunc::create([&] { ++calls; }))));
    game.wait(1.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getScale(), 1.0f);
    game.wait(0.5);
    EXPECT_NEAR(n->getScale(), 1.05f, 1e-4);
    // 6.5 s in all: four cycles of 1.5 s make 6 s, and the fifth is 0.5 s in, hence four calls.
    game.wait(4.5);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RepeatForeverCarriesLeftoverTimeIntoTheNextCycle) {
    Node* n = node();
    n->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
    // One long frame of 0.6 s = two whole cycles and 40% of a third.
    game.director()->mainLoop(0.6f);
    // 0.6 s less two turns of 0.25 s leaves 0.1 s, which is 0.4 of a turn or 36 degrees. Dropping
    // the leftover at a restart would fall short of 216.
    EXPECT_NEAR(n->getRotation(), 90 * 2 + 36, 0.01f);
}

// The first callback removes the very sequence that is calling it. Its second callback must then
// not run, and neither may the other action, whose 0.1 s delay would otherwise end well within the
// 30 frames.
TEST_F(Actions, StoppingActionsFromInsideACallbackIsSafe) {
    Node* n = node();
    int after = 0;
    n->runAction(Sequence::make(CallFunc::create([&] { n->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    n->runAction(RepeatForever::create(Sequence::make(DelayTime::create(0.1f), CallFunc::create([&] { ++after; }))));
    game.frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ACallbackMayStartANewActionOnItsOwnTarget) {
    Node* n = node();
    n->runAction(Sequence::make(MoveTo::create(0.1f, {10, 0}), CallFunc::create([&] {
                                    n->runAction(MoveTo::create(0.1f, {10, 10}));
                                })));
    // Six frames for each move, so the one started in the callback has to finish without losing a
    // frame.
    game.frames(12);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
}

TEST_F(Actions, StopActionStopsOnlyThatOne) {
    Node* n = node();
    // The returned pointer serves as the handle for stopAction; the node keeps the action itself.
    Action* move = n->runAction(MoveTo::create(1, {100, 0}));
    n->runAction(ScaleTo::create(1, 2));
    game.frames(30);
    n->stopAction(move);
    game.frames(30);
    // Stopped after half its second, the move stays at 50 while the scaling runs on to its end.
    EXPECT_NEAR(n->getPositionX(), 50, 0.01f);
    EXPECT_EQ(n->getScale(), 2);
}

TEST_F(Actions, ActionsOfADetachedNodeWaitUntilItJoinsTheRunningScene) {
    auto detached = Node::create();
    detached->runAction(MoveTo::create(0.5f, {100, 0}));
    // Twice the length of the move, yet no time may count while the node is outside the scene.
    game.frames(60);
    EXPECT_EQ(detached->getPositionX(), 0);
    // Ownership goes to the layer, leaving detached empty, so the node is reached through n from
    // here on.
    Node* n = layer->addChild(std::move(detached));
    game.frames(30);
    EXPECT_EQ(n->getPositionX(), 100);
}

TEST_F(Actions, BounceCurvesStartAtZeroAndEndAtOne) {
    EXPECT_EQ(bounceTime(0), 0);
    EXPECT_EQ(bounceTime(1), 1);
    // The inner delay is only something to wrap: the curves are called directly and no action
    // runs.
    auto in = EaseBounceIn::create(DelayTime::create(1));
    auto inOut = EaseBounceInOut::create(DelayTime::create(1));
    EXPECT_NEAR(in->ease(0), 0, 1e-6);
    EXPECT_NEAR(in->ease(1), 1, 1e-6);
    EXPECT_NEAR(inOut->ease(0.5f), 0.5f, 1e-6);
    // Bounce-in hugs the start: most of the way is covered at the very end.
    EXPECT_LT(in->ease(0.5f), 0.3f);
    // Samples the whole curve, since a bounce could leave the range 0 to 1 between its correct
    // ends.
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_GE(in->ease(t), -1e-6f);
        EXPECT_LE(in->ease(t), 1 + 1e-6f);
    }
}

TEST_F(Actions, AnimateShowsEachFrameForItsDelayThenRestoresTheFirstPicture) {
    auto made = Sprite::create("start.png");
    Sprite* s = layer->add(std::move(made));
    auto anim = Animation::fromPattern("walk_%d.png", 1, 3, 0.1f, 2, true);
    ASSERT_EQ(anim.frames, (std::vector<std::string>{"walk_1.png", "walk_2.png", "walk_3.png"}));
    // Three pictures of 0.1 s shown twice: 3 * 0.1 * 2 = 0.6 s, or 36 frames.
    EXPECT_NEAR(anim.duration(), 0.6f, 1e-6);
    s->runAction(Animate::create(anim));
    std::vector<std::string> shown;
    for (int i = 0; i < 36; ++i) {
        game.frames(1);
        shown.push_back(s->getTextureFile());
    }
    // shown[i] is the picture (i + 1) / 60 s after the start.
    EXPECT_EQ(shown[0], "walk_1.png");
    EXPECT_EQ(shown[4], "walk_1.png");
    // 6 / 60 = 0.1 s, exactly the boundary, already belongs to the next picture.
    EXPECT_EQ(shown[5], "walk_2.png");
    EXPECT_EQ(shown[11], "walk_3.png");
    EXPECT_EQ(shown[17], "walk_1.png");  // second loop
    EXPECT_EQ(shown[34], "walk_3.png");
    // The first picture returns in the same frame that ends the animation, not one later.
    EXPECT_EQ(shown[35], "start.png");
}

TEST_F(Actions, AnimateWithoutRestoreKeepsTheLastFrame) {
    Sprite* s = layer->add(Sprite::create("start.png"));
    s->runAction(Animate::create(Animation::fromPattern("f%d.png", 1, 2, 0.1f, 1, false)));
    game.wait(1);
    EXPECT_EQ(s->getTextureFile(), "f2.png");
}

TEST_F(Actions, ClonesAreIndependentFreshCopies) {
    auto original = Sequence::make(MoveTo::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 2));
    Node* a = node();
    Node* b = node();
    // The copy must be taken before the original is moved into b below. It is half done when the
    // original starts, so progress shared between them would spoil one of the results.
    a->runAction(original->clone());
    game.frames(30);
    b->runAction(std::move(original));
    game.frames(60);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(b->getPosition(), Vec2(10, 0));
    EXPECT_EQ(a->getScale(), 2);
    EXPECT_EQ(b->getScale(), 2);
}

TEST_F(Actions, JumpFollowsAMoveMadeWhileItRuns) {
    Node* n = node();
    n->setPosition(100, 100);
    n->runAction(JumpBy::create(1.0f, {10, 0}, 20, 1));
    game.frames(15);  // a quarter: 3/4 of the height, 1/4 of the way
    EXPECT_NEAR(n->getPositionX(), 102.5f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 115, 1e-3);
    n->setPosition(300, 200);  // the game moves the hint to a new spot
    game.frames(15);
    // The move to 300,200 counts as the new place at a quarter of the way: the next quarter adds
    // 2.5 to x, and the height is measured from 200, not from 200 less the 15 already risen.
    EXPECT_NEAR(n->getPositionX(), 302.5f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 220, 1e-3);  // the top of the jump, above the new spot
    game.frames(30);
    // Three quarters of the 10 were still to go when the node was moved: 300 + 7.5.
    EXPECT_EQ(n->getPosition(), Vec2(307.5f, 200));  // lands on the new spot, not below it
}

TEST_F(Actions, StoppingAnAnimationRestoresThePictureOnlyWhenAsked) {
    for (bool restore : {true, false}) {
        Sprite* s = layer->add(Sprite::create("start.png"));
        s->runAction(Animate::create(Animation::fromPattern("f%d.png", 1, 3, 0.1f, 1, restore)));
        game.frames(8);
        EXPECT_EQ(s->getTextureFile(), "f2.png");
        s->stopAllActions();
        // No frame passes after the stop, so the stop itself must put the picture back.
        EXPECT_EQ(s->getTextureFile(), restore ? "start.png" : "f2.png") << restore;
    }
}

TEST_F(Actions, AnimateOnANodeThatIsNoSpriteDoesNothing) {
    Node* n = node();
    n->runAction(Animate::create(Animation::fromPattern("f%d.png", 1, 2, 0.1f, 1, true)));
    game.frames(20);
    // The animation still takes its 0.2 s, 12 frames, and then leaves like any other action.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getPictureName(), "");
}

TEST_F(Actions, PressPulseScalesUpThenBackEveryCycle) {
    Node* n = node();
    n->runAction(RepeatForever::create(Sequence::make(ScaleTo::create(0.5f, 1.05f), ScaleTo::create(1.0f, 1.0f))));
    struct Probe {
        // Frames since the previous probe, not since the start: the probes fall at 0.5, 1, 1.5, 2
        // and 3.5 s of a 1.5 s cycle. The last is 0.5 s into the third cycle, at the top again.
        int frames;
        float scale;
    } probes[] = {{30, 1.05f}, {30, 1.025f}, {30, 1.0f}, {30, 1.05f}, {90, 1.05f}};
    for (const auto& p : probes) {
        game.frames(p.frames);
        EXPECT_NEAR(n->getScale(), p.scale, 1e-4);
    }
}
