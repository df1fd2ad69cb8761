/*
 * Builds full-screen nodes anchored at the origin, sized once from the director's visible size,
 * and hands them out only when init() succeeds.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
}

std::unique_ptr<Layer> Layer::create() {
    auto layer = std::make_unique<Layer>();
    if (!layer->init()) return nullptr;
    return layer;
}

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
}

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    if (!scene->init()) return nullptr;
    return scene;
}

// Looks only at the first child, so the game layer must be added before others.
std::string Scene::layerClassName() const {
    if (getChildren().empty()) return "Scene";
    return className(*getChildren().front());
}

}  // namespace engine
