/*
 * Checks which touches a menu takes and which it leaves to the scene below, by sending touches
 * through the game harness into a running scene. Each touch can be seen at two ends: item
 * callbacks raise a counter, and the layer's listener writes to a log. The fixture builds the tree
 * of layer, holder, menu and item anew for each test, and the parameterized tests run tables of
 * cases on it. Image items have a fixture of their own, which writes small pictures to a temporary
 * directory and loads them by name.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Vec2;

namespace {

// A scene whose layer listens like a game scene (claims, never swallows) and
// holds a menu at z 50 with one 100x50 item centred on (200, 300): its box
// spans x 150..250, y 275..325.
class MenuTest : public ::testing::Test {
public:
    // The members are public because the change functions in the TouchableCase table reach them
    // from outside the class.
    testing_support::GameHarness game;
    // These pointers only watch nodes; the scene owns them, and it is handed over in SetUp. A test
    // that replaces the scene must not follow them afterwards.
    engine::Layer* layer = nullptr;
    Node* holder = nullptr;  // between the layer and the menu
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
    int activations = 0;
    engine::Ref* lastSender = nullptr;
    // Stays empty as long as the menu takes every touch, so emptiness alone tells who got it.
    std::vector<std::string> sceneHeard;

    void SetUp() override {
        auto scene = engine::Scene::create();
        layer = scene->add(engine::Layer::create());
        auto l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            sceneHeard.push_back("began");
            // Claiming the touch is what lets this listener hear of its end as well.
            return true;
        };
        l->onTouchEnded = [this](engine::Touch*, engine::Event*) { sceneHeard.push_back("ended"); };
        // Binding the listener to the layer is what lets a test pause it through that node while
        // the menu goes on listening.
        game.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);

        holder = layer->addChild(Node::create(), 50);
        menu = holder->add(Menu::createWithItem(makeItem({200, 300})));
        // The menu has one child at this point, so the front one is the item just made; the cast
        // holds because makeItem builds a MenuItem.
        item = static_cast<MenuItem*>(menu->getChildren().front().get());
        game.run(std::move(scene));
    }

    // Makes an item of the standard size centred on the given point. Without a counter its
    // activations go to the fixture's own; a counter passed in is written through a pointer, so it
    // has to outlive the last tap.
    std::unique_ptr<MenuItem> makeItem(Vec2 at, int* counter = nullptr) {
        auto it = std::make_unique<MenuItem>();
        it->setAnchorPoint({0.5f, 0.5f});
        it->setContentSize({100, 50});
        it->setPosition(at);
        int* count = counter ? counter : &activations;
        it->setCallback([this, count](engine::Ref* sender) {
            ++*count;
            lastSender = sender;
        });
        return it;
    }
};

// --- activation ------------------------------------------------------------------

struct Step {
    engine::TouchPhase phase;
    float x, y;
};

// One row of the table: the touches to replay, then what the item, the scene and the selection
// should show afterwards.
struct ActivationCase {
    const char* what;
    std::vector<Step> steps;
    int activations;
    bool sceneHearsTheTouch;
    // Rows that end with a release leave this at its default.
    bool stillSelected = false;  // the finger is still down on the item
};

// Joins the fixture to the table, so each row starts with a fresh scene and counters at zero.
class MenuActivation : public MenuTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(MenuActivation, ActivatesOnReleaseInsideTheItemOnly) {
    const ActivationCase& c = GetParam();
    for (const Step& s : c.steps) game.touch(s.phase, s.x, s.y);
    EXPECT_EQ(activations, c.activations) << c.what;
    // The press decides who owns the touch. Once the item has taken it, the scene hears nothing,
    // even when the finger is lifted far outside.
    EXPECT_EQ(!sceneHeard.empty(), c.sceneHearsTheTouch) << c.what;
    EXPECT_EQ(item->isSelected(), c.stillSelected) << c.what;
}

constexpr auto kDown = engine::TouchPhase::Began;
constexpr auto kMove = engine::TouchPhase::Moved;
constexpr auto kUp = engine::TouchPhase::Ended;

// The box includes its edges: x 250 activates and 250.5 does not. A touch that began at (500, 500)
// belongs to the scene and cannot activate the item by ending on it. Test names may hold only
// letters, digits and underscores, so the rows are named by index and their text appears in
// failure messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuActivation,
    ::testing::Values(
        ActivationCase{"tap on the item", {{kDown, 200, 300}, {kUp, 200, 300}}, 1, false},
        ActivationCase{"released outside", {{kDown, 200, 300}, {kUp, 400, 400}}, 0, false},
        ActivationCase{
            "out and back in", {{kDown, 200, 300}, {kMove, 400, 400}, {kMove, 210, 310}, {kUp, 210, 310}}, 1, false},
        ActivationCase{
            "began elsewhere, released on the item", {{kDown, 500, 500}, {kMove, 200, 300}, {kUp, 200, 300}}, 0, true},
        ActivationCase{"nothing happens before the release", {{kDown, 200, 300}, {kMove, 205, 305}}, 0, false, true},
        ActivationCase{"lower-left corner is inside", {{kDown, 150, 275}, {kUp, 150, 275}}, 1, false},
        ActivationCase{"upper-right corner is inside", {{kDown, 250, 325}, {kUp, 250, 325}}, 1, false},
        ActivationCase{"just right of the box", {{kDown, 250.5f, 300}, {kUp, 250.5f, 300}}, 0, true},
        ActivationCase{"just above the box", {{kDown, 200, 325.5f}, {kUp, 200, 325.5f}}, 0, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheSenderIsTheItem) {
    game.down(200, 300);
    EXPECT_TRUE(item->isSelected());
    // Leaving the item drops the selection but not the touch, which is why coming back selects it
    // again.
    game.move(400, 400);
    EXPECT_FALSE(item->isSelected());
    game.move(200, 300);
    EXPECT_TRUE(item->isSelected());
    game.up(200, 300);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(lastSender, item);
}

// --- what makes a menu untouchable ---------------------------------------------------

struct TouchableCase {
    const char* what;
    // Runs on the finished, running scene just before the tap, so the menu has to judge its state
    // at the moment of the touch.
    std::function<void(MenuTest&)> change;
    bool activates;
};

class MenuTouchable : public MenuTest, public ::testing::WithParamInterface<TouchableCase> {};

TEST_P(MenuTouchable, HiddenOrFlattenedMenusLetTheTouchThrough) {
    const TouchableCase& c = GetParam();
    // The tap is the same in each row; what this call changes is the one difference.
    c.change(*this);
    game.tap(200, 300);
    EXPECT_EQ(activations, c.activates ? 1 : 0) << c.what;
    // Whatever the menu does not take, the scene below gets.
    EXPECT_EQ(sceneHeard.empty(), c.activates) << c.what;
}

// Hiding or flattening counts wherever it happens, on the item, the menu or an ancestor, and a
// zero scale in one axis is enough. Opacity 0 is the exception: a transparent item can still be
// pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTouchable,
    ::testing::Values(TouchableCase{"untouched", [](MenuTest&) {}, true},
                      TouchableCase{"menu hidden", [](MenuTest& t) { t.menu->setVisible(false); }, false},
                      TouchableCase{"menu at scale 0", [](MenuTest& t) { t.menu->setScale(0); }, false},
                      TouchableCase{"menu flat in y", [](MenuTest& t) { t.menu->setScaleY(0); }, false},
                      TouchableCase{"ancestor at scale 0", [](MenuTest& t) { t.holder->setScale(0); }, false},
                      TouchableCase{"ancestor hidden", [](MenuTest& t) { t.holder->setVisible(false); }, false},
                      TouchableCase{"item hidden", [](MenuTest& t) { t.item->setVisible(false); }, false},
                      TouchableCase{"item at scale 0", [](MenuTest& t) { t.item->setScale(0); }, false},
                      TouchableCase{"item disabled", [](MenuTest& t) { t.item->setEnabled(false); }, false},
                      TouchableCase{"item transparent", [](MenuTest& t) { t.item->setOpacity(0); }, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TouchableInTree, NeedsTheWholeChainVisibleAndUnflattened) {
    auto root = Node::create();
    Node* mid = root->addChild(Node::create());
    Node* leaf = mid->addChild(Node::create());
    EXPECT_TRUE(engine::isTouchableInTree(leaf));
    root->setScaleX(0);
    EXPECT_FALSE(engine::isTouchableInTree(leaf));
    // Put back first, so that the next refusal comes from the hidden middle node alone.
    root->setScaleX(1);
    mid->setVisible(false);
    EXPECT_FALSE(engine::isTouchableInTree(leaf));
    // The check looks upwards: a hidden child does not make its parent untouchable.
    EXPECT_TRUE(engine::isTouchableInTree(root.get()));
}

// --- geometry and overlap ------------------------------------------------------------

TEST_F(MenuTest, HitTestsInTheMenusOwnSpace) {
    holder->setPosition(100, 0);
    holder->setScale(2);  // the item now covers x 400..600, y 550..650 on screen
    // The item's old place now lies outside its box, so a hit test that ignored the holder would
    // wrongly activate here.
    game.tap(200, 300);
    EXPECT_EQ(activations, 0);
    // The item's centre moves to 100 + 2 * 200 = 500 and 2 * 300 = 600.
    game.tap(500, 600);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, TheTopmostItemWins) {
    int lowCount = 0, highCount = 0;
    menu->addChild(makeItem({220, 300}, &highCount), 5);
    menu->addChild(makeItem({210, 300}, &lowCount), 1);  // added later but lower z
    // x 215 lies in all three boxes: 150..250 for the fixture's item, 170..270 for the high one
    // and 160..260 for the low one. Only z order can decide.
    game.tap(215, 300);
    EXPECT_EQ(highCount, 1);
    EXPECT_EQ(lowCount, 0);
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, TheSceneListenerStillHearsWhileItsOwnListenersAreLocked) {
    // The touch lock pauses the layer only; its menu keeps working, and the
    // touch the layer held when the lock came is lost for good.
    game.down(600, 600);
    game.director()->getEventDispatcher()->pauseEventListenersForTarget(layer);
    game.tap(200, 300);
    EXPECT_EQ(activations, 1);
    game.director()->getEventDispatcher()->resumeEventListenersForTarget(layer);
    game.up(600, 600);
    // The single entry is the first press. The tap on the item was taken by the menu, and the
    // release came after the pause had dropped the touch.
    EXPECT_EQ(sceneHeard, (std::vector<std::string>{"began"}));

    // A new touch after the resume is heard from start to end, so what was lost is the old touch
    // and not the listener.
    game.tap(600, 600);
    EXPECT_EQ(sceneHeard, (std::vector<std::string>{"began", "began", "ended"}));
}

TEST_F(MenuTest, ACallbackMayReplaceTheScene) {
    item->setCallback([](engine::Ref*) {
        auto next = engine::Scene::create();
        next->add(engine::Layer::create());
        // This runs while the menu is still handling the release, so the old scene and its item
        // must survive until the callback returns.
        engine::Director::getInstance()->replaceScene(std::move(next));
    });
    game.tap(200, 300);
    // Gives the director frames in which to carry out the change.
    game.frames(2);
    // The old layer serves as an address to compare and is not read, since its scene may be gone
    // by now.
    EXPECT_NE(game.director()->getRunningScene()->getChildren().front().get(), layer);
}

TEST_F(MenuTest, AMenuAddedToARunningSceneListensToo) {
    int count = 0;
    auto late = Menu::createWithItem(makeItem({600, 100}, &count));
    // The scene is already running, so the menu has to start listening when it is added rather
    // than when the scene starts.
    layer->addChild(std::move(late), 60);
    game.tap(600, 100);
    EXPECT_EQ(count, 1);
}

TEST_F(MenuTest, MenuCoversTheVisibleArea) {
    // With its origin at (0, 0) the menu adds no offset, so item positions can be used directly as
    // touch points while the ancestors are unmoved.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(menu->getContentSize(), game.director()->getVisibleSize());
}

// --- image items ------------------------------------------------------------------

class MenuItemImageTest : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    std::filesystem::path dir;

    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir =
            std::filesystem::temp_directory_path() / ("menu_item_test_" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(dir);
        // Lets the tests name pictures without a path.
        engine::FileUtils::getInstance()->addSearchPath(dir.string());
    }
    void TearDown() override {
        // The pictures are gone after this test; so must their cache entries be.
        engine::TextureCache::getInstance()->clear();
        std::filesystem::remove_all(dir);
    }

    // A failed assertion leaves this helper but not the test that called it.
    void writePicture(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / name).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
};

TEST_F(MenuItemImageTest, SizedByTheNormalPictureAndShowsTheSelectedOneWhilePressed) {
    // The two pictures differ in size, so a content size of 40x30 shows which of them set it.
    writePicture("menu_item_normal.png", 40, 30);
    writePicture("menu_item_pressed.png", 44, 34);
    int clicks = 0;
    auto scene = engine::Scene::create();
    auto* layer = scene->add(engine::Layer::create());
    auto* image =
        engine::MenuItemImage::create("menu_item_normal.png", "menu_item_pressed.png", [&clicks](engine::Ref*) {
            ++clicks;
        }).release();
    // After the release nothing owns the item until the unique_ptr below takes it over; the raw
    // pointer keeps its exact type for the picture checks.
    image->setPosition(100, 100);
    layer->addChild(Menu::createWithItem(std::unique_ptr<MenuItem>(image)));
    game.run(std::move(scene));

    EXPECT_EQ(image->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(image->getPictureName(), "menu_item_normal.png");
    // The box spans x 80..120 and y 85..115, so this point is one unit inside its upper-right
    // corner.
    game.down(119, 114);  // inside the 40x30 box around (100, 100)
    EXPECT_EQ(image->getPictureName(), "menu_item_pressed.png");
    game.up(119, 114);
    EXPECT_EQ(image->getPictureName(), "menu_item_normal.png");
    EXPECT_EQ(clicks, 1);
    game.tap(121, 100);  // outside by one unit
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuItemImageTest, AMissingPictureGivesAnEmptyItem) {
    // An empty pressed picture and a null callback are accepted as well; a picture that cannot be
    // found still gives an item, which keeps the name it was asked for.
    auto image = engine::MenuItemImage::create("no_such_picture.png", "", nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(image->getPictureName(), "no_such_picture.png");
}

}  // namespace
