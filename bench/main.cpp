// The benchmarks' executable; bench/run starts it once per figure.
//
//   mygame_bench frames [--quick] [--heaviest FILE] [Google Benchmark flags]
//   mygame_bench fades
//   mygame_bench dense-fades WxH
//   mygame_bench memory PLAYTHROUGHS [DRAW_EVERY]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace bench {
// Declared by hand here, with no shared header, so a parameter list changed in Playthrough.cpp has
// to change here as well or the link fails.
int frameCost(int argc, char** argv, bool quick, const std::string& heaviestPath);
int sceneChanges();
int denseSceneChanges(engine::Size frame);
int memoryGrowth(int playthroughs, int drawEvery);
}  // namespace bench

int main(int argc, char** argv) {
    // The final 0 leaves a driver already named in the environment alone. It has to be set before
    // SDL picks its drivers.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s frames|fades|dense-fades|memory ...\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    // Keeps the program name first, the argv layout Google Benchmark expects, so a mode's own
    // operands start at rest[1].
    std::vector<char*> rest{argv[0]};
    bool quick = false;
    std::string heaviest;
    for (int i = 2; i < argc; ++i) {
        // A --heaviest with no file after it goes into rest like any other argument.
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--heaviest") == 0 && i + 1 < argc)
            heaviest = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (mode == "frames") return bench::frameCost(static_cast<int>(rest.size()), rest.data(), quick, heaviest);
    if (mode == "fades") return bench::sceneChanges();
    if (mode == "dense-fades" && rest.size() >= 2) {
        int w = 0, h = 0;
        // A size such as 1080x2340 needs both numbers above zero. Otherwise control falls through
        // to the error at the end and the exit status is 2.
        if (std::sscanf(rest[1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            return bench::denseSceneChanges({static_cast<float>(w), static_cast<float>(h)});
    }
    if (mode == "memory" && rest.size() >= 2)
        return bench::memoryGrowth(std::atoi(rest[1]), rest.size() >= 3 ? std::atoi(rest[2]) : 1);
    std::fprintf(stderr, "%s: unknown mode %s\n", argv[0], mode.c_str());
    return 2;
}
