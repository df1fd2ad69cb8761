#pragma once
#include "engine/Application.h"

// The application object: sets the engine up at launch, runs the title
// screen, and pauses or resumes with the app's lifecycle.
class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The instance owned by the native start hook, or null before it ran.
    static GameApp* current();
};
