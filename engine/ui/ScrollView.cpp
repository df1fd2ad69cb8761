#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Renderer.h"

namespace engine::ui {

namespace {

// A finger that moves farther than this from where it went down (design
// units) is dragging, not tapping.
constexpr float kDragThreshold = 10;

}  // namespace

std::unique_ptr<ScrollView> ScrollView::create() {
    std::unique_ptr<ScrollView> view(new ScrollView());
    auto inner = Node::create();
    inner->setAnchorPoint({0, 0});
    inner->setPosition(0, 0);
    view->inner_ = view->addChild(std::move(inner));
    return view;
}

float ScrollView::getMinContainerY() const {
    if (!inner_) return 0;
    return std::min(0.0f, getContentSize().height - inner_->getContentSize().height);
}

void ScrollView::setContainerY(float y) {
    if (!inner_) return;
    inner_->setPosition(inner_->getPositionX(), std::clamp(y, getMinContainerY(), getMaxContainerY()));
}

// Both sizes shape the scroll range; either change shows the content's top.
void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    setContainerY(getMinContainerY());
}

void ScrollView::setInnerContainerSize(Size s) {
    if (!inner_) return;
    inner_->setContentSize(s);
    setContainerY(getMinContainerY());
}

Node* ScrollView::addToContent(std::unique_ptr<Node> child, int z) {
    if (!inner_) return nullptr;
    return inner_->addChild(std::move(child), z);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startScroll(getMaxContainerY(), seconds, attenuated);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startScroll(getMinContainerY(), seconds, attenuated);
}

// An animated scroll is a move of the container, run by the action system
// like any other timed change; the container runs nothing else.
void ScrollView::startScroll(float to, float seconds, bool attenuated) {
    if (!inner_) return;
    inner_->stopAllActions();
    if (seconds <= 0) {
        setContainerY(to);
        return;
    }
    auto move = MoveTo::create(seconds, Vec2(inner_->getPositionX(), to));
    if (attenuated)
        inner_->runAction(EaseAttenuate::create(std::move(move)));
    else
        inner_->runAction(std::move(move));
}

bool ScrollView::handleTouchBegan(Touch* touch) {
    if (tracking_ && touch->getId() != trackedFinger_) return true;
    tracking_ = true;
    trackedFinger_ = touch->getId();
    dragging_ = false;
    touchStart_ = touch->getLocation();
    return true;
}

void ScrollView::handleTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedFinger_) return;
    const Vec2 now = touch->getLocation();
    if (!dragging_) {
        const Vec2 d = now - touchStart_;
        if (std::hypot(d.x, d.y) <= kDragThreshold) return;
        dragging_ = true;
        if (inner_) inner_->stopAllActions();  // the finger takes over from an animated scroll
    }
    // Step by step, clamped each time: pulling past an end and coming back
    // moves the content again at once. Measured in the view's own units, so a
    // scaled view tracks the finger too.
    const float dy = convertToNodeSpace(now).y - convertToNodeSpace(touchStart_).y;
    touchStart_ = now;
    setContainerY((inner_ ? inner_->getPositionY() : 0) + dy);
}

void ScrollView::handleTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedFinger_) return;
    if (dragging_) handleTouchMoved(touch);
    tracking_ = false;
    trackedFinger_ = -1;
    dragging_ = false;
}

void ScrollView::handleTouchDropped(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedFinger_) return;
    tracking_ = false;
    trackedFinger_ = -1;
    dragging_ = false;
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (listenerAdded_) return;
    listenerAdded_ = true;

    // Claims without swallowing: the scene's own handlers still see touches
    // on the view (the level map logs every touch up). Buttons in the view
    // swallow theirs and forward them here.
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!touchEnabled_ || !isTouchableInTree(this)) return false;
        const Size s = getContentSize();
        const Rect box = getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
        if (!box.containsPoint(touch->getLocation())) return false;
        return handleTouchBegan(touch);
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { handleTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { handleTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { handleTouchEnded(touch); };
    listener->onTouchDropped = [this](Touch* touch, Event*) { handleTouchDropped(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!isVisible()) return;
    const Size s = getContentSize();
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer.pushClip(world.applyToRect(Rect(0, 0, s.width, s.height)));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

}  // namespace engine::ui
