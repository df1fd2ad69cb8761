#pragma once
// Plays a parsed script with the virtual clock: the common player's touches,
// time and expectations, and the headless runner's shots and dumps.
#include <string>
#include <vector>

#include "platform/common/ScriptPlayer.h"
#include "platform/headless/Screenshot.h"

namespace platform {

// One shot the runner wrote, for the demo's gallery.
struct ShotRecord {
    std::string file;     // the picture, relative to the shots folder
    std::string scene;    // class of the scene in the picture
    std::string caption;  // the shot line's comment, or its name
};

class ScriptRunner : public ScriptPlayer {
public:
    // `scriptName` prefixes messages ("FILE:LINE: ..."); shots go to
    // shotsDir (none are taken when it is empty).
    ScriptRunner(std::string scriptName, std::string shotsDir);

    // Runs every command with the virtual clock: 0 when all ran, 1 at the
    // first failed expectation or touch off the screen.
    int run(std::vector<ScriptCommand> commands);
    // Advances the virtual clock by whole frames.
    static void advanceFrames(long frames);

    const std::vector<ShotRecord>& shots() const { return shots_; }

protected:
    long hostCommand(const ScriptCommand& cmd) override;

private:
    std::string shotsDir_;
    std::vector<ShotRecord> shots_;
    Screenshot screenshot_;
};

}  // namespace platform
