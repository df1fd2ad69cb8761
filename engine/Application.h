#pragma once
// The game's application object: the host calls these four at the points of
// the platform's lifecycle.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine

// The library's native start hook: the host calls it once it has loaded the
// library (on Android with the JNIEnv*, elsewhere with null). It creates the
// application object.
extern "C" void game_native_start(void* env);
