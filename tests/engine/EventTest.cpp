/*
 * Checks who hears a touch or a key, in which order, and when a listener loses a touch it holds.
 * Recording listeners are hung on nodes of a small scene, the harness sends touches in design
 * points, and the log they share is compared with the expected lines. A touch runs from began,
 * which a listener claims by returning true, through moves to one closing notice: ended, cancelled
 * or dropped. Tables of cases cover priority, claiming and the set of fingers down; single tests
 * cover pausing, fades, replaced scenes and keys.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::KeyCode;
using engine::Node;
using engine::Scene;
using engine::Vec2;

namespace {

// Looked up on each call, so no pointer is carried over from one test's harness to the next.
engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// A touch listener that writes "name:phase" lines and claims when told to.
std::shared_ptr<EventListenerTouchOneByOne> recorder(std::vector<std::string>& log, const std::string& name,
                                                     bool claim = true, bool swallow = false) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The log is held by reference and has to outlive the calls to the listener. The name and the
    // claim are copied, since the caller's string may be gone by the time a touch arrives.
    l->onTouchBegan = [&log, name, claim](engine::Touch*, engine::Event*) {
        log.push_back(name + ":began");
        return claim;
    };
    l->onTouchMoved = [&log, name](engine::Touch*, engine::Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [&log, name](engine::Touch*, engine::Event*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [&log, name](engine::Touch*, engine::Event*) { log.push_back(name + ":cancelled"); };
    l->onTouchDropped = [&log, name](engine::Touch*, engine::Event*) { log.push_back(name + ":dropped"); };
    return l;
}

// Keeps the order of the log and drops the other phases. The 6 is the length of ":began":
// "top:began" has 9 characters, so the first 3 remain.
std::vector<std::string> beganOrder(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.ends_with(":began")) out.push_back(line.substr(0, line.size() - 6));
    return out;
}

// Runs a scene with one plain layer. The scene and layer pointers do not own what they point at:
// the director has the scene, and they are good until a test replaces it.
class EventTest : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    std::vector<std::string> log;
    Scene* scene = nullptr;
    engine::Layer* layer = nullptr;

    void SetUp() override {
        auto s = Scene::create();
        layer = s->add(engine::Layer::create());
        scene = s.get();
        game.run(std::move(s));
    }
    // The parent owns the new node; the pointer returned is for the test's use while that parent
    // lives.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        auto n = Node::create();
        n->setName(name);
        return parent->addChild(std::move(n), z);
    }
    // The node's name is copied into the listener here, so it has to be set before this call; a
    // later setName would not change the log.
    void listen(Node* node, bool claim = true, bool swallow = false) {
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(log, node->getName(), claim, swallow), node);
    }
};

// --- priority ------------------------------------------------------------------

struct PriorityCase {
    // Printed when the case fails, as the generated test names carry just an index.
    const char* what;
    // name, parent name ("" = layer), local z, visible
    struct NodeRow {
        const char* name;
        const char* parent;
        int z;
        bool visible;
    };
    std::vector<NodeRow> nodes;
    std::vector<std::string> expected;  // who hears first, down to last
};

class PriorityTest : public EventTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PriorityTest, TopDrawnHearsFirst) {
    const PriorityCase& c = GetParam();
    std::map<std::string, Node*> byName;
    layer->setName("layer");
    listen(layer);
    for (const auto& row : c.nodes) {
        // A parent has to stand in an earlier row than its children: at() throws for a name that
        // has not been added yet.
        Node* parent = row.parent[0] ? byName.at(row.parent) : layer;
        Node* n = child(parent, row.name, row.z);
        n->setVisible(row.visible);
        byName[row.name] = n;
        listen(n);
    }
    // The listeners all claim and none swallows, so the touch goes through the whole order and the
    // log shows each of them once as began.
    game.tap(100, 100);
    EXPECT_EQ(beganOrder(log), c.expected) << c.what;
}

// The expected order is the drawing order reversed. In the subtree case the layer is drawn first,
// then low, inner and high, so they hear as high, inner, low, layer. A negative z is drawn before
// the parent and so hears after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityTest,
    ::testing::Values(
        PriorityCase{"children above their parent", {{"a", "", 0, true}}, {"a", "layer"}},
        PriorityCase{"higher z first", {{"a", "", 5, true}, {"b", "", 1, true}}, {"a", "b", "layer"}},
        PriorityCase{"same z: the later arrival first", {{"a", "", 0, true}, {"b", "", 0, true}}, {"b", "a", "layer"}},
        PriorityCase{"negative z is behind the parent",
                     {{"back", "", -1, true}, {"front", "", 0, true}},
                     {"front", "layer", "back"}},
        PriorityCase{"a subtree hears before a lower sibling",
                     {{"low", "", 0, true}, {"high", "", 1, true}, {"inner", "low", 0, true}},
                     {"high", "inner", "low", "layer"}},
        PriorityCase{"hidden nodes still hear (widgets judge visibility)",
                     {{"a", "", 0, false}, {"b", "", -2, true}},
                     {"a", "layer", "b"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- claiming and swallowing -------------------------------------------------------

struct ClaimCase {
    const char* what;
    // What the upper listener returns from began. The lower one claims in each case and never
    // swallows, so differences in the log come from the upper one.
    bool topClaims;
    bool topSwallows;
    std::vector<std::string> expected;
};

class ClaimTest : public EventTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, MovesAndEndGoOnlyToClaimers) {
    const ClaimCase& c = GetParam();
    // The layer is the parent of the other node, so it is drawn below it and hears second.
    layer->setName("low");
    listen(layer);
    Node* top = child(layer, "top");
    listen(top, c.topClaims, c.topSwallows);
    game.down(10, 10);
    game.move(20, 20);
    game.up(20, 20);
    EXPECT_EQ(log, c.expected) << c.what;
}

// Swallowing takes effect together with a claim. With both, the lower listener hears nothing at
// all; when the upper one declines, its swallow flag changes nothing and the last two cases expect
// the same log.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    ::testing::Values(
        ClaimCase{"claim and swallow hides the touch", true, true, {"top:began", "top:moved", "top:ended"}},
        ClaimCase{"claim without swallow lets lower ones hear",
                  true,
                  false,
                  {"top:began", "low:began", "top:moved", "low:moved", "top:ended", "low:ended"}},
        ClaimCase{"a swallowing listener that declines hides nothing",
                  false,
                  true,
                  {"top:began", "low:began", "low:moved", "low:ended"}},
        ClaimCase{"declining gets no move or end", false, false, {"top:began", "low:began", "low:moved", "low:ended"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(EventTest, TouchesWithDifferentIdsAreTrackedApart) {
    layer->setName("layer");
    std::vector<std::pair<int, Vec2>> moves;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](engine::Touch* t, engine::Event*) { return t->getId() == 1; };  // claims only touch 1
    l->onTouchMoved = [&moves](engine::Touch* t, engine::Event*) { moves.push_back({t->getId(), t->getLocation()}); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    // Both fingers are down at once and the listener took one of them, so the move of finger 0
    // must not reach it through its claim on finger 1.
    game.down(10, 10, 0);
    game.down(30, 30, 1);
    game.move(40, 40, 0);
    game.move(50, 60, 1);
    // Stops the test if the list is empty, since the next lines read its first entry.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, 1);
    EXPECT_FLOAT_EQ(moves[0].second.x, 50);
    EXPECT_FLOAT_EQ(moves[0].second.y, 60);
}

TEST_F(EventTest, EndedTouchGetsNoFurtherEvents) {
    layer->setName("layer");
    listen(layer);
    game.down(1, 1);
    game.up(1, 1);
    // The claim went with the first up, so a stray move and a second up find nobody to tell.
    game.move(2, 2);
    game.up(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(EventTest, CancelReachesClaimersAndEndsTheTouch) {
    layer->setName("layer");
    listen(layer);
    game.down(1, 1);
    game.touch(engine::TouchPhase::Cancelled, 1, 1);
    // A cancel closes the touch just as an up does: the move after it goes unheard.
    game.move(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:cancelled"}));
}

// --- the fingers down, and cancelling them ------------------------------------------

struct DownCase {
    const char* what;
    // finger, phase, x (view pixel, y 10); disabled: while a fade holds touches back
    struct Touch {
        int finger;
        engine::TouchPhase phase;
        float x;
        // False unless a row says otherwise, so the rows show the flag just where it matters.
        bool disabled = false;
    };
    std::vector<Touch> touches;
    std::vector<int> down;                       // the fingers down after them
    std::vector<int> claimed;                    // those the layer's listener holds
    std::vector<std::pair<int, float>> cancels;  // what cancelTouchesDown then cancels, at which x
};

class FingersDown : public EventTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(FingersDown, AreKnownAndCancelledAtTheirLastPoint) {
    std::vector<std::pair<int, float>> cancelled;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Noted in view pixels, the unit the touches are dispatched in, so a case can state the same x
    // for both.
    l->onTouchCancelled = [&cancelled](engine::Touch* t, engine::Event*) {
        cancelled.push_back({t->getId(), t->getLocationInView().x});
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    for (const auto& t : GetParam().touches) {
        // Set again for each touch, so one row sent during a pretended fade does not silence the
        // rows after it.
        dispatcher()->setTouchEnabled(!t.disabled);
        dispatcher()->dispatchTouch(t.phase, t.finger, {t.x, 10});
    }
    // Touches are let through again first: the cancels below have to be heard to be counted.
    dispatcher()->setTouchEnabled(true);
    std::vector<int> down, claimed;
    // Being down and being claimed are asked apart, because a finger put down while touches are
    // held back is down without a holder.
    for (int finger = 0; finger < 10; ++finger) {
        if (dispatcher()->isTouchDown(finger)) down.push_back(finger);
        if (dispatcher()->hasClaim(finger, l.get())) claimed.push_back(finger);
    }
    EXPECT_EQ(down, GetParam().down);
    EXPECT_EQ(claimed, GetParam().claimed);
    cancelled.clear();  // a case's own cancels
    dispatcher()->cancelTouch(9);  // no case puts finger 9 down
    // Cancelling a finger that is not down is harmless and reaches no listener.
    EXPECT_TRUE(cancelled.empty());

    // Each claimed finger is cancelled where it was last seen. In the second case finger 0 began
    // at 5 and moved to 9, so its cancel comes at 9, while finger 3 never moved and keeps 7.
    dispatcher()->cancelTouchesDown();
    EXPECT_EQ(cancelled, GetParam().cancels);
    for (int finger = 0; finger < 10; ++finger) EXPECT_FALSE(dispatcher()->isTouchDown(finger)) << finger;
    dispatcher()->cancelTouchesDown();  // nothing is down any more
    EXPECT_EQ(cancelled, GetParam().cancels);
}

using P = engine::TouchPhase;
// The last two cases show that fingers are tracked even while touches are held back. A lift then
// takes the finger off without a cancel later; a press puts it down but gives no claim, so finger
// 1 is down and yet no cancel is heard for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FingersDown,
    ::testing::Values(DownCase{"none", {}, {}, {}, {}},
                      DownCase{"two down, one moved",
                               {{0, P::Began, 5}, {3, P::Began, 7}, {0, P::Moved, 9}},
                               {0, 3},
                               {0, 3},
                               {{0, 9}, {3, 7}}},
                      DownCase{"lifted and cancelled fingers are not down",
                               {{0, P::Began, 5}, {1, P::Began, 6}, {2, P::Began, 7}, {0, P::Ended, 5},
                                {2, P::Cancelled, 7}},
                               {1},
                               {1},
                               {{1, 6}}},
                      DownCase{"a move of a finger that is not down puts none down", {{4, P::Moved, 5}}, {}, {}, {}},
                      DownCase{"a finger lifted during a fade is not down",
                               {{0, P::Began, 5}, {0, P::Ended, 5, true}},
                               {},
                               {},
                               {}},
                      DownCase{"a finger down during a fade is down, but nobody holds it",
                               {{0, P::Began, 5}, {1, P::Began, 6, true}},
                               {0, 1},
                               {0},
                               {{0, 5}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- touch location ----------------------------------------------------------------

TEST(TouchLocation, ViewPixelsComeBackAsDesignPoints) {
    // Same design point on a 3:4 frame and on a tall 9:16 frame (scale 1.875).
    for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
        testing_support::GameHarness game(frame);
        auto s = Scene::create();
        auto* layer = s->add(engine::Layer::create());
        game.run(std::move(s));
        Vec2 seen;
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&seen](engine::Touch* t, engine::Event*) {
            seen = t->getLocation();
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        // The harness turns the design point into a view pixel and the dispatcher turns it back.
        // On the tall frame (200, 900) becomes x = 200 * 1.875 = 375 and y = (1024 - 900) * 1.875
        // = 232.5, and must come back as (200, 900).
        game.down(200, 900);
        EXPECT_NEAR(seen.x, 200, 1e-3) << frame.width;
        EXPECT_NEAR(seen.y, 900, 1e-3) << frame.width;
    }
}

// --- pausing (the touch lock) ---------------------------------------------------------

TEST_F(EventTest, PausedListenerLosesItsTouchEvenAfterResume) {
    layer->setName("layer");
    listen(layer);
    Node* menuLike = child(layer, "child");
    listen(menuLike, false);  // hears every began, claims nothing
    game.down(5, 5);
    // The layer loses its claim at this moment and is told so. Resuming lets it hear new touches
    // but does not give the old one back, so the second move and the up go unheard.
    dispatcher()->pauseEventListenersForTarget(layer);
    game.move(6, 6);
    dispatcher()->resumeEventListenersForTarget(layer);
    game.move(7, 7);
    game.up(7, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "layer:began", "layer:dropped"}));

    log.clear();
    game.down(8, 8);  // a new touch after resume works
    game.up(8, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "layer:began", "layer:ended"}));
}

// A listener hears once that it lost a touch it held, when its node's
// listeners are paused or when the touch ends while none can be heard (a
// fade), and after that nothing more of the touch. A touch it did not hold,
// or one that ends as usual, brings no such notice.
TEST_F(EventTest, AListenerIsToldOnceWhenItsTouchIsDropped) {
    // What happens between the press and the common ending. In PauseUnclaimed the node is paused
    // as in PauseItsNode, but its listener declined the touch and so has nothing to lose.
    enum What { PauseItsNode, PauseAnotherNode, EndUnheard, Cancel, PauseUnclaimed };
    const struct Case {
        What what;
        std::vector<std::string> heard;
    } cases[] = {
        {PauseItsNode, {"layer:began", "layer:dropped"}},
        {PauseAnotherNode, {"layer:began", "layer:moved", "layer:ended"}},
        {EndUnheard, {"layer:began", "layer:dropped"}},
        {Cancel, {"layer:began", "layer:cancelled"}},
        {PauseUnclaimed, {"layer:began"}},
    };
    layer->setName("layer");
    Node* other = child(layer, "other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        auto l = recorder(log, "layer", c.what != PauseUnclaimed);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        game.down(5, 5);
        switch (c.what) {
            case PauseItsNode:
            case PauseUnclaimed:
                dispatcher()->pauseEventListenersForTarget(layer);
                break;
            case PauseAnotherNode:
                dispatcher()->pauseEventListenersForTarget(other);
                break;
            case EndUnheard:
                // Touches are held back just for the up. The finger is lifted all the same, so the
                // listener is told that its touch is gone instead of hearing an end.
                dispatcher()->setTouchEnabled(false);
                game.up(5, 5);
                dispatcher()->setTouchEnabled(true);
                break;
            case Cancel:
                // Sent straight to the dispatcher, which takes view pixels, hence the conversion.
                // The finger has to be the one that was pressed above, or the claim would not be
                // found.
                dispatcher()->dispatchTouch(engine::TouchPhase::Cancelled, 0, game.toView({5, 5}));
                break;
        }
        // Both nodes are resumed whatever the case did, so the move and up that follow could be
        // heard. Silence after a drop then comes from the lost claim and not from a pause still in
        // force.
        dispatcher()->resumeEventListenersForTarget(layer);
        dispatcher()->resumeEventListenersForTarget(other);
        game.move(6, 6);
        game.up(6, 6);
        EXPECT_EQ(log, c.heard);
        l->setEnabled(false);  // the next case's listener hears alone
    }
}

TEST_F(EventTest, PauseIsPerNodeUnlessRecursive) {
    layer->setName("layer");
    listen(layer);
    Node* kid = child(layer, "kid");
    listen(kid);

    // Without the second argument the pause stops at the layer itself, and its child goes on
    // hearing.
    dispatcher()->pauseEventListenersForTarget(layer);
    game.tap(1, 1);
    EXPECT_EQ(beganOrder(log), (std::vector<std::string>{"kid"}));

    log.clear();
    dispatcher()->pauseEventListenersForTarget(layer, true);
    game.tap(1, 1);
    EXPECT_TRUE(log.empty());

    // The layer was paused twice by now and is resumed once. That is enough for it to hear again,
    // so pauses are not counted.
    dispatcher()->resumeEventListenersForTarget(layer, true);
    game.tap(1, 1);
    EXPECT_EQ(beganOrder(log), (std::vector<std::string>{"kid", "layer"}));
}

TEST_F(EventTest, ListenerPausedByAnEarlierCallbackIsNotCalled) {
    layer->setName("layer");
    listen(layer);
    Node* top = child(layer, "top");
    auto l = recorder(log, "top");
    // Copied out before the callback is overwritten, since the new one still calls it to write the
    // log.
    auto inner = l->onTouchBegan;
    l->onTouchBegan = [inner, this](engine::Touch* t, engine::Event* e) {
        // The top listener hears first, so the layer is paused while this same touch is on its way
        // to it. The dispatcher must look at the pause again before each call; a list of hearers
        // fixed at the start would still log "layer:began".
        dispatcher()->pauseEventListenersForTarget(layer);
        return inner(t, e);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    game.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:ended"}));
}

TEST_F(EventTest, DisabledListenerIsSkipped) {
    layer->setName("layer");
    auto l = recorder(log, "layer");
    // Switched off on the listener itself and not through its node, so this does not depend on
    // pausing.
    l->setEnabled(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    game.tap(1, 1);
    EXPECT_TRUE(log.empty());
}

// --- scenes and fades ---------------------------------------------------------------

TEST_F(EventTest, NoTouchReachesEitherSceneDuringAFade) {
    layer->setName("old");
    listen(layer);
    auto next = Scene::create();
    auto* newLayer = next->add(engine::Layer::create());
    newLayer->setName("new");
    // The listener is added while its scene is not running yet; it has to work once the scene is,
    // as the last tap shows.
    listen(newLayer);
    game.director()->replaceScene(std::move(next), 1.0f);

    // One tap at the very start of the fade and one halfway, when the screen is black. Neither the
    // scene going out nor the one coming in may hear them.
    game.tap(1, 1);
    game.frames(30);
    game.tap(1, 1);
    EXPECT_TRUE(log.empty());

    // Together with the 30 before, 61 frames, one past the end of the 60-frame fade.
    game.frames(31);  // the fade is over
    ASSERT_FALSE(game.director()->isFading());
    game.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"new:began", "new:ended"}));
}

TEST_F(EventTest, TouchHeldAcrossAFadeIsDropped) {
    layer->setName("old");
    listen(layer);
    game.down(1, 1);
    auto next = Scene::create();
    next->add(engine::Layer::create());
    game.director()->replaceScene(std::move(next), 0.5f);
    // The fade takes 30 frames, so by now the old scene is gone along with its listener. The
    // finger is lifted after that, which is why the log has no "old:dropped" line.
    game.frames(40);
    game.move(2, 2);
    game.up(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"old:began"}));
}

TEST_F(EventTest, ReplacingTheSceneInBeganStopsTheOldSceneHearing) {
    layer->setName("low");
    listen(layer);
    Node* top = child(layer, "top");
    auto l = EventListenerTouchOneByOne::create();
    // Claims without swallowing, so the layer below would be next to hear this touch if its scene
    // were still running. This listener writes nothing, and any line in the log would come from
    // the layer.
    l->onTouchBegan = [](engine::Touch*, engine::Event*) {
        auto next = Scene::create();
        next->add(engine::Layer::create());
        engine::Director::getInstance()->replaceScene(std::move(next));
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    game.down(1, 1);
    game.up(1, 1);
    game.frames(1);
    EXPECT_TRUE(log.empty());
}

// --- keys -------------------------------------------------------------------------

TEST_F(EventTest, KeysReachEveryKeyboardListenerTopFirst) {
    std::vector<std::string> heard;
    // The name is copied into both callbacks because the parameter ends with this call, while the
    // list is shared by reference.
    auto keyListener = [&heard](const std::string& name) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [&heard, name](KeyCode k, engine::Event*) {
            heard.push_back(name + ":down:" + std::to_string(static_cast<int>(k)));
        };
        l->onKeyReleased = [&heard, name](KeyCode k, engine::Event*) {
            heard.push_back(name + ":up:" + std::to_string(static_cast<int>(k)));
        };
        return l;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("layer"), layer);
    Node* top = child(layer, "top");
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("top"), top);
    Node* paused = child(layer, "paused", -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyListener("paused"), paused);
    // Pausing a node silences its keyboard listeners just as it does its touch listeners.
    dispatcher()->pauseEventListenersForTarget(paused);
    listen(layer);  // a touch listener on the same node does not hear keys

    game.keyBack();
    // The key press goes to both listeners before the release goes to either. Key callbacks return
    // nothing, so an upper listener cannot claim a key and keep it from those below.
    EXPECT_EQ(heard, (std::vector<std::string>{"top:down:6", "layer:down:6", "top:up:6", "layer:up:6"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, KeysStillArriveDuringAFade) {
    auto next = Scene::create();
    auto* newLayer = next->add(engine::Layer::create());
    int presses = 0;
    auto l = EventListenerKeyboard::create();
    l->onKeyPressed = [&presses](KeyCode, engine::Event*) { ++presses; };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, newLayer);
    game.director()->replaceScene(std::move(next), 1.0f);
    // 10 of the fade's 60 frames: well inside it, where a touch would be held back. The incoming
    // scene hears the key all the same.
    game.frames(10);
    ASSERT_TRUE(game.director()->isFading());
    game.keyBack();
    EXPECT_EQ(presses, 1);
}

TEST_F(EventTest, ListenersDieWithTheirNode) {
    Node* doomed = child(layer, "doomed");
    // A weak pointer sees whether the listener is gone without keeping it alive. The block below
    // gives up the test's own strong reference for the same reason.
    std::weak_ptr<EventListenerTouchOneByOne> weak;
    {
        auto l = recorder(log, "doomed");
        weak = l;
        dispatcher()->addEventListenerWithSceneGraphPriority(l, doomed);
    }
    // The listener claims this touch, so a claim on it is still open when its node is destroyed.
    game.down(1, 1);
    // Replace the scene: the node and its listener go; the claim must not dangle.
    auto next = Scene::create();
    next->add(engine::Layer::create());
    game.director()->replaceScene(std::move(next));
    // A scene replaced without a fade may live on until the end of the frame, so one frame has to
    // pass before the listener is expected to be gone.
    game.frames(1);
    EXPECT_TRUE(weak.expired());
    // The finger is still down as far as the dispatcher knows. Its move and lift must pass over
    // the dead claim, and the log stays at the one line from before.
    game.move(2, 2);
    game.up(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"doomed:began"}));
}

}  // namespace
