/*
 * Maps between the frame in pixels and the design resolution. The policy fixes one axis and the
 * other follows the frame's shape, so the visible size and the scale must pick the same axis. The
 * setters only store their values and results are computed at each call, so the setters may run in
 * any order.
 */
#include "engine/GLView.h"

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
}

std::unique_ptr<GLView> GLView::create(const std::string& viewName) {
    auto view = std::make_unique<GLView>();
    view->viewName_ = viewName;
    return view;
}

std::unique_ptr<GLView> GLView::createWithFrameSize(const std::string& viewName, Size frameSize) {
    auto view = create(viewName);
    view->setFrameSize(frameSize);
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return g_contextAttrs;
}

void GLView::setFrameSize(Size pixels) {
    frameSize_ = pixels;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
}

Size GLView::getVisibleSize() const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return designSize_;
    switch (policy_) {
        case ResolutionPolicy::FIXED_WIDTH:
            // A 768x1024 design in a 1080x1920 frame gives about 768x1365 here, and 576x1024 in
            // the fixed-height branch.
            return {designSize_.width, designSize_.width * frameSize_.height / frameSize_.width};
        case ResolutionPolicy::FIXED_HEIGHT:
        default:
            // The other policies are not used by the game; they fall back to fixed height.
            return {designSize_.height * frameSize_.width / frameSize_.height, designSize_.height};
    }
}

float GLView::getScale() const {
    if (policy_ == ResolutionPolicy::FIXED_WIDTH) {
        return designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f;
    }
    return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f;
}

Vec2 GLView::viewToDesign(Vec2 pixel) const {
    float scale = getScale();
    // A frame with no extent on the fixed axis has scale 0, which cannot be divided by.
    if (scale == 0) return {0, 0};
    // y is flipped: pixel row 0 becomes the top of the visible area.
    return {pixel.x / scale, (frameSize_.height - pixel.y) / scale};
}

Vec2 GLView::designToView(Vec2 design) const {
    float scale = getScale();
    return {design.x * scale, frameSize_.height - design.y * scale};
}

}  // namespace engine
