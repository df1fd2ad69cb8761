package org.velmorin.cpp.host;

import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * Puts the game's assets into a folder of their own on the device. The game
 * opens its pictures, sounds and font by path, and the files in an APK have
 * none, so the packaged assets named in the index are copied out once per
 * installed version of the app.
 */
public final class AssetSync {
    /** Where the packaged files are read. */
    public interface Source {
        InputStream open(String name) throws IOException;
    }

    /** The packaged list of the game's asset files, one name a line (written by the Gradle build). */
    public static final String INDEX = "assets.list";
    static final String STAMP = ".installed";

    private AssetSync() {}

    /**
     * Makes `target` hold exactly the files the index names, unless it already
     * holds those of `stamp` (the installed app's version). Returns whether it
     * copied. A copy cut short leaves no stamp, so the next start copies again.
     */
    public static boolean sync(Source source, File target, String stamp) throws IOException {
        File stampFile = new File(target, STAMP);
        if (stamp.equals(readStamp(stampFile))) return false;
        List<String> names = readIndex(source);
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
        if (stampFile.exists() && !stampFile.delete()) throw new IOException("cannot delete " + stampFile);

        Set<String> wanted = new HashSet<>(names);
        File[] present = target.listFiles();
        if (present != null) {
            for (File file : present) {
                if (!wanted.contains(file.getName()) && file.isFile() && !file.delete()) {
                    throw new IOException("cannot delete the stale " + file);
                }
            }
        }
        for (String name : names) {
            try (InputStream in = source.open(name)) {
                write(in, new File(target, name));
            }
        }
        write(new ByteArrayInputStream(stamp.getBytes(StandardCharsets.UTF_8)), stampFile);
        return true;
    }

    private static List<String> readIndex(Source source) throws IOException {
        List<String> names = new ArrayList<>();
        try (BufferedReader reader = reader(source.open(INDEX))) {
            for (String line; (line = reader.readLine()) != null; ) {
                if (line.isEmpty()) continue;
                checkName(line);
                names.add(line);
            }
        }
        return names;
    }

    // Plain file names only: the index must not reach outside the folder, nor
    // over the stamp.
    private static void checkName(String name) throws IOException {
        if (name.indexOf('/') >= 0 || name.indexOf('\\') >= 0 || name.indexOf('\0') >= 0 || name.startsWith(".")) {
            throw new IOException("bad asset name in " + INDEX + ": \"" + name + "\"");
        }
    }

    private static String readStamp(File stampFile) {
        if (!stampFile.isFile()) return null;
        try (BufferedReader reader = reader(new FileInputStream(stampFile))) {
            return reader.readLine();
        } catch (IOException e) {
            return null;
        }
    }

    private static BufferedReader reader(InputStream in) {
        return new BufferedReader(new InputStreamReader(in, StandardCharsets.UTF_8));
    }

    // Through a temporary file, so no half-written file carries the real name.
    private static void write(InputStream in, File file) throws IOException {
        File part = new File(file.getPath() + ".part");
        try (OutputStream out = new FileOutputStream(part)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
        if (!part.renameTo(file)) {
            part.delete();
            throw new IOException("cannot move " + part + " to " + file);
        }
    }
}
