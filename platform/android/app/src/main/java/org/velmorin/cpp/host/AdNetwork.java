package org.velmorin.cpp.host;

/**
 * The ad network behind the game's ad requests. Plug one in by returning it
 * from AppActivity.createAdNetwork(); the host asks it for an ad only when
 * {@link HostSettings#adsAllowed()} says the ad policy lets ads reach the
 * game's players. A network used in a children's app must be one certified
 * for them and be told the app is child-directed.
 */
public interface AdNetwork {
    /** Whether an interstitial is loaded and can be shown now. Called on the game's thread. */
    boolean isInterstitialReady();

    /** Shows the loaded interstitial. Called on the UI thread. */
    void showInterstitial();

    /** Shows a small banner. Called on the UI thread. */
    void showBanner();

    /** No network: nothing is ever ready. */
    AdNetwork NONE = new AdNetwork() {
        @Override
        public boolean isInterstitialReady() {
            return false;
        }

        @Override
        public void showInterstitial() {}

        @Override
        public void showBanner() {}
    };
}
