// What one burst costs a frame: the main thread's CPU time of a frame with a
// burst at its fullest against the same frame without it, on a phone's
// screen in software. The worst burst a file can ask for (more particles,
// larger, than a burst may hold, so cut to what it may), and the game's own.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace bench {

namespace {

// A burst of 100,000 particles of 1,000 units, living two seconds, all
// started at once over the middle of the screen, with the game's star.
const char* const kWorstBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
<key>textureFileName</key><string>particle_star.png</string>
<key>maxParticles</key><integer>100000</integer>
<key>duration</key><real>0.1</real>
<key>emissionRate</key><real>1000000</real>
<key>particleLifespan</key><real>2</real>
<key>sourcePositionVariancex</key><real>200</real>
<key>sourcePositionVariancey</key><real>300</real>
<key>startParticleSize</key><real>1000</real>
<key>finishParticleSize</key><real>1000</real>
<key>rotationStart</key><real>0</real>
<key>rotationStartVariance</key><real>180</real>
</dict>
</plist>
)";

// The extra CPU time (ms) a frame takes with `file`'s burst at its fullest,
// added to the running scene: drawn with it shown and hidden in turns, the
// difference of the medians.
double costOf(SoftwareTarget& target, const std::string& file, size_t* particles) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* layer = scene->getChildren().front().get();
    auto owned = engine::ParticleSystem::create(file);
    engine::ParticleSystem* burst = owned.get();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    burst->setPosition(visible.width / 2, visible.height / 2);
    layer->addUnheld(std::move(owned), 30);
    // Until it holds the most it will: the first frame it gains no particle.
    size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrameSeconds);
        if (most > 0 && burst->getParticleCount() <= most) break;
        most = burst->getParticleCount();
    }
    *particles = burst->getParticleCount();
    std::vector<double> with, without;
    target.draw();
    for (int i = 0; i < 400; ++i) {
        const bool shown = i % 2 == 0;
        burst->setVisible(shown);
        const double start = threadCpuSeconds();
        target.draw();
        (shown ? with : without).push_back((threadCpuSeconds() - start) * 1000);
    }
    burst->setVisible(false);
    return median(with) - median(without);
}

}  // namespace

int burstCost(engine::Size frame) {
    Game game;
    if (!game.launch("LevelScene6", frame)) return 2;
    for (int i = 0; i < 120; ++i) engine::Director::getInstance()->mainLoop(kFrameSeconds);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mygame-bench-burst";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "worst_burst.plist") << kWorstBurst;
    engine::FileUtils::getInstance()->addSearchPath(dir.string());
    SoftwareTarget target;
    size_t worstCount = 0, starsCount = 0;
    const double stars = costOf(target, "Stars.plist", &starsCount);
    const double worst = costOf(target, "worst_burst.plist", &worstCount);
    std::filesystem::remove_all(dir);
    std::printf(
        "the game's burst (Stars.plist): %zu particles, %.3f ms a frame; the worst a file can ask for: %zu "
        "particles, %.3f ms\n",
        starsCount, stars, worstCount, worst);
    std::printf("result: burst_ms %.3f stars_ms %.3f\n", worst, stars);
    return 0;
}

}  // namespace bench
