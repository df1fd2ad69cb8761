// The game's entry on Android. SDL's activity (AppActivity, a subclass of
// SDLActivity) loads libMyGame and, once the surface exists, calls SDL_main
// on its game thread with the arguments AppActivity gives (--assets DIR).
// Everything the game does runs on that one thread, the host's static
// methods included.
#include <SDL.h>
#include <SDL_main.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/common/FrameStep.h"
#include "platform/common/GameInput.h"
#include "platform/common/Launch.h"
#include "platform/common/MixerAudio.h"
#include "platform/common/Options.h"
#include "platform/common/Screen.h"
#include "platform/common/WindowSession.h"

namespace {

constexpr const char* kViewName = "My Game";

void logError(const char* what) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s: %s", what, SDL_GetError());
}

// The JNI environment of this thread, for the native start hook.
void* threadJniEnv() {
#ifdef __ANDROID__
    return SDL_AndroidGetJNIEnv();
#else
    return nullptr;
#endif
}

#ifdef __ANDROID__
constexpr bool kStderrIsLost = true;
#else
constexpr bool kStderrIsLost = false;
#endif

// The engine's warnings (a missing picture, a sound that does not decode) go
// to stderr, which Android drops: a pipe carries them to the system log.
void forwardStderrToLog() {
    static bool forwarding = false;
    int fds[2];
    if (forwarding || pipe(fds) != 0) return;
    forwarding = true;
    dup2(fds[1], STDERR_FILENO);
    close(fds[1]);
    setvbuf(stderr, nullptr, _IOLBF, 0);
    std::thread([fd = fds[0]] {
        char buffer[512];
        std::string pending;
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", pending.substr(0, end).c_str());
        }
    }).detach();
}

void requestContext(const engine::GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
}

// On Android the window is the activity's surface, whatever size is asked for.
SDL_Window* createWindow() {
    const Uint32 flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(kViewName, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280, flags);
    if (window) return window;
    // A device without the asked-for depth or stencil buffer: take what it has.
    logError("no window with the game's context attributes; trying the defaults");
    SDL_GL_ResetAttributes();
    return SDL_CreateWindow(kViewName, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280, flags);
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

// The first surface can still change size as the system bars go away; the
// game starts on the size it settles at (a quarter second without a change,
// a second at most). Only window events are taken from the queue meanwhile.
engine::Size settledFrame(const platform::Screen& screen) {
    const Uint32 start = SDL_GetTicks();
    Uint32 lastChange = start;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), start + 1000) && !SDL_TICKS_PASSED(SDL_GetTicks(), lastChange + 250)) {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) lastChange = SDL_GetTicks();
        }
        SDL_Delay(20);
    }
    return screen.outputSize();
}

// Frames at the game's animation interval until the activity goes away.
void runLoop(platform::Screen& screen, platform::MixerAudio* mixer) {
    engine::Director* director = engine::Director::getInstance();
    screen.makeDrawer();
    platform::EngineInput input;
    platform::Session session(input, screen.window, screen.outputSize());
    platform::FrameStep step(screen, mixer, director->getAnimationInterval(), platform::wallSeconds());

    while (!session.quit()) {
        SDL_Event e;
        if (session.inBackground()) {
            // Nothing runs or draws while the app is away; the surface may be
            // new when it comes back.
            if (SDL_WaitEventTimeout(&e, 250)) session.handle(e);
            step.resume(platform::wallSeconds());
            continue;
        }
        while (SDL_PollEvent(&e)) session.handle(e);
        if (session.quit() || session.inBackground()) continue;
        if (session.takeRendererReset()) screen.texturesLost();
        if (session.takeResize()) {
            // The scenes to come lay out for the new shape; the running one
            // keeps its layout.
            const engine::Size frame = screen.outputSize();
            director->getOpenGLView()->setFrameSize(frame);
            session.setDrawable(frame);
            screen.makeDrawer();
            step.redraw();
        }
        const double now = platform::wallSeconds();
        step.run(now, false);
        step.wait(now);
    }
}

int runGame(const platform::Options& opts) {
    if (opts.assetsDir.empty()) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "no asset folder given (--assets DIR)");
    // The game's debug lines go to the system log at debug priority, where
    // logcat's own filter decides whether they show.
    engine::setVerbose(true);

    // As the library's loader on a phone does: the start hook, with this
    // thread's JNI environment, creates the application, which names its
    // context attributes before the view is made.
    game_native_start(threadJniEnv());
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "the game library created no application object");
        return 1;
    }
    app->initGLContextAttrs();
    requestContext(engine::GLView::getGLContextAttrs());

    platform::Screen screen;
    if (!(screen.window = createWindow())) {
        logError("cannot create the window");
        return 1;
    }
    if (!(screen.renderer = createRenderer(screen.window))) {
        logError("cannot create the renderer");
        return 1;
    }
    screen.vsync = platform::presentsWithVsync(screen.renderer);
    const engine::Size frame = settledFrame(screen);

    std::unique_ptr<platform::MixerAudio> audio = platform::MixerAudio::open();
    platform::MixerAudio* mixer = audio.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));
    engine::FileUtils::getInstance()->setSearchPaths({opts.assetsDir});
    platform::setPictureDensity(frame);
    engine::seedRandom(opts.seed.value_or(static_cast<uint32_t>(SDL_GetPerformanceCounter())));

    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize(kViewName, frame));
    int status = 0;
    if (!app->applicationDidFinishLaunching() || !director->getRunningScene()) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "the game failed to launch");
        status = 1;
    } else {
        runLoop(screen, mixer);
    }
    engine::Director::reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The back key reaches the game as a key (the title screen asks the host
    // what to do); the game is portrait and touch only; the game thread keeps
    // running while the app is away so the lifecycle calls come in order.
    if (kStderrIsLost) forwardStderrToLog();
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    std::string error;
    const auto opts = platform::parseOptions(argc, argv, error);
    if (!opts) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "bad arguments from the activity: %s", error.c_str());
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("SDL_Init");
        return 1;
    }
    const int status = runGame(*opts);
    SDL_Quit();
    return status;
}
