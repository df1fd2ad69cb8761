#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "platform/common/Launch.h"
#include "platform/desktop/DemoDriver.h"
#include "platform/desktop/FrameClock.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/RendererChoice.h"
#include "platform/desktop/WindowMapping.h"
#include "platform/desktop/WindowSession.h"
#include "platform/headless/Script.h"

namespace platform {

namespace {

constexpr int kNoDisplay = 3;
constexpr const char* kWindowTitle = "My Game";

int noDisplay(const char* why) {
    std::fprintf(stderr, "mygame: no display available (%s); use --headless\n", why);
    return kNoDisplay;
}

double wallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A hidden hook for the smoke test and for bug reports: MYGAME_SHOT_AT=
// "SECONDS:FILE" saves the frame drawn once the game clock reaches SECONDS.
// Game time, not wall time, so the picture matches a headless shot taken
// after "wait SECONDS".
struct ShotRequest {
    double at = -1;
    std::string file;
    bool pending() const { return at >= 0 && !file.empty(); }
};

ShotRequest shotFromEnvironment() {
    ShotRequest shot;
    const char* env = std::getenv("MYGAME_SHOT_AT");
    if (!env) return shot;
    const std::string value = env;
    const size_t colon = value.find(':');
    char* end = nullptr;
    const double at = colon == std::string::npos ? -1 : std::strtod(value.c_str(), &end);
    if (colon == std::string::npos || end != value.c_str() + colon || at < 0 || colon + 1 >= value.size()) {
        engine::warn("MYGAME_SHOT_AT must be SECONDS:FILE, got \"%s\"", env);
        return shot;
    }
    shot.at = at;
    shot.file = value.substr(colon + 1);
    return shot;
}

void saveFrame(SDL_Renderer* sdl, const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0 ||
        IMG_SavePNG(surface, file.c_str()) != 0)
        engine::warn("cannot save the frame to %s: %s", file.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    bool software = false;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

engine::Size windowSizeFor(const Options& opts) {
    if (opts.frameSize) return *opts.frameSize;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {540, 960};
    return defaultWindowSize({static_cast<float>(usable.w), static_cast<float>(usable.h)});
}

// One window session, from the window's creation to its end; with a demo
// route the game plays itself until the player takes over.
int runSession(const Options& opts, const char* argv0, std::vector<ScriptCommand> demoRoute) {
    int status = 0;
    const engine::Size size = windowSizeFor(opts);
    Window win;
    win.window =
        SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                         static_cast<int>(size.height), SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) return noDisplay(SDL_GetError());
    const ChosenRenderer chosen = chooseRenderer(win.window);
    if (!(win.renderer = chosen.renderer)) return noDisplay(SDL_GetError());
    win.vsync = chosen.vsync;
    win.software = chosen.software;
    int drawW = 0, drawH = 0;
    SDL_GetRendererOutputSize(win.renderer, &drawW, &drawH);
    const engine::Size frame{static_cast<float>(drawW), static_cast<float>(drawH)};

    std::unique_ptr<MixerAudio> audio = MixerAudio::open();
    MixerAudio* mixer = audio.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));

    Session session(win.window, frame);
    engine::HostMethodTable hostMethods;
    // Back on the title screen closes the game, as closing the window does.
    installHostMethods(hostMethods, [&session] { session.quit = true; });
    engine::HostMethods::set(&hostMethods);

    // A window session plays differently each time unless a seed is given.
    Options launch = opts;
    if (!launch.seed) launch.seed = static_cast<uint32_t>(SDL_GetPerformanceCounter());
    if (!launchGame(launch, frame, argv0)) {
        status = 2;
    } else {
        engine::Director* director = engine::Director::getInstance();
        std::unique_ptr<DemoDriver> demo;
        if (opts.demo) demo = std::make_unique<DemoDriver>(std::move(demoRoute));
        session.demo = demo.get();
        const engine::GLView* view = director->getOpenGLView();
        // SDL's software renderer draws into the window's surface: pictures
        // uploaded in its format are copied and blended without converting.
        engine::Renderer renderer(win.renderer, view ? view->getScale() : frame.height / 1024.0f, frame.height,
                                  win.software ? SDL_GetWindowPixelFormat(win.window) : 0);
        FrameClock clock(director->getAnimationInterval());
        ShotRequest shot = shotFromEnvironment();
        const double start = wallSeconds();
        double last = start;
        bool paced = win.vsync;  // trusted until presents turn out not to wait
        int quickPresents = 0;
        bool drawn = false;

        while (!session.quit) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) session.handle(e);
            if (session.quit) break;
            const double now = wallSeconds();
            if (opts.quitAfter && now - start >= *opts.quitAfter) break;

            const int steps = clock.advance(now - last);
            last = now;
            const float dt = static_cast<float>(clock.interval());
            for (int i = 0; i < steps; ++i) {
                if (demo) demo->beforeFrame();
                director->mainLoop(dt);
            }
            if (mixer) mixer->poll();

            if (!session.minimized && (steps > 0 || !drawn)) {
                director->drawScene(renderer);
                renderer.flush();
                if (shot.pending() && director->getTime() + 1e-9 >= shot.at) {
                    saveFrame(win.renderer, shot.file);
                    shot.file.clear();
                }
                const double beforePresent = wallSeconds();
                SDL_RenderPresent(win.renderer);
                drawn = true;
                if (paced) {
                    // A driver that claims vsync but returns at once would
                    // spin a core: fall back to sleeping.
                    quickPresents = wallSeconds() - beforePresent < clock.interval() / 8 ? quickPresents + 1 : 0;
                    if (quickPresents > 30) paced = false;
                }
            }
            if (steps == 0 || !paced || session.minimized) {
                // Rounded up: a loop that skipped waits under a millisecond
                // spun through the end of every frame.
                const double wait = clock.untilNextStep() - (wallSeconds() - now);
                if (const unsigned ms = FrameClock::sleepMilliseconds(wait)) SDL_Delay(ms);
            }
        }
    }
    engine::HostMethods::set(nullptr);
    engine::Director::reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    return status;
}

}  // namespace

int runDesktop(const Options& opts, const char* argv0) {
    // A bad asset folder or demo route is a bad command line: said before
    // any window opens.
    const std::optional<std::string> assets = assetFolder(opts, argv0);
    if (!assets) return 2;
    std::vector<ScriptCommand> route;
    if (opts.demo) {
        ScriptError error;
        auto parsed = loadScript(demoRoute(*assets), error);
        if (!parsed) {
            std::fprintf(stderr, "mygame: the demo's route %s:%d: %s\n", error.file.c_str(), error.line,
                         error.message.c_str());
            return 2;
        }
        route = std::move(*parsed);
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Probing for Wayland without a compositor prints its own error; skip it then.
#ifndef __EMSCRIPTEN__  // one driver there, the canvas
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    // Without a real display SDL falls back to drivers that show nothing; a
    // game nobody sees would run forever. Only an explicit request for such
    // a driver with a time limit (a test) runs on.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!asked || driver != asked || !opts.quitAfter) {
            SDL_Quit();
            return noDisplay(("only SDL's " + driver + " video driver").c_str());
        }
    }

    const int status = runSession(opts, argv0, std::move(route));
    SDL_Quit();
    return status;
}

}  // namespace platform
