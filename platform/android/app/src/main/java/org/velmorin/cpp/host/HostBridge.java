package org.velmorin.cpp.host;

/**
 * What the host does for each static method the game calls on
 * org.velmorin.cpp.AppActivity. The calls arrive on the game's thread and
 * return at once; dialogs, links and ads go through {@link HostUi}.
 *
 * <ul>
 * <li>Store links (more games, rating) open only after a grown-up answers the
 * parental gate; the links are settings ({@link HostSettings}).</li>
 * <li>Ads come from the plugged-in {@link AdNetwork}, and only when the ad
 * policy allows ads for the game's players: a child-directed game shows none
 * unless {@link HostSettings#ADS_FOR_CHILDREN} is set.</li>
 * <li>The back key on the title screen asks before leaving the game.</li>
 * </ul>
 */
public final class HostBridge {
    public interface Clock {
        long millis();
    }

    private static final Clock MONOTONIC = new Clock() {
        @Override
        public long millis() {
            return System.nanoTime() / 1_000_000;
        }
    };

    private static final HostBridge DETACHED = new HostBridge(HostSettings.defaults(), new SilentUi(),
            AdNetwork.NONE, new ParentalGate(new java.util.Random()), MONOTONIC);
    private static volatile HostBridge current = DETACHED;

    private final HostSettings settings;
    private final HostUi ui;
    private final AdNetwork ads;
    private final ParentalGate gate;
    private final Clock clock;
    private boolean gateOpen;
    private boolean exitOpen;
    private boolean interstitialShown;
    private long lastInterstitialAt;

    public HostBridge(HostSettings settings, HostUi ui, AdNetwork ads, ParentalGate gate, Clock clock) {
        this.settings = settings;
        this.ui = ui;
        this.ads = ads;
        this.gate = gate;
        this.clock = clock;
    }

    public HostBridge(HostSettings settings, HostUi ui, AdNetwork ads) {
        this(settings, ui, ads, new ParentalGate(new java.util.Random()), MONOTONIC);
    }

    /** The bridge of the running activity; before one exists (or after it is gone), one that does nothing. */
    public static HostBridge current() {
        return current;
    }

    public static synchronized void attach(HostBridge bridge) {
        current = bridge;
    }

    /** Detaches `bridge` if it is still the current one (a newer activity may have replaced it). */
    public static synchronized void detach(HostBridge bridge) {
        if (current == bridge) current = DETACHED;
    }

    /** "showInterstitial": the level map asks on every visit; the host decides. */
    public synchronized void showInterstitial() {
        if (!settings.adsAllowed()) {
            ui.log("interstitial not shown: the ad policy keeps ads from children");
            return;
        }
        if (!ads.isInterstitialReady()) {
            ui.log("interstitial not shown: none is loaded");
            return;
        }
        long now = clock.millis();
        if (interstitialShown && now - lastInterstitialAt < settings.interstitialMinIntervalMillis()) {
            ui.log("interstitial not shown: the last one was too recent");
            return;
        }
        interstitialShown = true;
        lastInterstitialAt = now;
        ui.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                ads.showInterstitial();
            }
        });
    }

    /** "isInterstitialAvailable" (the game does not ask, and treats the answer as false). */
    public synchronized boolean isInterstitialAvailable() {
        return settings.adsAllowed() && ads.isInterstitialReady();
    }

    /** "bannerEnabled" (the game does not ask): a banner under the same ad policy. */
    public synchronized void bannerEnabled() {
        if (!settings.adsAllowed()) {
            ui.log("banner not shown: the ad policy keeps ads from children");
            return;
        }
        ui.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                ads.showBanner();
            }
        });
    }

    /** "OpenMoreGame": the developer's other games, behind the parental gate. */
    public void openMoreGames() {
        openBehindGate(settings.moreGamesUrl(), "more-games");
    }

    /** "openRateGame": the game's store page, behind the parental gate. */
    public void openRateGame() {
        openBehindGate(settings.rateUrl(), "rating");
    }

    /** "BackButtonClicked": the back key on the title screen; asks before leaving. */
    public synchronized void backButtonClicked() {
        if (exitOpen) return;
        exitOpen = true;
        ui.confirmExit(new ExitDialog());
    }

    /**
     * "SaveImageAndroidJNI" (the game does not call it): the place to save the
     * current picture to the gallery.
     */
    public void saveImage(boolean value) {
        ui.log("save-image request (" + value + ") ignored: saving pictures is not offered");
    }

    /**
     * "shareGame" (the game does not call it): the place to share the game.
     * Sharing leaves the game, so it belongs behind the parental gate.
     */
    public void shareGame(boolean value) {
        ui.log("share request (" + value + ") ignored: sharing is not offered");
    }

    private synchronized void openBehindGate(String url, String what) {
        if (url.isEmpty()) {
            ui.log("no " + what + " link is set");
            return;
        }
        // One question at a time: a second tap while it shows is dropped.
        if (gateOpen) return;
        gateOpen = true;
        ParentalGate.Question question = gate.next();
        ui.askParent(question, new GateDialog(question, url));
    }

    /** A dialog's reply: only the first answer counts, and it closes the dialog. */
    private abstract class Dialog {
        private boolean done;

        final boolean close() {
            synchronized (HostBridge.this) {
                if (done) return false;
                done = true;
                closed();
                return true;
            }
        }

        abstract void closed();
    }

    private final class GateDialog extends Dialog implements HostUi.GateReply {
        private final ParentalGate.Question question;
        private final String url;

        GateDialog(ParentalGate.Question question, String url) {
            this.question = question;
            this.url = url;
        }

        @Override
        void closed() {
            gateOpen = false;
        }

        @Override
        public void answered(String reply) {
            if (!close()) return;
            if (question.isAnsweredBy(reply)) {
                ui.openLink(url);
            } else {
                ui.log("parental gate: wrong answer, nothing opened");
            }
        }

        @Override
        public void cancelled() {
            close();
        }
    }

    private final class ExitDialog extends Dialog implements HostUi.ExitReply {
        @Override
        void closed() {
            exitOpen = false;
        }

        @Override
        public void leave() {
            if (close()) ui.leaveGame();
        }

        @Override
        public void stay() {
            close();
        }
    }

    /** The UI of the detached bridge: shows nothing, so nothing can open. */
    private static final class SilentUi implements HostUi {
        @Override
        public void runOnUiThread(Runnable task) {}

        @Override
        public void askParent(ParentalGate.Question question, GateReply reply) {
            reply.cancelled();
        }

        @Override
        public void confirmExit(ExitReply reply) {
            reply.stay();
        }

        @Override
        public void openLink(String url) {}

        @Override
        public void leaveGame() {}

        @Override
        public void log(String message) {}
    }
}
