#pragma once
// A picture: its size in pixels and in design units, known as soon as it is
// made, and its RGBA pixels, decoded on a worker meanwhile; whatever needs
// the pixels first (a draw, an upload, surface()) waits for them. So a scene
// that is built while the previous one fades out does not stall that frame
// on decoding. Each renderer keeps its own copy (RendererTextures); once one
// holds the whole picture, a picture read from a file lets its own pixels go
// and reads them again, checked as at first, when they are asked for.
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Surface;

namespace engine {

struct DecodeJob;
struct TextureCopy;

class Texture {
public:
    // Where a picture's pixels come from: the name it was asked for (NAME.png),
    // and the file read for it at its density (NAME@2x.png at 2).
    struct Source {
        std::string name;
        std::string file;
        std::string path;
        int density = 1;
    };

    Texture() = default;
    // Takes ownership of an RGBA32 surface (may be null: an empty texture),
    // `density` of its pixels a design unit (a label's text drawn for the screen).
    explicit Texture(SDL_Surface* surface, std::string file = {}, int density = 1);
    // A picture of a checked file whose pixels `job` decodes; width and
    // height in pixels, `source.density` of them a design unit.
    Texture(Source source, int width, int height, std::shared_ptr<DecodeJob> job);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Design units (pixels / density), known without waiting: 0x0 for a file
    // that could not be read (a picture whose pixels then fail to decode
    // keeps its size and draws nothing).
    Size getContentSize() const;
    // Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per design unit: 1, or 2 or 3 for a NAME@2x.png or NAME@3x.png
    // file or for pixels handed over at that density.
    int density() const { return source_.density; }
    // The file the pixels come from (or what made them, for a label's text).
    const std::string& file() const { return source_.file; }
    // The name the picture was asked for by, "" for pixels handed over.
    const std::string& name() const { return source_.name; }

    // True when there is nothing to draw; waits for pixels still being decoded.
    bool empty();
    // Every pixel fully opaque (known once decoded; waits like empty()): such
    // a picture drawn at full opacity is copied, not blended.
    bool opaque();
    // The pixels (waits for them, see empty()); read again from the file if
    // they were let go. Should the file have changed size, be gone or be
    // damaged by then, the next lower density of the same picture stands in
    // (it covers the same units), after one warning; with none, the picture
    // draws nothing from then on.
    SDL_Surface* surface();
    // Whether surface() and empty() would answer without waiting.
    bool decoded() const;
    // Lets the pixels go when they can be read again from the file (a
    // renderer holds the whole picture).
    void dropPixels();
    // Whether the pixels were let go.
    bool pixelsDropped() const { return dropped_; }
    // The files of this picture that failed when read again (each warned).
    const std::vector<std::string>& refusedFiles() const { return refused_; }

    // Bytes of pixels held (decoded or on their way).
    size_t bytes() const;
    // Those and the renderers' copies.
    size_t heldBytes() const;

private:
    friend class RendererTextures;

    void finishDecoding();
    // finishDecoding(), and the pixels read again if they were let go.
    void ensurePixels();
    void reread();
    // "" once the pixels of `source` are in, at width x height, else why not.
    std::string readAgain(const Source& source, int width, int height);
    // Takes the decoded pixels of a job that succeeded.
    void takePixels(DecodeJob& job);

    Source source_;
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<unsigned char[]> pixels_;  // the surface's pixels, for decoded pictures
    std::shared_ptr<DecodeJob> job_;           // until its pixels are taken
    bool dropped_ = false;
    bool opaque_ = false;
    std::vector<std::string> refused_;
    // The renderers' copies (or failed attempts at one), each owned by its
    // renderer and dropped by it when the picture goes.
    std::vector<TextureCopy*> copies_;
};

}  // namespace engine
