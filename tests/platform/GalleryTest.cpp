/*
 * Checks the HTML page built from a list of picture records, each with a file name, a scene and a
 * caption. The tests make such lists, pass them to galleryHtml and search the returned text, so no
 * file is written or read. They cover the folding of long numbered series into thumbnail strips,
 * the grouping of pictures into linked level sections, and the escaping of captions and file
 * names. The searches match exact markup, attribute order included, so a change to the page's tags
 * has to be carried over here.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/headless/Gallery.h"

namespace {

using platform::ShotRecord;

// Moves on by the whole length of each find, so matches do not overlap. An empty `what` would
// never get to the end.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Returns the first capture group of each match in page order, so the pattern needs a group. The
// expression is a named local because the iterators keep a pointer to it.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// `n` numbered pictures of a wardrobe in one scene: dress-07.png and so on.
std::vector<ShotRecord> series(const std::string& scene, int n, int from = 1) {
    // `from` sets the first number, so a second call can carry on where another series stopped.
    std::vector<ShotRecord> shots;
    for (int i = from; i < from + n; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "dress-%02d.png", i);
        shots.push_back({file, scene, "dress " + std::to_string(i)});
    }
    return shots;
}

std::vector<ShotRecord> joined(std::initializer_list<std::vector<ShotRecord>> parts) {
    std::vector<ShotRecord> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A long numbered series in one scene is one row of thumbnails; a short one,
// one broken by another picture or split by a change of scene stays
// ordinary pictures.
TEST(Gallery, OnlyALongNumberedSeriesBecomesARowOfThumbnails) {
    const std::vector<ShotRecord> start{{"LevelScene6-start.png", "LevelScene6", "the baby"}};
    const std::vector<ShotRecord> plain{{"LevelScene6-popup.png", "LevelScene6", "the popup"}};
    struct Case {
        const char* what;
        std::vector<ShotRecord> shots;
        size_t rows, thumbs;
    };
    // Eight pictures are the least that make a strip. In the two split cases the numbers run on,
    // 1-4 then 5-8 and 1-8 then 9-15, so only the scene change or the picture between can be what
    // breaks the series.
    const Case cases[] = {
        {"fifty-nine in a row", joined({start, series("LevelScene6", 59), plain}), 1, 59},
        {"eight", series("LevelScene6", 8), 1, 8},
        {"seven", series("LevelScene6", 7), 0, 0},
        {"four and four across two scenes", joined({series("LevelScene6", 4), series("LevelScene5_3", 4, 5)}), 0, 0},
        {"eight, a plain picture, seven", joined({series("LevelScene6", 8), plain, series("LevelScene6", 7, 9)}), 1, 8},
        {"a single digit is no series", {{"map-to-level-1.png", "Level_Screen", "the map"}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string html = platform::galleryHtml(c.shots);
        EXPECT_EQ(count(html, "<div class=\"strip\">"), c.rows);
        EXPECT_EQ(count(html, "<figure class=\"thumb\">"), c.thumbs);
        // The open-ended tag matches thumbnails and ordinary figures alike, but not figcaption, so
        // the total has to equal the number of records.
        EXPECT_EQ(count(html, "<figure"), c.shots.size()) << "every picture is shown once";
    }
}

// Headings are a player's words; the contents link to every section, a level
// seen twice included, and each link has its own target.
TEST(Gallery, ContentsLinkToEachLevelUnderItsHeading) {
    // Ten pictures make five sections: title, level 1, level 2, level 1 again, title again. The
    // map and door scenes open none of their own, and the two level 2 scenes share one.
    const std::vector<ShotRecord> shots = {
        {"title.png", "HelloWorld", "the title screen"},
        {"map-1.png", "Level_Screen", "the map"},
        {"door.png", "Level_Scene_Doors", "the door opens"},
        {"a.png", "Level_Scene_1", "the wound"},
        {"map-2.png", "Level_Screen", "the map"},
        {"b.png", "Level_Sence_2_1", "the cut"},
        {"c.png", "Level_Sence_2_3", "the stitches"},
        {"map-3.png", "Level_Screen", "the map"},
        {"d.png", "Level_Scene_1", "the wound again"},
        {"home.png", "HelloWorld", "home again"},
    };
    const std::string html = platform::galleryHtml(shots);
    const auto links = matches(html, "<li><a href=\"#([^\"]+)\">");
    const auto sections = matches(html, "<section class=\"level\" id=\"([^\"]+)\"");
    EXPECT_EQ(links, sections);
    // An assertion that ends the test, as the fixed indexes below need five entries.
    ASSERT_EQ(sections.size(), 5u);
    for (size_t i = 0; i < sections.size(); ++i)
        for (size_t j = i + 1; j < sections.size(); ++j) EXPECT_NE(sections[i], sections[j]);

    // Each section says its level's number too (0 for the title screen).
    EXPECT_EQ(matches(html, "<section class=\"level\" [^>]*data-level=\"([0-9]+)\">"),
              (std::vector<std::string>{"0", "1", "2", "1", "0"}));
    const auto levels = matches(html, "<h2>([^<]+)<a href=\"#contents\">");
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[2], "Level 2: the operation");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(levels[1].rfind("Level 1: ", 0), 0u) << levels[1];
    EXPECT_EQ(levels[3].rfind("Level 1: ", 0), 0u) << levels[3];
    for (const auto& h : matches(html, "<h[23]>([^<]+)<"))
        EXPECT_EQ(h.find('_'), std::string::npos) << "a class name as a heading: " << h;
}

// Each special character must be escaped exactly once: a second pass would turn &lt; into
// &amp;lt;. The file name needs it too, as it sits inside an attribute.
TEST(Gallery, CaptionsAreEscapedAndStandAlone) {
    const std::string html = platform::galleryHtml({{"a&b.png", "LevelScene6", "shirt <1> & \"2\""}});
    EXPECT_NE(html.find("<figcaption>shirt &lt;1&gt; &amp; &quot;2&quot;</figcaption>"), std::string::npos) << html;
    EXPECT_NE(html.find("src=\"a&amp;b.png\""), std::string::npos);
    EXPECT_EQ(html.find("LevelScene6:"), std::string::npos) << "the caption needs no class name before it";
}

}  // namespace
