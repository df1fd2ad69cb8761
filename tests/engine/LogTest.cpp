#include <gtest/gtest.h>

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
    void TearDown() override { engine::setTraceSink(nullptr); }
};

}  // namespace

TEST_F(LogRouting, WithATraceOnLogLinesGoToTheTraceOnly) {
    traceOn();
    game.frames(741);  // 12.350 s
    engine::log("X==>%f,Y==%f", 1.5, 2.0);
    EXPECT_EQ(traced, (std::vector<std::string>{"12.350 log X==>1.500000,Y==2.000000"}));
    EXPECT_TRUE(game.logs.empty());
}

TEST_F(LogRouting, WithoutATraceLogLinesGoToTheLogSinkElseStderr) {
    engine::log("int_Injection = %d", 3);
    EXPECT_EQ(game.logs, (std::vector<std::string>{"int_Injection = 3"}));
    engine::setLogSink(nullptr);
    testing::internal::CaptureStderr();
    engine::log("plain %s", "line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain line\n");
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
    engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
    testing::internal::CaptureStderr();
    engine::warn("cannot find %s", "x.png");
    const std::string err = testing::internal::GetCapturedStderr();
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
    EXPECT_EQ(traced[0], "0.000 " + longText);
}
