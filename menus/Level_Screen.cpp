/*
 * Builds the scrolling level map and leads from it to a door scene or back to the title. init()
 * lays out the nodes and gives the buttons their click listeners; a tap on a level button stores
 * its number in chosenLevel, and Go_Check() turns that into one of the Level_Method calls, which
 * share openDoorScene(). Ownership of the nodes moves into the layer or the scroll view, and the
 * members keep plain pointers for later use. layoutScale has to be set before anything is placed,
 * and the press pulses read it again afterwards.
 */
#include "menus/Level_Screen.h"

#include <cstdio>

#include "app/AdCall_Jni.h"
#include "app/Screen.h"
#include "app/SoundSwitch.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "menus/HelloWorld.h"
#include "menus/Level_Scene_Doors.h"

REGISTER_SCENE(Level_Screen, Level_Screen::createScene);

using namespace engine;

namespace {

// Level 1 at the bottom of the map, level 6 near the top.
constexpr Vec2 kLevelButtonPositions[6] = {{443, 152}, {429, 386}, {328, 630}, {383, 912}, {387, 1201}, {398, 1491}};

// A rotate-to duration between 1 and 3 s.
float wobbleDuration() {
    // Dividing by the largest 32-bit value brings r to 0..1: r = 0 gives 1 s, a middle value about
    // 2 s, the largest 3 s.
    const uint32_t r = random32();
    return (float)(2 * (double)(float)r / 4294967295 + 1);
}

}  // namespace

// k is not checked and must be 1..6; k = 2 reads entry 1, (429, 386). The result is unscaled, so
// the caller applies the layout scale.
Vec2 Level_Screen::levelButtonPosition(int k) {
    return kLevelButtonPositions[k - 1];
}

std::unique_ptr<Scene> Level_Screen::createScene() {
    return sceneWithLayer<Level_Screen>();
}

std::unique_ptr<Level_Screen> Level_Screen::create() {
    return createLayer<Level_Screen>();
}

bool Level_Screen::init() {
    if (!Layer::init()) return false;

    AdCall_Jni::showFullScreenAd();

    visibleSize = Director::getInstance()->getVisibleSize();
    layoutScale = layoutScaleFor(visibleSize);
    const float sx = layoutScale.x;
    const float sy = layoutScale.y;

    auto view = ui::ScrollView::create();
    view->setName("scrollView");
    view->setPosition(384 * sx, 0 * sy);
    view->setAnchorPoint({0.5f, 0});
    view->setContentSize(visibleSize);
    view->setDirection(ui::ScrollView::Direction::VERTICAL);
    view->setBounceEnabled(false);
    view->setTouchEnabled(true);
    view->setScrollBarEnabled(false);
    // As wide as the view, so there is only vertical travel; 1771 design units leave room above
    // the top button at 1491.
    view->setInnerContainerSize(Size(visibleSize.width, 1771 * sy));
    scrollView = add(std::move(view));
    // Level 1 sits at the low end of the map, so that is where the player is taken first.
    scrollView->scrollToBottom(5, true);

    auto map = Sprite::create("map_screen.png");
    map->setName("mapPicture");
    map->setPosition(384 * sx, 0 * sy);
    map->setAnchorPoint({0.5f, 0});
    map->setScale(sx, sy);
    mapPicture = scrollView->addContent(std::move(map));

    // Added to the layer and not to the scroll view, so it stays in place while the map moves
    // beneath it.
    auto home = ui::Button::create("home.png", "home.png");
    home->setName("homeButton");
    home->setPosition(Vec2(70 * sx, 850 * sy));
    home->setAnchorPoint({0.5f, 0.5f});
    home->setScale(sx, sy);
    home->setTouchEnabled(true);
    home->addClickEventListener([this](Ref*) { Home_Method(); });
    homeButton = add(std::move(home));

    for (int k = 1; k <= 6; ++k) {
        char file[32];
        std::snprintf(file, sizeof file, "Level_BTN_%d.png", k);
        auto button = ui::Button::create(file, file);
        char name[32];
        std::snprintf(name, sizeof name, "levelButtons%d", k);
        button->setName(name);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setScale(sx, sy);
        button->setTouchEnabled(true);
        // k is captured by value because the loop variable is gone by the time of a tap.
        // chosenLevel must be set before Go_Check() reads it.
        button->addClickEventListener([this, k](Ref*) {
            chosenLevel = k;
            Go_Check();
        });
        levelButtons[k - 1] = scrollView->addContent(std::move(button));
    }

    for (int k = 1; k <= 6; ++k) {
        const Vec2 p = levelButtonPosition(k);
        levelButtons[k - 1]->setPosition(p.x * sx, p.y * sy);
    }

    // Odd buttons lean right first, even ones left; durations stay fixed.
    for (int k = 1; k <= 6; ++k) {
        const float first = k % 2 == 1 ? 5.0f : -5.0f;
        // The durations are drawn once and kept for wobbleDurations(). With 1.4 s and 2.6 s,
        // button 1 turns to 5 degrees, then to -5, and repeats that 4 s cycle for as long as the
        // action runs.
        wobble[k - 1][0] = wobbleDuration();
        wobble[k - 1][1] = wobbleDuration();
        levelButtons[k - 1]->runAction(RepeatForever::create(
            Sequence::make(RotateTo::create(wobble[k - 1][0], first), RotateTo::create(wobble[k - 1][1], -first))));
    }

    // This listener only records and logs where the finger is; levels are chosen by the buttons'
    // own click listeners. Returning true claims the touch, which is what lets the later move and
    // end reach it.
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        touchPoint = touchInNode(this, touch);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchPoint = touchInNode(this, touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        touchPoint = touchInNode(this, touch);
        log("x==>%f,y==>%f", touchPoint.x, touchPoint.y);
    };
    // A touch the system took away (the app went to the background) is an up.
    listener->onTouchCancelled = listener->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Before any tap chosenLevel is 0, which falls to the default and opens nothing.
void Level_Screen::Go_Check() {
    switch (chosenLevel) {
        case 1:
            Level_Method_1();
            break;
        case 2:
            Level_Method_2();
            break;
        case 3:
            Level_Method_3();
            break;
        case 4:
            Level_Method_4();
            break;
        case 5:
            Level_Method_5();
            break;
        case 6:
            Level_Method_6();
            break;
        default:
            break;
    }
}

// Takes the maker and not a finished scene, so a door scene is built only once its level is
// chosen. k is 1..6 as on the buttons and must match the maker passed with it.
void Level_Screen::openDoorScene(int k, std::unique_ptr<Scene> (*doorScene)()) {
    levelButtons[k - 1]->runAction(pressPulseAction(layoutScale, 1.1));
    playEffectIfSoundOn("button.mp3");
    Director::getInstance()->replaceScene(doorScene(), 1.0f);
}

void Level_Screen::Level_Method_1() {
    openDoorScene(1, &Level_Scene_Doors::scene);
}
void Level_Screen::Level_Method_2() {
    openDoorScene(2, &Level_Scene_Doors_2::scene);
}
void Level_Screen::Level_Method_3() {
    openDoorScene(3, &Level_Scene_Doors_3::scene);
}
void Level_Screen::Level_Method_4() {
    openDoorScene(4, &Level_Scene_Doors_4::scene);
}
void Level_Screen::Level_Method_5() {
    openDoorScene(5, &Level_Scene_Doors_5::scene);
}
void Level_Screen::Level_Method_6() {
    openDoorScene(6, &Level_Scene_Doors_6::scene);
}

// Builds a new title scene on each call; this screen keeps no earlier one to return to.
void Level_Screen::Home_Method() {
    playEffectIfSoundOn("button.mp3");
    homeButton->runAction(pressPulseAction(layoutScale, 1.1));
    Director::getInstance()->replaceScene(HelloWorld::scene(), 1.0f);
}
