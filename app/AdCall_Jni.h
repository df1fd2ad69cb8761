#pragma once

// The game's calls into the host activity ("org/velmorin/cpp/AppActivity").
// Each one looks a static method up by name and signature and calls it; a
// missing class or method does nothing.
class AdCall_Jni {
public:
    AdCall_Jni() = delete;

    static void showFullScreenAd();   // "showInterstitial" ()V
    static void MoreGame();           // "OpenMoreGame" ()V
    static void RateGame();           // "openRateGame" ()V
    static void BackButtonClicked();  // "BackButtonClicked" ()V

    // Declared for the host's interface; the game does not call them.
    static bool isFull_PageAdAvailable();     // "isInterstitialAvailable" ()Z, answers false
    static void showSmallBanner();            // "bannerEnabled" ()V
    static void SaveImageToJNI(bool value);   // "SaveImageAndroidJNI" (Z)V
    static void ShareImageToJNI(bool value);  // "shareGame" (Z)V
};
