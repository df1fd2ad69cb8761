/*
 * Turns script text into a flat list of commands. loadScript reads the file and hands it to
 * parseScript, which runs parseInto over the lines; parseInto calls itself for an include, so the
 * included commands land in the same list where the include stood. One byte budget and one table
 * of recent texts are shared by the whole parse, and the first error ends it with no list at all.
 * File names live in a process-wide table, and names, captions and move counts in
 * reference-counted blocks, so a command stays small and can outlive the parse.
 */
#include "platform/common/Script.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>
#include <string_view>

namespace platform {

namespace {

// Longer waits are typos that would keep a test busy for ages.
constexpr double kMaxWaitSeconds = 3600;
// A drag plays one move a frame, so at 60 frames a second this is close to three minutes.
constexpr long kMaxDragSteps = 10000;
// Deeper nesting is an include that includes itself.
constexpr int kMaxIncludeDepth = 16;

using Kind = ScriptCommand::Kind;

static_assert(sizeof(ScriptCommand) <= 32, "a long script holds millions of commands");

// The names of the script files read, each kept once for all the commands
// of its lines; 0 is no file. A deque keeps the names where they are.
constexpr size_t kMaxScriptFiles = std::numeric_limits<uint16_t>::max();

// An id is the index of its name in `names`, and `ids` is the way back. Both start with the empty
// name at 0 and only grow, so an id once given keeps its meaning. The lock guards both.
struct ScriptFiles {
    std::mutex lock;
    std::deque<std::string> names{std::string()};
    std::map<std::string, uint16_t, std::less<>> ids{{std::string(), 0}};
};

ScriptFiles& scriptFiles() {
    static ScriptFiles* files = new ScriptFiles();  // outlives every command
    return *files;
}

// The id of a file name, the same one each time it is asked for. The table serves the whole
// process, so its limit counts the distinct names of every script parsed so far, not of one
// script.
std::optional<uint16_t> scriptFileId(const std::string& file) {
    ScriptFiles& files = scriptFiles();
    std::lock_guard<std::mutex> hold(files.lock);
    if (auto it = files.ids.find(file); it != files.ids.end()) return it->second;
    // With 65535 names held the next id is 65535, the last that fits 16 bits; one name more would
    // wrap round to 0.
    if (files.names.size() > kMaxScriptFiles) return std::nullopt;
    const auto id = static_cast<uint16_t>(files.names.size());
    files.names.push_back(file);
    files.ids.emplace(file, id);
    return id;
}

// Fingers 0 to 9: enough for any gesture a script needs to show.
constexpr long kMaxFinger = 9;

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

// Takes a whole decimal number within lo..hi. The end check refuses "5x", and errno refuses a
// value too long for strtol, which would otherwise come back as the largest long. `out` is written
// even when the result is false.
bool parseWhole(const std::string& token, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(token.c_str(), &end, 10);
    return !token.empty() && errno == 0 && end == token.c_str() + token.size() && out >= lo && out <= hi;
}

// Takes what strtod takes, so "1e3" is a number too, but "inf" and "nan" are not. `out` keeps its
// value on failure.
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

// With no slash allowed and no dot in front, a name can be neither a path, nor "..", nor a hidden
// file.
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

// What a line says besides its kind and numbers.
struct LineText {
    std::string name;
    int steps = 0;
};

// Parses one line's words into `cmd` and `text`; returns an error message,
// empty when good.
std::string parseWords(const std::vector<std::string>& words, ScriptCommand& cmd, LineText& text) {
    // There must be at least one word; parseInto skips the lines that have none.
    const std::string& word = words[0];
    const int args = static_cast<int>(words.size()) - 1;

    float unused = 0;
    // A single word that is no number names a node: "tap play" is a TapNode. "tap 5" goes on to
    // the table below and is refused there for its missing Y.
    if (word == "tap" && args == 1 && !parseNumber(words[1], unused)) {
        cmd.kind = Kind::TapNode;
        text.name = words[1];
        return {};
    }

    for (const Shape& shape : kShapes) {
        if (word != shape.word) continue;
        cmd.kind = shape.kind;
        // "down 10 20 3" has three arguments, one more than the two numbers, so the last is the
        // finger. "wait 1 2" gets no such allowance.
        const bool withFinger = shape.finger && args == shape.numbers + 1;
        if (args != shape.numbers && !withFinger) {
            if (shape.finger) return word + " takes X Y and an optional finger, got " + plural(args, "argument");
            return shape.numbers == 0
                       ? word + " takes no arguments"
                       : word + " takes " + plural(shape.numbers, "number") + ", got " + std::to_string(args);
        }
        if (withFinger) {
            long finger = 0;
            // words[0] is the command, so words[args] is the last word on the line.
            if (!parseWhole(words[args], 0, kMaxFinger, finger))
                return "finger wants a number from 0 to " + std::to_string(kMaxFinger) + ", not '" + words[args] + "'";
            cmd.finger = static_cast<uint8_t>(finger);
        }
        for (int i = 1; i <= shape.numbers; ++i)
            if (!parseNumber(words[i], cmd.numbers[i - 1])) return "'" + words[i] + "' is not a number";
        if (cmd.kind == Kind::Wait && (cmd.numbers[0] < 0 || cmd.numbers[0] > kMaxWaitSeconds))
            return "wait wants seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds));
        return {};
    }

    if (word == "drag") {
        cmd.kind = Kind::Drag;
        if (args != 5) return "drag takes X1 Y1 X2 Y2 N, got " + plural(args, "argument");
        for (int i = 1; i <= 4; ++i)
            if (!parseNumber(words[i], cmd.numbers[i - 1])) return "'" + words[i] + "' is not a number";
        const std::string& n = words[5];
        long steps = 0;
        // At least one move, because the player divides by this count.
        if (!parseWhole(n, 1, kMaxDragSteps, steps))
            return "drag wants a number of moves from 1 to " + std::to_string(kMaxDragSteps) + ", not '" + n + "'";
        text.steps = static_cast<int>(steps);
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
        text.name = words[1];
        return {};
    }
    if (word == "expect") {
        cmd.kind = Kind::ExpectScene;
        if (args != 2 || words[1] != "scene") return "expect wants 'expect scene NAME'";
        text.name = words[2];
        return {};
    }
    return "unknown command '" + word + "'";
}

// The carriage return is among the blanks so that lines ending in CR LF parse like those ending in
// LF.
constexpr std::string_view kBlanks = " \t\r\v\f";

// The result points into `text`, so it is good only as long as that text is. A line of blanks
// gives an empty view.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;
         at = line.find_first_not_of(kBlanks, at)) {
        // The last word has no blank after it: the search then gives npos, which min turns into
        // the line's end.
        const size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Room for the commands `text` may hold (its lines with a word before any
// comment), so a long script fills its vector once instead of doubling it.
void reserveFor(std::string_view text, std::vector<ScriptCommand>& out) {
    size_t lines = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        if (!line.empty() && line[0] != '#') ++lines;
        at = end + 1;
    }
    const size_t need = out.size() + lines;
    // Growing by at least half keeps many small includes from moving the whole vector each time:
    // with 100 commands in a full vector, an include of 2 reserves 150, not 102.
    if (need > out.capacity()) out.reserve(std::max(need, out.capacity() + out.capacity() / 2));
}

// A script is a short text; reading stops past this, so a wrong path (a
// device, a huge file) is an error and not a machine out of memory. The
// includes share the budget: a file included ten times from each of ten
// files included ten times would otherwise be parsed without end.
constexpr size_t kMaxScriptBytes = 16u << 20;

std::string overBudget() {
    return "the script and its includes come to more than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
}

// The texts of the lines parsed lately, so equal lines share one block. Only
// so many are remembered: enough for the names a script repeats, without a
// table as large as the script when every name differs.
class RecentTexts {
public:
    // Gives the block for these three values, made now if it is not remembered.
    ScriptText get(std::string_view name, std::string_view caption, int steps) {
        std::string key = std::to_string(steps);
        // The zero bytes keep the parts apart: name "ab" with caption "c" must not share a key
        // with "a" and "bc".
        key.append(1, '\0').append(name).append(1, '\0').append(caption);
        if (auto it = texts_.find(key); it != texts_.end()) return it->second;
        // Forgetting costs only some sharing: the commands hold their own references, so their
        // blocks live on, and an equal line met later gets a new block.
        if (texts_.size() >= kRemembered) texts_.clear();
        return texts_.emplace(std::move(key), ScriptText(name, caption, steps)).first->second;
    }

private:
    static constexpr size_t kRemembered = 4096;
    std::unordered_map<std::string, ScriptText> texts_;
};

// Appends the commands of one text to `out` and calls itself for includes. On failure `out` keeps
// what was parsed so far, which parseScript throws away. `depth` is 0 for the script itself.
bool parseInto(const std::string& text, const std::string& file, const ScriptReader& read, int depth, size_t& budget,
               RecentTexts& texts, std::vector<ScriptCommand>& out, ScriptError& error) {
    if (text.size() > budget) {
        error = {file, 0, overBudget()};
        return false;
    }
    // Charged for each inclusion, so a file included twice pays twice.
    budget -= text.size();
    const std::optional<uint16_t> fileId = scriptFileId(file);
    if (!fileId) {
        error = {file, 0, "more than " + std::to_string(kMaxScriptFiles) + " script files"};
        return false;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark: it
    // is no part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view rest = text;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    reserveFor(rest, out);
    int number = 0;
    for (size_t at = 0; at < rest.size();) {
        const size_t end = std::min(rest.find('\n', at), rest.size());
        std::string_view line = rest.substr(at, end - at);
        // Moved on before the line is looked at, since two paths below leave through continue.
        at = end + 1;
        ++number;
        std::string_view comment;
        // The comment starts at the first '#', even inside a word: "tap a#b" taps a. Its text is
        // kept because a shot uses it as the caption.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            comment = line.substr(hash + 1);
            line = line.substr(0, hash);
        }
        const std::vector<std::string> tokens = wordsOf(line);
        if (tokens.empty()) continue;

        // Handled here and not in parseWords, because it needs the reader, the budget and the
        // list, and makes no command of its own.
        if (tokens[0] == "include") {
            std::string message;
            if (tokens.size() != 2) {
                message = "include takes one FILE";
            } else if (!read) {
                // Below the script itself 16 levels of include are allowed; a file at depth 16 may
                // include nothing more.
                message = "include needs a script file to start from";
            } else if (depth >= kMaxIncludeDepth) {
                message = "includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " (a cycle?)";
            } else {
                // From "a/main.txt", "sub/x.txt" becomes "a/sub/x.txt". An absolute path replaces
                // the folder altogether.
                const std::string path = (std::filesystem::path(file).parent_path() / tokens[1]).string();
                std::string included, readError;
                if (!read(path, included, readError)) {
                    message = "include " + tokens[1] + ": " + readError;
                } else if (included.size() > budget) {
                    message = "include " + tokens[1] + ": " + overBudget();
                } else {
                    // A failure inside has already named the inner file and line, so `error` goes
                    // up unchanged.
                    if (!parseInto(included, path, read, depth + 1, budget, texts, out, error)) return false;
                    continue;
                }
            }
            error = {file, number, std::move(message)};
            return false;
        }

        ScriptCommand cmd;
        cmd.line = number;
        cmd.fileId = *fileId;
        LineText words;
        std::string message = parseWords(tokens, cmd, words);
        if (!message.empty()) {
            error = {file, number, std::move(message)};
            return false;
        }
        // "shot title # First screen" has the caption "First screen"; after other commands the
        // comment is dropped.
        const std::string_view caption = cmd.kind == Kind::Shot ? trimmed(comment) : std::string_view();
        // Commands with nothing to store keep a null block and cost no allocation.
        if (!words.name.empty() || !caption.empty() || words.steps != 0)
            cmd.text = texts.get(words.name, caption, words.steps);
        out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace

// A block: its counts, then the name's and the caption's characters.
struct ScriptText::Block {
    // How many ScriptText objects point here; the last one to go frees the block.
    std::atomic<uint32_t> users;
    int32_t steps;
    uint32_t nameBytes, captionBytes;
    // The characters follow the struct directly and have no terminating zero, so they are read by
    // the two lengths.
    const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
};

ScriptText::ScriptText(std::string_view name, std::string_view caption, int steps) {
    // One allocation holds the counts and both strings. The count starts at 1, for this object.
    void* memory = ::operator new(sizeof(Block) + name.size() + caption.size());
    block_ = new (memory) Block{{1}, steps, static_cast<uint32_t>(name.size()), static_cast<uint32_t>(caption.size())};
    char* chars = reinterpret_cast<char*>(block_ + 1);
    // An empty view may have no data at all, which memcpy must not be given.
    if (!name.empty()) std::memcpy(chars, name.data(), name.size());
    if (!caption.empty()) std::memcpy(chars + name.size(), caption.data(), caption.size());
}

ScriptText::ScriptText(const ScriptText& other) noexcept : block_(other.block_) {
    // The block cannot go meanwhile, since `other` holds a share, so the count needs no ordering
    // with other memory.
    if (block_) block_->users.fetch_add(1, std::memory_order_relaxed);
}

ScriptText& ScriptText::operator=(const ScriptText& other) noexcept {
    // The new share is taken before the old one is dropped, so assigning an object to itself never
    // lets the count reach zero.
    ScriptText copy(other);
    std::swap(block_, copy.block_);
    return *this;
}

ScriptText& ScriptText::operator=(ScriptText&& other) noexcept {
    // `taken` empties `other`, then leaves with the block held here before and releases it.
    ScriptText taken(std::move(other));
    std::swap(block_, taken.block_);
    return *this;
}

ScriptText::~ScriptText() {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last share. The
    // acquire and release order puts the other threads' uses of the block before its deletion.
    if (block_ && block_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        ::operator delete(block_);
    }
}

std::string ScriptText::name() const {
    return block_ ? std::string(block_->chars(), block_->nameBytes) : std::string();
}

std::string ScriptText::caption() const {
    return block_ ? std::string(block_->chars() + block_->nameBytes, block_->captionBytes) : std::string();
}

int ScriptText::steps() const {
    return block_ ? block_->steps : 0;
}

// Must agree with what parseWords fills in. A TapNode has none: its place is looked up when it is
// played.
size_t ScriptCommand::numberCount() const {
    switch (kind) {
        case Kind::Wait: return 1;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap: return 2;
        case Kind::Drag: return 4;
        default: return 0;
    }
}

const std::string& ScriptCommand::file() const {
    ScriptFiles& files = scriptFiles();
    // The lock covers the lookup, as another thread may be adding a name. The reference stays good
    // after it, because names are never removed and a deque does not move its elements when it
    // grows at the end.
    std::lock_guard<std::mutex> hold(files.lock);
    return files.names[fileId < files.names.size() ? fileId : 0];
}

void ScriptCommand::setFile(const std::string& file) {
    // When the table is full the command gets id 0, and file() then gives an empty name.
    fileId = scriptFileId(file).value_or(0);
}

// Appends to `text`, so the caller passes it empty; on failure it may hold part of the file.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // Asked first because on some systems a folder opens as a stream and fails only when read.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script";
        return false;
    }
    // Read once into its own size, not through a string that keeps doubling.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size <= kMaxScriptBytes)
        text.reserve(static_cast<size_t>(size));
    char chunk[1 << 16];
    // The last read comes up short and fails, yet gcount tells how much arrived: 100000 bytes come
    // as 65536, then 34464, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (text.size() + static_cast<size_t>(in.gcount()) > kMaxScriptBytes) {
            error = "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
            return false;
        }
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets the fail bit as well, so only bad() tells a real read error.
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

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error,
                                                      const std::string& file, const ScriptReader& read) {
    std::vector<ScriptCommand> out;
    size_t budget = kMaxScriptBytes;
    // The table goes at the end of the parse; the blocks live on in the commands.
    RecentTexts texts;
    if (!parseInto(text, file, read, 0, budget, texts, out, error)) return std::nullopt;
    return out;
}

}  // namespace platform
