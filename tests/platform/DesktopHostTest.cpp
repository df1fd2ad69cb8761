// The window host with the real game on SDL's dummy video and audio drivers:
// SDL events pushed from a second thread stand in for the person at the
// window, and the trace shows what the game made of them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SdlEvents.h"
#include "engine/Log.h"
#include "platform/common/Options.h"
#include "platform/desktop/DesktopHost.h"

namespace {

using namespace std::chrono_literals;
using testing_support::finger;
using testing_support::key;
using testing_support::mouseButton;
using testing_support::windowEvent;

SDL_Event quitEvent() {
    return testing_support::plainEvent(SDL_QUIT);
}

// What the person does: once the trace shows `waitFor` (and `settle` more
// seconds have passed, for animations to finish), push `events`.
struct Step {
    std::string waitFor;
    std::chrono::milliseconds settle;
    std::vector<SDL_Event> events;
};

class DesktopHost : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::setTraceSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            trace_.push_back(line);
            changed_.notify_all();
        });
    }
    void TearDown() override {
        engine::setTraceSink(nullptr);
        unsetenv("MYGAME_SHOT_AT");
    }

    bool traceHas(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& line : trace_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Runs the host on this thread while another one plays the steps. A step
    // whose trace line never comes ends the session (and the test fails).
    int run(double quitAfter, std::vector<Step> steps, bool demo = false) {
        platform::Options opts;
        opts.demo = demo;
        opts.frameSize = engine::Size(540, 960);
        opts.seed = 1;
        opts.assetsDir = MYGAME_ASSET_DIR;
        opts.quitAfter = quitAfter;
        std::thread person([this, steps] {
            for (const Step& step : steps) {
                std::unique_lock<std::mutex> lock(mutex_);
                const bool seen = changed_.wait_for(lock, 20s, [&] {
                    for (const auto& line : trace_)
                        if (line.find(step.waitFor) != std::string::npos) return true;
                    return false;
                });
                lock.unlock();
                if (!seen) {
                    missed_ = step.waitFor;
                    SDL_Event q = quitEvent();
                    SDL_PushEvent(&q);
                    return;
                }
                std::this_thread::sleep_for(step.settle);
                for (SDL_Event e : step.events) SDL_PushEvent(&e);
            }
        });
        const int status = platform::runDesktop(opts, "mygame");
        person.join();
        EXPECT_EQ(missed_, "") << "the trace never showed this";
        return status;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> trace_;
    std::string missed_;
};

TEST_F(DesktopHost, RunsTheTitleScreenAndClosesOnTime) {
    const auto shot = std::filesystem::temp_directory_path() / ("mygame_desktop_" + std::to_string(getpid()) + ".png");
    setenv("MYGAME_SHOT_AT", ("0.5:" + shot.string()).c_str(), 1);
    // The shot waits for game time and the quit counts wall time: a slow
    // start on a busy machine (a sanitizer build) must still reach the shot.
    EXPECT_EQ(run(2.5, {}), 0);
    EXPECT_TRUE(traceHas("scene HelloWorld"));
    EXPECT_TRUE(traceHas("music BG.mp3"));
    // The frame is the asked size, and something was drawn into it.
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr) << "no picture saved at " << shot;
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
    std::filesystem::remove(shot);
}

TEST_F(DesktopHost, EscapeOnTheTitleScreenClosesTheGame) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(30, {{"scene HelloWorld", 200ms, {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}}}), 0);
    EXPECT_TRUE(traceHas("host BackButtonClicked"));
    // Closed by the key, long before the time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(DesktopHost, LeftClickIsATouchOnTheGame) {
    // The play button rests at design (339, 411) once it has slid in (0.7 s).
    // At 540x960 the scene is 576 wide: x 339 * 0.75, and 0.9375 pixels a unit.
    const int x = static_cast<int>(339 * 0.75 * 0.9375), y = static_cast<int>(960 - 411 * 0.9375);
    EXPECT_EQ(run(30, {{"scene HelloWorld",
                        1500ms,
                        {mouseButton(SDL_MOUSEBUTTONDOWN, x, y), mouseButton(SDL_MOUSEBUTTONUP, x, y)}},
                       {"scene Level_Screen", 0ms, {quitEvent()}}}),
              0);
    EXPECT_TRUE(traceHas("replace Level_Screen"));
}

TEST_F(DesktopHost, MinimiseAndRestoreAreBackgroundAndForeground) {
    EXPECT_EQ(run(30, {{"scene HelloWorld", 200ms, {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}},
                       {"sound-pause-all",
                        200ms,
                        // A second minimise is no new transition.
                        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)}},
                       {"sound-resume-all", 0ms, {quitEvent()}}}),
              0);
    // The title screen itself may resume sound as it starts; what counts is
    // what follows the minimise.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> lifecycle;
    bool minimised = false;
    for (const auto& line : trace_) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event == "music-pause") minimised = true;
        if (minimised && (event == "music-pause" || event == "music-resume" || event == "sound-pause-all" ||
                          event == "sound-resume-all"))
            lifecycle.push_back(event);
    }
    EXPECT_EQ(lifecycle,
              (std::vector<std::string>{"music-pause", "sound-pause-all", "music-resume", "sound-resume-all"}));
}

// The window losing focus, or going to the taskbar, takes the button and the
// fingers away: the game hears them cancelled, which the title screen takes
// for an up (its touch-up line), and the minimise's before the app leaves.
TEST_F(DesktopHost, LosingFocusAndMinimisingCancelTheTouchesDown) {
    EXPECT_EQ(run(30, {{"scene HelloWorld",
                        1500ms,
                        {mouseButton(SDL_MOUSEBUTTONDOWN, 20, 480), finger(SDL_FINGERDOWN, 7, 0.1f, 0.3f),
                         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
                       {"log X==>", 300ms, {finger(SDL_FINGERDOWN, 8, 0.1f, 0.3f), windowEvent(SDL_WINDOWEVENT_MINIMIZED)}},
                       {"music-pause", 200ms, {windowEvent(SDL_WINDOWEVENT_RESTORED)}},
                       {"music-resume", 0ms, {quitEvent()}}}),
              0);
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> seen;
    for (const auto& line : trace_) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.starts_with("log X==>")) seen.push_back("up");
        if (event == "music-pause" || event == "music-resume") seen.push_back(event);
    }
    // The title screen may pause or resume as it starts: what counts is the end.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 5, seen.end()),
              (std::vector<std::string>{"up", "up", "up", "music-pause", "music-resume"}));
}

// The demo presses play by itself; the player's first click takes over, and
// the demo, which would have gone on to the first door, stops there.
TEST_F(DesktopHost, TheDemoPlaysUntilAClickTakesOver) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(14,
                  {{"scene Level_Screen",
                    300ms,
                    {mouseButton(SDL_MOUSEBUTTONDOWN, 20, 480), mouseButton(SDL_MOUSEBUTTONUP, 20, 480)}}},
                  true),
              0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 13s) << "closed early";
    EXPECT_TRUE(traceHas("replace Level_Screen"));
    EXPECT_FALSE(traceHas("replace Level_Scene_Doors"));
    EXPECT_FALSE(traceHas("log x==>")) << "the click that took over reached the game";
}

TEST_F(DesktopHost, AMissingAssetFolderIsABadCommandLine) {
    platform::Options opts;
    opts.assetsDir = (std::filesystem::temp_directory_path() / "mygame-no-such-assets").string();
    opts.quitAfter = 5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::runDesktop(opts, "mygame"), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("mygame: asset folder " + opts.assetsDir + " not found"), std::string::npos) << err;
    EXPECT_TRUE(trace_.empty()) << "the game started";
}

}  // namespace
