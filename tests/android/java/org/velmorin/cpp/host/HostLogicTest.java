package org.velmorin.cpp.host;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/**
 * The Android host's plain-Java logic: the parental gate, the ad policy,
 * the back key's question, the settings as shipped and the asset copy.
 * Usage: HostLogicTest HOST_SETTINGS_XML WORK_DIR
 */
public final class HostLogicTest {
    private interface Case {
        void run() throws Exception;
    }

    private static int passed;
    private static int failed;

    private static void test(String name, Case body) {
        try {
            body.run();
            passed++;
        } catch (Throwable t) {
            failed++;
            System.out.println("FAIL " + name + ": " + t);
        }
    }

    private static void check(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    private static void same(Object expected, Object actual, String what) {
        if (expected == null ? actual != null : !expected.equals(actual)) {
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    /** Shows nothing; records what was asked and holds the open dialogs' replies. */
    static final class FakeUi implements HostUi {
        final List<ParentalGate.Question> questions = new ArrayList<>();
        final List<String> links = new ArrayList<>();
        final List<String> logs = new ArrayList<>();
        GateReply gate;
        ExitReply exit;
        int exitQuestions;
        int left;

        @Override
        public void runOnUiThread(Runnable task) {
            task.run();
        }

        @Override
        public void askParent(ParentalGate.Question question, GateReply reply) {
            questions.add(question);
            gate = reply;
        }

        @Override
        public void confirmExit(ExitReply reply) {
            exitQuestions++;
            exit = reply;
        }

        @Override
        public void openLink(String url) {
            links.add(url);
        }

        @Override
        public void leaveGame() {
            left++;
        }

        @Override
        public void log(String message) {
            logs.add(message);
        }
    }

    static final class FakeAds implements AdNetwork {
        boolean ready = true;
        int interstitials;
        int banners;

        @Override
        public boolean isInterstitialReady() {
            return ready;
        }

        @Override
        public void showInterstitial() {
            interstitials++;
        }

        @Override
        public void showBanner() {
            banners++;
        }
    }

    static final class ManualClock implements HostBridge.Clock {
        long now;

        @Override
        public long millis() {
            return now;
        }
    }

    static final class Host {
        final FakeUi ui = new FakeUi();
        final FakeAds ads = new FakeAds();
        final ManualClock clock = new ManualClock();
        final HostBridge bridge;

        Host(Map<String, String> settings) {
            bridge = new HostBridge(HostSettings.from(settings), ui, ads, new ParentalGate(new Random(7)), clock);
        }

        String answer() {
            return String.valueOf(ui.questions.get(ui.questions.size() - 1).answer());
        }
    }

    private static Map<String, String> settings(String... keysAndValues) {
        Map<String, String> map = new HashMap<>();
        map.put(HostSettings.MORE_GAMES_URL, "https://example.com/more");
        map.put(HostSettings.RATE_URL, "https://example.com/rate");
        for (int i = 0; i + 1 < keysAndValues.length; i += 2) map.put(keysAndValues[i], keysAndValues[i + 1]);
        return map;
    }

    public static void main(String[] args) throws Exception {
        final File shippedSettings = new File(args[0]);
        final File work = new File(args[1]);

        test("the gate takes only the right number", () -> {
            ParentalGate.Question q = new ParentalGate.Question(7, 8);
            Object[][] replies = {
                {"56", true}, {" 56 ", true}, {"56\n", true}, {"056", true},
                {"\u0665\u0666", true}, // Arabic-Indic digits from a phone's keyboard
                {"57", false}, {"", false}, {"  ", false}, {null, false}, {"fifty-six", false}, {"5 6", false},
                {"-56", false}, {"+56", false}, {"56.0", false}, {"99999999999", false},
            };
            for (Object[] r : replies) same(r[1], q.isAnsweredBy((String) r[0]), "reply \"" + r[0] + "\"");
        });

        test("the gate's questions are products a young child cannot just read off", () -> {
            ParentalGate gate = new ParentalGate(new Random(1));
            boolean[][] seen = new boolean[10][10];
            for (int i = 0; i < 2000; i++) {
                ParentalGate.Question q = gate.next();
                check(q.left >= 6 && q.left <= 9 && q.right >= 3 && q.right <= 9, q.left + " x " + q.right);
                same(q.left * q.right, q.answer(), "answer");
                seen[q.left][q.right] = true;
            }
            for (int l = 6; l <= 9; l++)
                for (int r = 3; r <= 9; r++) check(seen[l][r], l + " x " + r + " never asked");
        });

        test("store links open only after the right answer, once", () -> {
            String[][] cases = {{"more games", "https://example.com/more"}, {"rate", "https://example.com/rate"}};
            for (String[] c : cases) {
                Host h = new Host(settings());
                Runnable ask = c[0].equals("rate") ? h.bridge::openRateGame : h.bridge::openMoreGames;
                ask.run();
                same(1, h.ui.questions.size(), c[0] + ": questions");
                check(h.ui.links.isEmpty(), c[0] + ": a link opened before the answer");
                ask.run(); // a second tap while the question shows
                same(1, h.ui.questions.size(), c[0] + ": questions after a second tap");
                HostUi.GateReply reply = h.ui.gate;
                reply.answered(h.answer());
                reply.answered(h.answer()); // the dialog's dismissal reports too
                reply.cancelled();
                same(Arrays.asList(c[1]), h.ui.links, c[0] + ": links");
                ask.run();
                same(2, h.ui.questions.size(), c[0] + ": a new question next time");
            }
        });

        test("a wrong answer or no answer opens nothing", () -> {
            Host h = new Host(settings());
            h.bridge.openMoreGames();
            h.ui.gate.answered(String.valueOf(h.ui.questions.get(0).answer() + 1));
            h.bridge.openRateGame();
            h.ui.gate.cancelled();
            h.ui.gate.answered(h.answer()); // too late: the dialog is closed
            check(h.ui.links.isEmpty(), "opened " + h.ui.links);
            same(2, h.ui.questions.size(), "questions");
        });

        test("without a link no question is asked", () -> {
            Host h = new Host(settings(HostSettings.MORE_GAMES_URL, "", HostSettings.RATE_URL, "  "));
            h.bridge.openMoreGames();
            h.bridge.openRateGame();
            check(h.ui.questions.isEmpty() && h.ui.links.isEmpty(), "asked or opened");
        });

        test("the ad policy keeps interstitials and banners from children unless it allows them", () -> {
            Object[][] rows = { // child-directed, ads for children, loaded, interstitial shown, banner shown
                {null, null, true, false, false}, // the defaults: a children's game, no ads for children
                {"true", "false", true, false, false},
                {"true", "true", true, true, true},
                {"false", "false", true, true, true},
                {"false", "false", false, false, true},
            };
            for (Object[] row : rows) {
                String label = Arrays.toString(row);
                Map<String, String> s = settings();
                if (row[0] != null) s.put(HostSettings.CHILD_DIRECTED, (String) row[0]);
                if (row[1] != null) s.put(HostSettings.ADS_FOR_CHILDREN, (String) row[1]);
                Host h = new Host(s);
                h.ads.ready = (Boolean) row[2];
                h.bridge.showInterstitial();
                h.bridge.bannerEnabled();
                same((Boolean) row[3] ? 1 : 0, h.ads.interstitials, label + " interstitials");
                same(row[3], h.bridge.isInterstitialAvailable(), label + " available");
                same((Boolean) row[4] ? 1 : 0, h.ads.banners, label + " banners");
            }
        });

        test("interstitials keep their least interval; one not shown does not count", () -> {
            Host h = new Host(settings(HostSettings.CHILD_DIRECTED, "false",
                    HostSettings.INTERSTITIAL_MIN_INTERVAL_SECONDS, "60"));
            h.ads.ready = false;
            h.bridge.showInterstitial();
            h.ads.ready = true;
            h.clock.now = 1000;
            h.bridge.showInterstitial();
            same(1, h.ads.interstitials, "after the first loaded one");
            h.clock.now = 60_999;
            h.bridge.showInterstitial();
            same(1, h.ads.interstitials, "59.999 s later");
            h.clock.now = 61_000;
            h.bridge.showInterstitial();
            same(2, h.ads.interstitials, "60 s later");
        });

        test("the back key asks before leaving, one question at a time", () -> {
            Host h = new Host(settings());
            h.bridge.backButtonClicked();
            h.bridge.backButtonClicked();
            same(1, h.ui.exitQuestions, "questions while one shows");
            h.ui.exit.stay();
            h.ui.exit.leave(); // the dismissal after the button: too late
            same(0, h.ui.left, "left after staying");
            h.bridge.backButtonClicked();
            same(2, h.ui.exitQuestions, "asked again");
            h.ui.exit.leave();
            h.ui.exit.stay();
            same(1, h.ui.left, "left after leaving");
        });

        test("settings that do not read keep the safe defaults", () -> {
            Object[][] rows = { // key, value, what must hold afterwards
                {HostSettings.ADS_FOR_CHILDREN, "yes", "adsForChildren=false"},
                {HostSettings.CHILD_DIRECTED, "no", "childDirected=true"},
                {HostSettings.INTERSTITIAL_MIN_INTERVAL_SECONDS, "-5", "interval=120000"},
                {HostSettings.INTERSTITIAL_MIN_INTERVAL_SECONDS, "soon", "interval=120000"},
                {HostSettings.MORE_GAMES_URL, "store page", "moreGames="},
                {HostSettings.RATE_URL, "/rate", "rate="},
            };
            for (Object[] row : rows) {
                HostSettings s = HostSettings.from(settings((String) row[0], (String) row[1]));
                String state = "adsForChildren=" + s.adsForChildren() + " childDirected=" + s.childDirected()
                        + " interval=" + s.interstitialMinIntervalMillis() + " moreGames=" + s.moreGamesUrl()
                        + " rate=" + s.rateUrl();
                check((" " + state + " ").contains(" " + row[2] + " "), row[0] + "=" + row[1] + " gave " + state);
                same(1, s.problems().size(), row[0] + "=" + row[1] + " problems " + s.problems());
            }
            HostSettings none = HostSettings.defaults();
            check(none.childDirected() && !none.adsForChildren() && !none.adsAllowed(), "defaults allow ads");
            same("", none.moreGamesUrl(), "default link");
            same("https://example.com/x",
                    HostSettings.from(settings(HostSettings.RATE_URL, " https://example.com/x ")).rateUrl(), "trim");
        });

        test("the shipped settings read cleanly and keep ads from children", () -> {
            Map<String, String> shipped = readResources(shippedSettings);
            for (String key : HostSettings.KEYS) check(shipped.containsKey(key), key + " is not in " + shippedSettings);
            HostSettings s = HostSettings.from(shipped);
            same(new ArrayList<String>(), s.problems(), "problems");
            check(s.childDirected() && !s.adsAllowed(), "the shipped ad policy lets ads reach children");
            check(!s.moreGamesUrl().isEmpty() && !s.rateUrl().isEmpty(), "a store link is missing");
        });

        test("assets are copied once per installed version, exactly as indexed", () -> {
            File packaged = fresh(new File(work, "packaged"));
            File target = new File(work, "installed");
            deleteTree(target);
            write(new File(packaged, "BG.mp3"), "music");
            write(new File(packaged, "good job.mp3"), "voice");
            write(new File(packaged, AssetSync.INDEX), "BG.mp3\ngood job.mp3\n");
            AssetSync.Source source = name -> new FileInputStream(new File(packaged, name));

            check(AssetSync.sync(source, target, "1:100"), "first start copies");
            same("music", read(new File(target, "BG.mp3")), "BG.mp3");
            same("voice", read(new File(target, "good job.mp3")), "good job.mp3");
            check(!new File(target, AssetSync.INDEX).exists(), "the index is no asset");

            write(new File(target, "BG.mp3"), "changed");
            check(!AssetSync.sync(source, target, "1:100"), "the same version copied again");
            same("changed", read(new File(target, "BG.mp3")), "BG.mp3 untouched");

            write(new File(target, "old.png"), "stale");
            write(new File(packaged, AssetSync.INDEX), "BG.mp3\n");
            check(AssetSync.sync(source, target, "2:200"), "an update copies");
            same("music", read(new File(target, "BG.mp3")), "BG.mp3 after the update");
            check(!new File(target, "old.png").exists() && !new File(target, "good job.mp3").exists(),
                    "files of the old version stay: " + Arrays.toString(target.list()));
        });

        test("an index naming files outside the folder is refused and nothing counts as done", () -> {
            for (String bad : new String[] {"../evil", "sub/file", "a\\b", ".installed", "."}) {
                File packaged = fresh(new File(work, "packaged-bad"));
                File target = new File(work, "installed-bad");
                deleteTree(target);
                write(new File(packaged, AssetSync.INDEX), "BG.mp3\n" + bad + "\n");
                write(new File(packaged, "BG.mp3"), "music");
                try {
                    AssetSync.sync(name -> new FileInputStream(new File(packaged, name)), target, "1");
                    throw new AssertionError("\"" + bad + "\" was accepted");
                } catch (IOException expected) {
                    // refused
                }
                check(!new File(work, "evil").exists(), "wrote outside the folder");
                check(!new File(target, ".installed").exists(), "\"" + bad + "\" left a stamp");
            }
        });

        test("a copy cut short is redone at the next start", () -> {
            File packaged = fresh(new File(work, "packaged-cut"));
            File target = new File(work, "installed-cut");
            deleteTree(target);
            write(new File(packaged, AssetSync.INDEX), "a.png\nb.png\n");
            write(new File(packaged, "a.png"), "A");
            write(new File(packaged, "b.png"), "B");
            AssetSync.Source failing = name -> {
                if (name.equals("b.png")) throw new FileNotFoundException("storage full");
                return new FileInputStream(new File(packaged, name));
            };
            try {
                AssetSync.sync(failing, target, "1");
                throw new AssertionError("the failure was not reported");
            } catch (IOException expected) {
                // reported
            }
            check(AssetSync.sync(name -> new FileInputStream(new File(packaged, name)), target, "1"),
                    "the cut copy counted as done");
            same("B", read(new File(target, "b.png")), "b.png");
        });

        test("before an activity exists the game's calls do nothing", () -> {
            HostBridge detached = HostBridge.current();
            detached.showInterstitial();
            detached.openMoreGames();
            detached.openRateGame();
            detached.backButtonClicked();
            check(!detached.isInterstitialAvailable(), "an ad is available");
            Host h = new Host(settings());
            HostBridge.attach(h.bridge);
            HostBridge.detach(new Host(settings()).bridge); // an older activity going away
            check(HostBridge.current() == h.bridge, "a stale detach removed the current bridge");
            HostBridge.detach(h.bridge);
            check(HostBridge.current() == detached, "detach left the bridge in place");
        });

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    // The string, bool and integer resources of an Android values file, by name.
    private static Map<String, String> readResources(File xml) throws Exception {
        Map<String, String> values = new HashMap<>();
        NodeList nodes = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(xml)
                .getDocumentElement().getChildNodes();
        for (int i = 0; i < nodes.getLength(); i++) {
            Node node = nodes.item(i);
            if (node.getNodeType() != Node.ELEMENT_NODE) continue;
            Element e = (Element) node;
            if (Arrays.asList("string", "bool", "integer").contains(e.getTagName())) {
                values.put(e.getAttribute("name"), e.getTextContent());
            }
        }
        return values;
    }

    private static File fresh(File dir) throws IOException {
        deleteTree(dir);
        if (!dir.mkdirs()) throw new IOException("cannot create " + dir);
        return dir;
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        file.delete();
    }

    private static void write(File file, String text) throws IOException {
        Files.copy(new ByteArrayInputStream(text.getBytes(StandardCharsets.UTF_8)), file.toPath(),
                java.nio.file.StandardCopyOption.REPLACE_EXISTING);
    }

    private static String read(File file) throws IOException {
        try (InputStream in = new FileInputStream(file)) {
            return new String(readAll(in), StandardCharsets.UTF_8);
        }
    }

    private static byte[] readAll(InputStream in) throws IOException {
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        return out.toByteArray();
    }
}
