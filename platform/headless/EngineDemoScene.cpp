/*
 * Builds a small screen that exercises sprites, actions, menus, touches, timers and scene changes,
 * and logs what happens so that a script can check it. scene() wraps a layer made by create(), and
 * init() places the nodes and hooks up the callbacks. A touch up updates the counter and starts
 * the timer, while the menu item replaces the scene with a new one whose counter starts at 0
 * again.
 */
#include "platform/headless/EngineDemoScene.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SceneRegistry.h"
#include "engine/Sprite.h"

namespace platform {

REGISTER_SCENE(EngineDemoScene, EngineDemoScene::scene);

void EngineDemoScene::keepLinked() {}

std::unique_ptr<engine::Scene> EngineDemoScene::scene() {
    auto scene = engine::Scene::create();
    // When init() fails, the caller gets an empty scene, not a null one.
    if (auto layer = create()) scene->addChild(std::move(layer));
    return scene;
}

std::unique_ptr<EngineDemoScene> EngineDemoScene::create() {
    auto layer = std::make_unique<EngineDemoScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool EngineDemoScene::init() {
    using namespace engine;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Positions are written for a 768 by 1024 screen. A visible size of 384 by 512 gives a scale
    // of 0.5, which puts the title at 192,450.
    layoutScale = {visible.width / 768, visible.height / 1024};

    auto title = Label::createWithTTF("engine demo", "Sansation-BoldItalic.ttf", 48);
    title->setName("title");
    title->setPosition(384 * layoutScale.x, 900 * layoutScale.y);
    add(std::move(title), 1);

    auto hand = Sprite::create("hand_down.png");
    hand->setName("hand");
    hand->setPosition(384 * layoutScale.x, 600 * layoutScale.y);
    hand->setScale(layoutScale.x, layoutScale.y);
    // Ownership passes to the layer; the returned pointer is what the action is started on.
    Sprite* handSprite = add(std::move(hand), 2);
    // The pulse ends at the scale it began with, so the repeats join without a jump. One round
    // takes a second.
    handSprite->runAction(
        RepeatForever::create(Sequence::make(ScaleTo::create(0.5f, 1.2f * layoutScale.x, 1.2f * layoutScale.y),
                                             ScaleTo::create(0.5f, layoutScale.x, layoutScale.y))));

    // The callback captures nothing, so it does not depend on the layer it is about to replace.
    auto item = MenuItemImage::create("home.png", "home.png", [](Ref*) {
        engine::log("demo item activated");
        AudioEngine::getInstance()->playEffect("button.mp3");
        Director::getInstance()->replaceScene(EngineDemoScene::scene(), 1.0f);
    });
    item->setName("homeItem");
    item->setPosition(384 * layoutScale.x, 256 * layoutScale.y);
    item->setScale(layoutScale.x, layoutScale.y);
    auto menu = Menu::createWithItem(std::move(item));
    menu->setName("menu");
    add(std::move(menu), 3);

    auto listener = EventListenerTouchOneByOne::create();
    // Accepts a touch wherever it lands. Both callbacks use this layer, which is also the node the
    // listener is registered with.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        touchPoint = convertToNodeSpace(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        touchPoint = convertToNodeSpace(touch->getLocation());
        ++touchUps;
        engine::log("demo touch up %d X==>%f,Y==>%f", touchUps, touchPoint.x, touchPoint.y);
        scheduleOnce(&EngineDemoScene::demoTimer, 0.5f);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void EngineDemoScene::demoTimer(float) {
    // The count is read when the timer fires, not when it was started: after ups at 0 and 0.3
    // seconds, the next line says 2.
    engine::log("demo timer fired after touch up %d", touchUps);
}

}  // namespace platform
