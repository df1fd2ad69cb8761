#include "platform/headless/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace platform {

Screenshot::Screenshot() = default;

Screenshot::~Screenshot() {
    release();
}

void Screenshot::release() {
    drawer_.reset();  // with its textures, before the renderer they belong to
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

bool Screenshot::ensureTarget(int width, int height, float scale, std::string& error) {
    if (surface_ && surface_->w == width && surface_->h == height && scale_ == scale) return true;
    release();
    // RGBA32, not a window's format: there SDL blends scaled pictures through
    // other code that rounds a level or two differently, and the shots are
    // the record every change of the game is compared against.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                " surface: " + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        release();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<engine::Renderer>(renderer_, scale, static_cast<float>(height));
    scale_ = scale;
    return true;
}

bool Screenshot::save(const std::string& path, std::string& error) {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        error = "no view to draw";
        return false;
    }
    const engine::Size frame = view->getFrameSize();
    const int width = static_cast<int>(std::lround(frame.width));
    const int height = static_cast<int>(std::lround(frame.height));
    if (!ensureTarget(width, height, view->getScale(), error)) return false;

    director->drawScene(*drawer_);
    drawer_->flush();
    // SDL batches render commands; the surface holds the pixels only after a flush.
    SDL_RenderFlush(renderer_);

    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        const std::filesystem::path folder = file.parent_path();
        std::error_code probe;
        const bool isFile = std::filesystem::exists(folder, probe) && !std::filesystem::is_directory(folder, probe);
        error = "cannot make folder " + folder.string() + ": " + (isFile ? "a file is in the way" : ec.message());
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform
