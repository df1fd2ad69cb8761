#pragma once
// Small helpers shared by the treatment-scene tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Aspects.h"
#include "GameHarness.h"
#include "app/Music.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "levels/frame/LevelSceneFrame.h"

namespace level_tests {

using testing_support::Aspect;
using testing_support::aspects;

inline std::string aspectName(const ::testing::TestParamInfo<Aspect>& info) {
    return std::string("portrait") + info.param.name;
}

// Children of `parent` showing `picture` (particle systems show their plist).
inline int countPictures(const engine::Node* parent, const std::string& picture) {
    int n = 0;
    for (const auto& child : parent->getChildren())
        if (child->getPictureName() == picture) ++n;
    return n;
}

inline int countNamed(const engine::Node* parent, const std::string& name) {
    int n = 0;
    for (const auto& child : parent->getChildren())
        if (child->getName() == name) ++n;
    return n;
}

// Names of the children in the order they were added (drawing order among
// equal z).
inline std::vector<std::string> childNames(const engine::Node* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

inline int countLogs(const std::vector<std::string>& logs, const std::string& text) {
    int n = 0;
    for (const auto& line : logs)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Counts effect events of one file, split by looping.
inline int countEffects(const std::string& file, bool loop) {
    int n = 0;
    for (const auto& e : engine::AudioEngine::getInstance()->events())
        if (e.kind == engine::AudioEvent::Effect && e.file == file && e.loop == loop) ++n;
    return n;
}

inline int countStops(unsigned id) {
    int n = 0;
    for (const auto& e : engine::AudioEngine::getInstance()->events())
        if (e.kind == engine::AudioEvent::EffectStop && e.id == id) ++n;
    return n;
}

// Base fixture: a harness at the aspect of the parameter and MUSIC back at 1
// before and after each test (it is a global that tests flip).
class SceneTest : public ::testing::TestWithParam<Aspect> {
protected:
    void SetUp() override {
        MUSIC = 1;
        h = std::make_unique<testing_support::GameHarness>(GetParam().frame);
    }
    // A new harness for the next case of a table (the old one goes first: it
    // resets the same singletons).
    void fresh() {
        h.reset();
        MUSIC = 1;
        h = std::make_unique<testing_support::GameHarness>(GetParam().frame);
    }
    void TearDown() override {
        h.reset();
        MUSIC = 1;
    }

    // Scene units of a design position in the running layout.
    engine::Vec2 at(const LevelSceneFrame* s, float x, float y) const {
        return {x * s->layoutScale.x, y * s->layoutScale.y};
    }
    void down(const LevelSceneFrame* s, float x, float y) { h->down(x * s->layoutScale.x, y * s->layoutScale.y); }
    void move(const LevelSceneFrame* s, float x, float y) { h->move(x * s->layoutScale.x, y * s->layoutScale.y); }
    void up(const LevelSceneFrame* s, float x, float y) { h->up(x * s->layoutScale.x, y * s->layoutScale.y); }
    void tap(const LevelSceneFrame* s, float x, float y) {
        down(s, x, y);
        up(s, x, y);
    }

    std::unique_ptr<testing_support::GameHarness> h;
};

}  // namespace level_tests

#define EXPECT_AT(node, p)                              \
    do {                                                \
        EXPECT_FLOAT_EQ((node)->getPositionX(), (p).x); \
        EXPECT_FLOAT_EQ((node)->getPositionY(), (p).y); \
    } while (0)

// handDown bounces on the spot, and a move made mid-jump shifts the jump's
// base by the lift of that moment: x is exact, y within one jump height.
#define EXPECT_HINT_AT(node, p)                            \
    do {                                                   \
        EXPECT_FLOAT_EQ((node)->getPositionX(), (p).x);    \
        EXPECT_NEAR((node)->getPositionY(), (p).y, 15.5f); \
    } while (0)
