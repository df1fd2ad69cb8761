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
    // A picture of a known size whose pixels are still being decoded from
    // the file at `path`; density pixels a design unit across and down.
    Texture(int width, int height, std::string file, std::shared_ptr<PendingPicture> pending, int density = 1,
            std::string path = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // True when there is nothing to draw; waits for pixels still being decoded.
    bool empty() const;
    // Design units (pixels / density), known without waiting: 0x0 for a file
    // that could not be read (a picture whose pixels then fail to decode
    // keeps its size and draws nothing).
    Size getContentSize() const;
    // Pixels.
    int width() const;
    int height() const;
    // Pixels per design unit: 1, or 2 or 3 for a NAME@2x.png or NAME@3x.png file.
    int density() const { return density_; }
    // The pixels (waits for them, see empty()). Once a renderer holds its own
    // copy, a picture read from a file lets its pixels go (the largest share
    // of memory on dense screens) and decodes them again when asked.
    SDL_Surface* surface() const;
    // Whether the pixels were let go after an upload.
    bool released() const { return released_; }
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
    // Those and the renderers' copies.
    size_t heldBytes() const;

private:
    void finishDecoding() const;
    // finishDecoding(), and the pixels decoded again if they were let go.
    void ensurePixels() const;

    mutable SDL_Surface* surface_ = nullptr;
    mutable std::unique_ptr<unsigned char[]> pixels_;  // the surface's pixels, for decoded pictures
    mutable std::shared_ptr<PendingPicture> pending_;
    int width_ = 0, height_ = 0;
    int density_ = 1;
    mutable bool released_ = false;
    std::string path_;  // of the file the pixels come from, "" for pixels handed over
    mutable bool opaque_ = false;
    bool registered_ = false;  // in the set of live textures
    std::string file_;
    std::map<SDL_Renderer*, SDL_Texture*> uploaded_;
    std::map<SDL_Renderer*, int> rowsUploaded_;  // copies still being uploaded
};

// The densities of the asset files, and the one to use at a layout scale
// (pixels per design unit, the larger of across and down).
constexpr int kMaxPictureDensity = 3;
int pictureDensityFor(float layoutScale);
// NAME.png at density 1, NAME@2x.png at 2, NAME@3x.png at 3.
std::string densityFileName(const std::string& file, int density);

class TextureCache {
public:
    static TextureCache* getInstance();
    // Missing, empty, damaged or undecodable files, and pictures of more than
    // 4096x4096 pixels, give an empty texture and one warning. The file is
    // read and checked at once (its header and the length and checksum of
    // every chunk); only the decoding of its pixels is left to a worker.
    // A file is asked for by its 1x name; at the running view's density the
    // denser file beside it is read instead, falling back to lower densities
    // and to the 1x file: a missing dense file is passed over in silence
    // (an override may be given at 1x only), a damaged one (or one whose
    // size is not a whole number of units) after one warning.
    std::shared_ptr<Texture> addImage(const std::string& file);
    // The density addImage reads files at now.
    int density() const;
    // No denser files than this from now on (1: the 1x pictures alone, as
    // drawn before the dense ones existed; a comparison for benchmarks).
    void limitDensity(int most) { densityLimit_ = most; }
    void removeAll();
    // Lets go of the pictures nothing else holds (the director, once a scene
    // is gone). Files that failed stay, so they warn only once. Their memory
    // is freed by releaseSome(), a little a frame (freeing a scene's pictures
    // at once takes milliseconds); one asked for again meanwhile comes back.
    void removeUnused();
    // Pictures nothing shows any more (a scene that swaps many, like the
    // dress-up's clothes) stay cached with their renderer copies up to this
    // many bytes; beyond it, those asked for longest ago go when another
    // picture is read.
    static constexpr size_t kUnusedBudget = size_t{24} << 20;
    // Frees pictures let go, up to about `bytes` of pixels (at least one):
    // a bound in bytes rather than time, so what is left does not depend on
    // the machine's pace. SIZE_MAX frees them all.
    void releaseSome(size_t bytes);
    // Drops every renderer copy made for this renderer (before it is destroyed).
    void forgetRenderer(SDL_Renderer* renderer);
    // Bytes the cached pictures take, their renderers' copies included.
    size_t bytes() const;
    // The file of the cached picture whose upload `texture` is, "" for none.
    std::string fileUploadedAs(const SDL_Texture* texture) const;
    // Waits until the workers have decoded every picture asked for so far,
    // or dropped it when nothing held it any more (a count of memory that
    // must not depend on their pace).
    void waitForWorkers();

private:
    void trimUnused();
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::map<std::string, uint64_t> lastAsked_;  // when each file was last asked for
    uint64_t asks_ = 0;
    // Dense files that failed, passed over from then on (a lower density
    // stands in, and leaves the cache with its scene), so each warns once.
    std::set<std::string> failedDense_;
    int densityLimit_ = kMaxPictureDensity;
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
