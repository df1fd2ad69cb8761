// The game's host executable: the window host, or with --headless the
// scripted runner.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "platform/common/Options.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/DecodeSound.h"
#include "platform/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--decode-sound") == 0) return platform::decodeSound(argv[2], argv[3]);
    std::string error;
    auto opts = platform::parseOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "mygame: %s\n%s", error.c_str(), platform::usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(platform::usage().c_str(), stdout);
        return 0;
    }
    if (opts->version) {
        std::puts(platform::versionLine().c_str());
        return 0;
    }
    // The other host's options are no typo: one line that says so is enough.
    if (const std::string wrong = platform::otherHostOption(*opts); !wrong.empty()) {
        std::fprintf(stderr, "mygame: %s\n", wrong.c_str());
        return 2;
    }
    engine::setVerbose(opts->verbose);
    const char* argv0 = argc > 0 ? argv[0] : "mygame";
    return opts->headless ? platform::runHeadless(*opts, argv0) : platform::runDesktop(*opts, argv0);
}
