#pragma once
// The host's command line, shared by the window host and the headless runner.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace platform {

struct Options {
    bool headless = false;
    std::string script;              // --script FILE (headless)
    bool trace = false;              // --trace (headless)
    std::string shotsDir = "shots";  // --shots DIR; "shots/demo" for the demo
    bool shotsGiven = false;
    bool demo = false;                      // --demo: the game plays itself (headless: a gallery of every step)
    long monkey = 0;                        // --monkey N: N random events (headless), 0 when not asked
    std::optional<engine::Size> frameSize;  // --frame-size WxH
    std::string scene;                      // --scene NAME; "all" with --monkey: every scene in turn
    std::optional<uint32_t> seed;           // --seed N
    std::string assetsDir;                  // --assets DIR; default: platform::defaultAssetDir
    std::optional<double> quitAfter;        // --quit-after S (window host)
    bool help = false;                      // --help: print usage, exit 0
    bool verbose = false;                   // --verbose: debug lines on stderr
    bool version = false;                   // --version: print "mygame VERSION", exit 0
};

// Parses argv. On a bad or unknown option returns nullopt and sets `error`
// to a one-line message naming it (the caller prints usage and exits 2).
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
// The options that belong to the other host: --script, --trace, --shots and
// --monkey without --headless, --quit-after with it. Empty when there are
// none, else a one-line message naming the first (the caller exits 2).
std::string otherHostOption(const Options& opts);
std::string usage();
// "mygame 1.0.0": the program's name and version, one line.
std::string versionLine();

}  // namespace platform
