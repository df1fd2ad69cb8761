#pragma once
// Where asset files are looked up: plain file names resolved against the
// search paths in order.
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    // Full path of an existing file, or "" when not found; the name is
    // remembered as asked for.
    std::string fullPathForFilename(const std::string& file);
    // Every file name asked for since the search paths were set, found or
    // not (what a run of the game read, for a test of damaged assets).
    const std::set<std::string>& namesAskedFor() const { return asked_; }

private:
    std::vector<std::string> paths_;
    std::set<std::string> asked_;
};

}  // namespace engine
