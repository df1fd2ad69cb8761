/*
 * Pins down the text form of the node dump, first the exact fields and number format of single
 * lines, then the order and depths of a whole tree. Nodes are built directly, without the game
 * harness, and the tree test cuts the lines down to depth and name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Node.h"
#include "platform/headless/NodeDump.h"

using namespace engine;

namespace {

// A node that shows a picture without loading one.
class Picture : public Node {
public:
    explicit Picture(std::string file) : file_(std::move(file)) {}
    // Supplies the picture= field of the dump; a plain Node shows "-" there.
    std::string getPictureName() const override { return file_; }

private:
    std::string file_;
};

std::unique_ptr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

TEST(NodeDump, LineFormat) {
    Picture wound("L1_wound 01.png");
    wound.setName("wound");
    wound.setPosition(1.5f, -2);
    wound.setContentSize({10, 20.25f});
    wound.setScale(0.5f, 2);
    wound.setRotation(-90);
    wound.setLocalZOrder(-3);
    wound.setVisible(false);
    wound.setOpacity(128);
    // Spaces would split the fields, so they become '_'.
    EXPECT_EQ(platform::dumpLine(wound, 4),
              "node 4 wound picture=L1_wound_01.png pos=1.5,-2 size=10,20.25 scale=0.5,2 rot=-90 z=-3 visible=0 "
              "opacity=128");

    Node plain;
    EXPECT_EQ(platform::dumpLine(plain, 0),
              "node 0 - picture=- pos=0,0 size=0,0 scale=1,1 rot=0 z=0 visible=1 opacity=255");

    Node tiny;
    // Numbers carry six significant digits: 123456789 turns into 1.23457e+08, while 0.000125 still
    // fits in plain notation.
    tiny.setPosition(0.000125f, 123456789.0f);
    EXPECT_EQ(platform::dumpLine(tiny, 1),
              "node 1 - picture=- pos=0.000125,1.23457e+08 size=0,0 scale=1,1 rot=0 z=0 visible=1 opacity=255");
}

// Children with a negative z come before their parent, the others after it, and equals keep their
// order of arrival.
TEST(NodeDump, TreeInDrawingOrderWithDepths) {
    Node root;
    root.setName("root");
    Node* front = root.addChild(named("front"), 2);
    root.addChild(std::make_unique<Picture>("bg.png"), -1)->setName("back");
    Node* mid = root.addChild(named("mid"), 0);
    root.addChild(named("mid2"), 0);
    front->addChild(named("frontBehind"), -5);
    front->addChild(named("frontTop"), 1);
    mid->addChild(named("midChild"));
    // Re-ordering moves a child after its equals.
    root.reorderChild(mid, 0);

    std::vector<std::string> names;
    for (const std::string& line : platform::dumpTree(root)) {
        // "node DEPTH NAME picture=..." -> "DEPTH NAME"
        const size_t pic = line.find(" picture=");
        // Skips the five characters of "node " and stops before the picture field.
        names.push_back(line.substr(5, pic - 5));
    }
    // A subtree stays together: frontBehind has z -5 but still follows midChild, because its
    // parent front (z 2) is drawn after mid (z 0).
    const std::vector<std::string> want = {"1 back",     "0 root",        "1 mid2",  "1 mid",
                                           "2 midChild", "2 frontBehind", "1 front", "2 frontTop"};
    EXPECT_EQ(names, want);
}

}  // namespace
