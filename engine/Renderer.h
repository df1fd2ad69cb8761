#pragma once
// Batched textured triangles through SDL_RenderGeometry. Design space (origin
// bottom left) is mapped to pixels (origin top left) by the view's scale. A
// picture drawn at the size it was resampled to is copied band by band on
// whole pixels (SDL's fast unscaled copy), one drawn at another size from a
// copy of the whole picture, which SDL scales.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RendererTextures.h"

namespace engine {

class Texture;

// One of many quads of one picture drawn under transforms of their own (a
// particle system's): its content rectangle's transform, tint and opacity.
struct SpriteQuad {
    AffineTransform world;
    Color3B color;
    uint8_t opacity = 255;
};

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
    // Quads of one picture (a particle system's), in order. Drawing for a
    // screen in software into pixels it can reach (a window's surface, or
    // setFrame's), the renderer blends the picture, turned by the nearest
    // of kTurns angles (each turned once and kept), scaled and tinted,
    // straight into the frame: one draw for them all. Elsewhere, or when a
    // quad is sheared, mirrored or stretched, each is drawn as drawTexture
    // draws it.
    void drawSprites(Texture& texture, const std::vector<SpriteQuad>& quads);
    // The pixels SDL's software renderer draws into, for one over a plain
    // surface (a window's it finds itself); null forgets them.
    void setFrame(SDL_Surface* frame);
    // Draws a recorded batch with `sdl` as the renderer would have (stamps
    // into `frame`, from `stamps`): a frame built into a list drawn apart.
    static void submitBatch(SDL_Renderer* sdl, const DrawList::Batch& batch, SDL_Surface* frame, const Stamp* stamps);
    // Untextured quad in design space.
    void fillRect(const Rect& designRect, Color3B color, uint8_t opacity);
    // Black at `opacity` over the whole frame (the fade): copies of a band of
    // black rows, which SDL's software renderer blends faster than a quad.
    void darken(uint8_t opacity);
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
    // Uploads bands of `picture` for at most about `seconds` (at least one)
    // once its pixels are decoded, drawing nothing: a picture shown later,
    // whose first draw then only copies it. True once nothing is left to
    // upload (or nothing to draw); false while it is not decoded yet or
    // frames are recorded into a list.
    bool uploadAhead(Texture& picture, double seconds);

private:
    struct Impl;
    static bool isWhole(const Texture& texture, const Rect& source);
    void drawPieces(const TextureCopy& copy, const SDL_FPoint (&at)[4], SDL_Color color, SDL_BlendMode blend);
    void pushQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&at)[4], const SDL_FPoint (&uv)[4],
                  SDL_Color color);
    void prepareTexture(Texture& texture, const Rect& source, const AffineTransform& world);
    bool stampSprites(Texture& texture, const std::vector<SpriteQuad>& quads, uint32_t layout);
    // A batch that is not triangles, drawn now or recorded.
    void submit(DrawList::Batch batch);
    SDL_Surface* frameSurface() const;
    std::unique_ptr<Impl> impl_;
    SDL_Renderer* sdl_;
    uint32_t targetFormat_ = 0;
    RendererTextures textures_;
    int drawCalls_ = 0;
    DrawList* record_ = nullptr;
    bool software_ = false;  // SDL's software renderer
    SDL_Surface* frame_ = nullptr;
    std::vector<Stamp> stamps_;
    std::vector<int> turns_;
    std::vector<DrawList::Sprite> drawn_;
    SDL_Texture* black_ = nullptr;  // the fade's band
    int blackWidth_ = 0;
    bool preparing_ = false;
    uint64_t prepareUntil_ = 0;  // performance counter
};

}  // namespace engine
