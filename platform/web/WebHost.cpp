// The browser host: the game in a canvas that fills the page, one frame of
// the game each time the browser asks for a picture (the loop must give the
// browser its thread back every frame). Input, sound and the app's lifecycle
// go through the same session code as the desktop window.
//
// The page (page.js) gives the command line (the game's own options from its
// query string), puts the files into the file system as they arrive, and
// tells the host what only the page sees: hidden and shown, a touch the
// system cancelled, the WebGL context back after a loss. One more option is
// the browser's own: --renderer software|webgl, SDL's software renderer or
// WebGL (the default).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "platform/common/FrameStep.h"
#include "platform/common/GameInput.h"
#include "platform/common/Launch.h"
#include "platform/common/MixerAudio.h"
#include "platform/common/Options.h"
#include "platform/common/Screen.h"
#include "platform/common/WindowSession.h"

namespace {

// Where the page puts the game's files.
constexpr const char* kAssets = "/assets";

struct Game {
    platform::Screen screen;
    platform::EngineInput input;
    std::unique_ptr<platform::Session> session;
    std::unique_ptr<platform::FrameStep> step;
    engine::HostMethodTable hostMethods;
    engine::Size frame;
    bool software = false;                 // --renderer software
    bool restore = false;                  // the WebGL context came back: a new renderer
    std::set<SDL_FingerID> cancelled;      // fingers the system took away since the last frame
    const engine::Scene* scene = nullptr;  // the running scene the page was told of
    bool waiting = false;                  // the page shows that a scene waits for its files
    // The game's own work, for the page's figures: milliseconds spent in
    // frames that stepped the game, and how many there were.
    double workMs = 0;
    long workFrames = 0;
};

Game* game = nullptr;

// Calls the page's Module[name](text), if the page has that function.
EM_JS(void, tellPage, (const char* name, const char* text), {
    const f = Module[UTF8ToString(name)];
    if (f) f(text ? UTF8ToString(text) : undefined);
});

// The density of the files the page fetches (it tells it before main runs);
// 0 when it did not say.
int pageDensity = 0;

// The files the page has yet to fetch, by the names the game asks for (it
// tells them before main runs).
std::set<std::string>& comingFiles() {
    static std::set<std::string> files;
    return files;
}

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

SDL_Renderer* createRenderer(SDL_Window* window, bool software) {
    return SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
}

// The canvas is sized by the page (the screen less its safe areas); SDL
// follows it at the device's pixel ratio for WebGL. SDL's software renderer
// draws a picture of the canvas's CSS size, which must then be the canvas's
// own (the page stretches it to the screen).
SDL_Window* createWindow(bool software) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    return SDL_CreateWindow("My Game", 0, 0, static_cast<int>(cssW), static_cast<int>(cssH),
                            SDL_WINDOW_RESIZABLE | (software ? 0 : SDL_WINDOW_ALLOW_HIGHDPI));
}

// A lost WebGL context took the renderer's textures with it, and deleting
// what is left of it takes the canvas's input handlers too: a new window and
// renderer on the same canvas, and a session for them (the touches down are
// cancelled first, as when a window loses focus). The pictures are uploaded
// again as they are drawn.
void restoreRenderer(Game& g) {
    g.restore = false;
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    g.session->handle(lost);
    g.screen.dropDrawer();
    SDL_DestroyRenderer(g.screen.renderer);
    SDL_DestroyWindow(g.screen.window);
    g.screen.renderer = nullptr;
    g.screen.window = createWindow(g.software);
    if (g.screen.window) g.screen.renderer = createRenderer(g.screen.window, g.software);
    if (!g.screen.renderer) {
        std::fprintf(stderr, "mygame: no renderer after the context came back: %s\n", SDL_GetError());
        tellPage("stopped", nullptr);
        emscripten_cancel_main_loop();
        return;
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    g.session = std::make_unique<platform::Session>(g.input, g.screen.window, g.screen.outputSize());
    g.frame = {};
    resize(g);
}

// The page learns of each scene as it starts (its files come first) and
// shows its loading sign while a scene waits for its files.
void tellScene(Game& g) {
    engine::Director* director = engine::Director::getInstance();
    if (director->isWaitingForFiles() != g.waiting) {
        g.waiting = !g.waiting;
        tellPage("waiting", g.waiting ? "1" : "");
    }
    const engine::Scene* scene = director->getRunningScene();
    if (!scene || scene == g.scene) return;
    g.scene = scene;
    tellPage("sceneStarted", scene->layerClassName().c_str());
}

void frame(void* arg) {
    Game& g = *static_cast<Game*>(arg);
    const double begin = emscripten_get_now();
    if (g.restore) restoreRenderer(g);
    if (!g.screen.renderer) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            resize(g);
        g.session->handle(e);
    }
    // Touches the system cancelled (SDL never hears of those): after the
    // events, which may hold their start.
    for (SDL_FingerID finger : g.cancelled) g.session->cancelFinger(finger);
    g.cancelled.clear();
    const bool firstFrame = !g.step->drawn();
    const int steps = g.step->run(begin / 1000.0, g.session->inBackground());
    if (firstFrame && g.step->drawn()) EM_ASM({ if (Module.firstFrame) Module.firstFrame(); });
    if (steps > 0) {
        g.workMs += emscripten_get_now() - begin;
        ++g.workFrames;
    }
    tellScene(g);
}

// The game does not start: the page says so (the reason is on the console).
int refuse(int status) {
    tellPage("notStarted", nullptr);
    return status;
}

int fail(const char* what) {
    std::fprintf(stderr, "mygame: %s: %s\n", what, SDL_GetError());
    return refuse(1);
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
// The density the game reads its pictures at (the page fetches the files of
// the density it works out by the same rule).
EMSCRIPTEN_KEEPALIVE int mygame_density() {
    return game ? engine::TextureCache::getInstance()->density() : 0;
}
// The page was hidden (another tab, the phone's home screen) or shown: the
// app's background and foreground, as a minimised window's on a desktop. The
// page tells at once; the frames that would see SDL's own event stop while
// the page is hidden.
EMSCRIPTEN_KEEPALIVE void mygame_set_hidden(int hidden) {
    if (!game) return;
    if (hidden)
        game->session->enterBackground();
    else
        game->session->enterForeground();
}
// The system cancelled this touch (its identifier, SDL's finger id).
EMSCRIPTEN_KEEPALIVE void mygame_touch_cancelled(int identifier) {
    if (game) game->cancelled.insert(identifier);
}
// The density whose files the page fetches (before main runs).
EMSCRIPTEN_KEEPALIVE void mygame_page_density(int density) {
    pageDensity = density;
}
// A file the page has yet to fetch (before main runs).
EMSCRIPTEN_KEEPALIVE void mygame_coming(const char* file) {
    comingFiles().insert(file);
}
// A file the page fetched is in the file system, by the name the game asks
// for (a picture by its 1x name).
EMSCRIPTEN_KEEPALIVE void mygame_arrived(const char* file) {
    engine::FileUtils::getInstance()->arrived(file);
}
// The WebGL context is back after a loss.
EMSCRIPTEN_KEEPALIVE void mygame_context_restored() {
    if (game) game->restore = true;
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
        return refuse(2);
    }
    if (opts->assetsDir.empty()) opts->assetsDir = kAssets;
    // The trace goes to the console, one line a message, as the headless
    // runner writes it to stdout.
    if (opts->trace) engine::setTraceSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");
    static Game g;
    if (!(g.screen.window = createWindow(software))) return fail("no canvas");
    g.screen.renderer = createRenderer(g.screen.window, software);
    if (!g.screen.renderer && !software) {
        // No WebGL after all (the page asks for the software renderer when
        // it finds none): SDL's software renderer, on a window of its size.
        SDL_DestroyWindow(g.screen.window);
        software = true;
        if (!(g.screen.window = createWindow(true))) return fail("no canvas");
        g.screen.renderer = createRenderer(g.screen.window, true);
    }
    if (!g.screen.renderer) return fail("no renderer");
    g.software = software;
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

    // The files the page has yet to fetch: a scene made before its own are
    // there waits for them.
    engine::FileUtils::getInstance()->setComing(std::move(comingFiles()));

    platform::Options launch = *opts;
    if (!launch.seed) launch.seed = static_cast<uint32_t>(emscripten_get_now() * 1000.0);
    // The page chose the files' density from the canvas before SDL chose a
    // renderer; where SDL fell back to its software one the frame's rule
    // would ask for files the page never fetches, so the page's density holds.
    if (!platform::launchGame(launch, g.frame, args[0], pageDensity)) return refuse(2);
    g.screen.makeDrawer();
    g.step = std::make_unique<platform::FrameStep>(
        g.screen, mixer, engine::Director::getInstance()->getAnimationInterval(), emscripten_get_now() / 1000.0);
    game = &g;
    // Each frame when the browser draws; main returns and the page lives on.
    emscripten_set_main_loop_arg(frame, &g, 0, false);
    return 0;
}
