#include "platform/headless/HeadlessHost.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "platform/common/Launch.h"
#include "platform/common/Script.h"
#include "platform/headless/EngineDemoScene.h"
#include "platform/headless/Gallery.h"
#include "platform/headless/Monkey.h"
#include "platform/headless/ScriptRunner.h"

namespace platform {

namespace {

constexpr engine::Size kDefaultFrame{768, 1024};
constexpr long kUnscriptedFrames = 5 * 60;

}  // namespace

int runHeadless(const Options& opts, const char* argv0) {
    EngineDemoScene::keepLinked();

    const std::optional<std::string> assets = assetFolder(opts, argv0);
    if (!assets) return 2;
    // The whole script is checked before anything runs: a typo on the last
    // line must not cost a full run.
    const std::string script = opts.demo ? demoRoute(*assets) : opts.script;
    std::vector<ScriptCommand> commands;
    if (!script.empty()) {
        ScriptError error;
        auto parsed = loadScript(script, error);
        if (!parsed) {
            std::fprintf(stderr, "%s%s%s: %s\n", error.file.c_str(), error.line ? ":" : "",
                         error.line ? std::to_string(error.line).c_str() : "", error.message.c_str());
            return 2;
        }
        commands = std::move(*parsed);
    }

    // With --trace, stdout carries the trace and nothing else.
    if (opts.trace) {
        engine::setTraceSink([](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        });
    }
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::HostMethodTable host;
    installHostMethods(host, {});
    engine::HostMethods::set(&host);

    // --scene all: the monkey starts from the first scene and goes through the others.
    Options launch = opts;
    std::vector<std::string> monkeyScenes;
    if (opts.monkey > 0 && opts.scene == "all") {
        monkeyScenes = engine::SceneRegistry::instance().names();
        launch.scene = monkeyScenes.empty() ? std::string() : monkeyScenes.front();
    }

    int status = 2;
    {
        ScriptRunner runner(script, opts.shotsDir);
        runner.setPaced(opts.demo);
        if (launchGame(launch, opts.frameSize.value_or(kDefaultFrame), argv0)) {
            if (opts.monkey > 0) {
                // The scenes' routes lie beside the demo's.
                const std::string routes = (std::filesystem::path(demoRoute(*assets)).parent_path() / "route").string();
                status = runMonkey(opts.monkey, opts.seed.value_or(1), routes, monkeyScenes);
            } else if (script.empty()) {
                ScriptRunner::advanceFrames(kUnscriptedFrames);
                status = 0;
            } else {
                status = runner.run(std::move(commands));
            }
            // A run stopped before its first picture (a --shots path that is
            // a file) has no gallery to write.
            if (opts.demo && (status == 0 || !runner.shots().empty())) {
                std::string error;
                if (!writeGallery(opts.shotsDir, runner.shots(), error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    status = 1;
                }
            }
        }
    }

    engine::Director::reset();
    engine::HostMethods::set(nullptr);
    engine::setTraceSink(nullptr);
    std::fflush(stdout);
    return status;
}

}  // namespace platform
