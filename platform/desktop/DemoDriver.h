#pragma once
// The window host's demo: plays the demo's route through the game at a
// watchable pace, frame by frame alongside the window's own loop, over and
// over from the scene it began in, until the player takes over.
#include <string>
#include <vector>

#include "platform/common/ScriptPlayer.h"
#include "platform/common/WindowSession.h"

namespace platform {

class DemoDriver : public Autoplay {
public:
    explicit DemoDriver(std::vector<ScriptCommand> route);

    // Before each of the window's game steps: runs what the route does
    // before the step, and counts the step off what the route asked for.
    // Steps while the window is away and the game stands still do not
    // count: the route's waits are game time.
    void beforeFrame();
    // The player touched, clicked or pressed a key: the touches the demo
    // holds are lifted where they are and the game is theirs.
    void handOver() override;
    bool active() const override { return active_; }

private:
    std::vector<ScriptCommand> route_;
    ScriptPlayer player_;
    std::string startScene_;
    long owed_ = 0;
    bool active_ = true;
};

}  // namespace platform
