/*
 * Turns the command line into an Options value and words every complaint about it. Arguments are
 * read left to right into the struct, number and size texts passing through small parsers that
 * write their result only on success, and combinations are judged once all arguments are in.
 * Whether the options suit the chosen host is a separate check, made on the finished Options.
 * Problems travel back as text; nothing here prints or exits.
 */
#include "platform/common/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/Version.h"

namespace platform {

namespace {

// Larger frames are certainly typos and would make screenshots allocate gigabytes.
constexpr long kMaxFrameSide = 16384;
// A billion events would run for days: anything above is a typo.
constexpr unsigned long long kMaxMonkeyEvents = 1000000000;

// Accepts digits only: no sign, space or empty text, though leading zeros pass ("007" is 7).
// `limit` is inclusive and tested after each digit, so the next multiplication starts from a value
// no larger than the limit and cannot wrap as long as limit * 10 + 9 fits the type. With limit
// 4294967295, "4294967296" is 429496729 after nine digits and fails on the tenth.
bool parseDecimal(std::string_view text, unsigned long long limit, unsigned long long& out) {
    if (text.empty() || text.size() > 20) return false;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > limit) return false;
    }
    out = value;
    return true;
}

// Empty when `text` is a frame size, else what is wrong with it.
std::string parseFrameSize(const std::string& text, engine::Size& out) {
    const std::string form = "wants WIDTHxHEIGHT in pixels (like 720x1280), not '" + text + "'";
    // Only the first x splits the text: "720x1280x2" leaves "1280x2" as the height, which fails on
    // its second x. "720x" leaves an empty height, which fails too.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return form;
    // Read any size first, so that one too large is told the limit.
    constexpr unsigned long long kAny = ~0ULL / 10 - 10;
    unsigned long long w = 0, h = 0;
    if (!parseDecimal(std::string_view(text).substr(0, x), kAny, w)) return form;
    if (!parseDecimal(std::string_view(text).substr(x + 1), kAny, h)) return form;
    if (w == 0 || h == 0) return form;
    // "20000x100" gets this far and is told the limit, while "0x100" has already been answered
    // with the expected form.
    if (w > kMaxFrameSide || h > kMaxFrameSide)
        return "takes sides of at most " + std::to_string(kMaxFrameSide) + " pixels, not '" + text + "'";
    // Sides up to 16384 are exact in a float, so the cast loses nothing.
    out = {static_cast<float>(w), static_cast<float>(h)};
    return {};
}

// Takes what strtod takes, such as "2.5" or "1e3", but only if it uses up the whole text: "5s"
// stops at the s and is refused. "inf" and "nan" parse as numbers, hence the isfinite test.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would look like a failure.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) return false;
    out = value;
    return true;
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins. `error` is written only
// when nullopt is returned.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options opts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string value;
        bool inlineValue = false;
        // Only "--" arguments split, and at the first '=': "--assets=a=b" gives the value "a=b".
        // "-h=1" stays whole and ends as an unknown option.
        if (arg.rfind("--", 0) == 0) {
            const size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg.resize(eq);
                inlineValue = true;
            }
        }
        // Tests for the '=' itself, not for text after it, so "--headless=" is refused as well.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        // Reads the inline value or consumes the next argument, advancing `i` so that the loop
        // does not see it as an option. A value that really begins with "--" has to be given
        // inline, as in "--script=--name". A single dash passes: "--seed -5" hands "-5" to the
        // number check, which refuses it.
        auto take = [&](std::string& out) {
            if (!inlineValue) {
                // "--script --trace" is a forgotten value, not a file named "--trace".
                if (i + 1 >= argc || !argv[i + 1] || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
                    error = "option " + arg + " needs a value";
                    return false;
                }
                value = argv[++i];
            }
            // Reached by "--scene=" and by an empty quoted argument.
            if (value.empty()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = value;
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            if (!flag(opts.headless)) return std::nullopt;
        } else if (arg == "--trace") {
            if (!flag(opts.trace)) return std::nullopt;
        } else if (arg == "--help" || arg == "-h") {
            if (!flag(opts.help)) return std::nullopt;
        } else if (arg == "--verbose") {
            if (!flag(opts.verbose)) return std::nullopt;
        } else if (arg == "--version") {
            if (!flag(opts.version)) return std::nullopt;
        } else if (arg == "--script") {
            if (!take(opts.script)) return std::nullopt;
        } else if (arg == "--shots") {
            if (!take(opts.shotsDir)) return std::nullopt;
            // Tells an explicit "--shots shots" from the default of the same name; the demo's
            // default folder and otherHostOption depend on it.
            opts.shotsGiven = true;
        } else if (arg == "--demo") {
            if (!flag(opts.demo)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!take(opts.scene)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!take(opts.assetsDir)) return std::nullopt;
        } else if (arg == "--frame-size") {
            if (!take(text)) return std::nullopt;
            engine::Size size;
            if (const std::string problem = parseFrameSize(text, size); !problem.empty()) {
                error = "option --frame-size " + problem;
                return std::nullopt;
            }
            opts.frameSize = size;
        } else if (arg == "--seed") {
            if (!take(text)) return std::nullopt;
            unsigned long long seed = 0;
            if (!parseDecimal(text, 0xffffffffULL, seed)) {
                error = "option --seed wants a whole number from 0 to 4294967295, not '" + text + "'";
                return std::nullopt;
            }
            opts.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--monkey") {
            if (!take(text)) return std::nullopt;
            unsigned long long events = 0;
            // Zero is refused because opts.monkey == 0 means the option was not given.
            if (!parseDecimal(text, kMaxMonkeyEvents, events) || events == 0) {
                error = "option --monkey wants a number of events from 1 to 1000000000, not '" + text + "'";
                return std::nullopt;
            }
            opts.monkey = static_cast<long>(events);
        } else if (arg == "--quit-after") {
            if (!take(text)) return std::nullopt;
            double seconds = 0;
            if (!parseSeconds(text, seconds)) {
                error = "option --quit-after wants a positive number of seconds, not '" + text + "'";
                return std::nullopt;
            }
            opts.quitAfter = seconds;
        } else if (arg.rfind("-", 0) == 0) {
            // Has to follow the named options, "-h" among them, or it would catch them first.
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
    }
    // The demo plays its own route from the title screen.
    if (opts.demo && (!opts.script.empty() || !opts.scene.empty())) {
        // Combinations are tested after the loop, so the order of the arguments does not matter.
        error = "option --demo plays from the title screen and takes no --script or --scene";
        return std::nullopt;
    }
    // The monkey sends its own events.
    if (opts.monkey > 0 && (opts.demo || !opts.script.empty())) {
        error = "option --monkey runs headless and takes no --script or --demo";
        return std::nullopt;
    }
    if (opts.scene == "all" && opts.monkey == 0) {
        error = "option --scene all goes with --monkey";
        return std::nullopt;
    }
    if (opts.demo && !opts.shotsGiven) opts.shotsDir = "shots/demo";
    return opts;
}

// Expects the result of a successful parseOptions. Without --headless the options are tried in a
// fixed order, not the order typed: "--monkey 5 --trace" names --trace.
std::string otherHostOption(const Options& opts) {
    if (opts.headless) {
        if (opts.quitAfter) return "option --quit-after is for the window, not --headless";
        return {};
    }
    const char* headlessOnly = !opts.script.empty() ? "--script"
                               : opts.trace         ? "--trace"
                               : opts.shotsGiven    ? "--shots"
                               : opts.monkey > 0    ? "--monkey"
                                                    : nullptr;
    if (!headlessOnly) return {};
    return std::string("option ") + headlessOnly + " goes with --headless";
}

// MYGAME_INSTALLED_ASSETS is joined to its neighbours at compile time, so it must be a string
// literal; versionLine() is added at run time.
std::string usage() {
    return "Usage: mygame [options]\n"
           "  (no options)        play in a portrait window\n"
           "  --frame-size WxH    frame size in pixels (window: fits the display at 9:16; headless: 768x1024)\n"
           "  --scene NAME        start with this scene class instead of the title screen\n"
           "  --seed N            seed of the random source (0..4294967295)\n"
           "  --assets DIR        asset folder (default: \"assets\" beside the executable, else\n"
           "                      " MYGAME_INSTALLED_ASSETS
           " from it, as installed)\n"
           "  --quit-after S      close the window after S seconds\n"
           "  --demo              the game plays itself (a key or a click takes over); headless: a\n"
           "                      screenshot of every step and a gallery, DIR/index.html\n"
           "  --headless          no window, no audio device, a virtual clock of 1/60 s frames\n"
           "  --script FILE       headless: run the commands of FILE (without it: run 5 s)\n"
           "  --trace             headless: write the trace of events to stdout\n"
           "  --monkey N          headless: send N random events (the same for the same --seed), then\n"
           "                      check that the scene can be left; with --scene all, N from every scene\n"
           "  --shots DIR         headless: folder for the screenshots of 'shot NAME' (default: shots,\n"
           "                      shots/demo for the demo)\n"
           "  --verbose           show the debug lines on stderr\n"
           "  --help              show this text\n"
           "  --version           show the version (" + versionLine() + ")\n";
}

std::string versionLine() {
    return "mygame " MYGAME_VERSION;
}

}  // namespace platform
