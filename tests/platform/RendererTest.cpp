// The renderer draws into a surface through SDL's software renderer, the same
// path as headless screenshots; the tests read the pixels back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace {

using engine::AffineTransform;
using engine::Color3B;
using engine::Rect;
using engine::Renderer;
using engine::Texture;
using engine::Vec2;

struct Pixel {
    int r, g, b;
};

// A texture of w x h pixels whose colour is fn(x, y), rows top down.
template <class F>
std::unique_ptr<Texture> makeTexture(int w, int h, F fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel p = fn(x, y);
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, 255);
        }
    return std::make_unique<Texture>(s);
}

std::unique_ptr<Texture> solid(int w, int h, Pixel p) {
    return makeTexture(w, h, [p](int, int) { return p; });
}

AffineTransform translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

class RendererTest : public ::testing::Test {
protected:
    static constexpr int kW = 100, kH = 100;

    void SetUp() override { open(kW, kH); }

    void open(int w, int h) {
        close();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    }

    void close() {
        // Textures hold uploads made for this renderer: free them first.
        textures_.clear();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (target_) SDL_FreeSurface(target_);
        sdl_ = nullptr;
        target_ = nullptr;
    }

    void TearDown() override { close(); }

    Texture& keep(std::unique_ptr<Texture> t) {
        textures_.push_back(std::move(t));
        return *textures_.back();
    }

    Pixel at(int x, int y) {
        Uint32 value = 0;
        SDL_Rect one{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, &value, 4), 0) << SDL_GetError();
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, target_->format, &r, &g, &b, &a);
        return {r, g, b};
    }

    // Pixels (in rows y0..y1, columns x0..x1 inclusive) that match `p`.
    bool regionIs(int x0, int y0, int x1, int y1, Pixel p, int tolerance = 0) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Pixel q = at(x, y);
                if (std::abs(q.r - p.r) > tolerance || std::abs(q.g - p.g) > tolerance ||
                    std::abs(q.b - p.b) > tolerance) {
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << q.r << "," << q.g << "," << q.b
                                  << ", expected " << p.r << "," << p.g << "," << p.b;
                    return false;
                }
            }
        return true;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::vector<std::unique_ptr<Texture>> textures_;
};

constexpr Pixel kBlack{0, 0, 0};
constexpr Pixel kRed{255, 0, 0};

// A red 10x10 quad under various transforms and scales: where its pixels land.
struct PlacementCase {
    const char* name;
    float scale;
    Vec2 position;
    float rotation;
    Vec2 anchor;
    float nodeScale;
    // Expected pixel box, inclusive.
    int x0, y0, x1, y1;
};

TEST_F(RendererTest, QuadLandsAtExpectedPixels) {
    const PlacementCase cases[] = {
        // Design y up, pixel rows down: design y 30..40 is rows 60..69.
        {"at design position", 1, {20, 30}, 0, {0, 0}, 1, 20, 60, 29, 69},
        {"at the origin is the bottom left corner", 1, {0, 0}, 0, {0, 0}, 1, 0, 90, 9, 99},
        {"half scale view", 0.5f, {20, 30}, 0, {0, 0}, 1, 10, 30, 14, 34},
        {"centred anchor", 1, {50, 50}, 0, {0.5f, 0.5f}, 1, 45, 45, 54, 54},
        {"node scale 2", 1, {10, 10}, 0, {0, 0}, 2, 10, 70, 29, 89},
        // Clockwise by 90 about the position: content x runs down the screen.
        {"rotated 90", 1, {40, 40}, 90, {0, 0}, 1, 40, 60, 49, 69},
        {"rotated 180", 1, {40, 40}, 180, {0, 0}, 1, 30, 60, 39, 69},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture& red = keep(solid(10, 10, kRed));
        {
            Renderer r(sdl_, c.scale, c.scale * kH);
            r.clear();
            engine::Node node;
            node.setContentSize({10, 10});
            node.setAnchorPoint(c.anchor);
            node.setPosition(c.position);
            node.setRotation(c.rotation);
            node.setScale(c.nodeScale);
            r.drawTexture(red, node.getNodeToWorldTransform(), Color3B{}, 255);
            r.flush();
        }
        const int rows = static_cast<int>(c.scale * kH);
        EXPECT_TRUE(regionIs(c.x0, c.y0, c.x1, c.y1, kRed));
        // The first pixel beyond each edge stays black.
        if (c.x0 > 0) {
            EXPECT_TRUE(regionIs(c.x0 - 1, c.y0, c.x0 - 1, c.y1, kBlack));
        }
        if (c.x1 + 1 < kW) {
            EXPECT_TRUE(regionIs(c.x1 + 1, c.y0, c.x1 + 1, c.y1, kBlack));
        }
        if (c.y0 > 0) {
            EXPECT_TRUE(regionIs(c.x0, c.y0 - 1, c.x1, c.y0 - 1, kBlack));
        }
        if (c.y1 + 1 < rows) {
            EXPECT_TRUE(regionIs(c.x0, c.y1 + 1, c.x1, c.y1 + 1, kBlack));
        }
    }
}

TEST_F(RendererTest, PictureIsUprightAndSourceRectPicksPixels) {
    // Top rows red, bottom rows blue; left columns differ from right ones.
    Texture& quarters = keep(makeTexture(10, 10, [](int x, int y) {
        if (y < 5) return x < 5 ? Pixel{255, 0, 0} : Pixel{0, 255, 0};
        return x < 5 ? Pixel{0, 0, 255} : Pixel{255, 255, 0};
    }));
    Renderer r(sdl_, 1, kH);
    r.clear();
    r.drawTexture(quarters, translate(0, 90), Color3B{}, 255);
    // The right half of the picture only (texture pixels, origin top left).
    r.drawTextureRect(quarters, Rect(5, 0, 5, 10), translate(50, 50), Color3B{}, 255);
    // Its top right quarter.
    r.drawTextureRect(quarters, Rect(5, 0, 5, 5), translate(80, 50), Color3B{}, 255);
    r.flush();

    // Exact to the pixel: an axis-aligned quad must reach SDL's software
    // renderer as a rectangle it blits, not through its triangle rasteriser,
    // which samples one texel early inside the quad.
    // Whole picture at rows 0..9: red top left, green top right, blue bottom left.
    EXPECT_TRUE(regionIs(0, 0, 4, 4, {255, 0, 0}));
    EXPECT_TRUE(regionIs(5, 0, 9, 4, {0, 255, 0}));
    EXPECT_TRUE(regionIs(0, 5, 4, 9, {0, 0, 255}));
    EXPECT_TRUE(regionIs(5, 5, 9, 9, {255, 255, 0}));
    EXPECT_TRUE(regionIs(0, 10, 9, 10, kBlack));
    // Right half: 5 wide, design 50..60 high = rows 40..49, green over yellow.
    EXPECT_TRUE(regionIs(50, 40, 54, 44, {0, 255, 0}));
    EXPECT_TRUE(regionIs(50, 45, 54, 49, {255, 255, 0}));
    EXPECT_TRUE(regionIs(55, 40, 55, 49, kBlack));
    EXPECT_TRUE(regionIs(49, 40, 49, 49, kBlack));
    // Top right quarter: 5x5 green at design 50..55 = rows 45..49.
    EXPECT_TRUE(regionIs(80, 45, 84, 49, {0, 255, 0}));
    EXPECT_TRUE(regionIs(80, 44, 84, 44, kBlack));
}

// Colour and opacity become the vertex colour, blended over what is there.
TEST_F(RendererTest, ColourAndOpacityTintAndBlend) {
    struct Case {
        const char* name;
        Pixel texel;
        Color3B color;
        uint8_t opacity;
        Pixel expected;
    } cases[] = {
        {"plain", {255, 0, 0}, {255, 255, 255}, 255, {255, 0, 0}},
        {"half opacity over black", {255, 0, 0}, {255, 255, 255}, 128, {128, 0, 0}},
        {"tint of a white picture", {255, 255, 255}, {0, 200, 0}, 255, {0, 200, 0}},
        {"tint and opacity", {255, 255, 255}, {0, 0, 200}, 64, {0, 0, 50}},
        {"opacity 0 draws nothing", {255, 255, 255}, {255, 255, 255}, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture& t = keep(solid(10, 10, c.texel));
        Renderer r(sdl_, 1, kH);
        r.clear();
        r.drawTexture(t, translate(10, 10), c.color, c.opacity);
        r.flush();
        EXPECT_TRUE(regionIs(12, 82, 17, 87, c.expected, 2));
    }
}

// A picture whose every pixel is opaque is copied at full opacity (SDL's
// fast path, the same pixels); one translucent pixel, or an opacity below
// 255, and it is blended as any other.
TEST_F(RendererTest, OpaquePicturesAreCopiedOnlyWhereThatLooksTheSame) {
    struct Case {
        const char* name;
        int alpha;  // of every texel but the first, which is opaque
        uint8_t opacity;
        SDL_BlendMode sent;
        Pixel expected;  // over green
    } cases[] = {
        {"opaque at full opacity", 255, 255, SDL_BLENDMODE_NONE, {255, 0, 0}},
        {"opaque at half opacity", 255, 128, SDL_BLENDMODE_BLEND, {128, 127, 0}},
        {"translucent at full opacity", 128, 255, SDL_BLENDMODE_BLEND, {128, 127, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        for (int i = 0; i < 100; ++i)
            static_cast<Uint32*>(s->pixels)[i] = SDL_MapRGBA(s->format, 255, 0, 0, i == 0 ? 255 : c.alpha);
        Texture& t = keep(std::make_unique<Texture>(s));
        EXPECT_EQ(t.opaque(), c.alpha == 255);
        Renderer r(sdl_, 1, kH);
        r.clear();
        r.fillRect(Rect(0, 0, 100, 100), Color3B{0, 255, 0}, 255);
        r.drawTexture(t, translate(10, 10), Color3B{255, 255, 255}, c.opacity);
        r.flush();
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(r.textures().copyOf(t), &mode);
        EXPECT_EQ(mode, c.sent);
        EXPECT_TRUE(regionIs(12, 82, 17, 87, c.expected, 2));
    }
}

// A quad that colours no pixel is never handed to SDL: a sprite scaled to
// nothing, or one wholly beside the frame or its clip. One partly on the
// frame is drawn.
TEST_F(RendererTest, QuadsThatCoverNoPixelAreNotSent) {
    struct Case {
        const char* name;
        AffineTransform world;
        bool clipped;  // to the left half
        int calls;
    } cases[] = {
        {"on the frame", translate(45, 45), false, 1},
        {"scaled to nothing", {0, 0, 0, 0, 45, 45}, false, 0},
        {"flattened to a line", {1, 0, 0, 0, 45, 45}, false, 0},
        {"left of the frame", translate(-20, 45), false, 0},
        {"right of the frame", translate(112, 45), false, 0},
        {"below the frame", translate(45, -20), false, 0},
        {"above the frame", translate(45, 112), false, 0},
        {"partly on the frame", translate(-5, 45), false, 1},
        {"right of the clip", translate(70, 45), true, 0},
        {"inside the clip", translate(20, 45), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture& t = keep(solid(10, 10, kRed));
        Renderer r(sdl_, 1, kH);
        if (c.clipped) r.pushClip(Rect(0, 0, 50, 100));
        r.drawTexture(t, c.world, Color3B{255, 255, 255}, 255);
        r.fillRect(Rect(c.world.tx, c.world.ty, 10 * c.world.a, 10 * c.world.d), Color3B{}, 255);
        if (c.clipped) r.popClip();
        r.flush();
        EXPECT_EQ(r.drawCalls(), 2 * c.calls);
    }
    Texture& t = keep(solid(10, 10, kRed));
    Renderer r(sdl_, 1, kH);
    r.clear();
    r.drawTexture(t, translate(-5, 45), Color3B{255, 255, 255}, 255);
    r.flush();
    EXPECT_TRUE(regionIs(0, 45, 4, 54, kRed));
}

// Told that it draws for a screen in software, the renderer draws rotated
// and mirrored quads as rotated blits: the same picture, turned and flipped
// the same way as SDL's triangles draw it (away from its edges and the
// quarters' borders, where the two may pick the neighbouring texel).
TEST_F(RendererTest, RotatedBlitsLookLikeTheTrianglesTheyReplace) {
    struct Case {
        const char* name;
        AffineTransform world;
    } cases[] = {
        {"turned 30 degrees", {0.866f, 0.5f, -0.5f, 0.866f, 50, 30}},
        {"turned 90 degrees", {0, 1, -1, 0, 60, 30}},
        {"mirrored", {-1, 0, 0, 1, 70, 30}},
        {"mirrored and turned 45 degrees", {-0.707f, -0.707f, -0.707f, 0.707f, 50, 40}},
        {"upside down", {1, 0, 0, -1, 30, 70}},
    };
    // Four quarters of different colours, so a turn or a flip shows.
    Texture& t = keep(makeTexture(30, 20, [](int x, int y) {
        return Pixel{x < 15 ? 255 : 0, y < 10 ? 255 : 0, x < 15 && y >= 10 ? 0 : 255};
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pixel> triangles;
        for (uint32_t format : {0u, static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32)}) {
            Renderer r(sdl_, 1, kH, format);
            r.clear();
            r.drawTexture(t, c.world, Color3B{255, 255, 255}, 255);
            r.flush();
            EXPECT_EQ(r.drawCalls(), 1);
            std::vector<Pixel> now;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) now.push_back(at(x, y));
            if (format == 0) {
                triangles = now;
                continue;
            }
            int compared = 0, differ = 0;
            for (int y = 1; y + 1 < kH; ++y)
                for (int x = 1; x + 1 < kW; ++x) {
                    bool inner = true;
                    const Pixel p = triangles[y * kW + x];
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const Pixel q = triangles[(y + dy) * kW + x + dx];
                            inner = inner && q.r == p.r && q.g == p.g && q.b == p.b;
                        }
                    if (!inner || (p.r == 0 && p.g == 0 && p.b == 0)) continue;
                    ++compared;
                    const Pixel q = now[y * kW + x];
                    differ += !(q.r == p.r && q.g == p.g && q.b == p.b);
                }
            EXPECT_GT(compared, 200);
            EXPECT_LE(differ, compared / 50) << differ << " of " << compared << " pixels differ";
        }
    }
}

// Drawing for a screen in software into pixels it can reach, the renderer
// blends a particle system's quads into them itself, in one draw: they look
// like the turned copies SDL draws for each (away from their edges, where
// the two sample neighbouring pixels), and keep to the clip. A quad that a
// turned picture cannot stand for (sheared) sends them all through SDL.
TEST_F(RendererTest, ParticlesAreBlendedIntoTheFrameInOneDraw) {
    constexpr int kSide = 160;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    // Four quarters of different colours and alphas, so a turn shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            static_cast<Uint32*>(s->pixels)[y * 32 + x] =
                SDL_MapRGBA(s->format, x < 16 ? 255 : 0, y < 16 ? 255 : 0, x < 16 && y >= 16 ? 0 : 255,
                            x < 16 || y < 16 ? 255 : 160);
    Texture& star = keep(std::make_unique<Texture>(s));
    auto quad = [](float x, float y, float degrees, float size) {
        const float r = degrees * static_cast<float>(M_PI) / 180, k = size / 32;
        AffineTransform t{std::cos(r) * k, -std::sin(r) * k, std::sin(r) * k, std::cos(r) * k, 0, 0};
        t.tx = x - (t.a * 16 + t.c * 16);
        t.ty = y - (t.b * 16 + t.d * 16);
        return t;
    };
    const std::vector<engine::SpriteQuad> quads = {
        {quad(30, 30, 0, 40), {255, 255, 255}, 255},     {quad(90, 35, 45, 36), {255, 128, 0}, 200},
        {quad(35, 100, 90, 44), {255, 255, 255}, 255},   {quad(110, 110, 123.75f, 50), {0, 200, 255}, 255},
        {quad(120, 60, 191.25f, 30), {255, 255, 255}, 128},
    };
    auto pixelsOf = [&] {
        SDL_RenderFlush(sdl);
        std::vector<Pixel> out;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x], frame->format, &r, &g, &b);
                out.push_back({r, g, b});
            }
        return out;
    };
    auto drawn = [&](bool reach, const std::vector<engine::SpriteQuad>& what, bool clipped, int& calls) {
        SDL_SetRenderDrawColor(sdl, 40, 40, 40, 255);
        SDL_RenderClear(sdl);
        Renderer r(sdl, 1, kSide, SDL_PIXELFORMAT_XRGB8888);
        if (reach) r.setFrame(frame);
        if (clipped) r.pushClip(Rect(0, 0, 80, 160));
        r.drawSprites(star, what);
        if (clipped) r.popClip();
        r.flush();
        calls = r.drawCalls();
        return pixelsOf();
    };
    int calls = 0;
    const std::vector<Pixel> copies = drawn(false, quads, false, calls);
    EXPECT_EQ(calls, static_cast<int>(quads.size()));
    const std::vector<Pixel> blended = drawn(true, quads, false, calls);
    EXPECT_EQ(calls, 1);
    int compared = 0, differ = 0;
    for (int y = 1; y + 1 < kSide; ++y)
        for (int x = 1; x + 1 < kSide; ++x) {
            const Pixel p = copies[y * kSide + x];
            bool inner = p.r != 40 || p.g != 40 || p.b != 40;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Pixel q = copies[(y + dy) * kSide + x + dx];
                    inner = inner && std::abs(q.r - p.r) + std::abs(q.g - p.g) + std::abs(q.b - p.b) < 24;
                }
            if (!inner) continue;
            ++compared;
            const Pixel q = blended[y * kSide + x];
            differ += std::abs(q.r - p.r) + std::abs(q.g - p.g) + std::abs(q.b - p.b) > 24;
        }
    EXPECT_GT(compared, 2000);
    EXPECT_LE(differ, compared / 50) << differ << " of " << compared << " pixels differ";
    // Clipped to the left half, the right half keeps the background.
    const std::vector<Pixel> left = drawn(true, quads, true, calls);
    for (int y = 0; y < kSide; ++y)
        for (int x = 80; x < kSide; ++x)
            ASSERT_TRUE(left[y * kSide + x].r == 40 && left[y * kSide + x].b == 40) << x << "," << y;
    // A sheared quad: all of them go through SDL.
    std::vector<engine::SpriteQuad> sheared = quads;
    sheared[2].world.c += 0.4f;
    drawn(true, sheared, false, calls);
    EXPECT_EQ(calls, static_cast<int>(quads.size()));
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(frame);
}

TEST_F(RendererTest, FillRectBlendsUntexturedQuad) {
    Renderer r(sdl_, 1, kH);
    r.clear();
    r.fillRect(Rect(0, 0, 100, 100), Color3B{255, 255, 255}, 255);
    // The fade: black at half opacity over white.
    r.fillRect(Rect(0, 50, 100, 50), Color3B{0, 0, 0}, 128);
    r.flush();
    EXPECT_TRUE(regionIs(0, 0, 99, 0, {127, 127, 127}, 2));
    EXPECT_TRUE(regionIs(0, 49, 99, 49, {127, 127, 127}, 2));
    EXPECT_TRUE(regionIs(0, 50, 99, 50, {255, 255, 255}));
}

// The fade darkens the whole frame as a blended black fill would: exactly
// in the shots' format, within a level where SDL's faster path for a
// screen's format rounds otherwise.
TEST_F(RendererTest, TheFadeDarkensTheFrameAsABlackFillWould) {
    auto paint = [](Renderer& r) {
        r.clear();
        for (int i = 0; i < 10; ++i) {
            const Color3B stripe{static_cast<uint8_t>(i * 28), 255, static_cast<uint8_t>(250 - i * 20)};
            r.fillRect(Rect(i * 10.0f, 0, 10, 100), stripe, 255);
        }
        r.flush();
    };
    auto frame = [this] {
        std::vector<Pixel> out;
        for (int y : {0, 37, 63, 99})
            for (int x = 0; x < kW; x += 3) out.push_back(at(x, y));
        return out;
    };
    for (uint32_t format : {0u, static_cast<uint32_t>(SDL_PIXELFORMAT_XRGB8888)}) {
        if (format) open(kW, kH);
        for (int opacity : {1, 64, 128, 200, 254, 255}) {
            SCOPED_TRACE(std::string(format ? "screen's format" : "shots' format") + ", opacity " +
                         std::to_string(opacity));
            Renderer r(sdl_, 1, kH, format);
            paint(r);
            r.fillRect(Rect(0, 0, kW, kH), Color3B{0, 0, 0}, static_cast<uint8_t>(opacity));
            r.flush();
            const std::vector<Pixel> filled = frame();
            paint(r);
            r.darken(static_cast<uint8_t>(opacity));
            r.flush();
            const std::vector<Pixel> darkened = frame();
            const int tolerance = format ? 1 : 0;
            for (size_t i = 0; i < filled.size(); ++i) {
                ASSERT_LE(std::abs(filled[i].r - darkened[i].r), tolerance) << i;
                ASSERT_LE(std::abs(filled[i].g - darkened[i].g), tolerance) << i;
                ASSERT_LE(std::abs(filled[i].b - darkened[i].b), tolerance) << i;
            }
        }
    }
}

TEST_F(RendererTest, ClipsCutAndNestedClipsIntersect) {
    Texture& red = keep(solid(100, 100, kRed));
    Renderer r(sdl_, 1, kH);
    r.clear();
    r.pushClip(Rect(0, 0, 50, 100));  // left half
    r.pushClip(Rect(25, 0, 75, 50));  // bottom half, from x 25: together x 25..49, rows 50..99
    r.drawTexture(red, AffineTransform::identity(), Color3B{}, 255);
    r.popClip();
    r.flush();
    EXPECT_TRUE(regionIs(25, 50, 49, 99, kRed));
    EXPECT_TRUE(regionIs(24, 50, 24, 99, kBlack));
    EXPECT_TRUE(regionIs(50, 50, 50, 99, kBlack));
    EXPECT_TRUE(regionIs(25, 49, 49, 49, kBlack));

    // Back to the outer clip only: a fill now covers the whole left half.
    r.fillRect(Rect(0, 0, 100, 100), Color3B{0, 0, 255}, 255);
    r.popClip();
    r.flush();
    EXPECT_TRUE(regionIs(0, 0, 49, 99, {0, 0, 255}));
    EXPECT_TRUE(regionIs(50, 0, 99, 99, kBlack));

    // No clip left: everything is drawable again.
    r.fillRect(Rect(90, 0, 10, 10), Color3B{0, 255, 0}, 255);
    r.flush();
    EXPECT_TRUE(regionIs(90, 90, 99, 99, {0, 255, 0}));
}

TEST_F(RendererTest, DisjointNestedClipsDrawNothing) {
    Texture& red = keep(solid(100, 100, kRed));
    Renderer r(sdl_, 1, kH);
    r.clear();
    r.pushClip(Rect(0, 0, 20, 20));
    r.pushClip(Rect(50, 50, 20, 20));
    r.drawTexture(red, AffineTransform::identity(), Color3B{}, 255);
    r.fillRect(Rect(0, 0, 100, 100), Color3B{0, 255, 0}, 255);
    r.popClip();
    r.popClip();
    r.flush();
    EXPECT_TRUE(regionIs(0, 0, 99, 99, kBlack));
}

TEST_F(RendererTest, ClipFollowsTheViewScale) {
    open(200, 200);
    Texture& red = keep(solid(100, 100, kRed));
    Renderer r(sdl_, 2, 200);
    r.clear();
    r.pushClip(Rect(10, 10, 20, 20));  // pixels 20..59, rows 140..179
    r.drawTexture(red, AffineTransform::identity(), Color3B{}, 255);
    r.popClip();
    r.flush();
    EXPECT_TRUE(regionIs(20, 140, 59, 179, kRed));
    EXPECT_TRUE(regionIs(19, 140, 19, 179, kBlack));
    EXPECT_TRUE(regionIs(60, 140, 60, 179, kBlack));
    EXPECT_TRUE(regionIs(20, 139, 59, 139, kBlack));
    EXPECT_TRUE(regionIs(20, 180, 59, 180, kBlack));
}

// One SDL draw call per run of quads that share a texture and a clip.
TEST_F(RendererTest, BatchesRunsOfOneTexture) {
    enum Op { A, AHalf, B, Fill, Push, Pop, Empty };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        int calls;
    } cases[] = {
        {"one texture, many quads", {A, A, A, A, A, A, A, A, A, A}, 1},
        {"texture changes", {A, B, A}, 3},
        {"runs of two textures", {A, A, B, B, B, A}, 3},
        {"an opaque picture copied, then blended", {A, AHalf, AHalf, A}, 3},
        {"fills batch together", {Fill, Fill, Fill}, 1},
        {"fill breaks a texture run", {A, Fill, A}, 3},
        {"clip change breaks a run", {A, Push, A, A, Pop, A}, 3},
        {"empty picture draws nothing", {Empty, Empty}, 0},
        {"empty picture does not break a run", {A, Empty, A}, 1},
        {"nothing to draw", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture& a = keep(solid(4, 4, kRed));
        Texture& b = keep(solid(4, 4, {0, 255, 0}));
        Texture& empty = keep(std::make_unique<Texture>());
        Renderer r(sdl_, 1, kH);
        float x = 0;
        for (Op op : c.ops) {
            x += 5;
            switch (op) {
                case A:
                    r.drawTexture(a, translate(x, 10), Color3B{}, 255);
                    break;
                case AHalf:
                    r.drawTexture(a, translate(x, 10), Color3B{}, 128);
                    break;
                case B:
                    r.drawTexture(b, translate(x, 10), Color3B{}, 255);
                    break;
                case Fill:
                    r.fillRect(Rect(x, 20, 4, 4), Color3B{}, 255);
                    break;
                case Push:
                    r.pushClip(Rect(0, 0, 50, 50));
                    break;
                case Pop:
                    r.popClip();
                    break;
                case Empty:
                    r.drawTexture(empty, translate(x, 10), Color3B{}, 255);
                    break;
            }
        }
        r.flush();
        EXPECT_EQ(r.drawCalls(), c.calls);
        // A second flush has nothing left to send.
        r.flush();
        EXPECT_EQ(r.drawCalls(), c.calls);
    }
}

TEST_F(RendererTest, BatchedQuadsAllReachTheTarget) {
    Texture& red = keep(solid(5, 5, kRed));
    Renderer r(sdl_, 1, kH);
    r.clear();
    for (int i = 0; i < 10; ++i) r.drawTexture(red, translate(i * 10.0f, 0), Color3B{}, 255);
    r.flush();
    EXPECT_EQ(r.drawCalls(), 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(regionIs(i * 10, 95, i * 10 + 4, 99, kRed));
        EXPECT_TRUE(regionIs(i * 10 + 5, 95, i * 10 + 9, 99, kBlack));
    }
}

TEST_F(RendererTest, ClearDrawsPendingQuadsFirstThenBlackens) {
    Texture& red = keep(solid(10, 10, kRed));
    {
        Renderer r(sdl_, 1, kH);
        r.drawTexture(red, translate(0, 0), Color3B{}, 255);
        // Going out of scope sends what is still batched.
    }
    EXPECT_TRUE(regionIs(0, 90, 9, 99, kRed));
    Renderer r(sdl_, 1, kH);
    r.drawTexture(red, translate(50, 50), Color3B{}, 255);
    r.clear();
    r.flush();
    EXPECT_EQ(r.drawCalls(), 1);  // the quad was sent before the clear, not dropped
    EXPECT_TRUE(regionIs(0, 0, 99, 99, kBlack));
}

}  // namespace
