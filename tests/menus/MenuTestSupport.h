#pragma once
// Small helpers shared by the menu tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace menus_test
