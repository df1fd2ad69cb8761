// Level 6, the dress-up scene: its layout, the four wardrobe cycles with
// their sound, pulse and burst, the laugh, and the way out through the popup.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "levels/level6/LevelScene6.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countStops;
using level_tests::findNamed;

namespace {

// The pattern must hold exactly one integer conversion, because n is the sole argument passed.
// "L6_cloths_%02d.png" with 2 gives "L6_cloths_02.png"; a result longer than 63 characters would
// be cut off by snprintf.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// One row ties a button to the sprite it changes and to the scene's counter for that sprite, so
// one loop body can check all four series.
struct Wardrobe {
    const char* button;
    Vec2 at;  // the button's design position
    const char* sprite;
    const char* pattern;
    // Pictures are numbered from 1 to count, so count is also the number of taps in one full
    // cycle.
    int count;
    // A pointer to member, read as s->*w.index. The counter wraps to 0 while the last picture
    // shows, so it is not always the picture number.
    int LevelScene6::*index;
};
// The order matters: expectShown matches its list to these rows by position, and some tests pick
// kWardrobes[0] for the shirt and kWardrobes[1] for the pants.
const Wardrobe kWardrobes[] = {
    {"shirtButton", {157, 178}, "shirt", "L6_cloths_%02d.png", 20, &LevelScene6::shirtIndex},
    {"pantsButton", {306, 178}, "pants", "L6_pants_%02d.png", 20, &LevelScene6::pantsIndex},
    {"glassesButton", {474, 178}, "glasses", "L6_glasses_%02d.png", 9, &LevelScene6::glassesIndex},
    {"toyButton", {626, 178}, "toy", "L6_toy_%02d.png", 10, &LevelScene6::toyIndex},
};
constexpr Vec2 kBurstAt{390, 505};

// Counts the node itself plus its whole subtree, so a leaf gives 1 and stars nested at any depth
// are included.
int countNodes(const engine::Node* node) {
    int n = 1;
    for (const auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

class Level6Scene : public level_tests::RunningScene<LevelScene6> {
protected:
    void tapOn(const Wardrobe& w) { tap(s, w.at.x, w.at.y); }
    // Looks the sprite up by name on each call, so it follows s when restart() puts a new scene
    // there.
    const engine::Node* sprite(const Wardrobe& w) const { return findNamed(s, w.sprite); }
    // Each series shows picture `shown` (1-based), in the order of kWardrobes.
    void expectShown(const std::vector<int>& shown) const {
        // The loop runs over the list and not over the table: a shorter list checks just the first
        // series, and one longer than four would read past kWardrobes.
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(sprite(kWardrobes[i])->getPictureName(), numbered(kWardrobes[i].pattern, shown[i]));
    }
    // Gives the index of the first matching event, or events.size() when there is none. On the
    // left of EXPECT_LT the event must therefore have happened, and comparing with events.size()
    // tests plainly that it did. An empty file name matches events of the kind whatever their
    // file.
    size_t firstEvent(engine::AudioEvent::Kind kind, const std::string& file = {}) const {
        const auto& events = h->audio()->events();
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].kind == kind && (file.empty() || events[i].file == file)) return i;
        return events.size();
    }
};

TEST_P(Level6Scene, CreationLayout) {
    using level_tests::kVisibleCentre;
    fresh();
    h->run(LevelScene6::scene());
    s = h->layer<LevelScene6>();
    // Every row of the layout table, checked before the first frame.
    level_tests::expectLayout(s, {
                                     {"background", "L6_bg.png", kVisibleCentre},
                                     {"babyBody", "L6_baby_body.png", {384, 568}},
                                     {"shirt", "L6_cloths_01.png", {389.024902f, 539.880127f}},
                                     {"pants", "L6_pants_01.png", {381.02829f, 508.974243f}},
                                     {"babyFace", "L6_face.png", {392, 711}},
                                     {"babyEyebrows", "L6_eye_brow.png", {391, 745}},
                                     {"babyMouth", "L6_mouth.png", {383, 620}},
                                     {"babyEyes", "L6_open_eye.png", {395, 706}},
                                     {"buttonPanel", "L6_penal.png", {383.081482f, 75.64373f}},
                                     {"shirtButton", "L6_tshirt_btn.png", {157, 178}},
                                     {"pantsButton", "L6_pants_btn.png", {306, 178}},
                                     {"glassesButton", "L6_sunglasses_btn.png", {474, 178}},
                                     {"toyButton", "L6_toy_btn.png", {626, 178}},
                                     {"glasses", "L6_glasses_01.png", {393.023224f, 713.644592f}},
                                     {"toy", "L6_toy_01.png", {572.73114f, 651.832825f}},
                                     {"soundButton", "son.png", {725, 976}, 50},
                                     {"mapItem", "map.png", {48, 976}},
                                 });
    // The z order is read from the menu because the menu is the layer's direct child; mapItem does
    // not appear in the child list below.
    EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
    // Nothing else: no hand hints, no plain map picture.
    const std::vector<std::string> order = {
        "background",   "babyBody",    "shirt",         "pants",     "babyFace", "babyEyebrows",
        "babyMouth",    "babyEyes",    "buttonPanel",   "shirtButton", "pantsButton", "glassesButton",
        "toyButton",    "glasses",     "toy",           "soundButton", "mapMenu"};
    // Comparing whole lists catches a missing, an added and a reordered child alike.
    EXPECT_EQ(level_tests::childNames(s), order);

    // The five fractional positions are multiplied in double precision.
    const double sx = s->layoutScale.x, sy = s->layoutScale.y;
    // Holds the coordinates as doubles, since a Vec2 built from float literals would already have
    // rounded them.
    struct Exact {
        const engine::Node* node;
        double x, y;
    };
    for (const Exact& e : {Exact{s->shirt, 389.024902, 539.880127}, Exact{s->pants, 381.02829, 508.974243},
                           Exact{s->buttonPanel, 383.081482, 75.64373}, Exact{s->glasses, 393.023224, 713.644592},
                           Exact{s->toy, 572.73114, 651.832825}}) {
        SCOPED_TRACE(e.node->getName());
        // Exact equality is intended: the product is formed in double and rounded to float once.
        // Rounding the coordinate to float before multiplying can change the last bit and fail
        // here.
        EXPECT_EQ(e.node->getPositionX(), static_cast<float>(e.x * sx));
        EXPECT_EQ(e.node->getPositionY(), static_cast<float>(e.y * sy));
    }

    EXPECT_EQ(s->shirtIndex, 1);
    EXPECT_EQ(s->pantsIndex, 1);
    EXPECT_EQ(s->glassesIndex, 1);
    EXPECT_EQ(s->toyIndex, 1);
    // The laugh loops from creation, started before the sound button resumes the effects.
    EXPECT_EQ(s->laughSoundPlaying, 1);
    EXPECT_EQ(countEffects("babylaugh.mp3", true), 1);
    // Comparing the whole list of loops also proves that the laugh is the one loop running.
    EXPECT_EQ(h->audio()->activeLoops(), std::vector<unsigned>{s->laughSoundId});
    EXPECT_LT(firstEvent(engine::AudioEvent::Effect, "babylaugh.mp3"), firstEvent(engine::AudioEvent::ResumeAll));
}

// One tap reaches one wardrobe: the buttons lie apart and whole on the screen.
TEST_P(Level6Scene, WardrobeButtonsLieApartOnTheScreen) {
    std::vector<const engine::Node*> buttons;
    for (const Wardrobe& w : kWardrobes) {
        buttons.push_back(findNamed(s, w.button));
        const engine::Rect box = buttons.back()->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0) << w.button;
        EXPECT_LE(box.getMaxX(), s->visibleSize.width) << w.button;
        // An empty box could pass both edge checks above, so the width is checked as well.
        EXPECT_GT(box.size.width, 0) << w.button;
    }
    level_tests::expectApart(buttons);
}

// The first tap shows picture 02, the last of a cycle picture 01 again; every
// tap, a repeated one too, plays the tap sound and bursts stars on the belly.
TEST_P(Level6Scene, EachButtonCyclesItsSeriesWithASoundAndABurstOnEveryTap) {
    for (const Wardrobe& w : kWardrobes) {
        SCOPED_TRACE(w.sprite);
        restart();
        // Cleared after the restart, so that the tap sounds counted below equal the number of taps
        // k.
        h->clearSounds();
        level_tests::BurstWatch bursts(s);
        // The pointer is kept through the whole cycle: a tap has to change the picture on this
        // same sprite, not put a new sprite in its place.
        const engine::Node* shown = sprite(w);
        const Vec2 place = shown->getPosition();
        // One tap more than the series is long, so the step after the wrap is checked too.
        for (int k = 1; k <= w.count + 1; ++k) {
            SCOPED_TRACE("tap " + std::to_string(k));
            tapOn(w);
            bursts.look();
            // With the 9 glasses, tap 8 gives 8 % 9 + 1 = 9, the last picture, with the counter at
            // 0; tap 9 gives 1 again and tap 10 gives 2.
            const int picture = k % w.count + 1;
            EXPECT_EQ(shown->getPictureName(), numbered(w.pattern, picture));
            EXPECT_EQ(s->*w.index, picture == w.count ? 0 : picture);
            EXPECT_EQ(bursts.made(), k);
            level_tests::expectNewestStarsAt(s, kBurstAt);
            EXPECT_EQ(countEffects("Tap_Sound.mp3", false), k);
            // Time is advanced through the watch rather than the harness, so it can follow bursts
            // between taps; made() is a running total, not the number now alive.
            bursts.frames(*h, 1);
        }
        // A new picture keeps the sprite's place and scale.
        EXPECT_AT(shown, place);
        EXPECT_FLOAT_EQ(shown->getScaleX(), s->layoutScale.x);
        EXPECT_FLOAT_EQ(shown->getScaleY(), s->layoutScale.y);
        // The other three series did not move on.
        for (const Wardrobe& other : kWardrobes) {
            // Rows are told apart by address, which works because both loops take references into
            // kWardrobes.
            if (&other == &w) continue;
            EXPECT_EQ(sprite(other)->getPictureName(), numbered(other.pattern, 1));
        }
    }
}

TEST_P(Level6Scene, ButtonsPulseToNineTenthsAndBack) {
    const float sx = s->layoutScale.x, sy = s->layoutScale.y;
    for (const Wardrobe& w : kWardrobes) {
        SCOPED_TRACE(w.button);
        const engine::Node* button = findNamed(s, w.button);
        tapOn(w);
        h->frames(12);
        // Each axis is compared with nine tenths of its own layout scale, so a pulse that used one
        // factor for both would fail where sx and sy differ. The tolerance allows for the pulse
        // being sampled on a frame.
        EXPECT_NEAR(button->getScaleX(), (float)((double)sx * 0.9), 0.01);
        EXPECT_NEAR(button->getScaleY(), (float)((double)sy * 0.9), 0.01);
        h->wait(0.3);
        EXPECT_FLOAT_EQ(button->getScaleX(), sx);
        EXPECT_FLOAT_EQ(button->getScaleY(), sy);
    }
}

TEST_P(Level6Scene, ATouchOnNoButtonOnlyTestsTheSoundButton) {
    h->clearSounds();
    level_tests::BurstWatch bursts(s);
    // Three points away from the four wardrobe buttons and the sound button; the last shares
    // roughly the sound button's x but lies far below it.
    for (Vec2 p : {Vec2(384, 700), Vec2(384, 40), Vec2(740, 60)}) {
        tap(s, p.x, p.y);
        bursts.look();
    }
    EXPECT_TRUE(h->effectsPlayed().empty());
    EXPECT_EQ(bursts.made(), 0);
    expectShown({1, 1, 1, 1});
    EXPECT_EQ(MUSIC, 1);

    tap(s, 725, 976);
    bursts.look();
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(s->soundButton->getPictureName(), "soff.png");
    // An index below the event count means that a PauseAll was recorded.
    EXPECT_LT(firstEvent(engine::AudioEvent::PauseAll), h->audio()->events().size());
    EXPECT_EQ(bursts.made(), 0);
    expectShown({1, 1, 1, 1});
}

// The switch pauses and resumes the laugh with all effects; it never stops it.
TEST_P(Level6Scene, SoundSwitchPausesTheLaughWithoutStoppingIt) {
    const unsigned laugh = s->laughSoundId;
    h->clearSounds();
    tap(s, 725, 976);
    tap(s, 725, 976);
    EXPECT_EQ(MUSIC, 1);
    // The first tap pauses and the second resumes, so the events must come in that order.
    EXPECT_LT(firstEvent(engine::AudioEvent::PauseAll), firstEvent(engine::AudioEvent::ResumeAll));
    EXPECT_EQ(countStops(laugh), 0);
    EXPECT_EQ(s->laughSoundPlaying, 1);
    EXPECT_EQ(countEffects("babylaugh.mp3", true), 0);  // resumed, not started again
}

TEST_P(Level6Scene, WithSoundOffTheLaughDoesNotStartNotEvenWhenSoundComesOn) {
    fresh();
    // Set after fresh() and before start(), so that the scene already finds the sound off while it
    // is being created.
    MUSIC = 0;
    start();
    EXPECT_EQ(s->laughSoundPlaying, 0);
    EXPECT_EQ(s->soundButton->getPictureName(), "soff.png");
    // The wardrobe works silently.
    tapOn(kWardrobes[0]);
    expectShown({2, 1, 1, 1});
    level_tests::expectNewestStarsAt(s, kBurstAt);
    EXPECT_EQ(countEffects("Tap_Sound.mp3", false), 0);

    tap(s, 725, 976);
    EXPECT_EQ(MUSIC, 1);
    // Leaves a full second in which a delayed start of the laugh would show up.
    h->wait(1);
    EXPECT_EQ(countEffects("babylaugh.mp3", true), 0);
    EXPECT_EQ(s->laughSoundPlaying, 0);
    EXPECT_TRUE(h->audio()->activeLoops().empty());
    tapOn(kWardrobes[1]);
    EXPECT_EQ(countEffects("Tap_Sound.mp3", false), 1);
}

TEST_P(Level6Scene, PopupPulsesTheMapButtonPerAxisAndLocksTheWardrobeUntilNo) {
    const float sx = s->layoutScale.x, sy = s->layoutScale.y;
    tap(s, 48, 976);
    ASSERT_TRUE(s->isPopupOpen());
    h->frames(12);
    EXPECT_NEAR(s->mapItem->getScaleX(), (float)((double)sx * 0.9), 0.01);
    EXPECT_NEAR(s->mapItem->getScaleY(), (float)((double)sy * 0.9), 0.01);
    h->wait(0.3);
    EXPECT_FLOAT_EQ(s->mapItem->getScaleX(), sx);
    EXPECT_FLOAT_EQ(s->mapItem->getScaleY(), sy);

    h->clearSounds();
    // These taps must be dropped, not kept for later: after the no button each series moves from
    // picture 1 to 2, which would be 3 if one had counted.
    for (const Wardrobe& w : kWardrobes) tapOn(w);
    expectShown({1, 1, 1, 1});
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(countEffects("Tap_Sound.mp3", false), 0);
    EXPECT_FALSE(soundToggles(s));

    tap(s, 450, 375);  // no
    EXPECT_FALSE(s->isPopupOpen());
    for (const Wardrobe& w : kWardrobes) tapOn(w);
    expectShown({2, 2, 2, 2});
    EXPECT_EQ(countEffects("Tap_Sound.mp3", false), 4);
}

TEST_P(Level6Scene, YesStopsTheLaughBeforeTheLevelMap) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        restart();
        const unsigned laugh = s->laughSoundId;
        if (music == 0) tap(s, 725, 976);  // the laugh is paused, not stopped
        tap(s, 48, 976);
        // Cleared once the popup is open, so the events below come from the yes button alone.
        h->clearSounds();
        tap(s, 312, 375);  // yes
        const size_t stop = firstEvent(engine::AudioEvent::EffectStop);
        // An ASSERT, because the next line uses stop as an index and would read past the list if
        // nothing had been stopped.
        ASSERT_LT(stop, h->audio()->events().size());
        EXPECT_EQ(h->audio()->events()[stop].id, laugh);
        EXPECT_EQ(countStops(laugh), 1);
        // With the sound off button.mp3 is not played, so there is no order to compare.
        if (music) {
            EXPECT_LT(stop, firstEvent(engine::AudioEvent::Effect, "button.mp3"));
        }
        // music is 1 or 0, which is also the number of button sounds expected.
        EXPECT_EQ(countEffects("button.mp3", false), music);
        EXPECT_EQ(s->laughSoundPlaying, 0);
        EXPECT_TRUE(h->director()->isFading());
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        h->wait(1.1);
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

TEST_P(Level6Scene, TouchUpWritesTheLowerCaseLine) {
    h->logs.clear();
    down(s, 500, 600);
    move(s, 520, 640);
    EXPECT_NEAR(s->touchPoint.x, at(s, 520, 640).x, 0.01);
    EXPECT_NEAR(s->touchPoint.y, at(s, 520, 640).y, 0.01);
    EXPECT_TRUE(h->logs.empty());
    up(s, 530, 650);
    char expected[64];
    // Built from the stored touchPoint rather than from 530 and 650, so the printed digits match
    // exactly after scaling to the screen.
    std::snprintf(expected, sizeof expected, "x==>%f,y==>%f", s->touchPoint.x, s->touchPoint.y);
    EXPECT_EQ(h->logs, std::vector<std::string>{expected});
}

// Finished bursts leave the scene and finished pulses the buttons: a long
// play leaves the scene as large as it began.
TEST_P(Level6Scene, AThousandTapsLeaveTheNodeCountFlat) {
    const int before = countNodes(s);
    for (int i = 0; i < 1000; ++i) {
        // Taps go round the four buttons, so 1000 taps give each of them 250.
        tapOn(kWardrobes[i % 4]);
        // Two frames are too short for a burst to end, so bursts pile up and the check for more
        // than ten is met.
        h->frames(2);
    }
    EXPECT_GT(stars(), 10);  // many bursts at once during the play
    h->wait(2);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(countNodes(s), before);
    for (const Wardrobe& w : kWardrobes) EXPECT_EQ(findNamed(s, w.button)->getNumberOfRunningActions(), 0u);
    // 250 taps each: 250 % 20 + 1, 250 % 9 + 1, 250 % 10 + 1
    expectShown({11, 11, 8, 1});
}

INSTANTIATE_TEST_SUITE_P(Aspects, Level6Scene, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

// ---- the wardrobe's pictures

// How much of two same-size pictures differs plainly: the share of the pixels
// painted in either whose alpha or colour is far apart.
double plainlyDifferent(const SDL_Surface* a, const SDL_Surface* b) {
    int painted = 0, different = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // Pixels are read as four bytes with alpha in the last. Rows are stepped by pitch,
            // which may be larger than w * 4.
            const Uint8* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
            const Uint8* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
            // Pixels mostly transparent in both pictures are skipped; otherwise a large empty
            // margin would make any two pictures seem alike.
            if (p[3] < 128 && q[3] < 128) continue;
            ++painted;
            int far = std::abs(p[3] - q[3]);
            for (int c = 0; c < 3; ++c) far = std::max(far, std::abs(p[c] - q[c]));
            // The largest gap of the four channels decides: a gap of 64 still counts as alike, 65
            // as different.
            different += far > 64;
        }
    // Two pictures with nothing painted give 0, which avoids a division by zero and fails the
    // caller's limit.
    return painted ? static_cast<double>(different) / painted : 0;
}

// A child taps again to see something new: no two pictures of a series look alike.
TEST(Level6Wardrobe, NoTwoPicturesOfASeriesLookAlike) {
    // This is a plain TEST without the scene fixture, so it makes its own harness, which must
    // outlive the texture work below.
    testing_support::GameHarness h;
    for (const Wardrobe& w : kWardrobes) {
        // Holding the shared pointers keeps the textures alive while their raw surfaces are
        // compared.
        std::vector<std::shared_ptr<engine::Texture>> pictures;
        for (int i = 1; i <= w.count; ++i) {
            pictures.push_back(
                engine::TextureCache::getInstance()->fetch(numbered(w.pattern, i), engine::Sampling::AsFile));
            ASSERT_FALSE(pictures.back()->empty()) << numbered(w.pattern, i);
        }
        // Starting j at i + 1 compares each pair once and no picture with itself: 20 shirts make
        // 190 pairs.
        for (int i = 0; i < w.count; ++i)
            for (int j = i + 1; j < w.count; ++j) {
                const SDL_Surface* a = pictures[i]->surface();
                const SDL_Surface* b = pictures[j]->surface();
                // plainlyDifferent walks both surfaces with the size of the first, so unequal
                // sizes have to stop the test here.
                ASSERT_TRUE(a->w == b->w && a->h == b->h) << numbered(w.pattern, j + 1);
                EXPECT_GT(plainlyDifferent(a, b), 0.2)
                    << numbered(w.pattern, i + 1) << " and " << numbered(w.pattern, j + 1) << " look alike";
            }
    }
}

}  // namespace
