#pragma once
// The headless runner's script: one command a line, '#' starts a comment.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScriptCommand {
    enum class Kind {
        Wait,         // wait S
        Down,         // down X Y
        Move,         // move X Y
        Up,           // up X Y
        Tap,          // tap X Y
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
    std::string name;            // shot, expect scene, tap NAME
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script. Nothing may run before every line is known to be
// good, so the first bad line fails the lot.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error);

}  // namespace platform
