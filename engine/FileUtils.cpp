/*
 * Resolves a file name to the first match along the search paths, recording the names asked for
 * and those still coming that must be awaited.
 */
#include "engine/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils utils;
    return &utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    asked_.clear();
}

void FileUtils::setComing(std::set<std::string> files) {
    coming_ = std::move(files);
    // Names awaited from the former set would otherwise keep awaiting() true.
    awaited_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    paths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& file) {
    if (file.empty()) return {};
    asked_.insert(file);
    std::error_code ec;
    for (const std::string& dir : paths_) {
        std::string candidate = dir.empty() ? file : dir + "/" + file;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (std::filesystem::is_regular_file(file, ec)) return file;
    // Reached only after every lookup failed, so a coming file already on disk is not added.
    if (coming_.contains(file)) awaited_.insert(file);
    return {};
}

void FileUtils::arrived(const std::string& file) {
    coming_.erase(file);
    awaited_.erase(file);
}

}  // namespace engine
