package org.velmorin.cpp;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.text.InputType;
import android.util.Log;
import android.widget.EditText;

import org.velmorin.cpp.host.HostUi;
import org.velmorin.cpp.host.ParentalGate;

/** The host's dialogs and links on Android; everything is posted to the UI thread. */
final class AndroidHostUi implements HostUi {
    private static final String TAG = "AppActivity";

    private final Activity activity;

    AndroidHostUi(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void runOnUiThread(Runnable task) {
        activity.runOnUiThread(task);
    }

    @Override
    public void askParent(final ParentalGate.Question question, final GateReply reply) {
        runOnUiThread(() -> {
            if (activity.isFinishing()) {
                reply.cancelled();
                return;
            }
            final EditText answer = new EditText(activity);
            answer.setInputType(InputType.TYPE_CLASS_NUMBER);
            answer.setSingleLine(true);
            AlertDialog.Builder dialog = new AlertDialog.Builder(activity)
                    .setTitle(R.string.gate_title)
                    .setMessage(activity.getString(R.string.gate_question, question.left, question.right))
                    .setView(answer);
            show(dialog, R.string.gate_ok, () -> reply.answered(answer.getText().toString()),
                    R.string.gate_cancel, reply::cancelled);
        });
    }

    @Override
    public void confirmExit(final ExitReply reply) {
        runOnUiThread(() -> {
            if (activity.isFinishing()) {
                reply.stay();
                return;
            }
            AlertDialog.Builder dialog = new AlertDialog.Builder(activity).setMessage(R.string.exit_question);
            show(dialog, R.string.exit_leave, reply::leave, R.string.exit_stay, reply::stay);
        });
    }

    // Two buttons; back, a tap outside or the activity going away count as
    // the second. The reply takes only the first of these.
    private static void show(AlertDialog.Builder dialog, int yes, Runnable onYes, int no, Runnable onNo) {
        dialog.setPositiveButton(yes, (d, which) -> onYes.run())
                .setNegativeButton(no, (d, which) -> onNo.run())
                .setOnDismissListener(d -> onNo.run())
                .show();
    }

    @Override
    public void openLink(final String url) {
        runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "nothing on this device opens " + url);
            }
        });
    }

    @Override
    public void leaveGame() {
        runOnUiThread(activity::finish);
    }

    @Override
    public void log(String message) {
        Log.i(TAG, message);
    }
}
