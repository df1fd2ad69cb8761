/*
 * Runs the game inside the benchmark process and gives the benchmarks ways to drive, draw and
 * measure it. Launching resets the director and starts a scene; script steps then advance that
 * shared director one frame at a time, and an offscreen target draws whatever it currently shows.
 * A frame can be drawn directly, or recorded into a draw list and replayed through plain SDL calls
 * for comparison. The target takes its size from the director's view, so launch first. The rest
 * reads CPU time, memory and scene load.
 */
#include "bench/BenchGame.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "platform/common/Launch.h"
#include "platform/common/Options.h"

namespace bench {

const Paths& paths() {
    static const Paths p{MYGAME_ASSET_DIR, MYGAME_DEMO_DIR};
    return p;
}

Game::Game() {
    // The host's methods do nothing here; their lines would only fill the output.
    for (const char* name : {"showInterstitial", "OpenMoreGame", "openRateGame", "BackButtonClicked"})
        host_.add(platform::kHostClass, name, "()V", [] {});
    engine::HostMethods::set(&host_);
    engine::setLogSink([](const std::string&) {});
    engine::AudioEngine::getInstance()->setBackend(nullptr);
}

Game::~Game() {
    engine::Director::reset();
    // The global table points at host_, a member of this object, so it has to be cleared before
    // host_ is destroyed.
    engine::HostMethods::set(nullptr);
    engine::setLogSink(nullptr);
}

bool Game::launch(const std::string& scene, engine::Size frame) {
    engine::Director::reset();
    platform::Options opts;
    opts.headless = true;
    opts.assetsDir = paths().assets;
    opts.scene = scene;
    opts.seed = 1;
    return platform::launchGame(opts, frame, "mygame");
}

namespace {

// The error is taken by reference so that it shows what the parser wrote, even though both are
// arguments of the same call.
std::vector<platform::ScriptCommand> orExit(std::optional<std::vector<platform::ScriptCommand>> steps,
                                            const platform::ScriptError& error) {
    if (!steps) {
        std::fprintf(stderr, "bench: %s:%d: %s\n", error.file.c_str(), error.line, error.message.c_str());
        std::exit(2);
    }
    return std::move(*steps);
}

}  // namespace

std::vector<platform::ScriptCommand> routeFile(const std::string& relativeToDemo) {
    platform::ScriptError error;
    return orExit(platform::loadScript(paths().demo + "/" + relativeToDemo, error), error);
}

std::vector<platform::ScriptCommand> routeText(const std::string& text) {
    platform::ScriptError error;
    return orExit(platform::parseScript(text, error, "bench"), error);
}

RoutePlayer::RoutePlayer(std::vector<platform::ScriptCommand> steps) : runner_("route", "") {
    runner_.load(std::move(steps));
}

bool RoutePlayer::frame() {
    // The runner answers with the number of frames to play before its next step. If it returns 6,
    // this call and the next five each run one frame, and the seventh asks again. Zero ends the
    // route.
    if (owed_ == 0) owed_ = runner_.step();
    if (owed_ == 0) return false;
    engine::Director::getInstance()->mainLoop(kFrameSeconds);
    --owed_;
    return true;
}

SoftwareTarget::SoftwareTarget() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : kFrame;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame.width), static_cast<int>(frame.height), 32,
                                              engine::screenPixelFormat());
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    // Also catches a failed surface, since sdl_ is left null then.
    if (!sdl_) {
        std::fprintf(stderr, "bench: no software renderer: %s\n", SDL_GetError());
        std::exit(2);
    }
    renderer_ = std::make_unique<engine::Renderer>(sdl_, view ? view->getScale() : 1.0f, frame.height,
                                                   engine::screenPixelFormat());
    renderer_->setFrame(surface_);
}

SoftwareTarget::~SoftwareTarget() {
    renderer_.reset();  // with its textures, before the SDL renderer
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void SoftwareTarget::draw() {
    engine::Director::getInstance()->drawScene(*renderer_);
    // Runs whatever SDL still has queued, so a timer around this call includes the rasterising.
    SDL_RenderFlush(sdl_);
}

void SoftwareTarget::settle() {
    engine::TextureCache::getInstance()->waitForWorkers();
    // The limit of 1000 draws keeps this from looping forever if pictures stay pending.
    for (int i = 0; i < 1000 && engine::Director::getInstance()->hasPicturesToUploadSoon(); ++i) draw();
}

void SoftwareTarget::build(engine::DrawList& list) {
    renderer_->recordInto(&list);
    engine::Director::getInstance()->drawScene(*renderer_);
    // Recording has to be switched off again, or the next draw() would go into the caller's list,
    // which may be gone by then.
    renderer_->recordInto(nullptr);
}

void SoftwareTarget::submit(const engine::DrawList& list) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    const SDL_Rect* clip = nullptr;
    for (const engine::DrawList::Batch& b : list.batches) {
        const SDL_Rect* want = b.clipped ? &b.clip : nullptr;
        // The clip is set only when it changes: two unclipped batches match as null pointers, and
        // separate rectangles with equal values match by content.
        if (want != clip && (!want || !clip || !SDL_RectEquals(want, clip))) SDL_RenderSetClipRect(sdl_, want);
        clip = want;
        if (b.kind != engine::DrawList::Batch::Kind::Triangles) {
            // The same rotated copies and the same blending into the frame as ours.
            engine::Renderer::submitBatch(sdl_, b, surface_, list.stamps.data());
            continue;
        }
        if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
        SDL_RenderGeometry(sdl_, b.texture, list.vertices.data() + b.firstVertex, b.vertexCount,
                           list.indices.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderFlush(sdl_);
}

namespace {

void count(const engine::Node& node, Busyness& b) {
    ++b.nodes;
    b.actions += static_cast<int>(node.getNumberOfRunningActions());
    if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(&node))
        b.particles += static_cast<int>(p->getParticleCount());
    for (const auto& child : node.getChildren()) count(*child, b);
}

}  // namespace

Busyness busyness(const engine::DrawList& built) {
    Busyness b;
    auto* director = engine::Director::getInstance();
    // Either scene may be null; when both exist, their loads are added together.
    for (engine::Scene* scene : {director->getOutgoingScene(), director->getRunningScene()})
        if (scene) count(*scene, b);
    b.quads = static_cast<int>(built.quads());
    return b;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    // The file counts in pages: 2,500 resident pages of 4,096 bytes give 10,240,000. If it cannot
    // be opened, the result is 0.
    return resident * sysconf(_SC_PAGESIZE);
}

long peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this peak in kilobytes.
    return usage.ru_maxrss * 1024L;
}

// Sorts its own copy, leaving the caller's order alone. For 4, 1, 3, 2 the middle pair is 2 and 3,
// giving 2.5; an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench
