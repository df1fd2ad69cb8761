#pragma once
// Draws the current frame with SDL's software renderer into an RGBA surface
// of the frame size and saves it as PNG. The surface and renderer are made on
// the first shot, so runs without shots never touch them.
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class Screenshot {
public:
    Screenshot() = default;
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // Renders the director's frame and writes it to `path` (its folder is
    // created). False with a message in `error` when that fails.
    bool save(const std::string& path, std::string& error);

private:
    bool ensureTarget(int width, int height, std::string& error);
    void release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
