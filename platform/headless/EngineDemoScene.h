#pragma once
// The engine's own test screen for its end-to-end script: a picture with an
// action, a menu item that swallows its touches and fades to a fresh copy of
// the screen, a one-shot timer started by each touch up, and log lines.
#include <memory>

#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace platform {

class EngineDemoScene : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<EngineDemoScene> create();
    bool init() override;

    // The headless host calls this so that the linker keeps the scene (and
    // its registration) in the executable.
    static void keepLinked();

    void demoTimer(float dt);

    engine::Vec2 layoutScale;
    engine::Vec2 touchPoint;
    int touchUps = 0;
};

}  // namespace platform
