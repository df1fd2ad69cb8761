#pragma once
// Pictures by file name, kept in memory as RGBA pixels; each renderer uploads
// its own copy on first draw. A picture's size is known as soon as it is
// asked for; its pixels are decoded on a worker thread meanwhile, and
// whatever needs them first (a draw, an upload, surface()) waits for them.
// So a scene that is built while the previous one fades out does not stall
// that frame on decoding.
#include <cstdint>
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

struct PendingPicture;

class Texture {
public:
    Texture() = default;
    // Takes ownership of an RGBA32 surface (may be null: an empty texture).
    explicit Texture(SDL_Surface* surface, std::string file = {});
    // A picture of a known size whose pixels are still being decoded.
    Texture(int width, int height, std::string file, std::shared_ptr<PendingPicture> pending);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // True when there is nothing to draw; waits for pixels still being decoded.
    bool empty() const;
    // Pixels = design units, known without waiting: 0x0 for a file that could
    // not be read (a picture whose pixels then fail to decode keeps its size
    // and draws nothing).
    Size getContentSize() const;
    int width() const;
    int height() const;
    // The pixels (waits for them, see empty()).
    SDL_Surface* surface() const;
    // Whether surface() and empty() would answer without waiting.
    bool decoded() const;
    // Every pixel fully opaque (known once decoded; waits like surface()): such
    // a picture drawn at full opacity is copied, not blended.
    bool opaque() const;
    const std::string& file() const { return file_; }
    // This renderer's copy, uploaded now if it is not yet (or not wholly).
    // With the pixel format of what the renderer draws into (0: unknown),
    // the copy is made in that format (with alpha where the picture has
    // any), so SDL's software renderer copies and blends it without
    // converting every pixel; the format of the first upload stays.
    SDL_Texture* forRenderer(SDL_Renderer* renderer, uint32_t targetFormat = 0);
    bool isUploadedAs(const SDL_Texture* texture) const {
        for (const auto& [renderer, up] : uploaded_)
            if (up == texture) return true;
        return false;
    }
    bool isUploaded(SDL_Renderer* renderer) const {
        return uploaded_.contains(renderer) && !rowsUploaded_.contains(renderer);
    }
    // Uploads part of this renderer's copy, a band of rows at a time, until
    // it is whole or the performance counter passes `until` (at least one
    // band): a large picture goes up over several frames. Waits for the
    // pixels like surface().
    void uploadSome(SDL_Renderer* renderer, uint64_t until, uint32_t targetFormat = 0);
    // Frees the copy made for this renderer, if any.
    void forgetRenderer(SDL_Renderer* renderer);
    // Bytes of pixels held (decoded or on their way).
    size_t bytes() const;

private:
    void finishDecoding() const;

    mutable SDL_Surface* surface_ = nullptr;
    mutable std::unique_ptr<unsigned char[]> pixels_;  // the surface's pixels, for decoded pictures
    mutable std::shared_ptr<PendingPicture> pending_;
    int width_ = 0, height_ = 0;
    mutable bool opaque_ = false;
    bool registered_ = false;  // in the set of live textures
    std::string file_;
    std::map<SDL_Renderer*, SDL_Texture*> uploaded_;
    std::map<SDL_Renderer*, int> rowsUploaded_;  // copies still being uploaded
};

class TextureCache {
public:
    static TextureCache* getInstance();
    // Missing, empty, damaged or undecodable files, and pictures of more than
    // 4096x4096 pixels, give an empty texture and one warning. The file is
    // read and checked at once (its header and the length and checksum of
    // every chunk); only the decoding of its pixels is left to a worker.
    std::shared_ptr<Texture> addImage(const std::string& file);
    void removeAll();
    // Lets go of the pictures nothing else holds (the director, once a scene
    // is gone). Files that failed stay, so they warn only once. Their memory
    // is freed by releaseSome(), a little a frame (freeing a scene's pictures
    // at once takes milliseconds); one asked for again meanwhile comes back.
    void removeUnused();
    // Frees pictures let go, up to about `bytes` of pixels (at least one):
    // a bound in bytes rather than time, so what is left does not depend on
    // the machine's pace. SIZE_MAX frees them all.
    void releaseSome(size_t bytes);
    // Drops every renderer copy made for this renderer (before it is destroyed).
    void forgetRenderer(SDL_Renderer* renderer);
    // Bytes of pixels of the cached pictures.
    size_t bytes() const;
    // The file of the cached picture whose upload `texture` is, "" for none.
    std::string fileUploadedAs(const SDL_Texture* texture) const;
    // Waits until the workers have decoded every picture asked for so far,
    // or dropped it when nothing held it any more (a count of memory that
    // must not depend on their pace).
    void waitForWorkers();

private:
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::map<std::string, std::shared_ptr<Texture>> releasing_;  // let go, not yet freed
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
