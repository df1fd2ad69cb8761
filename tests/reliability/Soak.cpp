// The soak: one process plays the whole game again and again, from the
// title screen through every level and back, and measures the memory in use
// at every return to the level map. From the third playthrough on, each
// visit to the map must hold no more than the same visit of the second
// (the first fills the caches of pictures and particle files), give or take
// the allocator's slack. Under AddressSanitizer the process's exit runs
// LeakSanitizer too.
//
//   soak ASSET_DIR ROUTE PLAYTHROUGHS
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "platform/common/Launch.h"
#include "platform/common/Script.h"
#include "platform/headless/ScriptRunner.h"

#if defined(__SANITIZE_ADDRESS__)
#define MYGAME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MYGAME_ASAN 1
#endif
#endif
#ifdef MYGAME_ASAN
// The sanitizer's allocator (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes handed out by the allocator and not yet given back. glibc counts
// the chunks it keeps in its per-thread and fast caches as in use, so those
// are turned off (main() does) and the count follows the program's own.
size_t bytesInUse() {
#ifdef MYGAME_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// More than this above the second playthrough's figure is growth: a node,
// a texture or a timer left behind every time comes to more within a few.
constexpr long kSlackBytes = 16 * 1024;

}  // namespace

int main(int argc, char** argv) {
#ifndef MYGAME_ASAN
    // The per-thread cache can only be turned off before the process starts.
    if (!std::getenv("MYGAME_SOAK_CHILD")) {
        setenv("MYGAME_SOAK_CHILD", "1", 1);
        setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
        execv("/proc/self/exe", argv);
    }
    mallopt(M_MXFAST, 0);
#endif
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ASSET_DIR ROUTE PLAYTHROUGHS\n", argv[0]);
        return 2;
    }
    const std::string route = argv[2];
    const int plays = std::atoi(argv[3]);
    platform::ScriptError error;
    auto commands = platform::loadScript(route, error);
    if (!commands || plays < 3) {
        std::fprintf(stderr, "soak: %s\n", commands ? "three playthroughs at least" : error.message.c_str());
        return 2;
    }
    // The route cut before every arrival at the level map.
    std::vector<std::vector<platform::ScriptCommand>> legs(1);
    for (const auto& cmd : *commands) {
        if (cmd.kind == platform::ScriptCommand::Kind::ExpectScene && cmd.name() == "Level_Screen") legs.emplace_back();
        legs.back().push_back(cmd);
    }

    std::vector<std::string> warnings;
    engine::setLogSink([](const std::string&) {});
    engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::HostMethodTable host;
    platform::installHostMethods(host, {});
    engine::HostMethods::set(&host);
    platform::Options opts;
    opts.headless = true;
    opts.assetsDir = argv[1];
    if (!platform::launchGame(opts, {768, 1024}, argv[0])) return 1;

    int status = 0;
    // Bytes in use at each arrival at the map, per playthrough; room is made
    // first, so that the figures themselves do not grow the heap.
    std::vector<std::vector<size_t>> visits(plays);
    for (auto& play : visits) play.reserve(legs.size());
    {
        platform::ScriptRunner runner(route, {});
        for (int play = 1; play <= plays && status == 0; ++play) {
            std::vector<size_t>& here = visits[play - 1];
            for (size_t leg = 0; leg < legs.size(); ++leg) {
                if (leg > 0) {
                    // The headless audio recorder keeps the last events up to a bound, and the
                    // decoding workers' buffers come and go at their own pace: neither is what is measured.
                    engine::AudioEngine::getInstance()->clearEvents();
                    engine::TextureCache::getInstance()->waitForWorkers();
                    here.push_back(bytesInUse());
                }
                if (runner.run(legs[leg]) != 0) {
                    std::fprintf(stderr, "soak: playthrough %d went off the route\n", play);
                    status = 1;
                    break;
                }
            }
            if (status != 0) break;
            std::printf("soak: playthrough %3d, bytes in use at each visit to the map:", play);
            for (size_t bytes : here) std::printf(" %zu", bytes);
            std::printf("\n");
            std::fflush(stdout);
            if (play < 3) continue;
            for (size_t v = 0; v < here.size(); ++v) {
                const long growth = static_cast<long>(here[v]) - static_cast<long>(visits[1][v]);
                if (growth > kSlackBytes) {
                    std::fprintf(stderr, "soak: playthrough %d, visit %zu to the map: %ld bytes more than the second\n",
                                 play, v + 1, growth);
                    status = 1;
                }
            }
        }
    }
    engine::Director::reset();
    engine::AudioEngine::getInstance()->reset();
    engine::HostMethods::set(nullptr);
    engine::setWarnSink(nullptr);
    engine::setLogSink(nullptr);

    for (const std::string& w : warnings) std::fprintf(stderr, "soak: warning: %s\n", w.c_str());
    if (!warnings.empty()) status = 1;
    if (status == 0 && visits.size() >= 3) {
        long most = 0;
        for (size_t p = 2; p < visits.size(); ++p)
            for (size_t v = 0; v < visits[p].size(); ++v)
                most = std::max(most, static_cast<long>(visits[p][v]) - static_cast<long>(visits[1][v]));
        std::printf(
            "soak: %d playthroughs, %zu visits to the map each; the most above the second playthrough: %ld bytes\n",
            plays, visits[1].size(), most);
    }
    return status;
}
