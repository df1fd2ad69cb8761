#pragma once
// The headless runner's script: one command a line, '#' starts a comment.
// `include FILE` splices in the commands of another script, named relative
// to the including one, so a scene's steps are written once and shared by
// every script that plays through it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScriptCommand {
    enum class Kind {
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
    int line = 0;                // 1-based line in the script
    std::vector<float> numbers;  // wait: seconds; touches: x y; drag: x1 y1 x2 y2
    int steps = 0;               // drag: number of moves
    int finger = 0;              // touches: which finger (0 when not given)
    std::string name;            // shot, expect scene, tap NAME
    std::string file;            // the script the line is in (for messages)
    std::string caption;         // shot: the line's comment, a caption for the gallery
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
