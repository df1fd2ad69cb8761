#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "platform/common/FrameStep.h"
#include "platform/common/GameInput.h"
#include "platform/common/Launch.h"
#include "platform/common/MixerAudio.h"
#include "platform/common/Screen.h"
#include "platform/common/Script.h"
#include "platform/common/WindowMapping.h"
#include "platform/common/WindowSession.h"
#include "platform/desktop/DemoDriver.h"
#include "platform/desktop/RendererChoice.h"

namespace platform {

namespace {

constexpr int kNoDisplay = 3;
constexpr const char* kWindowTitle = "My Game";

int noDisplay(const char* why) {
    std::fprintf(stderr, "mygame: no display available (%s); use --headless\n", why);
    return kNoDisplay;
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
    Screen screen;
    screen.window =
        SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                         static_cast<int>(size.height), SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!screen.window) return noDisplay(SDL_GetError());
    const ChosenRenderer chosen = chooseRenderer(screen.window);
    if (!(screen.renderer = chosen.renderer)) return noDisplay(SDL_GetError());
    screen.vsync = chosen.vsync;
    // SDL's software renderer draws into the window's surface: pictures
    // uploaded in its format are copied and blended without converting.
    if (chosen.software) screen.targetFormat = SDL_GetWindowPixelFormat(screen.window);
    const engine::Size frame = screen.outputSize();

    std::unique_ptr<MixerAudio> audio = MixerAudio::open();
    MixerAudio* mixer = audio.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));

    EngineInput input;
    Session session(input, screen.window, frame);
    engine::HostMethodTable hostMethods;
    // Back on the title screen closes the game, as closing the window does.
    installHostMethods(hostMethods, [&session] { session.close(); });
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
        session.setAutoplay(demo.get());
        screen.makeDrawer();
        const double start = wallSeconds();
        FrameStep step(screen, mixer, director->getAnimationInterval(), start);
        if (demo) step.beforeStep = [&demo] { demo->beforeFrame(); };
        ShotRequest shot = shotFromEnvironment();
        step.afterDraw = [&shot, &screen, director] {
            if (shot.pending() && director->getTime() + 1e-9 >= shot.at) {
                saveFrame(screen.renderer, shot.file);
                shot.file.clear();
            }
        };

        while (!session.quit()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) session.handle(e);
            if (session.quit()) break;
            const double now = wallSeconds();
            if (opts.quitAfter && now - start >= *opts.quitAfter) break;
            if (session.takeRendererReset()) screen.texturesLost();
            step.run(now, session.inBackground());
            step.wait(now);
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
