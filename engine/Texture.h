#pragma once
// Pictures decoded once per file name and kept in memory as RGBA pixels; each
// renderer uploads its own copy on first draw.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    Texture() = default;
    // Takes ownership of an RGBA32 surface (may be null: an empty texture).
    explicit Texture(SDL_Surface* surface, std::string file = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    bool empty() const { return surface_ == nullptr; }
    Size getContentSize() const;  // pixels = design units; 0x0 when empty
    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    const std::string& file() const { return file_; }
    SDL_Texture* forRenderer(SDL_Renderer* renderer);
    // Frees the copy made for this renderer, if any.
    void forgetRenderer(SDL_Renderer* renderer);

private:
    SDL_Surface* surface_ = nullptr;
    std::string file_;
    std::map<SDL_Renderer*, SDL_Texture*> uploaded_;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    // Missing, empty, damaged or undecodable files, and pictures of more than
    // 4096x4096 pixels, give an empty texture and one warning.
    std::shared_ptr<Texture> addImage(const std::string& file);
    void removeAll();
    // Drops every renderer copy made for this renderer (before it is destroyed).
    void forgetRenderer(SDL_Renderer* renderer);

private:
    std::map<std::string, std::shared_ptr<Texture>> cache_;
};

// Where asset files are looked up: plain file names resolved against the
// search paths in order.
class FileUtils {
public:
    static FileUtils* getInstance();
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    // Full path of an existing file, or "" when not found.
    std::string fullPathForFilename(const std::string& file) const;
    // Every file name asked for since the search paths were set, found or
    // not (what a run of the game read, for a test of damaged assets).
    const std::set<std::string>& namesAskedFor() const { return asked_; }

private:
    std::vector<std::string> paths_;
    mutable std::set<std::string> asked_;
};

}  // namespace engine
