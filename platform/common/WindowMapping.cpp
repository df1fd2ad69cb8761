/*
 * Stateless arithmetic that sizes a portrait window and scales input points by sizes the caller
 * passes in.
 */
#include "platform/common/WindowMapping.h"

#include <cmath>

namespace platform {

engine::Size defaultWindowSize(engine::Size usableArea) {
    float height = std::floor(usableArea.height * 0.9f);
    float width = std::floor(height * 9 / 16);
    // A 400x1000 area gives 506x900, too wide, so width leads instead: 360x640.
    if (width > usableArea.width) {
        width = std::floor(usableArea.width * 0.9f);
        height = std::floor(width * 16 / 9);
    }
    // An empty or tiny area floors to zero.
    if (width < 1 || height < 1) return {540, 960};
    return {width, height};
}

engine::Vec2 windowToView(engine::Vec2 windowPoint, engine::Size windowSize, engine::Size drawableSize) {
    // Avoids dividing by zero; the point comes back unscaled.
    if (windowSize.width <= 0 || windowSize.height <= 0) return windowPoint;
    return {windowPoint.x * drawableSize.width / windowSize.width,
            windowPoint.y * drawableSize.height / windowSize.height};
}

engine::Vec2 fingerToView(engine::Vec2 normalised, engine::Size drawableSize) {
    return {normalised.x * drawableSize.width, normalised.y * drawableSize.height};
}

}  // namespace platform
