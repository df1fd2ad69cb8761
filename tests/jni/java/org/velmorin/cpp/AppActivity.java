package org.velmorin.cpp;

import java.util.HashMap;
import java.util.Map;

// A stand-in for the host activity: every static method the game may call
// only counts its calls, so the native side can be checked from C++.
public class AppActivity {
    private static final Map<String, Integer> calls = new HashMap<>();

    private static synchronized void count(String name) {
        calls.merge(name, 1, Integer::sum);
    }

    public static synchronized int callCount(String name) {
        return calls.getOrDefault(name, 0);
    }

    public static synchronized void reset() {
        calls.clear();
    }

    public static void showInterstitial() { count("showInterstitial"); }
    public static void OpenMoreGame() { count("OpenMoreGame"); }
    public static void openRateGame() { count("openRateGame"); }
    public static void BackButtonClicked() { count("BackButtonClicked"); }

    // The host would answer true; the game must still see false.
    public static boolean isInterstitialAvailable() {
        count("isInterstitialAvailable");
        return true;
    }

    public static void bannerEnabled() { count("bannerEnabled"); }
    public static void SaveImageAndroidJNI(boolean value) { count("SaveImageAndroidJNI:" + value); }
    public static void shareGame(boolean value) { count("shareGame:" + value); }

    // A host method that fails on the Java side.
    public static void failing() {
        count("failing");
        throw new IllegalStateException("host failed");
    }
}
