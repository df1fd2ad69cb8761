/*
 * Makes scenes by name through the registry, picks the start scene, and checks the seeded random
 * numbers and the lifetime of the application pointer. The factories given to the registry wrap a
 * probe layer in a new scene, and the layer's class name then tells which factory ran. All tests
 * reach the registry through one shared instance, so the start override is cleared before its test
 * ends.
 */
#include <gtest/gtest.h>

#include <random>

#include "GameHarness.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"

using engine::Scene;
using engine::SceneRegistry;

namespace {

class Door_Probe : public engine::Layer {};
class Map_Probe : public engine::Layer {};

// Passed to the registry as a plain function, not as a scene, so nothing is built until a name is
// asked for.
template <class L>
std::unique_ptr<Scene> sceneWith() {
    auto scene = Scene::create();
    scene->add(std::make_unique<L>());
    return scene;
}

}  // namespace

TEST(SceneRegistryTest, MakesRegisteredScenesByName) {
    testing_support::GameHarness game;
    auto& registry = SceneRegistry::instance();
    registry.add("Door_Probe", sceneWith<Door_Probe>);
    EXPECT_TRUE(registry.has("Door_Probe"));
    EXPECT_FALSE(registry.has("Nobody"));
    EXPECT_EQ(registry.create("Nobody"), nullptr);
    auto scene = registry.create("Door_Probe");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->layerClassName(), "Door_Probe");
    auto names = registry.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Door_Probe"), names.end());
}

TEST(SceneRegistryTest, TheStartOverrideWinsOnlyWhenItNamesARegisteredScene) {
    testing_support::GameHarness game;
    auto& registry = SceneRegistry::instance();
    registry.add("Door_Probe", sceneWith<Door_Probe>);
    registry.add("Map_Probe", sceneWith<Map_Probe>);
    struct Case {
        std::string override;
        std::string defaultName;
        std::string expected;  // empty: no scene
    } cases[] = {{"", "Map_Probe", "Map_Probe"},
                 {"Door_Probe", "Map_Probe", "Door_Probe"},
                 {"Unknown_Scene", "Map_Probe", "Map_Probe"},
                 {"", "Unknown_Scene", ""}};
    for (const auto& c : cases) {
        registry.setStartOverride(c.override);
        auto scene = registry.makeStartScene(c.defaultName);
        // A null scene is turned into an empty name, which lets one comparison cover both
        // outcomes: Unknown_Scene as override falls back to Map_Probe, while Unknown_Scene as
        // default gives no scene.
        EXPECT_EQ(scene ? scene->layerClassName() : "", c.expected) << c.override << " " << c.defaultName;
    }
    registry.setStartOverride("");
}

TEST(SceneRegistryTest, AnEmptySceneIsNamedScene) {
    testing_support::GameHarness game;
    EXPECT_EQ(Scene::create()->layerClassName(), "Scene");
}

TEST(RandomTest, SeedingRepeatsTheSameUniformSequence) {
    engine::seedRandom(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 4; ++i) first.push_back(engine::random32());
    engine::seedRandom(42);
    // The C++ standard fixes the output of mt19937 for a given seed, so this holds the engine to
    // that exact sequence; comparing two seeded runs alone would accept any repeatable generator.
    std::mt19937 reference(42);
    for (int i = 0; i < 4; ++i) {
        uint32_t expected = reference();
        EXPECT_EQ(engine::random32(), expected);
        EXPECT_EQ(first[static_cast<size_t>(i)], expected);
    }
    engine::seedRandom(7);
    EXPECT_NE(engine::random32(), first[0]);
}

namespace {
class ProbeApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST(ApplicationTest, TheInstanceIsTheLiveApplication) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        // The inner scope destroys the application before the last check, which expects the
        // pointer to be null again.
        ProbeApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}
