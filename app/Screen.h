#pragma once
// What every screen of the game does the same way: its layout scale, its
// touches in its own space, the press pulse of its buttons, its factories.
#include <memory>
#include <utility>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"

// Per-axis scale from the 768x1024 design to the visible area.
inline engine::Vec2 layoutScaleFor(engine::Size visible) {
    return engine::Vec2(visible.width / 768, visible.height * (1.0f / 1024));
}

// A touch's point in `node`'s space: view pixels, then GL, then the node.
inline engine::Vec2 touchInNode(const engine::Node* node, const engine::Touch* touch) {
    return node->convertToNodeSpace(engine::Director::getInstance()->convertToGL(touch->getLocationInView()));
}

// To `factor` times `scale` in 0.2 s, then back to `scale` in 0.2 s.
inline std::unique_ptr<engine::Sequence> pressPulseAction(engine::Vec2 scale, double factor) {
    return engine::Sequence::make(
        engine::ScaleTo::create(0.2f, (float)((double)scale.x * factor), (float)((double)scale.y * factor)),
        engine::ScaleTo::create(0.2f, scale.x, scale.y));
}

// A new layer of type T after its init, or null when init fails.
template <class T>
std::unique_ptr<T> createLayer() {
    std::unique_ptr<T> layer(new T());
    if (!layer->init()) return nullptr;
    return layer;
}

// A scene holding one new layer of type T (empty when the layer's init fails).
template <class T>
std::unique_ptr<engine::Scene> sceneWithLayer() {
    auto scene = engine::Scene::create();
    if (auto layer = createLayer<T>()) scene->addChild(std::move(layer));
    return scene;
}
