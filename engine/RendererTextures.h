#pragma once
// The textures one renderer has made of pictures: each picture's copy,
// uploaded on first draw (or a band of rows at a time while a fade runs),
// and freed when the picture goes or with the renderer.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RendererTextures;
class Texture;

// A renderer's copy of one picture.
struct TextureCopy {
    RendererTextures* owner = nullptr;
    Texture* picture = nullptr;
    SDL_Texture* texture = nullptr;  // null: the upload failed (it is not tried again)
    int width = 0, height = 0;       // of the picture when the copy was made
    int rows = 0;                    // rows uploaded so far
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

    // The copy of `picture`, uploaded now if it is not yet (or not wholly);
    // null when there is nothing to draw or the upload failed.
    SDL_Texture* copyOf(Texture& picture);
    // Whether nothing is left to upload: the whole picture is, or its
    // upload failed.
    bool isUploaded(const Texture& picture) const;
    // Uploads part of the copy, a band of rows at a time, until it is whole
    // or the performance counter passes `until` (at least one band): a large
    // picture goes up over several frames. Waits for the pixels like
    // Texture::surface().
    void uploadSome(Texture& picture, uint64_t until);
    // The name of the picture whose copy `texture` is, "" for none (or for
    // pixels not from a file, like a label's).
    std::string nameOf(const SDL_Texture* texture) const;
    size_t count() const { return copies_.size(); }
    // The pictures it holds a copy of (or failed to make one of).
    std::vector<const Texture*> pictures() const;

private:
    friend class Texture;
    // The picture is going: its copy goes with it.
    void forget(const Texture& picture);
    TextureCopy* find(const Texture& picture) const;
    void destroy(TextureCopy& copy);

    SDL_Renderer* sdl_;
    uint32_t targetFormat_;
    std::unordered_map<const Texture*, TextureCopy> copies_;
};

}  // namespace engine
