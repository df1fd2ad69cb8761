#pragma once
// A picture: its size in pixels and in design units, known as soon as it is
// made, and its RGBA pixels, decoded on a worker meanwhile; whatever needs
// the pixels first (a draw, an upload, surface()) takes them then, decoding
// them itself if no worker has. So a scene that is built while the previous
// one fades out does not stall that frame on decoding. A picture read for the
// screen is resampled on the worker to the size it is drawn at there and cut
// to the rectangle that is not wholly clear: only that part is kept, uploaded
// and drawn. Each renderer keeps its own copy (RendererTextures); once one
// holds the whole picture, a picture read from a file lets its own pixels go
// and reads them again, checked as at first, when they are asked for.
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/PictureDecoder.h"

struct SDL_Surface;

namespace engine {

struct TextureCopy;

// How a picture read from a file is kept. A sprite's is drawn at the
// screen's pixels per design unit: it is resampled to that size and cut to
// what is not clear. One drawn under transforms of its own (a particle's)
// keeps the file's pixels as they are.
enum class Sampling { ToScreen, AsFile };

class Texture {
public:
    // Where a picture's pixels come from: the name it was asked for (NAME.png),
    // and the file read for it at its density (NAME@2x.png at 2).
    struct Source {
        std::string name;
        std::string file;
        std::string path;
        int density = 1;
        Sampling sampling = Sampling::ToScreen;
    };

    Texture() = default;
    // Takes ownership of an RGBA32 surface (may be null: an empty texture),
    // `density` of its pixels a design unit (a label's text drawn for the screen).
    explicit Texture(SDL_Surface* surface, std::string file = {}, int density = 1);
    // A picture of a checked file whose pixels `job` decodes as its order
    // says; width and height in pixels, `source.density` of them a design unit.
    Texture(Source source, int width, int height, std::shared_ptr<DecodeJob> job);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Design units (pixels / density), known without waiting: 0x0 for a file
    // that could not be read (a picture whose pixels then fail to decode
    // keeps its size and draws nothing).
    Size getContentSize() const;
    // Pixels of the file.
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per design unit of the file: 1, or 2 or 3 for a NAME@2x.png or
    // NAME@3x.png file or for pixels handed over at that density.
    int density() const { return source_.density; }
    // The size the pixels are kept at (the screen's size of the picture, or
    // the file's), known without waiting, and whether they were resampled.
    int sampledWidth() const { return sampledWidth_; }
    int sampledHeight() const { return sampledHeight_; }
    bool resampled() const { return sampledWidth_ != width_ || sampledHeight_ != height_; }
    // Whether a draw at another size samples it smoothly (a dense or
    // resampled picture) rather than by nearest pixels.
    bool smooth() const { return source_.density > 1 || resampled(); }
    // The file the pixels come from (or what made them, for a label's text).
    const std::string& file() const { return source_.file; }
    // The name the picture was asked for by, "" for pixels handed over.
    const std::string& name() const { return source_.name; }
    Sampling sampling() const { return source_.sampling; }

    // True when there is nothing to draw (no pixels could be had); takes the
    // pixels from the decoder first (see above).
    bool empty();
    // Every pixel fully opaque (known once decoded; takes them like
    // empty()): such a picture drawn at full opacity is copied, not blended.
    bool opaque();
    // The part of the sampled picture that is kept (the whole of an opaque
    // one, nothing of a wholly clear one; takes the pixels like empty()).
    PixelRect kept();
    // The kept pixels (see empty()); read again from the file if they were
    // let go. Should the file have changed size, be gone or be damaged by
    // then, the next lower density of the same picture stands in (resampled
    // to the same size: it covers the same units), after one warning; with
    // none, the picture draws nothing from then on.
    SDL_Surface* surface();
    // Whether surface() and empty() would answer without decoding.
    bool decoded() const;
    // The pixels are needed soon (the next scene's): decoded ahead of the
    // others, at the main thread's priority.
    void raise() const;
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
    // Takes the pixels of a decode that succeeded.
    void takePixels(DecodedPicture picture);

    Source source_;
    int width_ = 0, height_ = 0;
    int sampledWidth_ = 0, sampledHeight_ = 0;
    DecodeOrder order_;  // how the file was decoded, for reading it again
    PixelRect kept_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<unsigned char[]> pixels_;  // the surface's pixels, for decoded pictures
    std::shared_ptr<DecodeJob> job_;           // until its pixels are taken
    bool ok_ = false;                          // pixels were had (a wholly clear picture keeps none)
    bool dropped_ = false;
    bool opaque_ = false;
    std::vector<std::string> refused_;
    // The renderers' copies (or failed attempts at one), each owned by its
    // renderer and dropped by it when the picture goes.
    std::vector<TextureCopy*> copies_;
};

}  // namespace engine
