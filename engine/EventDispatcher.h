#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Node;
class Scene;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches and keys to the listeners of the running scene, top-drawn
// node first. Owned by the director.
class EventDispatcher {
public:
    // Attaches the listener to the node; it lives as long as the node does.
    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    // Pauses the listeners of this node only (not its children). Touches they
    // had claimed are dropped: no further move or end, even after resuming;
    // each listener that held one hears of it (onTouchDropped).
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Host entry points. Touches arrive in view pixels, origin top left.
    void dispatchTouch(TouchPhase phase, int id, Vec2 viewPixel);
    void dispatchKey(KeyCode code, bool pressed);

    // Ends a finger that is down as cancelled, at its last point, as a
    // phone's system does when it takes the screen away; or every finger down.
    void cancelTouch(int id);
    void cancelTouchesDown();
    // Whether this finger is down: began and neither ended nor cancelled,
    // whether or not a scene heard it; whether any finger is.
    bool isTouchDown(int id) const { return down_.count(id) != 0; }
    bool isAnyTouchDown() const { return !down_.empty(); }
    // Whether the listener holds this finger's touch: it will hear the
    // finger's moves and its end.
    bool hasClaim(int id, const EventListener* listener) const;

    // Drops every claimed touch (scene change), telling no one: the scene
    // that held them is leaving, and the new one has heard none of them.
    void clearClaims();
    // While disabled (a fade runs) no touch reaches any scene.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

private:
    struct Claim {
        std::weak_ptr<EventListenerTouchOneByOne> listener;
    };
    using Dropped = std::vector<std::pair<std::shared_ptr<EventListenerTouchOneByOne>, int>>;
    // Tells each listener of the finger it lost, once the claims are gone.
    void tellDropped(const Dropped& dropped);
    std::map<int, std::vector<Claim>> claims_;
    std::map<int, std::unique_ptr<Touch>> touches_;
    std::map<int, Vec2> down_;  // the fingers down, at their last view point
    bool touchEnabled_ = true;
};

}  // namespace engine
