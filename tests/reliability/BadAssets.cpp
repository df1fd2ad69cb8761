// The game with a seeded fifth of its asset files damaged, in a copy of the
// asset folder: deleted, emptied, cut short or replaced by noise; a picture
// also given text and profile chunks that inflate to 64 MiB each, a dense
// picture also replaced by a copy of its 1x picture, a sound also replaced
// by one of twenty minutes, and a particle file also well-formed with one
// value changed. The monkey plays every scene in turn (their route steps
// among its events), with real sound decoding on SDL's dummy audio device.
// The game must not crash, must go on (nothing the monkey checks breaks,
// every scene can still be left), and must warn once about every damaged
// file it read and about nothing else. A sound or the font cut short may
// still play or render what is left, so a warning for those is allowed but
// not owed; so is a dense picture (NAME@2x.png) deleted, for which the lower
// density stands in, and any damage to a 1x picture whose dense file was
// read (only its header is looked at, for the dense file's size).
//
//   bad_assets ASSET_DIR ROUTE_DIR WORK_DIR SEED EVENTS [WxH] [particle-values | re-read]
//
// The frame size (768x1024 when left out) decides which density the game reads.
// With `particle-values` only the particle files are damaged, every one of
// them, each with a value changed (the seed picks which change goes where).
// With `re-read` every scene is drawn, its pictures are let go by the
// renderer that holds them, and a seeded fifth of the files it drew is
// changed (grown or shrunk by a unit, deleted, or replaced by noise) before
// a new renderer (as after a lost device) draws the scene again; then the
// monkey plays.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PngChunks.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FileUtils.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/PictureFile.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Texture.h"
#include "platform/common/Launch.h"
#include "platform/common/MixerAudio.h"
#include "platform/headless/Monkey.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Deleted, Emptied, Truncated, Noise, Changed, Bloated, WrongDensity, Long, Taller, Shorter };
const char* const kDamageNames[] = {"deleted", "emptied",       "truncated", "noise",  "changed",
                                    "bloated", "wrong-density", "long",      "taller", "shorter"};
constexpr int kDamageKinds = static_cast<int>(std::size(kDamageNames));

// Values a well-formed particle file may carry that its effect was not made
// for: a flame that burns forever made finite, an emission of no time, no
// particle slots or the most the loader takes (more than a burst may hold),
// particles that die at birth, and a burst made to last for ever by its
// emission or by its particles.
const struct {
    const char* key;
    const char* value;
    bool cut;  // makes a burst last for ever or hold more than a burst may: it is cut, after a warning
} kChanges[] = {
    {"duration", "1", false},         {"duration", "0", false},           {"maxParticles", "0", false},
    {"maxParticles", "100000", true}, {"particleLifespan", "0", false},   {"duration", "-1", true},
    {"duration", "0.25", false},      {"particleLifespan", "1e30", true},
};
constexpr int kChangeCount = static_cast<int>(std::size(kChanges));

struct Damaged {
    std::string name;
    Damage damage;
    std::string change;     // for a changed value: "key=value"
    bool cutBurst = false;  // a burst's file (of finite duration) changed to be cut (see kChanges)
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The kind of a file: its extension, or @2x.png, @3x.png for dense pictures.
std::string kindOf(const std::string& file) {
    for (const char* dense : {"@2x.png", "@3x.png"})
        if (endsWith(file, dense)) return dense;
    return fs::path(file).extension().string();
}

bool isDense(const std::string& file) {
    return kindOf(file)[0] == '@';
}

// NAME.png for NAME@2x.png; the density of a picture's file.
std::string baseOf(const std::string& dense) {
    return dense.substr(0, dense.size() - 7) + ".png";
}
int densityOf(const std::string& file) {
    return isDense(file) ? kindOf(file)[1] - '0' : 1;
}

// What may be done to a file of this kind, on its first read.
std::vector<Damage> damagesFor(const std::string& kind) {
    std::vector<Damage> out = {Damage::Deleted, Damage::Emptied, Damage::Truncated, Damage::Noise};
    if (kind == ".plist") out.push_back(Damage::Changed);
    if (kind == ".png" || kind[0] == '@') out.push_back(Damage::Bloated);
    if (kind[0] == '@') out.push_back(Damage::WrongDensity);
    if (kind == ".mp3" || kind == ".wav") out.push_back(Damage::Long);
    return out;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One number of a plist set to `value`, the file otherwise as it was. A key
// the file lacks is added, so the change always reaches the loader.
void changeValue(const fs::path& file, const std::string& key, const std::string& value) {
    std::string text = readAll(file);
    const std::regex number("(<key>" + key + "</key>\\s*<(real|integer)>)[^<]*(</(real|integer)>)");
    if (std::smatch found; std::regex_search(text, found, number)) {
        text = found.prefix().str() + found[1].str() + value + found[3].str() + found.suffix().str();
    } else {
        const size_t end = text.rfind("</dict>");
        if (end == std::string::npos) return;
        text.insert(end, "<key>" + key + "</key><real>" + value + "</real>\n");
    }
    writeAll(file, text);
}

// A particle file's effect ends by itself: a burst (the laser's flame,
// which a scene keeps, burns for ever).
bool finiteDuration(const fs::path& file) {
    const std::string text = readAll(file);
    std::smatch found;
    static const std::regex duration("<key>duration</key>\\s*<(real|integer)>([^<]*)<");
    return std::regex_search(text, found, duration) && std::strtod(found[2].str().c_str(), nullptr) >= 0;
}

// A sound of twenty minutes: MPEG-2.5 layer III frames of 8 kbit/s at 8 kHz
// (72 bytes, 72 ms each), or a WAV file of 8 kHz 8-bit mono silence.
void writeTwentyMinutes(const fs::path& file) {
    if (file.extension() == ".wav") {
        const uint32_t data = 8000 * 1200;
        std::string header = "RIFF" + std::string(4, '\0') + "WAVEfmt " + std::string("\x10\0\0\0\1\0\1\0", 8) +
                             std::string("\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0", 12) + "data";
        for (int i = 0; i < 4; ++i) header += static_cast<char>((data >> (8 * i)) & 0xff);
        writeAll(file, header);
        fs::resize_file(file, header.size() + data);
        return;
    }
    std::string frame("\xff\xe3\x18\xc4", 4);
    frame.resize(72, '\0');
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 1200 * 1000 / 72; ++i) out << frame;
}

// The picture at `source` grown or shrunk by one unit (`density` rows), a
// sound PNG otherwise.
void resizePicture(const fs::path& source, const fs::path& file, int rows) {
    SDL_Surface* original = IMG_Load(source.string().c_str());
    if (!original) return;
    SDL_Surface* resized =
        SDL_CreateRGBSurfaceWithFormat(0, original->w, std::max(1, original->h + rows), 32, SDL_PIXELFORMAT_RGBA32);
    if (resized) {
        SDL_SetSurfaceBlendMode(original, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(original, nullptr, resized, nullptr);
        IMG_SavePNG(resized, file.string().c_str());
        SDL_FreeSurface(resized);
    }
    SDL_FreeSurface(original);
}

void damage(const fs::path& file, Damage kind, const fs::path& originals, platform::MonkeyRandom& random) {
    const auto size = static_cast<size_t>(fs::file_size(file));
    const std::string name = file.filename().string();
    switch (kind) {
        case Damage::Changed:
            return;  // changeValue, with the change it was given
        case Damage::Deleted:
            fs::remove(file);
            return;
        case Damage::Emptied:
            fs::resize_file(file, 0);
            return;
        case Damage::Truncated:
            // Somewhere between a tenth and nine tenths of the file is kept.
            fs::resize_file(file, std::max<size_t>(1, size / 10 + random.below(static_cast<int>(size * 8 / 10) + 1)));
            return;
        case Damage::Noise: {
            std::string noise(size, '\0');
            for (char& c : noise) c = static_cast<char>(random.next() & 0xff);
            writeAll(file, noise);
            return;
        }
        case Damage::Bloated: {
            // After the header, where the decoder would meet them first.
            using testing_support::pngChunk;
            static const std::string stream = testing_support::deflatedZeros(size_t{64} << 20);
            writeAll(file, testing_support::withChunksAfterHeader(
                               readAll(file), pngChunk("zTXt", std::string("Comment\0\0", 9) + stream) +
                                                  pngChunk("iCCP", std::string("icc\0\0", 5) + stream)));
            return;
        }
        case Damage::WrongDensity:
            fs::copy_file(originals / baseOf(name), file, fs::copy_options::overwrite_existing);
            return;
        case Damage::Long:
            writeTwentyMinutes(file);
            return;
        case Damage::Taller:
        case Damage::Shorter:
            resizePicture(originals / name, file, (kind == Damage::Taller ? 1 : -1) * densityOf(name));
            return;
    }
}

// Where a warning first names `file`: the name after a space, ending the
// line or followed by a space, a colon, a comma or a semicolon (so
// "star.png" is not "Lstar.png"); npos when it does not.
size_t namedAt(const std::string& warning, const std::string& file) {
    for (size_t at = warning.find(" " + file); at != std::string::npos; at = warning.find(" " + file, at + 1)) {
        const size_t end = at + 1 + file.size();
        if (end == warning.size() || warning[end] == ' ' || warning[end] == ':' || warning[end] == ',' ||
            warning[end] == ';')
            return at;
    }
    return std::string::npos;
}

struct Run {
    fs::path originals;  // the asset folder as it was
    std::vector<Damaged> damaged;
    std::set<std::string> asked;  // every file name the game asked for
    std::string music;            // streamed, not decoded whole
    bool reread = false;
};

const Damaged* find(const Run& run, const std::string& name) {
    for (const Damaged& d : run.damaged)
        if (d.name == name) return &d;
    return nullptr;
}

// Whether a 1x picture's header gives its size (what a dense file of it is
// checked against).
bool headerReadable(const Run& run, const std::string& picture) {
    const Damaged* d = find(run, picture);
    return !d || d->damage == Damage::Truncated || d->damage == Damage::Bloated;
}

// Whether the game took this dense file (asked for it and did not refuse it).
bool denseTaken(const Run& run, const std::string& dense) {
    if (!run.asked.contains(dense)) return false;
    const Damaged* d = find(run, dense);
    if (!d || d->damage == Damage::Bloated) return true;
    if (d->damage != Damage::WrongDensity || headerReadable(run, baseOf(dense))) return false;
    // A copy of the 1x picture, with no 1x size to hold it to: taken when it
    // is a whole number of units.
    const std::string header = readAll(run.originals / baseOf(dense)).substr(0, 24);
    if (header.size() < 24) return false;
    const auto side = [&header](size_t at) {
        return (uint32_t{static_cast<unsigned char>(header[at])} << 24) |
               (uint32_t{static_cast<unsigned char>(header[at + 1])} << 16) |
               (uint32_t{static_cast<unsigned char>(header[at + 2])} << 8) |
               uint32_t{static_cast<unsigned char>(header[at + 3])};
    };
    const auto density = static_cast<uint32_t>(densityOf(dense));
    return side(16) % density == 0 && side(20) % density == 0;
}

// Whether the damage to a file the game read must show as a warning.
bool warningOwed(const Damaged& d, const Run& run) {
    if (run.reread) return true;  // every file changed was drawn, so read again
    if (d.damage == Damage::Changed) return d.cutBurst;
    if (d.damage == Damage::Long) return d.name != run.music;
    const std::string kind = kindOf(d.name);
    // A 1x picture whose dense file was taken was only looked at for its size.
    if (kind == ".png")
        for (const char* dense : {"@2x.png", "@3x.png"})
            if (denseTaken(run, d.name.substr(0, d.name.size() - 4) + dense)) return false;
    // A dense copy of the 1x picture is told by the 1x header, or by its
    // size in units without one.
    if (d.damage == Damage::WrongDensity) return !denseTaken(run, d.name);
    if (d.damage == Damage::Deleted) return kind[0] != '@';
    if (d.damage != Damage::Truncated) return true;
    return endsWith(d.name, ".png") || endsWith(d.name, ".plist");
}

// Damages a seeded fifth of each kind of file (every particle file, with a
// value changed, for `valuesOnly`).
std::vector<Damaged> damageFiles(const fs::path& copy, const fs::path& originals, const std::vector<std::string>& files,
                                 bool valuesOnly, uint32_t seed, platform::MonkeyRandom& random) {
    // A fifth of each kind of file, rounded up: the font, the particle files
    // and the sounds get their share beside the pictures.
    std::map<std::string, std::vector<std::string>> byKind;
    for (const std::string& file : files) byKind[kindOf(file)].push_back(file);
    std::vector<Damaged> damaged;
    for (auto& [extension, kind] : byKind) {
        const bool particles = extension == ".plist";
        if (valuesOnly && !particles) continue;
        for (size_t i = kind.size(); i > 1; --i) std::swap(kind[i - 1], kind[random.below(static_cast<int>(i))]);
        const size_t count = valuesOnly ? kind.size() : (kind.size() + 4) / 5;
        const std::vector<Damage> options = damagesFor(extension);
        for (size_t i = 0; i < count; ++i) {
            const Damage how = valuesOnly ? Damage::Changed : options[random.below(static_cast<int>(options.size()))];
            if (how != Damage::Changed) {
                damage(copy / kind[i], how, originals, random);
                damaged.push_back({kind[i], how, "", false});
                continue;
            }
            const auto& change = kChanges[valuesOnly ? (seed + i) % kChangeCount : random.below(kChangeCount)];
            const bool burst = finiteDuration(copy / kind[i]);
            changeValue(copy / kind[i], change.key, change.value);
            damaged.push_back({kind[i], how, std::string(change.key) + "=" + change.value, burst && change.cut});
        }
    }
    return damaged;
}

// Every scene drawn by one renderer, then a seeded fifth of the picture
// files it drew changed, and the scene drawn again by a new renderer: what
// a device lost and made anew does. Returns the files changed.
std::vector<Damaged> changeWhatWasDrawn(const fs::path& copy, const fs::path& originals,
                                        const std::vector<std::string>& scenes, engine::Size frame,
                                        platform::MonkeyRandom& random) {
    std::vector<Damaged> damaged;
    std::set<std::string> changed;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame.width),
                                                         static_cast<int>(frame.height), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!sdl) return damaged;
    engine::Director* director = engine::Director::getInstance();
    const float scale = director->getOpenGLView()->getScale();
    for (const std::string& scene : scenes) {
        director->replaceScene(engine::SceneRegistry::instance().create(scene));
        for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60);
        std::vector<std::string> drawn;
        {
            // The pictures the frame drew, from its list: the renderer may hold
            // others too, uploaded ahead of a later draw once a worker has
            // decoded them, which the scene drawn again does not read.
            engine::Renderer first(sdl, scale, frame.height);
            engine::DrawList list;
            first.recordInto(&list);
            director->drawScene(first);
            first.recordInto(nullptr);
            std::set<const engine::Texture*> shown;
            for (const engine::DrawList::Sprite& sprite : list.sprites) shown.insert(sprite.picture);
            // Not a file changed already, nor a 1x one standing in for a dense
            // one changed (the warning about that named it).
            for (const engine::Texture* picture : first.textures().pictures()) {
                const std::string& name = picture->name();
                if (!shown.contains(picture) || name.empty() || changed.contains(picture->file()) ||
                    changed.contains(engine::densityFileName(name, 2)) ||
                    changed.contains(engine::densityFileName(name, 3)))
                    continue;
                drawn.push_back(picture->file());
            }
        }
        std::sort(drawn.begin(), drawn.end());
        for (size_t i = drawn.size(); i > 1; --i) std::swap(drawn[i - 1], drawn[random.below(static_cast<int>(i))]);
        for (size_t i = 0; i < (drawn.size() + 4) / 5; ++i) {
            std::vector<Damage> options = {Damage::Taller, Damage::Shorter, Damage::Noise};
            if (isDense(drawn[i])) options.push_back(Damage::Deleted);
            const Damage how = options[random.below(static_cast<int>(options.size()))];
            damage(copy / drawn[i], how, originals, random);
            damaged.push_back({drawn[i], how, "", false});
            changed.insert(drawn[i]);
        }
        engine::Renderer again(sdl, scale, frame.height);
        director->drawScene(again);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    return damaged;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 7 ? argv[argc - 1] : "";
    const bool valuesOnly = mode == "particle-values", reread = mode == "re-read";
    const int sizeArgs = argc - 6 - (valuesOnly || reread ? 1 : 0);
    int frameW = 768, frameH = 1024;
    const bool sized =
        sizeArgs == 1 && std::sscanf(argv[6], "%dx%d", &frameW, &frameH) == 2 && frameW > 0 && frameH > 0;
    if (argc < 6 || sizeArgs < 0 || sizeArgs > 1 || (sizeArgs == 1 && !sized)) {
        std::fprintf(stderr, "usage: %s ASSET_DIR ROUTE_DIR WORK_DIR SEED EVENTS [WxH] [particle-values | re-read]\n",
                     argv[0]);
        return 2;
    }
    const fs::path assets = argv[1], work = argv[3];
    const std::string routes = argv[2];
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
    const long events = std::strtol(argv[5], nullptr, 10);
    const engine::Size frame{static_cast<float>(frameW), static_cast<float>(frameH)};

    // A fresh copy of the asset folder; unless the files are to be changed
    // once read, a seeded fifth of them damaged now.
    const fs::path copy = work / "assets";
    fs::remove_all(work);
    fs::create_directories(copy);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), copy / entry.path().filename());
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    platform::MonkeyRandom random(seed);
    Run run;
    run.originals = assets;
    run.reread = reread;
    if (!reread) run.damaged = damageFiles(copy, assets, files, valuesOnly, seed, random);

    std::vector<std::string> warnings;
    engine::setLogSink([](const std::string&) {});  // the touch-up lines of every scene
    engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
    engine::AudioEngine::getInstance()->setBackend(platform::MixerAudio::open());
    const bool sounds = engine::AudioEngine::getInstance()->getBackend() != nullptr;
    engine::HostMethodTable host;
    platform::installHostMethods(host, {});
    engine::HostMethods::set(&host);

    const std::vector<std::string> scenes = engine::SceneRegistry::instance().names();
    platform::Options opts;
    opts.headless = true;
    opts.assetsDir = copy.string();
    opts.scene = scenes.front();
    opts.seed = seed;
    int status = 1;
    if (platform::launchGame(opts, frame, argv[0])) {
        if (reread) run.damaged = changeWhatWasDrawn(copy, assets, scenes, frame, random);
        status = platform::runMonkey(events, seed, routes, scenes);
        run.asked = engine::FileUtils::getInstance()->namesAskedFor();
        run.music = engine::AudioEngine::getInstance()->musicFile();
    }
    engine::Director::reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::HostMethods::set(nullptr);
    engine::setWarnSink(nullptr);
    engine::setLogSink(nullptr);
    std::sort(run.damaged.begin(), run.damaged.end(),
              [](const Damaged& a, const Damaged& b) { return a.name < b.name; });

    // Every warning names one damaged file, and each of those is named once
    // at most: once exactly when the game read it and the damage shows.
    std::vector<std::string> problems;
    std::map<std::string, int> warned;
    // A warning is about the file it names first ("NAME@2x.png is ..., not 2
    // times the ... of NAME.png" is about the dense file).
    for (const std::string& warning : warnings) {
        const Damaged* about = nullptr;
        size_t first = std::string::npos;
        for (const Damaged& d : run.damaged)
            if (const size_t at = namedAt(warning, d.name); at < first) first = at, about = &d;
        if (about)
            ++warned[about->name];
        else
            problems.push_back("a warning about no damaged file: " + warning);
    }
    int read = 0, owed = 0, given = 0;
    int kinds[kDamageKinds] = {};
    for (const Damaged& d : run.damaged) {
        const char* how = kDamageNames[static_cast<int>(d.damage)];
        ++kinds[static_cast<int>(d.damage)];
        const int n = warned[d.name];
        given += n;
        if (n > 1) problems.push_back(d.name + " (" + how + ") warned " + std::to_string(n) + " times");
        // A changed value is still a file the loader must take as it is.
        if (d.damage == Damage::Changed && n > 0 && !d.cutBurst)
            problems.push_back(d.name + " (" + d.change + ") was refused");
        if (!run.asked.contains(d.name)) {
            if (n > 0) problems.push_back(d.name + " was warned about but never asked for");
            continue;
        }
        ++read;
        if (!warningOwed(d, run)) continue;
        ++owed;
        if (n == 0) problems.push_back(d.name + " (" + how + ") read without a warning");
    }

    std::printf("bad_assets: seed %u at %dx%d, %zu of %zu files damaged, %s (", seed, frameW, frameH,
                run.damaged.size(), files.size(),
                valuesOnly ? "every particle file"
                : reread   ? "a fifth of the pictures each scene drew, changed once drawn"
                           : "a fifth of each kind");
    for (int k = 0; k < kDamageKinds; ++k) std::printf("%s%d %s", k ? ", " : "", kinds[k], kDamageNames[k]);
    std::printf(")\n");
    for (const Damaged& d : run.damaged)
        std::printf("  %-40s %-13s %s%s%s, %d warning%s\n", d.name.c_str(), kDamageNames[static_cast<int>(d.damage)],
                    d.change.c_str(), d.change.empty() ? "" : " ", run.asked.contains(d.name) ? "read" : "not read",
                    warned[d.name], warned[d.name] == 1 ? "" : "s");
    std::printf("bad_assets: the game read %d of them (sound %s), owed %d warnings and gave %d\n", read,
                sounds ? "decoded on the dummy device" : "not decoded: no audio device", owed, given);
    for (const std::string& warning : warnings) std::printf("  warning: %s\n", warning.c_str());
    if (status != 0) problems.push_back("the game did not go on (the monkey's status " + std::to_string(status) + ")");
    for (const std::string& p : problems) std::fprintf(stderr, "bad_assets: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}
