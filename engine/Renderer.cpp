#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/Texture.h"

namespace engine {

uint32_t screenPixelFormat() {
    return SDL_PIXELFORMAT_XRGB8888;
}

struct Renderer::Impl {
    float scale = 1;
    float frameHeight = 0;
    float frameWidth = 0;  // 0: unknown, nothing is skipped for lying beside the frame
    // The batch being built: all its quads share one texture (null for fills),
    // its blend mode and the clip that is current.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    // Clips in pixels; an empty rectangle means everything is clipped away.
    std::vector<SDL_Rect> clips;

    SDL_FPoint toPixels(Vec2 design) const { return {design.x * scale, frameHeight - design.y * scale}; }

    SDL_Rect clipToPixels(const Rect& r) const {
        const int x0 = static_cast<int>(std::lround(r.getMinX() * scale));
        const int x1 = static_cast<int>(std::lround(r.getMaxX() * scale));
        const int y0 = static_cast<int>(std::lround(frameHeight - r.getMaxY() * scale));
        const int y1 = static_cast<int>(std::lround(frameHeight - r.getMinY() * scale));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // Corners arrive as bottom-left, bottom-right, top-right, top-left. Split
    // along the bottom-right/top-left diagonal: that is the pair of triangles
    // SDL's software renderer recognises as a rectangle and blits exactly;
    // other splits go through its triangle rasteriser, which draws one half
    // visibly shifted.
    void pushQuadIndices(int base) {
        for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
    }

    static bool axisAligned(const SDL_FPoint (&p)[4]) {
        return (p[0].y == p[1].y && p[0].x == p[3].x) || (p[0].x == p[1].x && p[0].y == p[3].y);
    }

    // A quad of any rotation (and mirroring) as one SDL_RenderCopyEx.
    static void blitRotated(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint (&p)[4], const Rect& source,
                            Color3B color, uint8_t opacity) {
        const float w = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
        const float h = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
        // From the bottom edge to the left one an upright picture turns the
        // other way round than a mirrored one; a mirrored picture is flipped
        // and turned by its reversed bottom edge.
        const float turn = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
        const bool mirrored = turn > 0;
        const float ex = mirrored ? p[0].x - p[1].x : p[1].x - p[0].x;
        const float ey = mirrored ? p[0].y - p[1].y : p[1].y - p[0].y;
        const double degrees = std::atan2(ey, ex) * 180.0 / M_PI;
        const SDL_FPoint centre{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
        const SDL_FRect dest{centre.x - w / 2, centre.y - h / 2, w, h};
        const SDL_Rect src{static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
                           static_cast<int>(std::lround(source.size.width)),
                           static_cast<int>(std::lround(source.size.height))};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, opacity);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(sdl, texture, &src, &dest, degrees, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }

    bool clippedAway() const { return !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0); }

    // A quad (pixel corners) that can colour no pixel: of no area (a sprite
    // scaled to 0), or wholly off the frame or its clip, a pixel of margin
    // left for SDL's rounding.
    bool coversNothing(const SDL_FPoint (&p)[4]) const {
        const float twiceArea = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[3].x - p[0].x) * (p[1].y - p[0].y);
        if (twiceArea == 0 && (p[2].x - p[1].x) * (p[3].y - p[1].y) == (p[3].x - p[1].x) * (p[2].y - p[1].y))
            return true;
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const SDL_FPoint& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        float left = 0, top = 0, right = frameWidth, bottom = frameHeight;
        if (!clips.empty()) {
            const SDL_Rect& c = clips.back();
            left = static_cast<float>(c.x), top = static_cast<float>(c.y);
            right = static_cast<float>(c.x + c.w), bottom = static_cast<float>(c.y + c.h);
        } else if (frameWidth <= 0) {
            return false;
        }
        return x1 < left - 1 || x0 > right + 1 || y1 < top - 1 || y0 > bottom + 1;
    }
};

Renderer::Renderer(SDL_Renderer* sdl, float scale, float frameHeight, uint32_t targetFormat)
    : impl_(std::make_unique<Impl>()), sdl_(sdl), targetFormat_(targetFormat), textures_(sdl, targetFormat) {
    setView(scale, frameHeight);
    // Untextured geometry (fills, the fade) blends by the renderer's draw mode.
    if (sdl_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::setView(float scale, float frameHeight) {
    flush();
    impl_->scale = scale;
    impl_->frameHeight = frameHeight;
    int w = 0, h = 0;
    impl_->frameWidth = sdl_ && SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 ? static_cast<float>(w) : 0;
}

// Whatever is still batched is drawn, so a renderer that goes out of scope
// never loses its last quads; its textures go after that.
Renderer::~Renderer() {
    flush();
}

void Renderer::recordInto(DrawList* list) {
    flush();
    record_ = list;
}

void Renderer::prepare(Node& root, double seconds) {
    // A frame built into a list is drawn later by a renderer that prepares.
    if (!sdl_ || record_) return;
    flush();
    preparing_ = true;
    prepareUntil_ = SDL_GetPerformanceCounter() + static_cast<uint64_t>(seconds * SDL_GetPerformanceFrequency());
    root.visit(*this, AffineTransform::identity(), 255);
    preparing_ = false;
}

void Renderer::clear() {
    flush();
    if (record_) {
        record_->clear();
        return;
    }
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
}

void Renderer::drawTexture(Texture& texture, const AffineTransform& world, Color3B color, uint8_t opacity) {
    drawTextureRect(texture, Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())),
                    world, color, opacity);
}

void Renderer::drawTextureRect(Texture& texture, const Rect& source, const AffineTransform& world, Color3B color,
                               uint8_t opacity) {
    if (preparing_) {
        if (!textures_.isUploaded(texture) && texture.decoded() && SDL_GetPerformanceCounter() < prepareUntil_)
            textures_.uploadSome(texture, prepareUntil_);
        return;
    }
    if (texture.empty() || opacity == 0 || !sdl_ || impl_->clippedAway()) return;
    const float texW = static_cast<float>(texture.width());
    const float texH = static_cast<float>(texture.height());
    if (texW <= 0 || texH <= 0 || source.size.width <= 0 || source.size.height <= 0) return;
    // Content space is in design units, a dense texture's pixels a fraction of one.
    const float density = static_cast<float>(texture.density());
    const float w = source.size.width / density;
    const float h = source.size.height / density;
    // Content space has y up, texture rows run top down: content y = h is the
    // source rectangle's top row.
    const float u0 = source.origin.x / texW;
    const float u1 = (source.origin.x + source.size.width) / texW;
    const float vTop = source.origin.y / texH;
    const float vBottom = (source.origin.y + source.size.height) / texH;
    const SDL_Color c{color.r, color.g, color.b, opacity};
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = impl_->toPixels(world.apply(corners[i]));
    if (impl_->coversNothing(at)) return;

    SDL_Texture* sdlTexture = textures_.copyOf(texture);
    if (!sdlTexture) return;
    if (targetFormat_ != 0 && !record_ && !impl_->axisAligned(at)) {
        flush();
        impl_->blitRotated(sdl_, sdlTexture, at, source, color, opacity);
        ++drawCalls_;
        return;
    }
    // An opaque picture at full opacity is copied: the same pixels as
    // blending it, without the per-pixel arithmetic.
    const SDL_BlendMode blend = opacity == 255 && texture.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (sdlTexture != impl_->batchTexture || blend != impl_->batchBlend) flush();
    impl_->batchTexture = sdlTexture;
    impl_->batchBlend = blend;
    const int base = static_cast<int>(impl_->vertices.size());
    for (int i = 0; i < 4; ++i) impl_->vertices.push_back({at[i], c, uv[i]});
    impl_->pushQuadIndices(base);
}

void Renderer::fillRect(const Rect& designRect, Color3B color, uint8_t opacity) {
    if (preparing_ || opacity == 0 || !sdl_ || impl_->clippedAway()) return;
    if (designRect.size.width <= 0 || designRect.size.height <= 0) return;
    if (impl_->batchTexture != nullptr) flush();
    const SDL_Color c{color.r, color.g, color.b, opacity};
    const Vec2 corners[4] = {{designRect.getMinX(), designRect.getMinY()},
                             {designRect.getMaxX(), designRect.getMinY()},
                             {designRect.getMaxX(), designRect.getMaxY()},
                             {designRect.getMinX(), designRect.getMaxY()}};
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = impl_->toPixels(corners[i]);
    if (impl_->coversNothing(at)) return;
    const int base = static_cast<int>(impl_->vertices.size());
    for (const SDL_FPoint& p : at) impl_->vertices.push_back({p, c, {0, 0}});
    impl_->pushQuadIndices(base);
}

void Renderer::pushClip(const Rect& designRect) {
    if (preparing_) return;
    flush();
    SDL_Rect pixels = impl_->clipToPixels(designRect);
    if (!impl_->clips.empty()) {
        SDL_Rect both;
        if (SDL_IntersectRect(&impl_->clips.back(), &pixels, &both) == SDL_TRUE)
            pixels = both;
        else
            pixels = {0, 0, 0, 0};
    }
    impl_->clips.push_back(pixels);
    // An empty clip is not handed to SDL (some backends read w = 0 as "no
    // clip"); the draws are dropped here instead.
    if (sdl_ && !record_ && pixels.w > 0 && pixels.h > 0) SDL_RenderSetClipRect(sdl_, &pixels);
}

void Renderer::popClip() {
    if (preparing_ || impl_->clips.empty()) return;
    flush();
    impl_->clips.pop_back();
    if (!sdl_ || record_) return;
    if (impl_->clips.empty())
        SDL_RenderSetClipRect(sdl_, nullptr);
    else if (!impl_->clippedAway())
        SDL_RenderSetClipRect(sdl_, &impl_->clips.back());
}

void Renderer::flush() {
    if (impl_->indices.empty()) {
        impl_->vertices.clear();
        impl_->batchTexture = nullptr;
        impl_->batchBlend = SDL_BLENDMODE_BLEND;
        return;
    }
    if (record_) {
        DrawList::Batch batch;
        batch.texture = impl_->batchTexture;
        batch.blend = impl_->batchBlend;
        batch.firstVertex = static_cast<int>(record_->vertices.size());
        batch.vertexCount = static_cast<int>(impl_->vertices.size());
        batch.firstIndex = static_cast<int>(record_->indices.size());
        batch.indexCount = static_cast<int>(impl_->indices.size());
        batch.clipped = !impl_->clips.empty();
        if (batch.clipped) batch.clip = impl_->clips.back();
        record_->batches.push_back(batch);
        record_->vertices.insert(record_->vertices.end(), impl_->vertices.begin(), impl_->vertices.end());
        record_->indices.insert(record_->indices.end(), impl_->indices.begin(), impl_->indices.end());
    } else if (sdl_) {
        // The texture's blend mode is read as the batch is handed over.
        if (impl_->batchTexture) SDL_SetTextureBlendMode(impl_->batchTexture, impl_->batchBlend);
        SDL_RenderGeometry(sdl_, impl_->batchTexture, impl_->vertices.data(), static_cast<int>(impl_->vertices.size()),
                           impl_->indices.data(), static_cast<int>(impl_->indices.size()));
        ++drawCalls_;
    }
    impl_->vertices.clear();
    impl_->indices.clear();
    impl_->batchTexture = nullptr;
    impl_->batchBlend = SDL_BLENDMODE_BLEND;
}

}  // namespace engine
