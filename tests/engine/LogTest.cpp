/*
 * Checks where each kind of message ends up: game log lines, debug lines, warnings and trace lines
 * go to a trace sink, a log sink, a warn sink, SDL's log or stderr. The fixture starts each test
 * with a log sink and no trace. Sinks and verbosity are shared by the whole process, so the order
 * of setting and clearing them matters. One table test hooks SDL's output function to see what SDL
 * passes on, apart from what lands on stderr.
 */
#include <SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/Log.h"

namespace {

class LogRouting : public ::testing::Test {
protected:
    testing_support::GameHarness game;  // installs a log sink into game.logs
    std::vector<std::string> traced;

    void traceOn() {
        engine::setTraceSink([this](const std::string& line) { traced.push_back(line); });
    }
    // The trace sink writes into traced through this, so it is removed before the fixture dies.
    void TearDown() override { engine::setTraceSink(nullptr); }
};

}  // namespace

TEST_F(LogRouting, WithATraceOnLogLinesGoToTheTraceOnly) {
    traceOn();
    // At 60 frames a second, 741 frames are 741 / 60 = 12.35 s, which becomes the stamp on the
    // trace line.
    game.frames(741);  // 12.350 s
    engine::log("X==>%f,Y==%f", 1.5, 2.0);
    EXPECT_EQ(traced, (std::vector<std::string>{"12.350 log X==>1.500000,Y==2.000000"}));
    EXPECT_TRUE(game.logs.empty());
}

TEST_F(LogRouting, WithoutATraceLogLinesGoToTheLogSink) {
    engine::log("int_Injection = %d", 3);
    // Unlike a trace line, this one has no time stamp and no "log" prefix.
    EXPECT_EQ(game.logs, (std::vector<std::string>{"int_Injection = 3"}));
}

// What reaches SDL's log: every message, with its category and priority,
// whether or not SDL would print it.
struct SdlLogLine {
    int category;
    SDL_LogPriority priority;
    std::string text;
    bool operator==(const SdlLogLine&) const = default;
};

// Takes over SDL's log output for its lifetime and gives it back in the destructor. SDL holds a
// raw pointer to the object, so it must stay at one address until then.
class SdlLogCapture {
public:
    SdlLogCapture() {
        SDL_LogGetOutputFunction(&oldFunction_, &oldData_);
        SDL_LogSetOutputFunction(&SdlLogCapture::record, this);
    }
    ~SdlLogCapture() {
        SDL_LogSetOutputFunction(oldFunction_, oldData_);
        // Some cases switch verbose on; it is turned off here so that the next case or test starts
        // quiet.
        engine::setVerbose(false);
    }
    std::vector<SdlLogLine> lines;

private:
    // Static because SDL takes a plain function pointer; the object comes back through the user
    // data.
    static void record(void* self, int category, SDL_LogPriority priority, const char* message) {
        static_cast<SdlLogCapture*>(self)->lines.push_back({category, priority, message});
    }
    SDL_LogOutputFunction oldFunction_ = nullptr;
    void* oldData_ = nullptr;
};

// Debug lines (the game's without a trace or a sink, the host's always) are
// SDL's application messages at debug priority: SDL drops them unless
// verbose, and they never reach the trace; warnings stay on stderr whatever
// the priority.
TEST_F(LogRouting, DebugLinesAreSdlDebugMessagesShownOnlyWhenVerbose) {
    enum class Call { GameLog, HostDebug, Warning };
    struct Case {
        const char* what;
        Call call;
        bool trace;
        bool verbose;
        bool toSdl;    // SDL's output gets it (at debug priority)
        bool toTrace;  // as "log TEXT"
        const char* stderrText;
    };
    const Case cases[] = {
        {"game line, quiet", Call::GameLog, false, false, false, false, ""},
        {"game line, verbose", Call::GameLog, false, true, true, false, ""},
        {"game line, traced", Call::GameLog, true, true, false, true, ""},
        {"host line, quiet", Call::HostDebug, false, false, false, false, ""},
        {"host line, verbose", Call::HostDebug, false, true, true, false, ""},
        {"host line, traced and verbose", Call::HostDebug, true, true, true, false, ""},
        {"warning, quiet", Call::Warning, false, false, false, false, "warning: x==>1\n"},
        {"warning, verbose and traced", Call::Warning, true, true, false, false, "warning: x==>1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the harness's sink in place, game lines would go there and not reach SDL.
        engine::setLogSink(nullptr);
        traced.clear();
        // Both branches are needed, as the sink of the row before may still be set.
        if (c.trace)
            traceOn();
        else
            engine::setTraceSink(nullptr);
        // Made anew in each pass, so its lines start empty and its destructor undoes the hook
        // before the next row.
        SdlLogCapture sdl;
        engine::setVerbose(c.verbose);
        testing::internal::CaptureStderr();
        switch (c.call) {
            case Call::GameLog:
                engine::log("x==>%d", 1);
                break;
            case Call::HostDebug:
                engine::debug("x==>%d", 1);
                break;
            case Call::Warning:
                engine::warn("x==>%d", 1);
                break;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText);
        const std::vector<SdlLogLine> sdlWanted =
            c.toSdl ? std::vector<SdlLogLine>{{SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_DEBUG, "x==>1"}}
                    : std::vector<SdlLogLine>{};
        EXPECT_EQ(sdl.lines, sdlWanted);
        EXPECT_EQ(traced, c.toTrace ? std::vector<std::string>{"0.000 log x==>1"} : std::vector<std::string>{});
    }
}

// Without an output function of ours SDL prints to stderr: nothing while
// quiet, the line when verbose.
TEST_F(LogRouting, QuietDebugLinesLeaveStderrEmpty) {
    engine::setLogSink(nullptr);
    testing::internal::CaptureStderr();
    engine::log("X==>%f,Y==%f", 1.0, 2.0);
    engine::debug("host: %s", "back key on the title screen");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    engine::setVerbose(true);
    // Reading the captured text ended the first capture, so a new one is started.
    testing::internal::CaptureStderr();
    engine::debug("host: %s", "back key on the title screen");
    const std::string shown = testing::internal::GetCapturedStderr();
    engine::setVerbose(false);
    EXPECT_NE(shown.find("host: back key on the title screen"), std::string::npos) << shown;
}

TEST_F(LogRouting, WarningsGoToStderrAndNowhereElse) {
    traceOn();
    testing::internal::CaptureStderr();
    engine::warn("cannot find %s", "x.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: cannot find x.png\n");
    EXPECT_TRUE(traced.empty());
    EXPECT_TRUE(game.logs.empty());
}

TEST_F(LogRouting, AWarnSinkTakesTheWarningsInsteadOfStderr) {
    std::vector<std::string> warnings;
    // The sink gets the bare text, without the "warning: " prefix or the line end that stderr
    // shows.
    engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
    testing::internal::CaptureStderr();
    engine::warn("cannot find %s", "x.png");
    const std::string err = testing::internal::GetCapturedStderr();
    // The sink refers to the local vector, so it is cleared before that vector goes away.
    engine::setWarnSink(nullptr);
    EXPECT_EQ(err, "");
    EXPECT_EQ(warnings, std::vector<std::string>{"cannot find x.png"});
}

TEST_F(LogRouting, TraceIsOffUntilASinkIsSet) {
    EXPECT_FALSE(engine::traceEnabled());
    testing::internal::CaptureStderr();
    engine::trace("scene %s", "Nowhere");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    traceOn();
    EXPECT_TRUE(engine::traceEnabled());
    // Long lines are not cut.
    std::string longText(600, 'a');
    engine::trace("%s", longText.c_str());
    ASSERT_EQ(traced.size(), 1u);
    // The stamp and its space take 6 characters, so the full line is 606 long.
    EXPECT_EQ(traced[0], "0.000 " + longText);
}
