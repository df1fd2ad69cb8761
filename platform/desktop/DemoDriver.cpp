#include "platform/desktop/DemoDriver.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace platform {

namespace {

std::string runningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->layerClassName() : std::string();
}

}  // namespace

DemoDriver::DemoDriver(std::vector<ScriptCommand> route) : route_(std::move(route)), player_("demo") {
    player_.setPaced(true);
    player_.load(route_);
    startScene_ = runningScene();
}

void DemoDriver::beforeFrame() {
    if (!active_) return;
    // The game stands still while the window is away, and so do the
    // route's waits; a trip away the route takes itself runs on its frames.
    if (!engine::Director::getInstance()->isAnimating() && !player_.sentAway()) return;
    bool restarted = false;
    while (owed_ == 0) {
        owed_ = player_.step();
        if (owed_ > 0) break;
        // Over: round again from where it began, as an attract mode does,
        // unless it went wrong or the game is somewhere else now.
        if (player_.failed() || restarted || runningScene() != startScene_) {
            if (player_.failed()) engine::warn("the demo stopped: its route no longer fits the game");
            active_ = false;
            return;
        }
        player_.load(route_);
        restarted = true;
    }
    --owed_;
}

void DemoDriver::handOver() {
    if (!active_) return;
    player_.stop();
    active_ = false;
}

}  // namespace platform
