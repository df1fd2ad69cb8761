#pragma once
// The screen sizes the scene tests run at: a tablet's 3:4, a 9:16 phone and
// a tall phone's 9:19.5 (1080x2340), whose visible width is only about 473
// design units.
#include <ostream>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
// Readable screen sizes in test names and messages.
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
}  // namespace engine

namespace testing_support {

struct Aspect {
    const char* name;
    engine::Size frame;
};

inline const std::vector<Aspect>& aspects() {
    static const std::vector<Aspect> all = {
        {"3x4", {768, 1024}}, {"9x16", {720, 1280}}, {"9x19_5", {1080, 2340}}};
    return all;
}

inline std::vector<engine::Size> aspectFrames() {
    std::vector<engine::Size> frames;
    for (const auto& a : aspects()) frames.push_back(a.frame);
    return frames;
}

// "3x4", "9x16" or "9x19_5" (test names allow no dot); the size itself otherwise.
inline std::string aspectName(engine::Size frame) {
    for (const auto& a : aspects())
        if (a.frame == frame) return a.name;
    return std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height));
}

}  // namespace testing_support
