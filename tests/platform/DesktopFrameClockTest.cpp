// Fixed-step pacing: how many game steps each stretch of real time yields.
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/FrameClock.h"

namespace {

constexpr double kStep = 1.0 / 60;

TEST(DesktopFrameClock, StepsFollowRealTime) {
    struct Case {
        const char* name;
        std::vector<double> elapsed;  // real seconds before each frame
        std::vector<int> steps;       // steps run at each frame
    } cases[] = {
        {"exactly one interval each", {kStep, kStep, kStep}, {1, 1, 1}},
        {"nothing elapsed", {0, 0}, {0, 0}},
        {"half intervals add up", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
        {"a slow frame catches up", {kStep * 3}, {3}},
        // A long stall (a dragged window, a debugger) runs only four steps and
        // drops the rest: the next frame is back to normal.
        {"a stall is capped", {2.0, kStep}, {4, 1}},
        {"negative time is ignored", {-1.0, kStep}, {0, 1}},
        {"a 144 Hz display", {1.0 / 144, 1.0 / 144, 1.0 / 144}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FrameClock clock(kStep);
        for (size_t i = 0; i < c.elapsed.size(); ++i)
            EXPECT_EQ(clock.advance(c.elapsed[i]), c.steps[i]) << "frame " << i;
    }
}

TEST(DesktopFrameClock, ThousandsOfFramesKeepGameTimeWithRealTime) {
    // 60.0 s of jittery 16-17 ms frames: the step count matches real time.
    platform::FrameClock clock(kStep);
    int steps = 0;
    double real = 0;
    for (int i = 0; i < 3600; ++i) {
        const double dt = (i % 2) ? 0.0160 : kStep * 2 - 0.0160;
        real += dt;
        steps += clock.advance(dt);
    }
    EXPECT_NEAR(steps, real / kStep, 1.0);
}

TEST(DesktopFrameClock, TellsHowLongToSleep) {
    platform::FrameClock clock(kStep);
    EXPECT_NEAR(clock.untilNextStep(), kStep, 1e-9);
    clock.advance(kStep / 4);
    EXPECT_NEAR(clock.untilNextStep(), kStep * 3 / 4, 1e-9);
    clock.advance(kStep);  // one step runs, a quarter stays pending
    EXPECT_NEAR(clock.untilNextStep(), kStep * 3 / 4, 1e-9);
}

// The host sleeps for whatever is left of a frame; a fraction of a
// millisecond rounded down to no sleep made it spin through the frame's end.
TEST(DesktopFrameClock, EveryWaitSleepsAtLeastItsLength) {
    struct Case {
        double wait;
        unsigned ms;
    } cases[] = {{0, 0}, {-0.002, 0}, {0.0004, 1}, {0.001, 1}, {0.0011, 2}, {kStep, 17}};
    for (const auto& c : cases) EXPECT_EQ(platform::FrameClock::sleepMilliseconds(c.wait), c.ms) << c.wait;
}

TEST(DesktopFrameClock, NonPositiveIntervalFallsBackToSixtyHertz) {
    platform::FrameClock clock(0);
    EXPECT_NEAR(clock.interval(), kStep, 1e-12);
    EXPECT_EQ(clock.advance(kStep), 1);
}

}  // namespace
