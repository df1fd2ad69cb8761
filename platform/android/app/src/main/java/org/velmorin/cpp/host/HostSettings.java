package org.velmorin.cpp.host;

import java.net.URI;
import java.net.URISyntaxException;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * The host's settings: the store links, the ad network's unit id and the ad
 * policy. They live in res/values/host_settings.xml under the names below;
 * none is built into the code. A setting that is missing or does not read
 * keeps its safe default (no link, the players are children, no ads for
 * children) and is reported in {@link #problems()}.
 */
public final class HostSettings {
    /** Page of the developer's other games, opened behind the parental gate. */
    public static final String MORE_GAMES_URL = "host_more_games_url";
    /** The game's store page for rating it, opened behind the parental gate. */
    public static final String RATE_URL = "host_rate_url";
    /** The ad network's id of the interstitial unit; empty: no ads. */
    public static final String INTERSTITIAL_AD_UNIT = "host_interstitial_ad_unit";
    /** Whether the game is made for children (the stores' children's categories). */
    public static final String CHILD_DIRECTED = "host_child_directed";
    /** The ad policy: whether ads may reach children at all. Off unless set. */
    public static final String ADS_FOR_CHILDREN = "host_ads_for_children";
    /** Least time between two interstitials, in seconds. */
    public static final String INTERSTITIAL_MIN_INTERVAL_SECONDS = "host_interstitial_min_interval_seconds";

    public static final String[] KEYS = {
        MORE_GAMES_URL, RATE_URL, INTERSTITIAL_AD_UNIT, CHILD_DIRECTED, ADS_FOR_CHILDREN,
        INTERSTITIAL_MIN_INTERVAL_SECONDS,
    };

    static final long DEFAULT_MIN_INTERVAL_SECONDS = 120;

    private final String moreGamesUrl;
    private final String rateUrl;
    private final String interstitialAdUnit;
    private final boolean childDirected;
    private final boolean adsForChildren;
    private final long interstitialMinIntervalMillis;
    private final List<String> problems;

    private HostSettings(Map<String, String> values) {
        List<String> found = new ArrayList<>();
        moreGamesUrl = link(values, MORE_GAMES_URL, found);
        rateUrl = link(values, RATE_URL, found);
        String unit = values.get(INTERSTITIAL_AD_UNIT);
        interstitialAdUnit = unit == null ? "" : unit.trim();
        childDirected = flag(values, CHILD_DIRECTED, true, found);
        adsForChildren = flag(values, ADS_FOR_CHILDREN, false, found);
        interstitialMinIntervalMillis = seconds(values, INTERSTITIAL_MIN_INTERVAL_SECONDS, found) * 1000;
        problems = Collections.unmodifiableList(found);
    }

    public static HostSettings from(Map<String, String> values) {
        return new HostSettings(values);
    }

    public static HostSettings defaults() {
        return new HostSettings(Collections.<String, String>emptyMap());
    }

    public String moreGamesUrl() { return moreGamesUrl; }
    public String rateUrl() { return rateUrl; }
    public String interstitialAdUnit() { return interstitialAdUnit; }
    public boolean childDirected() { return childDirected; }
    public boolean adsForChildren() { return adsForChildren; }
    public long interstitialMinIntervalMillis() { return interstitialMinIntervalMillis; }

    /** Whether the ad policy lets ads reach this game's players. */
    public boolean adsAllowed() {
        return !childDirected || adsForChildren;
    }

    /** One line for each setting that did not read and fell back to its default. */
    public List<String> problems() { return problems; }

    private static String link(Map<String, String> values, String key, List<String> problems) {
        String raw = values.get(key);
        if (raw == null || raw.trim().isEmpty()) return "";
        String url = raw.trim();
        try {
            if (new URI(url).isAbsolute()) return url;
        } catch (URISyntaxException e) {
            // reported below
        }
        problems.add(key + ": \"" + raw + "\" is not an absolute URL; no link");
        return "";
    }

    private static boolean flag(Map<String, String> values, String key, boolean fallback, List<String> problems) {
        String raw = values.get(key);
        if (raw == null) return fallback;
        String v = raw.trim().toLowerCase(Locale.ROOT);
        if (v.equals("true")) return true;
        if (v.equals("false")) return false;
        problems.add(key + ": \"" + raw + "\" is neither true nor false; " + fallback + " is kept");
        return fallback;
    }

    private static long seconds(Map<String, String> values, String key, List<String> problems) {
        String raw = values.get(key);
        if (raw == null) return DEFAULT_MIN_INTERVAL_SECONDS;
        try {
            long s = Long.parseLong(raw.trim());
            if (s >= 0 && s <= 24 * 3600) return s;
        } catch (NumberFormatException e) {
            // reported below
        }
        problems.add(key + ": \"" + raw + "\" is not a number of seconds from 0 to 86400; "
                + DEFAULT_MIN_INTERVAL_SECONDS + " is kept");
        return DEFAULT_MIN_INTERVAL_SECONDS;
    }
}
