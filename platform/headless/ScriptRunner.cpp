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

// The first node named `name` below `node`, depth first in drawing order.
const engine::Node* findNamed(const engine::Node& node, const std::string& name) {
    for (const auto& child : node.getChildren()) {
        if (child->getName() == name) return child.get();
        if (const engine::Node* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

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

bool ScriptRunner::touch(const ScriptCommand& cmd, int phase, engine::Vec2 point) {
    return touchAt(cmd, phase, point, sceneUnits_);
}

bool ScriptRunner::touchAt(const ScriptCommand& cmd, int phase, engine::Vec2 point, bool sceneUnits) {
    auto* director = engine::Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    if (!view) return true;
    const engine::Vec2 pixel = scriptPointToView(point, sceneUnits, *view);
    // A finger cannot touch what lies beyond the screen's edge; a script that
    // does would pass where a player is stuck.
    const engine::Size frame = view->getFrameSize();
    if (pixel.x < 0 || pixel.y < 0 || pixel.x > frame.width || pixel.y > frame.height) {
        std::fprintf(stderr, "%s:%d: the touch at %g,%g lies off the %gx%g screen (pixel %g,%g)\n",
                     scriptName_.c_str(), cmd.line, point.x, point.y, frame.width, frame.height, pixel.x, pixel.y);
        return false;
    }
    director->getEventDispatcher()->dispatchTouch(static_cast<engine::TouchPhase>(phase), 0, pixel);
    return true;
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
            return touch(cmd, began, at(0));
        case Kind::Move:
            return touch(cmd, moved, at(0));
        case Kind::Up:
            return touch(cmd, ended, at(0));
        case Kind::Tap:
            return touch(cmd, began, at(0)) && touch(cmd, ended, at(0));
        case Kind::TapNode: {
            const engine::Node* node = nullptr;
            if (engine::Scene* scene = director->getRunningScene()) node = findNamed(*scene, cmd.name);
            if (!node) {
                std::fprintf(stderr, "%s:%d: tap %s: the running scene has no node of that name\n",
                             scriptName_.c_str(), cmd.line, cmd.name.c_str());
                return false;
            }
            const engine::Rect box = node->getBoundingBox();
            engine::Vec2 centre(box.getMidX(), box.getMidY());
            if (node->getParent()) centre = node->getParent()->convertToWorldSpace(centre);
            return touchAt(cmd, began, centre, true) && touchAt(cmd, ended, centre, true);
        }
        case Kind::Drag: {
            const engine::Vec2 from = at(0), to = at(2);
            if (!touch(cmd, began, from)) return false;
            for (int i = 1; i <= cmd.steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(cmd.steps);
                if (!touch(cmd, moved, i == cmd.steps ? to : from + (to - from) * t)) return false;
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
                engine::warn("%s:%d: shot %s: %s", scriptName_.c_str(), cmd.line, cmd.name.c_str(), error.c_str());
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
                std::fprintf(stderr, "%s:%d: expect scene %s: the running scene is %s\n", scriptName_.c_str(), cmd.line,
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
