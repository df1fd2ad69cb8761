#pragma once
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
