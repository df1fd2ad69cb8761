#pragma once
// Scene classes by name, so a host can start any of them (--scene NAME).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneRegistry {
public:
    static SceneRegistry& instance();
    void add(const std::string& name, SceneFactory factory);
    bool has(const std::string& name) const;
    std::unique_ptr<Scene> create(const std::string& name) const;
    std::vector<std::string> names() const;

    // The host may name the first scene; the launch code asks for it here.
    void setStartOverride(const std::string& name) { startOverride_ = name; }
    const std::string& startOverride() const { return startOverride_; }
    // The override's scene when one is set, else the scene named `defaultName`
    // (null when neither is registered).
    std::unique_ptr<Scene> makeStartScene(const std::string& defaultName) const;

private:
    std::map<std::string, SceneFactory> factories_;
    std::string startOverride_;
};

struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneFactory factory) { SceneRegistry::instance().add(name, std::move(factory)); }
};

}  // namespace engine

// In a scene's .cpp: REGISTER_SCENE(Level_Scene_1, Level_Scene_1::scene)
#define REGISTER_SCENE(NAME, FACTORY) \
    static ::engine::SceneRegistrar sceneRegistrar_##NAME(#NAME, [] { return FACTORY(); })
