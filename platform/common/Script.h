#pragma once
// A script of the headless runner or the demo: one command a line, '#' starts a comment.
// `include FILE` splices in the commands of another script, named relative
// to the including one, so a scene's steps are written once and shared by
// every script that plays through it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The name, caption and move count of the few commands that have them, in
// one block that equal commands share (a script taps the same few names over
// and over), so the many that have none (waits and touches) pay a pointer
// for them. Empty until set; a copy shares the block.
class ScriptText {
public:
    ScriptText() = default;
    ScriptText(std::string_view name, std::string_view caption, int steps);
    ScriptText(const ScriptText& other) noexcept;
    ScriptText& operator=(const ScriptText& other) noexcept;
    ScriptText(ScriptText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    ScriptText& operator=(ScriptText&& other) noexcept;
    ~ScriptText();

    std::string name() const;
    std::string caption() const;
    int steps() const;

private:
    struct Block;
    Block* block_ = nullptr;
};

// One command, 32 bytes: a 16 MiB script of the shortest commands comes to
// some three million of them.
struct ScriptCommand {
    enum class Kind : uint8_t {
        Wait,         // wait S
        Down,         // down X Y [FINGER]
        Move,         // move X Y [FINGER]
        Up,           // up X Y [FINGER]
        Tap,          // tap X Y [FINGER]
        TapNode,      // tap NAME: the centre of the running scene's node NAME
        Drag,         // drag X1 Y1 X2 Y2 N
        KeyBack,      // key back
        Background,   // background
        Foreground,   // foreground
        Shot,         // shot NAME
        Dump,         // dump
        ExpectScene,  // expect scene NAME
        CoordsScene,  // coords scene
        CoordsDesign  // coords design
    };
    Kind kind = Kind::Wait;
    uint8_t finger = 0;  // touches: which finger (0 when not given)
    uint16_t fileId = 0;  // the script the line is in, see file()
    int line = 0;         // 1-based line in the script
    // wait: seconds; touches: x y; drag: x1 y1 x2 y2. numberCount() of them are used.
    std::array<float, 4> numbers{};
    ScriptText text;  // shot, expect scene, tap NAME: the name; shot: its caption; drag: its moves

    // How many of `numbers` the kind uses.
    size_t numberCount() const;
    std::string name() const { return text.name(); }
    // shot: the line's comment, a caption for the gallery
    std::string caption() const { return text.caption(); }
    // drag: number of moves
    int steps() const { return text.steps(); }
    // The script the line is in (for messages): a name kept once for all its lines.
    const std::string& file() const;
    void setFile(const std::string& file);
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
};

// Reads an included script into `text`; false with `error` set when it can't.
using ScriptReader = std::function<bool(const std::string& path, std::string& text, std::string& error)>;

// Parses a whole script, with its includes. Nothing may run before every line
// is known to be good, so the first bad line fails the lot. `file` names the
// script (includes are resolved from its folder); without a reader an
// include is an error.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error,
                                                      const std::string& file = {}, const ScriptReader& read = {});

// Reads a script file: false with `error` set for a folder, an unreadable
// file or one past a sane size (a device, a wrong path).
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Reads and parses a script file with its includes (line 0: the file itself
// could not be read).
std::optional<std::vector<ScriptCommand>> loadScript(const std::string& path, ScriptError& error);

}  // namespace platform
