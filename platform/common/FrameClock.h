#pragma once
// Fixed-step pacing of the window hosts: real time in, a number of game steps
// of one animation interval out. When the machine falls far behind, only a
// few catch-up steps run and the rest of the lag is dropped, so the game
// slows down instead of freezing in a spiral of catch-up frames.
namespace platform {

class FrameClock {
public:
    explicit FrameClock(double interval, int maxStepsPerFrame = 4);

    // Adds `realSeconds` of elapsed wall time; returns the steps to run now.
    int advance(double realSeconds);
    // Wall time left until the next step is due.
    double untilNextStep() const;
    double interval() const { return interval_; }
    // Whole milliseconds to sleep for a wait of `seconds`: rounded up, so
    // the host never spins through the last fraction of a millisecond.
    static unsigned sleepMilliseconds(double seconds);

private:
    double interval_;
    int maxSteps_;
    double pending_ = 0;
};

}  // namespace platform
