#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

    // How a quad of any rotation (and mirroring) lies, as SDL_RenderCopyEx
    // takes it: its size, centre, turn (degrees clockwise) and whether it is
    // flipped.
    struct Turned {
        float w = 0, h = 0;
        SDL_FPoint centre{};
        double degrees = 0;
        bool mirrored = false;
    };
    static Turned turnedQuad(const SDL_FPoint (&p)[4]) {
        Turned t;
        t.w = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
        t.h = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
        // From the bottom edge to the left one an upright picture turns the
        // other way round than a mirrored one; a mirrored picture is flipped
        // and turned by its reversed bottom edge.
        const float turn = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
        t.mirrored = turn > 0;
        const float ex = t.mirrored ? p[0].x - p[1].x : p[1].x - p[0].x;
        const float ey = t.mirrored ? p[0].y - p[1].y : p[1].y - p[0].y;
        t.degrees = std::atan2(ey, ex) * 180.0 / M_PI;
        t.centre = {(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
        return t;
    }

    // A quad of any rotation (and mirroring) as one SDL_RenderCopyEx.
    static DrawList::Batch turnedCopy(SDL_Texture* texture, const SDL_FPoint (&p)[4], const Rect& source,
                                      SDL_Color color) {
        const Turned t = turnedQuad(p);
        DrawList::Batch b;
        b.kind = DrawList::Batch::Kind::TurnedCopy;
        b.texture = texture;
        b.source = {static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
                    static_cast<int>(std::lround(source.size.width)),
                    static_cast<int>(std::lround(source.size.height))};
        b.dest = {t.centre.x - t.w / 2, t.centre.y - t.h / 2, t.w, t.h};
        b.degrees = t.degrees;
        b.flip = t.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        b.color = color;
        return b;
    }

    // A quad of texture pixels `source` under `world`, as pixel corners (bottom
    // left, bottom right, top right, top left) and texture coordinates; false
    // when it has no size.
    bool corners(const Texture& texture, const Rect& source, const AffineTransform& world, SDL_FPoint (&at)[4],
                 SDL_FPoint (&uv)[4]) const {
        const auto texW = static_cast<float>(texture.width());
        const auto texH = static_cast<float>(texture.height());
        if (texW <= 0 || texH <= 0 || source.size.width <= 0 || source.size.height <= 0) return false;
        // Content space is in design units, a dense texture's pixels a fraction of one.
        const auto density = static_cast<float>(texture.density());
        const float w = source.size.width / density;
        const float h = source.size.height / density;
        // Content space has y up, texture rows run top down: content y = h is
        // the source rectangle's top row.
        const float u0 = source.origin.x / texW;
        const float u1 = (source.origin.x + source.size.width) / texW;
        const float vTop = source.origin.y / texH;
        const float vBottom = (source.origin.y + source.size.height) / texH;
        const Vec2 c[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        const SDL_FPoint coords[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        for (int i = 0; i < 4; ++i) {
            at[i] = toPixels(world.apply(c[i]));
            uv[i] = coords[i];
        }
        return true;
    }

    // Whether SDL's software renderer would copy the picture unscaled into
    // this quad: upright and unmirrored, its size (from the top left corner
    // to the bottom right, truncated, as SDL takes it) the picture's. A
    // resampled picture is also copied into a quad a pixel larger or smaller
    // (a sum of floats one side of a whole number or the other).
    static bool oneToOne(const SDL_FPoint (&p)[4], const TextureCopy& copy, bool resampled) {
        if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) return false;
        if (p[1].x <= p[3].x || p[1].y <= p[3].y) return false;
        const int w = static_cast<int>(p[1].x - p[3].x), h = static_cast<int>(p[1].y - p[3].y);
        if (w == copy.width && h == copy.height) return true;
        return resampled && std::abs(w - copy.width) <= 1 && std::abs(h - copy.height) <= 1;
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
    SDL_RendererInfo info;
    software_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    if (black_) SDL_DestroyTexture(black_);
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

bool Renderer::uploadAhead(Texture& picture, double seconds) {
    if (!sdl_ || record_ || !picture.decoded()) return false;
    if (picture.empty() || textures_.isUploaded(picture)) return true;
    textures_.uploadSome(picture,
                         SDL_GetPerformanceCounter() + static_cast<uint64_t>(seconds * SDL_GetPerformanceFrequency()));
    return textures_.isUploaded(picture);
}

void Renderer::clear() {
    flush();
    textures_.newFrame();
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
        prepareTexture(texture, source, world);
        return;
    }
    if (texture.empty() || opacity == 0 || !sdl_ || impl_->clippedAway()) return;
    SDL_FPoint at[4], uv[4];
    if (!impl_->corners(texture, source, world, at, uv) || impl_->coversNothing(at)) return;
    const SDL_Color c{color.r, color.g, color.b, opacity};
    if (record_) record_->sprites.push_back({&texture, source, {at[0], at[1], at[2], at[3]}, c});
    // An opaque picture at full opacity is copied: the same pixels as
    // blending it, without the per-pixel arithmetic.
    const SDL_BlendMode blend = opacity == 255 && texture.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (isWhole(texture, source)) {
        const TextureCopy* copy = textures_.pieces(texture);
        if (!copy || copy->kept.w <= 0) return;  // nothing to draw, or nothing but clear pixels
        if (impl_->oneToOne(at, *copy, texture.resampled())) {
            drawPieces(*copy, at, c, blend);
            return;
        }
    }
    // Drawn at another size than its own, or a part of it: the whole picture
    // in one texture, scaled by SDL.
    SDL_Texture* sdlTexture = textures_.copyOf(texture);
    if (!sdlTexture) return;
    if (targetFormat_ != 0 && !impl_->axisAligned(at)) {
        const float acrossSampled = static_cast<float>(texture.sampledWidth()) / static_cast<float>(texture.width());
        const float downSampled = static_cast<float>(texture.sampledHeight()) / static_cast<float>(texture.height());
        const Rect sampled(source.origin.x * acrossSampled, source.origin.y * downSampled,
                           source.size.width * acrossSampled, source.size.height * downSampled);
        submit(impl_->turnedCopy(sdlTexture, at, sampled, c));
        return;
    }
    pushQuad(sdlTexture, blend, at, uv, c);
}

void Renderer::submit(DrawList::Batch batch) {
    flush();
    ++drawCalls_;
    batch.clipped = !impl_->clips.empty();
    if (batch.clipped) batch.clip = impl_->clips.back();
    if (record_) {
        record_->batches.push_back(batch);
        return;
    }
    submitBatch(sdl_, batch, frameSurface(), stamps_.data());
}

void Renderer::submitBatch(SDL_Renderer* sdl, const DrawList::Batch& b, SDL_Surface* frame, const Stamp* stamps) {
    if (b.kind == DrawList::Batch::Kind::TurnedCopy) {
        SDL_SetTextureColorMod(b.texture, b.color.r, b.color.g, b.color.b);
        SDL_SetTextureAlphaMod(b.texture, b.color.a);
        SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(sdl, b.texture, &b.source, &b.dest, b.degrees, nullptr, b.flip);
        SDL_SetTextureColorMod(b.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.texture, 255);
    } else if (b.kind == DrawList::Batch::Kind::Stamps && frame) {
        // What SDL has queued goes into the frame first.
        SDL_RenderFlush(sdl);
        const SDL_Rect all{0, 0, frame->w, frame->h};
        if (SDL_MUSTLOCK(frame)) SDL_LockSurface(frame);
        composite(frame, b.clipped ? b.clip : all, stamps + b.firstStamp, static_cast<size_t>(b.stampCount));
        if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
    }
}

SDL_Surface* Renderer::frameSurface() const {
    if (frame_) return frame_;
    if (!software_ || targetFormat_ == 0) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void Renderer::setFrame(SDL_Surface* frame) {
    frame_ = frame;
}

void Renderer::drawSprites(Texture& texture, const std::vector<SpriteQuad>& quads) {
    if (quads.empty()) return;
    SDL_Surface* frame = preparing_ || !sdl_ ? nullptr : frameSurface();
    // Blended into the frame where it is a 32-bit layout with colours in whole bytes.
    const bool blendable = frame && frame->format->BytesPerPixel == 4 && frame->format->Rshift % 8 == 0 &&
                           frame->format->Gshift % 8 == 0 && frame->format->Bshift % 8 == 0;
    if (!blendable || texture.empty() || !stampSprites(texture, quads, frame->format->format)) {
        for (const SpriteQuad& q : quads) drawTexture(texture, q.world, q.color, q.opacity);
    }
}

// Each quad as a stamp of the picture turned by the nearest of kTurns
// angles; false (nothing drawn) when a quad is sheared, mirrored or
// stretched, which a turned picture cannot stand for.
bool Renderer::stampSprites(Texture& texture, const std::vector<SpriteQuad>& quads, uint32_t layout) {
    if (impl_->clippedAway()) return true;
    const Rect whole(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    const float aspect = whole.size.width / whole.size.height;
    std::vector<Stamp>& stamps = record_ ? record_->stamps : stamps_;
    if (!record_) stamps.clear();
    const size_t first = stamps.size();
    turns_.clear();
    drawn_.clear();
    float largest = 0;
    for (const SpriteQuad& q : quads) {
        SDL_FPoint at[4], uv[4];
        if (q.opacity == 0 || !impl_->corners(texture, whole, q.world, at, uv) || impl_->coversNothing(at)) continue;
        const Impl::Turned t = Impl::turnedQuad(at);
        const float ax = at[1].x - at[0].x, ay = at[1].y - at[0].y, bx = at[3].x - at[0].x, by = at[3].y - at[0].y;
        if (t.mirrored || std::fabs(ax * bx + ay * by) > 0.01f * t.w * t.h ||
            std::fabs(t.w / t.h - aspect) > 0.01f * aspect) {
            stamps.resize(first);
            return false;
        }
        const int turn = static_cast<int>(std::lround(t.degrees * kTurns / 360.0)) % kTurns;
        const float size = std::max(t.w, t.h);
        largest = std::max(largest, size);
        stamps.push_back({nullptr, t.centre.x, t.centre.y, size, q.color.r, q.color.g, q.color.b, q.opacity});
        turns_.push_back(turn < 0 ? turn + kTurns : turn);
        if (record_)
            drawn_.push_back(
                {&texture, whole, {at[0], at[1], at[2], at[3]}, {q.color.r, q.color.g, q.color.b, q.opacity}});
    }
    if (stamps.size() == first) return true;
    // The turned pictures are made a little larger than the largest quad,
    // at one of a few sizes (so a system that shrinks keeps its pictures),
    // and no larger than the picture itself.
    const int most = std::max(texture.sampledWidth(), texture.sampledHeight());
    int size = 16;
    while (size < largest && size < most) size = static_cast<int>(std::ceil(size * 1.41421356f));
    size = std::min(size, most);
    for (size_t i = first; i < stamps.size(); ++i) {
        stamps[i].picture = textures_.turned(texture, turns_[i - first], size, layout);
        if (!stamps[i].picture) {
            stamps.resize(first);
            return false;
        }
    }
    if (record_) record_->sprites.insert(record_->sprites.end(), drawn_.begin(), drawn_.end());
    DrawList::Batch b;
    b.kind = DrawList::Batch::Kind::Stamps;
    b.firstStamp = static_cast<int>(first);
    b.stampCount = static_cast<int>(stamps.size() - first);
    submit(b);
    return true;
}

bool Renderer::isWhole(const Texture& texture, const Rect& source) {
    return source.origin.x == 0 && source.origin.y == 0 && source.size.width == static_cast<float>(texture.width()) &&
           source.size.height == static_cast<float>(texture.height());
}

// Each band at its place in the whole picture's quad, on whole pixels from
// where SDL's software renderer puts the quad's top left corner (it
// truncates): every band is copied unscaled, and the pixels are those of the
// whole picture copied there.
void Renderer::drawPieces(const TextureCopy& copy, const SDL_FPoint (&at)[4], SDL_Color color, SDL_BlendMode blend) {
    const int left = static_cast<int>(at[3].x), top = static_cast<int>(at[3].y);
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const TexturePiece& piece : copy.pieces) {
        const auto x0 = static_cast<float>(left + piece.rect.x), y0 = static_cast<float>(top + piece.rect.y);
        const auto x1 = x0 + static_cast<float>(piece.rect.w), y1 = y0 + static_cast<float>(piece.rect.h);
        const SDL_FPoint band[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        if (!impl_->coversNothing(band)) pushQuad(piece.texture, blend, band, kUv, color);
    }
}

void Renderer::pushQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&at)[4], const SDL_FPoint (&uv)[4],
                        SDL_Color color) {
    if (texture != impl_->batchTexture || blend != impl_->batchBlend) flush();
    impl_->batchTexture = texture;
    impl_->batchBlend = blend;
    const int base = static_cast<int>(impl_->vertices.size());
    for (int i = 0; i < 4; ++i) impl_->vertices.push_back({at[i], color, uv[i]});
    impl_->pushQuadIndices(base);
}

void Renderer::prepareTexture(Texture& texture, const Rect& source, const AffineTransform& world) {
    if (!texture.decoded()) {
        texture.raise();  // the scene is shown within a few frames
        return;
    }
    if (SDL_GetPerformanceCounter() >= prepareUntil_) return;
    if (!textures_.isUploaded(texture)) {
        textures_.uploadSome(texture, prepareUntil_);
        return;
    }
    // One that will be drawn at another size than its own gets its whole
    // copy now too.
    SDL_FPoint at[4], uv[4];
    if (texture.empty() || !impl_->corners(texture, source, world, at, uv) || impl_->coversNothing(at)) return;
    const TextureCopy* copy = textures_.pieces(texture);
    if (copy && copy->kept.w > 0 && !(isWhole(texture, source) && impl_->oneToOne(at, *copy, texture.resampled())))
        textures_.copyOf(texture);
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

void Renderer::darken(uint8_t opacity) {
    if (preparing_ || opacity == 0 || !sdl_ || impl_->clippedAway()) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdl_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    constexpr int kRows = 64;
    if (!black_ || blackWidth_ != width) {
        if (black_) SDL_DestroyTexture(black_);
        // In a screen's format SDL blends a band by its fast path for one
        // alpha over a whole surface. For the shots, opaque black with an
        // alpha channel, which SDL blends with the arithmetic of the blended
        // fill it replaces: the same pixels.
        const uint32_t format = targetFormat_ != 0 ? targetFormat_ : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
        black_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, width, kRows);
        blackWidth_ = width;
        if (!black_) return;
        SDL_PixelFormat* layout = SDL_AllocFormat(format);
        const std::vector<uint32_t> rows(static_cast<size_t>(width) * kRows, SDL_MapRGBA(layout, 0, 0, 0, 255));
        SDL_FreeFormat(layout);
        SDL_UpdateTexture(black_, nullptr, rows.data(), width * 4);
    }
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const SDL_Color c{255, 255, 255, opacity};
    for (int top = 0; top < height; top += kRows) {
        const auto y0 = static_cast<float>(top), y1 = static_cast<float>(std::min(height, top + kRows));
        const auto w = static_cast<float>(width);
        const SDL_FPoint band[4] = {{0, y1}, {w, y1}, {w, y0}, {0, y0}};
        const SDL_FPoint uv[4] = {{0, (y1 - y0) / kRows}, {1, (y1 - y0) / kRows}, {1, 0}, {0, 0}};
        // Wholly black is a copy (SDL blends an opaque band of a format
        // without alpha by its slowest path).
        const SDL_BlendMode mode = opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        pushQuad(black_, mode, band, y1 - y0 < kRows ? uv : kUv, c);
    }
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
