/*
 * Turns the game's requests into calls of static Java methods on kActivityClass. The public
 * methods supply the Java name, callVoid or callVoidBool fixes the signature, and lookUp resolves
 * the pair afresh each time, so nothing is cached between requests. Only isFull_PageAdAvailable
 * stays off this path and answers by itself.
 */
#include "app/AdCall_Jni.h"

#include "engine/Host.h"

namespace {

constexpr const char* kActivityClass = "org/velmorin/cpp/AppActivity";

// Looks the method up; on success fills `info` and hands back the lookup.
engine::HostMethods* lookUp(engine::HostMethodInfo& info, const char* name, const char* signature) {
    engine::HostMethods* methods = engine::HostMethods::get();
    if (!methods || !methods->getStaticMethodInfo(info, kActivityClass, name, signature)) return nullptr;
    return methods;
}

void callVoid(const char* name) {
    engine::HostMethodInfo info;
    engine::HostMethods* methods = lookUp(info, name, "()V");
    if (!methods) return;
    methods->callStaticVoidMethod(info);
    // A successful lookup leaves a local class reference in `info`. A native thread may go long
    // without returning to Java, so it is released here instead of piling up.
    methods->deleteLocalRef(info);
}

void callVoidBool(const char* name, bool value) {
    engine::HostMethodInfo info;
    engine::HostMethods* methods = lookUp(info, name, "(Z)V");
    if (!methods) return;
    methods->callStaticVoidMethodBool(info, value);
    methods->deleteLocalRef(info);
}

}  // namespace

void AdCall_Jni::showFullScreenAd() {
    callVoid("showInterstitial");
}
void AdCall_Jni::MoreGame() {
    callVoid("OpenMoreGame");
}
void AdCall_Jni::RateGame() {
    callVoid("openRateGame");
}
void AdCall_Jni::BackButtonClicked() {
    callVoid("BackButtonClicked");
}

// The host's answer is not asked for: the game never shows an ad on demand.
bool AdCall_Jni::isFull_PageAdAvailable() {
    return false;
}
void AdCall_Jni::showSmallBanner() {
    callVoid("bannerEnabled");
}
void AdCall_Jni::SaveImageToJNI(bool value) {
    callVoidBool("SaveImageAndroidJNI", value);
}
void AdCall_Jni::ShareImageToJNI(bool value) {
    callVoidBool("shareGame", value);
}
