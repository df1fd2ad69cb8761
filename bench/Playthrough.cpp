// The whole game, played as the demo plays it: the longest frame of each
// scene change, and resident memory over one playthrough and over many.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/Figures.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace bench {

namespace {

std::string runningScene() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    return s ? s->layerClassName() : std::string("-");
}

struct Fade {
    std::string from, to;
    double longest = 0;  // seconds
    double longestDraw = 0;  // of that frame, the drawing
    int frames = 0;
};

// One playthrough from the title screen back to it, every frame drawn (or
// every `drawEvery`-th). Returns the scene changes; a frame belongs to one
// from the frame that asks for it to the frame that ends it.
std::vector<Fade> playthrough(Game& game, engine::Size frame, int drawEvery, double* totalSeconds) {
    if (!game.launch({}, frame)) std::exit(2);
    SoftwareTarget target;
    RoutePlayer player(routeFile("whole_game.steps"));
    auto* director = engine::Director::getInstance();
    std::vector<Fade> fades;
    const Clock::time_point begin = Clock::now();
    for (long n = 0;; ++n) {
        const bool wasFading = director->isFading();
        const std::string before = wasFading ? std::string() : runningScene();
        const Clock::time_point start = Clock::now();
        if (!player.frame()) break;
        const Clock::time_point drawStart = Clock::now();
        if (n % drawEvery == 0 || director->isFading() || wasFading) target.draw();
        const double took = secondsSince(start), drew = secondsSince(drawStart);
        const bool fading = director->isFading();
        if (!wasFading && fading) fades.push_back({before, runningScene()});
        if ((wasFading || fading) && !fades.empty()) {
            if (took > fades.back().longest) {
                fades.back().longest = took;
                fades.back().longestDraw = drew;
            }
            ++fades.back().frames;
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
int sceneChanges(bool) {
    Game game;
    double total = 0;
    const std::vector<Fade> fades = playthrough(game, kFrame, 30, &total);
    double longest = 0;
    std::string where;
    for (const Fade& f : fades) {
        std::printf("fade %-22s -> %-22s %3d frames, longest %7.2f ms (drawing %.2f ms)\n", f.from.c_str(),
                    f.to.c_str(), f.frames, f.longest * 1000, f.longestDraw * 1000);
        if (f.longest > longest) longest = f.longest, where = f.from + " -> " + f.to;
    }
    std::printf("result: fade_longest_ms %.3f %s\n", longest * 1000, where.c_str());
    std::printf("result: playthrough_peak_mb %.1f\n", static_cast<double>(peakResidentBytes()) / (1 << 20));
    std::printf("playthrough: %zu scene changes, %.1f s\n", fades.size(), total);
    return 0;
}

// Many playthroughs in one process; resident memory after the first and
// after the last (between playthroughs, with the director reset).
int memoryGrowth(int playthroughs, int drawEvery) {
    Game game;
    const engine::Size small{192, 256};  // the 3:4 layout, cheap to draw: pictures are uploaded all the same
    double first = 0, last = 0;
    for (int i = 1; i <= playthroughs; ++i) {
        playthrough(game, small, drawEvery, nullptr);
        engine::Director::reset();
        const double mb = static_cast<double>(residentBytes()) / (1 << 20);
        if (i == 1) first = mb;
        last = mb;
        if (i == 1 || i % 10 == 0) std::printf("after %3d playthroughs: %.2f MB resident\n", i, mb);
        std::fflush(stdout);
    }
    std::printf("result: growth_mb %.3f\n", last - first);
    std::printf("result: peak_mb %.1f\n", static_cast<double>(peakResidentBytes()) / (1 << 20));
    return 0;
}

}  // namespace bench
