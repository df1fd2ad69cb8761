/*
 * Checks the scene graph: the box and transforms of a node, the order of children, node timers,
 * and the moment at which a node that asks to leave the tree really goes. Geometry and ordering
 * tests work on bare nodes, while tests that need time play frames on a GameHarness at 1/60 s
 * each, so the delays below turn into frame counts (0.1 s is 6 frames). The timer fixture puts a
 * counting layer into a running scene; its tests request timers, play frames and read the
 * counters. The leaving tests give their probes a shared log, which can still be read once the
 * probes are destroyed. Nodes are owned by the tree, so a raw pointer kept by a test is stale as
 * soon as its node has gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"

using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Vec2;

namespace {

// The caller owns the result: a test either keeps it as the root of its own small tree or moves it
// into addChild, which hands back a plain pointer.
std::unique_ptr<Node> sized(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// The tolerance absorbs float rounding in the rotated and scaled cases. EXPECT rather than ASSERT
// lets one failure show all four numbers, but it is reported at these lines, so callers with
// several cases need a trace to tell which one failed.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// A layer with timers the tests can count.
class CountingLayer : public engine::Layer {
public:
    int fired = 0;
    int ticks = 0;
    void onFire(float) { ++fired; }
    void onTick(float) { ++ticks; }
};

// The layer pointer is taken before the scene is moved into the harness, and it stays good only
// while that scene lives. A test that resets the director must not use it afterwards.
class NodeTimers : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    CountingLayer* layer = nullptr;

    void SetUp() override {
        auto scene = Scene::create();
        layer = scene->add(std::make_unique<CountingLayer>());
        game.run(std::move(scene));
    }
};

}  // namespace

TEST(NodeGeometry, BoundingBoxAppliesAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        // The anchor is a fraction of the size and marks the point that lands on the position.
        // Centred: 100 - 0.5 * 40 = 80 and 200 - 0.5 * 20 = 190. Scaled by (2, 0.5) the box is 80
        // by 10, so its corner is 100 - 40 = 60 and 200 - 5 = 195. Turned by 90 degrees it is 20
        // by 40 around the same centre, which gives (90, 180).
        Rect expected;
    } cases[] = {
        {"anchor at the corner", {0, 0}, 1, 1, 0, Rect(100, 200, 40, 20)},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, Rect(80, 190, 40, 20)},
        {"scaled per axis", {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 195, 80, 10)},
        {"negative scale stays a proper box", {0.5f, 0.5f}, -1, 1, 0, Rect(80, 190, 40, 20)},
        {"quarter turn swaps the sides", {0.5f, 0.5f}, 1, 1, 90, Rect(90, 180, 20, 40)},
        {"scale 0 is a zero box at the position", {0.5f, 0.5f}, 0, 0, 0, Rect(100, 200, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = sized(40, 20);
        n->setPosition(100, 200);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        const Rect& e = c.expected;
        expectRect(n->getBoundingBox(), e.origin.x, e.origin.y, e.size.width, e.size.height);
    }
}

// With y pointing up, a clockwise quarter turn takes the tip at (10, 0) down to (0, -10); a
// counterclockwise one would give (0, 10). The anchor is left at its default, and the expected
// numbers need the turn to be about the node's own origin.
TEST(NodeGeometry, RotationIsClockwise) {
    auto n = sized(10, 0);
    n->setRotation(90);
    const Vec2 tip = n->getNodeToParentTransform().apply({10, 0});
    EXPECT_NEAR(tip.x, 0, 1e-4);
    EXPECT_NEAR(tip.y, -10, 1e-4);
}

TEST(NodeGeometry, ConvertsBetweenWorldAndNodeSpaceThroughAncestors) {
    auto parent = sized(100, 100);
    parent->setPosition(50, 60);
    parent->setScale(2);
    Node* child = parent->addChild(sized(10, 10));
    child->setPosition(5, 5);
    // The turn makes the round trip below depend on undoing rotation as well as scale and offset,
    // since a conversion that skipped it would not come back to (3, 4).
    child->setRotation(30);
    const Vec2 world = child->convertToWorldSpace({3, 4});
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    // The child's origin is the point it turns about, so the 30 degrees do not move it. Only the
    // parent counts: 50 + 2 * 5 = 60 and 60 + 2 * 5 = 70.
    const Vec2 origin = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, 60, 1e-4);
    EXPECT_NEAR(origin.y, 70, 1e-4);
    // A 10x10 box at (5, 5) under the parent is centred on (10, 10) there, so
    // at (50 + 2 * 10, 60 + 2 * 10) in the world; a root's box is its own.
    Node* plain = parent->addChild(sized(10, 10));
    plain->setPosition(5, 5);
    const Vec2 centre = plain->getWorldBoxCentre();
    EXPECT_NEAR(centre.x, 70, 1e-4);
    EXPECT_NEAR(centre.y, 80, 1e-4);
    // The parent has no parent of its own, so its world box is its bounding box: 200 by 200 from
    // (50, 60), centred on (150, 160).
    const Vec2 rootCentre = parent->getWorldBoxCentre();
    const Rect rootBox = parent->getBoundingBox();
    EXPECT_NEAR(rootCentre.x, rootBox.getMidX(), 1e-4);
    EXPECT_NEAR(rootCentre.y, rootBox.getMidY(), 1e-4);
}

TEST(NodeTree, DrawOrderIsZThenArrivalAndReorderGoesLastAmongEquals) {
    auto root = Node::create();
    Node* a = root->addChild(Node::create());
    Node* b = root->addChild(Node::create(), 5);
    Node* c = root->addChild(Node::create());
    Node* d = root->addChild(Node::create(), -1);
    // a and c were added without a z and rank as 0, between d at -1 and b at 5. Among the two, a
    // came first.
    EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{d, a, c, b}));
    root->reorderChild(a, 0);  // same z, but now the newest of its rank
    EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{d, c, a, b}));
    root->reorderChild(d, 10);
    EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{c, a, b, d}));
    EXPECT_EQ(d->getLocalZOrder(), 10);
    EXPECT_EQ(a->getParent(), root.get());
}

// Being inside a scene is not enough to run: the early child starts only when the scene itself is
// run. A child added to a layer that already runs is running as soon as addChild returns, with no
// frame in between.
TEST(NodeTree, ChildrenEnterAndLeaveWithTheRunningScene) {
    testing_support::GameHarness game;
    auto scene = Scene::create();
    Node* layer = scene->add(engine::Layer::create());
    Node* early = layer->addChild(Node::create());
    EXPECT_FALSE(early->isRunning());
    game.run(std::move(scene));
    EXPECT_TRUE(early->isRunning());
    Node* late = layer->addChild(Node::create());
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(late->getScene(), game.director()->getRunningScene());
}

TEST(NodeTree, FindDescendantSearchesDepthFirstBelowItself) {
    Node root;
    root.setName("item");
    Node* menu = root.addChild(Node::create());
    Node* inMenu = menu->addChild(Node::create());
    inMenu->setName("item");
    Node* later = root.addChild(Node::create());
    later->setName("item");
    // The first child's subtree comes before a later child of the same name;
    // the node itself is not searched.
    EXPECT_EQ(root.findDescendant("item"), inMenu);
    // Unlike findDescendant, getChildByName looks at direct children only. From the root it
    // therefore passes over the match inside the menu and finds the later child.
    EXPECT_EQ(menu->getChildByName("item"), inMenu);
    EXPECT_EQ(root.getChildByName("item"), later);
    EXPECT_EQ(root.findDescendant("none"), nullptr);
}

TEST(NodeTree, ClassNameDropsNamespaces) {
    EXPECT_EQ(engine::className(*Node::create()), "Node");
    EXPECT_EQ(engine::className(*engine::Layer::create()), "Layer");
    // This class sits in an unnamed namespace, so that part of the qualified name has to be
    // dropped too, not just "engine".
    CountingLayer layer;
    EXPECT_EQ(engine::className(layer), "CountingLayer");
}

// One second is 60 frames, so 59 must leave the count at 0 and the next one makes it 1. After
// firing, the timer is no longer scheduled, and 120 more frames would show it if it repeated.
TEST_F(NodeTimers, OneShotFiresOnceAfterItsDelay) {
    layer->scheduleOnce(&CountingLayer::onFire, 1.0f);
    game.frames(59);
    EXPECT_EQ(layer->fired, 0);
    game.frames(1);
    EXPECT_EQ(layer->fired, 1);
    EXPECT_FALSE(layer->isScheduled(&CountingLayer::onFire));
    game.frames(120);
    EXPECT_EQ(layer->fired, 1);
}

TEST_F(NodeTimers, RequestingAPendingOneShotRestartsItInsteadOfAddingOne) {
    layer->scheduleOnce(&CountingLayer::onFire, 0.5f);
    // As a drag re-asks on every move: one call, half a second after the last request.
    for (int i = 0; i < 20; ++i) {
        game.frames(1);
        layer->scheduleOnce(&CountingLayer::onFire, 0.5f);
    }
    EXPECT_EQ(layer->fired, 0);
    // These frames carry the proof: 20 + 29 = 49 have passed since the first request, well beyond
    // its own 30, yet only 29 since the last one. A timer that kept its first start would have
    // fired by now.
    game.frames(29);
    EXPECT_EQ(layer->fired, 0);
    game.frames(1);
    EXPECT_EQ(layer->fired, 1);
    game.frames(60);
    EXPECT_EQ(layer->fired, 1);
}

// The second request replaces the delay as well as the start. 0.25 s is 15 frames from that
// request, so it fires at frame 45 in all, long before the 120 of the first one.
TEST_F(NodeTimers, RestartTakesTheNewDelay) {
    layer->scheduleOnce(&CountingLayer::onFire, 2.0f);
    game.frames(30);
    layer->scheduleOnce(&CountingLayer::onFire, 0.25f);
    game.frames(14);
    EXPECT_EQ(layer->fired, 0);
    game.frames(1);
    EXPECT_EQ(layer->fired, 1);
}

TEST_F(NodeTimers, AFiredTimerCanBeAskedForAgainFromItsOwnCallback) {
    int calls = 0;
    // The callback refers to itself and to the counter by reference, so both must outlive the
    // timer; they do, because the last frames are played inside this body. Asking again under the
    // key of the timer that is firing must give a new full delay, neither lost with the old timer
    // nor run at once. The third call asks for nothing, which ends the chain.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) layer->scheduleOnce(again, 0.1f, "again");
    };
    layer->scheduleOnce(again, 0.1f, "again");
    game.frames(6);
    EXPECT_EQ(calls, 1);
    game.frames(6);
    EXPECT_EQ(calls, 2);
    game.frames(6);
    EXPECT_EQ(calls, 3);
    game.frames(60);
    EXPECT_EQ(calls, 3);
}

// The member function is what identifies a timer here. If two members shared a key, the second
// request would restart the first, and one of the counters would stay at 0 after the 12 frames.
TEST_F(NodeTimers, DistinctMembersKeepDistinctTimers) {
    layer->scheduleOnce(&CountingLayer::onFire, 0.1f);
    layer->scheduleOnce(&CountingLayer::onTick, 0.2f);
    game.frames(12);
    EXPECT_EQ(layer->fired, 1);
    EXPECT_EQ(layer->ticks, 1);
}

TEST_F(NodeTimers, RepeatingTimerKeepsItsPeriodAndStopsWhenUnscheduled) {
    layer->schedule(&CountingLayer::onTick, 0.5f);
    game.wait(2.0);
    EXPECT_EQ(layer->ticks, 4);
    layer->unschedule(&CountingLayer::onTick);
    game.wait(2.0);
    EXPECT_EQ(layer->ticks, 4);
}

// Both timers fall due in the same frame, and the order of the requests makes the killer run
// first. The removal has to take effect within the running timer pass, or the second callback
// would still be called.
TEST_F(NodeTimers, TimerRemovedByAnEarlierCallbackInTheSameFrameDoesNotFire) {
    layer->scheduleOnce([&](float) { layer->unschedule(&CountingLayer::onFire); }, 0.1f, "killer");
    layer->scheduleOnce(&CountingLayer::onFire, 0.1f);
    game.frames(30);
    EXPECT_EQ(layer->fired, 0);
}

// The timer gets no time while its node is outside the scene: 30 frames go by although its delay
// is only 6. Once attached it needs its 6 frames, counted from there, and does not fire at once
// for the time missed.
TEST_F(NodeTimers, TimersOfANodeOutsideTheRunningSceneStandStill) {
    auto detached = std::make_unique<CountingLayer>();
    detached->scheduleOnce(&CountingLayer::onFire, 0.1f);
    game.frames(30);
    EXPECT_EQ(detached->fired, 0);
    CountingLayer* attached = layer->add(std::move(detached));
    game.frames(6);
    EXPECT_EQ(attached->fired, 1);
}

TEST_F(NodeTimers, TimerAskedForDuringAFrameStartsCountingWithTheNextOne) {
    // Asked for from inside the timer phase: it must not also get that frame's time.
    layer->scheduleOnce([&](float) { layer->scheduleOnce(&CountingLayer::onFire, 1.0f / 60); }, 1.0f / 60, "first");
    game.frames(1);
    // Both delays are a single frame long. If the inner timer were given the time of the frame in
    // which it was requested, it would already have fired here.
    EXPECT_EQ(layer->fired, 0);
    game.frames(1);
    EXPECT_EQ(layer->fired, 1);
}

TEST_F(NodeTimers, ScheduledUpdateRunsEveryFrameUntilUnscheduled) {
    struct Ticker : Node {
        std::vector<float> dts;
        void update(float dt) override { dts.push_back(dt); }
    };
    auto* t = layer->add(std::make_unique<Ticker>());
    game.frames(2);
    // Overriding update is not enough to have it called; the node has to ask with scheduleUpdate.
    EXPECT_TRUE(t->dts.empty());
    t->scheduleUpdate();
    game.frames(3);
    ASSERT_EQ(t->dts.size(), 3u);
    EXPECT_FLOAT_EQ(t->dts[0], 1.0f / 60);
    t->unscheduleUpdate();
    game.frames(3);
    EXPECT_EQ(t->dts.size(), 3u);
}

// --- leaving the tree -------------------------------------------------------

namespace {

// Notes its own exit and destruction in a log it shares (it may outlive the
// test body), and can ask to leave as a finished burst does.
using Log = std::shared_ptr<std::vector<std::string>>;
// The log must be set before a probe exits or is destroyed, since both write through it without a
// check.
struct Probe : Node {
    Log log;
    std::string tag;
    std::function<void()> onUpdate;
    void leave() { removeFromParentLater(); }
    void update(float) override {
        if (onUpdate) onUpdate();
    }
    void onExit() override {
        // Written before the base class is called, so that a parent's exit line stands ahead of
        // its children's in the logs expected below.
        log->push_back("exit " + tag);
        Node::onExit();
    }
    // A destructor's body runs before the members and the base class are torn down. The log is
    // thus still usable, and a parent's line comes before those of the children it owns.
    ~Probe() override { log->push_back("gone " + tag); }
};

// A probe added as a node nobody holds; the pointer is the test's look at it.
Probe* addProbe(Node* parent, const Log& log, const std::string& tag) {
    auto p = std::make_unique<Probe>();
    p->log = log;
    p->tag = tag;
    Probe* raw = p.get();
    parent->addUnheld(std::move(p), 0);
    return raw;
}

}  // namespace

TEST_F(NodeTimers, ANodeAskedToLeaveGoesAtTheFramesEndWithItsChildren) {
    auto log = std::make_shared<std::vector<std::string>>();
    Probe* leaver = addProbe(layer, log, "leaver");
    addProbe(leaver, log, "child");
    Probe* after = addProbe(layer, log, "after");
    int childTicks = 0, afterTicks = 0;
    // An interval of 0 calls the timer on each frame, so the tick counts equal the frames that a
    // node has lived through.
    leaver->getChildren().front()->schedule([&](float) { ++childTicks; }, 0, "tick");
    after->schedule([&](float) { ++afterTicks; }, 0, "tick");
    game.frames(1);

    // Asked from its own update, twice: the frame goes on over it and its
    // siblings as if nothing happened, and it goes once, when the frame ends.
    leaver->onUpdate = [&] {
        leaver->leave();
        leaver->leave();
        EXPECT_TRUE(log->empty());
    };
    leaver->scheduleUpdate();
    game.frames(1);
    EXPECT_EQ(childTicks, 2);
    EXPECT_EQ(afterTicks, 2);
    // The whole branch exits before anything in it is destroyed, parent first both times. Each
    // line appears once although the leaver asked twice.
    EXPECT_EQ(*log, (std::vector<std::string>{"exit leaver", "exit child", "gone leaver", "gone child"}));
    ASSERT_EQ(layer->getChildren().size(), 1u);
    EXPECT_EQ(layer->getChildren().front().get(), after);
    game.frames(1);
    EXPECT_EQ(afterTicks, 3);
}

// Both nodes have a request pending at the frame's end, and the child's came first. The log must
// still show one exit and one destruction for each, led by the parent: the child's request may
// neither act separately nor touch it after the parent took it along.
TEST_F(NodeTimers, ANodeWhoseAncestorLeavesFirstGoesWithIt) {
    auto log = std::make_shared<std::vector<std::string>>();
    Probe* parent = addProbe(layer, log, "parent");
    Probe* child = addProbe(parent, log, "child");
    child->leave();   // asked first...
    parent->leave();  // ...but the parent takes it along
    game.frames(1);
    EXPECT_EQ(*log, (std::vector<std::string>{"exit parent", "exit child", "gone parent", "gone child"}));
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(NodeTimers, ALeavingNodeDestroyedWithItsSceneIsForgotten) {
    auto log = std::make_shared<std::vector<std::string>>();
    addProbe(layer, log, "leaver")->leave();
    engine::Director::reset();  // the scene, and the node, die before the frame ends
    EXPECT_EQ(log->back(), "gone leaver");
    auto scene = Scene::create();
    Node* fresh = scene->add(engine::Layer::create());
    // The new scene plays a full frame so that the end-of-frame removals run again. A request left
    // over from the destroyed node would be acted on there, through a dead pointer.
    game.run(std::move(scene));
    game.frames(1);
    EXPECT_EQ(fresh->getParent(), game.director()->getRunningScene());
}

// The unique_ptr here owns the probe, so a removal would take away a node that the tree does not
// own. The request has no effect, and the log stays empty until the probe dies with this body.
TEST(NodeTree, ANodeWithoutAParentCannotLeave) {
    testing_support::GameHarness game;
    auto log = std::make_shared<std::vector<std::string>>();
    auto loose = std::make_unique<Probe>();
    loose->log = log;
    loose->leave();
    game.frames(1);
    EXPECT_TRUE(log->empty());
}

namespace {

// Keeps nodes every way a screen might: handles alone, in a vector and in an
// optional, and an address in an integer, which holds nothing.
class KeepingLayer : public engine::Layer {
public:
    engine::NodeRef<Node> kept;
    std::vector<engine::NodeRef<Node>> row;
    std::optional<engine::NodeRef<Node>> maybe;
    std::uintptr_t address = 0;
};

// A node of the screen that keeps another in a member of its own.
struct KeepingNode : Node {
    engine::NodeRef<Node> kept;
};

}  // namespace

// Only a node added as one nobody holds may leave by itself, and only while
// no handle holds it or a node below it: one that a handle still holds stays,
// with one warning and one kept-leaver line for the stress runs, instead of
// leaving the handle to turn null under a screen that never let go. Whatever
// keeps the handle counts, and nothing but a handle does.
TEST(NodeTree, ANodeAHandleHoldsDoesNotLeave) {
    enum Hold { Nothing, Member, InVector, ByOtherNode, ByNestedLayer, EmptiedOptional, InInteger, Grandchild, LetGo };
    const struct Case {
        const char* what;
        Hold hold;
        bool unheld;       // added as a node nobody holds
        // Three outcomes share this field. An empty string means the node goes, a text names the
        // held node in the message about a leaver that stays, and null means that it stays without
        // a message.
        const char* kept;  // the kept-leaver line, "" when it goes
    } cases[] = {
        {"nothing holds it", Nothing, true, ""},
        {"a member of a layer made without a factory", Member, true, "leaver (Probe)"},
        {"a handle in a std::vector", InVector, true, "leaver (Probe)"},
        {"another node's member", ByOtherNode, true, "leaver (Probe)"},
        {"a member of a layer nested below another node", ByNestedLayer, true, "leaver (Probe)"},
        {"an emptied std::optional", EmptiedOptional, true, ""},
        {"its address in an integer", InInteger, true, ""},
        {"a member that holds its grandchild", Grandchild, true, "grandchild (Node)"},
        {"a member that let go before the frame ended", LetGo, true, ""},
        // Nobody holds it, yet it was added the ordinary way: it never leaves.
        {"added the ordinary way", Nothing, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::GameHarness game;
        std::vector<std::string> warnings;
        engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
        auto scene = Scene::create();
        auto* layer = scene->add(std::make_unique<KeepingLayer>());
        Node* before = layer->add(std::make_unique<Node>());
        auto* other = layer->add(std::make_unique<KeepingNode>());
        // The nested layer sits two levels below a sibling of the leaver, to show that a handle
        // counts wherever its holder is in the tree.
        auto* nested = other->add(std::make_unique<Node>())->add(std::make_unique<KeepingLayer>());
        auto made = std::make_unique<Probe>();
        // The test keeps its own share of the log. The tag stays empty, which is why the lines
        // expected further down are just "exit " and "gone ".
        const Log log = made->log = std::make_shared<std::vector<std::string>>();
        made->setName("leaver");
        Probe* leaver = made.get();
        if (c.unheld)
            layer->addUnheld(std::move(made), 0);
        else
            layer->add(std::move(made));
        Node* grandchild = leaver->add(std::make_unique<Node>())->add(std::make_unique<Node>());
        grandchild->setName("grandchild");
        switch (c.hold) {
            case Member:
            case LetGo:
                layer->kept = leaver;
                break;
            case InVector:
                layer->row = {before, leaver};
                break;
            case ByOtherNode:
                other->kept = leaver;
                break;
            case ByNestedLayer:
                nested->kept = leaver;
                break;
            case EmptiedOptional:
                layer->maybe = leaver;
                layer->maybe.reset();
                break;
            case InInteger:
                layer->address = reinterpret_cast<std::uintptr_t>(leaver);
                break;
            case Grandchild:
                layer->kept = grandchild;
                break;
            case Nothing: break;
        }
        game.run(std::move(scene));
        game.frames(1);
        const size_t children = layer->getChildren().size();
        leaver->leave();
        // The handle is released after the request but before the frame ends. The node must then
        // go, so holds have to be judged at the end of the frame and not when the node asks.
        if (c.hold == LetGo) layer->kept = nullptr;
        game.frames(1);
        // The sink refers to the local vector, so it is taken out before the ASSERT lines below,
        // which can leave the function early.
        engine::setWarnSink(nullptr);

        const std::vector<std::string> kept = Node::takeKeptLeavers();
        // Reads the three outcomes: null stays, a text stays because its first character is not
        // zero, and "" goes.
        const bool stays = !c.kept || *c.kept;
        EXPECT_EQ(layer->getChildren().size(), stays ? children : children - 1);
        EXPECT_EQ(layer->getChildren().front().get(), before);
        if (!stays) {
            EXPECT_EQ(*log, (std::vector<std::string>{"exit ", "gone "}));
            EXPECT_TRUE(kept.empty());
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        EXPECT_EQ(leaver->getParent(), layer);
        EXPECT_TRUE(leaver->isRunning());
        if (!c.kept) {  // it never asked: nothing to tell
            EXPECT_TRUE(kept.empty());
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        // For the handle on the grandchild this gives "a handle holds grandchild (Node), but it
        // asked to leave the tree": the message names the node that is held, not the one that
        // asked.
        const std::string line = std::string("a handle holds ") + c.kept + ", but it asked to leave the tree";
        EXPECT_EQ(kept, std::vector<std::string>{line});
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(line), std::string::npos) << warnings[0];
        EXPECT_TRUE(Node::takeKeptLeavers().empty()) << "told once";
        game.frames(1);
        EXPECT_EQ(layer->getChildren().size(), children) << "and it stays";
    }
}
