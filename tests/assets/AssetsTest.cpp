// The generated assets: every manifest file is there and loads with the
// engine's own loaders, the sizes keep the scenes playable, and the generator
// rejects bad input by name.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace fs = std::filesystem;

namespace {

// Returns the names in the manifest: blank lines and lines starting with # are skipped, and a name
// ends at the first tab. Without a tab, find gives npos and substr keeps the whole line. A
// manifest that cannot be opened gives an empty list, which the count in ListsEveryKindOfAsset
// turns into a failure.
std::vector<std::string> manifest() {
    std::ifstream in(MYGAME_ASSET_MANIFEST);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') names.push_back(line.substr(0, line.find('\t')));
    return names;
}

// The size test must come first: with a suffix longer than s the unsigned subtraction would wrap
// round to a huge offset and compare would throw. The match is case-sensitive.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Puts each entry on its own indented line of the failure message. An empty list gives an empty
// string.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

class AssetDir : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so that the bare file names passed to the loaders
    // resolve in the generated asset folder.
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({MYGAME_ASSET_DIR}); }
};

// Turns a failed load into the size (0, 0), so callers can check sizes without a null test. A
// caller that sets only upper limits must also ask for a size above zero, as HitSpotsAreSmall
// does.
engine::Size pictureSize(const std::string& name) {
    auto tex = engine::TextureCache::getInstance()->fetch(name);
    return tex ? tex->getContentSize() : engine::Size(0, 0);
}

}  // namespace

TEST(AssetManifest, ListsEveryKindOfAsset) {
    const auto names = manifest();
    // The count is exact, so adding or removing an asset means changing this number too. ASSERT
    // ends the test here, since the extension checks say little about a manifest of the wrong
    // length.
    ASSERT_EQ(names.size(), 426u);
    for (const char* ext : {".png", ".mp3", ".wav", ".plist", ".ttf"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return endsWith(n, ext); }))
            << ext;
}

// Collects the failures before checking, so one run names them all. The order inside the condition
// matters: file_size throws for a file that does not exist, so exists has to be asked first.
TEST_F(AssetDir, EveryManifestFileIsGenerated) {
    std::vector<std::string> missing;
    for (const auto& name : manifest())
        if (!fs::exists(fs::path(MYGAME_ASSET_DIR) / name) || fs::file_size(fs::path(MYGAME_ASSET_DIR) / name) == 0)
            missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "missing or empty:" << join(missing);
}

// Goes through the cache the engine uses rather than through SDL_image directly, so a file that is
// present but cannot become a texture is caught here.
TEST_F(AssetDir, PicturesLoadThroughTheTextureCache) {
    std::vector<std::string> bad;
    for (const auto& name : manifest()) {
        if (!endsWith(name, ".png")) continue;
        engine::Size s = pictureSize(name);
        if (s.width <= 0 || s.height <= 0) bad.push_back(name);
    }
    EXPECT_TRUE(bad.empty()) << "pictures that do not load:" << join(bad);
}

// The scenes are laid out on a plane of 768 by 1024. A background of another size would leave a
// gap or shift against the positions in the tables below.
TEST_F(AssetDir, ScreenFillingPicturesHaveTheDesignSize) {
    const char* screens[] = {"main_bg.png",  "door_screen_bg.png", "door_bg_01.png", "door_bg_04.png",
                             "L1_01_bg.png", "L1_bg_02.png",       "L2_bg_01.png",   "L2_bg_02.png",
                             "L2_bg_03.png", "L3_bg.png",          "L3_baby_bg.png", "L3_blood_bg.png",
                             "L4_bg_01.png", "L4_02_bg.png",       "L5_2_bg.png",    "L6_bg.png"};
    for (const char* name : screens) {
        engine::Size s = pictureSize(name);
        EXPECT_EQ(s.width, 768) << name;
        EXPECT_EQ(s.height, 1024) << name;
    }
    // The map is as wide as the other screens but taller than one of them, 1771 against 1024, so
    // it has its own check.
    engine::Size map = pictureSize("map_screen.png");
    EXPECT_EQ(map.width, 768);
    EXPECT_EQ(map.height, 1771);
}

// ---------------------------------------------------------------- picture edges

namespace {

// One bit for each side, so that a set of sides fits in one number: kAllSides is 1 + 2 + 4 + 8 =
// 15.
enum Side : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8, kAllSides = 15 };

// Pictures whose art is meant to reach their border, and on which sides.
// Every other picture keeps a clear margin: art that touches the border is
// art cut flat by its own canvas.
struct EdgeAllowance {
    const char* picture;
    // Side bits joined with |. Art on a side that is not named here still counts as cut.
    unsigned sides;
};
// NoPictureIsCutByItsOwnCanvas reads this table in both directions: it forgives the sides named
// here, and it fails when an entry's picture has left the manifest. Renaming or dropping a picture
// therefore means editing its entry as well.
const EdgeAllowance kMeantToTouch[] = {
    // screens and full-screen overlays, painted edge to edge
    {"main_bg.png", kAllSides},
    {"map_screen.png", kAllSides},
    {"door_screen_bg.png", kAllSides},
    {"door_bg_01.png", kAllSides},
    {"door_bg_02.png", kAllSides},
    {"door_bg_03.png", kAllSides},
    {"door_bg_04.png", kAllSides},
    {"L1_01_bg.png", kAllSides},
    {"L1_bg_02.png", kAllSides},
    {"L2_bg_01.png", kAllSides},
    {"L2_bg_02.png", kAllSides},
    {"L2_bg_03.png", kAllSides},
    {"L3_bg.png", kAllSides},
    {"L3_baby_bg.png", kAllSides},
    {"L3_blood_bg.png", kAllSides},
    {"L4_bg_01.png", kAllSides},
    {"L4_02_bg.png", kAllSides},
    {"L5_2_bg.png", kAllSides},
    {"L6_bg.png", kAllSides},
    // bar fills and gauge columns: strips the scenes cut short by scaling
    {"process_bar_02.png", kAllSides},
    {"L2_pati_04.png", kTop | kBottom},
    // hand hints: the finger tip lies on the middle of the pointing edge
    {"hand_down.png", kBottom},
    {"hand_Up.png", kTop},
    {"hand_Right.png", kRight},
    {"hand_Left.png", kLeft},
    // seated patients whose legs run on below the bottom of the screen
    {"L1_body.png", kBottom},
    {"L2_body.png", kBottom},
    {"L3_body.png", kBottom},
    {"L4_body.png", kBottom},
    // arms that reach in from beyond the edge of the screen
    {"L1_light.png", kRight},
    {"L4_light_pip.png", kTop},
    {"L4_02hand.png", kLeft},
};

// The sides of a picture that have art on their outermost pixels.
unsigned touchedSides(SDL_Surface* picture) {
    // RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha on any machine.
    // This lets the lambda below read alpha as the fourth byte, whatever format the file was
    // loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return 0;
    // a faint anti-aliased fringe is fine; anything more than that is art
    const Uint8 kFaint = 40;
    // Rows are stepped by pitch, not by width times 4, because SDL may pad the end of a row.
    auto alpha = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    unsigned sides = 0;
    // The first loop walks the top and bottom rows, the second the left and right columns. A
    // corner pixel belongs to both, so art in the top left corner sets kTop and kLeft.
    for (int x = 0; x < s->w; ++x) {
        if (alpha(x, 0) > kFaint) sides |= kTop;
        if (alpha(x, s->h - 1) > kFaint) sides |= kBottom;
    }
    for (int y = 0; y < s->h; ++y) {
        if (alpha(0, y) > kFaint) sides |= kLeft;
        if (alpha(s->w - 1, y) > kFaint) sides |= kRight;
    }
    // Frees the converted copy made above. The picture passed in still belongs to the caller.
    SDL_FreeSurface(s);
    return sides;
}

// Spells out a set of sides for a failure message, in the fixed order of the table below: kTop |
// kLeft, which is 5, becomes "top, left". No sides give an empty string.
std::string sideNames(unsigned sides) {
    std::string s;
    const std::pair<Side, const char*> names[] = {{kTop, "top"}, {kBottom, "bottom"}, {kLeft, "left"}, {kRight, "right"}};
    for (auto [side, name] : names)
        if (sides & side) s += std::string(s.empty() ? "" : ", ") + name;
    return s;
}

}  // namespace

// Finds the sides each picture touches, takes away those it is allowed to touch and reports the
// rest. For L2_pati_04.png the allowance is 1 + 2 = 3, so art on all four sides (15) would leave
// 12 and be reported as left, right.
TEST_F(AssetDir, NoPictureIsCutByItsOwnCanvas) {
    const auto names = manifest();
    std::vector<std::string> cut;
    for (const auto& name : names) {
        if (!endsWith(name, ".png")) continue;
        // Loaded with SDL_image rather than through the texture cache, because touchedSides has to
        // read the pixels.
        SDL_Surface* s = IMG_Load((fs::path(MYGAME_ASSET_DIR) / name).c_str());
        ASSERT_TRUE(s) << name;
        unsigned sides = touchedSides(s);
        SDL_FreeSurface(s);
        for (const auto& allowed : kMeantToTouch)
            if (name == allowed.picture) sides &= ~allowed.sides;
        if (sides) cut.push_back(name + " (" + sideNames(sides) + ")");
    }
    EXPECT_TRUE(cut.empty()) << "art cut flat at the picture's border:" << join(cut);
    // Guards against stale allowances: an entry whose picture is gone from the manifest would
    // otherwise stay in the table unnoticed.
    for (const auto& allowed : kMeantToTouch)
        EXPECT_NE(std::find(names.begin(), names.end(), allowed.picture), names.end())
            << allowed.picture << " is no longer a picture of the game";
}

// ---------------------------------------------------------------- playability

namespace {

// A sprite as the scenes place it: design position, anchor, scaled by (sx, 1).
struct Placed {
    const char* picture;
    // Design units on the 768 by 1024 plane, with y growing upwards from the bottom of the screen.
    // A hand that points down therefore has its tip at the smallest y.
    double x, y;
    // The anchor is the point of the picture that lies on (x, y), as a fraction of its size. The
    // default is the centre; the entries ending in 0, 1 hang from their top left corner.
    double ax = 0.5, ay = 0.5;
};

// Both the position and the width shrink with sx, while y and the height stay as they are. A
// centred picture of 100 by 96 at (273, 422) covers x 223 to 323 at sx 1 and x 167.25 to 242.25 at
// sx 0.75, with y 374 to 470 in both cases.
engine::Rect box(const Placed& p, double sx) {
    engine::Size s = pictureSize(p.picture);
    double w = s.width * sx, h = s.height;
    return engine::Rect(static_cast<float>(p.x * sx - p.ax * w), static_cast<float>(p.y - p.ay * h),
                        static_cast<float>(w), static_cast<float>(h));
}

// Returns 0 for a point inside the box or on its edge. Otherwise at most one of the two gaps on an
// axis is positive, and max picks it: a point 3 to the left and 4 below the nearest corner is 5
// away.
double distanceToBox(engine::Vec2 pt, const engine::Rect& r) {
    // The zero is written 0.0f because std::max over a list needs its values to share one type.
    double dx = std::max({r.getMinX() - pt.x, 0.0f, pt.x - r.getMaxX()});
    double dy = std::max({r.getMinY() - pt.y, 0.0f, pt.y - r.getMaxY()});
    return std::hypot(dx, dy);
}

// Where a hand hint's finger tip is: the middle of its pointing edge.
engine::Vec2 fingerTip(const Placed& hand, double sx) {
    engine::Rect r = box(hand, sx);
    // Copied into a std::string so that == compares the text. On the plain pointers it would
    // compare addresses.
    std::string n = hand.picture;
    float cx = r.getMidX(), cy = r.getMidY();
    if (n == "hand_down.png") return {cx, r.getMinY()};
    if (n == "hand_Up.png") return {cx, r.getMaxY()};
    if (n == "hand_Right.png") return {r.getMaxX(), cy};
    // Any name not matched above is taken as a hand pointing left, so a new hand picture needs its
    // own line before this one.
    return {r.getMinX(), cy};
}

// Factors for the width alone. The design plane of 768 by 1024 is 3:4; at 0.75 it becomes 576 by
// 1024, which is 9:16.
const double kScales[] = {1.0, 0.75};  // 3:4 and 9:16

struct HintCase {
    // Used just for the failure message; it plays no part in the geometry.
    const char* scene;
    Placed hand, target;
};

// The positions are written out here and not read from the scenes, so a hint or tool that moves in
// its scene has to be moved here too.
const HintCase kHints[] = {
    {"Level_Scene_1", {"hand_down.png", 160, 315}, {"L1_scurb_desk_01.png", 148, 204}},
    {"Level_Scene_1", {"hand_down.png", 295, 315}, {"L1_x-ray_desk_02.png", 296, 209}},
    {"Level_Scene_1", {"hand_down.png", 457, 315}, {"L1_injection_desk_03.png", 462, 218}},
    {"Level_Scene_1", {"hand_down.png", 584, 315}, {"L1_towel_desk_04.png", 592, 210}},
    {"Level_Scene_1", {"hand_Right.png", 181, 428}, {"L1_damage_01.png", 273, 422}},
    {"Level_Scene_1", {"hand_Right.png", 517, 790}, {"L1_light.png", 910, 846}},
    {"Level_Scene_1", {"hand_down.png", 284, 532}, {"L1_damage_01.png", 273, 422}},
    {"Level_Scene_1_1", {"hand_down.png", 170, 320}, {"L1_02_spirit_stick_desk.png", 156, 208}},
    {"Level_Scene_1_1", {"hand_down.png", 275, 315}, {"L1_02_cutter_desk.png", 249, 214}},
    {"Level_Scene_1_1", {"hand_down.png", 381, 315}, {"L1_02_Scissors_01_desk.png", 365, 213}},
    {"Level_Scene_1_1", {"hand_down.png", 478, 325}, {"L1_02_Scissors_02_desk.png", 465, 212}},
    {"Level_Scene_1_1", {"hand_down.png", 589, 325}, {"L1_02_scanner_desk.png", 586, 219}},
    {"Level_Scene_1_1", {"hand_Right.png", 319, 560}, {"L1_line.png", 381, 558}},
    {"Level_Scene_1_1", {"hand_Right.png", 319, 665}, {"L1_line.png", 381, 558}},
    {"Level_Scene_1_1", {"hand_Left.png", 431, 555}, {"L1_line.png", 381, 558}},
    {"Level_Scene_1_1", {"hand_down.png", 380, 653}, {"L1_line.png", 381, 558}},
    {"Level_Sence_2", {"hand_down.png", 160, 315}, {"L1_injection_desk_03.png", 148, 204}},
    {"Level_Sence_2", {"hand_down.png", 291, 315}, {"L2_bp_machine_desk_02.png", 299, 202}},
    {"Level_Sence_2", {"hand_down.png", 460, 315}, {"L2_toti_desk_03.png", 460, 123}},
    {"Level_Sence_2", {"hand_down.png", 596, 315}, {"L2_scaner_desk_04.png", 601, 141}},
    {"Level_Sence_2", {"hand_Right.png", 544, 802}, {"L1_light.png", 910, 846}},
    {"Level_Sence_2_1", {"hand_down.png", 305, 315}, {"L1_02_cutter_desk.png", 285, 212}},
    {"Level_Sence_2_1", {"hand_down.png", 439, 315}, {"L1_02_Scissors_01_desk.png", 425, 208}},
    {"Level_Sence_2_1", {"hand_down.png", 583, 315}, {"L1_02_Scissors_02_desk.png", 574, 212}},
    {"Level_Sence_2_1", {"hand_Right.png", 321, 703}, {"L2_02_mark_02.png", 381, 558}},
    {"Level_Sence_2_1", {"hand_Right.png", 290, 557}, {"L2_02_mark_02.png", 381, 558}},
    {"Level_Sence_2_1", {"hand_Left.png", 464, 557}, {"L2_02_mark_02.png", 381, 558}},
    {"Level_Sence_2_2", {"hand_down.png", 154, 315}, {"L2_03_water_pump_desk_01.png", 116, 130}},
    {"Level_Sence_2_2", {"hand_down.png", 253, 315}, {"L2_03_lesar_desk_02.png", 249, 214}},
    {"Level_Sence_2_2", {"hand_down.png", 370, 315}, {"L2_03_crim_desk_03.png", 371, 206}},
    {"Level_Sence_2_2", {"hand_Right.png", 195, 427}, {"L2_03_y_spot_02.png", 244, 439}},
    {"Level_Sence_2_2", {"hand_Right.png", 298, 502}, {"L2_03_b_spot_01.png", 348, 505}},
    {"Level_Sence_2_2", {"hand_Right.png", 289, 598}, {"L2_03_dark_spot_04.png", 355, 601}},
    {"Level_Sence_2_3", {"hand_down.png", 483, 315}, {"L2_03_soi_desk_04.png", 483, 212}},
    {"Level_Sence_2_3", {"hand_down.png", 600, 315}, {"L2_03_pati_desk_05.png", 610, 212}},
    {"Level_Sence_2_3", {"hand_Right.png", 316, 633}, {"pimple_dott_2.png", 381, 623}},
    {"Level_Sence_2_3", {"hand_Right.png", 320, 590}, {"pimple_dott_2.png", 381, 578}},
    {"Level_Sence_2_3", {"hand_Right.png", 320, 526}, {"pimple_dott_2.png", 381, 535}},
    {"Level_Scene_3", {"hand_down.png", 160, 315}, {"L3_Stethoscopes_Check_desk.png", 148, 208}},
    {"Level_Scene_3", {"hand_down.png", 265, 315}, {"L3_injection_desk.png", 265, 209}},
    {"Level_Scene_3", {"hand_down.png", 364, 315}, {"L3_cream_desk.png", 364, 210}},
    {"Level_Scene_3", {"hand_down.png", 484, 315}, {"L3_camera_desk.png", 490, 138}},
    {"Level_Scene_3", {"hand_down.png", 605, 315}, {"L3_ecg_desk.png", 610, 115}},
    {"Level_Scene_3", {"hand_Right.png", 332, 441}, {"pimple_dott_2.png", 381, 438}},
    {"Level_Scene_4", {"hand_down.png", 160, 315}, {"L4_bp_machine_desk_01.png", 148, 204}},
    {"Level_Scene_4", {"hand_down.png", 300, 315}, {"L4_01_ecg_wayar.png", 236, 250, 0, 1}},
    {"Level_Scene_4", {"hand_down.png", 400, 315}, {"L4_thermometer_desk_03.png", 409, 204}},
    {"Level_Scene_4", {"hand_down.png", 500, 315}, {"L4_toti_desk_03.png", 484, 253, 0, 1}},
    {"Level_Scene_4", {"hand_down.png", 600, 315}, {"L4_oksijan_mask_05.png", 540, 255, 0, 1}},
    {"Level_Scene_4_1", {"hand_down.png", 160, 315}, {"L4_02_hand_sci_01_desk.png", 147, 218}},
    {"Level_Scene_4_1", {"hand_down.png", 265, 311}, {"L4_02_hand_sci_02_desk.png", 282, 214}},
    {"Level_Scene_4_1", {"hand_down.png", 409, 311}, {"L4_02_scissor_desk03.png", 389, 205}},
    {"Level_Scene_4_1", {"hand_down.png", 492, 274}, {"L4_02_bandage_desk_04.png", 492, 204}},
    {"Level_Scene_4_1", {"hand_down.png", 602, 311}, {"L4_02_baby_pad_desk_05.png", 610, 209}},
    {"LevelScene5_1", {"hand_down.png", 408, 308}, {"L5_soi.png", 385, 207}},
    {"LevelScene5_1", {"hand_down.png", 580, 330}, {"L5_bottal_desk.png", 563, 208}},
    {"LevelScene5_1", {"hand_down.png", 376, 555}, {"L5_injection_01.png", 372.059082, 505.084015}},
    {"LevelScene5_1", {"hand_down.png", 408, 624}, {"L5_soi.png", 409.016449, 609.904602}},
    {"LevelScene5_1", {"hand_down.png", 441, 707}, {"L5_bottal_desk.png", 450, 702}},
    {"LevelScene5_1", {"hand_Up.png", 362, 410}, {"L5_injection_01.png", 372.059082, 505.084015}},
    {"LevelScene5_2", {"hand_down.png", 224, 340}, {"L1_02_spirit_stick_desk.png", 208, 212}},
    {"LevelScene5_2", {"hand_down.png", 418, 359}, {"L5_injection_desk.png", 385, 230}},
    {"LevelScene5_2", {"hand_down.png", 580, 330}, {"L5_cliner.png", 563, 220}},
    {"LevelScene5_2", {"hand_down.png", 240, 702}, {"L5_02_mark_01.png", 236, 625}},
};

}  // namespace

// Measures from the finger tip to the nearest point of the target's box, at both screen widths.
// With a target of 100 by 96 at (273, 422) the box tops out at y 470, so the hand at (284, 532)
// may have its tip no higher than 494. Its tip at x 284 lies within 223 to 323, so only the height
// counts.
TEST_F(AssetDir, HandHintsPointAtWhatTheyShow) {
    // The tip may stop just short of the target, as a pointing hand does.
    const double kSlack = 24;
    for (const auto& c : kHints)
        for (double sx : kScales) {
            // The tip has to be worked out again for each scale: the hand's centre and width
            // shrink with sx while its height does not.
            engine::Vec2 tip = fingerTip(c.hand, sx);
            double d = distanceToBox(tip, box(c.target, sx));
            EXPECT_LE(d, kSlack) << c.scene << ": " << c.hand.picture << " at (" << c.hand.x << ", " << c.hand.y
                                 << ") misses " << c.target.picture << " by " << d << " at sx " << sx;
        }
}

TEST_F(AssetDir, TrayToolsDoNotOverlapTheirNeighbours) {
    // Each inner list is one tray whose tools lie side by side. Tools are compared within their
    // own tray, so the same picture may appear in several lists.
    const std::vector<std::vector<Placed>> trays = {
        {{"L1_scurb_desk_01.png", 148, 204},
         {"L1_x-ray_desk_02.png", 296, 209},
         {"L1_injection_desk_03.png", 462, 218},
         {"L1_towel_desk_04.png", 592, 210}},
        {{"L1_02_spirit_stick_desk.png", 156, 208},
         {"L1_02_cutter_desk.png", 249, 214},
         {"L1_02_Scissors_01_desk.png", 365, 213},
         {"L1_02_Scissors_02_desk.png", 465, 212},
         {"L1_02_scanner_desk.png", 586, 219}},
        {{"L1_injection_desk_03.png", 148, 204},
         {"L2_bp_machine_desk_02.png", 299, 202},
         {"L2_toti_desk_03.png", 460, 123},
         {"L2_scaner_desk_04.png", 601, 141}},
        {{"L1_02_spirit_stick_desk.png", 156, 208},
         {"L1_02_cutter_desk.png", 285, 212},
         {"L1_02_Scissors_01_desk.png", 425, 208},
         {"L1_02_Scissors_02_desk.png", 574, 212}},
        {{"L2_03_water_pump_desk_01.png", 116, 130},
         {"L2_03_lesar_desk_02.png", 249, 214},
         {"L2_03_crim_desk_03.png", 371, 206},
         {"L2_03_soi_desk_04.png", 483, 212},
         {"L2_03_pati_desk_05.png", 610, 212}},
        {{"L3_Stethoscopes_Check_desk.png", 148, 208},
         {"L3_injection_desk.png", 265, 209},
         {"L3_cream_desk.png", 364, 210},
         {"L3_camera_desk.png", 490, 138},
         {"L3_ecg_desk.png", 610, 115}},
        {{"L4_bp_machine_desk_01.png", 148, 204},
         {"L4_01_ecg_wayar.png", 236, 250, 0, 1},
         {"L4_thermometer_desk_03.png", 409, 204},
         {"L4_toti_desk_03.png", 484, 253, 0, 1},
         {"L4_oksijan_mask_05.png", 540, 255, 0, 1}},
        {{"L4_02_hand_sci_01_desk.png", 147, 218},
         {"L4_02_hand_sci_02_desk.png", 282, 214},
         {"L4_02_scissor_desk03.png", 389, 205},
         {"L4_02_bandage_desk_04.png", 492, 204},
         {"L4_02_baby_pad_desk_05.png", 610, 209}},
        {{"L5_inject_desk.png", 208, 212}, {"L5_soi.png", 385, 207}, {"L5_bottal_desk.png", 563, 208}},
        {{"L1_02_spirit_stick_desk.png", 208, 212}, {"L5_injection_desk.png", 385, 230}, {"L5_cliner.png", 563, 220}},
        {{"L6_tshirt_btn.png", 157, 178},
         {"L6_pants_btn.png", 306, 178},
         {"L6_sunglasses_btn.png", 474, 178},
         {"L6_toy_btn.png", 626, 178}},
    };
    for (const auto& tray : trays)
        for (size_t i = 0; i < tray.size(); ++i)
            for (size_t j = i + 1; j < tray.size(); ++j) {
                // Scale 1 is enough here. box multiplies both x edges by sx and leaves y alone, so
                // a narrower screen shrinks gaps and overlaps alike and cannot turn one into the
                // other.
                engine::Rect a = box(tray[i], 1), b = box(tray[j], 1);
                // The smaller right edge minus the larger left edge: spans 0 to 100 and 90 to 150
                // overlap by 10, while 0 to 100 and 120 to 150 give -20, a gap. Boxes overlap only
                // if both axes come out positive, so edges that just touch are fine.
                double ox = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
                double oy = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
                EXPECT_FALSE(ox > 0 && oy > 0) << tray[i].picture << " overlaps " << tray[j].picture;
            }
}

TEST_F(AssetDir, EveryToolCanBeTouchedOnScreen) {
    // These tools sit near an edge or hang over it. The lamp's centre at x 910 lies beyond the
    // right edge at 768, so what can be touched is its left part: it must be at least 364 wide for
    // 40 units to show.
    const Placed tools[] = {{"L1_light.png", 910, 846},    {"more.png", 50, 150},
                            {"star.png", 530, 150},        {"L4_oksijan_mask_05.png", 540, 255, 0, 1},
                            {"L3_ecg_desk.png", 610, 115}, {"door_01_01.png", 77, 688},
                            {"door_04_01.png", 685, 697},  {"L2_miter_bg_04.png", 83, 450},
                            {"L6_toy_btn.png", 626, 178},  {"Level_BTN_1.png", 443, 152},
                            {"home.png", 70, 850}};
    for (const auto& t : tools)
        for (double sx : kScales) {
            // more.png and star.png are placed in scene units, not scaled
            bool raw = std::string(t.picture) == "more.png" || std::string(t.picture) == "star.png";
            engine::Rect r = box(t, sx);
            // Replaces the x that box worked out, since these two keep their x unscaled while
            // their width still shrinks. At sx 0.75 the star stays centred on 530, where box would
            // have put it on 397.5; the screen then ends at 576.
            if (raw) r.origin.x = static_cast<float>(t.x - pictureSize(t.picture).width * sx / 2);
            engine::Rect screen(0, 0, static_cast<float>(768 * sx), 1024);
            // Clips the box to the screen from left to right. A tool wholly off the side gives a
            // negative width and so fails the check below.
            double visibleW = std::min(r.getMaxX(), screen.getMaxX()) - std::max(r.getMinX(), screen.getMinX());
            EXPECT_GE(visibleW, 40 * sx) << t.picture << " at sx " << sx;
        }
}

TEST_F(AssetDir, TheLampsLeftEndReachesItsTargetWithTheFingerOnScreen) {
    // The lamp is dragged with a grip offset; its left end must meet the target
    // while the finger is still on the screen, and at rest it must not lie
    // under the sound button, which is tested first on every touch.
    struct Case {
        // The offset from the finger to the centre of the held lamp. The x part shrinks with the
        // screen and the y part does not, as the held box below shows.
        double gripX, gripY;
        Placed target;
    } cases[] = {{260, 80, {"L1_damage_01.png", 273, 422}}, {200, 0, {"pimple_dott_2.png", 384, 449}}};
    engine::Size lamp = pictureSize("L1_light.png");
    for (const auto& c : cases)
        for (double sx : kScales) {
            engine::Rect target = box(c.target, sx);
            // finger that puts the lamp's left end on the target's centre
            double fingerX = target.getMidX() - (c.gripX - lamp.width / 2) * sx;
            // The lamp is level with the target when its centre is, so only the grip is taken off:
            // 422 - 80 = 342 for the first case.
            double fingerY = target.getMidY() - c.gripY;
            EXPECT_GE(fingerX, 0) << c.target.picture;
            EXPECT_LE(fingerX, 768 * sx) << c.target.picture;
            EXPECT_GE(fingerY, 0);
            EXPECT_LE(fingerY, 1024);
            // The lamp's box while held: the finger plus the grip is its centre, and half its size
            // is taken off to get the lower left corner.
            engine::Rect held(static_cast<float>(fingerX + c.gripX * sx - lamp.width * sx / 2),
                              static_cast<float>(fingerY + c.gripY - lamp.height / 2),
                              static_cast<float>(lamp.width * sx), lamp.height);
            EXPECT_TRUE(held.intersectsRect(target)) << c.target.picture << " at sx " << sx;
        }
    // The resting place is checked apart from the drag and does not depend on the grip, so it
    // needs one pass for each screen width.
    for (double sx : kScales)
        EXPECT_FALSE(box({"L1_light.png", 910, 846}, sx).intersectsRect(box({"son.png", 725, 976}, sx)))
            << "lamp under the sound button at sx " << sx;
}

// No drag makes up for a miss here, so the picture sizes alone decide. The camera's centre at y 24
// is 414 below its spot at 438; as HitSpotsAreSmall caps the spot at 32 high, the camera must be
// about 796 high to reach it. Making such a picture smaller can break its scene.
TEST_F(AssetDir, TargetsThatMustMeetDo) {
    // Pairs whose boxes the scenes rely on meeting without any drag.
    struct Pair {
        Placed a, b;
    } pairs[] = {
        // the baby's injection meets its site mark only through the pictures
        {{"L5_injection_baby_01.png", 176, 529}, {"L5_02_mark_01.png", 236, 625}},
        // placed syringes put their needle on the target ring
        {{"L1_injection_01.png", 155, 535}, {"L2_mark_01.png", 225, 505}},
        {{"L1_injection_01.png", 147, 518}, {"L2_mark_01.png", 221, 489}},
        {{"L3_injection_01.png", 155, 535}, {"L2_mark_01.png", 225, 505}},
        // the held stethoscope, probe and ECG pad reach their targets at their placed spots
        {{"L3_Stethoscopes_Check.png", 381, 157}, {"L2_mark_01.png", 427, 589}},
        {{"L3_camera.png", 382, 24}, {"pimple_dott_2.png", 381, 438}},
        {{"ecg.png", 380, 10}, {"pimple_dott_2.png", 381, 438}},
        // the placed oxygen mask reaches the face
        {{"L4_oksijan_mask_05.png", 458, 386}, {"pimple_dott_2.png", 375, 751}},
        // the drip's top reaches the hand spot
        {{"L4_toti_04.png", 215, 263}, {"pimple_dott_2.png", 211, 395}},
    };
    for (const auto& p : pairs)
        for (double sx : kScales)
            EXPECT_TRUE(box(p.a, sx).intersectsRect(box(p.b, sx)))
                << p.a.picture << " at (" << p.a.x << ", " << p.a.y << ") and " << p.b.picture << " at sx " << sx;
}

TEST_F(AssetDir, PopupButtonsAreBigAndApartInsideThePanel) {
    for (double sx : kScales) {
        // The panel's centre is the middle of the design plane, half of 768 and half of 1024.
        engine::Rect panel = box({"map_pop.png", 384, 512}, sx);
        engine::Rect yes = box({"yes_btn.png", 312, 375}, sx), no = box({"no_btn.png", 450, 375}, sx);
        // The first entry spells out std::pair so that the list's type can be deduced; the second
        // then takes the same type.
        for (const auto& [b, name] : {std::pair{yes, "yes"}, {no, "no"}}) {
            // a child's finger needs room, and the button must not ride on the panel's border
            EXPECT_GE(b.size.width, 100 * sx) << name;
            EXPECT_GE(b.size.height, 96) << name;
            EXPECT_GE(b.getMinX() - panel.getMinX(), 40 * sx) << name;
            EXPECT_GE(panel.getMaxX() - b.getMaxX(), 40 * sx) << name;
            EXPECT_GE(b.getMinY() - panel.getMinY(), 30) << name;
        }
        // The button centres are 450 - 312 = 138 apart. Two buttons of equal width can thus be at
        // most 126 wide to keep this gap, and at least 100 to pass the check above.
        EXPECT_GE(no.getMinX() - yes.getMaxX(), 12 * sx) << "yes and no touch at sx " << sx;
    }
}

// A spot stands for a point to be hit, and a larger picture would let a tool count as touching
// from further away.
TEST_F(AssetDir, HitSpotsAreSmall) {
    for (const char* spot : {"pimple_dott_2.png", "dot.png"}) {
        engine::Size s = pictureSize(spot);
        // Needed beside the upper limits, because a picture that fails to load has the size (0, 0)
        // and would pass them.
        EXPECT_GT(s.width, 0) << spot;
        EXPECT_LE(s.width, 32) << spot;
        EXPECT_LE(s.height, 32) << spot;
    }
}

// A sprite that swaps between pictures of different sizes would jump or stretch, so each member is
// measured against the first of its series.
TEST_F(AssetDir, PictureSeriesShareOneSize) {
    // Frame animations and wardrobe series swap pictures on one sprite.
    const std::vector<std::vector<std::string>> series = {
        {"L1_eye_01.png", "L1_eye_02.png"},
        {"L1_x-ray_01.png", "L1_x-ray_02.png", "L1_x-ray_03.png"},
        {"L1_injection_01.png", "L1_injection_02.png", "L1_injection_03.png", "L1_injection_04.png"},
        {"L3_s_01.png", "L3_s_02.png", "L3_s_03.png"},
        {"L4_01_ecg_monitar_01.png", "L4_01_ecg_monitar_04.png", "L4_01_ecg_monitar_07.png"},
        {"point_01.png", "point_05.png"},
        {"L5_injection_01.png", "L5_injection_04.png"},
        {"open_eye_doctor_01.png", "open_eye_doctor_02.png"},
        {"L6_cloths_01.png", "L6_cloths_20.png"},
        {"L6_glasses_01.png", "L6_glasses_09.png"},
    };
    for (const auto& s : series) {
        engine::Size first = pictureSize(s[0]);
        for (const auto& name : s) {
            engine::Size other = pictureSize(name);
            EXPECT_EQ(other.width, first.width) << name;
            EXPECT_EQ(other.height, first.height) << name;
        }
    }
}

// ---------------------------------------------------------------- particles and font

TEST_F(AssetDir, ParticleEffectsParseAndBurstsEndByThemselves) {
    struct Case {
        const char* file;
        // Says which rules apply: an effect that runs on must have a negative duration, a burst
        // must have a positive one and then end by itself.
        bool forever;
    } cases[] = {{"Stars.plist", false}, {"star.plist", false}, {"Bluw_Fire.plist", true}};
    for (const auto& c : cases) {
        engine::ParticleConfig config;
        ASSERT_TRUE(engine::ParticleSystem::loadConfig(c.file, config)) << c.file;
        EXPECT_GT(config.maxParticles, 0) << c.file;
        // The parsed config names its own texture, so this checks that the file it points to is an
        // asset that loads.
        EXPECT_GT(pictureSize(config.textureFile).width, 0) << c.file << " texture " << config.textureFile;
        if (c.forever) {
            EXPECT_LT(config.duration, 0) << c.file;
            // The checks after this are about ending, which does not apply to an effect that runs
            // on.
            continue;
        }
        EXPECT_GT(config.duration, 0) << c.file;
        EXPECT_LE(config.duration, 2.0f) << c.file;
        // The longest a particle can live. With at most 2 s of emission and 2 s of life, the last
        // particle is gone after 4 s, which the simulation below allows for.
        EXPECT_LE(config.lifespan + config.lifespanVariance, 2.0f) << c.file;
        auto system = engine::ParticleSystem::create(c.file);
        ASSERT_TRUE(system) << c.file;
        // 15 steps of a sixtieth of a second make a quarter second, enough for a burst to have
        // particles alive.
        for (int i = 0; i < 15; ++i) system->update(1.0f / 60);
        EXPECT_GT(system->getParticleCount(), 0u) << c.file << " emits nothing in its first quarter second";
        // 240 more steps add 4 s, so the system has run for 4.25 s in total when it is asked
        // whether it is still active.
        for (int i = 0; i < 60 * 4; ++i) system->update(1.0f / 60);
        EXPECT_FALSE(system->isActive()) << c.file << " still running after 4 s";
    }
}

TEST_F(AssetDir, TheFontRendersTheScoreLabel) {
    auto label = engine::Label::createWithTTF("40", "Sansation-BoldItalic.ttf", 30);
    ASSERT_TRUE(label);
    // A label object alone does not prove that the font was usable, so the glyphs and a plausible
    // size are checked as well.
    EXPECT_TRUE(label->hasGlyphs());
    EXPECT_GT(label->getContentSize().width, 10);
    EXPECT_GT(label->getContentSize().height, 10);
    // The licence text has to be put beside the font in the asset folder.
    EXPECT_TRUE(fs::exists(fs::path(MYGAME_ASSET_DIR) / "Sansation-BoldItalic.LICENSE.txt"));
}

// ---------------------------------------------------------------- sounds

class Sounds : public AssetDir {
protected:
    // Runs once before the first sound test. The mixer must be open before a sound is loaded,
    // because Mix_LoadWAV converts to the format of the open device.
    static void SetUpTestSuite() {
        // SDL reads the driver name when audio starts, so this has to come before
        // SDL_InitSubSystem. The dummy driver lets the tests run on a machine without a sound
        // card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        // The device may open with other values than those asked for, so the real ones are
        // fetched; seconds and peak calculate with them.
        Mix_QuerySpec(&rate_, &format_, &channels_);
    }
    // Undoes the set-up in reverse order: the mixer closes before the audio system it runs on.
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Owns a decoded sound and frees it when it goes out of scope, also when an ASSERT leaves the
    // test early. A failed load holds null and frees nothing. Do not copy one, as both copies
    // would free the same sound.
    struct Chunk {
        Mix_Chunk* c;
        ~Chunk() {
            if (c) Mix_FreeChunk(c);
        }
    };
    static std::string path(const std::string& name) { return (fs::path(MYGAME_ASSET_DIR) / name).string(); }
    // Seconds of audio in a decoded chunk.
    static double seconds(const Mix_Chunk* c) { return c->alen / (2.0 * channels_ * rate_); }
    // Peak of |sample| (0..1) over [from, to) seconds; negative times count from the end.
    static double peak(const Mix_Chunk* c, double from, double to) {
        // Reading the buffer as 16-bit numbers relies on the AUDIO_S16SYS format asked for when
        // the mixer was opened.
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        const size_t frames = c->alen / (2 * channels_);
        // Turns a time into a frame index and clamps it to the sound, so a window that runs past
        // an end is cut short instead of reading outside the buffer. In a sound of 1 s at 22050
        // Hz, -0.02 becomes 0.98 s, which is frame 21609.
        auto at = [&](double t) {
            double f = (t < 0 ? seconds(c) + t : t) * rate_;
            return static_cast<size_t>(std::clamp(f, 0.0, static_cast<double>(frames)));
        };
        int m = 0;
        // Channels are interleaved, so frame indexes are multiplied by the channel count and the
        // loudest sample of any channel wins. An empty window gives 0.
        for (size_t i = at(from) * channels_; i < at(to) * channels_; ++i) m = std::max(m, std::abs(int(s[i])));
        // Dividing by 32768 maps the lowest 16-bit value, -32768, to exactly 1.
        return m / 32768.0;
    }
    // Static because SetUpTestSuite fills them before a test object exists; inline lets them be
    // defined inside the class.
    static inline int rate_ = 0, channels_ = 0;
    static inline Uint16 format_ = 0;
};

TEST_F(Sounds, EverySoundDecodesWithSdlMixer) {
    std::vector<std::string> bad;
    for (const auto& name : manifest()) {
        if (!endsWith(name, ".mp3") && !endsWith(name, ".wav")) continue;
        Chunk chunk{Mix_LoadWAV(path(name).c_str())};
        // The null test has to come first, as the others read the chunk. The peak covers the whole
        // sound, so one that decodes to near silence is reported too.
        if (!chunk.c || chunk.c->alen == 0 || peak(chunk.c, 0, seconds(chunk.c)) < 0.05) bad.push_back(name);
    }
    EXPECT_TRUE(bad.empty()) << "sounds that do not decode or are silent:" << join(bad);
}

TEST_F(Sounds, NoSoundClipsOrClicksAtItsEnds) {
    // Decoded as the game decodes them. The MP3 encoder pads both ends with
    // silence, so a sound's own start and end are where it first and last
    // rises above a whisper; a click is a jump to or from a loud sample there.
    // The loops that run on across their seam (the music too) have no ends of
    // their own: the sound mix and loop decoder tests check their seams.
    const double kWhisper = 0.02;
    const std::vector<std::string> runOn = {"BG.mp3", "Mask.mp3", "xray.mp3", "heart.mp3", "babylaugh.mp3"};
    std::vector<std::string> bad;
    for (const auto& name : manifest()) {
        if (!endsWith(name, ".mp3") && !endsWith(name, ".wav")) continue;
        // Matched by full name, so a loop that is renamed comes under the end checks again until
        // this list follows.
        if (std::find(runOn.begin(), runOn.end(), name) != runOn.end()) continue;
        Chunk chunk{Mix_LoadWAV(path(name).c_str())};
        ASSERT_TRUE(chunk.c) << name;
        const auto* s = reinterpret_cast<const int16_t*>(chunk.c->abuf);
        // Counts 16-bit samples, 2 bytes each. With the single channel asked for in SetUpTestSuite
        // this is also the number of frames, which is why first and last can be divided by the
        // rate below.
        const size_t n = chunk.c->alen / 2;
        auto at = [&](size_t i) { return std::abs(s[i]) / 32768.0; };
        // The loops below move these inwards past the quiet padding; last is one past the final
        // loud sample. In a sound that is quiet throughout both end up at n, which leaves the
        // click windows empty.
        size_t first = 0, last = n;
        while (first < n && at(first) < kWhisper) ++first;
        while (last > first && at(last - 1) < kWhisper) --last;
        const double total = seconds(chunk.c), from = first / double(rate_), to = last / double(rate_);
        if (peak(chunk.c, 0, total) >= 0.95) bad.push_back(name + ": reaches full scale");
        // Looks at the outermost samples of the file itself, padding included, whereas the two
        // click checks start from the trimmed ends.
        if (at(0) >= kWhisper || at(n - 1) >= kWhisper) bad.push_back(name + ": first or last sample is loud");
        // One millisecond is about 22 frames at 22050 Hz. A sound that has already reached half of
        // full scale within that time starts with a jump rather than a rise.
        if (peak(chunk.c, from, from + 0.001) >= 0.5) bad.push_back(name + ": starts with a click");
        // The max keeps the 5 ms window inside a very short sound. It also keeps the start from
        // going below zero, which peak would read as a time counted from the end.
        if (peak(chunk.c, std::max(from, to - 0.005), to) >= 0.3) bad.push_back(name + ": stops with a click");
    }
    EXPECT_TRUE(bad.empty()) << join(bad);
}

TEST_F(Sounds, LengthsSuitTheirUse) {
    struct Case {
        const char* name;
        // The shortest and longest length allowed, in seconds, both limits included.
        double minS, maxS;
    } cases[] = {{"BG.mp3", 60, 120},           {"button.mp3", 0.03, 0.6}, {"Button Tap.wav", 0.03, 0.6},
                 {"Tap_Sound.mp3", 0.03, 0.6}, {"Complete.wav", 0.8, 4},  {"good job.mp3", 0.4, 3},
                 {"babycry.mp3", 1, 5},        {"babylaugh.mp3", 1, 5},   {"Mask.mp3", 0.5, 3},
                 {"heart.mp3", 0.5, 2},        {"clock.mp3", 0.5, 2},     {"ecg.mp3", 0.5, 2}};
    for (const auto& c : cases) {
        Chunk chunk{Mix_LoadWAV(path(c.name).c_str())};
        ASSERT_TRUE(chunk.c) << c.name;
        EXPECT_GE(seconds(chunk.c), c.minS) << c.name;
        EXPECT_LE(seconds(chunk.c), c.maxS) << c.name;
    }
}

TEST_F(Sounds, TheCryIsQuietAtItsLoopSeam) {
    // Looped for a whole scene: a step at the seam would click every loop.
    for (const char* name : {"babycry.mp3"}) {
        Chunk chunk{Mix_LoadWAV(path(name).c_str())};
        ASSERT_TRUE(chunk.c) << name;
        // The first 20 ms, about 441 frames at 22050 Hz, must stay under 3 per cent of full scale.
        EXPECT_LT(peak(chunk.c, 0, 0.02), 0.03) << name << " starts loud";
        EXPECT_LT(peak(chunk.c, -0.02, -0.0), 0.03) << name << " ends loud";
        // Leaves out 0.2 s at each end to measure the body of the cry. LengthsSuitTheirUse asks
        // for at least 1 s, so no less than 0.6 s remains.
        EXPECT_GT(peak(chunk.c, 0.2, seconds(chunk.c) - 0.2), 0.3) << name << " is too quiet to hear";
    }
}

// ---------------------------------------------------------------- generator input

#ifdef MYGAME_ASSETGEN
namespace {

struct GeneratorRun {
    // The raw result of pclose, not the exit code itself, so compare it with 0 and nothing else.
    // It is -1 when the command could not be started.
    int status;
    // Standard output and error output mixed together, as the command sends both into one pipe.
    std::string output;
};

// Runs the generator program as a separate process in a folder of its own and looks at its status,
// its messages and the files it leaves. It does not build on AssetDir, since it reads nothing
// through the engine's loaders.
class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name before making the
        // folders anew; create_directories makes dir_ along with override.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "override");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes a manifest with just these names and runs the generator on it. The output and
    // override folders stay as they are between calls, so a test can run several times and see
    // what a later run changes. The text in extra goes to the shell as it is, so callers must
    // quote paths in it.
    GeneratorRun run(const std::vector<std::string>& names, const std::string& extra = "",
                     const std::string& out = "out") {
        std::ofstream m(dir_ / "manifest.txt");
        m << "# test manifest\n";
        for (const auto& n : names) m << n << "\ttest\n";
        // Closed before the command starts, so that the generator reads the complete manifest and
        // not one still held in the buffer.
        m.close();
        return command("--manifest '" + (dir_ / "manifest.txt").string() + "' --out '" + (dir_ / out).string() +
                       "' --override '" + (dir_ / "override").string() + "' --font '" + MYGAME_FONT_SOURCE +
                       "' --no-contact-sheet " + extra);
    }
    // The generator with these (shell-quoted) arguments.
    GeneratorRun command(const std::string& args) {
        // Error messages are sent into the same pipe, because popen reads standard output alone
        // and the tests search the messages for file names.
        const std::string cmd = std::string("'") + MYGAME_ASSETGEN + "' " + args + " 2>&1";
        GeneratorRun r{0, {}};
        FILE* p = popen(cmd.c_str(), "r");
        // A longer line arrives in several pieces, which are joined again in output. Reading to
        // the end before pclose keeps the generator from stalling on a full pipe.
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) r.output += buf;
        r.status = p ? pclose(p) : -1;
        return r;
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the generator starts. Binary mode keeps them unchanged.
    void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    fs::path dir_;
};

}  // namespace

TEST_F(Generator, MakesTheListedPictures) {
    GeneratorRun r = run({"dot.png", "L1_damage_01.png"});
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* s = IMG_Load((dir_ / "out" / "L1_damage_01.png").c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 100);
    EXPECT_EQ(s->h, 96);
    SDL_FreeSurface(s);
}

// Each kind of file gets content that is wrong for it; the bytes for Complete.wav begin with RIFF
// like a real WAV file but then name another form than WAVE. The run must fail, name the file, say
// that it was an override and leave nothing under the final name.
TEST_F(Generator, RejectsAnInvalidOverrideByName) {
    struct Case {
        const char* name;
        const char* bytes;
    } cases[] = {{"L1_damage_01.png", "this is no picture"},
                 {"Complete.wav", "RIFF....AVI LIST"},
                 {"button.mp3", "not an mp3 at all"},
                 {"Stars.plist", "<plist><array/></plist>"}};
    for (const auto& c : cases) {
        // Starts each case with an empty override folder, so that the failure can only come from
        // the file written next.
        fs::remove_all(dir_ / "override");
        fs::create_directories(dir_ / "override");
        writeFile(dir_ / "override" / c.name, c.bytes);
        GeneratorRun r = run({"dot.png", c.name});
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.output.find(c.name), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("override"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "out" / c.name)) << c.name << " left under its final name";
    }
}

TEST_F(Generator, UsesAValidOverrideInsteadOfItsOwnPicture) {
    // 7 by 5 differs from the 16 by 16 the generator draws for dot.png, so the size of the result
    // shows which picture was used.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "override" / "dot.png").c_str()), 0);
    SDL_FreeSurface(s);
    GeneratorRun r = run({"dot.png"});
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* out = IMG_Load((dir_ / "out" / "dot.png").c_str());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, 7);
    EXPECT_EQ(out->h, 5);
    SDL_FreeSurface(out);
}

namespace {
// Width and height of a PNG, (0, 0) when there is none.
std::pair<int, int> pngSize(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return {0, 0};
    // The size is copied out before the surface is freed.
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}
}  // namespace

TEST_F(Generator, DrawsEveryPictureAtOneTwoAndThreeTimesItsSize) {
    GeneratorRun r = run({"dot.png", "L1_damage_01.png"});
    ASSERT_EQ(r.status, 0) << r.output;
    struct Case {
        const char* file;
        int w, h;
    } cases[] = {{"dot.png", 16, 16},          {"dot@2x.png", 32, 32},           {"dot@3x.png", 48, 48},
                 {"L1_damage_01.png", 100, 96}, {"L1_damage_01@2x.png", 200, 192}, {"L1_damage_01@3x.png", 300, 288},
                 {"particle_star@3x.png", 192, 192}};
    for (const Case& c : cases) EXPECT_EQ(pngSize(dir_ / "out" / c.file), std::make_pair(c.w, c.h)) << c.file;
}

// A picture given at 1x alone is the picture at every density: no dense
// file of the generated drawing is left beside it. A dense override of its
// own must be exactly its density times the picture's size.
TEST_F(Generator, OverridesAt1xAloneOrAtEachDensity) {
    // A run without overrides first, so that the generated dense files exist. The steps below can
    // then show that a later run removes them.
    ASSERT_EQ(run({"dot.png"}).status, 0);
    ASSERT_TRUE(fs::exists(dir_ / "out" / "dot@2x.png"));
    // Overrides added one after another, each followed by a run.
    struct Step {
        const char* override;
        int w, h;
        // Whether the run should succeed. The last step must not: dot.png is 7 by 5 by then, so
        // its double is 14 by 10, and 15 by 10 does not fit.
        bool ok;
        std::vector<std::pair<const char*, std::pair<int, int>>> out;  // size (0, 0): no such file
    } steps[] = {
        {"dot.png", 7, 5, true, {{"dot.png", {7, 5}}, {"dot@2x.png", {0, 0}}, {"dot@3x.png", {0, 0}}}},
        {"dot@3x.png", 21, 15, true, {{"dot.png", {7, 5}}, {"dot@2x.png", {0, 0}}, {"dot@3x.png", {21, 15}}}},
        {"dot@2x.png", 15, 10, false, {{"dot@2x.png", {0, 0}}}},
    };
    // The override folder is not cleared between steps, unlike in the test for invalid overrides,
    // so the second and third steps build on the 7 by 5 picture of the first.
    for (const Step& step : steps) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, step.w, step.h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "override" / step.override).c_str()), 0);
        SDL_FreeSurface(s);
        GeneratorRun r = run({"dot.png"});
        EXPECT_EQ(r.status == 0, step.ok) << step.override << ": " << r.output;
        if (!step.ok) {
            // A refused override has to be named in full, with its density, so that the user knows
            // which file to correct.
            EXPECT_NE(r.output.find(step.override), std::string::npos) << r.output;
        }
        for (const auto& [file, size] : step.out)
            EXPECT_EQ(pngSize(dir_ / "out" / file), size) << step.override << ": " << file;
    }
}

// The option points to a path that does not exist, so the tool cannot be started. The message must
// give both the asset and the tool, and no half-made file may remain.
TEST_F(Generator, NamesTheFileAndTheToolWhenAToolIsMissing) {
    struct Case {
        const char *file, *option, *tool;
    } cases[] = {{"button.mp3", "--lame /nonexistent/lame", "lame"},
                 {"good job.mp3", "--text2wave /nonexistent/text2wave", "text2wave"}};
    for (const auto& c : cases) {
        GeneratorRun r = run({c.file}, c.option);
        EXPECT_NE(r.status, 0) << c.file;
        EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.tool), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "out" / c.file));
    }
}

// One name that can be made does not rescue the run: the status must still report failure and the
// message must name the other file.
TEST_F(Generator, FailsOnAFileItCannotMake) {
    GeneratorRun r = run({"dot.png", "no_such_picture.png"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("no_such_picture.png"), std::string::npos) << r.output;
}

TEST_F(Generator, TwoRunsMakeTheSameBytes) {
    // A build must be repeatable: the same sources give the same assets, so
    // a package or a cache can be checked against another build.
    // A tree that copies prebuilt assets looks for no sound tools.
    if (!*MYGAME_LAME || !*MYGAME_SOX || !*MYGAME_TEXT2WAVE || !*MYGAME_FONT_LICENSE)
        GTEST_SKIP() << "this build copies prebuilt assets and knows no sound tools";
    // Two jobs let files be made side by side, so the comparison also covers results that might
    // depend on the order of the work. The paths are quoted because run passes this text to the
    // shell as it is.
    const std::string tools = std::string("--jobs 2 --lame '") + MYGAME_LAME + "' --sox '" + MYGAME_SOX +
                              "' --text2wave '" + MYGAME_TEXT2WAVE + "' --font-license '" + MYGAME_FONT_LICENSE + "'";
    const std::vector<std::string> names = manifest();
    // Separate output folders, so the second run cannot reuse files of the first.
    for (const char* out : {"one", "two"}) {
        GeneratorRun r = run(names, tools, out);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    std::vector<std::string> differ;
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "one")) {
        const fs::path other = dir_ / "two" / e.path().filename();
        // Reads a whole file in binary mode, so the comparison covers its exact bytes.
        auto bytes = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        ++files;
        if (!fs::exists(other) || bytes(e.path()) != bytes(other)) differ.push_back(e.path().filename().string());
    }
    // At least as many files as names, since dense pictures are written beside the listed ones. It
    // also fails if nothing was compared, when the list of differences would be empty too.
    EXPECT_GE(files, names.size());
    EXPECT_TRUE(differ.empty()) << "differ between two runs:" << join(differ);
}

// Calls command directly, because drawing icons takes no manifest. The first call leaves out the
// name and must be refused; the second must succeed.
TEST_F(Generator, DrawsTheDesktopIconAtTheThemeSizes) {
    const std::string folder = "--icons '" + (dir_ / "icons").string() + "'";
    EXPECT_NE(command(folder).status, 0) << "an icon without a name";
    const GeneratorRun r = command(folder + " --icon-name org.example.game");
    ASSERT_EQ(r.status, 0) << r.output;
    for (int size : {48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        // The folder layout of a desktop icon theme, for example
        // icons/48x48/apps/org.example.game.png.
        const fs::path file = dir_ / "icons" / (side + "x" + side) / "apps" / "org.example.game.png";
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_TRUE(loaded) << file;
        // Converted so that alpha is the fourth byte of a pixel, as the lambda below expects. The
        // loaded surface is freed at once because the copy stands on its own.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        auto alpha = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
        // A rounded tile: clear corners, an opaque middle.
        EXPECT_EQ(alpha(0, 0), 0) << file;
        // The last pixel is at size - 1 in both directions: (47, 47) for the icon of 48.
        EXPECT_EQ(alpha(size - 1, size - 1), 0) << file;
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << file;
        SDL_FreeSurface(s);
    }
}
#endif
