/*
 * Runs a tree of nodes in which a parent owns its children. The frame number and time step go down
 * through tickTimers and tickActions, which skip a subtree that is not running, while visit
 * carries the combined transform and opacity down to draw. Callbacks may change timers, actions
 * and children during a tick, so the loops work from snapshots or indices, and stopped actions
 * wait in a shared retired list. Nodes that ask to leave wait in another shared list until
 * removeLeavingNodes, which must run outside the ticks and the drawing.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <utility>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Global arrival counter: ties in local z draw in the order nodes were added
// (or last re-ordered).
uint64_t nextArrival() {
    // The first number handed out is 1, and none is given twice, so two added children never
    // compare equal in sortedChildren.
    static uint64_t counter = 0;
    return ++counter;
}

uint64_t currentFrame() {
    return Director::getInstance()->getFrameIndex();
}

// Actions removed while a node's actions are being stepped are kept alive here
// until the outermost step returns, so an action that stops itself (or its
// siblings) from a callback never runs on freed memory.
std::vector<std::unique_ptr<Action>>& retiredActions() {
    static std::vector<std::unique_ptr<Action>> retired;
    return retired;
}
// Counts the nested tickActions calls, one for each tree level being stepped. Above zero, a
// stopped action must be retired rather than destroyed.
int actionTickDepth = 0;

// Nodes that asked to leave their parent, removed at the frame's end. A node
// destroyed before then (with an ancestor that left first) takes itself off.
std::vector<Node*>& leavingNodes() {
    static std::vector<Node*> leaving;
    return leaving;
}

// Descriptions of nodes that asked to leave but were held, gathered until takeKeptLeavers collects
// them.
std::vector<std::string>& keptLeavers() {
    static std::vector<std::string> kept;
    return kept;
}

// The first node at or below `node` that a handle holds; null when none is.
const Node* heldIn(const Node* node) {
    if (node->isHeld()) return node;
    for (const auto& c : node->getChildren())
        if (const Node* held = heldIn(c.get())) return held;
    return nullptr;
}

// Repeating timers catch up on long frames, but never unboundedly.
constexpr int kMaxTimerFiresPerFrame = 16;
// Float frame sums land a hair short of round delays; do not lose a frame to that.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Node::Node() = default;

Node::~Node() {
    if (leaving_) std::erase(leavingNodes(), this);
    // Listeners are shared and may outlive the node, so their pointer back to it is cleared.
    for (auto& listener : listeners_) listener->setNode(nullptr);
    if (link_) link_->nodeDestroyed(name_);
}

bool Node::isHeld() const {
    return link_ && link_->held();
}

NodeLink* Node::handleLink() {
    // typeid(*this) gives the dynamic type, which is complete only once construction has ended:
    // called from a base constructor, this would record the base class.
    if (!link_) link_ = new NodeLink(this, typeid(*this));
    return link_;
}

std::unique_ptr<Node> Node::create() {
    auto node = std::make_unique<Node>();
    if (!node->init()) return nullptr;
    return node;
}

// --- tree -------------------------------------------------------------------

Node* Node::addChild(std::unique_ptr<Node> child) {
    // Without an explicit z the child keeps the one it was given.
    const int z = child ? child->localZOrder_ : 0;
    // The z is read in its own statement because the order in which arguments are evaluated is not
    // fixed, and the child may already have been moved from.
    return addChild(std::move(child), z);
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZOrder) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    raw->orderOfArrival_ = nextArrival();
    children_.push_back(std::move(child));
    // Entering comes last, when the parent, z and list are all set, so an onEnter override can
    // already reach its ancestors and the scene. Under a parent that is not running, the child
    // waits for the parent's own onEnter.
    if (running_) raw->onEnter();
    return raw;
}

// Does nothing for a node that is not a direct child. Passing the z the child already has still
// moves it in front of its equals.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    orderOfArrival_ = nextArrival();
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    // std::sort does not keep equal elements in order, so the arrival number has to decide ties.
    std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    return out;
}

// Looks at direct children only and in list order, which reorderChild does not change; with
// duplicate names the one added first wins.
Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findDescendant(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

void Node::addUnheld(std::unique_ptr<Node> child, int localZOrder) {
    if (!child) return;
    // Marked before addChild, since that may run onEnter, and a request to leave made there is
    // ignored unless the mark is set.
    child->unheld_ = true;
    addChild(std::move(child), localZOrder);
}

void Node::removeFromParentLater() {
    // The leaving_ flag keeps a node from being listed twice; a second entry would point to freed
    // memory once the first was handled.
    if (!parent_ || leaving_ || !unheld_) return;
    leaving_ = true;
    leavingNodes().push_back(this);
}

void Node::removeLeavingNodes() {
    auto& leaving = leavingNodes();
    // The list is read afresh on each turn: destroying a node also takes any of its descendants
    // off it, so an iterator would not survive.
    while (!leaving.empty()) {
        Node* node = leaving.back();
        leaving.pop_back();
        // Cleared first, so that a node that stays can ask again and one that goes need not search
        // the list in its destructor.
        node->leaving_ = false;
        if (const Node* held = heldIn(node)) {
            keptLeavers().push_back("a handle holds " + held->link_->describe() + ", but it asked to leave the tree");
            warn("%s: it stays", keptLeavers().back().c_str());
            continue;
        }
        Node* parent = node->parent_;
        auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                               [node](const auto& c) { return c.get() == node; });
        // Ownership is taken before the erase, which would otherwise destroy the node before its
        // onExit.
        std::unique_ptr<Node> owned = std::move(*it);
        parent->children_.erase(it);
        // The parent pointer is still set here, so onExit overrides can reach the ancestors
        // although the node is already out of the child list.
        if (node->running_) node->onExit();
        node->parent_ = nullptr;
        // `owned` dies here, and with it the node's children, actions and timers.
    }
}

std::vector<std::string> Node::takeKeptLeavers() {
    return std::exchange(keptLeavers(), {});
}

// --- geometry ---------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Translate to the position, rotate clockwise, scale, then shift by the
    // anchor (in content units) so the anchor lands on the position.
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cosR = rotation_ == 0 ? 1.0f : static_cast<float>(std::cos(radians));
    const float sinR = rotation_ == 0 ? 0.0f : static_cast<float>(std::sin(radians));
    AffineTransform t;
    // With y pointing up, the minus sign in b makes positive angles clockwise: at 90 degrees and
    // scale 1, the point (1, 0) goes to (0, -1).
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // For position (100, 50), anchor (0.5, 0.5), content 40 by 20, scale 2 and no rotation, ax is
    // 20 and ay is 10, so the origin lands at (60, 30) and the anchor at (2 * 20 + 60, 2 * 10 +
    // 30), the position again.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::getWorldBoxCentre() const {
    const Rect box = getBoundingBox();
    const Vec2 mid(box.getMidX(), box.getMidY());
    // The box is in the parent's space, so the parent converts it; using this node's transform
    // would apply its position and scale twice.
    return parent_ ? parent_->convertToWorldSpace(mid) : mid;
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // tickActions steps only actions with an earlier first frame: one started in frame 10 gets its
    // first step in frame 11, not a partial one in the frame that made it.
    raw->setFirstFrame(currentFrame());
    actions_.push_back(std::move(action));
    raw->startWithTarget(this);
    return raw;
}

void Node::stopAction(Action* action) {
    // Only addresses are compared, so a pointer this node does not own, null included, is ignored
    // without being read.
    auto it = std::find_if(actions_.begin(), actions_.end(), [action](const auto& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    std::unique_ptr<Action> owned = std::move(*it);
    // Off the list before stop(), so a callback from there cannot find and stop it again.
    actions_.erase(it);
    owned->stop();
    if (actionTickDepth > 0) retiredActions().push_back(std::move(owned));
}

void Node::stopAllActions() {
    // Detach the list first: a stop() may start new actions on this node.
    std::vector<std::unique_ptr<Action>> old = std::move(actions_);
    actions_.clear();
    for (auto& a : old) a->stop();
    if (actionTickDepth > 0)
        for (auto& a : old) retiredActions().push_back(std::move(a));
}

size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

void Node::tickActions(float dt, uint64_t frame) {
    if (!running_) return;
    ++actionTickDepth;
    if (!actions_.empty()) {
        // A snapshot of raw pointers, because a step may add or remove actions and so invalidate
        // iterators over actions_.
        std::vector<Action*> due;
        due.reserve(actions_.size());
        for (const auto& a : actions_)
            if (a->getFirstFrame() < frame) due.push_back(a.get());
        // Comparing addresses is sound here because retired actions keep their memory until the
        // outermost tick ends, so a new action cannot take the address of a stopped one.
        auto owns = [this](Action* a) {
            return std::any_of(actions_.begin(), actions_.end(), [a](const auto& p) { return p.get() == a; });
        };
        for (Action* a : due) {
            if (!owns(a)) continue;  // stopped by an earlier callback this frame
            a->step(dt);
            // Ownership is checked again since the step itself may have stopped the action.
            if (owns(a) && a->isDone()) stopAction(a);
        }
    }
    // Indexed, since a callback may add children and reallocate the vector. Nodes that leave wait
    // for removeLeavingNodes, so no index shifts here.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->tickActions(dt, frame);
    if (--actionTickDepth == 0) retiredActions().clear();
}

// --- timers -----------------------------------------------------------------

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    const uint64_t frame = currentFrame();
    for (auto& t : timers_) {
        if (t.key != key) continue;
        // A pending request is restarted, not doubled.
        t.callback = std::move(cb);
        t.interval = delay;
        t.repeat = false;
        t.elapsed = 0;
        // The new start frame also hides the timer from the rest of the current tick, so a restart
        // made in a callback begins counting with the next frame.
        t.startFrame = frame;
        t.done = false;
        return;
    }
    Timer t;
    t.key = key;
    t.callback = std::move(cb);
    t.interval = delay;
    t.startFrame = frame;
    timers_.push_back(std::move(t));
}

// One-shot and repeating timers share the keys. For a known key the elapsed time is kept: a timer
// 0.4 s into a 1 s period that is set to 0.5 s fires after another 0.1 s.
void Node::schedule(std::function<void(float)> cb, float interval, const std::string& key) {
    for (auto& t : timers_) {
        if (t.key != key) continue;
        t.callback = std::move(cb);
        t.interval = interval;
        t.repeat = true;
        return;
    }
    Timer t;
    t.key = key;
    t.callback = std::move(cb);
    t.interval = interval;
    t.repeat = true;
    t.startFrame = currentFrame();
    timers_.push_back(std::move(t));
}

void Node::unschedule(const std::string& key) {
    std::erase_if(timers_, [&key](const Timer& t) { return t.key == key; });
}

void Node::unscheduleAllTimers() {
    timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&key](const Timer& t) { return t.key == key; });
}

void Node::tickTimers(float dt, uint64_t frame) {
    if (!running_) return;
    if (updateScheduled_) update(dt);
    if (!timers_.empty()) {
        // Callbacks may add, restart or remove timers, so work from the keys
        // and look each one up again before touching it.
        std::vector<std::string> keys;
        keys.reserve(timers_.size());
        for (const auto& t : timers_)
            if (t.startFrame < frame) keys.push_back(t.key);
        // Returns null for a timer that was removed, or made or restarted in this frame. The
        // pointer is good only until a callback runs, as that may reallocate timers_.
        auto find = [this, frame](const std::string& key) -> Timer* {
            for (auto& t : timers_)
                if (t.key == key && t.startFrame < frame) return &t;
            return nullptr;
        };
        for (const std::string& key : keys) {
            Timer* t = find(key);
            if (!t) continue;
            t->elapsed += dt;
            if (!t->repeat) {
                if (t->elapsed + kTimeEpsilon < t->interval) continue;
                const float elapsed = static_cast<float>(t->elapsed);
                // Moved out because unschedule destroys the timer; from there on t must not be
                // used.
                auto cb = std::move(t->callback);
                unschedule(key);  // fired timers are gone; the callback may ask again
                cb(elapsed);
                continue;
            }
            // A zero interval fires once a frame. In the loop below it would always be due and
            // fire up to the limit.
            if (t->interval <= 0) {
                t->elapsed = 0;
                auto cb = t->callback;
                cb(dt);
                continue;
            }
            // With a 0.1 s interval and a 0.35 s frame this fires three times and carries 0.05 s
            // over. Time left when the limit is reached also stays for later frames.
            for (int fires = 0; t && fires < kMaxTimerFiresPerFrame; ++fires) {
                if (t->elapsed + kTimeEpsilon < t->interval) break;
                // The tolerance can let a timer fire slightly early, which would leave a tiny
                // negative remainder; that becomes zero.
                t->elapsed = std::max(0.0, t->elapsed - t->interval);
                const float interval = t->interval;
                // Called through a copy, since the callback may unschedule its own timer and would
                // destroy the function while it runs.
                auto cb = t->callback;
                cb(interval);
                t = find(key);
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->tickTimers(dt, frame);
}

// --- events -----------------------------------------------------------------

void Node::addEventListener(std::shared_ptr<EventListener> listener) {
    if (!listener) return;
    listener->setNode(this);
    listeners_.push_back(std::move(listener));
}

// --- running state ----------------------------------------------------------

void Node::onEnter() {
    // An override must call this version, or the node stays not running and its children are not
    // entered.
    running_ = true;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a subtree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!visible_) return;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // Adding 127 rounds the product to the nearest step: 200 under a parent at 128 gives 25727 /
    // 255 = 100, and 255 under 255 stays 255.
    const auto opacity = static_cast<uint8_t>((static_cast<unsigned>(opacity_) * parentOpacity + 127) / 255);
    if (children_.empty()) {
        draw(renderer, world, opacity);
        return;
    }
    const std::vector<Node*> order = sortedChildren();
    size_t i = 0;
    // The index carries over to the second loop, so children at z -1, 0 and 2 draw as -1, this
    // node, 0, 2.
    for (; i < order.size() && order[i]->localZOrder_ < 0; ++i) order[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < order.size(); ++i) order[i]->visit(renderer, world, opacity);
}

std::string className(const Node& node) {
    return className(typeid(node));
}

std::string className(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is freed here, after the copy into name;
    // freeing null on failure does nothing.
    std::free(demangled);
    // Drop namespaces but keep template arguments intact.
    size_t cut = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // The last "::" outside angle brackets wins: "engine::Foo<ns::Bar>" is cut at index 7 and
        // gives "Foo<ns::Bar>".
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 1;
    }
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace engine
