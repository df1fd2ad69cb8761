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
#include "platform/common/Launch.h"
#include "platform/headless/EngineDemoScene.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"

namespace platform {

namespace {

constexpr engine::Size kDefaultFrame{768, 1024};
constexpr long kUnscriptedFrames = 5 * 60;

// A script is a short text; reading stops past this, so a wrong path (a
// device, a huge file) is an error and not a machine out of memory.
constexpr size_t kMaxScriptBytes = 16u << 20;

// The script's text, or false with `error` saying why.
bool readScript(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script";
        return false;
    }
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (text.size() + static_cast<size_t>(in.gcount()) > kMaxScriptBytes) {
            error = "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
            return false;
        }
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "cannot read the script";
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(const Options& opts, const char* argv0) {
    EngineDemoScene::keepLinked();

    // The whole script is checked before anything runs: a typo on the last
    // line must not cost a full run.
    std::vector<ScriptCommand> commands;
    if (!opts.script.empty()) {
        std::string text, why;
        if (!readScript(opts.script, text, why)) {
            std::fprintf(stderr, "%s: %s\n", opts.script.c_str(), why.c_str());
            return 2;
        }
        ScriptError error;
        auto parsed = parseScript(text, error, opts.script, readScript);
        if (!parsed) {
            std::fprintf(stderr, "%s:%d: %s\n", error.file.c_str(), error.line, error.message.c_str());
            return 2;
        }
        commands = std::move(*parsed);
    }
    if (!assetFolder(opts, argv0)) return 2;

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
