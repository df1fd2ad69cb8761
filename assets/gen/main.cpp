// Makes every asset of the manifest into the output directory.
//
//   mygame_assetgen --manifest FILE --out DIR --font TTF --font-license FILE
//                   [--override DIR] [--lame PATH] [--sox PATH] [--text2wave PATH]
//                   [--jobs N] [--stamp FILE] [--no-contact-sheet]
//   mygame_assetgen --icons DIR --icon-name NAME [--web-icons DIR]
//
// The second form makes only the desktop icon, DIR/<size>x<size>/apps/NAME.png,
// and the web app's (Icons.h).
//
// Every file is written under a temporary name and renamed into place, so a
// failed run never leaves a partial file under a final name. A file of the
// same name in the override directory replaces the generated one once it
// has been checked to be a valid file of its type. The run fails, naming the
// file, when a file cannot be made, a tool is missing or an override is bad.
#include <cairo.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Checks.h"
#include "Gfx.h"
#include "Icons.h"
#include "Mp3Loop.h"
#include "Particles.h"
#include "Pictures.h"
#include "Sounds.h"

// Turns a manifest of file names into finished files. The command line becomes an Options, which
// leads either to the icon maker or to runAll. There each name is matched to a maker and queued as
// a task, and worker threads take tasks from the shared list. Makers report trouble by throwing;
// the workers collect the messages, so one bad file does not stop the others. Only when all
// threads have joined and no error is left are the contact sheet and then the stamp written.
extern char** environ;

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    std::string manifest, out, overrideDir, font, fontLicense, lame, sox, text2wave, stamp, icons, iconName, webIcons;
    // Zero lets runAll choose one worker per hardware thread.
    unsigned jobs = 0;
    bool contactSheet = true;
};

// Carries a message ready to print; the workers and main catch it as a std::exception.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Guards the errors list in runAll while the workers are running.
std::mutex gLogMutex;

// Never returns. The message starts with the file name and a colon, the form runAll looks for when
// it decides whether a missing file has already been reported.
void fail(const std::string& file, const std::string& why) {
    throw Failure(file + ": " + why);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A temporary name next to the final one, unique per file.
fs::path tempFor(const fs::path& final, const std::string& tag = "tmp") {
    // For example, a/pop.mp3 becomes a/.pop.mp3.tmp. Staying in the same directory keeps the later
    // rename within one file system, where it replaces the target in one step.
    return final.parent_path() / ("." + final.filename().string() + "." + tag);
}

void commit(const fs::path& tmp, const fs::path& final) {
    // The error_code form of rename does not throw, so the failure can be reported under the
    // file's name.
    std::error_code ec;
    fs::rename(tmp, final, ec);
    if (ec) fail(final.filename().string(), "cannot move into place: " + ec.message());
}

void writeBytes(const fs::path& final, const void* data, size_t size) {
    fs::path tmp = tempFor(final);
    {
        // The inner block closes the stream, and so flushes its buffer, before commit renames the
        // file.
        std::ofstream o(tmp, std::ios::binary);
        o.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!o) fail(final.filename().string(), "cannot write");
    }
    commit(tmp, final);
}

bool executable(const std::string& path) {
    // The path is tested as given, with no PATH search, which matches posix_spawn in run; a bare
    // tool name would be looked for in the current directory.
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// Runs a tool and waits for it to end, throwing unless it exits with status 0. No shell is
// involved, so paths with spaces need no quoting. argv is taken by value because the spawn call
// needs pointers to writable strings.
void run(const std::string& file, const std::string& toolName, std::vector<std::string> argv) {
    if (!executable(argv[0])) fail(file, toolName + " not found (it is needed to make this file)");
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ) != 0)
        fail(file, "cannot start " + toolName);
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit status means something only after a normal exit, so WIFEXITED is tested first; a
    // tool killed by a signal counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(file, toolName + " failed");
}

// ---------------------------------------------------------------- makers

// Width and height of a PNG file, (0, 0) when it does not read.
std::pair<int, int> pngSize(const fs::path& file) {
    if (file.empty()) return {0, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    std::pair<int, int> size{0, 0};
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

// A dense override must be exactly d times its picture's size: the game
// counts its pixels as units divided by d.
void checkDenseSize(const fs::path& file, const std::string& name, int w, int h, int d) {
    const auto [fw, fh] = pngSize(file);
    if (fw == w * d && fh == h * d) return;
    std::error_code ec;
    fs::remove(file, ec);
    fail(name, "override rejected: " + std::to_string(fw) + "x" + std::to_string(fh) + " pixels, not " +
                   std::to_string(d) + " times " + std::to_string(w) + "x" + std::to_string(h));
}

// The densities every picture is drawn at: NAME.png at one pixel per unit,
// the size the scenes use, and NAME@2x.png, NAME@3x.png beside it.
constexpr int kDensities[] = {1, 2, 3};

// Writes an ARGB32 surface as an 8-bit RGBA PNG with the colours taken out
// of cairo's premultiplied form, as cairo's own writer does. Rows are not
// filtered: the art's flat colours pack best as they are, and libpng's
// search of every filter for each row took four fifths of the time of
// making the dense pictures, for larger files.
// libpng reports failure by longjmp: nothing here changes after setjmp.
bool encodePng(FILE* f, const unsigned char* rgba, int w, int h) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

cairo_status_t writePng(cairo_surface_t* surface, const fs::path& file, bool bleed) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            const unsigned a = p >> 24;
            unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else if (a == 255) {  // most pixels: nothing to divide
                o[0] = static_cast<unsigned char>(p >> 16);
                o[1] = static_cast<unsigned char>(p >> 8);
                o[2] = static_cast<unsigned char>(p);
                o[3] = 255;
            } else {
                o[0] = static_cast<unsigned char>((((p >> 16) & 0xff) * 255 + a / 2) / a);
                o[1] = static_cast<unsigned char>((((p >> 8) & 0xff) * 255 + a / 2) / a);
                o[2] = static_cast<unsigned char>(((p & 0xff) * 255 + a / 2) / a);
                o[3] = static_cast<unsigned char>(a);
            }
        }
    }
    // A dense picture is drawn with linear filtering, which mixes a shape's
    // edge with the clear pixels beside it: those get the colour of their
    // neighbours (still clear), so edges do not darken into a black rim.
    if (bleed)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                if (o[3] != 0) continue;
                // most clear pixels lie in clear space: their row's neighbours tell
                const bool left = x > 0 && o[-1] != 0, right = x + 1 < w && o[7] != 0;
                const bool up = y > 0 && (rgba[(static_cast<size_t>(y - 1) * w + x) * 4 + 3] != 0 ||
                                          (x > 0 && o[3 - 4 - w * 4] != 0) || (x + 1 < w && o[3 + 4 - w * 4] != 0));
                const bool down = y + 1 < h && (o[3 + w * 4] != 0 || (x > 0 && o[3 - 4 + w * 4] != 0) ||
                                                (x + 1 < w && o[3 + 4 + w * 4] != 0));
                if (!left && !right && !up && !down) continue;
                unsigned sum[3] = {0, 0, 0}, weight = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        const unsigned char* n = &rgba[(static_cast<size_t>(ny) * w + nx) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += n[c] * n[3];
                        weight += n[3];
                    }
                if (weight == 0) continue;
                for (int c = 0; c < 3; ++c) o[c] = static_cast<unsigned char>((sum[c] + weight / 2) / weight);
            }
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return CAIRO_STATUS_WRITE_ERROR;
    bool ok = encodePng(f, rgba.data(), w, h);
    if (std::fclose(f) != 0) ok = false;
    return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// A picture at a density: a cleared surface of its size times the density,
// scaled so that the drawing code works in picture units.
template <typename Draw>
void drawPicture(int w, int h, int d, const fs::path& final, Draw draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * d, h * d);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, d, d);
    setDensity(cr, d);
    cairo_save(cr);
    draw(cr);
    cairo_restore(cr);
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    fs::path tmp = tempFor(final);
    if (st == CAIRO_STATUS_SUCCESS) st = writePng(surface, tmp, d > 1);
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS)
        fail(final.filename().string(), std::string("drawing failed: ") + cairo_status_to_string(st));
    commit(tmp, final);
}

void makePicture(const PictureEntry& entry, int d, const fs::path& final) {
    drawPicture(entry.w, entry.h, d, final, [&](cairo_t* cr) {
        entry.draw(Pic{cr, entry.w, entry.h, entry.x, entry.y, entry.ax, entry.ay, entry.index});
    });
}

void makeExtraPicture(const ExtraPicture& e, int d, const fs::path& final) {
    drawPicture(e.w, e.h, d, final, [&](cairo_t* cr) { drawParticleTexture(e.name, cr, e.w, e.h); });
}

void makeSound(const SoundEntry& entry, const fs::path& final, const Options& opt) {
    const std::string& name = entry.name;
    const bool mp3 = endsWith(name, ".mp3");
    fs::path wav = tempFor(final, "wav");
    auto writeWav = [&](const fs::path& path, const std::vector<float>& pcm) {
        std::vector<unsigned char> bytes = encodeWav(pcm);
        std::ofstream o(path, std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!o) fail(name, "cannot write");
    };
    if (entry.runsOn) {
        const std::vector<float> loop = entry.synth();
        if (loop.empty() || loop.size() % kMp3FrameSamples != 0)
            fail(name, "a run-on loop must be a whole number of MP3 frames long");
        writeWav(wav, runOnEncoderInput(loop));
        fs::path three = tempFor(final, "three.mp3");
        run(name, "lame",
            {opt.lame, "--quiet", "-m", "m", "-b", std::to_string(kMp3Kbps), "--nores", "-t", wav.string(),
             three.string()});
        fs::remove(wav);
        std::vector<unsigned char> bytes(fs::file_size(three));
        {
            std::ifstream r(three, std::ios::binary);
            r.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!r) fail(name, "cannot read the encoded loop");
        }
        fs::remove(three);
        std::string why;
        const std::vector<unsigned char> pass = middlePass(bytes, loop.size() / kMp3FrameSamples, why);
        if (pass.empty()) fail(name, why);
        return writeBytes(final, pass.data(), pass.size());
    }
    if (entry.speech.empty()) {
        writeWav(wav, entry.synth());
    } else {
        // Festival speaks the line in a natural female voice; sox brings it to
        // our rate as raw floats (-R: no random dither, so every build makes
        // the same file), and the voice goes over the entry's tune.
        const fs::path text = tempFor(final, "txt"), spoken = tempFor(final, "voice.wav"),
                       raw = tempFor(final, "voice.f32");
        {
            std::ofstream t(text);
            t << entry.speech << "\n";
            if (!t) fail(name, "cannot write");
        }
        // The voice's speed is the synthesis engine's own (a slower voice
        // that keeps its pitch); sox takes off the silence round the words,
        // then applies the line's effects.
        std::ostringstream speed;
        speed << "(set! hts_engine_params (append hts_engine_params (list '(\"-r\" " << entry.voice.rate << "))))";
        run(name, "text2wave (festival)",
            {opt.text2wave, "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", speed.str(), "-o", spoken.string(),
             text.string()});
        std::vector<std::string> sox = {opt.sox,
                                        "-R",
                                        spoken.string(),
                                        "-t",
                                        "raw",
                                        "-e",
                                        "floating-point",
                                        "-b",
                                        "32",
                                        "-c",
                                        "1",
                                        "-r",
                                        std::to_string(kSampleRate),
                                        raw.string(),
                                        "silence",
                                        "1",
                                        "0.01",
                                        "0.5%",
                                        "reverse",
                                        "silence",
                                        "1",
                                        "0.01",
                                        "0.5%",
                                        "reverse"};
        sox.insert(sox.end(), entry.voice.effects.begin(), entry.voice.effects.end());
        run(name, "sox", sox);
        std::vector<float> voice(fs::file_size(raw) / sizeof(float));
        {
            std::ifstream r(raw, std::ios::binary);
            r.read(reinterpret_cast<char*>(voice.data()), static_cast<std::streamsize>(voice.size() * sizeof(float)));
            if (!r || voice.empty()) fail(name, "the spoken line came out empty");
        }
        for (const auto& f : {text, spoken, raw}) fs::remove(f);
        writeWav(wav, speechOverTune(voice, entry));
    }
    if (!mp3) return commit(wav, final);
    fs::path tmp = tempFor(final);
    run(name, "lame", {opt.lame, "--quiet", "-m", "m", "-b", std::to_string(kMp3Kbps), wav.string(), tmp.string()});
    fs::remove(wav);
    commit(tmp, final);
}

// ---------------------------------------------------------------- contact sheet

void contactSheet(const std::vector<std::string>& pictures, const fs::path& dir) {
    const int cols = 8, rows = 7, cellW = 150, cellH = 176, top = 50;
    const int perPage = cols * rows;
    // Rounds up: 57 pictures at 56 a page give (57 + 55) / 56 = 2 pages. With no pictures there
    // are no pages and no sheet is written.
    const int pages = static_cast<int>((pictures.size() + perPage - 1) / perPage);
    for (int page = 0; page < pages; ++page) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, top + rows * cellH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.95, 0.96, 0.98);
        cairo_paint(cr);
        text(cr, "Pictures, page " + std::to_string(page + 1) + " of " + std::to_string(pages), cols * cellW / 2.0, 25,
             24, pal::ink);
        for (int k = 0; k < perPage; ++k) {
            size_t idx = static_cast<size_t>(page * perPage + k);
            if (idx >= pictures.size()) break;
            // Cells fill row by row: k = 10 is column 2, row 1, so its corner is at x = 300, y =
            // 50 + 176 = 226.
            const double cx = (k % cols) * cellW, cy = top + (k / cols) * cellH;
            // checkerboard so transparency shows
            for (int y = 0; y < 130; y += 10)
                for (int x = 0; x < 140; x += 10) {
                    cairo_rectangle(cr, cx + 5 + x, cy + 4 + y, 10, 10);
                    double v = ((x + y) / 10) % 2 ? 0.82 : 0.92;
                    cairo_set_source_rgb(cr, v, v, v);
                    cairo_fill(cr);
                }
            cairo_surface_t* img = cairo_image_surface_create_from_png((dir / pictures[idx]).c_str());
            int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            // An image that failed to load is left out, which also keeps zero sizes out of the
            // divisions below. Its caption is still drawn.
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0) {
                // The smaller ratio fits the picture into 140 by 130 without distortion: 280 x 130
                // gives min(0.5, 1) = 0.5, so it is drawn 140 x 65. Small pictures are enlarged.
                double s = std::min(140.0 / w, 130.0 / h);
                cairo_save(cr);
                // Moving before scaling keeps these offsets in sheet pixels; they centre the
                // scaled picture on the checkerboard.
                cairo_translate(cr, cx + 5 + (140 - w * s) / 2, cy + 4 + (130 - h * s) / 2);
                cairo_scale(cr, s, s);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            text(cr, pictures[idx], cx + cellW / 2.0, cy + 146, 11, pal::ink, pal::ink, 0, cellW - 6);
            text(cr, std::to_string(w) + " x " + std::to_string(h), cx + cellW / 2.0, cy + 162, 11, pal::grey);
        }
        cairo_destroy(cr);
        char name[64];
        std::snprintf(name, sizeof name, "contact_sheet_%02d.png", page + 1);
        fs::path final = dir / name, tmp = tempFor(final);
        cairo_surface_write_to_png(sheet, tmp.c_str());
        cairo_surface_destroy(sheet);
        commit(tmp, final);
    }
}

// ---------------------------------------------------------------- driver

std::vector<std::string> readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure(path + ": cannot read the manifest");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Only the text before the first tab is the name. Without a tab, find returns npos and
        // substr keeps the whole line.
        names.push_back(line.substr(0, line.find('\t')));
    }
    return names;
}

Options parse(int argc, char** argv) {
    Options o;
    std::map<std::string, std::string*> values = {{"--manifest", &o.manifest},
                                                  {"--out", &o.out},
                                                  {"--override", &o.overrideDir},
                                                  {"--font", &o.font},
                                                  {"--font-license", &o.fontLicense},
                                                  {"--lame", &o.lame},
                                                  {"--sox", &o.sox},
                                                  {"--text2wave", &o.text2wave},
                                                  {"--stamp", &o.stamp},
                                                  {"--icons", &o.icons},
                                                  {"--icon-name", &o.iconName},
                                                  {"--web-icons", &o.webIcons}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--no-contact-sheet") {
            o.contactSheet = false;
        } else if (a == "--jobs" && i + 1 < argc) {
            o.jobs = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (values.count(a) && i + 1 < argc) {
            *values[a] = argv[++i];
        } else {
            throw Failure("unknown argument " + a);
        }
    }
    if (!o.icons.empty()) {
        if (o.iconName.empty()) throw Failure("--icons needs --icon-name");
    } else if (o.manifest.empty() || o.out.empty()) {
        throw Failure("--manifest and --out are required");
    }
    return o;
}

int runAll(const Options& opt) {
    const std::vector<std::string> names = readManifest(opt.manifest);
    const fs::path out(opt.out);
    fs::create_directories(out);
    if (!opt.font.empty()) setFontFile(opt.font);

    // Each task with a rough cost, so the workers start on the longest ones
    // (the sounds, which wait on tools, and the large dense pictures) and
    // none is left alone with a big one at the end.
    struct Task {
        double cost;
        std::function<void()> run;
    };
    std::vector<Task> tasks;
    std::vector<std::string> pictures;
    std::set<std::string> seen;
    std::vector<std::string> errors;
    std::vector<std::string> expected = names;  // with the dense pictures
    const double kToolCost = 1e12;
    auto copyOverride = [](const fs::path& from, const std::string& name, const fs::path& final) {
        std::string why = checkAssetFile(from.string(), name);
        if (!why.empty()) fail(name, "override rejected: " + why);
        fs::path tmp = tempFor(final);
        fs::copy_file(from, tmp, fs::copy_options::overwrite_existing);
        commit(tmp, final);
    };
    auto overridePath = [&opt](const std::string& name) {
        return opt.overrideDir.empty() ? fs::path() : fs::path(opt.overrideDir) / name;
    };
    for (const std::string& name : names) {
        if (!seen.insert(name).second) continue;
        const fs::path final = out / name;
        fs::path override = overridePath(name);
        const PictureEntry* picture = findPicture(name);
        if (endsWith(name, ".png")) pictures.push_back(name);
        if (picture) {
            // Each density is the generated picture or its own override. A
            // picture overridden at 1x alone has no dense files: the game
            // falls back to the override rather than show the old drawing.
            const bool plain = !override.empty() && fs::exists(override);
            for (int d : kDensities) {
                const std::string dense = densityName(name, d);
                const fs::path denseFinal = out / dense, denseOverride = overridePath(dense);
                if (d > 1 && (!plain || fs::exists(denseOverride))) expected.push_back(dense);
                if (!denseOverride.empty() && fs::exists(denseOverride)) {
                    tasks.push_back({1, [=] {
                                         copyOverride(denseOverride, dense, denseFinal);
                                         if (d == 1) return;
                                         const auto [w, h] = pngSize(plain ? override : fs::path());
                                         checkDenseSize(denseFinal, dense, plain ? w : picture->w,
                                                        plain ? h : picture->h, d);
                                     }});
                } else if (plain) {
                    std::error_code ec;
                    fs::remove(denseFinal, ec);
                } else {
                    tasks.push_back({double(picture->w) * picture->h * d * d,
                                     [picture, d, denseFinal] { makePicture(*picture, d, denseFinal); }});
                }
            }
            continue;
        }
        if (!override.empty() && fs::exists(override)) {
            tasks.push_back({1, [=] { copyOverride(override, name, final); }});
            continue;
        }
        if (const SoundEntry* s = findSound(name)) {
            tasks.push_back({kToolCost, [s, final, &opt] { makeSound(*s, final, opt); }});
        } else if (const ParticleEntry* ps = findParticles(name)) {
            tasks.push_back({1, [ps, final] { writeBytes(final, ps->plist.data(), ps->plist.size()); }});
        } else if (endsWith(name, ".ttf")) {
            tasks.push_back({1, [&opt, name, final] {
                                 if (opt.font.empty() || !fs::exists(opt.font))
                                     fail(name, "no TrueType font to install (see --font)");
                                 std::string why = checkAssetFile(opt.font, name);
                                 if (!why.empty()) fail(name, opt.font + ": " + why);
                                 fs::path tmp = tempFor(final);
                                 fs::copy_file(opt.font, tmp, fs::copy_options::overwrite_existing);
                                 commit(tmp, final);
                                 if (opt.fontLicense.empty() || !fs::exists(opt.fontLicense))
                                     fail(name, "font licence not found");
                                 std::ifstream lic(opt.fontLicense);
                                 std::ostringstream text;
                                 text << "The game's font file " << name << " is "
                                      << fs::path(opt.font).filename().string()
                                      << " from GNU FreeFont, installed under the name the game loads.\n"
                                      << "Its licence follows.\n\n"
                                      << lic.rdbuf();
                                 const std::string s = text.str();
                                 fs::path licFinal =
                                     final.parent_path() / (fs::path(name).stem().string() + ".LICENSE.txt");
                                 writeBytes(licFinal, s.data(), s.size());
                             }});
        } else {
            errors.push_back(name + ": nothing knows how to make this file");
        }
    }
    for (const auto& e : particleTextures()) {
        pictures.push_back(e.name);
        for (int d : kDensities)
            tasks.push_back(
                {double(e.w) * e.h * d * d, [e, d, out] { makeExtraPicture(e, d, out / densityName(e.name, d)); }});
    }
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.cost > b.cost; });

    unsigned jobs = opt.jobs ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < tasks.size();) {
                try {
                    tasks[i].run();
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(gLogMutex);
                    errors.push_back(e.what());
                }
            }
        });
    for (auto& w : workers) w.join();

    // Whatever went wrong above, every file must now exist.
    for (const std::string& name : expected)
        if (!fs::exists(out / name)) {
            bool reported = std::any_of(errors.begin(), errors.end(),
                                        [&](const std::string& e) { return e.rfind(name + ":", 0) == 0; });
            if (!reported) errors.push_back(name + ": was not produced");
        }
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        for (const auto& e : errors) std::cerr << "mygame_assetgen: error: " << e << "\n";
        return 1;
    }
    if (opt.contactSheet) contactSheet(pictures, out);
    if (!opt.stamp.empty()) {
        std::string s = std::to_string(names.size()) + " files\n";
        writeBytes(opt.stamp, s.data(), s.size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options opt = parse(argc, argv);
        if (!opt.icons.empty()) {
            makeIcons(opt.icons, opt.iconName);
            if (!opt.webIcons.empty()) makeWebIcons(opt.webIcons);
            return 0;
        }
        return runAll(opt);
    } catch (const std::exception& e) {
        std::cerr << "mygame_assetgen: error: " << e.what() << "\n";
        return 1;
    }
}
