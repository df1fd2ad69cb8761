#pragma once
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

enum class ResolutionPolicy : int { EXACT_FIT = 0, NO_BORDER = 1, SHOW_ALL = 2, FIXED_HEIGHT = 3, FIXED_WIDTH = 4 };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

// The drawing surface as the game sees it: a frame size in pixels and the
// design resolution mapped onto it. The host creates and sizes it.
class GLView {
public:
    static std::unique_ptr<GLView> create(const std::string& viewName);
    static std::unique_ptr<GLView> createWithFrameSize(const std::string& viewName, Size frameSize);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // Only FIXED_HEIGHT is honoured exactly: visible height = design height,
    // visible width = design height * frame width / frame height.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Pixels per design unit.
    float getScale() const;

    // View pixels (origin top left) -> design space (origin bottom left), and back.
    Vec2 viewToDesign(Vec2 pixel) const;
    Vec2 designToView(Vec2 design) const;

private:
    std::string viewName_;
    Size frameSize_{768, 1024};
    Size designSize_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_HEIGHT;
};

}  // namespace engine
