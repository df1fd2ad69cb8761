#pragma once
// Plays a parsed script against the director: touches and keys at once,
// time in fixed 1/60 s frames, shots, dumps and expectations.
#include <string>
#include <vector>

#include "engine/GLView.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/Script.h"

namespace platform {

// A script point to view pixels (origin top left). Design units go through
// the layout scale (visible width / 768, visible height / 1024) first, the
// way the scenes place things; scene units go straight to the view.
engine::Vec2 scriptPointToView(engine::Vec2 point, bool sceneUnits, const engine::GLView& view);

class ScriptRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // `scriptName` prefixes messages ("FILE:LINE: ..."); shots go to shotsDir.
    ScriptRunner(std::string scriptName, std::string shotsDir);

    // Returns 0 when every command ran, 1 at the first failed expectation.
    int run(const std::vector<ScriptCommand>& commands);
    // Advances the virtual clock by whole frames.
    static void advanceFrames(long frames);

private:
    bool runOne(const ScriptCommand& cmd);
    void touch(int phase, engine::Vec2 point, int finger = 0);
    // The file a command came from: its include, or the script itself.
    const std::string& where(const ScriptCommand& cmd) const { return cmd.file.empty() ? scriptName_ : cmd.file; }

    std::string scriptName_;
    std::string shotsDir_;
    bool sceneUnits_ = false;
    Screenshot screenshot_;
};

}  // namespace platform
