/*
 * Plays a list of commands against the running game through the engine's event dispatcher. After
 * load, the caller calls step again and again: each call runs commands until one takes time and
 * returns the frames to let pass, and 0 means the list is done or has failed. step plays drags
 * itself and leaves the rest to runOne; their touches go through touch, which converts the point,
 * refuses one off the screen and records which fingers are down. stop uses that record to lift
 * them when playing ends early.
 */
#include "platform/common/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

namespace platform {

namespace {

// Script points are fractions of this size, stretched to the visible area: with 1024 units visible
// across, x 384 becomes 512, still the middle.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// Design units to pixels goes through float products that may put the
// screen's far edge a few millionths of a pixel beyond it: within this much a
// touch is on the edge, not off the screen.
constexpr float kEdgeSlackPixels = 0.01f;

using Kind = ScriptCommand::Kind;

}  // namespace

// Scene units go to the view as they are; design units are first scaled on each axis by itself.
engine::Vec2 scriptPointToView(engine::Vec2 point, bool sceneUnits, const engine::GLView& view) {
    engine::Vec2 scenePoint = point;
    if (!sceneUnits) {
        const engine::Size visible = view.getVisibleSize();
        scenePoint = {point.x * visible.width / kDesignWidth, point.y * visible.height / kDesignHeight};
    }
    return view.designToView(scenePoint);
}

ScriptPlayer::ScriptPlayer(std::string scriptName) : scriptName_(std::move(scriptName)) {}

// False only for a point off the screen, after a line on stderr. With no view nothing is sent and
// the result is true.
bool ScriptPlayer::touch(const ScriptCommand& cmd, int phase, engine::Vec2 point, int finger, bool sceneUnits) {
    auto* director = engine::Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    if (!view) return true;
    engine::Vec2 pixel = scriptPointToView(point, sceneUnits, *view);
    // A finger cannot touch what lies beyond the screen's edge; a script that
    // does would pass where a player is stuck.
    const engine::Size frame = view->getFrameSize();
    const float slack = kEdgeSlackPixels;
    if (pixel.x < -slack || pixel.y < -slack || pixel.x > frame.width + slack || pixel.y > frame.height + slack) {
        std::fprintf(stderr, "%s:%d: the touch at %g,%g lies off the %gx%g screen (pixel %g,%g)\n", where(cmd).c_str(),
                     cmd.line, point.x, point.y, frame.width, frame.height, pixel.x, pixel.y);
        return false;
    }
    // On a frame 640 wide, 640.005 passed the check above and is brought back to 640 here; 640.02
    // was refused.
    pixel = {std::clamp(pixel.x, 0.0f, frame.width), std::clamp(pixel.y, 0.0f, frame.height)};
    auto held =
        std::find_if(fingersDown_.begin(), fingersDown_.end(), [finger](const auto& f) { return f.first == finger; });
    // A finger put down while already down is first lifted where it last was, so the game gets an
    // end for the old touch before the new one begins.
    if (liftBeforeDown_ && phase == static_cast<int>(engine::TouchPhase::Began) && held != fingersDown_.end()) {
        const engine::Vec2 at = held->second;
        fingersDown_.erase(held);
        // Erasing made the iterator invalid; end() also makes the code below enter the finger
        // afresh.
        held = fingersDown_.end();
        director->getEventDispatcher()->dispatchTouch(engine::TouchPhase::Ended, finger, at);
    }
    // The record is brought up to date before the event goes out. A move or lift of a finger that
    // is not down leaves it alone, but is still dispatched.
    if (phase == static_cast<int>(engine::TouchPhase::Began) && held == fingersDown_.end())
        fingersDown_.push_back({finger, pixel});
    else if (phase == static_cast<int>(engine::TouchPhase::Ended) && held != fingersDown_.end())
        fingersDown_.erase(held);
    else if (held != fingersDown_.end())
        held->second = pixel;
    director->getEventDispatcher()->dispatchTouch(static_cast<engine::TouchPhase>(phase), finger, pixel);
    return true;
}

// Starts from the first command. Fingers still down and the units chosen by coords are left as
// they were.
void ScriptPlayer::load(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    dragMove_ = 0;
    failed_ = false;
    sentAway_ = false;
}

// Commands that take no frames run on within the same call, so several can happen in one frame.
long ScriptPlayer::step() {
    while (!failed_ && next_ < commands_.size()) {
        const ScriptCommand& cmd = commands_[next_];
        if (cmd.kind == Kind::Drag) {
            // Down at the start, then one move per frame, ending on the end point.
            const engine::Vec2 from(cmd.numbers[0], cmd.numbers[1]), to(cmd.numbers[2], cmd.numbers[3]);
            const bool first = dragMove_ == 0;
            // Counted before use: a drag of 4 moves goes to a quarter of the way in its first
            // frame, together with the touch down, and takes 4 frames in all. The finger stays
            // down afterwards, until the script lifts it.
            ++dragMove_;
            const int steps = cmd.steps();
            const float t = static_cast<float>(dragMove_) / static_cast<float>(steps);
            if ((first && !touch(cmd, static_cast<int>(engine::TouchPhase::Began), from)) ||
                !touch(cmd, static_cast<int>(engine::TouchPhase::Moved),
                       dragMove_ == steps ? to : from + (to - from) * t)) {
                dragMove_ = 0;
                failed_ = true;
                return 0;
            }
            if (dragMove_ == steps) {
                dragMove_ = 0;
                ++next_;
            }
            return 1;
        }
        const long frames = runOne(cmd);
        // Moved on even after a failure; failed_ is what keeps later calls from going further.
        ++next_;
        if (frames < 0) {
            failed_ = true;
            return 0;
        }
        if (frames > 0) return frames;
    }
    return 0;
}

void ScriptPlayer::stop() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Lifted rather than cancelled: the scenes put a held tool home on touch up.
    for (const auto& [finger, at] : fingersDown_) dispatcher->dispatchTouch(engine::TouchPhase::Ended, finger, at);
    fingersDown_.clear();
    // Puts the position past the last command, so step returns 0 until the next load.
    next_ = commands_.size();
    dragMove_ = 0;
}

// Plays one command and returns the frames it takes, or -1 when it fails, which ends the script.
long ScriptPlayer::runOne(const ScriptCommand& cmd) {
    auto* director = engine::Director::getInstance();
    constexpr int began = static_cast<int>(engine::TouchPhase::Began);
    constexpr int moved = static_cast<int>(engine::TouchPhase::Moved);
    constexpr int ended = static_cast<int>(engine::TouchPhase::Ended);
    const engine::Vec2 at = cmd.numberCount() >= 2 ? engine::Vec2(cmd.numbers[0], cmd.numbers[1]) : engine::Vec2();
    // When paced, each touch command takes a frame of its own; otherwise touches follow each other
    // within one frame.
    const long touchFrames = paced_ ? 1 : 0;

    switch (cmd.kind) {
        case Kind::Wait:
            // Counted at 60 frames a second and rounded: 0.5 gives 30 and 0.01 gives 1, but 0.005
            // gives 0 and does not wait.
            return std::lround(static_cast<double>(cmd.numbers[0]) * 60);
        case Kind::Down:
            return touch(cmd, began, at) ? touchFrames : -1;
        case Kind::Move:
            return touch(cmd, moved, at) ? touchFrames : -1;
        case Kind::Up:
            return touch(cmd, ended, at) ? touchFrames : -1;
        case Kind::Tap:
            // Down and up go out together, and a refused down sends no up.
            return touch(cmd, began, at) && touch(cmd, ended, at) ? touchFrames : -1;
        case Kind::TapNode: {
            const engine::Node* node = nullptr;
            const std::string name = cmd.name();
            // Looked up when the tap is played, so the node must be in the scene by then; a script
            // has to wait for a scene that is still on its way.
            if (engine::Scene* scene = director->getRunningScene()) node = scene->findDescendant(name);
            if (!node) {
                std::fprintf(stderr, "%s:%d: tap %s: the running scene has no node of that name\n", where(cmd).c_str(),
                             cmd.line, name.c_str());
                return -1;
            }
            const engine::Vec2 centre = node->getWorldBoxCentre();
            // The centre is already in scene units, so the script's coords setting is passed over.
            return touch(cmd, began, centre, 0, true) && touch(cmd, ended, centre, 0, true) ? touchFrames : -1;
        }
        case Kind::Drag:
            return 0;  // step() plays drags frame by frame
        case Kind::KeyBack:
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, true);
            director->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
            return 0;
        case Kind::Background:
            // As on a phone: the fingers on the glass are cancelled first.
            director->getEventDispatcher()->cancelTouchesDown();
            // Already cancelled, so stop must not lift them again.
            fingersDown_.clear();
            if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
            sentAway_ = true;
            return 0;
        case Kind::Foreground:
            if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
            sentAway_ = false;
            return 0;
        case Kind::Shot:
        case Kind::Dump:
            return hostCommand(cmd);
        case Kind::ExpectScene: {
            engine::Scene* scene = director->getRunningScene();
            // With no running scene the name is empty, and the message says "(none)".
            const std::string running = scene ? scene->layerClassName() : std::string();
            const std::string name = cmd.name();
            if (running != name) {
                std::fprintf(stderr, "%s:%d: expect scene %s: the running scene is %s\n", where(cmd).c_str(), cmd.line,
                             name.c_str(), running.empty() ? "(none)" : running.c_str());
                return -1;
            }
            return 0;
        }
        case Kind::CoordsScene:
            // Holds for the commands that follow, until the next coords line.
            sceneUnits_ = true;
            return 0;
        case Kind::CoordsDesign:
            sceneUnits_ = false;
            return 0;
    }
    return 0;
}

// Takes no time and does nothing here. The result counts as for other commands: above 0 frames to
// wait, below 0 a failure.
long ScriptPlayer::hostCommand(const ScriptCommand&) {
    return 0;
}

}  // namespace platform
