#pragma once
// Touches, keys and their listeners. Listeners are attached to a node and
// heard in scene-graph priority: the node drawn on top hears first.
#include <functional>
#include <memory>

#include "engine/Geometry.h"

namespace engine {

class Node;

class Touch {
public:
    Touch(int id, Vec2 viewPixel) : id_(id), view_(viewPixel) {}
    int getId() const { return id_; }
    // Position in view pixels, origin top left (as the platform reports it).
    Vec2 getLocationInView() const { return view_; }
    // Position in design (world) space, origin bottom left.
    Vec2 getLocation() const;
    void setLocationInView(Vec2 p) { view_ = p; }

private:
    int id_;
    Vec2 view_;
};

class Event {
public:
    virtual ~Event() = default;
};

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,  // shared with escape
    KEY_ESCAPE = 6,
    KEY_OTHER = 1000,
};

class EventListener {
public:
    virtual ~EventListener() = default;
    bool isPaused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Node* getNode() const { return node_; }
    void setNode(Node* n) { node_ = n; }

private:
    bool paused_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }
    // Returning true claims the touch: its moves and its end come here.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // The touch it claimed was dropped: its listener was paused, or the touch
    // ended while no touch could be heard (a fade). No move or end of that
    // touch comes after this notice, which is not a touch event to pass on.
    std::function<void(Touch*, Event*)> onTouchDropped;
    // A swallowing listener that claims a touch hides it from lower listeners.
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static std::shared_ptr<EventListenerKeyboard> create() { return std::make_shared<EventListenerKeyboard>(); }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
