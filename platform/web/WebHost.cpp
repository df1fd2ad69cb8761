// The browser host: the game in a canvas that fills the page, one frame of
// the game each time the browser asks for a picture (the loop must give the
// browser its thread back every frame). Input, sound and the app's lifecycle
// go through the same session code as the desktop window.
//
// The page's query string is the command line (shell.html splits it). One
// more option is the browser's own: --renderer software|webgl, SDL's
// software renderer or WebGL (the default).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "platform/common/FrameStep.h"
#include "platform/common/GameInput.h"
#include "platform/common/Launch.h"
#include "platform/common/MixerAudio.h"
#include "platform/common/Options.h"
#include "platform/common/Screen.h"
#include "platform/common/WindowSession.h"

namespace {

// Where the page's data package puts the game's files.
constexpr const char* kAssets = "/assets";

struct Game {
    platform::Screen screen;
    platform::EngineInput input;
    std::unique_ptr<platform::Session> session;
    std::unique_ptr<platform::FrameStep> step;
    engine::HostMethodTable hostMethods;
    engine::Size frame;
    // The game's own work, for the page's figures: milliseconds spent in
    // frames that stepped the game, and how many there were.
    double workMs = 0;
    long workFrames = 0;
};

Game* game = nullptr;

// The page changed size or the phone turned: the view takes the new frame,
// and scenes made from now on lay out for it.
void resize(Game& g) {
    const engine::Size frame = g.screen.outputSize();
    if (frame.width <= 0 || frame.height <= 0 || (frame.width == g.frame.width && frame.height == g.frame.height))
        return;
    g.frame = frame;
    engine::Director* director = engine::Director::getInstance();
    if (engine::GLView* view = director->getOpenGLView()) view->setFrameSize(frame);
    g.screen.makeDrawer();
    g.session->setDrawable(frame);
    g.step->redraw();
}

void frame(void* arg) {
    Game& g = *static_cast<Game*>(arg);
    const double begin = emscripten_get_now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) resize(g);
            // The page hidden (another tab, the phone's home screen) is
            // the app's background, as a minimised window is on a desktop.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) g.session->enterBackground();
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) g.session->enterForeground();
        }
        g.session->handle(e);
    }
    const bool firstFrame = !g.step->drawn();
    const int steps = g.step->run(begin / 1000.0, g.session->inBackground());
    if (firstFrame && g.step->drawn()) EM_ASM({ if (Module.firstFrame) Module.firstFrame(); });
    if (steps > 0) {
        g.workMs += emscripten_get_now() - begin;
        ++g.workFrames;
    }
}

SDL_Renderer* createRenderer(SDL_Window* window, bool software) {
    if (software) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

int fail(const char* what) {
    std::fprintf(stderr, "mygame: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

extern "C" {

// The page's figures: the game's work in milliseconds and the frames it was
// spread over since the last call, which starts the count again.
EMSCRIPTEN_KEEPALIVE double mygame_work_ms() {
    return game ? game->workMs : 0;
}
EMSCRIPTEN_KEEPALIVE long mygame_work_frames() {
    return game ? game->workFrames : 0;
}
EMSCRIPTEN_KEEPALIVE void mygame_work_reset() {
    if (game) game->workMs = 0, game->workFrames = 0;
}
// The game's clock in seconds: what a test that plays by touch waits on.
EMSCRIPTEN_KEEPALIVE double mygame_time() {
    return game ? engine::Director::getInstance()->getTime() : -1;
}
// The renderer SDL chose ("software", "opengles2").
EMSCRIPTEN_KEEPALIVE const char* mygame_renderer() {
    SDL_RendererInfo info;
    if (!game || !game->screen.renderer || SDL_GetRendererInfo(game->screen.renderer, &info) != 0) return "";
    return info.name;
}
}

int main(int argc, char** argv) {
    // The browser's own option comes out before the common parser sees the rest.
    bool software = false;
    std::vector<const char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc &&
            (std::strcmp(argv[i + 1], "software") == 0 || std::strcmp(argv[i + 1], "webgl") == 0)) {
            software = std::strcmp(argv[++i], "software") == 0;
            continue;
        }
        args.push_back(argv[i]);
    }
    std::string error;
    auto opts = platform::parseOptions(static_cast<int>(args.size()), args.data(), error);
    if (!opts || opts->headless || !opts->script.empty() || opts->monkey > 0) {
        std::fprintf(stderr, "mygame: %s\n%s", opts ? "the page plays the game; run scripts headless" : error.c_str(),
                     platform::usage().c_str());
        return 2;
    }
    if (opts->assetsDir.empty()) opts->assetsDir = kAssets;
    // The trace goes to the console, one line a message, as the headless
    // runner writes it to stdout.
    if (opts->trace) engine::setTraceSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");
    // The canvas is sized by the page (the whole screen); SDL follows it at
    // the device's pixel ratio.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    static Game g;
    g.screen.window = SDL_CreateWindow("My Game", 0, 0, static_cast<int>(cssW), static_cast<int>(cssH),
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.screen.window) return fail("no canvas");
    if (!(g.screen.renderer = createRenderer(g.screen.window, software))) return fail("no renderer");
    g.frame = g.screen.outputSize();

    // The browser starts sound on the first touch (SDL resumes it then).
    std::unique_ptr<platform::MixerAudio> audio = platform::MixerAudio::open();
    platform::MixerAudio* mixer = audio.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(audio));

    g.session = std::make_unique<platform::Session>(g.input, g.screen.window, g.frame);
    // The browser's back button leaves the page by itself; the game's back
    // on the title screen has nothing to close.
    platform::installHostMethods(g.hostMethods, [] {});
    engine::HostMethods::set(&g.hostMethods);

    // The canvas's own show and hide on creation are no visit to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    platform::Options launch = *opts;
    if (!launch.seed) launch.seed = static_cast<uint32_t>(emscripten_get_now() * 1000.0);
    if (!platform::launchGame(launch, g.frame, args[0])) return 2;
    g.screen.makeDrawer();
    g.step = std::make_unique<platform::FrameStep>(
        g.screen, mixer, engine::Director::getInstance()->getAnimationInterval(), emscripten_get_now() / 1000.0);
    game = &g;
    // Each frame when the browser draws; main returns and the page lives on.
    emscripten_set_main_loop_arg(frame, &g, 0, false);
    return 0;
}
