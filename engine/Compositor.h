#pragma once
// Many small turned copies of one picture (a particle system's) blended
// straight into the pixels SDL's software renderer draws into: one pass of
// plain arithmetic for the lot, where SDL turns each one into a new surface
// of its own. The picture is turned once for each of kTurns angles and kept
// so; each copy is then scaled by nearest pixels, tinted and blended.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

// Angles a picture is turned by: steps of 360 / kTurns degrees.
constexpr int kTurns = 64;

// A picture turned by one angle about its centre, at a given size:
// premultiplied, in the layout of the frame it is blended into, and for each
// row the run of pixels that are not clear.
struct TurnedPicture {
    int width = 0, height = 0;
    // Red, green and blue where the frame's layout has them, alpha in its
    // fourth byte.
    std::vector<uint32_t> pixels;
    uint32_t layout = 0;  // the frame's SDL pixel format
    struct Run {
        uint16_t first = 0, end = 0;  // [first, end): empty when equal
    };
    std::vector<Run> runs;
    float size = 0;     // the larger side of the picture, unturned, in these pixels
    uint64_t used = 0;  // the frame it was last drawn in (kept by the renderer)
    size_t bytes() const { return pixels.size() * 4 + runs.size() * sizeof(Run); }
};

// `rgba` (RGBA32) turned clockwise on the screen by `turn` steps of
// 360 / kTurns degrees, its larger side scaled to `size` pixels, sampled
// smoothly, for a frame of `layout` (a 32-bit RGB format, with or without
// alpha).
TurnedPicture turnPicture(const SDL_Surface* rgba, int turn, int size, uint32_t layout);

// One copy to blend: its centre and the length its picture's larger side is
// drawn at, in the frame's pixels, and its tint (colour and opacity).
struct Stamp {
    const TurnedPicture* picture = nullptr;
    float centreX = 0, centreY = 0;
    float size = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Blends the stamps in order into `frame` (a 32-bit surface of the layout
// their pictures were turned for), within `clip`, as SDL blends a tinted
// picture over what is there.
void composite(SDL_Surface* frame, const SDL_Rect& clip, const Stamp* stamps, size_t count);

}  // namespace engine
