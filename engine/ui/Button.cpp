/*
 * Builds a button from two sprites and turns touches into clicks. onEnter() registers one touch
 * listener whose handlers share highlighted_ and pressCancelled_; draw() reads the first to choose
 * the picture. Since the listener swallows the touches it claims, each handler also passes them to
 * the nearest scroll view above the button, which decides whether the finger is dragging.
 */
#include "engine/ui/Button.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

bool drawable(const Sprite* s) {
    return s && s->getTexture() && !s->getTexture()->empty();
}

}  // namespace

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureType /*type*/) {
    std::unique_ptr<Button> button(new Button());
    button->normalFile_ = normal;
    button->pressedFile_ = pressed.empty() ? normal : pressed;
    button->disabledFile_ = disabled;
    button->normal_ = Sprite::create(normal);
    button->pressed_ = Sprite::create(button->pressedFile_);
    button->setAnchorPoint({0.5f, 0.5f});
    // hits() tests this size through the bounding box, so the normal picture sets the touch area
    // even while the pressed one shows.
    if (button->normal_) button->setContentSize(button->normal_->getContentSize());
    return button;
}

ScrollView* Button::enclosingScrollView() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

void Button::onEnter() {
    Node::onEnter();
    // The button can enter a scene more than once; a second listener would handle each touch
    // twice.
    if (listenerAdded_) return;
    listenerAdded_ = true;

    // Whether the touch is over the button, and, inside a scroll view, over
    // the visible part of the view (content scrolled out is clipped away).
    auto hits = [this](Touch* touch) {
        const Vec2 world = touch->getLocation();
        // The bounding box is in the parent's space, so the touch is converted to that space and
        // not to the button's own.
        const Vec2 p = getParent() ? getParent()->convertToNodeSpace(world) : world;
        if (!getBoundingBox().containsPoint(p)) return false;
        if (ScrollView* view = enclosingScrollView()) {
            const Size s = view->getContentSize();
            const Rect box = view->getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
            if (!box.containsPoint(world)) return false;
        }
        return true;
    };

    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, hits](Touch* touch, Event*) {
        if (!touchEnabled_ || !isTouchableInTree(this) || !hits(touch)) return false;
        highlighted_ = true;
        pressCancelled_ = false;
        if (ScrollView* view = enclosingScrollView()) view->handleTouchBegan(touch);
        return true;
    };
    listener->onTouchMoved = [this, hits](Touch* touch, Event*) {
        if (ScrollView* view = enclosingScrollView()) {
            // The view moves first, so the very move that takes the finger past its threshold of
            // 10 units (11, say, but not exactly 10) also cancels the press.
            view->handleTouchMoved(touch);
            if (view->isDragging()) cancelPress();
        }
        // Sliding off and back lights the button again, but a cancelled press stays dark until the
        // next touch.
        if (!pressCancelled_) highlighted_ = hits(touch);
    };
    listener->onTouchEnded = [this, hits](Touch* touch, Event*) {
        if (ScrollView* view = enclosingScrollView()) view->handleTouchEnded(touch);
        // Worked out before pressCancelled_ is reset below, or a drag released over the button
        // would click.
        const bool click = !pressCancelled_ && hits(touch);
        highlighted_ = false;
        pressCancelled_ = false;
        if (click && click_) click_(this);
    };
    listener->onTouchCancelled = [this](Touch* touch, Event*) {
        if (ScrollView* view = enclosingScrollView()) view->handleTouchEnded(touch);
        highlighted_ = false;
        pressCancelled_ = false;
    };
    listener->onTouchDropped = [this](Touch* touch, Event*) {
        if (ScrollView* view = enclosingScrollView()) view->handleTouchDropped(touch);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Button::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    // highlighted_ is tested first because drawable() may have to decode the pressed picture on
    // the spot; if that has no pixels, the normal one stays.
    Sprite* shown = (highlighted_ && drawable(pressed_.get())) ? pressed_.get() : normal_.get();
    if (!shown || !shown->getTexture()) return;
    renderer.drawTexture(*shown->getTexture(), world, getColor(), opacity);
}

}  // namespace engine::ui
