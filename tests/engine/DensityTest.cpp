// Pictures at the screen's density: which file is read for a frame size,
// what a dense picture counts as in the scene, how it is drawn, and how its
// pixels leave memory once a renderer holds them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GameHarness.h"
#include "ScratchFolder.h"
#include "engine/PictureFile.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Size;
using engine::TextureCache;

namespace {

// Colour of pixel (x, y), as 0xRRGGBBAA.
using Paint = std::function<Uint32(int x, int y)>;

void writePng(const fs::path& path, int w, int h, const Paint& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = paint(x, y);
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

Paint solid(Uint32 rgba) {
    return [rgba](int, int) { return rgba; };
}

constexpr Uint32 kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;

// The first pixel's red, green and blue of a decoded picture (RGBA32).
Uint32 firstPixel(engine::Texture& t) {
    const auto* p = static_cast<const Uint8*>(t.surface()->pixels);
    return Uint32{p[0]} << 24 | Uint32{p[1]} << 16 | Uint32{p[2]} << 8 | p[3];
}

int countOf(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

class Densities : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = testing_support::scratchFolder("mygame-densities");
    }
    void TearDown() override {
        TextureCache::getInstance()->clear();
        TextureCache::getInstance()->limitDensity(engine::kMaxPictureDensity);
        fs::remove_all(dir);
    }
    // A game at this frame size reading pictures from the scratch folder only.
    std::unique_ptr<testing_support::GameHarness> gameAt(Size frame) {
        auto game = std::make_unique<testing_support::GameHarness>(frame);
        FileUtils::getInstance()->setSearchPaths({dir.string()});
        TextureCache::getInstance()->clear();
        return game;
    }
};

}  // namespace

// The lowest density that is at most a sixth short of the larger of the
// frame's two scales (pixels per design unit across and down).
TEST_F(Densities, FollowTheLargerOfTheFramesScales) {
    struct Case {
        Size frame;
        int density;
    } cases[] = {
        {{768, 1024}, 1},   // the design size itself
        {{384, 512}, 1},    // smaller than the design
        {{600, 1200}, 1},   // 1.17 down: a sixth short of 1.2 or less
        {{720, 1280}, 2},   // 1.25 down
        {{1080, 2340}, 2},  // 2.29 down, 1.41 across
        {{1536, 2048}, 2},  // exactly 2
        {{1152, 2400}, 2},  // 2.34 down
        {{1440, 2560}, 3},  // 2.5 down
        {{2304, 3072}, 3},  // exactly 3
        {{1440, 3200}, 3},  // 3.13 down: no density above 3
        {{1536, 768}, 2},   // landscape: 2 across, 0.75 down
    };
    for (const Case& c : cases) {
        auto game = gameAt(c.frame);
        EXPECT_EQ(TextureCache::getInstance()->density(), c.density) << c.frame.width << "x" << c.frame.height;
    }
}

// A picture is asked for by its 1x name and counts in design units at every
// density; a dense file that is missing is passed over in silence, one that
// is damaged or not exactly its density times the 1x picture's size (a
// whole number of units, without a 1x file) after one warning naming it.
TEST_F(Densities, TheDenseFileIsReadAndLowerOnesStandInForItWhenItFails) {
    struct Case {
        const char* what;
        Size frame;
        std::function<void(const fs::path&)> spoil;  // done to the folder of good files
        Uint32 colour;                              // of the file read: red 1x, green 2x, blue 3x
        int density;
        const char* warning;  // the file a warning names, or null for none
    } cases[] = {
        {"1x frame", {768, 1024}, nullptr, kRed, 1, nullptr},
        {"2x frame", {1536, 2048}, nullptr, kGreen, 2, nullptr},
        {"3x frame", {2304, 3072}, nullptr, kBlue, 3, nullptr},
        {"3x missing", {2304, 3072}, [](const fs::path& d) { fs::remove(d / "pic@3x.png"); }, kGreen, 2, nullptr},
        {"3x and 2x missing", {2304, 3072},
         [](const fs::path& d) {
             fs::remove(d / "pic@3x.png");
             fs::remove(d / "pic@2x.png");
         },
         kRed,
         1,
         nullptr},
        {"3x no picture",
         {2304, 3072},
         [](const fs::path& d) { std::ofstream(d / "pic@3x.png") << "not a picture"; },
         kGreen,
         2,
         "pic@3x.png"},
        {"3x empty",
         {2304, 3072},
         [](const fs::path& d) { std::ofstream(d / "pic@3x.png").close(); },
         kGreen,
         2,
         "pic@3x.png"},
        {"3x a pixel short",
         {2304, 3072},
         [](const fs::path& d) { writePng(d / "pic@3x.png", 17, 12, solid(kBlue)); },
         kGreen,
         2,
         "pic@3x.png"},
        {"2x no picture at 3x",
         {2304, 3072},
         [](const fs::path& d) {
             fs::remove(d / "pic@3x.png");
             std::ofstream(d / "pic@2x.png") << "not a picture";
         },
         kRed, 1, "pic@2x.png"},
        {"2x a copy of the 1x picture", {1536, 2048},
         [](const fs::path& d) { writePng(d / "pic@2x.png", 6, 4, solid(kGreen)); }, kRed, 1, "pic@2x.png"},
        {"2x the size of the 3x picture", {1536, 2048},
         [](const fs::path& d) { writePng(d / "pic@2x.png", 18, 12, solid(kGreen)); }, kRed, 1, "pic@2x.png"},
        {"2x a unit wider", {1536, 2048}, [](const fs::path& d) { writePng(d / "pic@2x.png", 14, 8, solid(kGreen)); },
         kRed, 1, "pic@2x.png"},
        {"3x a copy of the 1x picture", {2304, 3072},
         [](const fs::path& d) { writePng(d / "pic@3x.png", 6, 4, solid(kBlue)); }, kGreen, 2, "pic@3x.png"},
        {"3x the size of the 2x picture", {2304, 3072},
         [](const fs::path& d) { writePng(d / "pic@3x.png", 12, 8, solid(kBlue)); }, kGreen, 2, "pic@3x.png"},
        {"3x a unit taller", {2304, 3072}, [](const fs::path& d) { writePng(d / "pic@3x.png", 18, 15, solid(kBlue)); },
         kGreen, 2, "pic@3x.png"},
        {"3x a copy of the 1x picture, 2x missing", {2304, 3072},
         [](const fs::path& d) {
             fs::remove(d / "pic@2x.png");
             writePng(d / "pic@3x.png", 6, 4, solid(kBlue));
         },
         kRed, 1, "pic@3x.png"},
        // Without a 1x file (or one whose header cannot be read) there is no
        // size to hold the dense file to but whole units.
        {"2x without a 1x file", {1536, 2048}, [](const fs::path& d) { fs::remove(d / "pic.png"); }, kGreen, 2,
         nullptr},
        {"2x beside a 1x file that is no picture", {1536, 2048},
         [](const fs::path& d) { std::ofstream(d / "pic.png") << "not a picture"; }, kGreen, 2, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writePng(dir / "pic.png", 6, 4, solid(kRed));
        writePng(dir / "pic@2x.png", 12, 8, solid(kGreen));
        writePng(dir / "pic@3x.png", 18, 12, solid(kBlue));
        if (c.spoil) c.spoil(dir);
        auto game = gameAt(c.frame);
        testing::internal::CaptureStderr();
        auto sprite = engine::Sprite::create("pic.png");
        auto again = TextureCache::getInstance()->fetch("pic.png");
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(sprite) << c.what;
        const auto& t = sprite->getTexture();
        EXPECT_EQ(again, t) << c.what << ": one texture under the 1x name";
        ASSERT_FALSE(t->empty()) << c.what;
        EXPECT_EQ(firstPixel(*t), c.colour) << c.what;
        EXPECT_EQ(t->density(), c.density) << c.what;
        EXPECT_EQ(t->width(), 6 * c.density) << c.what;
        EXPECT_EQ(t->getContentSize(), Size(6, 4)) << c.what;
        EXPECT_EQ(sprite->getContentSize(), Size(6, 4)) << c.what;
        EXPECT_EQ(sprite->getPictureName(), "pic.png") << c.what;
        if (c.warning) {
            EXPECT_EQ(countOf(err, "warning: "), 1) << c.what << ": " << err;
            EXPECT_EQ(countOf(err, c.warning), 1) << c.what << ": " << err;
        } else {
            EXPECT_EQ(err, "") << c.what;
        }
    }
}

TEST_F(Densities, APictureMissingAtEveryDensityWarnsOnceByItsName) {
    auto game = gameAt({2304, 3072});
    testing::internal::CaptureStderr();
    auto t = TextureCache::getInstance()->fetch("nowhere.png");
    TextureCache::getInstance()->fetch("nowhere.png");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(t->empty());
    EXPECT_EQ(t->getContentSize(), Size(0, 0));
    EXPECT_EQ(countOf(err, "warning: "), 1) << err;
    EXPECT_EQ(countOf(err, "nowhere.png"), 1) << err;
    EXPECT_EQ(countOf(err, "@"), 0) << err;
}

TEST_F(Densities, ALimitKeepsToTheLowerFiles) {
    writePng(dir / "pic.png", 6, 4, solid(kRed));
    writePng(dir / "pic@2x.png", 12, 8, solid(kGreen));
    writePng(dir / "pic@3x.png", 18, 12, solid(kBlue));
    auto game = gameAt({2304, 3072});
    TextureCache::getInstance()->limitDensity(1);
    auto t = TextureCache::getInstance()->fetch("pic.png");
    EXPECT_EQ(firstPixel(*t), kRed);
    EXPECT_EQ(t->getContentSize(), Size(6, 4));
}

// A 2x picture covers what its 1x picture covers, and drawn down to one
// pixel a unit its stripes of single pixels blend into grey: sampled
// smoothly, not by picking every other pixel.
TEST_F(Densities, ADensePictureCoversItsUnitsAndIsSampledSmoothly) {
    // 10x6 units: 20x12 pixels of one-pixel black and white columns
    writePng(dir / "stripes.png", 10, 6, solid(kRed));
    writePng(dir / "stripes@2x.png", 20, 12, [](int x, int) { return x % 2 ? 0xffffffffu : 0x000000ffu; });
    auto game = gameAt({1536, 2048});
    auto sprite = engine::Sprite::create("stripes.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(sdl, 255, 0, 0, 255);
    SDL_RenderClear(sdl);
    {
        engine::Renderer renderer(sdl, 1, 40);
        // bottom left corner at (10, 10) units: pixels x 10..19, rows 24..29
        renderer.drawTexture(*sprite->getTexture(), {1, 0, 0, 1, 10, 10}, {255, 255, 255}, 255);
    }
    SDL_RenderFlush(sdl);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    int grey = 0, inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const auto [r, g, b] = at(x, y);
            const bool covered = x >= 10 && x < 20 && y >= 24 && y < 30;
            if (!covered) {
                EXPECT_EQ(r, 255) << x << "," << y << " lies outside the picture";
                EXPECT_EQ(g, 0) << x << "," << y << " lies outside the picture";
                continue;
            }
            ++inside;
            EXPECT_TRUE(r == g && g == b) << x << "," << y << " is not from the stripes";
            if (r > 40 && r < 215) ++grey;
        }
    EXPECT_EQ(inside, 60);
    // The picture's edge columns may meet the clamped border; the rest blend.
    EXPECT_GE(grey, 48) << "stripes drawn by nearest pixels";
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// Once a renderer holds its copy, the picture's own pixels go (a dense
// screen's pictures would otherwise be held twice) and come back, the same,
// from the file when they are asked for; a picture let go this way still
// leaves the cache with its scene.
TEST_F(Densities, PixelsLeaveOnceUploadedAndComeBackWhenAsked) {
    writePng(dir / "pic.png", 6, 4, [](int x, int y) { return x == 1 && y == 2 ? kBlue : kRed; });
    auto game = gameAt({768, 1024});
    auto t = TextureCache::getInstance()->fetch("pic.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    auto renderer = std::make_unique<engine::Renderer>(sdl, 1, 16);
    ASSERT_NE(renderer->textures().copyOf(*t), nullptr);
    EXPECT_EQ(t->bytes(), 0u);
    EXPECT_FALSE(t->empty());
    EXPECT_TRUE(t->decoded());
    EXPECT_EQ(t->getContentSize(), Size(6, 4));
    const auto* p = static_cast<const Uint8*>(t->surface()->pixels);
    EXPECT_EQ(p[(2 * 6 + 1) * 4 + 2], 255);  // blue
    EXPECT_EQ(p[0], 255);                    // red
    EXPECT_EQ(t->bytes(), 6u * 4 * 4);
    // uploaded again, by a renderer made anew (the device's were lost)
    renderer = std::make_unique<engine::Renderer>(sdl, 1, 16);
    EXPECT_NE(renderer->textures().copyOf(*t), nullptr);
    EXPECT_TRUE(t->pixelsDropped());
    t.reset();
    TextureCache::getInstance()->queueUnusedForFreeing();
    TextureCache::getInstance()->freeQueued(SIZE_MAX);
    EXPECT_NE(TextureCache::getInstance()->fetch("pic.png").get(), nullptr);
    EXPECT_FALSE(TextureCache::getInstance()->fetch("pic.png")->pixelsDropped()) << "the one let go stayed cached";
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// Pixels read again (a renderer made anew after the old one held the
// picture) come from a file checked as at first: one that grew or shrank,
// went or was damaged meanwhile gives one warning, and the next lower
// density stands in, covering the same units at the same size on the screen;
// with none the picture draws nothing. The file that failed is not read
// again, in a later scene either.
TEST_F(Densities, AFileChangedBeforeItIsReadAgainFallsBackWithOneWarning) {
    const Size kDense{1536, 2048}, kPlain{768, 1024};
    struct Case {
        const char* what;
        Size frame;
        std::function<void(const fs::path&)> change;
        const char* file;  // the one changed, which the warning names
        bool standIn;      // the 1x picture stands in; else nothing is drawn
    } cases[] = {
        {"2x taller", kDense, [](const fs::path& d) { writePng(d / "pic@2x.png", 12, 10, solid(kGreen)); },
         "pic@2x.png", true},
        {"2x smaller", kDense, [](const fs::path& d) { writePng(d / "pic@2x.png", 12, 6, solid(kGreen)); },
         "pic@2x.png", true},
        {"2x gone", kDense, [](const fs::path& d) { fs::remove(d / "pic@2x.png"); }, "pic@2x.png", true},
        {"2x damaged", kDense, [](const fs::path& d) { std::ofstream(d / "pic@2x.png") << "not a picture"; },
         "pic@2x.png", true},
        {"1x taller", kPlain, [](const fs::path& d) { writePng(d / "pic.png", 6, 40, solid(kRed)); }, "pic.png", false},
        {"1x smaller", kPlain, [](const fs::path& d) { writePng(d / "pic.png", 3, 2, solid(kRed)); }, "pic.png", false},
        {"1x damaged", kPlain, [](const fs::path& d) { std::ofstream(d / "pic.png") << "not a picture"; }, "pic.png",
         false},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writePng(dir / "pic.png", 6, 4, solid(kRed));
        writePng(dir / "pic@2x.png", 12, 8, solid(kGreen));
        auto game = gameAt(c.frame);
        auto* cache = TextureCache::getInstance();
        auto t = cache->fetch("pic.png");
        {
            engine::Renderer first(sdl, 1, 16);
            ASSERT_NE(first.textures().copyOf(*t), nullptr);
        }
        ASSERT_TRUE(t->pixelsDropped());
        c.change(dir);
        std::vector<std::string> warnings;
        engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
        {
            engine::Renderer again(sdl, 1, 16);
            SDL_Texture* copy = again.textures().copyOf(*t);
            EXPECT_EQ(copy != nullptr, c.standIn);
            EXPECT_EQ(t->getContentSize(), Size(6, 4));
            if (copy) {
                int w = 0, h = 0;
                SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
                EXPECT_EQ(w, 12);  // the 6x4 units at the screen's two pixels a unit
                EXPECT_EQ(h, 8);
                EXPECT_EQ(t->density(), 1);
                EXPECT_EQ(firstPixel(*t), kRed);
            } else {
                EXPECT_TRUE(t->empty());
            }
        }
        {
            engine::Renderer third(sdl, 1, 16);
            third.textures().copyOf(*t);
        }
        // The next scene reads the picture anew, passing over the file that failed.
        t.reset();
        cache->queueUnusedForFreeing();
        cache->freeQueued(SIZE_MAX);
        auto next = cache->fetch("pic.png");
        EXPECT_EQ(!next->empty(), c.standIn);
        engine::setWarnSink(nullptr);
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings.back());
        EXPECT_EQ(countOf(warnings[0], c.file), 1) << warnings[0];
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// The lower density stands in for a damaged dense file and leaves with its
// scene; asked for again, the damaged file is passed over without a word.
TEST_F(Densities, ADamagedDenseFileWarnsOnceAcrossScenes) {
    writePng(dir / "pic.png", 6, 4, solid(kRed));
    std::ofstream(dir / "pic@2x.png") << "not a picture";
    auto game = gameAt({1536, 2048});
    testing::internal::CaptureStderr();
    for (int scene = 0; scene < 3; ++scene) {
        EXPECT_EQ(firstPixel(*TextureCache::getInstance()->fetch("pic.png")), kRed);
        TextureCache::getInstance()->queueUnusedForFreeing();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(err, "warning: "), 1) << err;
    EXPECT_EQ(countOf(err, "pic@2x.png"), 1) << err;
}

// A scene that swaps through many pictures keeps those it showed last for
// when they come back, but not every one it ever showed; the ones a node
// holds stay whatever else comes and goes.
TEST_F(Densities, PicturesNothingShowsAreKeptOnlyUpToABudget) {
    constexpr int kPictures = 40;  // a MiB of pixels each
    auto name = [](int i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "p%d.png", i);
        return std::string(buf);
    };
    for (int i = 0; i < kPictures; ++i) writePng(dir / name(i), 512, 512, solid(kRed));
    writePng(dir / "held.png", 512, 512, solid(kGreen));
    auto game = gameAt({768, 1024});
    auto* cache = TextureCache::getInstance();
    auto held = cache->fetch("held.png");
    for (int i = 0; i < kPictures; ++i) cache->fetch(name(i));
    cache->waitForWorkers();
    EXPECT_LT(cache->bytes(), size_t{kPictures} << 20);
    EXPECT_FALSE(cache->isCached(name(0))) << "the first picture asked for is still cached";
    EXPECT_TRUE(cache->isCached(name(kPictures - 1))) << "the last picture asked for was let go";
    EXPECT_TRUE(cache->isCached(name(kPictures - 2)));
    EXPECT_EQ(cache->fetch("held.png"), held);
    EXPECT_EQ(firstPixel(*held), kGreen);
}

namespace {

// A picture of w x h pixels with a clear border `border` pixels wide around
// colours and alphas that change from pixel to pixel (some see-through).
Paint framedPattern(int w, int h, int border) {
    return [w, h, border](int x, int y) -> Uint32 {
        if (x < border || y < border || x >= w - border || y >= h - border) return 0x30a0f000u;  // clear
        const Uint32 r = (x * 37 + y * 11) & 0xff, g = (x * 5 + y * 29) & 0xff, b = (x * y * 7) & 0xff;
        const Uint32 a = (x + y) % 3 == 0 ? 255 : 60 + (x * 23 + y * 3) % 190;
        return r << 24 | g << 16 | b << 8 | a;
    };
}

// SDL's software renderer drawing into an RGBA32 surface, as the shots do.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    Target(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        EXPECT_NE(sdl, nullptr) << SDL_GetError();
    }
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void clear() {
        SDL_SetRenderDrawColor(sdl, 200, 30, 60, 255);
        SDL_RenderClear(sdl);
    }
    std::vector<Uint8> pixels() {
        SDL_RenderFlush(sdl);
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->h) * static_cast<size_t>(surface->pitch)};
    }
};

// What plain SDL draws for the whole picture file at `path`, sampled as the
// engine samples a dense file (smoothly) or a 1x one, into the quad of a
// node of `units` at `world`, `scale` pixels a unit, in a frame `height`
// pixels high: corners bottom left, bottom right, top right, top left.
void drawFileWithSdl(Target& target, const fs::path& path, bool smooth, Size units, const engine::AffineTransform& world,
                     float scale, float height) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    SDL_Texture* t = SDL_CreateTexture(target.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    SDL_UpdateTexture(t, nullptr, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (smooth) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const engine::Vec2 corners[4] = {{0, 0}, {units.width, 0}, {units.width, units.height}, {0, units.height}};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 p = world.apply(corners[i]);
        v[i] = {{p.x * scale, height - p.y * scale}, {255, 255, 255, 255}, uv[i]};
    }
    const int indices[6] = {0, 1, 3, 1, 2, 3};
    SDL_RenderGeometry(target.sdl, t, v, 4, indices, 6);
    SDL_RenderFlush(target.sdl);
    SDL_DestroyTexture(t);
}

// The engine drawing `picture` at `world`: a renderer of the view's scale.
void drawWithEngine(Target& target, engine::Texture& picture, const engine::AffineTransform& world, float scale,
                    float height) {
    engine::Renderer renderer(target.sdl, scale, height);
    renderer.drawTexture(picture, world, {255, 255, 255}, 255);
}

// How many bytes of two frames differ.
int differing(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace

// Every picture is resampled, when it is decoded, to the pixels it covers on
// the screen (the frame's pixels per design unit across and down, which the
// scenes' layout stretches their sprites to), and copied there unscaled: the
// same pixels SDL draws when it scales the whole file into that quad itself,
// cut to what is not clear or not. A 1x picture on a 768x1024 frame is
// copied as it is.
TEST_F(Densities, APictureIsCopiedUnscaledWithThePixelsSdlWouldScaleItTo) {
    struct Case {
        const char* what;
        Size frame;
        engine::Vec2 position;  // design units
        int border;             // clear pixels around the 1x picture's colours
    } cases[] = {
        {"768x1024: the 1x file as it is", {768, 1024}, {3.5f, 5.25f}, 3},
        {"768x1024, nothing clear", {768, 1024}, {2, 7}, 0},
        {"960x1280: the 2x file at 1.25 a unit", {960, 1280}, {3.25f, 5.5f}, 3},
        {"720x1280: 0.9375 across, 1.25 down", {720, 1280}, {4, 2.5f}, 3},
        {"1080x2340: the 2x file at 1.41 across, 2.29 down", {1080, 2340}, {1.5f, 3}, 2},
        {"1440x3200: the 3x file at 1.875 across, 3.125 down", {1440, 3200}, {2, 1.75f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int d = 1; d <= 3; ++d) writePng(dir / engine::densityFileName("pic.png", d), 20 * d, 12 * d,
                                              framedPattern(20 * d, 12 * d, c.border * d));
        auto game = gameAt(c.frame);
        const float scale = c.frame.height / 1024;
        // The layout's stretch across: the visible width over the design's.
        const float across = 1024.0f * c.frame.width / c.frame.height / 768;
        auto sprite = engine::Sprite::create("pic.png");
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.position);
        sprite->setScale(across, 1);
        const engine::AffineTransform world = sprite->getNodeToParentTransform();
        engine::Texture& picture = *sprite->getTexture();
        const int d = picture.density();
        Target ours(64, 96), sdls(64, 96);
        ours.clear();
        sdls.clear();
        drawWithEngine(ours, picture, world, scale, 96);
        drawFileWithSdl(sdls, dir / engine::densityFileName("pic.png", d), d > 1, sprite->getContentSize(), world,
                        scale, 96);
        EXPECT_EQ(differing(ours.pixels(), sdls.pixels()), 0);
        EXPECT_EQ(picture.resampled(), c.frame.width != 768);
        EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    }
}

// Only the rectangle that is not wholly clear is kept (with a clear pixel
// around it where the picture is sampled smoothly when scaled); the picture
// still counts as the whole of its units: content size, box and anchor stay
// those of the whole. An opaque picture keeps every pixel, a wholly clear
// one none (and draws nothing, though it is no empty picture).
TEST_F(Densities, OnlyWhatIsNotClearIsKeptAndThePictureStaysItsWholeSize) {
    writePng(dir / "framed.png", 20, 12, framedPattern(20, 12, 3));
    writePng(dir / "framed@2x.png", 40, 24, framedPattern(40, 24, 6));
    writePng(dir / "opaque.png", 20, 12, solid(kBlue));
    writePng(dir / "clear.png", 20, 12, solid(0x40506000u));
    struct Case {
        const char* file;
        Size frame;
        engine::PixelRect kept;
    } cases[] = {
        {"framed.png", {768, 1024}, {3, 3, 14, 6}},
        {"framed.png", {1536, 2048}, {5, 5, 30, 14}},  // the 2x picture, sampled smoothly: a pixel more around
        {"opaque.png", {768, 1024}, {0, 0, 20, 12}},
        {"clear.png", {768, 1024}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(static_cast<int>(c.frame.width)));
        auto game = gameAt(c.frame);
        auto sprite = engine::Sprite::create(c.file);
        sprite->setPosition({100, 100});
        engine::Texture& picture = *sprite->getTexture();
        EXPECT_FALSE(picture.empty());
        EXPECT_EQ(picture.kept(), c.kept);
        EXPECT_EQ(picture.bytes(), static_cast<size_t>(c.kept.w) * static_cast<size_t>(c.kept.h) * 4);
        EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
        EXPECT_EQ(sprite->getBoundingBox(), engine::Rect(90, 94, 20, 12));
        Target target(32, 32);
        target.clear();
        const std::vector<Uint8> before = target.pixels();
        drawWithEngine(target, picture, {1, 0, 0, 1, 4, 4}, c.frame.height / 1024, 32);
        EXPECT_EQ(differing(before, target.pixels()) == 0, c.kept.w == 0);
    }
}

// Drawn at another size than its own (a pulse, a bounce, a turn, a mirror),
// a picture cut to what is not clear looks exactly as the whole file would,
// scaled by SDL: a 1x picture sampled by nearest pixels, a dense one
// smoothly.
TEST_F(Densities, DrawnAtAnotherSizeACutPictureHasThePixelsOfTheWholeFile) {
    struct Case {
        const char* what;
        engine::AffineTransform world;
    } cases[] = {
        {"pulsed", {1.1f, 0, 0, 1.1f, 2.5f, 3}},
        {"squashed", {1, 0, 0, 0.8f, 3, 4.5f}},
        {"shrunk", {0.45f, 0, 0, 0.6f, 5, 5}},
        {"turned", {0.866f, 0.5f, -0.5f, 0.866f, 12, 2}},
        {"mirrored", {-1, 0, 0, 1, 25, 6}},
    };
    for (const Size frame : {Size(768, 1024), Size(1536, 2048)}) {
        writePng(dir / "pic.png", 20, 12, framedPattern(20, 12, 4));
        writePng(dir / "pic@2x.png", 40, 24, framedPattern(40, 24, 8));
        auto game = gameAt(frame);
        auto picture = TextureCache::getInstance()->fetch("pic.png");
        const int d = picture->density();
        const float scale = frame.height / 1024;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(d) + "x");
            Target ours(80, 80), sdls(80, 80);
            ours.clear();
            sdls.clear();
            drawWithEngine(ours, *picture, c.world, scale, 80);
            drawFileWithSdl(sdls, dir / engine::densityFileName("pic.png", d), d > 1, Size(20, 12), c.world, scale,
                            80);
            EXPECT_EQ(differing(ours.pixels(), sdls.pixels()), 0);
        }
    }
}

// A picture taller than a band is uploaded as several textures, each copied
// at its place: the frame is the one SDL draws copying the whole file.
TEST_F(Densities, ATallPictureIsCopiedBandByBandAsTheWholeWouldBe) {
    writePng(dir / "tall.png", 300, 1400, framedPattern(300, 1400, 2));
    auto game = gameAt({768, 1024});
    auto picture = TextureCache::getInstance()->fetch("tall.png");
    Target ours(320, 1500), sdls(320, 1500);
    ours.clear();
    sdls.clear();
    const engine::AffineTransform world{1, 0, 0, 1, 7.5f, 20};
    drawWithEngine(ours, *picture, world, 1, 1500);
    drawFileWithSdl(sdls, dir / "tall.png", false, Size(300, 1400), world, 1, 1500);
    EXPECT_EQ(differing(ours.pixels(), sdls.pixels()), 0);
    engine::Renderer renderer(ours.sdl, 1, 1500);
    const engine::TextureCopy* copy = renderer.textures().pieces(*picture);
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(copy->pieces.size(), 1u);
}

// A view that changes scale (a window resized, a phone turned) draws the
// pictures made for the old one scaled to the new size, where they belong.
TEST_F(Densities, AfterTheViewChangesScaleOldPicturesAreDrawnScaled) {
    writePng(dir / "pic.png", 20, 12, solid(kRed));
    writePng(dir / "pic@2x.png", 40, 24, solid(kGreen));
    auto game = gameAt({960, 1280});
    auto picture = TextureCache::getInstance()->fetch("pic.png");
    Target target(64, 64);
    target.clear();
    engine::Renderer renderer(target.sdl, 1.25f, 64);
    renderer.drawTexture(*picture, {1, 0, 0, 1, 0, 0}, {255, 255, 255}, 255);
    renderer.flush();
    renderer.setView(2.5f, 64);
    target.clear();
    renderer.drawTexture(*picture, {1, 0, 0, 1, 2, 2}, {255, 255, 255}, 255);
    renderer.flush();
    const std::vector<Uint8> p = target.pixels();
    auto green = [&](int x, int y) { return p[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + 1] == 255; };
    // 20x12 units at 2.5 pixels a unit from (5, 5) pixels up: columns 5..54, rows 29..58.
    for (const auto& [x, y, inside] : {std::tuple{5, 58, true}, {54, 29, true}, {30, 40, true}, {4, 40, false},
                                       {55, 40, false}, {30, 28, false}, {30, 59, false}})
        EXPECT_EQ(green(x, y), inside) << x << "," << y;
}
