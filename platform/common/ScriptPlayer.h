#pragma once
// Plays a parsed script against the director step by step, for whoever runs
// the frames (the headless runner's virtual clock, the window's demo):
// touches and keys at once, time as frames owed, expectations. Shots and
// dumps are left to the host that has a use for them.
#include <string>
#include <utility>
#include <vector>

#include "engine/GLView.h"
#include "platform/common/Script.h"

namespace platform {

// A script point to view pixels (origin top left). Design units go through
// the layout scale (visible width / 768, visible height / 1024) first, the
// way the scenes place things; scene units go straight to the view.
engine::Vec2 scriptPointToView(engine::Vec2 point, bool sceneUnits, const engine::GLView& view);

class ScriptPlayer {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // `scriptName` prefixes messages ("FILE:LINE: ...").
    explicit ScriptPlayer(std::string scriptName);
    virtual ~ScriptPlayer() = default;
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    void load(std::vector<ScriptCommand> commands);
    // Runs commands until one needs time to pass and returns how many frames
    // the host must run before the next call; 0 once the script is over (or
    // has failed: see failed()).
    long step();
    // No command is left (the frames the last step asked for may still be owed).
    bool done() const { return next_ >= commands_.size() && dragMove_ == 0; }
    bool failed() const { return failed_; }
    // The script's own `background` sent the app away and no `foreground`
    // has brought it back yet.
    bool sentAway() const { return sentAway_; }
    // A watchable pace: every touch is followed by a frame, so a rub or a
    // drag plays out on screen instead of in one instant.
    void setPaced(bool paced) { paced_ = paced; }
    // Ends the script where it is: the touches it holds down are lifted
    // where they are (the player takes over from here).
    void stop();
    // The fingers down now, with their view points.
    const std::vector<std::pair<int, engine::Vec2>>& fingersDown() const { return fingersDown_; }
    // A down for a finger that is already down lifts it first where it is, as
    // a touch screen would (a stream of made-up touches can ask for that).
    void setLiftBeforeDown(bool lift) { liftBeforeDown_ = lift; }

protected:
    // A `shot` or `dump`: the frames it needs, or -1 when it failed. Here
    // they do nothing.
    virtual long hostCommand(const ScriptCommand& cmd);
    // The file a command came from: its include, or the script itself.
    const std::string& where(const ScriptCommand& cmd) const { return cmd.file().empty() ? scriptName_ : cmd.file(); }

private:
    // Runs one command; returns the frames it needs, or -1 when it failed.
    long runOne(const ScriptCommand& cmd);
    // False, after a message, when the point lies off the screen.
    bool touch(const ScriptCommand& cmd, int phase, engine::Vec2 point, int finger, bool sceneUnits);
    bool touch(const ScriptCommand& cmd, int phase, engine::Vec2 point) {
        return touch(cmd, phase, point, cmd.finger, sceneUnits_);
    }

    std::string scriptName_;
    bool sceneUnits_ = false;
    bool paced_ = false;
    bool failed_ = false;
    bool liftBeforeDown_ = false;
    bool sentAway_ = false;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int dragMove_ = 0;                                       // moves of the current drag done so far; 0 when none runs
    std::vector<std::pair<int, engine::Vec2>> fingersDown_;  // finger, view point
};

}  // namespace platform
