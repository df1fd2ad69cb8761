/*
 * Checks text labels in three ways: by the size and state they report after creation, by the
 * pixels they leave on an off-screen surface, and by the warnings they write to stderr. The
 * fixture looks for a usable font before each of its tests and skips the test when there is none,
 * while the bad font test at the end builds its own input. Drawing goes through a software
 * renderer onto an SDL surface whose bytes are then read directly, so queued drawing has to be
 * finished first. Picture density is shared state that has to be set before a label is made.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "platform/common/Launch.h"

using engine::Color3B;
using engine::Label;
using engine::Size;

namespace {

// The game's font when the assets are built, else whatever sans font the
// system's fontconfig offers; empty when neither is there.
std::string findFont() {
    const std::filesystem::path asset = std::filesystem::path(MYGAME_ASSET_DIR) / "Sansation-BoldItalic.ttf";
    if (std::filesystem::exists(asset)) return asset.string();
    std::string found;
    // The format has no newline, so the output is the bare path. If fc-match is not installed, the
    // shell's complaint is dropped and found stays empty.
    if (FILE* p = popen("fc-match -f '%{file}' sans:style=Bold 2>/dev/null", "r")) {
        char buf[1024];
        while (std::fgets(buf, sizeof buf, p)) found += buf;
        pclose(p);
    }
    // With an error code the check returns false instead of throwing, so an empty or stale path
    // ends as an empty string, which SetUp turns into a skip.
    std::error_code ec;
    return std::filesystem::is_regular_file(found, ec) ? found : std::string();
}

// Counts lines where mustName follows "warning:". For "warning: a.ttf\nwarning: b.ttf" and the
// name "a.ttf" the result is 1. A name standing before the marker does not count.
int countWarnings(const std::string& err, const std::string& mustName) {
    int n = 0;
    size_t at = 0;
    while ((at = err.find("warning:", at)) != std::string::npos) {
        const size_t end = err.find('\n', at);
        // On a last line without a newline, end is npos and the length becomes huge; substr cuts
        // it to what is left.
        if (err.substr(at, end - at).find(mustName) != std::string::npos) ++n;
        // Moving to the line's end keeps find from returning the same hit forever, and makes two
        // markers on one line count once.
        at = end == std::string::npos ? err.size() : end;
    }
    return n;
}

class LabelTest : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    std::string font;
    void SetUp() override {
        font = findFont();
        // A skip raised in SetUp also keeps the test body from running, so the tests can take a
        // non-empty font for granted.
        if (font.empty()) GTEST_SKIP() << "no TrueType font available";
    }
};

TEST_F(LabelTest, RealFontGivesATextureSizedLabel) {
    auto label = Label::createWithTTF("40", font, 30);
    ASSERT_TRUE(label->hasGlyphs());
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_GT(label->getContentSize().height, 0);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getString(), "40");
}

TEST_F(LabelTest, SizeGrowsWithTextAndFontSize) {
    // Each step changes one thing: the text gets longer at size 20, then "4000" doubles its size.
    const struct {
        const char* text;
        float size;
    } steps[] = {{"4", 20}, {"40", 20}, {"4000", 20}, {"4000", 40}};
    Size last;
    for (const auto& s : steps) {
        const Size now = Label::createWithTTF(s.text, font, s.size)->getContentSize();
        EXPECT_GT(now.width, last.width) << s.text << " at " << s.size;
        // Height may stay equal, since "4" and "40" at size 20 both fill a single line.
        EXPECT_GE(now.height, last.height) << s.text << " at " << s.size;
        last = now;
    }
}

TEST_F(LabelTest, SetStringRebuildsAndKeepsTheColour) {
    auto label = Label::createWithTTF("4", font, 30);
    label->setTextColor({255, 255, 0});
    const float narrow = label->getContentSize().width;
    // The colour is set before the text changes, so a rebuild that dropped it would show in the
    // last check.
    label->setString("4444");
    EXPECT_GT(label->getContentSize().width, narrow);
    EXPECT_EQ(label->getColor(), (Color3B{255, 255, 0}));
}

TEST_F(LabelTest, WrapsInsideFixedDimensions) {
    const std::string text = "a rather long line of text that cannot fit";
    const Size line = Label::createWithTTF(text, font, 20)->getContentSize();
    // The width is fixed at 120, while a height of 0 leaves the height to the wrapped text.
    auto boxed = Label::createWithTTF(text, font, 20, Size(120, 0));
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 120);
    // One and a half lines lies between one line and two, so the check proves a wrap without
    // relying on the exact line spacing.
    EXPECT_GT(boxed->getContentSize().height, line.height * 1.5f);
}

TEST_F(LabelTest, EmptyTextIsAnEmptyLabelWithoutWarning) {
    ::testing::internal::CaptureStderr();
    auto label = Label::createWithTTF("", font, 30);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(label->hasGlyphs());
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(err.find("warning:"), std::string::npos) << err;
}

TEST_F(LabelTest, DrawsWhiteGlyphsTintedByTheNodeColour) {
    auto scene = engine::Scene::create();
    auto* layer = scene->add(engine::Layer::create());
    auto* label = layer->add(Label::createWithTTF("40", font, 60));
    label->setPosition(200, 200);
    label->setColor({255, 255, 0});
    game.run(std::move(scene));

    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any platform, which the
    // pixel loop below relies on.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner block ends the engine renderer before the SDL renderer it was given is
        // destroyed.
        engine::Renderer renderer(sdl, 1, 1024);
        game.director()->drawScene(renderer);
    }
    // SDL may queue draw commands; presenting carries them out, so the surface holds the picture
    // before it is read.
    SDL_RenderPresent(sdl);
    int yellow = 0, blueish = 0;
    for (int y = 0; y < target->h; ++y) {
        // Rows are pitch bytes apart, which can be more than four times the width.
        const auto* row = static_cast<const uint8_t*>(target->pixels) + y * target->pitch;
        for (int x = 0; x < target->w; ++x) {
            const uint8_t* px = row + x * 4;
            // White times the tint (255, 255, 0) gives (255, 255, 0), counted as yellow. Untinted
            // white has blue 255 and counts as blueish. A soft edge such as (100, 100, 0) counts
            // as neither.
            if (px[0] > 200 && px[1] > 200 && px[2] < 40) ++yellow;
            if (px[2] > 60) ++blueish;
        }
    }
    EXPECT_GT(yellow, 20) << "the glyphs show in the node's colour";
    EXPECT_EQ(blueish, 0) << "no untinted (white) pixels";
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// The glyphs' bounding box in design units when `label` is drawn with its
// bottom left corner at (10, 10) units, `scale` pixels a unit; empty when
// nothing is drawn.
engine::Rect drawnGlyphs(Label& label, float scale) {
    const Size box = label.getContentSize();
    // The extra 20 units leave a margin of 10 on each side. Rounding up keeps the last partial
    // pixel: a 33 unit box at scale 1.5 needs 79.5 pixels and gets 80.
    const int w = static_cast<int>(std::ceil((box.width + 20) * scale));
    const int h = static_cast<int>(std::ceil((box.height + 20) * scale));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!sdl) {
        // The ASSERT macros need a void function, so the failure is recorded here and an empty box
        // returned.
        ADD_FAILURE() << SDL_GetError();
        if (target) SDL_FreeSurface(target);
        return {};
    }
    // Black leaves the red byte at 0 wherever no glyph is drawn; the scan below looks at red
    // alone.
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    {
        engine::Renderer renderer(sdl, scale, static_cast<float>(h));
        label.draw(renderer, {1, 0, 0, 1, 10, 10}, 255);
    }
    // Carries out the queued drawing before the pixels are read.
    SDL_RenderFlush(sdl);
    // The bounds start inverted, so the first lit pixel sets all four, and right still at -1 means
    // none was found. Right and bottom are one past the last lit pixel: a single pixel at x 10
    // gives 10 and 11, a width of 1.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (static_cast<const uint8_t*>(target->pixels)[y * target->pitch + x * 4] > 127) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    if (right < 0) return {};
    // Surface rows count downwards and units upwards, so the lower edge is h - bottom. With h 100,
    // bottom 80 and scale 2 it lies at 10 units.
    return {static_cast<float>(left) / scale, static_cast<float>(h - bottom) / scale,
            static_cast<float>(right - left) / scale, static_cast<float>(bottom - top) / scale};
}

// The completion panel's score label ("40", 30 points, left and top aligned,
// at (388, 266)) on screens of 1x, 2x and 3x pictures: rendered at the
// density, and in design units the same box, anchor and place as at 1x.
TEST_F(LabelTest, RendersAtThePictureDensityInTheSameUnits) {
    const auto make = [&] {
        auto label =
            Label::createWithTTF("40", font, 30, Size(0, 0), engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        label->setPosition(388, 266);
        return label;
    };
    // The baseline is made at density 1 explicitly, so a density set earlier cannot leak into it.
    platform::setPictureDensity({768, 1024});
    const auto plain = make();
    ASSERT_TRUE(plain->hasGlyphs());
    const Size units = plain->getContentSize();
    const engine::Rect glyphs = drawnGlyphs(*plain, 1);
    // An empty baseline would make the position checks below meaningless.
    ASSERT_GT(glyphs.size.width, 0);
    struct Case {
        Size frame;
        int density;
    } cases[] = {{{768, 1024}, 1}, {{1080, 2340}, 2}, {{1440, 3200}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        platform::setPictureDensity(c.frame);
        // A new label is made after each density change, with the same arguments, so density is
        // the one difference from the baseline.
        const auto label = make();
        ASSERT_TRUE(label->hasGlyphs());
        // The label's own size has to match exactly; the texture's, being rounded to whole pixels,
        // may be a unit off.
        EXPECT_EQ(label->getContentSize(), units);
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->getBoundingBox(), plain->getBoundingBox());
        const engine::Texture& texture = *label->getTexture();
        EXPECT_EQ(texture.density(), c.density);
        // The glyphs at the density cover the text's units within rounding.
        EXPECT_NEAR(texture.getContentSize().width, units.width, 1);
        EXPECT_NEAR(texture.getContentSize().height, units.height, 1);
        // Drawn at the screen's scale, they land where the 1x ones do.
        const float scale = c.frame.height / 1024;
        // The screen scale is not the density: 2340 / 1024 is about 2.29 pixels a unit against a
        // density of 2, so the texture is stretched a little when drawn.
        const engine::Rect drawn = drawnGlyphs(*label, scale);
        EXPECT_NEAR(drawn.getMinX(), glyphs.getMinX(), 1);
        EXPECT_NEAR(drawn.getMaxX(), glyphs.getMaxX(), 1);
        EXPECT_NEAR(drawn.getMinY(), glyphs.getMinY(), 1);
        EXPECT_NEAR(drawn.getMaxY(), glyphs.getMaxY(), 1);
    }
}

// Needs no real font, so it runs even where none is installed.
TEST(LabelBadFont, UnreadableFontGivesEmptyLabelsAndOneWarningForAll) {
    testing_support::GameHarness game;
    const std::filesystem::path notAFont = std::filesystem::temp_directory_path() / "label_test_not_a_font.ttf";
    {
        FILE* f = std::fopen(notAFont.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a font", f);
        std::fclose(f);
    }
    // Fonts already warned about are remembered beyond a single label, so an earlier use of these
    // names could otherwise hide the warning expected here.
    Label::forgetFontWarnings();
    // One file is missing and the other exists but holds no font. The memory is not cleared
    // between them, so each file has to earn its own warning.
    for (const std::string& file : {std::string("missing_font.ttf"), notAFont.string()}) {
        ::testing::internal::CaptureStderr();
        auto label = Label::createWithTTF("40", file, 30);
        // Every completion panel makes a label of its own: still one warning.
        auto later = Label::createWithTTF("40", file, 30);
        later->setString("20");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(label->hasGlyphs()) << file;
        EXPECT_FALSE(later->hasGlyphs()) << file;
        EXPECT_EQ(label->getContentSize(), Size(0, 0)) << file;
        EXPECT_EQ(countWarnings(err, std::filesystem::path(file).filename().string()), 1) << err;
        // The second search starts one past the first hit. With no hit at all, npos + 1 wraps to 0
        // and nothing is found again; the count above catches that case.
        EXPECT_EQ(err.find("warning:", err.find("warning:") + 1), std::string::npos) << "only one warning: " << err;
    }
    std::filesystem::remove(notAFont);
}

}  // namespace
