package org.velmorin.cpp;

import android.content.pm.ActivityInfo;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;
import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;
import org.velmorin.cpp.host.AdNetwork;
import org.velmorin.cpp.host.AssetSync;
import org.velmorin.cpp.host.HostBridge;
import org.velmorin.cpp.host.HostSettings;

import java.io.File;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * The game's host activity. SDL's activity owns the surface, the lifecycle,
 * the touches and the keys, and runs libMyGame's SDL_main on its game thread;
 * this class names the libraries, hands the game its asset folder and answers
 * the static methods the game calls through JNI on "org/velmorin/cpp/AppActivity".
 *
 * Where to plug things in:
 * - store links and the ad policy: res/values/host_settings.xml;
 * - an ad network: {@link #createAdNetwork(HostSettings)};
 * - what each request does: {@link HostBridge}.
 */
public class AppActivity extends SDLActivity {
    private static final String TAG = "AppActivity";
    private static final String LIBRARY_NAME_KEY = "android.app.lib_name";

    private HostBridge bridge;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        HostSettings settings = HostSettings.from(readSettings(getResources()));
        for (String problem : settings.problems()) Log.w(TAG, problem);
        bridge = new HostBridge(settings, new AndroidHostUi(this), createAdNetwork(settings));
        HostBridge.attach(bridge);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        HostBridge.detach(bridge);
        super.onDestroy();
    }

    /**
     * The ad network. Return your network's adapter here, set up with
     * settings.interstitialAdUnit() and, when settings.childDirected(), for
     * child-directed treatment. The default shows no ads.
     */
    protected AdNetwork createAdNetwork(HostSettings settings) {
        return AdNetwork.NONE;
    }

    // SDL loads these in order; the last one holds SDL_main. The game's own
    // library is named once, in the manifest.
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", gameLibrary()};
    }

    // Called on the game thread just before SDL_main: the assets are copied
    // out of the APK there, off the UI thread.
    @Override
    protected String[] getArguments() {
        File assets = new File(getFilesDir(), "assets");
        AssetManager packaged = getAssets();
        try {
            boolean copied = AssetSync.sync(packaged::open, assets, installStamp());
            if (copied) Log.i(TAG, "assets copied to " + assets);
        } catch (IOException e) {
            Log.e(TAG, "cannot copy the assets: " + e.getMessage());
        }
        return new String[] {"--assets", assets.getPath()};
    }

    private String gameLibrary() {
        try {
            ActivityInfo info = getPackageManager().getActivityInfo(getComponentName(), PackageManager.GET_META_DATA);
            String name = info.metaData == null ? null : info.metaData.getString(LIBRARY_NAME_KEY);
            if (name != null && !name.isEmpty()) return name;
        } catch (PackageManager.NameNotFoundException e) {
            // reported below
        }
        throw new IllegalStateException("the manifest names no " + LIBRARY_NAME_KEY + " for " + getComponentName());
    }

    // Changes with every install or update, so new assets replace old ones.
    @SuppressWarnings("deprecation")
    private String installStamp() {
        try {
            PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            return info.versionCode + ":" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown:" + System.currentTimeMillis();
        }
    }

    private static Map<String, String> readSettings(Resources res) {
        Map<String, String> values = new HashMap<>();
        values.put(HostSettings.MORE_GAMES_URL, res.getString(R.string.host_more_games_url));
        values.put(HostSettings.RATE_URL, res.getString(R.string.host_rate_url));
        values.put(HostSettings.INTERSTITIAL_AD_UNIT, res.getString(R.string.host_interstitial_ad_unit));
        values.put(HostSettings.CHILD_DIRECTED, String.valueOf(res.getBoolean(R.bool.host_child_directed)));
        values.put(HostSettings.ADS_FOR_CHILDREN, String.valueOf(res.getBoolean(R.bool.host_ads_for_children)));
        values.put(HostSettings.INTERSTITIAL_MIN_INTERVAL_SECONDS,
                String.valueOf(res.getInteger(R.integer.host_interstitial_min_interval_seconds)));
        return values;
    }

    // The game's calls (app/AdCall_Jni.cpp). They come on the game's thread
    // and return at once; HostBridge does the work.

    public static void showInterstitial() {
        HostBridge.current().showInterstitial();
    }

    public static void OpenMoreGame() {
        HostBridge.current().openMoreGames();
    }

    public static void openRateGame() {
        HostBridge.current().openRateGame();
    }

    public static void BackButtonClicked() {
        HostBridge.current().backButtonClicked();
    }

    // Declared for the game's interface; the game does not call these.

    public static boolean isInterstitialAvailable() {
        return HostBridge.current().isInterstitialAvailable();
    }

    public static void bannerEnabled() {
        HostBridge.current().bannerEnabled();
    }

    public static void SaveImageAndroidJNI(boolean value) {
        HostBridge.current().saveImage(value);
    }

    public static void shareGame(boolean value) {
        HostBridge.current().shareGame(value);
    }
}
