#pragma once
// Drives the engine like the headless host does: a recorder for audio, a
// virtual clock in 1/60 s frames and touches given in design units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/common/Launch.h"

namespace testing_support {

class GameHarness {
public:
    explicit GameHarness(engine::Size frame = {768, 1024}) {
        engine::Director::reset();
        engine::AudioEngine::getInstance()->reset();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        engine::FileUtils::getInstance()->setSearchPaths({MYGAME_ASSET_DIR});
        platform::setPictureDensity(frame);
        engine::HostMethods::set(&host);
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        engine::seedRandom(1);
        auto view = engine::GLView::createWithFrameSize("My Game", frame);
        view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FIXED_HEIGHT);
        director()->setOpenGLView(std::move(view));
    }
    ~GameHarness() {
        engine::Director::reset();
        engine::setLogSink(nullptr);
        engine::HostMethods::set(nullptr);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    void run(std::unique_ptr<engine::Scene> scene) { director()->runWithScene(std::move(scene)); }
    // The running scene's layer, as its class.
    template <class T>
    T* layer() const {
        auto* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }
    std::string sceneName() const {
        auto* scene = director()->getRunningScene();
        return scene ? scene->layerClassName() : std::string();
    }

    // Advances the clock by whole frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(1.0f / 60);
    }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Touches in scene units (what the scene's touchPoint will read).
    engine::Vec2 toView(engine::Vec2 scenePoint) const {
        return director()->getOpenGLView()->designToView(scenePoint);
    }
    void down(float x, float y, int id = 0) { touch(engine::TouchPhase::Began, x, y, id); }
    void move(float x, float y, int id = 0) { touch(engine::TouchPhase::Moved, x, y, id); }
    void up(float x, float y, int id = 0) { touch(engine::TouchPhase::Ended, x, y, id); }
    void tap(float x, float y) { down(x, y); up(x, y); }
    // A touch that begins off the screen is one no player can make: on a
    // narrow screen it means the thing the test aims at is out of reach.
    // A finger already down may slide past the edge.
    void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
        const engine::Size visible = director()->getVisibleSize();
        if (phase == engine::TouchPhase::Began && (x < 0 || y < 0 || x > visible.width || y > visible.height))
            ADD_FAILURE() << "touch down at " << x << "," << y << " lies off the " << visible.width << "x"
                          << visible.height << " screen";
        director()->getEventDispatcher()->dispatchTouch(phase, id, toView({x, y}));
    }
    void keyBack() {
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, true);
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
    }

    // Effects played since the last clearSounds(), by file name.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const auto& e : audio()->events())
            if (e.kind == engine::AudioEvent::Effect) out.push_back(e.file);
        return out;
    }
    void clearSounds() { audio()->clearEvents(); }

    engine::HostMethodTable host;
    std::vector<std::string> logs;
};

}  // namespace testing_support
