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

    // Files still on their way (a browser fetches them while the game runs),
    // by the names the game asks for: one asked for meanwhile is not found,
    // and the readers neither warn of it nor remember it as missing. A scene
    // made while such a file is awaited waits for it (Director).
    void setComing(std::set<std::string> files);
    void arrived(const std::string& file);
    bool isComing(const std::string& file) const { return coming_.contains(file); }
    // Some file was asked for while coming and has not arrived yet.
    bool awaiting() const { return !awaited_.empty(); }

private:
    std::vector<std::string> paths_;
    std::set<std::string> asked_;
    std::set<std::string> coming_;
    std::set<std::string> awaited_;
};

}  // namespace engine
