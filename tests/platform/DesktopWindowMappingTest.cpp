// Window coordinates to view pixels, and on to the game's design space, at
// the frame sizes the window host meets (plain and HiDPI windows).
#include <gtest/gtest.h>

#include "engine/GLView.h"
#include "platform/common/WindowMapping.h"

namespace {

using engine::Size;
using engine::Vec2;

struct MappingCase {
    const char* name;
    Size window;    // what SDL reports for the mouse
    Size drawable;  // the frame, in pixels
    Vec2 windowPoint;
    Vec2 view;    // expected view pixel
    Vec2 design;  // expected design point under the fixed-height policy
};

TEST(DesktopWindowMapping, WindowPointsReachTheDesignPointAtEveryFrameSize) {
    const MappingCase cases[] = {
        // 3:4 shows the whole 768 design width: pixels are design units.
        {"768x1024", {768, 1024}, {768, 1024}, {339, 613}, {339, 613}, {339, 411}},
        // 9:16 at 540x960: scale 960/1024, visible width 576.
        {"540x960", {540, 960}, {540, 960}, {0, 960}, {0, 960}, {0, 0}},
        {"540x960 top right", {540, 960}, {540, 960}, {540, 0}, {540, 0}, {576, 1024}},
        // HiDPI: the window has half as many coordinates as the drawable.
        {"HiDPI 540x960 window, 1080x1920 frame", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}, {288, 512}},
        {"HiDPI corner", {540, 960}, {1080, 1920}, {540, 960}, {1080, 1920}, {576, 0}},
        // A fractional HiDPI factor.
        {"1.5x", {400, 600}, {600, 900}, {100, 200}, {150, 300}, {150 * 1024.0f / 900, 1024 - 300 * 1024.0f / 900}},
        // A point outside the window (mouse captured during a drag) maps on linearly.
        {"outside", {384, 512}, {768, 1024}, {-10, 600}, {-20, 1200}, {-20, -176}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 view = platform::windowToView(c.windowPoint, c.window, c.drawable);
        EXPECT_FLOAT_EQ(view.x, c.view.x);
        EXPECT_FLOAT_EQ(view.y, c.view.y);

        auto glview = engine::GLView::createWithFrameSize("My Game", c.drawable);
        glview->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FIXED_HEIGHT);
        const Vec2 design = glview->viewToDesign(view);
        EXPECT_NEAR(design.x, c.design.x, 1e-3);
        EXPECT_NEAR(design.y, c.design.y, 1e-3);
    }
}

TEST(DesktopWindowMapping, DegenerateWindowSizeLeavesThePointAlone) {
    const Vec2 p = platform::windowToView({12, 34}, {0, 0}, {540, 960});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 34);
}

TEST(DesktopWindowMapping, FingersAreNormalisedOverTheFrame) {
    struct Case {
        Vec2 normalised;
        Size drawable;
        Vec2 view;
    } cases[] = {
        {{0, 0}, {540, 960}, {0, 0}},
        {{1, 1}, {540, 960}, {540, 960}},
        {{0.5f, 0.25f}, {1080, 1920}, {540, 480}},
    };
    for (const auto& c : cases) {
        const Vec2 v = platform::fingerToView(c.normalised, c.drawable);
        EXPECT_FLOAT_EQ(v.x, c.view.x);
        EXPECT_FLOAT_EQ(v.y, c.view.y);
    }
}

TEST(DesktopWindowMapping, DefaultWindowIsAPortraitPhoneThatFitsTheDisplay) {
    struct Case {
        const char* name;
        Size usable;
        Size expected;
    } cases[] = {
        {"full HD desktop minus panel", {1920, 1050}, {531, 945}},
        {"small laptop", {1366, 728}, {368, 655}},
        // Too narrow for 90 % of the height at 9:16: the width decides.
        {"tall narrow display", {400, 2000}, {360, 640}},
        {"no usable area", {0, 0}, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Size s = platform::defaultWindowSize(c.usable);
        EXPECT_FLOAT_EQ(s.width, c.expected.width);
        EXPECT_FLOAT_EQ(s.height, c.expected.height);
        EXPECT_LE(s.width, c.usable.width > 0 ? c.usable.width : s.width);
        EXPECT_LE(s.height, c.usable.height > 0 ? c.usable.height : s.height);
    }
}

}  // namespace
