#pragma once
// The node tree: transform, drawing order, visibility, opacity and colour, plus
// the per-node actions, timers and event listeners that live and die with it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class EventListener;
class NodeLink;
class Renderer;
class Scene;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// One timer of a node. Key identifies the callback (a member function) so that
// asking again for a pending one-shot timer restarts it instead of adding one.
struct Timer {
    std::string key;
    std::function<void(float)> callback;
    float interval = 0;      // delay of a one-shot, period of a repeating timer
    bool repeat = false;
    double elapsed = 0;
    uint64_t startFrame = 0;  // first advanced by the frame after this one
    bool done = false;
};

class Node : public Ref {
public:
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create();
    // Called by create(); subclasses return false to fail creation.
    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------
    // Takes ownership and returns the child. Children draw by local z, then by
    // the order they were added; negative z draws behind the parent.
    Node* addChild(std::unique_ptr<Node> child);
    Node* addChild(std::unique_ptr<Node> child, int localZOrder);
    template <class T>
    T* add(std::unique_ptr<T> child, int localZOrder = 0) {
        return static_cast<T*>(addChild(std::move(child), localZOrder));
    }
    // Changes a child's local z; among equals it then draws after the others.
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    Node* getParent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return children_; }
    // Children in drawing order (z, then arrival).
    std::vector<Node*> sortedChildren() const;
    Node* getChildByName(const std::string& name) const;
    // The first node of that name anywhere below this one (a menu item sits
    // in its menu), depth first in the order of arrival; null when none.
    Node* findDescendant(const std::string& name) const;
    // Adds a child that nobody holds (a star burst made on every touch): the
    // caller gets nothing back to keep. Only a node added this way may leave
    // the tree by itself (removeFromParentLater); any other stays as long as
    // its parent does.
    void addUnheld(std::unique_ptr<Node> child, int localZOrder);
    bool isUnheld() const { return unheld_; }
    // Removes the nodes that asked to leave (the director, at the frame's end).
    // One that a handle still holds, or whose subtree holds such a node, stays
    // where it is instead, with one warning: a handle must never turn null
    // under a screen that did not let go.
    static void removeLeavingNodes();
    // What was kept that way since the last call, one line each, and forgets it.
    static std::vector<std::string> takeKeptLeavers();

    // Whether a handle (NodeRef) holds this node now.
    bool isHeld() const;
    // The link the node's handles share, made by the first of them.
    NodeLink* handleLink();

    // --- properties -------------------------------------------------------
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    virtual void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- geometry ---------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Axis-aligned box of the content rectangle in the parent's space, with
    // anchor, scale and rotation applied; scale 0 gives a zero box at the position.
    Rect getBoundingBox() const;
    // The middle of that box in world (scene) space: where a finger taps the node.
    Vec2 getWorldBoxCentre() const;

    // --- actions ----------------------------------------------------------
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;

    // --- timers -----------------------------------------------------------
    // One-shot timer keyed by `key`: a request for a key that is still pending
    // restarts it with the new delay. A fired timer is gone.
    void scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key);
    // Repeating timer: every `interval` seconds (0 = every frame).
    void schedule(std::function<void(float)> cb, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllTimers();
    bool isScheduled(const std::string& key) const;
    // Member-function forms: the member pointer is the key.
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, fn](float dt) { (self->*fn)(dt); }, delay, memberKey(fn));
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, fn](float) { (self->*fn)(); }, delay, memberKey(fn));
    }
    template <class T>
    void schedule(void (T::*fn)(float), float interval) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, interval, memberKey(fn));
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) { unschedule(memberKey(fn)); }
    template <class T>
    void unschedule(void (T::*fn)()) { unschedule(memberKey(fn)); }
    template <class T>
    bool isScheduled(void (T::*fn)()) const { return isScheduled(memberKey(fn)); }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const { return isScheduled(memberKey(fn)); }

    // Per-frame update(dt) while scheduled (particle systems).
    void scheduleUpdate() { updateScheduled_ = true; }
    void unscheduleUpdate() { updateScheduled_ = false; }
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float /*dt*/) {}

    // --- events -----------------------------------------------------------
    // Listeners belong to their node (scene-graph priority) and die with it.
    void addEventListener(std::shared_ptr<EventListener> listener);
    const std::vector<std::shared_ptr<EventListener>>& getEventListeners() const { return listeners_; }

    // --- running state ----------------------------------------------------
    // True while the node is part of the running scene, or of either scene
    // of a fade; timers and actions only advance then.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    Scene* getScene() const;

    // --- drawing and inspection --------------------------------------------
    // Draws this node and its children; `parentTransform` maps to world space.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*world*/, uint8_t /*opacity*/) {}
    // Picture file shown by the node, "" when none (for dumps).
    virtual std::string getPictureName() const { return {}; }

    // Advance timers, then actions (called by the director, per phase).
    void tickTimers(float dt, uint64_t frame);
    void tickActions(float dt, uint64_t frame);

protected:
    // Asks for this node to leave its parent, and so be destroyed, at the end
    // of the current frame: never while the tree is being ticked, drawn or
    // hearing an event. Until then it stays in place; asking twice is once.
    // Only a node added unheld leaves; for any other this does nothing.
    void removeFromParentLater();

    template <class F>
    static std::string memberKey(F fn) {
        std::string key(sizeof(fn), '\0');
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }

private:
    std::string name_;
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<Timer> timers_;
    std::vector<std::shared_ptr<EventListener>> listeners_;
    bool running_ = false;
    bool updateScheduled_ = false;
    bool leaving_ = false;
    bool unheld_ = false;
    NodeLink* link_ = nullptr;
};

// Class name of a node's dynamic type without namespaces ("Level_Scene_1").
std::string className(const Node& node);
// The same for a type ("Sprite").
std::string className(const std::type_info& type);

}  // namespace engine
