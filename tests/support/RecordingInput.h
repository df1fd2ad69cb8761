#pragma once
// A game that writes down what a host's session tells it, one line a call:
// "began 1 360,640", "key-down 6", "background".
#include <string>
#include <vector>

#include "platform/common/GameInput.h"

namespace testing_support {

class RecordingInput : public platform::GameInput {
public:
    void touch(engine::TouchPhase phase, int id, engine::Vec2 p) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        calls.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " " +
                        std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    void key(engine::KeyCode code, bool pressed) override {
        calls.push_back(std::string(pressed ? "key-down " : "key-up ") + std::to_string(static_cast<int>(code)));
    }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

}  // namespace testing_support
