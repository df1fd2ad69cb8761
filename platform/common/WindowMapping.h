#pragma once
// Pure geometry of the window hosts: the default window size and the mapping
// of window coordinates to view (frame) pixels.
#include "engine/Geometry.h"

namespace platform {

// Default portrait window for a display's usable area: 90 % of its height at
// a 9:16 phone shape, narrowed (keeping the shape) when the area is too narrow.
engine::Size defaultWindowSize(engine::Size usableArea);

// A point in window coordinates (what SDL reports for the mouse) to view
// pixels, origin top left. On HiDPI screens the drawable holds more pixels
// than the window has coordinates; the frame is the drawable.
engine::Vec2 windowToView(engine::Vec2 windowPoint, engine::Size windowSize, engine::Size drawableSize);

// A finger position (SDL's normalised 0..1 over the window) to view pixels.
engine::Vec2 fingerToView(engine::Vec2 normalised, engine::Size drawableSize);

}  // namespace platform
