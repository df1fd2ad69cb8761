#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Nodes in the order they are drawn: children behind (z < 0), the node, then
// the children in front. Hidden nodes count too: visibility is for the
// widgets to judge.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*> kids = node->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], out);
}

// Listeners of type T in the running scene, top-drawn node first, a node's
// own listeners in the order they were added. A snapshot: callbacks may
// change the tree while we walk it.
template <class T>
std::vector<std::shared_ptr<T>> listenersByPriority() {
    std::vector<std::shared_ptr<T>> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return out;
    std::vector<Node*> order;
    collectDrawOrder(scene, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (const auto& l : (*it)->getEventListeners())
            if (auto typed = std::dynamic_pointer_cast<T>(l)) out.push_back(std::move(typed));
    return out;
}

// Enabled, not paused, and on a node of the running scene (an earlier
// callback may have replaced the scene or discarded the node).
bool canHear(const EventListener& l) {
    if (l.isPaused() || !l.isEnabled()) return false;
    const Node* n = l.getNode();
    if (!n || !n->isRunning()) return false;
    while (n->getParent()) n = n->getParent();
    return n == Director::getInstance()->getRunningScene();
}

void forEachListener(Node* node, bool recursive, const std::function<void(EventListener&)>& fn) {
    if (!node) return;
    for (const auto& l : node->getEventListeners()) fn(*l);
    if (recursive)
        for (const auto& c : node->getChildren()) forEachListener(c.get(), true, fn);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node) return;
    // Node::addEventListener records the node on the listener.
    node->addEventListener(std::move(listener));
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    Dropped dropped;
    forEachListener(node, recursive, [this, &dropped](EventListener& l) {
        l.setPaused(true);
        // The touches it holds are dropped for good, not parked until resume.
        for (auto& [finger, claims] : claims_) {
            const int id = finger;  // a structured binding cannot be captured everywhere yet
            std::erase_if(claims, [&l, &dropped, id](const Claim& c) {
                auto locked = c.listener.lock();
                if (locked && locked.get() == &l) dropped.emplace_back(std::move(locked), id);
                return !locked || locked.get() == &l;
            });
        }
    });
    tellDropped(dropped);
}

void EventDispatcher::tellDropped(const Dropped& dropped) {
    Event event;
    for (const auto& [listener, id] : dropped) {
        // A listener whose node has gone hears nothing.
        auto touch = touches_.find(id);
        if (!listener->onTouchDropped || !listener->getNode() || touch == touches_.end()) continue;
        listener->onTouchDropped(touch->second.get(), &event);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachListener(node, recursive, [](EventListener& l) { l.setPaused(false); });
}

void EventDispatcher::clearClaims() {
    claims_.clear();
}

void EventDispatcher::cancelTouch(int id) {
    auto held = down_.find(id);
    if (held != down_.end()) dispatchTouch(TouchPhase::Cancelled, id, held->second);
}

void EventDispatcher::cancelTouchesDown() {
    // A snapshot: the callbacks may start a fade, but every finger still ends.
    std::vector<int> ids;
    for (const auto& [id, at] : down_) ids.push_back(id);
    for (int id : ids) cancelTouch(id);
}

bool EventDispatcher::hasClaim(int id, const EventListener* listener) const {
    auto found = claims_.find(id);
    if (found == claims_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [listener](const Claim& c) { return c.listener.lock().get() == listener; });
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 viewPixel) {
    // Which fingers are down is known during a fade too.
    if (phase == TouchPhase::Began)
        down_[id] = viewPixel;
    else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        down_.erase(id);
    else if (auto held = down_.find(id); held != down_.end())
        held->second = viewPixel;
    if (!touchEnabled_) {
        // An end that nobody may hear still ends the touch: whoever held it
        // is told it was dropped, so it never waits for an up.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            Dropped dropped;
            if (auto found = claims_.find(id); found != claims_.end()) {
                for (const Claim& c : found->second)
                    if (auto l = c.listener.lock()) dropped.emplace_back(std::move(l), id);
                claims_.erase(found);
            }
            tellDropped(dropped);
            touches_.erase(id);
        }
        return;
    }

    // One Touch per id for the whole gesture, so listeners see the same object.
    auto& slot = touches_[id];
    if (!slot || phase == TouchPhase::Began) slot = std::make_unique<Touch>(id, viewPixel);
    slot->setLocationInView(viewPixel);
    Touch* touch = slot.get();
    Event event;

    if (phase == TouchPhase::Began) {
        // A new touch with this id replaces whatever an unfinished one held.
        claims_.erase(id);
        for (const auto& l : listenersByPriority<EventListenerTouchOneByOne>()) {
            if (!touchEnabled_) break;  // a callback started a fade
            if (!canHear(*l) || !l->onTouchBegan) continue;
            if (!l->onTouchBegan(touch, &event)) continue;
            // The callback may have paused this very listener; a paused
            // listener holds no claims.
            if (l->isPaused()) continue;
            claims_[id].push_back(Claim{l});
            if (l->isSwallowTouches()) break;
        }
        return;
    }

    auto found = claims_.find(id);
    std::vector<Claim> claimed;
    if (found != claims_.end()) claimed = found->second;
    for (const auto& claim : claimed) {
        auto l = claim.listener.lock();
        if (!l || !canHear(*l) || !touchEnabled_) continue;
        // Re-check: an earlier callback of this event may have paused it and
        // so dropped its claim.
        auto current = claims_.find(id);
        if (current == claims_.end()) break;
        const bool stillClaimed = std::any_of(current->second.begin(), current->second.end(),
                                              [&l](const Claim& c) { return c.listener.lock() == l; });
        if (!stillClaimed) continue;
        switch (phase) {
            case TouchPhase::Moved:
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                break;
            case TouchPhase::Ended:
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                break;
            case TouchPhase::Cancelled:
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                break;
            case TouchPhase::Began:
                break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        claims_.erase(id);
        touches_.erase(id);
    }
}

// Keys are not held back by a fade: the back key must work at any time.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    Event event;
    for (const auto& l : listenersByPriority<EventListenerKeyboard>()) {
        if (!canHear(*l)) continue;
        const auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(code, &event);
    }
}

}  // namespace engine
