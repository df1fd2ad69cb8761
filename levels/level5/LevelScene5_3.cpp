#include "levels/level5/LevelScene5_3.h"

#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneRegistry.h"
#include "menus/Level_Screen.h"

REGISTER_SCENE(LevelScene5_3, LevelScene5_3::scene);

std::unique_ptr<engine::Scene> LevelScene5_3::scene() {
    return sceneWith<LevelScene5_3>();
}

std::unique_ptr<LevelScene5_3> LevelScene5_3::create() {
    return createLayer<LevelScene5_3>();
}

bool LevelScene5_3::init() {
    if (!LevelSceneFrame::init()) return false;

    readLayout();
    addBackground("L5_2_bg.png");
    babyBody = addSprite("L5_baby.png", {389, 610}, 0, "babyBody");
    eyeOpen = addSprite("L5_open_eye.png", {396, 746}, 0, "eyeOpen");
    mouth = addSprite("L6_mouth.png", {389, 667}, 0, "mouth");
    bob(mouth, 0.3f, 2);
    auto stars = engine::ParticleSystem::create("star.plist");
    stars->setName("stars");  // not kept, named for the dump
    stars->setPosition(design(404, 910));
    addUnheld(std::move(stars), 2);

    // Repeating, though the first call already leaves.
    schedule([this](float) { goNext(); }, 5.0f, "goNext");
    startAmbientSound();
    addSoundButton();
    addMapButton();
    addTouchListener();
    return true;
}

void LevelScene5_3::goNext(engine::Node*) {
    // The popup's yes button may have left already: this scene still ticks
    // through that fade, and must not send a second level map after it.
    if (engine::Director::getInstance()->getRunningScene() != getParent()) return;
    stopAmbientSound();
    playSound("Complete.wav");
    playSound("good job.mp3");
    engine::Director::getInstance()->replaceScene(Level_Screen::createScene(), 1.0f);
}
