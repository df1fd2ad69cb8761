#pragma once
#include <memory>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine::ui {

// A vertical scroll view: children go into an inner container that slides
// inside the view's rectangle, clipped to it. No bounce: the container never
// leaves [bottom aligned, top aligned]. It starts aligned at its top.
class ScrollView : public Node {
public:
    enum class Direction { VERTICAL };
    static std::unique_ptr<ScrollView> create();
    void setDirection(Direction) {}
    void setBounceEnabled(bool b) { bounce_ = b; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool b) { scrollBar_ = b; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setTouchEnabled(bool e) { touchEnabled_ = e; }
    void setContentSize(Size s) override;
    void setInnerContainerSize(Size s);
    Node* getInnerContainer() const { return inner_; }
    // Children added to the view go into the inner container.
    Node* addToContent(std::unique_ptr<Node> child, int z = 0);
    template <class T>
    T* addContent(std::unique_ptr<T> child, int z = 0) {
        return static_cast<T*>(addToContent(std::move(child), z));
    }
    // Animated scroll; attenuated = decelerating ease.
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated);
    // Container y offset range: bottom aligned = 0 ... top aligned = minY (<= 0).
    float getMinContainerY() const;
    float getMaxContainerY() const { return 0; }

    // Touch handling shared with buttons inside the view. The view follows
    // the first finger down until it lifts, is cancelled or is dropped (it
    // ended while no touch could be heard); other fingers do not move it.
    bool handleTouchBegan(Touch* touch);
    void handleTouchMoved(Touch* touch);
    void handleTouchEnded(Touch* touch);
    void handleTouchDropped(Touch* touch);
    bool isDragging() const { return dragging_; }

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

private:
    void setContainerY(float y);
    void startScroll(float to, float seconds, bool attenuated);
    Node* inner_ = nullptr;
    bool bounce_ = true;
    bool scrollBar_ = true;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    bool tracking_ = false;
    int trackedFinger_ = -1;
    Vec2 touchStart_;
    bool listenerAdded_ = false;
};

}  // namespace engine::ui
