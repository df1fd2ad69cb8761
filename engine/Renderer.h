#pragma once
// Batched textured triangles through SDL_RenderGeometry. Design space (origin
// bottom left) is mapped to pixels (origin top left) by the view's scale.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RendererTextures.h"

struct SDL_Renderer;

namespace engine {

class Texture;
struct DrawList;

// The pixel format of a window's surface under X11 (XRGB8888): SDL's
// software renderer has fast blitting and blending paths for it, where a
// format no window uses (RGBA32) falls to slow generic ones. An offscreen
// target that stands for the screen uses it.
uint32_t screenPixelFormat();

class Renderer {
public:
    // scale: pixels per design unit; frameHeight in pixels. targetFormat:
    // the pixel format SDL's software renderer draws into when a host that
    // shows the frame knows it; textures are then uploaded in that format,
    // and rotated quads are drawn as rotated blits (SDL_RenderCopyEx, for a
    // small sprite a fraction of its triangle rasteriser's time; its edge
    // pixels differ a little). 0 keeps the pictures' own format and SDL's
    // triangles (the headless shots, the record of what the game draws).
    // The textures it makes of pictures are its own and go with it; the SDL
    // renderer must outlive it.
    Renderer(SDL_Renderer* sdl, float scale, float frameHeight, uint32_t targetFormat = 0);
    ~Renderer();
    SDL_Renderer* sdl() const { return sdl_; }
    // The view changed size: the same textures, drawn at a new scale into a
    // frame of a new height.
    void setView(float scale, float frameHeight);
    RendererTextures& textures() { return textures_; }

    void clear();
    // A quad of the whole texture under `world` (content rect 0..w, 0..h).
    void drawTexture(Texture& texture, const AffineTransform& world, Color3B color, uint8_t opacity);
    // A sub-rectangle of a texture (x, y, w, h in texture pixels, origin top
    // left), drawn w / density by h / density units large.
    void drawTextureRect(Texture& texture, const Rect& source, const AffineTransform& world, Color3B color,
                         uint8_t opacity);
    // Untextured quad in design space.
    void fillRect(const Rect& designRect, Color3B color, uint8_t opacity);
    // Clip to a design-space rectangle (nested clips intersect).
    void pushClip(const Rect& designRect);
    void popClip();
    void flush();
    // Number of SDL_RenderGeometry calls so far (batching check).
    int drawCalls() const { return drawCalls_; }
    // While a list is set, batches (with their clips) go into it instead of
    // to SDL, and clear() only empties it: a frame built but not drawn, which
    // can then be drawn on its own. Textures are still
    // uploaded to the SDL renderer. Null draws again.
    void recordInto(DrawList* list);
    // Uploads the textures `root` would draw and this renderer does not have
    // yet, those whose pixels are decoded, for at most about `seconds` (at
    // least a band of one; a large one goes up over several calls); draws
    // nothing. Does nothing while recording into a list.
    void prepare(Node& root, double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SDL_Renderer* sdl_;
    uint32_t targetFormat_ = 0;
    RendererTextures textures_;
    int drawCalls_ = 0;
    DrawList* record_ = nullptr;
    bool preparing_ = false;
    uint64_t prepareUntil_ = 0;  // performance counter
};

}  // namespace engine
