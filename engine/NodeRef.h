#pragma once
// A hold on a node that the engine keeps true: the handle turns null when its
// node is destroyed, so a member never points at freed memory, and using it
// after that stops the game with a message that names the node, in every build.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace engine {

// What the handles of one node share: the node while it lives, and then what
// it was. The node makes it when a first handle takes hold and lets go of it
// when it dies; whichever of the node and its last handle goes last frees it.
class NodeLink {
public:
    NodeLink(const NodeLink&) = delete;
    NodeLink& operator=(const NodeLink&) = delete;

    Node* node() const { return node_; }
    bool held() const { return holders_ > 0; }
    void hold() { ++holders_; }
    void release() {
        if (--holders_ == 0 && !node_) forget();
    }
    // "wound (Sprite)", or "a Sprite" for a node without a name.
    std::string describe() const;

    // The nodes destroyed while a handle still names them, described. None
    // in a sound game: a screen's members go before the nodes they name.
    static std::vector<std::string> heldAfterDestruction();

private:
    friend class Node;
    NodeLink(Node* node, const std::type_info& type) : node_(node), type_(&type) {}
    ~NodeLink() = default;
    // The node is going: its handles turn null from now on.
    void nodeDestroyed(const std::string& name);
    // The last holder of a gone node let go.
    void forget();

    Node* node_;
    const std::type_info* type_;
    std::string name_;  // the node's name, once it has gone
    uint32_t holders_ = 0;
};

// Stops the game: a handle was used for a node it does not name (empty, or
// gone, as `link` tells). Never returns, whatever the build type.
[[noreturn]] void failNodeUse(const NodeLink* link, const std::type_info& handleType);

// A scene's member for one of its nodes. Converts from and to T*, so that
// `wound = addSprite(...)`, `wound->setOpacity(...)`, `meet(tool, wound)` and
// `if (wound)` read as they would with a plain pointer. `get()`, `bool` and
// comparisons see a gone node as null; any use of it as a node (`->`, `*`,
// or passing it on as a T*) fails loudly instead of touching freed memory.
template <class T>
class NodeRef {
    static_assert(std::is_base_of_v<Node, T>, "a NodeRef names a node");

public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    NodeRef(T* node) : link_(node ? static_cast<Node*>(node)->handleLink() : nullptr) {
        if (link_) link_->hold();
    }
    NodeRef(const NodeRef& other) : link_(other.link_) {
        if (link_) link_->hold();
    }
    NodeRef(NodeRef&& other) noexcept : link_(std::exchange(other.link_, nullptr)) {}
    template <std::derived_from<T> U>
    NodeRef(const NodeRef<U>& other) : link_(other.link_) {
        if (link_) link_->hold();
    }
    NodeRef& operator=(NodeRef other) noexcept {
        std::swap(link_, other.link_);
        return *this;
    }
    ~NodeRef() {
        if (link_) link_->release();
    }

    // The node, or null when there is none (never set, or destroyed).
    T* get() const { return link_ ? static_cast<T*>(link_->node()) : nullptr; }
    // Whether it named a node that has since been destroyed.
    bool gone() const { return link_ && !link_->node(); }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return use(); }
    T& operator*() const { return *use(); }
    // Null for an empty handle, as a null pointer; a gone node fails.
    operator T*() const {
        if (gone()) failNodeUse(link_, typeid(T));
        return get();
    }

    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.get() == b.get(); }
    friend bool operator==(const NodeRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const NodeRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <class>
    friend class NodeRef;
    T* use() const {
        T* node = get();
        if (!node) failNodeUse(link_, typeid(T));
        return node;
    }

    NodeLink* link_ = nullptr;
};

}  // namespace engine
