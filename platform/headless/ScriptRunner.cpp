#include "platform/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/headless/NodeDump.h"

namespace platform {

namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;

using Kind = ScriptCommand::Kind;

}  // namespace

engine::Vec2 scriptPointToView(engine::Vec2 point, bool sceneUnits, const engine::GLView& view) {
    engine::Vec2 scenePoint = point;
    if (!sceneUnits) {
        const engine::Size visible = view.getVisibleSize();
        scenePoint = {point.x * visible.width / kDesignWidth, point.y * visible.height / kDesignHeight};
    }
    return view.designToView(scenePoint);
}

ScriptRunner::ScriptRunner(std::string scriptName, std::string shotsDir)
    : scriptName_(std::move(scriptName)), shotsDir_(std::move(shotsDir)) {}

void ScriptRunner::advanceFrames(long frames) {
    auto* director = engine::Director::getInstance();
    for (long i = 0; i < frames; ++i) director->mainLoop(kFrameSeconds);
}

void ScriptRunner::touch(int phase, engine::Vec2 point, int finger) {
    auto* director = engine::Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    if (!view) return;
    director->getEventDispatcher()->dispatchTouch(static_cast<engine::TouchPhase>(phase), finger,
                                                  scriptPointToView(point, sceneUnits_, *view));
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& cmd : commands)
        if (!runOne(cmd)) return 1;
    return 0;
}

bool ScriptRunner::runOne(const ScriptCommand& cmd) {
    auto* director = engine::Director::getInstance();
    constexpr int began = static_cast<int>(engine::TouchPhase::Began);
    constexpr int moved = static_cast<int>(engine::TouchPhase::Moved);
    constexpr int ended = static_cast<int>(engine::TouchPhase::Ended);
    const auto at = [&cmd](size_t i) { return engine::Vec2(cmd.numbers[i], cmd.numbers[i + 1]); };

    switch (cmd.kind) {
        case Kind::Wait:
            advanceFrames(std::lround(static_cast<double>(cmd.numbers[0]) * 60));
            break;
        case Kind::Down:
            touch(began, at(0), cmd.finger);
            break;
        case Kind::Move:
            touch(moved, at(0), cmd.finger);
            break;
        case Kind::Up:
            touch(ended, at(0), cmd.finger);
            break;
        case Kind::Tap:
            touch(began, at(0), cmd.finger);
            touch(ended, at(0), cmd.finger);
            break;
        case Kind::Drag: {
            const engine::Vec2 from = at(0), to = at(2);
            touch(began, from);
            for (int i = 1; i <= cmd.steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(cmd.steps);
                touch(moved, i == cmd.steps ? to : from + (to - from) * t);
                advanceFrames(1);
            }
            break;
        }
        case Kind::KeyBack:
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, true);
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
            break;
        case Kind::Background:
            if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
            break;
        case Kind::Foreground:
            if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
            break;
        case Kind::Shot: {
            const std::string path = (std::filesystem::path(shotsDir_) / (cmd.name + ".png")).string();
            std::string error;
            if (!screenshot_.save(path, error))
                engine::warn("%s:%d: shot %s: %s", where(cmd).c_str(), cmd.line, cmd.name.c_str(), error.c_str());
            break;
        }
        case Kind::Dump:
            if (engine::Scene* scene = director->getRunningScene())
                for (const std::string& line : dumpTree(*scene)) engine::trace("%s", line.c_str());
            break;
        case Kind::ExpectScene: {
            engine::Scene* scene = director->getRunningScene();
            const std::string running = scene ? scene->layerClassName() : std::string();
            if (running != cmd.name) {
                std::fprintf(stderr, "%s:%d: expect scene %s: the running scene is %s\n", where(cmd).c_str(), cmd.line,
                             cmd.name.c_str(), running.empty() ? "(none)" : running.c_str());
                return false;
            }
            break;
        }
        case Kind::CoordsScene:
            sceneUnits_ = true;
            break;
        case Kind::CoordsDesign:
            sceneUnits_ = false;
            break;
    }
    return true;
}

}  // namespace platform
