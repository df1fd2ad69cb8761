// The benchmarks' executable; bench/run starts it once per figure.
//
//   mygame_bench frames [--quick] [Google Benchmark flags]
//   mygame_bench heaviest SCENE SPRITES
//   mygame_bench burst WxH
//   mygame_bench fades
//   mygame_bench dense-fades WxH [plain-first]
//   mygame_bench phone-frames WxH [DRAW_EVERY]
//   mygame_bench memory PLAYTHROUGHS [DRAW_EVERY]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace bench {
// These are declared by hand, so a parameter type changed in a definition must be changed here
// too, or the link fails.
int frameCost(int argc, char** argv, bool quick);
int heaviestFrame(const std::string& scene, const std::string& path);
int burstCost(engine::Size frame);
int sceneChanges();
int denseSceneChanges(engine::Size frame, bool plainFirst);
int phoneFrames(engine::Size frame, int drawEvery);
int memoryGrowth(int playthroughs, int drawEvery);
}  // namespace bench

int main(int argc, char** argv) {
    // The final 0 keeps a value already in the environment, so a caller can still choose real
    // drivers. Both must be set before SDL starts its subsystems.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s frames|heaviest|fades|dense-fades|phone-frames|burst|memory ...\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    // Shaped like an argv without the mode and --quick: the program name stays at index 0 and
    // operands start at rest[1].
    std::vector<char*> rest{argv[0]};
    bool quick = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            rest.push_back(argv[i]);
    }
    if (mode == "frames") return bench::frameCost(static_cast<int>(rest.size()), rest.data(), quick);
    if (mode == "heaviest" && rest.size() >= 3) return bench::heaviestFrame(rest[1], rest[2]);
    if (mode == "fades") return bench::sceneChanges();
    int w = 0, h = 0;
    // "1080x2400" gives w 1080 and h 2400; "1080" matches one number and "0x2400" gives a zero
    // width, so neither counts as sized.
    const bool sized = rest.size() >= 2 && std::sscanf(rest[1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
    const engine::Size size{static_cast<float>(w), static_cast<float>(h)};
    if (mode == "dense-fades" && sized)
        return bench::denseSceneChanges(size, rest.size() >= 3 && std::strcmp(rest[2], "plain-first") == 0);
    if (mode == "burst" && sized) return bench::burstCost(size);
    // Without DRAW_EVERY each frame is drawn; text that atoi turns into 0 is raised to 1 by
    // phoneFrames.
    if (mode == "phone-frames" && sized) return bench::phoneFrames(size, rest.size() >= 3 ? std::atoi(rest[2]) : 1);
    if (mode == "memory" && rest.size() >= 2)
        return bench::memoryGrowth(std::atoi(rest[1]), rest.size() >= 3 ? std::atoi(rest[2]) : 1);
    // A known mode with missing or malformed operands ends here too.
    std::fprintf(stderr, "%s: unknown mode %s\n", argv[0], mode.c_str());
    return 2;
}
