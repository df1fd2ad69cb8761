// The headless runner's script parser on any text. Parts of the input after
// a line "----" are the files it may include ("0.steps", "1.steps", ...), so
// includes nest, repeat and loop as the input has them.
#include "platform/common/Script.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t cut = input.find("\n----\n", from);
        parts.push_back(input.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos) break;
        from = cut + 6;
    }
    const platform::ScriptReader read = [&parts](const std::string& path, std::string& text, std::string& error) {
        // "fuzz/N.steps" is part N + 1; anything else cannot be read.
        const std::string prefix = "fuzz/", suffix = ".steps";
        const bool shaped = path.size() > prefix.size() + suffix.size() && path.rfind(prefix, 0) == 0 &&
                            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
        const std::string number =
            shaped ? path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()) : "";
        if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(number) + 1 >= parts.size()) {
            error = "no such file";
            return false;
        }
        text = parts[std::stoul(number) + 1];
        return true;
    };
    platform::ScriptError error;
    auto commands = platform::parseScript(parts[0], error, "fuzz/main.script", read);
    // A parsed script holds only what the runner can play.
    if (commands)
        for (const auto& cmd : *commands)
            if (cmd.finger > 9 || (cmd.kind == platform::ScriptCommand::Kind::Drag && cmd.steps() < 1) ||
                (cmd.kind == platform::ScriptCommand::Kind::TapNode && cmd.name().empty()))
                __builtin_trap();
    return 0;
}
