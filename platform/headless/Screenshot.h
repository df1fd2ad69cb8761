#pragma once
// Draws the current frame with SDL's software renderer into an RGBA surface
// of the frame size and saves it as PNG. The surface and renderer are made on
// the first shot, so runs without shots never touch them; the engine's
// renderer over them keeps its textures from shot to shot.
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Renderer;
}

namespace platform {

class Screenshot {
public:
    Screenshot();
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // Renders the director's frame and writes it to `path` (its folder is
    // created). False with a message in `error` when that fails.
    bool save(const std::string& path, std::string& error);

private:
    // A target of width x height pixels, drawn at `scale` pixels a unit.
    bool ensureTarget(int width, int height, float scale, std::string& error);
    void release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Renderer> drawer_;
    float scale_ = 0;
};

}  // namespace platform
