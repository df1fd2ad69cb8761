#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// A layer is a full-screen node at the origin; game screens derive from it.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create();

    // A look inside for stress runs (the headless monkey asks after every
    // event): adds to `problems` what is wrong with the screen's own state,
    // and to `loops` the ids of the looped effects it holds as playing. A
    // plain layer has nothing to say.
    virtual void checkState(std::vector<std::string>& /*problems*/, std::vector<unsigned>& /*loops*/) const {}

    // A layer's memory starts zeroed, so that what keeps() reads between
    // its members (padding, the unused room of a short string) holds no old
    // pointer left there by whatever used the memory before.
    static void* operator new(size_t bytes);
    static void operator delete(void* memory) noexcept;

    // The size of the layer's own object (sizeof its class), told by whoever
    // makes it; 0, unknown, until then.
    void setObjectSize(size_t bytes) { objectSize_ = bytes; }
    // Whether a member of the layer (a plain pointer in the object itself,
    // alone or in an array) holds `node`'s address. A node that asked to
    // leave is checked against its layers before it is destroyed.
    bool keeps(const Node* node) const;

private:
    size_t objectSize_ = 0;
};

// The root of a screen: an otherwise empty node holding one layer.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create();
    // Class name of the scene's first child (the game layer), for traces.
    std::string layerClassName() const;
};

}  // namespace engine
