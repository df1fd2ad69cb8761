#pragma once
// The four lines of each door scene: what the bubble pictures show and what
// the voice says, from this one table, so that they say the same words.
#include <string>
#include <vector>

#include "Art.h"

namespace assetgen {

struct DoorLine {
    int level;  // 1..6
    int line;   // 1..4; the doctor speaks the odd ones
    std::string text;
    bool doctor;
    Who patient;  // the level's patient, who speaks the even lines
};

// Every level's four lines, level 1 first.
const std::vector<DoorLine>& doorLines();
const DoorLine& doorLine(int level, int line);
// "L<level>_text_0<line>" and the extension: the line's picture and its voice.
std::string doorLineName(int level, int line, const std::string& ext);

}  // namespace assetgen
