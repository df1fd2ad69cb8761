#include "app/GameApp.h"

#include <memory>

#include "app/Music.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif
#ifdef MYGAME_WITH_JNI
#include "app/jni/JniHostMethods.h"
#endif

namespace {
// The one GameApp; a second start of the hook replaces (and destroys) it.
std::unique_ptr<GameApp> g_app;
}  // namespace

extern "C" void game_native_start(void* env) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "game_native_start env=%p", env);
#else
    // Not %p: C libraries print a null pointer differently ("(nil)", "0"),
    // and the trace must read the same on every platform.
    engine::log("main: game_native_start env=%s", env ? "jni" : "none");
#endif
#ifdef MYGAME_WITH_JNI
    // With a JVM the host's methods are reached through it; the VM is kept
    // so any later call can find its thread's env.
    if (env) {
        JavaVM* vm = nullptr;
        if (static_cast<JNIEnv*>(env)->GetJavaVM(&vm) == JNI_OK) {
            JniHostMethods::setJavaVM(vm);
            engine::HostMethods::set(&JniHostMethods::instance());
        }
    }
#endif
    g_app = std::make_unique<GameApp>();
}

GameApp* GameApp::current() {
    return g_app.get();
}

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("My Game"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);
    director->getOpenGLView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FIXED_HEIGHT);
    if (MUSIC == 1) engine::AudioEngine::getInstance()->playBackgroundMusic("BG.mp3", true);
    director->runWithScene(engine::SceneRegistry::instance().makeStartScene("HelloWorld"));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (MUSIC == 1) {
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        engine::AudioEngine::getInstance()->pauseAllEffects();
    }
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (MUSIC == 1) {
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        engine::AudioEngine::getInstance()->resumeAllEffects();
    }
}
