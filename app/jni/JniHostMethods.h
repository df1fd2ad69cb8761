#pragma once
// The host's static methods through JNI: on Android the host activity's,
// in tests a JVM started by the test.
#include <jni.h>

#include "engine/Host.h"

class JniHostMethods : public engine::HostMethods {
public:
    static JniHostMethods& instance();
    // The VM whose threads get an env; kept from the native start.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's env, attaching the thread when it has none.
    static JNIEnv* getEnv();

    bool getStaticMethodInfo(engine::HostMethodInfo& info, const char* classPath, const char* methodName,
                             const char* signature) override;
    void callStaticVoidMethod(const engine::HostMethodInfo& info) override;
    void callStaticVoidMethodBool(const engine::HostMethodInfo& info, bool arg) override;
    bool callStaticBooleanMethod(const engine::HostMethodInfo& info) override;
    void deleteLocalRef(const engine::HostMethodInfo& info) override;
};
