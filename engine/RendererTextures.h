#pragma once
// The textures one renderer has made of pictures: each picture's kept
// pixels as bands of rows, a texture each (made on first draw, or a few a
// frame while a fade runs: a large texture made at once costs the frame the
// kernel's clearing of fresh memory), and, for a picture drawn at another
// size than its own, the whole picture in one texture; freed when the
// picture goes or with the renderer.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Compositor.h"
#include "engine/PictureDecoder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RendererTextures;
class Texture;

// One band of a copy: a texture and where it lies in the sampled picture.
struct TexturePiece {
    SDL_Texture* texture = nullptr;
    PixelRect rect;
};

// A renderer's copy of one picture.
struct TextureCopy {
    RendererTextures* owner = nullptr;
    Texture* picture = nullptr;
    // What the picture was when the copy was made: its sampled size and
    // the part of it kept.
    int width = 0, height = 0;
    PixelRect kept;
    std::vector<TexturePiece> pieces;  // uploaded so far, top down
    int bands = 0;                     // the pieces the kept part needs
    bool failed = false;               // an upload failed (it is not tried again)
    // The whole sampled picture as one texture (the only piece when that is
    // it), for draws at another size: made when first needed.
    SDL_Texture* whole = nullptr;
    uint64_t wholeUsed = 0;  // the frame it was last asked for in
    // The picture turned for the compositor, by turn and size.
    std::map<std::pair<int, int>, TurnedPicture> turned;
    size_t bytes = 0;  // of its textures and turned pictures
    bool complete() const { return failed || static_cast<int>(pieces.size()) >= bands; }
};

class RendererTextures {
public:
    // With the pixel format of what the renderer draws into (0: unknown),
    // copies are made in that format (with alpha where the picture has
    // any), so SDL's software renderer copies and blends them without
    // converting every pixel; the format of the first upload stays.
    RendererTextures(SDL_Renderer* sdl, uint32_t targetFormat);
    ~RendererTextures();
    RendererTextures(const RendererTextures&) = delete;
    RendererTextures& operator=(const RendererTextures&) = delete;

    // The copy of `picture` with every band uploaded (now, if they were not
    // yet); null when there is nothing to draw or the upload failed.
    const TextureCopy* pieces(Texture& picture);
    // The whole picture as one texture, made now if it is not yet; null
    // when there is nothing to draw or the upload failed.
    SDL_Texture* copyOf(Texture& picture);
    // Whether nothing is left to upload: every band is, or the upload failed.
    bool isUploaded(const Texture& picture) const;
    // Uploads bands of the copy until it is whole or the performance counter
    // passes `until` (at least one band): a large picture goes up over
    // several frames. Takes the pixels like Texture::surface().
    void uploadSome(Texture& picture, uint64_t until);
    // The picture turned by `turn` steps, its larger side `size` pixels
    // long, for a frame of `layout`, made now if it is not yet; null when
    // it has no pixels.
    const TurnedPicture* turned(Texture& picture, int turn, int size, uint32_t layout);
    // A frame begins: whole copies and turned pictures not asked for in the
    // last few seconds go.
    void newFrame();
    // The name of the picture one of whose textures `texture` is, "" for
    // none (or for pixels not from a file, like a label's).
    std::string nameOf(const SDL_Texture* texture) const;
    size_t count() const { return copies_.size(); }
    // The pictures it holds a copy of (or failed to make one of).
    std::vector<const Texture*> pictures() const;

private:
    friend class Texture;
    // The picture is going: its copy goes with it.
    void forget(const Texture& picture);
    TextureCopy* find(const Texture& picture) const;
    TextureCopy& entry(Texture& picture);
    void destroy(TextureCopy& copy);
    // The copy, made anew when the picture's kept pixels changed since (a
    // picture read again at a lower density).
    TextureCopy* current(Texture& picture);
    bool uploadBand(TextureCopy& copy, SDL_Surface* pixels);
    SDL_Texture* makeWhole(TextureCopy& copy, Texture& picture);

    SDL_Renderer* sdl_;
    uint32_t targetFormat_;
    uint64_t frame_ = 0;
    std::unordered_map<const Texture*, TextureCopy> copies_;
};

}  // namespace engine
