#pragma once
// Small helpers shared by the menu tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ScreenSizes.h"
#include "engine/Audio.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace menus_test {

// Audio events since the last clear, by kind.
inline std::vector<engine::AudioEvent::Kind> audioKinds() {
    std::vector<engine::AudioEvent::Kind> out;
    for (const auto& e : engine::AudioEngine::getInstance()->events()) out.push_back(e.kind);
    return out;
}

// The centre of a node's box in world (= scene) space.
inline engine::Vec2 worldCentre(const engine::Node* node) {
    return node->getWorldBoxCentre();
}

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Test names for a suite parameterised by the frame alone.
inline std::string frameName(const ::testing::TestParamInfo<engine::Size>& info) {
    return "Portrait" + testing_support::aspectName(info.param);
}

inline int count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += x == s ? 1 : 0;
    return n;
}

// A touch down at `from` and its end at `to`, lifted or cancelled (the app
// went away under the finger), which is the same: the scene's touchPoint
// reads `to` and one touch-up line in `format` (x, then y) gives it.
inline void expectTouchUpLine(testing_support::GameHarness& h, const engine::Vec2& touchPoint, const char* format,
                              engine::Vec2 from, engine::Vec2 to) {
    for (auto end : {engine::TouchPhase::Ended, engine::TouchPhase::Cancelled}) {
        h.logs.clear();
        h.down(from.x, from.y);
        h.touch(end, to.x, to.y);
        expectNear(touchPoint, to, 1e-3f);
        ASSERT_EQ(h.logs.size(), 1u);
        char expected[64];
        std::snprintf(expected, sizeof expected, format, touchPoint.x, touchPoint.y);
        EXPECT_EQ(h.logs[0], expected);
    }
}

}  // namespace menus_test
