/*
 * Runs a parsed script by alternating between the player and the engine: step() carries out
 * commands and returns how many frames must pass before the next ones, and advanceFrames() then
 * turns the director's main loop that many times. Shots and dumps arrive through hostCommand(),
 * which adds a record to shots_ for each picture written.
 */
#include "platform/headless/ScriptRunner.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/headless/NodeDump.h"

namespace platform {

ScriptRunner::ScriptRunner(std::string scriptName, std::string shotsDir)
    : ScriptPlayer(std::move(scriptName)), shotsDir_(std::move(shotsDir)) {}

void ScriptRunner::advanceFrames(long frames) {
    auto* director = engine::Director::getInstance();
    for (long i = 0; i < frames; ++i) director->mainLoop(kFrameSeconds);
}

int ScriptRunner::run(std::vector<ScriptCommand> commands) {
    load(std::move(commands));
    // A count of zero or less ends the loop, whether the script finished or stopped early, so only
    // failed() can tell the two apart for the exit status.
    for (long frames = step(); frames > 0; frames = step()) advanceFrames(frames);
    return failed() ? 1 : 0;
}

long ScriptRunner::hostCommand(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    auto* director = engine::Director::getInstance();
    switch (cmd.kind) {
        case Kind::Shot: {
            // Without a folder a shot succeeds and does nothing, so the same script still runs
            // through.
            if (shotsDir_.empty()) return 0;
            const std::string name = cmd.name(), caption = cmd.caption();
            const std::string file = name + ".png";
            const std::string path = (std::filesystem::path(shotsDir_) / file).string();
            std::string error;
            // A picture asked for and not written is a failed run, not a
            // warning lost among the game's.
            if (!screenshot_.save(path, error)) {
                std::fprintf(stderr, "%s:%d: shot %s: %s\n", where(cmd).c_str(), cmd.line, name.c_str(), error.c_str());
                return -1;
            }
            // Reached only after a successful save, so each record has its picture on disk; with
            // no shown scene the class name stays empty.
            engine::Scene* scene = director->getShownScene();
            shots_.push_back({file, scene ? scene->layerClassName() : std::string(), caption.empty() ? name : caption});
            return 0;
        }
        case Kind::Dump:
            if (engine::Scene* scene = director->getRunningScene())
                for (const std::string& line : dumpTree(*scene)) engine::trace("%s", line.c_str());
            return 0;
        default:
            return 0;
    }
}

}  // namespace platform
