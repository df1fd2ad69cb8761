#pragma once
// The SDL window a host draws into, the renderer made for it and the
// engine's drawer over that renderer. Each host makes its window and renderer
// its own way; they are released here, in one place, drawer first.
#include <cstdint>
#include <memory>

#include "engine/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Renderer;
}

namespace platform {

// Whether the renderer's presents wait for the display's refresh.
bool presentsWithVsync(SDL_Renderer* renderer);

class Screen {
public:
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    SDL_Window* window = nullptr;  // null for a renderer over a plain surface
    SDL_Renderer* renderer = nullptr;
    // Presents wait for the display's refresh (trusted until they turn out
    // not to: FrameStep).
    bool vsync = false;
    // What SDL's software renderer draws into when the host knows it
    // (engine::Renderer's targetFormat); 0 otherwise.
    uint32_t targetFormat = 0;

    // The renderer's output in pixels: the frame the game is laid out for.
    engine::Size outputSize() const;
    // The engine's drawer for the view as it is now (its scale and the
    // output's height); after the view changed size the same drawer, with
    // the textures it holds, draws at the new scale, and the pictures read
    // from then on are resampled for the new frame.
    engine::Renderer& makeDrawer();
    engine::Renderer* drawer() const { return drawer_.get(); }
    // The device lost every texture (a GL context reset): a new drawer
    // uploads each picture again when it is next drawn.
    void texturesLost();
    // Lets the drawer and its textures go before the renderer is replaced;
    // makeDrawer then makes one for the new renderer.
    void dropDrawer();

private:
    std::unique_ptr<engine::Renderer> drawer_;
};

}  // namespace platform
