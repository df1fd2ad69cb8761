// The host bridge over the desktop hosts' method table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameHarness.h"
#include "app/AdCall_Jni.h"

namespace {

// Registers host methods under a class, name and signature, runs the AdCall_Jni operations and
// checks which methods were reached. One table of operations drives three of the tests: against
// matching entries, against entries with a wrong class or signature, and with no host set.
constexpr const char* kActivity = "org/velmorin/cpp/AppActivity";

struct Operation {
    const char* method;
    const char* signature;
    std::function<void()> call;
};

const Operation kOperations[] = {
    {"showInterstitial", "()V", AdCall_Jni::showFullScreenAd},
    {"OpenMoreGame", "()V", AdCall_Jni::MoreGame},
    {"openRateGame", "()V", AdCall_Jni::RateGame},
    {"BackButtonClicked", "()V", AdCall_Jni::BackButtonClicked},
    {"bannerEnabled", "()V", AdCall_Jni::showSmallBanner},
    {"SaveImageAndroidJNI", "(Z)V", [] { AdCall_Jni::SaveImageToJNI(true); }},
    {"shareGame", "(Z)V", [] { AdCall_Jni::ShareImageToJNI(false); }},
};

TEST(AdCallJni, EachOperationCallsItsOwnMethodOnceByNameAndSignature) {
    testing_support::GameHarness h;
    for (const auto& op : kOperations) h.host.add(kActivity, op.method, op.signature, nullptr);
    for (size_t i = 0; i < std::size(kOperations); ++i) {
        SCOPED_TRACE(kOperations[i].method);
        kOperations[i].call();
        // After operation i, methods 0 to i have one call each and the rest none, so a repeated or
        // misdirected call shows at the step that made it.
        for (size_t j = 0; j < std::size(kOperations); ++j)
            EXPECT_EQ(h.host.callCount(kOperations[j].method), j <= i ? 1 : 0) << kOperations[j].method;
    }
}

TEST(AdCallJni, WrongClassOrSignatureIsAMissingMethod) {
    testing_support::GameHarness h;
    int calls = 0;
    for (const auto& op : kOperations) {
        h.host.add("org/velmorin/cpp/OtherActivity", op.method, op.signature, [&] { ++calls; });
        // Swaps the signatures: a ()V method is added as (Z)V and the other way round.
        h.host.add(kActivity, op.method, std::string(op.signature) == "()V" ? "(Z)V" : "()V", [&] { ++calls; });
    }
    for (const auto& op : kOperations) op.call();
    EXPECT_EQ(calls, 0);
}

TEST(AdCallJni, NoHostAtAllDoesNothing) {
    testing_support::GameHarness h;
    engine::HostMethods::set(nullptr);
    for (const auto& op : kOperations) op.call();
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
}

TEST(AdCallJni, AdAvailabilityIsAlwaysFalse) {
    testing_support::GameHarness h;
    // The host does have the method here, yet the answer must stay false.
    h.host.add(kActivity, "isInterstitialAvailable", "()Z", nullptr);
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
}

}  // namespace
