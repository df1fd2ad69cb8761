#include "menus/DoorScene.h"

#include <cstdio>

#include "app/Music.h"
#include "app/Screen.h"
#include "app/SoundSwitch.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"

using namespace engine;

const std::array<DoorSceneRow, 6>& doorSceneRows() {
    // Built on the first call and kept until the program ends. DoorScene holds a reference to its
    // row, not a copy, so the rows must outlive the scenes. Level k is at index k - 1.
    static const std::array<DoorSceneRow, 6> rows = {{
        {"Level_Scene_Doors",
         "_0003_L1_damage_01.png",
         {"L1_text_01.png", "L1_text_02.png", "L1_text_03.png", "L1_text_04.png"},
         {"L1_text_01.mp3", "L1_text_02.mp3", "L1_text_03.mp3", "L1_text_04.mp3"},
         1,
         1,
         "door_01_03.png",
         "Level_Scene_1",
         2.5f},
        {"Level_Scene_Doors_2",
         "_0003_Layer-3.png",
         {"L2_text_01.png", "L2_text_02.png", "L2_text_03.png", "L2_text_04.png"},
         {"L2_text_01.mp3", "L2_text_02.mp3", "L2_text_03.mp3", "L2_text_04.mp3"},
         1,
         1,
         "door_01_03.png",
         "Level_Sence_2",
         1.0f},
        {"Level_Scene_Doors_3",
         "_0003_Layer-3.png",
         {"L3_text_01.png", "L3_text_02.png", "L3_text_03.png", "L3_text_04.png"},
         {"L3_text_01.mp3", "L3_text_02.mp3", "L3_text_03.mp3", "L3_text_04.mp3"},
         2,
         2,
         "door_02_03.png",
         "Level_Scene_3",
         1.0f},
        {"Level_Scene_Doors_4",
         "_0003_Layer-3.png",
         {"L4_text_01.png", "L4_text_02.png", "L4_text_03.png", "L4_text_04.png"},
         {"L4_text_01.mp3", "L4_text_02.mp3", "L4_text_03.mp3", "L4_text_04.mp3"},
         3,
         3,
         "door_03_03.png",
         "Level_Scene_4",
         1.0f},
        {"Level_Scene_Doors_5",
         "Level_screen_body_03.png",
         {"L5_text_01.png", "L5_text_02.png", "L5_text_03.png", "L5_text_04.png"},
         {"L5_text_01.mp3", "L5_text_02.mp3", "L5_text_03.mp3", "L5_text_04.mp3"},
         4,
         4,
         "door_04_03.png",
         "LevelScene5_1",
         1.0f},
        {"Level_Scene_Doors_6",
         "Level_screen_body_03.png",
         {"L6_text_01.png", "L6_text_02.png", "L6_text_03.png", "L6_text_04.png"},
         {"L6_text_01.mp3", "L6_text_02.mp3", "L6_text_03.mp3", "L6_text_04.mp3"},
         4,
         4,
         "door_04_03.png",
         "LevelScene6",
         1.0f},
    }};
    return rows;
}

// Takes a position already multiplied by the layout scale; the scale set here affects the
// picture's size. The sprite is moved into add(), so it is set up beforehand and callers keep the
// pointer that add() returns.
Sprite* DoorScene::addSprite(const std::string& name, const char* file, Vec2 pos, bool visible) {
    auto sprite = Sprite::create(file);
    sprite->setName(name);
    sprite->setPosition(pos);
    sprite->setScale(layoutScale.x, layoutScale.y);
    sprite->setVisible(visible);
    return add(std::move(sprite));
}

bool DoorScene::init() {
    if (!Layer::init()) return false;

    // Must come before the first addSprite() call, which reads layoutScale.
    visibleSize = Director::getInstance()->getVisibleSize();
    layoutScale = layoutScaleFor(visibleSize);
    const float sx = layoutScale.x;
    const float sy = layoutScale.y;
    const Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);

    // Every door scene has the same stage; only the row's pictures differ.
    static constexpr Vec2 kDoorPositions[4] = {{77, 688}, {277, 695}, {473, 695}, {685, 697}};
    static constexpr Vec2 kLinePositions[4] = {{392, 631}, {461, 661}, {412, 628}, {464, 660}};

    background = addSprite("background", "door_screen_bg.png", centre, true);
    for (int i = 0; i < 4; ++i) {
        char file[32];
        // File names count from 1 and the array from 0: door_04_01.png goes into doors[3], which a
        // row with door = 4 picks later.
        std::snprintf(file, sizeof file, "door_0%d_01.png", i + 1);
        doors[i] = addSprite("doors" + std::to_string(i + 1), file,
                             Vec2(kDoorPositions[i].x * sx, kDoorPositions[i].y * sy), true);
    }
    for (int i = 0; i < 4; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "door_bg_0%d.png", i + 1);
        // The highlights are placed at the centre of the screen, not at the doors' positions, and
        // stay hidden until Action_1_4.
        doorHighlights[i] = addSprite("doorHighlights" + std::to_string(i + 1), file, centre, false);
    }
    patient = addSprite("patient", row.patient, Vec2(250 * sx, 259 * sy), true);
    doctorFigure = addSprite("doctorFigure", "Level_scree_doctor_body.png", Vec2(587 * sx, 280 * sy), true);
    bubble1 = addSprite("bubble1", "text_popup_01.png", Vec2(397 * sx, 629 * sy), true);
    bubble2 = addSprite("bubble2", "text_popup.png", Vec2(457 * sx, 663 * sy), false);
    for (int i = 0; i < 4; ++i)
        lines[i] = addSprite("lines" + std::to_string(i + 1), row.lines[i],
                             Vec2(kLinePositions[i].x * sx, kLinePositions[i].y * sy), i == 0);

    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A touch the system took away (the app went to the background) is an up.
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    sayLine(1);
    scheduleOnce(&DoorScene::Action_1_1, 3.0f);
    return true;
}

// Passing 0 hides all four, since i + 1 runs from 1 to 4; Action_1_4 uses this to clear the text.
void DoorScene::showOnlyLine(int n) {
    for (int i = 0; i < 4; ++i) lines[i]->setVisible(i + 1 == n);
}

// n must be 1 to 4, as n - 1 indexes the row's voices. MUSIC is read anew for each line, and while
// it is not 1 lineVoice keeps its earlier value.
void DoorScene::sayLine(int n) {
    if (MUSIC == 1) lineVoice = AudioEngine::getInstance()->playEffect(row.voice[n - 1], false, 1.0f, 0.0f, 1.0f);
}

void DoorScene::onExit() {
    // A line still being said ends with the scene.
    if (lineVoice != 0) AudioEngine::getInstance()->stopEffect(lineVoice);
    Layer::onExit();
}

void DoorScene::Action_1_1() {
    bubble1->setVisible(false);
    bubble2->setVisible(true);
    showOnlyLine(2);
    sayLine(2);
    scheduleOnce(&DoorScene::Action_1_2, 3.0f);
}

void DoorScene::Action_1_2() {
    bubble1->setVisible(true);
    bubble2->setVisible(false);
    showOnlyLine(3);
    sayLine(3);
    scheduleOnce(&DoorScene::Action_1_3, 3.0f);
}

void DoorScene::Action_1_3() {
    bubble1->setVisible(false);
    bubble2->setVisible(true);
    showOnlyLine(4);
    sayLine(4);
    scheduleOnce(&DoorScene::Action_1_4, 2.0f);
}

void DoorScene::Action_1_4() {
    // highlightedDoor counts from 1, so 4 shows doorHighlights[3].
    doorHighlights[row.highlightedDoor - 1]->setVisible(true);
    bubble1->setVisible(false);
    bubble2->setVisible(false);
    showOnlyLine(0);
    // Ends the timer chain and unlocks the door; until now onTouchBegan has ignored touches on it.
    doorReady = 1;
}

void DoorScene::convertTouch(Touch* touch) {
    // Converts into this layer's space, the one in which its child sprites' bounding boxes are
    // given, so the two can be compared directly.
    touchPoint = touchInNode(this, touch);
}

// Returns true whether or not the door was hit, so the listener goes on to get the moves and the
// end of the touch.
bool DoorScene::onTouchBegan(Touch* touch, Event*) {
    convertTouch(touch);
    Sprite* door = doors[row.door - 1];
    if (door->getBoundingBox().containsPoint(touchPoint) && doorReady == 1) {
        // The level's scene is looked up by name: a level not built yet keeps
        // its door shut. It is made only after the door sound and picture, as
        // its creation may start sounds of its own.
        auto& levels = SceneRegistry::instance();
        if (levels.has(row.nextScene)) {
            playEffectIfSoundOn("dooropen.mp3");
            door->setTexture(row.openPicture);
            // The row sets the fade: 2.5 s for level 1 and 1 s for the other five.
            Director::getInstance()->replaceScene(levels.create(row.nextScene), row.fade);
        }
    }
    return true;
}

void DoorScene::onTouchMoved(Touch* touch, Event*) {
    convertTouch(touch);
}

// Also runs for cancelled touches, so nothing here may assume that the finger was really lifted.
void DoorScene::onTouchEnded(Touch* touch, Event*) {
    convertTouch(touch);
    log("X==>%f,Y==%f", touchPoint.x, touchPoint.y);
}
