// The game with a seeded fifth of its asset files damaged, in a copy of the
// asset folder: deleted, emptied, cut short or replaced by noise, and a
// particle file also well-formed with one value changed. The monkey
// plays every scene in turn (their route steps among its events), with real
// sound decoding on SDL's dummy audio device. The game must not crash, must
// go on (nothing the monkey checks breaks, every scene can still be left),
// and must warn once about every damaged file it read and about nothing
// else. A sound or the font cut short may still play or render what is left,
// so a warning for those is allowed but not owed; so is a dense picture
// (NAME@2x.png) deleted, for which the lower density stands in.
//
//   bad_assets ASSET_DIR ROUTE_DIR WORK_DIR SEED EVENTS [WxH | particle-values]
//
// The frame size (768x1024 when left out) decides which density the game reads.
// With `particle-values` only the particle files are damaged, every one of
// them, each with a value changed (the seed picks which change goes where).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "platform/common/Launch.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/headless/Monkey.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Deleted, Emptied, Truncated, Noise, Changed };
const char* const kDamageNames[] = {"deleted", "emptied", "truncated", "noise", "changed"};
constexpr int kDamageKinds = 5;

// Values a well-formed particle file may carry that its effect was not made
// for: a flame that burns forever made finite, an emission of no time, no
// particle slots or the most the loader takes, particles that die at birth.
const struct {
    const char* key;
    const char* value;
} kChanges[] = {
    {"duration", "1"},       {"duration", "0"},         {"maxParticles", "0"},
    {"maxParticles", "100000"}, {"particleLifespan", "0"}, {"duration", "0.25"},
};
constexpr int kChangeCount = static_cast<int>(std::size(kChanges));

struct Damaged {
    std::string name;
    Damage damage;
    std::string change;  // for a changed value: "key=value"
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

// What is left of a picture or a particle file cut short cannot be read; a
// sound or a font cut short may still play or render the part that is left.
bool warningOwed(const Damaged& d) {
    if (d.damage == Damage::Changed) return false;
    if (d.damage == Damage::Deleted) return kindOf(d.name)[0] != '@';
    if (d.damage != Damage::Truncated) return true;
    return endsWith(d.name, ".png") || endsWith(d.name, ".plist");
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void damage(const fs::path& file, Damage kind, platform::MonkeyRandom& random) {
    const auto size = static_cast<size_t>(fs::file_size(file));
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
            std::ofstream(file, std::ios::binary | std::ios::trunc) << noise;
            return;
        }
    }
}

// Whether a warning names `file`: the name after a space, ending the line or
// followed by a space, a colon or a comma (so "star.png" is not "Lstar.png").
bool names(const std::string& warning, const std::string& file) {
    for (size_t at = warning.find(" " + file); at != std::string::npos; at = warning.find(" " + file, at + 1)) {
        const size_t end = at + 1 + file.size();
        if (end == warning.size() || warning[end] == ' ' || warning[end] == ':' || warning[end] == ',') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool valuesOnly = argc == 7 && std::string(argv[6]) == "particle-values";
    int frameW = 768, frameH = 1024;
    const bool sized = argc == 7 && !valuesOnly && std::sscanf(argv[6], "%dx%d", &frameW, &frameH) == 2 &&
                       frameW > 0 && frameH > 0;
    if (argc != 6 && !valuesOnly && !sized) {
        std::fprintf(stderr, "usage: %s ASSET_DIR ROUTE_DIR WORK_DIR SEED EVENTS [WxH | particle-values]\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[1], work = argv[3];
    const std::string routes = argv[2];
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
    const long events = std::strtol(argv[5], nullptr, 10);

    // A fresh copy of the asset folder, and a seeded fifth of its files damaged.
    const fs::path copy = work / "assets";
    fs::remove_all(work);
    fs::create_directories(copy);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), copy / entry.path().filename());
        files.push_back(entry.path().filename().string());
    }
    // A fifth of each kind of file, rounded up: the font, the particle files
    // and the sounds get their share beside the pictures.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<std::string>> byKind;
    for (const std::string& file : files) byKind[kindOf(file)].push_back(file);
    platform::MonkeyRandom random(seed);
    std::vector<Damaged> damaged;
    for (auto& [extension, kind] : byKind) {
        const bool particles = extension == ".plist";
        if (valuesOnly && !particles) continue;
        for (size_t i = kind.size(); i > 1; --i) std::swap(kind[i - 1], kind[random.below(static_cast<int>(i))]);
        const size_t count = valuesOnly ? kind.size() : (kind.size() + 4) / 5;
        for (size_t i = 0; i < count; ++i) {
            // Only a particle file can be changed and stay well-formed.
            const auto how = valuesOnly ? Damage::Changed
                                        : static_cast<Damage>(random.below(particles ? kDamageKinds : kDamageKinds - 1));
            if (how != Damage::Changed) {
                damage(copy / kind[i], how, random);
                damaged.push_back({kind[i], how, ""});
                continue;
            }
            const auto& change = kChanges[valuesOnly ? (seed + i) % kChangeCount : random.below(kChangeCount)];
            changeValue(copy / kind[i], change.key, change.value);
            damaged.push_back({kind[i], how, std::string(change.key) + "=" + change.value});
        }
    }
    std::sort(damaged.begin(), damaged.end(), [](const Damaged& a, const Damaged& b) { return a.name < b.name; });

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
    std::set<std::string> asked;
    if (platform::launchGame(opts, {static_cast<float>(frameW), static_cast<float>(frameH)}, argv[0])) {
        status = platform::runMonkey(events, seed, routes, scenes);
        asked = engine::FileUtils::getInstance()->namesAskedFor();
    }
    engine::Director::reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::HostMethods::set(nullptr);
    engine::setWarnSink(nullptr);
    engine::setLogSink(nullptr);

    // Every warning names one damaged file, and each of those is named once
    // at most: once exactly when the game read it and the damage shows.
    std::vector<std::string> problems;
    std::map<std::string, int> warned;
    for (const std::string& warning : warnings) {
        int named = 0;
        for (const Damaged& d : damaged)
            if (names(warning, d.name)) ++warned[d.name], ++named;
        if (named == 0) problems.push_back("a warning about no damaged file: " + warning);
    }
    int read = 0, owed = 0, given = 0;
    int kinds[kDamageKinds] = {};
    for (const Damaged& d : damaged) {
        ++kinds[static_cast<int>(d.damage)];
        const int n = warned[d.name];
        given += n;
        if (n > 1)
            problems.push_back(d.name + " (" + kDamageNames[static_cast<int>(d.damage)] + ") warned " +
                               std::to_string(n) + " times");
        // A changed value is still a file the loader must take as it is.
        if (d.damage == Damage::Changed && n > 0) problems.push_back(d.name + " (" + d.change + ") was refused");
        if (!asked.contains(d.name)) {
            if (n > 0) problems.push_back(d.name + " was warned about but never asked for");
            continue;
        }
        ++read;
        if (!warningOwed(d)) continue;
        ++owed;
        if (n == 0)
            problems.push_back(d.name + " (" + kDamageNames[static_cast<int>(d.damage)] + ") read without a warning");
    }

    std::printf(
        "bad_assets: seed %u at %dx%d, %zu of %zu files damaged, %s (%d deleted, %d emptied, %d truncated, %d "
        "noise, %d changed)\n",
        seed, frameW, frameH, damaged.size(), files.size(), valuesOnly ? "every particle file" : "a fifth of each kind",
        kinds[0], kinds[1], kinds[2], kinds[3], kinds[4]);
    for (const Damaged& d : damaged)
        std::printf("  %-40s %-9s %s%s%s, %d warning%s\n", d.name.c_str(), kDamageNames[static_cast<int>(d.damage)],
                    d.change.c_str(), d.change.empty() ? "" : " ", asked.contains(d.name) ? "read" : "not read",
                    warned[d.name], warned[d.name] == 1 ? "" : "s");
    std::printf("bad_assets: the game read %d of them (sound %s), owed %d warnings and gave %d\n", read,
                sounds ? "decoded on the dummy device" : "not decoded: no audio device", owed, given);
    for (const std::string& warning : warnings) std::printf("  warning: %s\n", warning.c_str());
    if (status != 0) problems.push_back("the game did not go on (the monkey's status " + std::to_string(status) + ")");
    for (const std::string& p : problems) std::fprintf(stderr, "bad_assets: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}
