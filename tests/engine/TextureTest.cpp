#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameHarness.h"
#include "PngChunks.h"
#include "ScratchFolder.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PictureFile.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Sprite;
using engine::TextureCache;

namespace {

// A scratch asset folder with one good picture and the bad inputs next to it.
class Textures : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    fs::path dir;

    void SetUp() override {
        dir = testing_support::scratchFolder("mygame-textures");
        writePng(dir / "good.png", 6, 4);
        std::ofstream(dir / "empty.png").close();
        std::ofstream(dir / "text.png") << "not a picture at all\n";
        FileUtils::getInstance()->setSearchPaths({dir.string()});
        TextureCache::getInstance()->clear();
    }
    void TearDown() override {
        TextureCache::getInstance()->clear();
        fs::remove_all(dir);
    }

    static void writePng(const fs::path& path, int w, int h, Uint32 rgba = 0xff0000ff) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, rgba);
        ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
};

int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(Textures, AGoodPngDecodesToRgbaPixelsOfItsSize) {
    auto t = TextureCache::getInstance()->fetch("good.png");
    ASSERT_FALSE(t->empty());
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    EXPECT_EQ(t->getContentSize(), engine::Size(6, 4));
    EXPECT_EQ(t->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // Red, opaque, in memory order R G B A.
    const auto* px = static_cast<const uint8_t*>(t->surface()->pixels);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(TextureCache::getInstance()->fetch("good.png"), t);  // decoded once
}

TEST_F(Textures, BadInputsGiveAnEmptyTextureAndOneWarningEach) {
    for (const char* file : {"missing.png", "empty.png", "text.png"}) {
        testing::internal::CaptureStderr();
        auto first = TextureCache::getInstance()->fetch(file);
        auto again = TextureCache::getInstance()->fetch(file);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(first->empty()) << file;
        EXPECT_EQ(first->getContentSize(), engine::Size(0, 0)) << file;
        engine::Renderer nowhere(nullptr, 1, 1024);
        EXPECT_EQ(nowhere.textures().copyOf(*first), nullptr) << file;
        EXPECT_EQ(again, first) << file;
        EXPECT_EQ(countLines(err, "warning: "), 1) << file << ": " << err;
        EXPECT_EQ(countLines(err, file), 1) << file << ": " << err;
    }
}

// Damaged files from tests/data: a chunk that runs past the end of the file
// (the decoder must not wait for bytes that never come) and headers claiming
// more pixels than any picture of the game, refused before anything is allocated.
TEST_F(Textures, DamagedAndOversizedPngsGiveAnEmptyTextureAndOneWarningLine) {
    struct Case {
        const char* file;
        const char* says;  // part of the warning
    } cases[] = {
        {"truncated_chunk.png", "cannot decode"},
        {"huge_header.png", "20000x20000"},
        {"largest_header.png", "65535x65535"},
        {"over_budget_header.png", "4097x4096"},
    };
    for (const auto& c : cases) {
        fs::copy_file(fs::path(MYGAME_TEST_DATA) / c.file, dir / c.file);
        testing::internal::CaptureStderr();
        auto t = TextureCache::getInstance()->fetch(c.file);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(t->empty()) << c.file;
        EXPECT_EQ(t->getContentSize(), engine::Size(0, 0)) << c.file;
        // Nothing else on stderr: no decoder chatter either.
        EXPECT_EQ(countLines(err, "\n"), 1) << c.file << ": " << err;
        EXPECT_EQ(err.rfind("warning: ", 0), 0u) << c.file << ": " << err;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(Textures, APictureOfTheWholePixelBudgetStillDecodes) {
    // 4096x4096 pixels is the budget; the map, the largest picture, is 768x1771.
    writePng(dir / "budget.png", 2048, 8192);
    testing::internal::CaptureStderr();
    auto t = TextureCache::getInstance()->fetch("budget.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(t->getContentSize(), engine::Size(2048, 8192));
}

TEST_F(Textures, SpritesOfMissingPicturesStillExistWithSizeZero) {
    testing::internal::CaptureStderr();
    auto s = Sprite::create("nowhere.png");
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(s->getTextureFile(), "nowhere.png");
    EXPECT_EQ(s->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(countLines(err, "warning: "), 1);
}

TEST_F(Textures, SetTextureReplacesThePictureAndKeepsPositionAnchorAndScale) {
    writePng(dir / "big.png", 20, 10);
    auto s = Sprite::create("good.png");
    s->setPosition(100, 50);
    s->setScale(2, 3);
    s->setAnchorPoint({0, 1});
    s->setTexture("big.png");
    EXPECT_EQ(s->getContentSize(), engine::Size(20, 10));
    EXPECT_EQ(s->getPictureName(), "big.png");
    EXPECT_EQ(s->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(s->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(s->getScaleX(), 2);
    EXPECT_EQ(s->getScaleY(), 3);
    EXPECT_EQ(s->getBoundingBox(), engine::Rect(100, 20, 40, 30));
}

TEST_F(Textures, SearchPathsAreTriedInOrderThenTheNameAsGiven) {
    fs::create_directories(dir / "first");
    fs::create_directories(dir / "second");
    std::ofstream(dir / "first" / "both.txt") << "1";
    std::ofstream(dir / "second" / "both.txt") << "2";
    std::ofstream(dir / "second" / "only.txt") << "2";
    fs::create_directories(dir / "second" / "folder.png");
    auto* files = FileUtils::getInstance();
    files->setSearchPaths({(dir / "first").string()});
    files->addSearchPath((dir / "second").string());
    struct Case {
        std::string file;
        std::string expected;
    } cases[] = {
        {"both.txt", (dir / "first" / "both.txt").string()},
        {"only.txt", (dir / "second" / "only.txt").string()},
        {(dir / "good.png").string(), (dir / "good.png").string()},
        {"folder.png", ""},  // a directory is not a file
        {"none.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files->fullPathForFilename(c.file), c.expected) << c.file;
    // Every name asked for is remembered, found or not, until the paths are set anew.
    const std::set<std::string> asked = {"both.txt", "only.txt", (dir / "good.png").string(), "folder.png",
                                          "none.txt"};
    EXPECT_EQ(files->namesAskedFor(), asked);
    files->setSearchPaths({dir.string()});
    EXPECT_TRUE(files->namesAskedFor().empty());
}

// A renderer makes one copy of a picture and frees it with itself, or when
// the picture goes first; either may outlive the other.
TEST_F(Textures, EachRendererHasOneCopyOfAPictureAndFreesItWithItself) {
    writePng(dir / "other.png", 8, 8);
    auto t = TextureCache::getInstance()->fetch("good.png");
    auto other = std::make_unique<engine::Texture>(SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    const size_t pixels = 6 * 4 * 4;
    {
        engine::Renderer renderer(r, 1, 16);
        SDL_Texture* up = renderer.textures().copyOf(*t);
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(renderer.textures().copyOf(*t), up);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(up, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
        int w = 0, h = 0;
        SDL_QueryTexture(up, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 4);
        EXPECT_EQ(renderer.textures().nameOf(up), "good.png");
        EXPECT_EQ(t->heldBytes(), pixels);  // the copy; its own pixels went
        ASSERT_NE(renderer.textures().copyOf(*other), nullptr);
        EXPECT_EQ(renderer.textures().count(), 2u);
        other.reset();  // a picture that goes takes its copy along
        EXPECT_EQ(renderer.textures().count(), 1u);
    }
    // The picture outlives the renderer, without the copy it freed.
    EXPECT_EQ(t->heldBytes(), 0u);
    EXPECT_FALSE(t->empty());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// A flipped byte inside the picture data leaves every chunk in place but
// spoils a checksum: the file is refused when it is asked for, with one
// warning, rather than later on the worker that decodes it.
TEST_F(Textures, AChunkWithABadChecksumIsRefusedAtOnce) {
    std::ifstream in(dir / "good.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    bytes[idat + 5] = static_cast<char>(bytes[idat + 5] ^ 0x40);
    std::ofstream(dir / "flipped.png", std::ios::binary) << bytes;
    testing::internal::CaptureStderr();
    auto t = TextureCache::getInstance()->fetch("flipped.png");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(t->getContentSize(), engine::Size(0, 0));
    EXPECT_TRUE(t->empty());
    EXPECT_EQ(countLines(err, "warning: "), 1) << err;
    EXPECT_NE(err.find("cannot decode picture flipped.png: chunk IDAT has a bad checksum"), std::string::npos) << err;
}

namespace {

using testing_support::pngChunk;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Text and profile chunks are left out of what the decoder reads (the game
// uses neither): a few small ones pass in silence, ones that would inflate
// to 64 MiB each get one warning (not one each time the file is read),
// measured no further than a small bound, and the picture is drawn all the
// same.
TEST_F(Textures, TextAndProfileChunksAreSkippedAndHugeOnesWarnOnce) {
    const std::string png = readFile(dir / "good.png");
    const std::string huge = testing_support::deflatedZeros(size_t{64} << 20);
    const std::string small = testing_support::deflatedZeros(100);
    const struct Case {
        const char* file;
        std::string chunks;
        bool warns;
    } cases[] = {
        {"small.png",
         pngChunk("tEXt", std::string("Software\0us", 11)) + pngChunk("zTXt", std::string("Comment\0\0", 9) + small) +
             pngChunk("iTXt", std::string("XML\0\1\0\0\0", 8) + small),
         false},
        {"text.png", pngChunk("zTXt", std::string("Comment\0\0", 9) + huge), true},
        {"profile.png", pngChunk("iCCP", std::string("icc\0\0", 5) + huge), true},
        {"both.png",
         pngChunk("zTXt", std::string("Comment\0\0", 9) + huge) + pngChunk("iCCP", std::string("icc\0\0", 5) + huge) +
             pngChunk("iTXt", std::string("XML\0\1\0\0\0", 8) + huge),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(dir / c.file, std::ios::binary) << testing_support::withChunksAfterHeader(png, c.chunks);
        engine::PictureFile file;
        std::string problem;
        ASSERT_TRUE(engine::readPictureFile((dir / c.file).string(), c.file, file, problem)) << problem;
        const std::string decoded(file.bytes.begin(), file.bytes.end());
        EXPECT_EQ(decoded, png) << "the decoder reads the file without them";
        std::vector<std::string> warnings;
        engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
        auto t = TextureCache::getInstance()->fetch(c.file);
        EXPECT_EQ(t->getContentSize(), engine::Size(6, 4));
        ASSERT_FALSE(t->empty());
        EXPECT_EQ(static_cast<const uint8_t*>(t->surface()->pixels)[0], 255);  // red
        t.reset();
        TextureCache::getInstance()->queueUnusedForFreeing();
        TextureCache::getInstance()->freeQueued(SIZE_MAX);
        EXPECT_FALSE(TextureCache::getInstance()->fetch(c.file)->empty());  // the next scene's, read anew
        engine::setWarnSink(nullptr);
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        for (const std::string& w : warnings) EXPECT_NE(w.find(c.file), std::string::npos) << w;
    }
}

// Pictures are decoded off the caller's thread; many asked for at once all
// arrive whole, each with its own pixels.
TEST_F(Textures, ManyPicturesAskedForAtOnceAllArriveWhole) {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 24; ++i) {
        const std::string name = std::to_string(i) + "p.png";
        writePng(dir / name, 40 + i, 30, 0x00ff00ffu + (static_cast<Uint32>(i) << 24));
        pictures.push_back(TextureCache::getInstance()->fetch(name));
        EXPECT_EQ(pictures.back()->getContentSize(), engine::Size(40 + i, 30)) << name;  // known at once
    }
    for (int i = 0; i < 24; ++i) {
        ASSERT_FALSE(pictures[i]->empty()) << i;
        const auto* px = static_cast<const uint8_t*>(pictures[i]->surface()->pixels);
        const size_t last = (static_cast<size_t>(40 + i) * 30 - 1) * 4;
        EXPECT_EQ(px[0], i) << i;  // red channel, first pixel
        EXPECT_EQ(px[last], i) << i;
        EXPECT_EQ(px[last + 1], 255) << i;
        EXPECT_TRUE(pictures[i]->decoded());
    }
}

// Pictures raised (the next scene's, needed soon) go ahead of the others to
// a worker at the main thread's priority, and arrive whole like any other;
// raising one that is decoded already, or twice, changes nothing.
TEST_F(Textures, RaisedPicturesArriveWhole) {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 16; ++i) {
        const std::string name = std::to_string(i) + "r.png";
        writePng(dir / name, 200 + i, 100, 0x0000ffffu + (static_cast<Uint32>(i) << 24));
        pictures.push_back(TextureCache::getInstance()->fetch(name));
    }
    for (int i = 15; i >= 0; i -= 2) {
        pictures[i]->raise();
        pictures[i]->raise();
    }
    for (int i = 0; i < 16; ++i) {
        ASSERT_FALSE(pictures[i]->empty()) << i;
        pictures[i]->raise();
        const auto* px = static_cast<const uint8_t*>(pictures[i]->surface()->pixels);
        EXPECT_EQ(px[0], i) << i;
        EXPECT_EQ(px[(static_cast<size_t>(200 + i) * 100 - 1) * 4 + 2], 255) << i;
    }
    TextureCache::getInstance()->waitForWorkers();
}

// Waiting for the workers leaves every picture asked for decoded, so what is
// measured next does not depend on their pace.
TEST_F(Textures, AfterWaitingForTheWorkersEveryPictureIsDecoded) {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < 12; ++i) {
        const std::string name = std::to_string(i) + "w.png";
        writePng(dir / name, 300 + i, 200, 0xff0000ffu);
        pictures.push_back(TextureCache::getInstance()->fetch(name));
    }
    TextureCache::getInstance()->waitForWorkers();
    for (const auto& picture : pictures) EXPECT_TRUE(picture->decoded()) << picture->file();
    TextureCache::getInstance()->waitForWorkers();  // with nothing queued it returns at once
}

// Once a scene is gone its pictures go too: the cache keeps only what some
// node still holds, and the files that failed (so they warn only once).
TEST_F(Textures, UnusedPicturesAreLetGoButFailuresAreRemembered) {
    writePng(dir / "other.png", 8, 8);
    auto held = TextureCache::getInstance()->fetch("good.png");
    TextureCache::getInstance()->fetch("other.png");
    testing::internal::CaptureStderr();
    TextureCache::getInstance()->fetch("missing.png");
    const size_t both = TextureCache::getInstance()->bytes();
    TextureCache::getInstance()->queueUnusedForFreeing();
    EXPECT_EQ(TextureCache::getInstance()->fetch("good.png"), held);
    EXPECT_EQ(TextureCache::getInstance()->bytes(), 6u * 4 * 4);
    EXPECT_LT(TextureCache::getInstance()->bytes(), both);
    TextureCache::getInstance()->fetch("missing.png");
    EXPECT_EQ(countLines(testing::internal::GetCapturedStderr(), "warning: "), 1);
    // A picture let go comes back whole when it is asked for again.
    auto again = TextureCache::getInstance()->fetch("other.png");
    EXPECT_EQ(again->getContentSize(), engine::Size(8, 8));
    EXPECT_FALSE(again->empty());
}

// Pictures let go are freed a few at a time, so no frame frees a whole
// scene's; one asked for again before that comes back as it was (it is not
// read again: its file has changed meanwhile); no bound frees them all.
TEST_F(Textures, PicturesLetGoAreFreedLaterAndComeBackWhenAskedForFirst) {
    auto* cache = TextureCache::getInstance();
    const char* const names[] = {"a.png", "b.png", "c.png"};
    for (const char* name : names) {
        writePng(dir / name, 8, 8);
        cache->fetch(name);  // and let go at once
    }
    cache->waitForWorkers();
    cache->queueUnusedForFreeing();
    const size_t each = 8 * 8 * 4;
    EXPECT_EQ(cache->bytes(), 0u);
    EXPECT_EQ(cache->queuedBytes(), 3 * each);
    cache->freeQueued(0);  // at least one goes, whatever the bound
    EXPECT_EQ(cache->queuedBytes(), 2 * each);
    for (const char* name : names) writePng(dir / name, 9, 9);
    int cameBack = 0;
    for (const char* name : names) cameBack += cache->fetch(name)->getContentSize() == engine::Size(8, 8);
    EXPECT_EQ(cameBack, 2);
    EXPECT_EQ(cache->queuedBytes(), 0u);
    cache->queueUnusedForFreeing();
    cache->freeQueued(SIZE_MAX);
    EXPECT_EQ(cache->queuedBytes(), 0u);
    for (const char* name : names) EXPECT_FALSE(cache->isCached(name)) << name;
}

// A large picture goes up to a renderer a band of rows at a time, so no
// frame spends long on it; drawn before it is whole, the rest goes up at
// once. Every row lands where it belongs.
TEST_F(Textures, ALargePictureIsUploadedInBandsAndArrivesWhole) {
    const int w = 256, h = 1200;  // 1.2 MB, more than one band
    SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(rows, nullptr);
    for (int y = 0; y < h; ++y) {
        const SDL_Rect row{0, y, w, 1};
        SDL_FillRect(rows, &row, SDL_MapRGBA(rows->format, static_cast<Uint8>(y), static_cast<Uint8>(y >> 8), 7, 255));
    }
    ASSERT_EQ(IMG_SavePNG(rows, (dir / "tall.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rows);
    auto t = TextureCache::getInstance()->fetch("tall.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_Renderer* otherSdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    ASSERT_NE(otherSdl, nullptr) << SDL_GetError();
    {
        engine::Renderer first(sdl, 1, static_cast<float>(h)), other(otherSdl, 1, static_cast<float>(h));
        first.textures().uploadSome(*t, 0);  // a deadline already past: one band
        EXPECT_FALSE(first.textures().isUploaded(*t));
        int calls = 1;
        for (; !first.textures().isUploaded(*t) && calls < h; ++calls) first.textures().uploadSome(*t, 0);
        EXPECT_GT(calls, 2);
        EXPECT_TRUE(first.textures().isUploaded(*t));
        // Another renderer's copy, half up when it is drawn.
        other.textures().uploadSome(*t, 0);
        for (engine::Renderer* renderer : {&first, &other}) {
            SDL_Renderer* r = renderer->sdl();
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderCopy(r, renderer->textures().copyOf(*t), nullptr, nullptr);
            EXPECT_TRUE(renderer->textures().isUploaded(*t));
            for (int y : {0, 1, 255, 256, 700, h - 1}) {
                Uint32 value = 0;
                const SDL_Rect one{w / 2, y, 1, 1};
                ASSERT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &value, 4), 0);
                Uint8 red, green, blue, alpha;
                SDL_GetRGBA(value, target->format, &red, &green, &blue, &alpha);
                EXPECT_EQ(red, static_cast<Uint8>(y)) << "row " << y;
                EXPECT_EQ(green, static_cast<Uint8>(y >> 8)) << "row " << y;
                EXPECT_EQ(blue, 7) << "row " << y;
            }
        }
    }
    SDL_DestroyRenderer(otherSdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// Told what the renderer draws into, a picture is uploaded in that format
// (with alpha where it has translucent pixels) and still draws its colours;
// not told, in its own.
TEST_F(Textures, UploadsTakeTheTargetsFormatWhenItIsKnown) {
    writePng(dir / "see-through.png", 6, 4, 0xff000080u);
    struct Case {
        const char* file;
        Uint32 target;
        Uint32 uploaded;
    } cases[] = {
        {"good.png", SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_XRGB8888},
        {"see-through.png", SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888},
        {"good.png", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {"good.png", 0, SDL_PIXELFORMAT_RGBA32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " to " + SDL_GetPixelFormatName(c.target));
        auto t = TextureCache::getInstance()->fetch(c.file);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(
            0, 6, 4, 32, c.target ? c.target : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        {
            engine::Renderer renderer(r, 1, 4, c.target);  // its copies go before the SDL renderer
            SDL_Texture* up = renderer.textures().copyOf(*t);
            ASSERT_NE(up, nullptr);
            Uint32 format = 0;
            SDL_QueryTexture(up, &format, nullptr, nullptr, nullptr);
            EXPECT_EQ(format, c.uploaded) << SDL_GetPixelFormatName(format);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_SetTextureBlendMode(up, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r, up, nullptr, nullptr);
            Uint32 value = 0;
            const SDL_Rect one{3, 2, 1, 1};
            ASSERT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0);
            EXPECT_EQ(value & 0xffffff, 0xff0000u);  // the picture's red, copied
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
}

// Decoding runs below the thread that draws: a picture the next scene asks
// for must not take the frame's time from the scene on screen.
#ifdef __linux__
TEST_F(Textures, TheDecodingWorkersRunAtALowerPriorityThanTheMainThread) {
    writePng(dir / "any.png", 8, 8);
    TextureCache::getInstance()->fetch("any.png");
    TextureCache::getInstance()->waitForWorkers();
    int lower = 0, mainNice = 99;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command's closing bracket: state is field 3, nice field 19.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 19 && fields >> field; ++i) {
        }
        const int nice = std::stoi(field);
        if (task.path().filename() == std::to_string(getpid()))
            mainNice = nice;
        else if (nice > 0)
            ++lower;
    }
    EXPECT_EQ(mainNice, 0);
    EXPECT_GE(lower, 1);
}
#endif

// A scene that replaces another over a fade has its pictures uploaded while
// the old one is still on screen, so its first frame uploads nothing; and the
// old scene's pictures leave the cache with it.
TEST_F(Textures, TheNextScenesPicturesAreUploadedDuringTheFadeAndTheOldOnesGo) {
    writePng(dir / "old.png", 16, 16);
    writePng(dir / "new.png", 12, 12);
    auto sceneWith = [](const std::string& picture) {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        layer->addChild(Sprite::create(picture));
        scene->addChild(std::move(layer));
        return scene;
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        engine::Renderer renderer(sdl, 1, 1024);
        auto* director = game.director();
        director->runWithScene(sceneWith("old.png"));
        game.frames(1);
        director->drawScene(renderer);
        auto next = sceneWith("new.png");
        const std::shared_ptr<engine::Texture> picture = TextureCache::getInstance()->fetch("new.png");
        director->replaceScene(std::move(next), 1.0f);
        bool uploadedBeforeShown = false;
        while (director->getShownScene() != director->getRunningScene()) {
            game.frames(1);
            director->drawScene(renderer);
            uploadedBeforeShown = uploadedBeforeShown || renderer.textures().isUploaded(*picture);
        }
        EXPECT_TRUE(uploadedBeforeShown);
        while (director->isFading()) game.frames(1);
        game.frames(1);
        EXPECT_EQ(TextureCache::getInstance()->bytes(), 12u * 12 * 4);  // old.png is gone
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// A scene that is gone takes its pictures along, freed over the frames that
// follow: not kept for ever, and not all in one frame (freeing a scene's
// pictures at once takes milliseconds).
TEST_F(Textures, AGoneScenesPicturesAreFreedOverFrames) {
    constexpr int kPictures = 12;  // a MiB of pixels each
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = std::to_string(i) + "big.png";
        writePng(dir / name, 512, 512);
        layer->addChild(Sprite::create(name));
    }
    scene->addChild(std::move(layer));
    auto* director = game.director();
    auto* cache = TextureCache::getInstance();
    director->runWithScene(std::move(scene));
    game.frames(1);
    cache->waitForWorkers();
    const size_t all = cache->bytes();
    EXPECT_GE(all, size_t{kPictures} << 20);
    director->replaceScene(engine::Scene::create());
    game.frames(1);  // the old scene is destroyed at the end of this one
    EXPECT_EQ(cache->bytes(), 0u);
    EXPECT_EQ(cache->queuedBytes(), all);
    int frames = 0;
    for (size_t left = all; left > 0 && frames < 60; ++frames) {
        game.frames(1);
        const size_t now = cache->queuedBytes();
        EXPECT_LT(now, left) << "frame " << frames << " freed nothing";
        EXPECT_TRUE(frames > 0 || now > 0) << "all freed in one frame";
        left = now;
    }
    EXPECT_EQ(cache->queuedBytes(), 0u) << "not freed within a second";
    EXPECT_GT(frames, 1);
}
