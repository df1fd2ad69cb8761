#pragma once
// What the fuzz targets share: a scratch file for the loaders that read
// files, and warnings kept off stderr (each input would print one).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace fuzz {

// A file of this process's own in the temporary folder, removed at exit.
inline const std::string& scratchFile(const std::string& name) {
    static const std::string path = [&name] {
        const auto dir = std::filesystem::temp_directory_path() / ("mygame-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("mygame-fuzz-" + std::to_string(getpid())), ec);
        });
        engine::setWarnSink([](const std::string&) {});
        return (dir / name).string();
    }();
    return path;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
