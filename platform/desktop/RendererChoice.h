#pragma once
// Which of SDL's renderers the window host draws with. Where a GPU draws, SDL's
// GL renderer is the fast one; where GL is Mesa's software rasteriser (no
// GPU: a virtual machine, a remote or virtual X server), SDL's own software
// renderer draws the same frames several times faster and starts without
// loading Mesa at all.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// Whether the GL_RENDERER string names a software rasteriser (llvmpipe,
// softpipe, swrast and the like).
bool isSoftwareGl(const std::string& glRenderer);

// Whether `driDir` (normally /dev/dri) holds a GPU device node a GL driver
// could use; without one, GL can only rasterise in software.
bool hasGpuDevice(const std::string& driDir);

struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    bool software = false;  // SDL's software renderer, drawing into the window's surface
};

// Creates the window's renderer: the one SDL_RENDER_DRIVER names when it is
// set, else GL where a GPU is there to run it, else (or when GL turns out to
// be a software rasteriser) SDL's software renderer.
ChosenRenderer chooseRenderer(SDL_Window* window);

}  // namespace platform
