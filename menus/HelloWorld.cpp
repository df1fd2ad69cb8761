/*
 * Builds the title screen, slides its parts into place and sends taps on its four buttons onward.
 * init creates the sprites with their opening movements and schedules Action_1, which brings in
 * the one title piece that waits. Each touch is converted into touchPoint and tested against the
 * buttons: play fades to the level map, sound flips the switch, and the other two call AdCall_Jni,
 * as does the back key.
 */
#include "menus/HelloWorld.h"

#include "app/AdCall_Jni.h"
#include "app/Screen.h"
#include "app/SoundSwitch.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "menus/Level_Screen.h"

REGISTER_SCENE(HelloWorld, HelloWorld::scene);

using namespace engine;

std::unique_ptr<Scene> HelloWorld::scene() {
    return sceneWithLayer<HelloWorld>();
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
    return createLayer<HelloWorld>();
}

// Scales are passed separately because the buttons are drawn flatter than the rest and title3
// starts at zero size.
Sprite* HelloWorld::addSprite(const char* name, const char* file, Vec2 pos, float scaleX, float scaleY, int z) {
    auto sprite = Sprite::create(file);
    sprite->setName(name);
    sprite->setPosition(pos);
    sprite->setScale(scaleX, scaleY);
    return add(std::move(sprite), z);
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    visibleSize = Director::getInstance()->getVisibleSize();
    // The scale has to be known first: sx, sy and buttonSy size the sprites created below.
    layoutScale = layoutScaleFor(visibleSize);
    const float sx = layoutScale.x;
    const float sy = layoutScale.y;
    // Buttons get 80 percent of the normal height scale and keep the full width.
    const float buttonSy = (float)((double)sy * 0.8);

    background = addSprite("background", "main_bg.png", Vec2(visibleSize.width / 2, visibleSize.height / 2), sx, sy, 0);
    doctor = addSprite("doctor", "main_doctor.png", design(172, 285), sx, sy, 1);
    patientBody = addSprite("patientBody", "main__body.png", design(512, 285), sx, sy, 0);
    water1 = addSprite("water1", "water.png", design(555, 487), sx, sy, 0);
    water2 = addSprite("water2", "water.png", design(623, 656), sx, sy, 0);

    doctorEyes = addSprite("doctorEyes", "open_eye_doctor_01.png", design(142, 501), sx, sy, 2);
    doctorEyes->runAction(
        RepeatForever::create(Animate::create(Animation::fromPattern("open_eye_doctor_0%d.png", 1, 2, 1.0f, 2, true))));
    patientEyes = addSprite("patientEyes", "main_open_eye_01.png", design(521, 510), sx, sy, 2);
    patientEyes->runAction(
        RepeatForever::create(Animate::create(Animation::fromPattern("main_open_eye_0%d.png", 1, 2, 1.0f, 2, true))));

    // The moving titles are created at their starting points and run to their places: title1 and
    // title5 drop from y 1200, title2 comes in from the left edge. title4 stands in place from the
    // start.
    title1 = addSprite("title1", "title_01.png", design(333, 1200), sx, sy, 0);
    title1->runAction(EaseBounceInOut::create(MoveTo::create(0.5f, design(333, 757))));
    title2 = addSprite("title2", "title_02.png", design(-105, 787), sx, sy, 0);
    title2->runAction(MoveTo::create(0.5f, design(105, 787)));
    // Created at scale 0 and therefore invisible until Action_1 enlarges it.
    title3 = addSprite("title3", "title_03.png", design(279, 794), 0, 0, 0);
    title4 = addSprite("title4", "title_04.png", design(141, 758), sx, sy, 0);
    title5 = addSprite("title5", "title_05.png", design(521, 1200), sx, sy, 0);
    title5->runAction(MoveTo::create(1.2f, design(521, 833)));

    playButton = addSprite("playButton", "play.png", design(-339, 411), sx, buttonSy, 10);
    playButton->runAction(MoveTo::create(0.7f, design(339, 411)));
    // These two sit at fixed points, not scaled with the layout.
    moreButton = addSprite("moreButton", "more.png", Vec2(50, 150), sx, buttonSy, 10);
    const Vec2 ratePoint(530, 150);
    rateButton = addSprite("rateButton", "star.png", ratePoint, sx, buttonSy, 10);
    // On phones taller than about 9:16 that point lies beyond the right edge,
    // out of a finger's reach: there the star slides left until it all shows.
    const float overhang = rateButton->getBoundingBox().getMaxX() - visibleSize.width;
    // With a right edge at 580 on a screen 540 wide, the overhang is 40 and the star moves from x
    // 530 to 490. The edge is measured on the finished sprite, as its width depends on the layout
    // scale.
    if (overhang > 0) rateButton->setPosition(Vec2(ratePoint.x - overhang, ratePoint.y));
    soundButton = addSprite("soundButton", soundButtonPicture(), design(725, 976), sx, buttonSy, 50);
    applySoundSwitch();

    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A touch the system took away (the app went to the background) is an up.
    touches->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    // The delay equals the play button's slide, so title3 appears as the button arrives.
    scheduleOnce(&HelloWorld::Action_1, 0.7f);
    return true;
}

// The three actions run side by side: title3 is full size after 0.5 s, ends its turn after 0.8 s
// and settles after 1.5 s, which is 2.2 s after init scheduled this step.
void HelloWorld::Action_1() {
    title3->runAction(ScaleTo::create(0.5f, 1.0f));
    title3->runAction(RotateBy::create(0.8f, 360));
    title3->runAction(MoveTo::create(1.5f, design(279, 760)));
}

// Reacts when the key is let go, not when it goes down, and ignores keys other than back.
void HelloWorld::onKeyReleased(KeyCode keyCode, Event*) {
    if (keyCode == KeyCode::KEY_BACK) AdCall_Jni::BackButtonClicked();
}

void HelloWorld::SoundBtnClicked() {
    toggleSoundSwitch(soundButton);
}

void HelloWorld::Click_Sound() {
    playEffectIfSoundOn("button.mp3");
}

void HelloWorld::pressPulse(Sprite* button) {
    button->runAction(pressPulseAction(layoutScale, 0.9));
}

void HelloWorld::convertTouch(Touch* touch) {
    touchPoint = touchInNode(this, touch);
}

// Four independent tests with no early return, so a point inside two overlapping boxes would
// trigger both buttons. The boxes are read at the moment of the touch, so the play button can
// already be hit while it slides in, at the place it has reached.
bool HelloWorld::onTouchBegan(Touch* touch, Event*) {
    convertTouch(touch);
    if (playButton->getBoundingBox().containsPoint(touchPoint)) {
        playEffectIfSoundOn("button.mp3");
        pressPulse(playButton);
        Director::getInstance()->replaceScene(Level_Screen::createScene(), 1.0f);
    }
    if (soundButton->getBoundingBox().containsPoint(touchPoint)) {
        // The switch is flipped without a click sound, unlike the other three buttons.
        SoundBtnClicked();
        pressPulse(soundButton);
    }
    if (moreButton->getBoundingBox().containsPoint(touchPoint)) {
        Click_Sound();
        AdCall_Jni::MoreGame();
    }
    if (rateButton->getBoundingBox().containsPoint(touchPoint)) {
        Click_Sound();
        AdCall_Jni::RateGame();
    }
    return true;
}

// Keeps touchPoint current during a drag; no button reacts to moves.
void HelloWorld::onTouchMoved(Touch* touch, Event*) {
    convertTouch(touch);
}

void HelloWorld::onTouchEnded(Touch* touch, Event*) {
    convertTouch(touch);
    log("X==>%f,Y==%f", touchPoint.x, touchPoint.y);
}
