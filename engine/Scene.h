#pragma once
#include <memory>

#include "engine/Node.h"

namespace engine {

// A layer is a full-screen node at the origin; game screens derive from it.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create();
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
