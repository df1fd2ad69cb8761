/*
 * Lets the player change four pieces of the baby's outfit by tapping buttons, with no goal or end
 * of its own. init builds the picture and sets one counter per piece; onTouchBegan finds the
 * tapped button and calls its change method. All four of those methods go through showNext, which
 * advances the counter and swaps the texture of the existing sprite.
 */
#include "levels/level6/LevelScene6.h"

#include <cstdio>
#include <utility>

#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(LevelScene6, LevelScene6::scene);

std::unique_ptr<engine::Scene> LevelScene6::scene() {
    return sceneWith<LevelScene6>();
}

std::unique_ptr<LevelScene6> LevelScene6::create() {
    return createLayer<LevelScene6>();
}

bool LevelScene6::init() {
    if (!LevelSceneFrame::init()) return false;

    // The counters start at 1 because the sprites below are created with their 01 pictures, so the
    // first tap shows 02.
    shirtIndex = 1;
    pantsIndex = 1;
    glassesIndex = 1;
    toyIndex = 1;
    laughSoundId = 0;
    laughSoundPlaying = 0;

    readLayout();
    addBackground("L6_bg.png");
    // These sprites all get z 0, so only the order of the calls ranks them: clothes come after the
    // body, glasses after the face and eyes.
    babyBody = addSprite("L6_baby_body.png", {384, 568}, 0, "babyBody");
    shirt = addExactSprite("L6_cloths_01.png", 389.024902, 539.880127, "shirt");
    pants = addExactSprite("L6_pants_01.png", 381.02829, 508.974243, "pants");
    babyFace = addSprite("L6_face.png", {392, 711}, 0, "babyFace");
    babyEyebrows = addSprite("L6_eye_brow.png", {391, 745}, 0, "babyEyebrows");
    babyMouth = addSprite("L6_mouth.png", {383, 620}, 0, "babyMouth");
    babyEyes = addSprite("L6_open_eye.png", {395, 706}, 0, "babyEyes");
    buttonPanel = addExactSprite("L6_penal.png", 383.081482, 75.64373, "buttonPanel");
    shirtButton = addSprite("L6_tshirt_btn.png", {157, 178}, 0, "shirtButton");
    pantsButton = addSprite("L6_pants_btn.png", {306, 178}, 0, "pantsButton");
    glassesButton = addSprite("L6_sunglasses_btn.png", {474, 178}, 0, "glassesButton");
    toyButton = addSprite("L6_toy_btn.png", {626, 178}, 0, "toyButton");
    glasses = addExactSprite("L6_glasses_01.png", 393.023224, 713.644592, "glasses");
    toy = addExactSprite("L6_toy_01.png", 572.73114, 651.832825, "toy");
    startAmbientSound();  // the laugh
    addSoundButton();
    addMapButton();

    addTouchListener();
    return true;
}

// The sprite is first made at the origin and then moved, because a Vec2 argument would round the
// coordinates to float before the multiplication.
engine::Sprite* LevelScene6::addExactSprite(const char* file, double x, double y, const char* member) {
    engine::Sprite* sprite = addSprite(file, {0, 0}, 0, member);
    sprite->setPosition(Vec2((float)(x * (double)layoutScale.x), (float)(y * (double)layoutScale.y)));
    return sprite;
}

bool LevelScene6::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);  // the sound button, toggled by Sound_Clicked

    // Four independent tests, in this order.
    const std::pair<engine::Sprite*, void (LevelScene6::*)()> wardrobe[] = {{shirtButton, &LevelScene6::ChngTshirt},
                                                                            {pantsButton, &LevelScene6::ChngPent},
                                                                            {glassesButton, &LevelScene6::ChngSunglass},
                                                                            {toyButton, &LevelScene6::ChngToy}};
    // The loop does not stop at a hit, so a point inside two button boxes would change both
    // pieces.
    for (auto [button, change] : wardrobe) {
        if (!touches(button)) continue;
        pressButton(button);
        (this->*change)();
    }
    return true;
}

void LevelScene6::pressButton(engine::Sprite* button) {
    playSound("Tap_Sound.mp3");
    button->runAction(pressPulseAction(layoutScale, 0.9));
}

// In this and the next three methods the last argument must match the number of pictures in the
// series, since showNext builds the file name from the counter alone.
void LevelScene6::ChngTshirt() {
    showNext(shirtIndex, shirt, "L6_cloths_%02d.png", 20);
}

void LevelScene6::ChngPent() {
    showNext(pantsIndex, pants, "L6_pants_%02d.png", 20);
}

void LevelScene6::ChngSunglass() {
    showNext(glassesIndex, glasses, "L6_glasses_%02d.png", 9);
}

void LevelScene6::ChngToy() {
    showNext(toyIndex, toy, "L6_toy_%02d.png", 10);
}

void LevelScene6::showNext(int& index, engine::Sprite* sprite, const char* pattern, int count) {
    addStars(390, 505);
    ++index;
    // The counter enters as 0 to count - 1, so after the increment it lies in 1 to count. With the
    // 9 glasses, the tap from 8 shows 09 and stores 0; the next tap raises that to 1 and shows 01.
    if (index >= 1 && index <= count) {
        char file[32];
        std::snprintf(file, sizeof file, pattern, index);
        sprite->setTexture(file);
    }
    // The series is a cycle: the tap after the last picture shows the first.
    if (index == count) index = 0;
}
