package org.velmorin.cpp.host;

/**
 * What the host shows the player; the Android activity implements it. Each
 * method may be called on the game's thread and must return at once: dialogs
 * are posted to the UI thread and answer through their reply.
 */
public interface HostUi {
    interface GateReply {
        void answered(String reply);
        void cancelled();
    }

    interface ExitReply {
        void leave();
        void stay();
    }

    void runOnUiThread(Runnable task);

    /** Asks the grown-up the gate's question. */
    void askParent(ParentalGate.Question question, GateReply reply);

    /** Asks whether to leave the game. */
    void confirmExit(ExitReply reply);

    /** Opens a store or web page outside the game. */
    void openLink(String url);

    /** Closes the game. */
    void leaveGame();

    void log(String message);
}
