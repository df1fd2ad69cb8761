/*
 * Drives a vertical scroll view and buttons with simulated fingers and frames, then checks where
 * the content ends up and who heard the touch. Each fixture builds a scene whose layer listens for
 * touches, adds its widget, and hands the scene to the harness; after that the tests send touches
 * and read the inner container's y. That y grows as the content rises, so a finger moving up by
 * some distance raises it by the same distance. Tables of drags, finger sequences and timed
 * scrolls feed the parameterised tests. One test draws into a surface in memory and reads pixels
 * back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ScrollView;

namespace {

// Turns a scroll's duration into a number of harness frames; the end-time test is exact to one
// frame, so this has to match the harness's step.
constexpr int kFramesPerSecond = 60;
// Container y with the content's top showing: view height 500 - content height 1771.
constexpr float kMin = 500 - 1771;

// A map-like view: the view covers the lower 500 units of the screen, centred
// at x 384; the content is 1771 tall, so the container y runs -1271 .. 0.
class ScrollViewTest : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    engine::Layer* layer = nullptr;
    ScrollView* view = nullptr;
    // Gets one entry for each touch that reaches the layer's listener. It stays empty when
    // something in front of the layer keeps the touch.
    std::vector<std::string> sceneHeard;

    void SetUp() override {
        auto scene = engine::Scene::create();
        layer = scene->add(engine::Layer::create());
        auto l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            sceneHeard.push_back("began");
            return true;
        };
        game.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);

        auto v = ScrollView::create();
        v->setAnchorPoint({0.5f, 0});
        v->setPosition(384, 0);
        v->setContentSize({768, 500});
        v->setDirection(ScrollView::Direction::VERTICAL);
        // Without bounce the container has to stop dead at kMin and at 0, which the clamping cases
        // rely on.
        v->setBounceEnabled(false);
        v->setScrollBarEnabled(false);
        v->setInnerContainerSize({768, 1771});
        // Ownership passes to the layer, and with the scene on to the harness; view and layer are
        // only borrowed pointers, good while that scene lives.
        view = layer->add(std::move(v));
        game.run(std::move(scene));
    }
    float y() const { return view->getInnerContainer()->getPositionY(); }
    // A drag along x = 300 from y0 to y1 in n moves, then release.
    void drag(float y0, float y1, int n = 10) {
        game.down(300, y0);
        // Equal steps, so 100 to 400 in ten moves goes 30 at a time. The last move already lands
        // on y1, so the release adds no distance of its own.
        for (int i = 1; i <= n; ++i) game.move(300, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(n));
        game.up(300, y1);
    }
    // A button in the content at content point p, counting its clicks.
    Button* addButton(Vec2 p, int& clicks) {
        auto b = Button::create("no_picture_needed.png");
        // The size is set by hand, so the hit area does not depend on a picture being found.
        b->setContentSize({80, 80});
        b->setPosition(p);
        // The counter is captured by reference and must outlive every touch that can still reach
        // the button.
        b->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
        return view->addContent(std::move(b));
    }
};

TEST_F(ScrollViewTest, StartsWithTheTopOfTheContentShowing) {
    EXPECT_FLOAT_EQ(view->getMinContainerY(), kMin);
    EXPECT_FLOAT_EQ(y(), kMin);
    EXPECT_EQ(view->getInnerContainer()->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewDoesNotScroll) {
    // 500 - 300 would give a positive minimum of 200; it is held at 0, so both ends of the range
    // meet and a drag has nowhere to go.
    view->setInnerContainerSize({768, 300});
    EXPECT_FLOAT_EQ(view->getMinContainerY(), 0);
    drag(100, 400);
    EXPECT_FLOAT_EQ(y(), 0);
}

// --- dragging ----------------------------------------------------------------

struct DragCase {
    const char* what;
    std::vector<std::pair<float, float>> drags;  // finger y from, to
    float expected;                              // container y after them
};

class ScrollDrag : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollDrag, FollowsTheFingerAndClampsWithoutBounce) {
    const DragCase& c = GetParam();
    // The drags share one view, so each starts from where the previous one left the container.
    for (auto [from, to] : c.drags) drag(from, to);
    EXPECT_FLOAT_EQ(y(), c.expected) << c.what;
    game.frames(60);  // nothing springs back afterwards
    EXPECT_FLOAT_EQ(y(), c.expected) << c.what;
}

// Three drags of 480 add up to 1440, more than the 1271 available, so the container stops at 0. In
// "both ways" it rises 300 and is then pulled down 400, which ends at kMin and not 100 below it.
// The jitter covers 9 units in all, too little to start a drag.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollDrag,
                         ::testing::Values(DragCase{"finger up moves the content up", {{100, 400}}, kMin + 300},
                                           DragCase{"already at the top end", {{400, 100}}, kMin},
                                           DragCase{"past the bottom end", {{10, 490}, {10, 490}, {10, 490}}, 0},
                                           DragCase{"both ways", {{100, 400}, {450, 50}}, kMin},
                                           DragCase{"a jitter is not a drag", {{200, 209}}, kMin}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- several fingers ------------------------------------------------------------

// One touch of a finger at x 300, and the container y it leaves, measured
// from the top end (kMin).
struct FingerStep {
    int finger;
    enum { Down, Move, Up, Cancel, UpUnheard } what;  // UpUnheard: lifted during a fade
    float y;
    // The total since the start of the case, not the change made by this step.
    float rise;
};

struct FingersCase {
    const char* what;
    std::vector<FingerStep> steps;
};

class ScrollFingers : public ScrollViewTest, public ::testing::WithParamInterface<FingersCase> {};

TEST_P(ScrollFingers, TheViewFollowsItsFirstFingerOnly) {
    auto* dispatcher = game.director()->getEventDispatcher();
    int n = 0;
    for (const FingerStep& step : GetParam().steps) {
        ++n;
        // The dispatcher is called directly for the two endings that do not go through the
        // harness's up(), so the point is converted here first.
        const Vec2 at = game.toView({300, step.y});
        switch (step.what) {
            case FingerStep::Down:
                game.down(300, step.y, step.finger);
                break;
            case FingerStep::Move:
                game.move(300, step.y, step.finger);
                break;
            case FingerStep::Up:
                game.up(300, step.y, step.finger);
                break;
            case FingerStep::Cancel:
                dispatcher->dispatchTouch(engine::TouchPhase::Cancelled, step.finger, at);
                break;
            case FingerStep::UpUnheard:
                // With touch switched off, the Ended event goes out but the view does not hear it.
                // Touch comes back on at once so that the following steps are heard.
                dispatcher->setTouchEnabled(false);
                dispatcher->dispatchTouch(engine::TouchPhase::Ended, step.finger, at);
                dispatcher->setTouchEnabled(true);
                break;
        }
        EXPECT_FLOAT_EQ(y(), kMin + step.rise) << GetParam().what << ", step " << n;
    }
}

using F = FingerStep;
// In the second case finger 1 lands while finger 0 holds the view, so its move to 260 changes
// nothing even after finger 0 has gone. Only when it lifts and lands again at 200 does a move to
// 230 add 30, taking the rise from 20 to 50. The third case also shows the drag threshold: 10
// units leave the content still, but at 25 the whole distance counts, giving 20 + 25 = 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollFingers,
    ::testing::Values(
        FingersCase{"a second finger's moves do not move it, whichever lifts first",
                    {{0, F::Down, 100, 0},
                     {0, F::Move, 120, 20},
                     {1, F::Down, 400, 20},
                     {1, F::Move, 405, 20},
                     {1, F::Move, 300, 20},
                     {0, F::Move, 130, 30},
                     {1, F::Up, 300, 30},
                     {0, F::Move, 140, 40},
                     {0, F::Up, 140, 40},
                     {1, F::Move, 200, 40}}},
        FingersCase{"a finger already down does not take over when the first lifts",
                    {{0, F::Down, 100, 0},
                     {1, F::Down, 200, 0},
                     {0, F::Move, 120, 20},
                     {0, F::Up, 120, 20},
                     {1, F::Move, 260, 20},
                     {1, F::Up, 260, 20},
                     {1, F::Down, 200, 20},
                     {1, F::Move, 230, 50}}},
        FingersCase{"a cancelled finger is lifted: the next one scrolls",
                    {{0, F::Down, 100, 0},
                     {0, F::Move, 120, 20},
                     {0, F::Cancel, 120, 20},
                     {0, F::Move, 200, 20},
                     {1, F::Down, 100, 20},
                     {1, F::Move, 110, 20},
                     {1, F::Move, 125, 45}}},
        FingersCase{"a first finger lifted unheard during a fade holds the view no longer",
                    {{0, F::Down, 100, 0},
                     {0, F::Move, 120, 20},
                     {0, F::UpUnheard, 120, 20},
                     {1, F::Down, 100, 20},
                     {1, F::Move, 130, 50}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ScrollViewTest, ComingBackFromPastAnEndMovesAtOnce) {
    game.down(300, 10);
    game.move(300, 490);
    game.move(300, 495);  // pulled further: stays clamped
    EXPECT_FLOAT_EQ(y(), kMin + 485);
    game.move(300, 395);
    EXPECT_FLOAT_EQ(y(), kMin + 385);
    game.up(300, 395);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotItsBusiness) {
    // Both ends lie above the view's upper edge at 500. The scene hears one touch, because only
    // the start of a touch is recorded.
    drag(700, 900);
    EXPECT_FLOAT_EQ(y(), kMin);
    EXPECT_EQ(sceneHeard.size(), 1u);
}

TEST_F(ScrollViewTest, ATouchDisabledViewDoesNotScroll) {
    view->setTouchEnabled(false);
    drag(100, 400);
    EXPECT_FLOAT_EQ(y(), kMin);
    EXPECT_EQ(sceneHeard.size(), 1u);
}

TEST_F(ScrollViewTest, TheSceneStillHearsTouchesOnTheView) {
    drag(100, 400);
    // The view scrolls without keeping the touch to itself, so the layer behind it hears the same
    // touch begin.
    EXPECT_EQ(sceneHeard.size(), 1u);
    EXPECT_FLOAT_EQ(y(), kMin + 300);
}

// --- animated scrolling ----------------------------------------------------------

struct AutoCase {
    const char* what;
    float seconds;
    bool attenuated;
};

class ScrollAuto : public ScrollViewTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(ScrollAuto, ReachesTheBottomExactlyAtItsEndTime) {
    const AutoCase& c = GetParam();
    // Adding a half before the cast rounds to the nearest frame: 0.5 s gives 30.5, cut to 30, and
    // 5 s gives 300.
    const int frames = static_cast<int>(c.seconds * kFramesPerSecond + 0.5f);
    view->scrollToBottom(c.seconds, c.attenuated);
    EXPECT_FLOAT_EQ(y(), kMin) << "not moved before the next frame";
    game.frames(1);
    EXPECT_GT(y(), kMin) << c.what;
    float last = y();
    // One frame has already run, so the loop stops after frames - 1 in total. The container must
    // still be short of 0 there, and the single frame after the checks has to finish the journey.
    for (int i = 2; i < frames; ++i) {
        game.frames(1);
        EXPECT_GE(y(), last) << c.what << " frame " << i;
        last = y();
    }
    EXPECT_LT(y(), 0) << c.what << ": arrived a frame early";
    game.frames(1);
    // An exact comparison on purpose: the last step has to land on the end itself, with no
    // rounding error left over from the steps before.
    EXPECT_EQ(y(), 0) << c.what;
    // A finished scroll must also take itself off the update schedule.
    EXPECT_FALSE(view->isUpdateScheduled()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollAuto,
                         ::testing::Values(AutoCase{"five seconds, attenuated", 5, true},
                                           AutoCase{"five seconds, linear", 5, false},
                                           AutoCase{"half a second", 0.5f, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ScrollViewTest, AttenuatedScrollRunsAheadOfALinearOne) {
    view->scrollToBottom(5, true);
    // Half of the five seconds. A linear scroll would be at -1271 / 2 = -635.5 now, and an
    // attenuated one has to be higher but not yet at 0.
    game.wait(2.5);
    const float attenuated = y();
    const float linear = kMin / 2;
    EXPECT_GT(attenuated, linear);
    EXPECT_LT(attenuated, 0);
}

TEST_F(ScrollViewTest, ScrollToTopReturnsToTheStart) {
    // Zero seconds means a jump: the container is at the end straight away, with no frame run in
    // between.
    view->scrollToBottom(0, false);
    EXPECT_EQ(y(), 0);
    view->scrollToTop(1, true);
    game.wait(1);
    EXPECT_EQ(y(), kMin);
}

TEST_F(ScrollViewTest, ADragStopsTheAnimatedScrollButATapDoesNot) {
    view->scrollToBottom(5, true);
    game.wait(1);
    // A tap has no movement, so the scroll carries on through it; the position for the comparison
    // is read a second later.
    game.tap(300, 200);
    game.wait(1);
    const float before = y();
    EXPECT_GT(before, kMin);
    // The finger goes down by 50, so the container drops 50 from wherever the animation had
    // brought it.
    drag(200, 150);
    const float dragged = y();
    EXPECT_FLOAT_EQ(dragged, before - 50);
    // About three seconds of the animation were left. Waiting five would bring the container to 0
    // if the drag had merely paused it.
    game.wait(5);
    EXPECT_FLOAT_EQ(y(), dragged);
}

// --- buttons inside the view --------------------------------------------------------

TEST_F(ScrollViewTest, AButtonInsideClicksOnATapButNotAfterADrag) {
    int clicks = 0;
    Button* b = addButton({300, 1400}, clicks);  // on screen at y 1400 + kMin = 129
    game.tap(300, 129);
    EXPECT_EQ(clicks, 1);

    game.down(300, 129);
    EXPECT_TRUE(b->isHighlighted());
    game.move(300, 160);
    game.move(300, 200);
    // The content moves with the finger: after 71 units the button's centre is at 129 + 71 = 200,
    // right under it. The highlight therefore goes because a drag began, not because the finger
    // left the button.
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FLOAT_EQ(y(), kMin + 71);  // the view scrolled with the finger
    game.move(300, 129);              // back over the button: still no click
    game.up(300, 129);
    EXPECT_EQ(clicks, 1);
    // Unlike the bare view, a button keeps the touches it takes, so the layer has heard none of
    // them.
    EXPECT_TRUE(sceneHeard.empty());

    // A small wobble stays a tap.
    const float buttonY = 1400 + y();
    // The position comes from the container's present y, so the press hits the button wherever the
    // drag left it. Moving 3 across and 4 up is 5 units, still a tap.
    game.down(300, buttonY);
    game.move(303, buttonY + 4);
    game.up(303, buttonY + 4);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheViewCannotBeClicked) {
    int clicks = 0;
    addButton({300, 1900}, clicks);  // on screen at y 1900 + kMin = 629, above the view's 500
    game.tap(300, 629);
    EXPECT_EQ(clicks, 0);
    // The touch is not lost on the hidden button; it goes on to the layer.
    EXPECT_EQ(sceneHeard.size(), 1u);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    // A filler drawing the whole inner container red; the view ends at y 500.
    struct Filler : Node {
        void draw(engine::Renderer& r, const engine::AffineTransform& world, uint8_t opacity) override {
            const Size s = getContentSize();
            // The world transform includes the container's position, so the red area scrolls along
            // with the content.
            r.fillRect(world.applyToRect(engine::Rect(0, 0, s.width, s.height)), {255, 0, 0}, opacity);
        }
    };
    auto filler = std::make_unique<Filler>();
    filler->setContentSize({768, 1771});
    view->addToContent(std::move(filler));
    // From y 0 the filler would cover the whole 1024 high screen, so any part that is not red
    // above 500 is the work of clipping.
    view->scrollToBottom(0, false);  // the filler now reaches y 1771, far above the view

    // RGBA32 fixes the order of the bytes in memory whatever the machine, which lets the pixel
    // check read red at byte 0 and green at byte 1.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        // The block ends the engine's renderer before the SDL renderer it draws with is destroyed.
        engine::Renderer renderer(sdl, 1, 1024);
        game.director()->drawScene(renderer);
    }
    // SDL may queue draw calls; presenting carries them out, so the surface holds the picture
    // before it is read.
    SDL_RenderPresent(sdl);
    auto red = [target](int x, int yDown) {
        // Rows count from the top here, while the engine's y counts from the bottom, hence the
        // 1024 - y in the calls. The pitch is in bytes and a pixel takes four.
        const auto* px = static_cast<const uint8_t*>(target->pixels) + yDown * target->pitch + x * 4;
        return px[0] > 200 && px[1] < 50;
    };
    EXPECT_TRUE(red(384, 1024 - 250));   // inside the view
    EXPECT_FALSE(red(384, 1024 - 700));  // content above the view is clipped
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// --- buttons on their own ----------------------------------------------------------

class ButtonTest : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    engine::Layer* layer = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    engine::Ref* sender = nullptr;
    int sceneBegan = 0;

    void SetUp() override {
        auto scene = engine::Scene::create();
        layer = scene->add(engine::Layer::create());
        auto l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++sceneBegan;
            return true;
        };
        game.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        auto b = Button::create("no_picture_needed.png");
        b->setContentSize({100, 60});
        b->setPosition(400, 300);  // box x 350..450, y 270..330
        b->addClickEventListener([this](engine::Ref* s) {
            ++clicks;
            sender = s;
        });
        button = layer->add(std::move(b), 10);
        game.run(std::move(scene));
    }
};

TEST_F(ButtonTest, ClicksOnReleaseInside) {
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // 400 - 50 and 300 - 30: the lower left corner of the box, exactly on its edge.
    game.down(350, 270);  // corner: edges count
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(clicks, 0) << "the click waits for the release";
    game.up(350, 270);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, button);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(sceneBegan, 0);
}

TEST_F(ButtonTest, ReleasedOutsideDoesNotClick) {
    game.down(400, 300);
    game.move(600, 600);
    // Leaving the box only drops the highlight. The button goes on following the touch, so coming
    // back lights it again and the release counts, unlike a button whose touch has become a drag
    // of the scroll view.
    EXPECT_FALSE(button->isHighlighted());
    game.up(600, 600);
    EXPECT_EQ(clicks, 0);
    // Back inside before the release: a click.
    game.down(400, 300);
    game.move(600, 600);
    game.move(410, 310);
    EXPECT_TRUE(button->isHighlighted());
    game.up(410, 310);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, UntouchableButtonsLetTheTouchThrough) {
    struct Change {
        const char* what;
        void (*apply)(Button*, Node*);
        void (*undo)(Button*, Node*);
    };
    const Change changes[] = {
        {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); },
         [](Button* b, Node*) { b->setTouchEnabled(true); }},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }, [](Button* b, Node*) { b->setVisible(true); }},
        {"parent at scale 0", [](Button*, Node* p) { p->setScale(0); }, [](Button*, Node* p) { p->setScale(1); }},
    };
    // Each change is undone before the next, so every one is tested alone. In the last one the
    // button itself is untouched: its parent's scale of 0 leaves it no area to hit.
    for (const Change& c : changes) {
        c.apply(button, layer);
        const int before = sceneBegan;
        game.tap(400, 300);
        EXPECT_EQ(clicks, 0) << c.what;
        // The layer's count keeps growing from case to case, so only the step of one is checked.
        EXPECT_EQ(sceneBegan, before + 1) << c.what;
        c.undo(button, layer);
    }
    // With everything undone the same tap clicks, which shows that the changes were what stopped
    // it.
    game.tap(400, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AMissingPictureGivesAnEmptyButton) {
    auto b = Button::create("no_such_button.png", "", "");
    // With no picture to take a size from, the button is 0 by 0, but it still remembers the name
    // it was asked for.
    EXPECT_EQ(b->getContentSize(), Size(0, 0));
    EXPECT_EQ(b->getPictureName(), "no_such_button.png");
}

}  // namespace
