#pragma once
// One frame of a host that draws into an SDL window, the same in each of
// them: the clock turns the wall time since the last frame into game steps,
// each step runs the director's main loop, the mixer forgets the sounds that
// ended, and the screen is drawn and presented when the game moved or the
// picture on it is stale.
#include <functional>

#include "platform/common/FrameClock.h"

namespace platform {

class MixerAudio;
class Screen;

// Seconds on SDL's performance counter.
double wallSeconds();

class FrameStep {
public:
    // mixer: null when there is no audio device.
    FrameStep(Screen& screen, MixerAudio* mixer, double interval, double now);

    // Before each of the game's steps (the demo's turn).
    std::function<void()> beforeStep;
    // After the frame is drawn, before it is presented (a shot of it).
    std::function<void()> afterDraw;

    // The frame due at wall time `now`; while `away` (the app in the
    // background) the game steps but nothing is drawn. Returns the steps run.
    int run(double now, bool away);
    // Sleeps until the next step is due, unless the frame just presented
    // waited for the display already. `frameStart`: the `now` of that frame.
    void wait(double frameStart) const;
    // The next frame draws even without a step (the screen changed size).
    void redraw() { redraw_ = true; }
    // After a stretch without frames (Android's background): the time away
    // is not caught up, and the next frame draws.
    void resume(double now);
    bool drawn() const { return drawn_; }

private:
    bool dueToDraw(int steps, bool away) const { return !away && (steps > 0 || !drawn_ || redraw_); }
    void present();

    Screen& screen_;
    MixerAudio* mixer_;
    FrameClock clock_;
    double last_;
    bool drawn_ = false;  // a picture is on the screen
    bool redraw_ = false;
    bool paced_;  // presents wait for the display: trusted until they do not
    int quickPresents_ = 0;
    int lastSteps_ = 0;
    bool lastAway_ = false;
};

}  // namespace platform
