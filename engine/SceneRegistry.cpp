/*
 * Maps names to factories, so that a scene can be built from a string and a host's choice can
 * replace the default first scene.
 */
#include "engine/SceneRegistry.h"

#include "engine/Scene.h"

namespace engine {

SceneRegistry& SceneRegistry::instance() {
    // Built on first use, so registrars running during static initialization find it ready.
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

bool SceneRegistry::has(const std::string& name) const {
    return factories_.count(name) != 0;
}

std::unique_ptr<Scene> SceneRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    // Calling an empty std::function would throw, so it counts as unregistered.
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

std::unique_ptr<Scene> SceneRegistry::makeStartScene(const std::string& defaultName) const {
    // An unregistered override falls back to the default.
    return create(!startOverride_.empty() && has(startOverride_) ? startOverride_ : defaultName);
}

}  // namespace engine
