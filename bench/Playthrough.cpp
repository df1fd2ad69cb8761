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
    // The CPU time of the frame of longestCpu before it was drawn (input,
    // update, the making of new scenes).
    double longestCpuUpdate = 0;
    int frames = 0;
    int over = 0;  // frames of more than a 60 Hz frame's time
};

constexpr double kFrameBudget = 1.0 / 60;

// How a playthrough is drawn: every `drawEvery`-th frame and, with
// `drawFades`, every frame of a fade; with `apart`, each drawn frame is built
// into a list first (so its time without SDL's rasterising is known) and then
// drawn, else drawn as a host draws it. `frames` gathers the main thread's
// CPU time of every drawn frame.
struct Drawing {
    int drawEvery = 30;
    bool drawFades = true;
    bool apart = true;
    std::vector<double>* frames = nullptr;
};

// One playthrough from the title screen back to it, drawn as `how` says.
// Returns the scene changes; a frame belongs to one from the frame that asks
// for it to the frame that ends it. A frame is timed whole (wall and the
// main thread's CPU), and without SDL's rasterising of what it drew.
std::vector<Fade> playthrough(Game& game, engine::Size frame, const Drawing& how, double* totalSeconds = nullptr) {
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
        const double update = threadCpuSeconds() - cpuStart;
        const bool drawn = n % how.drawEvery == 0 || (how.drawFades && (director->isFading() || wasFading));
        if (drawn && how.apart) {
            // SDL's software renderer rasterises as it is handed each batch,
            // so the frame is first built (uploads included) and then drawn.
            target.build(list);
            ours = secondsSince(start);
        }
        if (drawn) target.draw();
        const double took = secondsSince(start);
        const double cpu = threadCpuSeconds() - cpuStart;
        if (drawn && how.frames) how.frames->push_back(cpu);
        const bool fading = director->isFading();
        if (!wasFading && fading) fades.push_back({before, runningScene()});
        if ((wasFading || fading) && !fades.empty()) {
            Fade& f = fades.back();
            f.longest = std::max(f.longest, took);
            if (cpu > f.longestCpu) f.longestCpu = cpu, f.longestCpuUpdate = update;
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
    const std::vector<Fade> fades = playthrough(game, kFrame, {}, &total);
    // One line a change, words bench/run reads by position.
    for (const Fade& f : fades)
        std::printf("fade %-22s %-22s frames %3d over %2d wall_ms %6.2f cpu_ms %6.2f ours_ms %6.2f\n", f.from.c_str(),
                    f.to.c_str(), f.frames, f.over, f.longest * 1000, f.longestCpu * 1000, f.longestOurs * 1000);
    std::printf("playthrough: %zu scene changes, %.1f s, peak resident %.1f MB\n", fades.size(), total,
                static_cast<double>(peakResidentBytes()) / (1 << 20));
    return 0;
}

// A tall phone's frame, where the pictures come dense: the whole game drawn
// from them and from the 1x pictures alone, in one process, in that order
// or with `plainFirst` the other, both resampled to the screen's size as the
// window host draws them. The peak resident memory is read after the dense
// round (the 1x one holds less); the ratio is that of the main thread's CPU
// time in the longest frame of each scene change, summed over every change.
int denseSceneChanges(engine::Size frame, bool plainFirst) {
    Game game;
    auto sum = [](const std::vector<Fade>& fades) {
        double total = 0;
        for (const Fade& f : fades) total += f.longestCpu;
        return total;
    };
    const int density = [&] {
        if (!game.launch({}, frame)) std::exit(2);
        return engine::TextureCache::getInstance()->density();
    }();
    auto round = [&](int most) {
        engine::Director::reset();
        engine::TextureCache::getInstance()->limitDensity(most);
        std::vector<Fade> fades = playthrough(game, frame, {});
        engine::TextureCache::getInstance()->limitDensity(engine::kMaxPictureDensity);
        return fades;
    };
    std::vector<Fade> dense, plain;
    if (plainFirst) plain = round(1);
    dense = round(engine::kMaxPictureDensity);
    const long peak = peakResidentBytes();
    if (!plainFirst) plain = round(1);
    if (dense.size() != plain.size() || dense.empty()) {
        std::fprintf(stderr, "bench: %zu scene changes from the dense pictures, %zu from the 1x ones\n", dense.size(),
                     plain.size());
        return 2;
    }
    for (size_t i = 0; i < dense.size(); ++i)
        std::printf("fade %-22s -> %-22s longest %6.2f ms CPU at %dx, %6.2f ms at 1x\n", dense[i].from.c_str(),
                    dense[i].to.c_str(), dense[i].longestCpu * 1000, density, plain[i].longestCpu * 1000);
    std::printf("result: dense_peak_mb %.1f\n", static_cast<double>(peak) / (1 << 20));
    std::printf("result: dense_change_ms %.2f plain_change_ms %.2f ratio %.3f\n", sum(dense) * 1000,
                sum(plain) * 1000, sum(dense) / sum(plain));
    return 0;
}

// A phone's frame in software, drawn as the window host draws it (every
// frame of the whole game, or every `drawEvery`-th and every one of a
// fade): the main thread's CPU time of each drawn frame, their median and
// 99th percentile, the worst frame of each scene change and the ten worst
// of all; then the peak resident memory.
int phoneFrames(engine::Size frame, int drawEvery) {
    Game game;
    std::vector<double> frames;
    Drawing how;
    how.drawEvery = std::max(1, drawEvery);
    how.apart = false;
    how.frames = &frames;
    const std::vector<Fade> fades = playthrough(game, frame, how);
    for (const Fade& f : fades)
        std::printf("change %-22s %-22s frames %3d cpu_ms %6.2f wall_ms %6.2f (of the cpu_ms before drawing %.2f)\n",
                    f.from.c_str(), f.to.c_str(), f.frames, f.longestCpu * 1000, f.longest * 1000,
                    f.longestCpuUpdate * 1000);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty() || fades.empty()) {
        std::fprintf(stderr, "bench: the playthrough drew no frame or changed no scene\n");
        return 2;
    }
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > kFrameBudget; });
    double worstChange = 0;
    for (const Fade& f : fades) worstChange = std::max(worstChange, f.longestCpu);
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    std::printf("worst frames (ms CPU):");
    for (size_t i = sorted.size(); i > 0 && i + 10 > sorted.size(); --i) std::printf(" %.2f", sorted[i - 1] * 1000);
    std::printf("\n");
    std::printf("result: phone_frames %zu over %ld median_ms %.3f p99_ms %.3f change_ms %.3f\n", frames.size(),
                static_cast<long>(over), median(frames) * 1000, p99 * 1000, worstChange * 1000);
    std::printf("result: peak_mb %.1f\n", static_cast<double>(peakResidentBytes()) / (1 << 20));
    return 0;
}

// Many playthroughs in one process: resident memory between them (the
// director reset), the first ten against the last ten, a median each, as a
// single reading moves by a megabyte or two with what malloc keeps around.
int memoryGrowth(int playthroughs, int drawEvery) {
    Game game;
    std::vector<double> resident;
    for (int i = 1; i <= playthroughs; ++i) {
        Drawing how;
        how.drawEvery = drawEvery;
        how.drawFades = false;
        playthrough(game, kFrame, how);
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
