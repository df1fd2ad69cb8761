#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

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
        dir = fs::temp_directory_path() /
              ("mygame-textures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        writePng(dir / "good.png", 6, 4);
        std::ofstream(dir / "empty.png").close();
        std::ofstream(dir / "text.png") << "not a picture at all\n";
        FileUtils::getInstance()->setSearchPaths({dir.string()});
        TextureCache::getInstance()->removeAll();
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAll();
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
    auto t = TextureCache::getInstance()->addImage("good.png");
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
    EXPECT_EQ(TextureCache::getInstance()->addImage("good.png"), t);  // decoded once
}

TEST_F(Textures, BadInputsGiveAnEmptyTextureAndOneWarningEach) {
    for (const char* file : {"missing.png", "empty.png", "text.png"}) {
        testing::internal::CaptureStderr();
        auto first = TextureCache::getInstance()->addImage(file);
        auto again = TextureCache::getInstance()->addImage(file);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(first->empty()) << file;
        EXPECT_EQ(first->getContentSize(), engine::Size(0, 0)) << file;
        EXPECT_EQ(first->forRenderer(nullptr), nullptr) << file;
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
        auto t = TextureCache::getInstance()->addImage(c.file);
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
    auto t = TextureCache::getInstance()->addImage("budget.png");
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

TEST_F(Textures, EachRendererGetsOneUploadUntilItIsForgotten) {
    auto t = TextureCache::getInstance()->addImage("good.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_Texture* up = t->forRenderer(r);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(t->forRenderer(r), up);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(up, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_QueryTexture(up, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    // Before the renderer goes, the cache hands back every upload made for it.
    TextureCache::getInstance()->forgetRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    // The texture outlives the renderer without touching its freed uploads.
    t.reset();
    TextureCache::getInstance()->removeAll();
}
