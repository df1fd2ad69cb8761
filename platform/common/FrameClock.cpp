#include "platform/common/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace platform {

FrameClock::FrameClock(double interval, int maxStepsPerFrame)
    : interval_(interval > 0 ? interval : 1.0 / 60), maxSteps_(std::max(1, maxStepsPerFrame)) {}

int FrameClock::advance(double realSeconds) {
    if (realSeconds > 0) pending_ += realSeconds;
    // A hair of tolerance so that timer jitter of a microsecond does not turn
    // a step due now into one due a whole interval later.
    const double due = pending_ / interval_ + 1e-6;
    int steps = due >= maxSteps_ ? maxSteps_ : static_cast<int>(due);
    pending_ -= steps * interval_;
    if (pending_ < 0) pending_ = 0;
    // Lag beyond the catch-up budget is dropped.
    if (pending_ >= interval_) pending_ = 0;
    return steps;
}

double FrameClock::untilNextStep() const {
    return std::max(0.0, interval_ - pending_);
}

}  // namespace platform

namespace platform {

unsigned FrameClock::sleepMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<unsigned>(std::ceil(std::min(seconds, 1.0) * 1000));
}

}  // namespace platform
