/*
 * Builds full-screen layers and scenes, and lets a layer search its own memory for a node's
 * address. The search relies on zeroed allocation and on the size recorded after construction.
 */
#include "engine/Scene.h"

#include <cstdint>
#include <cstring>

#include "engine/Director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
}

std::unique_ptr<Layer> Layer::create() {
    auto layer = std::make_unique<Layer>();
    // Covers a plain Layer only: a derived class has to report its own size, or keeps() never
    // reaches the members it adds.
    layer->setObjectSize(sizeof(Layer));
    if (!layer->init()) return nullptr;
    return layer;
}

void* Layer::operator new(size_t bytes) {
    void* memory = ::operator new(bytes);
    std::memset(memory, 0, bytes);
    return memory;
}

void Layer::operator delete(void* memory) noexcept {
    ::operator delete(memory);
}

bool Layer::keeps(const Node* node) const {
    // The object's bytes are read word by word: every pointer member sits on
    // a word boundary of the most-derived object.
    const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<const void*>(this));
    const auto wanted = reinterpret_cast<std::uintptr_t>(node);
    // Size 0 reads nothing and gives false. With 8-byte words and size 20, offsets 0 and 8 are
    // read and the last 4 bytes skipped.
    for (size_t at = 0; at + sizeof(std::uintptr_t) <= objectSize_; at += sizeof(std::uintptr_t)) {
        std::uintptr_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        if (word == wanted) return true;
    }
    return false;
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

std::string Scene::layerClassName() const {
    if (getChildren().empty()) return "Scene";
    return className(*getChildren().front());
}

}  // namespace engine
