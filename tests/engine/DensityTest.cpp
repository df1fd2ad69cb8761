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
#include <vector>

#include "GameHarness.h"
#include "ScratchFolder.h"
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
// density stands in, covering the same units; with none the picture draws
// nothing. The file that failed is not read again, in a later scene either.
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
                EXPECT_EQ(w, 6);
                EXPECT_EQ(h, 4);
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
