// Frame cost of every scene at its busiest moment, and of the dress-up scene
// after a thousand taps, with Google Benchmark. Each figure is the median of
// repetitions interleaved at random, so a drift of the machine's speed falls
// on all of them alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/Figures.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace bench {

namespace {

// Frames of update timed up to and including the busiest one.
constexpr int kUpdateFrames = 10;

// A scene and the route that plays it from its first frame.
struct SceneRoute {
    std::string scene;
    std::string route;  // relative to demo/
    int busiest = 0;    // frames into the route
    Busyness load;
};

// Every scene that has a route of its own; the map, which has one per visit,
// by its way to level 1.
std::vector<SceneRoute> sceneRoutes() {
    std::vector<SceneRoute> out;
    for (const auto& entry : std::filesystem::directory_iterator(paths().demo + "/route")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".steps" || name.find('-') != std::string::npos) continue;
        out.push_back({name, "route/" + name + ".steps", 0, {}});
    }
    out.push_back({"Level_Screen", "route/Level_Screen-to-level-1.steps", 0, {}});
    std::sort(out.begin(), out.end(), [](const SceneRoute& a, const SceneRoute& b) { return a.scene < b.scene; });
    return out;
}

bool sceneIsShown(const std::string& scene) {
    auto* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    return !director->isFading() && running && running->layerClassName() == scene;
}

// Plays the route while the scene is on screen and keeps the frame with the
// most quads drawn, actions running and particles alive.
void findBusiest(Game& game, SoftwareTarget& target, SceneRoute& s) {
    if (!game.launch(s.scene)) std::exit(2);
    RoutePlayer player(routeFile(s.route));
    engine::DrawList list;
    for (int frame = 1; player.frame() && sceneIsShown(s.scene); ++frame) {
        target.build(list);
        const Busyness b = busyness(list);
        if (b.score() > s.load.score()) {
            s.load = b;
            s.busiest = frame;
        }
    }
    if (player.failed()) {
        std::fprintf(stderr, "bench: the route %s failed\n", s.route.c_str());
        std::exit(2);
    }
}

void playFrames(RoutePlayer& player, int frames) {
    for (int i = 0; i < frames; ++i) player.frame();
}

void registerScene(Game& game, const SceneRoute& s) {
    const int before = std::max(0, s.busiest - kUpdateFrames);
    const int timed = s.busiest - before;
    auto* update = benchmark::RegisterBenchmark(("update/" + s.scene).c_str(), [&game, s, before](benchmark::State& st) {
        game.launch(s.scene);
        RoutePlayer player(routeFile(s.route));
        playFrames(player, before);
        for (auto _ : st) player.frame();
    });
    update->Iterations(std::max(1, timed));

    auto at = [&game, s](RoutePlayer& player) {
        game.launch(s.scene);
        playFrames(player, s.busiest);
    };
    benchmark::RegisterBenchmark(("build/" + s.scene).c_str(), [at, s](benchmark::State& st) {
        RoutePlayer player(routeFile(s.route));
        at(player);
        SoftwareTarget target;
        engine::DrawList list;
        target.build(list);  // uploads the textures
        for (auto _ : st) target.build(list);
        st.counters["quads"] = static_cast<double>(list.quads());
        st.counters["batches"] = static_cast<double>(list.batches.size());
    });
    // Our draw and the floor in turns, so both see the same machine; the
    // time is ours, the floor's is a counter.
    auto* draw = benchmark::RegisterBenchmark(("draw/" + s.scene).c_str(), [at, s](benchmark::State& st) {
        RoutePlayer player(routeFile(s.route));
        at(player);
        SoftwareTarget target;
        engine::DrawList list;
        target.build(list);
        target.submit(list);
        target.draw();
        target.settle();
        double ours = 0, floor = 0;
        bool oursFirst = true;
        for (auto _ : st) {
            for (int turn = 0; turn < 2; ++turn) {
                const Clock::time_point start = Clock::now();
                if (oursFirst == (turn == 0)) {
                    target.draw();
                    const double took = secondsSince(start);
                    ours += took;
                    st.SetIterationTime(took);
                } else {
                    target.submit(list);
                    floor += secondsSince(start);
                }
            }
            oursFirst = !oursFirst;
        }
        st.counters["floor_us"] = benchmark::Counter(floor * 1e6, benchmark::Counter::kAvgIterations);
        st.counters["ratio"] = ours / floor;
    });
    draw->UseManualTime();
}

// The dress-up scene after `taps` taps on the shirt button, once the bursts
// of the taps are over: whole frames, update, drawing and SDL's rasterising,
// over enough of them that the two states compare steadily (both show the
// same pictures, so whatever grows with the taps is the difference).
void registerDressUp(Game& game, int taps) {
    benchmark::RegisterBenchmark(("dressup/taps:" + std::to_string(taps)).c_str(), [&game, taps](benchmark::State& st) {
        game.launch("LevelScene6");
        std::string steps;
        for (int i = 0; i < taps; ++i) steps += "tap 157 178\nwait 0.1\n";
        steps += "wait 3\n";
        RoutePlayer player(routeText(steps));
        while (player.frame()) {
        }
        SoftwareTarget target;
        engine::DrawList list;
        target.build(list);
        st.counters["nodes"] = busyness(list).nodes;
        st.counters["quads"] = static_cast<double>(list.quads());
        target.draw();
        for (auto _ : st) {
            engine::Director::getInstance()->mainLoop(kFrameSeconds);
            target.draw();
        }
    })->MinTime(0.25);
}

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;  // microseconds
    std::map<std::string, double> cpuMedians;  // microseconds of this thread's CPU time
    std::map<std::string, double> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            const std::string name = r.run_name.function_name;
            medians[name] = r.GetAdjustedRealTime();
            cpuMedians[name] = r.GetAdjustedCPUTime();
            for (const auto& [key, c] : r.counters) counters[name + "." + key] = c.value;
        }
    }
};

}  // namespace

// A scene's busiest frame, as a plain list of sprites for the naive program
// (bench/naive_draw.c): one line a picture as the scene drew it,
//   FILE SX SY SW SH  CX CY W H  ANGLE FLIP  R G B A
// its source rectangle, its centre and size in pixels, its rotation in
// degrees (clockwise on screen), whether it is mirrored, its colour.
// Pictures without a file (text) are left out. Then our whole frame of it,
// drawn the way the naive program draws its own: the median main-thread
// CPU time of plain repeated frames. Returns it in microseconds.
double exportFrame(Game& game, const SceneRoute& s, const std::string& path) {
    game.launch(s.scene);
    RoutePlayer player(routeFile(s.route));
    playFrames(player, s.busiest);
    SoftwareTarget target;
    engine::DrawList list;
    target.build(list);
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "bench: cannot write %s\n", path.c_str());
        std::exit(2);
    }
    std::fprintf(out, "frame %d %d\n", static_cast<int>(kFrame.width), static_cast<int>(kFrame.height));
    int sprites = 0;
    for (const engine::DrawList::Sprite& sprite : list.sprites) {
        const std::string& file = sprite.picture->name();
        if (file.empty()) continue;
        ++sprites;
        // Corners in the renderer's order: bottom left, bottom right, top right, top left.
        const SDL_FPoint p0 = sprite.corners[0], p1 = sprite.corners[1], p2 = sprite.corners[2],
                         p3 = sprite.corners[3];
        const float w = std::hypot(p1.x - p0.x, p1.y - p0.y), h = std::hypot(p3.x - p0.x, p3.y - p0.y);
        // A mirrored picture is flipped, and turned by its reversed bottom edge.
        const float turn = (p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x);
        const float sign = turn > 0 ? -1.0f : 1.0f;
        const double angle = std::atan2(sign * (p1.y - p0.y), sign * (p1.x - p0.x)) * 180 / M_PI;
        const engine::Rect& src = sprite.source;
        std::fprintf(out, "%s %g %g %g %g %g %g %g %g %g %d %d %d %d %d\n", file.c_str(), src.origin.x, src.origin.y,
                     src.size.width, src.size.height, (p0.x + p2.x) / 2, (p0.y + p2.y) / 2, w, h, angle,
                     turn > 0 ? 1 : 0, sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a);
    }
    std::fclose(out);
    target.draw();  // whatever is made on a first draw is made
    target.settle();
    std::vector<double> frames;
    for (int i = 0; i < 200; ++i) {
        const double start = threadCpuSeconds();
        target.draw();
        frames.push_back((threadCpuSeconds() - start) * 1e6);
    }
    std::printf("scene %s frame %d: %d sprites\n", s.scene.c_str(), s.busiest, sprites);
    return median(frames);
}

// The busiest frame of one scene, for the naive program, and our own frame
// of it: one round of heaviest_vs_naive (bench/run starts the two programs
// in turns).
int heaviestFrame(const std::string& scene, const std::string& path) {
    Game game;
    std::vector<SceneRoute> scenes = sceneRoutes();
    const auto it = std::find_if(scenes.begin(), scenes.end(), [&](const SceneRoute& s) { return s.scene == scene; });
    if (it == scenes.end()) {
        std::fprintf(stderr, "bench: no route plays scene %s\n", scene.c_str());
        return 2;
    }
    {
        if (!game.launch()) return 2;
        SoftwareTarget target;
        findBusiest(game, target, *it);
    }
    std::printf("ours-us %.1f\n", exportFrame(game, *it, path));
    return 0;
}

int frameCost(int argc, char** argv, bool quick) {
    Game game;
    std::vector<SceneRoute> scenes = sceneRoutes();
    {
        if (!game.launch()) return 2;
        SoftwareTarget target;
        for (SceneRoute& s : scenes) findBusiest(game, target, s);
    }
    for (const SceneRoute& s : scenes) registerScene(game, s);
    // The first tap against the first tap and a thousand more: the shirt
    // cycle has 20 pictures, so both show the same ones.
    registerDressUp(game, 1);
    registerDressUp(game, 1001);

    std::vector<char*> args(argv, argv + argc);
    std::string reps = std::string("--benchmark_repetitions=") + (quick ? "3" : "9");
    std::string minTime = std::string("--benchmark_min_time=") + (quick ? "0.02" : "0.1");
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string unit = "--benchmark_time_unit=us";
    std::vector<std::string> extra{reps, minTime, interleave, aggregates, unit};
    std::vector<char*> all{args.begin(), args.begin() + 1};
    for (std::string& e : extra) all.push_back(e.data());
    all.insert(all.end(), args.begin() + 1, args.end());
    int n = static_cast<int>(all.size());
    benchmark::Initialize(&n, all.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // One line a scene, then the figures.
    std::printf("\n%-22s %6s %6s %6s %9s %9s %9s %9s %7s %9s\n", "scene", "frame", "quads", "acts", "upd_cpu_us",
                "bld_cpu_us", "draw_us", "floor_us", "ratio", "ours_ms");
    double worstRatio = 0, worstCpu = 0;
    std::string worstRatioScene, worstCpuScene;
    for (const SceneRoute& s : scenes) {
        const auto& m = collector.medians;
        if (!m.contains("draw/" + s.scene) || !m.contains("update/" + s.scene) || !m.contains("build/" + s.scene))
            continue;
        // Update and building are ours alone: judged by this thread's CPU
        // time, which a busy machine disturbs far less than the wall clock
        // (a frame or two are timed after a scene's launch).
        const auto& c = collector.cpuMedians;
        const double update = c.at("update/" + s.scene), build = c.at("build/" + s.scene);
        const double draw = m.at("draw/" + s.scene), floor = collector.counters["draw/" + s.scene + ".floor_us"];
        const double ratio = collector.counters["draw/" + s.scene + ".ratio"], cpu = (update + build) / 1000;
        std::printf("%-22s %6d %6d %6d %9.2f %9.2f %9.1f %9.1f %7.3f %9.4f\n", s.scene.c_str(), s.busiest,
                    s.load.quads, s.load.actions, update, build, draw, floor, ratio, cpu);
        if (ratio > worstRatio) worstRatio = ratio, worstRatioScene = s.scene;
        if (cpu > worstCpu) worstCpu = cpu, worstCpuScene = s.scene;
    }
    figure("draw_vs_floor", worstRatio, "x", "<=1.1", worstRatio <= 1.1, "worst: " + worstRatioScene);
    figure("update_build_no_raster", worstCpu, "ms", "<0.3", worstCpu < 0.3, "worst: " + worstCpuScene);
    const auto& m = collector.medians;
    if (m.contains("dressup/taps:1") && m.contains("dressup/taps:1001")) {
        const double growth = m.at("dressup/taps:1001") / m.at("dressup/taps:1");
        char note[160];
        std::snprintf(note, sizeof note, "whole frames %.0f -> %.0f us (CPU %.0f -> %.0f us), nodes %d -> %d",
                      m.at("dressup/taps:1"), m.at("dressup/taps:1001"), collector.cpuMedians["dressup/taps:1"],
                      collector.cpuMedians["dressup/taps:1001"],
                      static_cast<int>(collector.counters["dressup/taps:1.nodes"]),
                      static_cast<int>(collector.counters["dressup/taps:1001.nodes"]));
        figure("dressup_frame_growth", growth, "x", "<=1.1", growth <= 1.1, note);
    }
    return 0;
}

}  // namespace bench
