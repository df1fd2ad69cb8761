/*
 * Checks how a view fits a 768x1024 design space to frames of other shapes, and that depth and
 * stencil bits stored through the static setter read back. Each row of the first table makes a new
 * view, applies the policy, then compares the visible size, the scale and two corners before
 * sending one point to pixels and back.
 */
#include <gtest/gtest.h>

#include "engine/GLView.h"

using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

TEST(GLViewTest, FixedHeightMapsDesignPointsToPixelsAndBack) {
    // Scale is frame height over 1024 and visible width is frame width over scale: 1920 / 1024 =
    // 1.875 and 1080 / 1.875 = 576.
    struct Case {
        Size frame;
        Size visible;
        float scale;
    } cases[] = {
        {{768, 1024}, {768, 1024}, 1},
        {{1080, 1920}, {576, 1024}, 1.875f},
        {{1536, 2048}, {768, 1024}, 2},
        {{1200, 1200}, {1024, 1024}, 1.171875f},
    };
    for (const auto& c : cases) {
        auto view = GLView::createWithFrameSize("My Game", c.frame);
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::FIXED_HEIGHT);
        const Size v = view->getVisibleSize();
        EXPECT_FLOAT_EQ(v.width, c.visible.width) << c.frame.width;
        EXPECT_FLOAT_EQ(v.height, c.visible.height) << c.frame.width;
        EXPECT_FLOAT_EQ(view->getScale(), c.scale);
        // Design origin is the bottom-left pixel; the top of the design space is pixel row 0.
        EXPECT_EQ(view->designToView({0, 0}), Vec2(0, c.frame.height));
        EXPECT_EQ(view->designToView({0, 1024}), Vec2(0, 0));
        const Vec2 p{123.5f, 456.25f};
        const Vec2 back = view->viewToDesign(view->designToView(p));
        // The trip goes through scaled floats, so it may miss by a rounding error.
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(GLViewTest, ContextAttributesAreKeptForEveryView) {
    engine::GLContextAttrs attrs;
    attrs.multisamplingCount = 0;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_EQ(GLView::create("My Game")->getViewName(), "My Game");
}
