/*
 * Turns the text of an input script into an ordered list of commands, or into one error that
 * carries a file and a line number. Each line loses its '#' comment and is split at white space;
 * parseInto handles an include itself and hands other lines to parseWords, which checks the words
 * and fills one command. An included file goes through the same function into the same list, so
 * its commands land where the include stands. Parsing stops at the first error, and the caller
 * then gets no list.
 */
#include "platform/headless/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

// Longer waits are typos that would keep a test busy for ages.
constexpr double kMaxWaitSeconds = 3600;
constexpr long kMaxDragSteps = 10000;
// Deeper nesting is an include that includes itself.
constexpr int kMaxIncludeDepth = 16;

using Kind = ScriptCommand::Kind;

// Fingers 0 to 9: enough for any gesture a script needs to show.
constexpr long kMaxFinger = 9;

// Describes a command whose arguments are a fixed count of numbers. Commands with other arguments,
// such as drag with its whole step count, have their own branches in parseWords after the table is
// searched.
struct Shape {
    const char* word;
    Kind kind;
    int numbers;          // coordinates or seconds that follow the word
    bool finger = false;  // an optional finger number may follow them
};

constexpr Shape kShapes[] = {
    {"wait", Kind::Wait, 1},
    {"down", Kind::Down, 2, true},
    {"move", Kind::Move, 2, true},
    {"up", Kind::Up, 2, true},
    {"tap", Kind::Tap, 2, true},
    {"background", Kind::Background, 0},
    {"foreground", Kind::Foreground, 0},
    {"dump", Kind::Dump, 0},
};

// The end pointer refuses trailing text such as "3x" or "3.5", and errno catches values too large
// for a long. `out` is written even on failure, so use it only after true.
bool parseWhole(const std::string& token, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(token.c_str(), &end, 10);
    return !token.empty() && errno == 0 && end == token.c_str() + token.size() && out >= lo && out <= hi;
}

// strtod also reads "nan" and "inf", hence the isfinite test. On failure `out` keeps its old
// value.
bool parseNumber(const std::string& token, float& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(token.c_str(), &end);
    // Beyond float range the narrowing below would be undefined.
    if (errno != 0 || end != token.c_str() + token.size() || !std::isfinite(v) ||
        std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(v);
    return true;
}

// With slashes and a leading dot refused, "..", ".hidden" and "a/b" fail while "end-1.v2" passes.
bool validShotName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Parses one line's words into `cmd`; returns an error message, empty when good.
std::string parseWords(const std::vector<std::string>& words, ScriptCommand& cmd) {
    // `words` must hold at least one word; parseInto skips blank lines before it calls.
    const std::string& word = words[0];
    const int args = static_cast<int>(words.size()) - 1;

    float unused = 0;
    // One argument that is not a number names a node to tap. "tap 5" falls through to the table
    // instead and is reported there as having too few arguments.
    if (word == "tap" && args == 1 && !parseNumber(words[1], unused)) {
        cmd.kind = Kind::TapNode;
        cmd.name = words[1];
        return {};
    }

    for (const Shape& shape : kShapes) {
        if (word != shape.word) continue;
        cmd.kind = shape.kind;
        // For "tap 10 20 1" the table says 2 numbers and args is 3, so the last word is the
        // finger.
        const bool withFinger = shape.finger && args == shape.numbers + 1;
        if (args != shape.numbers && !withFinger) {
            if (shape.finger) return word + " takes X Y and an optional finger, got " + plural(args, "argument");
            return shape.numbers == 0
                       ? word + " takes no arguments"
                       : word + " takes " + plural(shape.numbers, "number") + ", got " + std::to_string(args);
        }
        if (withFinger) {
            long finger = 0;
            if (!parseWhole(words[args], 0, kMaxFinger, finger))
                return "finger wants a number from 0 to " + std::to_string(kMaxFinger) + ", not '" + words[args] + "'";
            cmd.finger = static_cast<int>(finger);
        }
        // Stops at shape.numbers, so a finger number stays out of cmd.numbers.
        for (int i = 1; i <= shape.numbers; ++i) {
            float v = 0;
            if (!parseNumber(words[i], v)) return "'" + words[i] + "' is not a number";
            cmd.numbers.push_back(v);
        }
        if (cmd.kind == Kind::Wait && (cmd.numbers[0] < 0 || cmd.numbers[0] > kMaxWaitSeconds))
            return "wait wants seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds));
        return {};
    }

    if (word == "drag") {
        cmd.kind = Kind::Drag;
        if (args != 5) return "drag takes X1 Y1 X2 Y2 N, got " + plural(args, "argument");
        for (int i = 1; i <= 4; ++i) {
            float v = 0;
            if (!parseNumber(words[i], v)) return "'" + words[i] + "' is not a number";
            cmd.numbers.push_back(v);
        }
        const std::string& n = words[5];
        long steps = 0;
        // The step count must be whole and at least 1: "0" and "2.5" are both refused.
        if (!parseWhole(n, 1, kMaxDragSteps, steps))
            return "drag wants a number of moves from 1 to " + std::to_string(kMaxDragSteps) + ", not '" + n + "'";
        cmd.steps = static_cast<int>(steps);
        return {};
    }
    if (word == "key") {
        cmd.kind = Kind::KeyBack;
        if (args != 1 || words[1] != "back") return "the only key is 'key back'";
        return {};
    }
    if (word == "coords") {
        if (args == 1 && words[1] == "scene") {
            cmd.kind = Kind::CoordsScene;
            return {};
        }
        if (args == 1 && words[1] == "design") {
            cmd.kind = Kind::CoordsDesign;
            return {};
        }
        return "coords wants 'scene' or 'design'";
    }
    if (word == "shot") {
        cmd.kind = Kind::Shot;
        if (args != 1) return "shot takes one NAME";
        if (!validShotName(words[1]))
            return "shot name '" + words[1] + "' may only use letters, digits, '_', '-' and '.'";
        cmd.name = words[1];
        return {};
    }
    if (word == "expect") {
        cmd.kind = Kind::ExpectScene;
        if (args != 2 || words[1] != "scene") return "expect wants 'expect scene NAME'";
        cmd.name = words[2];
        return {};
    }
    return "unknown command '" + word + "'";
}

// '\r' counts as blank because getline leaves it on lines that end in CRLF. Text of blanks alone
// gives an empty string.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A script is a short text; reading stops past this, so a wrong path (a
// device, a huge file) is an error and not a machine out of memory. The
// includes share the budget: a file included ten times from each of ten
// files included ten times would otherwise be parsed without end.
constexpr size_t kMaxScriptBytes = 16u << 20;

std::string overBudget() {
    return "the script and its includes come to more than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
}

// Appends the commands of `text` to `out`, calling itself for includes. `budget` is passed by
// reference and only shrinks, so a file included twice is paid for twice. On false, `error` is set
// and `out` may already hold the commands before the bad line.
bool parseInto(const std::string& text, const std::string& file, const ScriptReader& read, int depth, size_t& budget,
               std::vector<ScriptCommand>& out, ScriptError& error) {
    if (text.size() > budget) {
        error = {file, 0, overBudget()};
        return false;
    }
    budget -= text.size();
    // Editors on some systems start a UTF-8 file with a byte-order mark: it
    // is no part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so error messages match the line
        // numbers an editor shows.
        ++number;
        std::string comment;
        // A '#' starts a comment even inside a word: "shot a#b" takes the shot named a with the
        // caption b.
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            comment = line.substr(hash + 1);
            line.resize(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;

        if (tokens[0] == "include") {
            std::string message;
            if (tokens.size() != 2) {
                message = "include takes one FILE";
            } else if (!read) {
                message = "include needs a script file to start from";
            } else if (depth >= kMaxIncludeDepth) {
                message = "includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " (a cycle?)";
            } else {
                // Relative to the folder of the including file, not the working directory:
                // "c.steps" included from "a/b.steps" reads "a/c.steps". An absolute path replaces
                // the folder.
                const std::string path = (std::filesystem::path(file).parent_path() / tokens[1]).string();
                std::string included, readError;
                if (!read(path, included, readError)) {
                    message = "include " + tokens[1] + ": " + readError;
                } else if (included.size() > budget) {
                    message = "include " + tokens[1] + ": " + overBudget();
                } else {
                    // The inner call has already set `error` with its own file and line, so it is
                    // passed up unchanged.
                    if (!parseInto(included, path, read, depth + 1, budget, out, error)) return false;
                    continue;
                }
            }
            error = {file, number, std::move(message)};
            return false;
        }

        ScriptCommand cmd;
        cmd.line = number;
        cmd.file = file;
        std::string message = parseWords(tokens, cmd);
        if (!message.empty()) {
            error = {file, number, std::move(message)};
            return false;
        }
        if (cmd.kind == Kind::Shot) cmd.caption = trimmed(comment);
        out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace

// Appends to `text`, so the caller passes an empty string. The folder test comes first because
// some systems let a folder be opened and fail only on reading.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script";
        return false;
    }
    char chunk[1 << 16];
    // The last, partly filled chunk makes read() fail, and gcount() keeps its bytes: a file of
    // 70000 bytes arrives as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (text.size() + static_cast<size_t>(in.gcount()) > kMaxScriptBytes) {
            error = "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
            return false;
        }
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets the fail bit as well, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) {
        error = "cannot read the script";
        return false;
    }
    return true;
}

std::optional<std::vector<ScriptCommand>> loadScript(const std::string& path, ScriptError& error) {
    std::string text, why;
    if (!readScriptFile(path, text, why)) {
        error = {path, 0, why};
        return std::nullopt;
    }
    return parseScript(text, error, path, readScriptFile);
}

// `file` labels the errors and is the base for include paths; with an empty `read`, an include is
// an error.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error,
                                                      const std::string& file, const ScriptReader& read) {
    std::vector<ScriptCommand> out;
    size_t budget = kMaxScriptBytes;
    if (!parseInto(text, file, read, 0, budget, out, error)) return std::nullopt;
    return out;
}

}  // namespace platform
