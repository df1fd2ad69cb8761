#include "platform/headless/HeadlessHost.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "platform/common/Launch.h"
#include "platform/headless/EngineDemoScene.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"

namespace platform {

namespace {

constexpr engine::Size kDefaultFrame{768, 1024};
constexpr long kUnscriptedFrames = 5 * 60;

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return !in.bad();
}

}  // namespace

int runHeadless(const Options& opts, const char* argv0) {
    EngineDemoScene::keepLinked();

    // The whole script is checked before anything runs: a typo on the last
    // line must not cost a full run.
    std::vector<ScriptCommand> commands;
    if (!opts.script.empty()) {
        std::string text;
        if (!readFile(opts.script, text)) {
            std::fprintf(stderr, "%s: cannot read the script\n", opts.script.c_str());
            return 2;
        }
        ScriptError error;
        auto parsed =
            parseScript(text, error, opts.script, [](const std::string& path, std::string& out, std::string& why) {
                if (readFile(path, out)) return true;
                why = "cannot read " + path;
                return false;
            });
        if (!parsed) {
            std::fprintf(stderr, "%s:%d: %s\n", error.file.c_str(), error.line, error.message.c_str());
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

    int status = 2;
    {
        ScriptRunner runner(opts.script, opts.shotsDir);
        if (launchGame(opts, opts.frameSize.value_or(kDefaultFrame), argv0)) {
            if (opts.script.empty()) {
                ScriptRunner::advanceFrames(kUnscriptedFrames);
                status = 0;
            } else {
                status = runner.run(commands);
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
