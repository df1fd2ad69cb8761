#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using engine::Node;

namespace {

// Records each draw with the opacity it was given; no SDL renderer needed.
struct DrawLog {
    std::vector<std::string> drawn;
};

class Recorder : public Node {
public:
    Recorder(DrawLog* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void draw(engine::Renderer&, const engine::AffineTransform&, uint8_t opacity) override {
        log_->drawn.push_back(tag_ + ":" + std::to_string(opacity));
    }

private:
    DrawLog* log_;
    std::string tag_;
};

// Logs the tag alone, as the fade test asks only which scene is shown.
class RecordingLayer : public engine::Layer {
public:
    RecordingLayer(DrawLog* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void draw(engine::Renderer&, const engine::AffineTransform&, uint8_t) override { log_->drawn.push_back(tag_); }

private:
    DrawLog* log_;
    std::string tag_;
};

}  // namespace

TEST(DrawOrder, BehindChildrenThenTheNodeThenTheRestWithOpacityCascading) {
    DrawLog log;
    auto root = std::make_unique<Recorder>(&log, "root");
    auto* r = root.get();
    r->setOpacity(128);
    auto* front = r->add(std::make_unique<Recorder>(&log, "front"), 2);
    r->add(std::make_unique<Recorder>(&log, "back"), -1);
    auto* mid = r->add(std::make_unique<Recorder>(&log, "mid"), 0);
    auto* hidden = r->add(std::make_unique<Recorder>(&log, "hidden"), 1);
    hidden->add(std::make_unique<Recorder>(&log, "under-hidden"));
    // Takes its child out of the drawing too, so neither may appear in the log.
    hidden->setVisible(false);
    mid->setOpacity(51);
    // The z of -5 counts only among mid's own children: it goes behind mid, yet still after root.
    mid->add(std::make_unique<Recorder>(&log, "mid-child"), -5);
    // Unlike a hidden node, one with opacity 0 is still visited and drawn, and hands the 0 to its
    // child.
    front->setOpacity(0);
    front->add(std::make_unique<Recorder>(&log, "front-child"));

    engine::Renderer renderer(nullptr, 1, 1024);
    r->visit(renderer, engine::AffineTransform::identity(), 255);
    // Eight nodes less the hidden one and its child.
    ASSERT_EQ(log.drawn.size(), 6u);
    EXPECT_EQ(log.drawn[0], "back:128");
    EXPECT_EQ(log.drawn[1], "root:128");
    // 51 * 128 / 255 = 25.6: either rounding will do, but the child inherits exactly the parent's value.
    const std::string midOpacity = log.drawn[3].substr(log.drawn[3].find(':') + 1);
    EXPECT_TRUE(midOpacity == "25" || midOpacity == "26") << log.drawn[3];
    EXPECT_EQ(log.drawn[2], "mid-child:" + midOpacity);
    EXPECT_EQ(log.drawn[3].substr(0, 4), "mid:");
    EXPECT_EQ(log.drawn[4], "front:0");
    EXPECT_EQ(log.drawn[5], "front-child:0");
}

TEST(DrawOrder, AFadeShowsTheOldSceneFirstThenTheNewOne) {
    testing_support::GameHarness game;
    DrawLog log;
    auto first = engine::Scene::create();
    first->add(std::make_unique<RecordingLayer>(&log, "old"));
    game.run(std::move(first));
    auto second = engine::Scene::create();
    second->add(std::make_unique<RecordingLayer>(&log, "new"));
    game.director()->replaceScene(std::move(second), 1.0f);
    engine::Renderer renderer(nullptr, 1, 1024);
    struct Step {
        int frames;
        const char* shown;
    } steps[] = {{1, "old"}, {28, "old"}, {2, "new"}, {28, "new"}, {1, "new"}};
    for (const auto& s : steps) {
        game.frames(s.frames);
        // Cleared each time, so a single entry also proves that the other scene was not drawn. The
        // steps add up to frames 1, 29, 31, 59 and 60, on both sides of the midpoint at 30.
        log.drawn.clear();
        game.director()->drawScene(renderer);
        EXPECT_EQ(log.drawn, (std::vector<std::string>{s.shown})) << s.frames;
    }
    EXPECT_FALSE(game.director()->isFading());
}
