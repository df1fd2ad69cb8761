#include "platform/common/FrameStep.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "platform/common/MixerAudio.h"
#include "platform/common/Screen.h"

namespace platform {

namespace {

// Presents in a row that return at once before a driver's claim of vsync is
// no longer believed.
constexpr int kQuickPresentsBeforeSleeping = 30;

}  // namespace

double wallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

FrameStep::FrameStep(Screen& screen, MixerAudio* mixer, double interval, double now)
    : screen_(screen), mixer_(mixer), clock_(interval), last_(now), paced_(screen.vsync) {}

int FrameStep::run(double now, bool away) {
    engine::Director* director = engine::Director::getInstance();
    const int steps = clock_.advance(now - last_);
    last_ = now;
    const float dt = static_cast<float>(clock_.interval());
    for (int i = 0; i < steps; ++i) {
        if (beforeStep) beforeStep();
        director->mainLoop(dt);
    }
    if (mixer_) mixer_->poll();

    if (dueToDraw(steps, away) && screen_.drawer()) {
        director->drawScene(*screen_.drawer());
        screen_.drawer()->flush();
        if (afterDraw) afterDraw();
        present();
        drawn_ = true;
        redraw_ = false;
    }
    lastSteps_ = steps;
    lastAway_ = away;
    return steps;
}

void FrameStep::present() {
    const double before = wallSeconds();
    SDL_RenderPresent(screen_.renderer);
    if (!paced_) return;
    // A driver that claims vsync but returns at once would spin a core:
    // fall back to sleeping.
    quickPresents_ = wallSeconds() - before < clock_.interval() / 8 ? quickPresents_ + 1 : 0;
    if (quickPresents_ > kQuickPresentsBeforeSleeping) paced_ = false;
}

void FrameStep::wait(double frameStart) const {
    if (lastSteps_ > 0 && paced_ && !lastAway_) return;
    // Rounded up: a loop that skipped waits under a millisecond spun
    // through the end of every frame.
    const double wait = clock_.untilNextStep() - (wallSeconds() - frameStart);
    if (const unsigned ms = FrameClock::sleepMilliseconds(wait)) SDL_Delay(ms);
}

void FrameStep::resume(double now) {
    last_ = now;
    drawn_ = false;
}

}  // namespace platform
