// The whole game, played as the demo plays it: the longest frame of each
// scene change (wall and main-thread CPU time), and resident memory over one
// playthrough and over many.
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/Figures.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace bench {

namespace {

std::string runningScene() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    return s ? s->layerClassName() : std::string("-");
}

struct Fade {
    std::string from, to;
    double longest = 0;      // seconds of wall time, the whole frame
    double longestCpu = 0;   // seconds of the main thread's CPU time, the whole frame
    double longestOurs = 0;  // wall time but SDL's rasterising: input, update, drawing handed to SDL, uploads
    int frames = 0;
    int over = 0;  // frames of more than a 60 Hz frame's time
};

constexpr double kFrameBudget = 1.0 / 60;

// One playthrough from the title screen back to it, every frame of a fade
// drawn and every `drawEvery`-th of the rest. Returns the scene changes; a
// frame belongs to one from the frame that asks for it to the frame that
// ends it. A frame is timed whole (wall and the main thread's CPU), and
// without SDL's rasterising of what it drew.
std::vector<Fade> playthrough(Game& game, engine::Size frame, int drawEvery, bool drawFades, double* totalSeconds) {
    if (!game.launch({}, frame)) std::exit(2);
    SoftwareTarget target;
    engine::DrawList list;
    RoutePlayer player(routeFile("whole_game.steps"));
    auto* director = engine::Director::getInstance();
    std::vector<Fade> fades;
    const Clock::time_point begin = Clock::now();
    for (long n = 0;; ++n) {
        const bool wasFading = director->isFading();
        const std::string before = wasFading ? std::string() : runningScene();
        const double cpuStart = threadCpuSeconds();
        const Clock::time_point start = Clock::now();
        if (!player.frame()) break;
        double ours = secondsSince(start);
        if (n % drawEvery == 0 || (drawFades && (director->isFading() || wasFading))) {
            // SDL's software renderer rasterises as it is handed each batch,
            // so the frame is first built (uploads included) and then drawn.
            target.build(list);
            ours = secondsSince(start);
            target.draw();
        }
        const double took = secondsSince(start);
        const double cpu = threadCpuSeconds() - cpuStart;
        const bool fading = director->isFading();
        if (!wasFading && fading) fades.push_back({before, runningScene()});
        if ((wasFading || fading) && !fades.empty()) {
            Fade& f = fades.back();
            f.longest = std::max(f.longest, took);
            f.longestCpu = std::max(f.longestCpu, cpu);
            f.longestOurs = std::max(f.longestOurs, ours);
            ++f.frames;
            if (took > kFrameBudget) ++f.over;
        }
    }
    if (totalSeconds) *totalSeconds = secondsSince(begin);
    if (player.failed()) {
        std::fprintf(stderr, "bench: the whole game's route failed\n");
        std::exit(2);
    }
    return fades;
}

}  // namespace

// Each repetition a fresh process (bench/run starts them): the first visit
// to a scene is the one that decodes its pictures.
int sceneChanges() {
    Game game;
    double total = 0;
    const std::vector<Fade> fades = playthrough(game, kFrame, 30, true, &total);
    // One line a change, words bench/run reads by position.
    for (const Fade& f : fades)
        std::printf("fade %-22s %-22s frames %3d over %2d wall_ms %6.2f cpu_ms %6.2f ours_ms %6.2f\n", f.from.c_str(),
                    f.to.c_str(), f.frames, f.over, f.longest * 1000, f.longestCpu * 1000, f.longestOurs * 1000);
    std::printf("playthrough: %zu scene changes, %.1f s, peak resident %.1f MB\n", fades.size(), total,
                static_cast<double>(peakResidentBytes()) / (1 << 20));
    return 0;
}

// A tall phone's frame, where the pictures come at 2x: the whole game drawn
// from them, then again from the 1x pictures alone, in one process. The
// peak resident memory is read before the second round; the longest frame
// of any scene change in each round gives their ratio.
int denseSceneChanges(engine::Size frame) {
    Game game;
    auto worst = [](const std::vector<Fade>& fades) {
        double longest = 0;
        for (const Fade& f : fades) longest = std::max(longest, f.longest);
        return longest;
    };
    const int density = [&] {
        if (!game.launch({}, frame)) std::exit(2);
        return engine::TextureCache::getInstance()->density();
    }();
    const std::vector<Fade> dense = playthrough(game, frame, 30, true, nullptr);
    const long peak = peakResidentBytes();
    engine::Director::reset();
    engine::TextureCache::getInstance()->limitDensity(1);
    const std::vector<Fade> plain = playthrough(game, frame, 30, true, nullptr);
    engine::TextureCache::getInstance()->limitDensity(engine::kMaxPictureDensity);
    for (size_t i = 0; i < dense.size() && i < plain.size(); ++i)
        std::printf("fade %-22s -> %-22s longest %6.2f ms at %dx, %6.2f ms at 1x\n", dense[i].from.c_str(),
                    dense[i].to.c_str(), dense[i].longest * 1000, density, plain[i].longest * 1000);
    std::printf("result: dense_peak_mb %.1f\n", static_cast<double>(peak) / (1 << 20));
    std::printf("result: dense_change_ms %.2f plain_change_ms %.2f ratio %.3f\n", worst(dense) * 1000,
                worst(plain) * 1000, worst(dense) / worst(plain));
    return 0;
}

// Many playthroughs in one process: resident memory between them (the
// director reset), the first ten against the last ten, a median each, as a
// single reading moves by a megabyte or two with what malloc keeps around.
int memoryGrowth(int playthroughs, int drawEvery) {
    Game game;
    std::vector<double> resident;
    for (int i = 1; i <= playthroughs; ++i) {
        playthrough(game, kFrame, drawEvery, false, nullptr);
        engine::Director::reset();
        // The decoding workers may still be on a picture the last scene
        // asked for; their buffers are not what the figure is about.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        resident.push_back(static_cast<double>(residentBytes()) / (1 << 20));
        if (i == 1 || i % 10 == 0) std::printf("after %3d playthroughs: %.2f MB resident\n", i, resident.back());
        std::fflush(stdout);
    }
    const size_t n = std::min<size_t>(10, resident.size());
    const double first = median({resident.begin(), resident.begin() + static_cast<long>(n)});
    const double last = median({resident.end() - static_cast<long>(n), resident.end()});
    std::printf("result: growth_mb %.3f (%zu playthroughs: %.2f MB over the first %zu, %.2f MB over the last)\n",
                last - first, resident.size(), first, n, last);
    std::printf("result: peak_mb %.1f\n", static_cast<double>(peakResidentBytes()) / (1 << 20));
    return 0;
}

}  // namespace bench
