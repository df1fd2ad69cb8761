// The host bridge against a real JVM running the stand-in host activity
// (java/org/velmorin/cpp/AppActivity.java), whose static methods count calls.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>

#include "app/AdCall_Jni.h"
#include "app/jni/JniHostMethods.h"
#include "engine/Application.h"
#include "engine/Host.h"
#include "engine/Log.h"

namespace {

// The slash-separated form is what JNI's FindClass takes; dots would not resolve.
constexpr const char* kActivity = "org/velmorin/cpp/AppActivity";

// A process can start only one JVM, so every test shares this one.
class JvmEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test. A failed assertion returns from here at once, so the
    // bridge is handed the VM only after it has been created.
    void SetUp() override {
        // Static because the options keep only a raw pointer into this string's characters.
        static std::string classPath = std::string("-Djava.class.path=") + HOST_CLASS_DIR;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM doesn't know makes creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &env, &args), JNI_OK);
        JniHostMethods::setJavaVM(vm);
    }
    static JavaVM* vm;
};
JavaVM* JvmEnvironment::vm = nullptr;

// Goes through the bridge's own getEnv(), so setJavaVM() must have run first.
JNIEnv* env() {
    return JniHostMethods::getEnv();
}

// Calls on the Java side of the stand-in, outside the bridge under test.
int javaCallCount(const std::string& name) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(kActivity);
    jmethodID mid = e->GetStaticMethodID(cls, "callCount", "(Ljava/lang/String;)I");
    jstring arg = e->NewStringUTF(name.c_str());
    jint n = e->CallStaticIntMethod(cls, mid, arg);
    // This thread entered Java from native code, so no returning native method frees local
    // references; they would pile up over the calls if not deleted here.
    e->DeleteLocalRef(arg);
    e->DeleteLocalRef(cls);
    return n;
}

void javaReset() {
    JNIEnv* e = env();
    jclass cls = e->FindClass(kActivity);
    e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "reset", "()V"));
    e->DeleteLocalRef(cls);
}

// Each test starts with zeroed Java counts and the JNI lookup installed process-wide; TearDown
// uninstalls it, so no test inherits another's host.
class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(JvmEnvironment::vm, nullptr);
        javaReset();
        engine::HostMethods::set(&JniHostMethods::instance());
        engine::setLogSink([](const std::string&) {});
    }
    void TearDown() override {
        // A pending exception belongs to the thread, which all tests share, so it would spill into
        // the next test's JNI calls.
        EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
        engine::HostMethods::set(nullptr);
        engine::setLogSink(nullptr);
    }
};

struct UsedOperation {
    const char* javaMethod;
    std::function<void()> call;
};

TEST_F(JniBridge, EachUsedOperationCallsItsHostMethodOnce) {
    const UsedOperation operations[] = {
        {"showInterstitial", AdCall_Jni::showFullScreenAd},
        {"OpenMoreGame", AdCall_Jni::MoreGame},
        {"openRateGame", AdCall_Jni::RateGame},
        {"BackButtonClicked", AdCall_Jni::BackButtonClicked},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.javaMethod);
        // Without a reset per round, the second round would still see the first round's
        // showInterstitial count of 1 and fail the check for 0.
        javaReset();
        op.call();
        EXPECT_EQ(javaCallCount(op.javaMethod), 1);
        // Only its own method was called.
        for (const auto& other : operations) {
            // The std::string makes this compare text; two const char* would compare addresses.
            if (std::string(other.javaMethod) != op.javaMethod) {
                EXPECT_EQ(javaCallCount(other.javaMethod), 0);
            }
        }
    }
}

TEST_F(JniBridge, DeclaredOperationsPassTheirArgumentAndAdAvailabilityIsFalse) {
    AdCall_Jni::showSmallBanner();
    AdCall_Jni::SaveImageToJNI(true);
    AdCall_Jni::ShareImageToJNI(false);
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    EXPECT_EQ(javaCallCount("bannerEnabled"), 1);
    EXPECT_EQ(javaCallCount("SaveImageAndroidJNI:true"), 1);
    EXPECT_EQ(javaCallCount("shareGame:false"), 1);
}

// Each case spoils one part of a lookup (class, method or signature) and keeps the others valid.
struct FailedLookup {
    const char* label;
    const char* classPath;
    const char* method;
    const char* signature;
};

TEST_F(JniBridge, FailedLookupLeavesNoExceptionAndLaterCallsWork) {
    const FailedLookup cases[] = {
        {"missing class", "org/velmorin/cpp/NoSuchActivity", "showInterstitial", "()V"},
        {"missing method", kActivity, "noSuchMethod", "()V"},
        {"wrong signature", kActivity, "showInterstitial", "(I)V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        javaReset();
        engine::HostMethodInfo info;
        EXPECT_FALSE(JniHostMethods::instance().getStaticMethodInfo(info, c.classPath, c.method, c.signature));
        EXPECT_FALSE(env()->ExceptionCheck());
        // Null even where the class itself was found and only the method lookup failed, so the
        // caller has no reference to release.
        EXPECT_EQ(info.classID, nullptr);
        // The next call goes through as if nothing had happened.
        AdCall_Jni::MoreGame();
        EXPECT_EQ(javaCallCount("OpenMoreGame"), 1);
    }
}

TEST_F(JniBridge, ExceptionThrownByTheHostIsNotLeftPending) {
    engine::HostMethodInfo info;
    // Fatal on failure, because the call below needs a filled-in info.
    ASSERT_TRUE(JniHostMethods::instance().getStaticMethodInfo(info, kActivity, "failing", "()V"));
    JniHostMethods::instance().callStaticVoidMethod(info);
    JniHostMethods::instance().deleteLocalRef(info);
    EXPECT_FALSE(env()->ExceptionCheck());
    // Shows the Java method really ran, so the exception check above wasn't passing for want of a
    // call.
    EXPECT_EQ(javaCallCount("failing"), 1);
    AdCall_Jni::RateGame();
    EXPECT_EQ(javaCallCount("openRateGame"), 1);
}

TEST_F(JniBridge, NativeStartWithAnEnvInstallsTheJniLookup) {
    engine::HostMethodTable table;
    // Installed first so that the checks below can tell a replacement from a lookup that was
    // already there.
    engine::HostMethods::set(&table);
    game_native_start(env());
    EXPECT_EQ(engine::HostMethods::get(), &JniHostMethods::instance());
    AdCall_Jni::showFullScreenAd();
    EXPECT_EQ(javaCallCount("showInterstitial"), 1);
    // The table saw nothing: the call went to Java alone.
    EXPECT_EQ(table.callCount("showInterstitial"), 0);
}

}  // namespace

// A main of its own, since the JVM environment must be registered before the tests run; GoogleTest
// takes ownership of it and deletes it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
