#pragma once
// The lines bench/run gathers: "figure: NAME VALUE UNIT GOAL met|missed",
// with a note on the line before.
#include <cstdio>
#include <string>

namespace bench {

inline void figure(const std::string& name, double value, const char* unit, const char* goal, bool met,
                   const std::string& note = {}) {
    if (!note.empty()) std::printf("note: %s: %s\n", name.c_str(), note.c_str());
    std::printf("figure: %s %.3g %s %s %s\n", name.c_str(), value, unit, goal, met ? "met" : "missed");
    std::fflush(stdout);
}

}  // namespace bench
