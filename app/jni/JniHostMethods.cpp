/*
 * Carries the engine's host calls over JNI. The VM has to be stored with setJavaVM first;
 * getStaticMethodInfo then gets the calling thread's env from it and fills a HostMethodInfo, which
 * the call methods use and deleteLocalRef finally releases. Java exceptions from lookups and calls
 * are cleared here, so callers see only a false result or nothing at all.
 */
#include "app/jni/JniHostMethods.h"

#include "engine/Log.h"

#ifdef __ANDROID__
#include <android/log.h>
#define JNI_BRIDGE_ERROR(...) __android_log_print(ANDROID_LOG_ERROR, "JniHostMethods", __VA_ARGS__)
#else
#define JNI_BRIDGE_ERROR(...) engine::warn(__VA_ARGS__)
#endif

namespace {

// The VM pointer is valid on every thread, while a JNIEnv belongs to one thread; that is why the
// VM is kept and the env is fetched per lookup.
JavaVM* g_vm = nullptr;

// A failed lookup throws in Java (NoClassDefFoundError, NoSuchMethodError);
// left pending it would break the next JNI call, so it is dropped here.
void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

JniHostMethods& JniHostMethods::instance() {
    static JniHostMethods methods;
    return methods;
}

void JniHostMethods::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* JniHostMethods::getJavaVM() {
    return g_vm;
}

JNIEnv* JniHostMethods::getEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    jint status = g_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching it. Another status, such as an unsupported
    // JNI version, gives null.
    if (status != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares the first parameter as JNIEnv**, the desktop JDK's as void**, so
    // each branch passes its own pointer type.
    JNIEnv* attached = nullptr;
    if (g_vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
    return attached;
#else
    if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
#endif
}

bool JniHostMethods::getStaticMethodInfo(engine::HostMethodInfo& info, const char* classPath, const char* methodName,
                                         const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) {
        JNI_BRIDGE_ERROR("no JNI environment for %s.%s", classPath, methodName);
        return false;
    }
    jclass classID = env->FindClass(classPath);
    if (!classID) {
        clearPendingException(env);
        JNI_BRIDGE_ERROR("class %s not found", classPath);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        clearPendingException(env);
        env->DeleteLocalRef(classID);
        JNI_BRIDGE_ERROR("static method %s.%s %s not found", classPath, methodName, signature);
        return false;
    }
    // `info` is written only after both lookups succeed, so a failed one leaves it untouched. The
    // env and the local class reference hold for this thread only: call and release on the thread
    // that did the lookup.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    info.key = std::string(classPath) + "." + methodName + " " + signature;
    return true;
}

// A Java exception thrown by the host's method must not outlive the call.
void JniHostMethods::callStaticVoidMethod(const engine::HostMethodInfo& info) {
    auto* env = static_cast<JNIEnv*>(info.env);
    if (!env) return;
    env->CallStaticVoidMethod(static_cast<jclass>(info.classID), static_cast<jmethodID>(info.methodID));
    clearPendingException(env);
}

void JniHostMethods::callStaticVoidMethodBool(const engine::HostMethodInfo& info, bool arg) {
    auto* env = static_cast<JNIEnv*>(info.env);
    if (!env) return;
    env->CallStaticVoidMethod(static_cast<jclass>(info.classID), static_cast<jmethodID>(info.methodID),
                              static_cast<jboolean>(arg ? JNI_TRUE : JNI_FALSE));
    clearPendingException(env);
}

bool JniHostMethods::callStaticBooleanMethod(const engine::HostMethodInfo& info) {
    auto* env = static_cast<JNIEnv*>(info.env);
    if (!env) return false;
    jboolean result =
        env->CallStaticBooleanMethod(static_cast<jclass>(info.classID), static_cast<jmethodID>(info.methodID));
    // After an exception the returned value means nothing, so the answer is false.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    return result == JNI_TRUE;
}

void JniHostMethods::deleteLocalRef(const engine::HostMethodInfo& info) {
    auto* env = static_cast<JNIEnv*>(info.env);
    if (env && info.classID) env->DeleteLocalRef(static_cast<jobject>(info.classID));
}
