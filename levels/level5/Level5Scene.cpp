/*
 * Puts the crying baby and its tray on screen with looping tears, face and lips, and supplies the
 * bob and the transparent sprites that derived scenes use for their hints.
 */
#include "levels/level5/Level5Scene.h"

#include "engine/Action.h"

using engine::Vec2;

// The jump has a zero offset, so each round ends where it began and the endless loop does not
// drift.
void Level5Scene::bob(engine::Node* node, float duration, float height) {
    node->runAction(engine::RepeatForever::create(
        engine::EaseBounceIn::create(engine::JumpBy::create(duration, Vec2(0, 0), height, 1))));
}

engine::Sprite* Level5Scene::addClear(const std::string& file, Vec2 designPos, int z, const std::string& member) {
    engine::Sprite* sprite = addSprite(file, designPos, z, member);
    sprite->setOpacity(0);
    return sprite;
}

void Level5Scene::addCryingBaby() {
    toolTray = addSprite("L5_pnl.png", {384, 151}, 0, "toolTray");
    babyBody = addSprite("L5_baby.png", {389, 610}, 0, "babyBody");
    tearLeft = addSprite("L5_baby_water.png", {292, 707}, 0, "tearLeft");
    tearRight = addSprite("L5_baby_water_02.png", {509, 706}, 0, "tearRight");
    eyeCry = addSprite("L5_cry_eye.png", {396, 746}, 0, "eyeCry");
    cryingFace = addSprite("L5_baby_crying.png", {396, 746}, 0, "cryingFace");
    lips = addSprite("L5_baby_lips.png", {396, 665}, 0, "lips");

    // Each tear runs down the cheek and starts again from the eye.
    auto fall = [this](engine::Sprite* tear, Vec2 from, Vec2 to) {
        // The return move takes 0 s, so the tear falls for 0.4 s and is back at its start at once.
        tear->runAction(engine::RepeatForever::create(engine::Sequence::make(
            engine::MoveTo::create(0.4f, design(to.x, to.y)), engine::MoveTo::create(0, design(from.x, from.y)))));
    };
    fall(tearLeft, {292, 707}, {282, 650});
    fall(tearRight, {509, 706}, {520, 650});
    bob(cryingFace, 0.5f, 3);
    bob(lips, 0.3f, 2);
}
