// Handles to nodes: null once the node is destroyed, however they were copied
// or converted, and a use after that a stop that names the node, never a read
// of freed memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Director.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using engine::Node;
using engine::NodeLink;
using engine::NodeRef;
using engine::Sprite;

namespace {

// A running scene with one sprite named "wound" in its layer.
NodeRef<Sprite> runWound(testing_support::GameHarness& game) {
    auto scene = engine::Scene::create();
    auto* layer = scene->add(engine::Layer::create());
    NodeRef<Sprite> wound = layer->add(Sprite::create("son.png"));
    wound->setName("wound");
    game.run(std::move(scene));
    game.frames(1);
    return wound;
}

}  // namespace

TEST(NodeRef, TurnsNullWhenItsNodeIsDestroyed) {
    testing_support::GameHarness game;
    NodeRef<Sprite> wound = runWound(game);
    NodeRef<Sprite> copy = wound;
    NodeRef<Node> asNode = copy;
    ASSERT_TRUE(wound);
    EXPECT_EQ(asNode.get(), wound.get());
    EXPECT_TRUE(copy == wound);
    EXPECT_TRUE(NodeLink::heldAfterDestruction().empty());

    engine::Director::reset();  // the scene goes, and its nodes with it
    for (const NodeRef<Node>& h : {NodeRef<Node>(wound), NodeRef<Node>(copy), asNode}) {
        EXPECT_FALSE(h);
        EXPECT_TRUE(h.gone());
        EXPECT_EQ(h.get(), nullptr);
        EXPECT_TRUE(h == nullptr);
    }
    // A handle that outlives its node is a fault of whoever keeps it: the
    // stress runs hear of it until the last such handle lets go.
    EXPECT_EQ(NodeLink::heldAfterDestruction(), std::vector<std::string>{"wound (Sprite)"});
    wound = nullptr;
    copy = {};
    EXPECT_EQ(NodeLink::heldAfterDestruction().size(), 1u);
    asNode = nullptr;
    EXPECT_TRUE(NodeLink::heldAfterDestruction().empty());
}

TEST(NodeRefDeathTest, AUseAfterItsNodeWentStopsAndNamesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::GameHarness game;
    NodeRef<Sprite> wound = runWound(game);
    engine::Director::reset();
    const char* gone = "node handle: wound \\(Sprite\\) was used after it was destroyed";
    EXPECT_DEATH(wound->setOpacity(3), gone);
    EXPECT_DEATH(
        {
            Node* node = wound;  // passed on as a plain pointer
            node->setVisible(false);
        },
        gone);
    NodeRef<Sprite> empty;
    EXPECT_DEATH(empty->setVisible(true), "node handle: an empty handle to a Sprite was used");
}
