#include "levels/frame/LevelSceneFrame.h"

#include <algorithm>
#include <cstring>

#include "app/Music.h"
#include "app/Screen.h"
#include "app/SoundSwitch.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneRegistry.h"
#include "engine/TextureCache.h"
#include "menus/Level_Screen.h"

using engine::Vec2;

LevelSceneFrame::LevelSceneFrame(const std::string& sceneName) : row_(&levelSceneRow(sceneName)) {}

// --- creation prologue --------------------------------------------------------

namespace {
constexpr const char* kReadAheadKey = "readPicturesAhead";
constexpr float kReadAheadEvery = 0.25f;
}  // namespace

void LevelSceneFrame::readPicturesAhead() {
    auto* director = engine::Director::getInstance();
    if (director->isFading()) return;
    unschedule(kReadAheadKey);
    auto* cache = engine::TextureCache::getInstance();
    if (row_->rewardPicture) picturesAhead_.push_back(cache->fetch(row_->rewardPicture));
    for (const char* file : row_->picturesAhead) picturesAhead_.push_back(cache->fetch(file));
    for (const auto& picture : picturesAhead_) director->uploadSoon(picture);
}

void LevelSceneFrame::readLayout() {
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    layoutScale = layoutScaleFor(visibleSize);
    // The completion panel's picture and the row's later backdrops fill the
    // screen and come mid-scene: read once the fade that brings the scene in
    // is over (reading checks the whole file, which a change's frames have
    // no room for), a worker decodes them and the renderer uploads them a
    // few bands a frame while the scene plays, where the frame that first
    // shows one would otherwise do both itself (20-30 ms on a tall phone).
    if (row_->rewardPicture || !row_->picturesAhead.empty())
        schedule([this](float) { readPicturesAhead(); }, kReadAheadEvery, kReadAheadKey);
}

engine::Sprite* LevelSceneFrame::addSprite(const std::string& file, Vec2 designPos, int z, const std::string& member) {
    auto sprite = engine::Sprite::create(file);
    sprite->setName(member);
    sprite->setPosition(design(designPos.x, designPos.y));
    sprite->setScale(layoutScale.x, layoutScale.y);
    return z == 0 ? add(std::move(sprite)) : add(std::move(sprite), z);
}

engine::Sprite* LevelSceneFrame::addRing(Vec2 designPos, int z, const std::string& member) {
    engine::Sprite* ring = addSprite("L2_mark_01.png", designPos, z, member);
    ring->setVisible(false);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
    return ring;
}

engine::Sprite* LevelSceneFrame::addBackground(const std::string& file) {
    auto sprite = engine::Sprite::create(file);
    sprite->setName("background");
    // The centre of the visible area is already in scene units.
    sprite->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    sprite->setScale(layoutScale.x, layoutScale.y);
    background = add(std::move(sprite));
    return background;
}

void LevelSceneFrame::addMapCopy() {
    if (row_->mapCopy) mapCopy = addSprite("map.png", {48, 976}, 0, "mapCopy");
}

void LevelSceneFrame::addHandHints() {
    if (!row_->standardHints) return;
    addHandDown();
    addHandRight();
    if (row_->handLeft) {
        handLeft = addSprite("hand_Left.png", row_->handLeftAt, 100, "handLeft");
        handLeft->setVisible(false);
    }
}

void LevelSceneFrame::addHandDown() {
    if (!row_->standardHints) return;
    handDown = addSprite("hand_down.png", row_->handDownAt, 100, "handDown");
    handDown->runAction(
        engine::RepeatForever::create(engine::EaseBounceIn::create(engine::JumpBy::create(2, Vec2(0, 0), 15, 1))));
}

void LevelSceneFrame::addHandRight() {
    if (!row_->standardHints) return;
    handRight = addSprite("hand_Right.png", row_->handRightAt, 100, "handRight");
    handRight->setVisible(false);
    if (row_->handRightPulse)
        handRight->runAction(engine::RepeatForever::create(
            engine::Sequence::make(engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(1.0f, 1.0f))));
}

std::pair<unsigned*, int*> LevelSceneFrame::ambientHandle() {
    if (std::strcmp(row_->ambientSound, "babycry.mp3") == 0) return {&crySoundId, &crySoundPlaying};
    return {&laughSoundId, &laughSoundPlaying};
}

void LevelSceneFrame::startAmbientSound() {
    if (!row_->ambientSound) return;
    auto [id, playing] = ambientHandle();
    startLoop(row_->ambientSound, *id, *playing);
}

void LevelSceneFrame::stopAmbientSound() {
    if (!row_->ambientSound) return;
    auto [id, playing] = ambientHandle();
    stopLoop(*id, *playing);
}

void LevelSceneFrame::addSoundButton() {
    soundButton = addSprite(soundButtonPicture(), {725, 976}, 50, "soundButton");
    applySoundSwitch();
}

void LevelSceneFrame::addMapButton() {
    auto item = engine::MenuItemImage::create("map.png", "map.png", [this](engine::Ref* s) { Map_Popup(s); });
    item->setName("mapItem");
    item->setPosition(design(48, 976));
    item->setScale(layoutScale.x, layoutScale.y);
    mapItem = item.get();
    auto menu = engine::Menu::createWithItem(std::move(item));
    menu->setName("mapMenu");
    menu->setPosition(0, 0);
    mapMenu = add(std::move(menu), 50);
}

void LevelSceneFrame::addTouchListener() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return heardTouch(t, TouchStep::Down, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { heardTouch(t, TouchStep::Move, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { heardTouch(t, TouchStep::Up, e); };
    // The system took the finger away (the app went to the background): a
    // held tool goes home and its loop stops, as when the finger lifts.
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { heardTouch(t, TouchStep::Up, e); };
    // A lock (or a fade) dropped the touch: its up never comes, so the finger
    // holds the tool no more, and the tool stays where it is, still active,
    // for the next finger. The scene hears nothing of it.
    listener->onTouchDropped = [this](engine::Touch* t, engine::Event*) {
        ++droppedTouches_;
        if (t->getId() == toolFinger_) toolFinger_ = -1;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- touch handling -------------------------------------------------------------

// The scenes drag, drop and stop whatever activeTool names. Here the tool
// belongs to one finger: another finger's moves are not heard, and its up
// is told it is not the tool finger's, so that it drops and stops nothing
// of the holder's, while a tap on a button or the patient still does what it
// does. A step that sets activeTool in another finger's down or up (a tap
// that starts a step) gives the tool to that finger. With one finger on the
// glass every touch is the tool finger's: nothing changes.
bool LevelSceneFrame::heardTouch(engine::Touch* touch, TouchStep step, engine::Event* event) {
    const int finger = touch->getId();
    if (activeTool == 0) toolFinger_ = -1;  // put away: nobody holds it
    const bool toolFinger = toolFinger_ < 0 || toolFinger_ == finger;
    if (step == TouchStep::Move && !toolFinger) return true;

    const int heldBefore = activeTool;
    const unsigned droppedBefore = droppedTouches_;
    touchFinger_ = finger;
    bool claimed = true;
    switch (step) {
        case TouchStep::Down:
            claimed = onTouchBegan(touch, event);
            break;
        case TouchStep::Move:
            onTouchMoved(touch, event);
            break;
        case TouchStep::Up:
            onTouchEnded(touch, event, toolFinger);
            break;
    }
    touchFinger_ = -1;
    // A lock taken by the handler dropped this touch: it holds nothing now.
    if (droppedTouches_ != droppedBefore) return claimed;
    const bool tookStep = activeTool != heldBefore;
    if (activeTool == 0 || (step == TouchStep::Up && (toolFinger || tookStep)))
        toolFinger_ = -1;
    else if (toolFinger || tookStep)
        toolFinger_ = finger;
    return claimed;
}

bool LevelSceneFrame::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);
    return true;
}

void LevelSceneFrame::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
}

void LevelSceneFrame::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

void LevelSceneFrame::convertTouch(engine::Touch* touch) {
    touchPoint = touchInNode(this, touch);
}

void LevelSceneFrame::beginTouch(engine::Touch* touch) {
    convertTouch(touch);
    if (soundButton && touches(soundButton)) {
        SoundBtnClicked();
        soundButton->runAction(pressPulseAction(layoutScale, 0.9));
    }
}

void LevelSceneFrame::endTouch(engine::Touch* touch) {
    convertTouch(touch);
    engine::log(row_->touchUpLog, touchPoint.x, touchPoint.y);
}

bool LevelSceneFrame::touches(const engine::Node* sprite) const {
    return sprite->getBoundingBox().containsPoint(touchPoint);
}

bool LevelSceneFrame::meet(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void LevelSceneFrame::pickTool(engine::Node* tool, int index, int z) {
    takeOver();
    reorderChild(tool, z);
    activeTool = index;
    toolFinger_ = touchFinger_;
}

void LevelSceneFrame::holdTool(int index) {
    takeOver();
    activeTool = index;
    toolFinger_ = touchFinger_;
}

// The holder's up will find its tool no longer active and leave it where it
// is, with its loop playing: so the take-over puts it away first.
void LevelSceneFrame::takeOver() {
    if (activeTool == 0 || toolFinger_ < 0 || toolFinger_ == touchFinger_) return;
    releaseActiveTool();
    toolFinger_ = -1;
}

// --- touch lock -------------------------------------------------------------------

void LevelSceneFrame::lockTouches(unsigned hold) {
    const bool wasLocked = touchesLocked();
    touchHolds_ |= hold;
    if (!wasLocked) engine::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void LevelSceneFrame::unlockTouches(unsigned hold) {
    if (!holdsTouches(hold)) return;
    touchHolds_ &= ~hold;
    if (!touchesLocked()) engine::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- sounds ---------------------------------------------------------------------

void LevelSceneFrame::playSound(const char* file) {
    playEffectIfSoundOn(file);
}

void LevelSceneFrame::startLoop(const char* file, unsigned& id, int& playing) {
    keepLoop(file, id, playing, 0);
}

void LevelSceneFrame::startRubLoop(const char* file, unsigned& id, int& playing) {
    keepLoop(file, id, playing, activeTool);
}

void LevelSceneFrame::keepLoop(const char* file, unsigned& id, int& playing, int tool) {
    auto handle =
        std::find_if(loopHandles_.begin(), loopHandles_.end(), [&id](const LoopHandle& h) { return h.id == &id; });
    if (handle == loopHandles_.end()) handle = loopHandles_.insert(loopHandles_.end(), {&id, &playing, file, tool});
    if (MUSIC == 1 && playing == 0) {
        playing = 1;
        id = engine::AudioEngine::getInstance()->playEffect(file, true, 1.0f, 0.0f, 1.0f);
        handle->tool = tool;
    }
}

void LevelSceneFrame::onExit() {
    for (const LoopHandle& h : loopHandles_) stopLoop(*h.id, *h.playing);
    engine::Layer::onExit();
}

void LevelSceneFrame::stopLoop(unsigned& id, int& playing) {
    if (playing == 1) {
        playing = 0;
        engine::AudioEngine::getInstance()->stopEffect(id);
    }
}

void LevelSceneFrame::checkState(std::vector<std::string>& problems, std::vector<unsigned>& loops) const {
    if (!isToolCode(activeTool)) problems.push_back("activeTool is " + std::to_string(activeTool));
    const std::vector<unsigned> active = engine::AudioEngine::getInstance()->activeLoops();
    // A rub loop stops with its tool's up; with no finger down and nothing
    // locked, the only way it still plays is an up that never ran. (A lock
    // that dropped the holder leaves the tool active: the next finger's up
    // puts it away and stops the loop.)
    const bool untouched = !touchesLocked() && !engine::Director::getInstance()->getEventDispatcher()->isAnyTouchDown();
    for (const LoopHandle& h : loopHandles_) {
        const unsigned id = *h.id;
        if (*h.playing == 0) continue;
        if (*h.playing != 1) {
            problems.push_back("a loop's playing flag is " + std::to_string(*h.playing));
            continue;
        }
        if (std::find(active.begin(), active.end(), id) == active.end()) {
            problems.push_back("a loop's flag is set but its effect id=" + std::to_string(id) + " does not play");
            continue;
        }
        loops.push_back(id);
        if (h.tool != 0 && untouched && activeTool != h.tool)
            problems.push_back(std::string(h.file) + " (id=" + std::to_string(id) +
                               ") plays with no finger down and no lock: tool " + std::to_string(h.tool) +
                               " was put away without its up");
    }
}

void LevelSceneFrame::SoundBtnClicked() {
    toggleSoundSwitch(soundButton);
}

void LevelSceneFrame::Click_Sound() {
    playSound("button.mp3");
}

void LevelSceneFrame::addStars(float x, float y) {
    auto stars = engine::ParticleSystem::create("Stars.plist");
    stars->setPosition(design(x, y));
    addUnheld(std::move(stars), 30);  // made on every touch, kept by nobody
}

// --- leave-level popup ------------------------------------------------------------

namespace {
// The popup's panel lies on top with its buttons: at the z of the hand hints,
// the blood slide and the clock (100), but added after them. Under them (15)
// its question would be hidden behind whatever a scene shows at the time.
constexpr int kPopupZ = 100;
}  // namespace

void LevelSceneFrame::Map_Popup(engine::Ref*) {
    // One popup at a time: a second press while it is open does nothing.
    if (popupOpen_) return;
    popupOpen_ = true;

    const float sx = layoutScale.x, sy = layoutScale.y;
    if (row_->mapPulse == MapPulse::Uniform) {
        mapItem->runAction(engine::Sequence::make(engine::ScaleTo::create(0.2f, (float)((double)(sx + sy) * 1.2 * 0.5)),
                                                  engine::ScaleTo::create(0.2f, (sx + sy) * 0.5f)));
    } else {
        mapItem->runAction(pressPulseAction(layoutScale, 0.9));
    }
    if (row_->popupLocks) lockTouches(kPopupHold);

    // A closed popup comes back instead of a new one, so that opening and
    // closing it all day keeps the scene's size flat. Reordering puts it above
    // whatever was added since, where a new popup would be drawn.
    if (popupPanel) {
        reorderChild(popupPanel, kPopupZ);
        popupPanel->setScale(sx, sy);
        reorderChild(popupMenu, 100);
        popupMenu->setScale(1);
        return;
    }
    popupPanel = addSprite("map_pop.png", {384, 512}, kPopupZ, "popupPanel");

    auto yes = engine::MenuItemImage::create("yes_btn.png", "yes_btn.png", [this](engine::Ref* s) { Map_Screen(s); });
    yes->setName("yesItem");
    yes->setPosition(design(312, 375));
    yes->setScale(sx, sy);
    auto no = engine::MenuItemImage::create("no_btn.png", "no_btn.png", [this](engine::Ref* s) { NO_Button(s); });
    no->setName("noItem");
    no->setPosition(design(450, 375));
    no->setScale(sx, sy);
    yesItem = yes.get();
    noItem = no.get();
    auto menu = engine::Menu::create();
    menu->addItem(std::move(yes));
    menu->addItem(std::move(no));
    menu->setName("popupMenu");
    menu->setPosition(0, 0);
    popupMenu = add(std::move(menu), 100);
}

void LevelSceneFrame::Map_Screen(engine::Ref*) {
    stopAmbientSound();
    playSound("button.mp3");
    engine::Director::getInstance()->replaceScene(Level_Screen::createScene(), 1.0f);
}

void LevelSceneFrame::NO_Button(engine::Ref*) {
    playSound("button.mp3");
    popupPanel->setScale(0);
    popupMenu->setScale(0);
    popupOpen_ = false;
    if (row_->popupLocks) unlockTouches(kPopupHold);
}

// --- completion panel ---------------------------------------------------------------

void LevelSceneFrame::scheduleCompletion() {
    scheduleOnce(&LevelSceneFrame::Complete_Level, row_->completeAfter);
}

void LevelSceneFrame::Complete_Level() {
    // Scenes without a panel end in their own way; their rows hold no panel values.
    if (!row_->hasPanel) return;
    playSound("Complete.wav");
    if (row_->completeStopsAmbient) {
        stopAmbientSound();
        if (!completionAllowed()) return;
    }
    const float sx = layoutScale.x, sy = layoutScale.y;
    const int panelZ = row_->panelZ;

    rewardPanel = addSprite(row_->rewardPicture, {384, 512}, panelZ, "rewardPanel");
    barFrame = addSprite("process_bar_01.png", {378, 265}, panelZ, "barFrame");
    barFill = addSprite("process_bar_02.png", {238, 265}, panelZ, "barFill");
    barFill->setAnchorPoint(Vec2(0, 0.5f));  // grows from its left edge
    barFill->setScale(sx * 0, sy);
    barCover = addSprite("process_bar_03.png", {378, 265}, panelZ, "barCover");

    static constexpr Vec2 kMarkerAt[5] = {{351, 677}, {564, 677}, {351, 524}, {563, 523}, {351, 371}};
    pointMarkers = {};
    for (int i = 0; i < row_->markers; ++i) {
        pointMarkers[i] =
            addSprite("write_arrow.png", kMarkerAt[i], row_->markerZ, "pointMarkers" + std::to_string(i + 1));
        pointMarkers[i]->setScale(0);
    }

    auto label = engine::Label::createWithTTF("40", "Sansation-BoldItalic.ttf", 30, engine::Size(0, 0),
                                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setName("scoreLabel");
    label->setPosition(design(388, 266));
    label->setScale(sx, sy);
    label->setTextColor(engine::Color3B{255, 255, 0});
    label->setVisible(false);
    scoreLabel = add(std::move(label), 10);

    auto ok = engine::MenuItemImage::create("ok_btn.png", "ok_btn.png", [this](engine::Ref* s) {
        if (row_->okCallsLowerCase)
            goNext(s);
        else
            GoNext(s);
    });
    ok->setName("okItem");
    ok->setPosition(design(389, 145));
    ok->setScale(sx, sy);
    okItem = ok.get();
    auto menu = engine::Menu::createWithItem(std::move(ok));
    menu->setName("okMenu");
    menu->setPosition(0, 0);
    okMenu = add(std::move(menu), 100);
    okMenu->setScale(0);

    using F = LevelSceneFrame;
    void (F::*points[5])() = {&F::Points_1, &F::Points_2, &F::Points_3, &F::Points_4, &F::Points_5};
    for (int k = 1; k <= row_->points; ++k) scheduleOnce(points[k - 1], 0.5f * static_cast<float>(k));
    scheduleOnce(&F::Done, row_->doneAfter);

    if (row_->panelLocks) lockTouches(kPanelHold);
}

void LevelSceneFrame::popPoint(int k) {
    if (k > row_->points || !barFill) return;
    barFill->setScaleX((float)((double)layoutScale.x * row_->fills[k - 1]));
    pointMarkers[k - 1]->runAction(engine::ScaleTo::create(0.1f, layoutScale.x, layoutScale.y));
    if (k == row_->points) scoreLabel->setVisible(true);
}

void LevelSceneFrame::Done() {
    okMenu->setScale(1);
}

void LevelSceneFrame::GoNext(engine::Ref*) {
    if (!row_->nextScene) return;
    for (const char* file : row_->soundsBeforeReplace) playSound(file);
    if (auto next = engine::SceneRegistry::instance().create(row_->nextScene))
        engine::Director::getInstance()->replaceScene(std::move(next), 1.0f);
    else
        engine::warn("no scene named %s", row_->nextScene);
    for (const char* file : row_->soundsAfterReplace) playSound(file);
}
