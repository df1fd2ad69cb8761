#include "platform/headless/ScriptRunner.h"

#include <algorithm>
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
    const engine::Vec2 at = scriptPointToView(point, sceneUnits_, *view);
    const auto held =
        std::find_if(fingersDown_.begin(), fingersDown_.end(), [finger](const auto& f) { return f.first == finger; });
    if (phase == static_cast<int>(engine::TouchPhase::Began) && held == fingersDown_.end())
        fingersDown_.push_back({finger, at});
    else if (phase == static_cast<int>(engine::TouchPhase::Ended) && held != fingersDown_.end())
        fingersDown_.erase(held);
    else if (held != fingersDown_.end())
        held->second = at;
    director->getEventDispatcher()->dispatchTouch(static_cast<engine::TouchPhase>(phase), finger, at);
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    load(commands);
    for (long frames = step(); frames > 0; frames = step()) advanceFrames(frames);
    return failed_ ? 1 : 0;
}

void ScriptRunner::load(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    dragMove_ = 0;
    failed_ = false;
}

long ScriptRunner::step() {
    while (!failed_ && next_ < commands_.size()) {
        const ScriptCommand& cmd = commands_[next_];
        if (cmd.kind == Kind::Drag) {
            // Down at the start, then one move per frame, ending on the end point.
            const engine::Vec2 from(cmd.numbers[0], cmd.numbers[1]), to(cmd.numbers[2], cmd.numbers[3]);
            if (dragMove_ == 0) touch(static_cast<int>(engine::TouchPhase::Began), from);
            ++dragMove_;
            const float t = static_cast<float>(dragMove_) / static_cast<float>(cmd.steps);
            touch(static_cast<int>(engine::TouchPhase::Moved), dragMove_ == cmd.steps ? to : from + (to - from) * t);
            if (dragMove_ == cmd.steps) {
                dragMove_ = 0;
                ++next_;
            }
            return 1;
        }
        const long frames = runOne(cmd);
        ++next_;
        if (frames < 0) {
            failed_ = true;
            return 0;
        }
        if (frames > 0) return frames;
    }
    return 0;
}

void ScriptRunner::stop() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Lifted rather than cancelled: the scenes put a held tool home on touch up.
    for (const auto& [finger, at] : fingersDown_) dispatcher->dispatchTouch(engine::TouchPhase::Ended, finger, at);
    fingersDown_.clear();
    next_ = commands_.size();
    dragMove_ = 0;
}

long ScriptRunner::runOne(const ScriptCommand& cmd) {
    auto* director = engine::Director::getInstance();
    constexpr int began = static_cast<int>(engine::TouchPhase::Began);
    constexpr int moved = static_cast<int>(engine::TouchPhase::Moved);
    constexpr int ended = static_cast<int>(engine::TouchPhase::Ended);
    const engine::Vec2 at = cmd.numbers.size() >= 2 ? engine::Vec2(cmd.numbers[0], cmd.numbers[1]) : engine::Vec2();
    const long touchFrames = paced_ ? 1 : 0;

    switch (cmd.kind) {
        case Kind::Wait:
            return std::lround(static_cast<double>(cmd.numbers[0]) * 60);
        case Kind::Down:
            touch(began, at, cmd.finger);
            return touchFrames;
        case Kind::Move:
            touch(moved, at, cmd.finger);
            return touchFrames;
        case Kind::Up:
            touch(ended, at, cmd.finger);
            return touchFrames;
        case Kind::Tap:
            touch(began, at, cmd.finger);
            touch(ended, at, cmd.finger);
            return touchFrames;
        case Kind::Drag:
            return 0;  // step() plays drags frame by frame
        case Kind::KeyBack:
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, true);
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
            return 0;
        case Kind::Background:
            if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
            return 0;
        case Kind::Foreground:
            if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
            return 0;
        case Kind::Shot: {
            if (shotsDir_.empty()) return 0;
            const std::string file = cmd.name + ".png";
            const std::string path = (std::filesystem::path(shotsDir_) / file).string();
            std::string error;
            if (!screenshot_.save(path, error)) {
                engine::warn("%s:%d: shot %s: %s", where(cmd).c_str(), cmd.line, cmd.name.c_str(), error.c_str());
                return 0;
            }
            engine::Scene* scene = director->getRunningScene();
            shots_.push_back(
                {file, scene ? scene->layerClassName() : std::string(), cmd.caption.empty() ? cmd.name : cmd.caption});
            return 0;
        }
        case Kind::Dump:
            if (engine::Scene* scene = director->getRunningScene())
                for (const std::string& line : dumpTree(*scene)) engine::trace("%s", line.c_str());
            return 0;
        case Kind::ExpectScene: {
            engine::Scene* scene = director->getRunningScene();
            const std::string running = scene ? scene->layerClassName() : std::string();
            if (running != cmd.name) {
                std::fprintf(stderr, "%s:%d: expect scene %s: the running scene is %s\n", where(cmd).c_str(), cmd.line,
                             cmd.name.c_str(), running.empty() ? "(none)" : running.c_str());
                return -1;
            }
            return 0;
        }
        case Kind::CoordsScene:
            sceneUnits_ = true;
            return 0;
        case Kind::CoordsDesign:
            sceneUnits_ = false;
            return 0;
    }
    return 0;
}

}  // namespace platform
