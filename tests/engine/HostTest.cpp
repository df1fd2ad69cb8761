/*
 * Checks the table through which methods of the host app are called: a lookup by class, name and
 * signature fills an info, and void calls made with that info run the registered callback, raise a
 * per-name count and write a trace line. The fixture registers one callback and collects the
 * trace; the last test works on the global slot alone.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/Host.h"
#include "engine/Log.h"

using engine::HostMethodInfo;
using engine::HostMethods;

namespace {

constexpr const char* kClass = "org/velmorin/cpp/AppActivity";

class HostTable : public ::testing::Test {
protected:
    testing_support::GameHarness game;  // registers game.host as the host's methods
    std::vector<std::string> lines;
    int ads = 0;

    void SetUp() override {
        engine::setTraceSink([this](const std::string& line) { lines.push_back(line); });
        game.host.add(kClass, "showInterstitial", "()V", [this] { ++ads; });
    }
    // The sink captures this, so it must go before the fixture and its lines are destroyed.
    void TearDown() override { engine::setTraceSink(nullptr); }
};

}  // namespace

TEST_F(HostTable, AFoundMethodIsCalledCountedAndTraced) {
    ASSERT_EQ(HostMethods::get(), &game.host);
    HostMethodInfo info;
    ASSERT_TRUE(HostMethods::get()->getStaticMethodInfo(info, kClass, "showInterstitial", "()V"));
    HostMethods::get()->callStaticVoidMethod(info);
    HostMethods::get()->callStaticVoidMethod(info);
    HostMethods::get()->deleteLocalRef(info);
    EXPECT_EQ(ads, 2);
    EXPECT_EQ(game.host.callCount("showInterstitial"), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"0.000 host showInterstitial", "0.000 host showInterstitial"}));
}

TEST_F(HostTable, LookupsNeedClassNameAndSignatureToMatch) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
    } misses[] = {
        {kClass, "OpenMoreGame", "()V"},
        {"org/other/Activity", "showInterstitial", "()V"},
        {kClass, "showInterstitial", "(Z)V"},
    };
    for (const auto& c : misses) {
        HostMethodInfo info;
        EXPECT_FALSE(game.host.getStaticMethodInfo(info, c.classPath, c.name, c.signature)) << c.name;
        EXPECT_TRUE(info.key.empty());
    }
    // A missing line holds just the method name, so the wrong class and the wrong signature give
    // the same text.
    EXPECT_EQ(lines, (std::vector<std::string>{"0.000 host-missing OpenMoreGame", "0.000 host-missing showInterstitial",
                                               "0.000 host-missing showInterstitial"}));
    EXPECT_EQ(ads, 0);
}

TEST_F(HostTable, BooleanCallsAnswerFalseAndBoolCallsReachTheMethod) {
    HostMethodInfo info;
    ASSERT_TRUE(game.host.getStaticMethodInfo(info, kClass, "showInterstitial", "()V"));
    // This call answers false without running the callback but still counts: ads ends at 1 while
    // the count is 2.
    EXPECT_FALSE(game.host.callStaticBooleanMethod(info));
    game.host.callStaticVoidMethodBool(info, true);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(game.host.callCount("showInterstitial"), 2);
    EXPECT_EQ(game.host.callCount("openRateGame"), 0);
}

TEST(HostMethodsSlot, NullMeansNothingIsRegistered) {
    HostMethods::set(nullptr);
    EXPECT_EQ(HostMethods::get(), nullptr);
    engine::HostMethodTable table;
    HostMethods::set(&table);
    EXPECT_EQ(HostMethods::get(), &table);
    // The slot holds a plain pointer to the local table, so it is cleared before table goes out of
    // scope.
    HostMethods::set(nullptr);
}
