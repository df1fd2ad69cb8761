/*
 * Ties the engine's drawer to one SDL window and renderer: it is made on demand, kept when only
 * the size changes, and replaced when its textures or its renderer go. The renderer must be set
 * before makeDrawer is called.
 */
#include "platform/common/Screen.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "platform/common/Launch.h"

namespace platform {

bool presentsWithVsync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

Screen::Screen() = default;

Screen::~Screen() {
    drawer_.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

engine::Size Screen::outputSize() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Renderer& Screen::makeDrawer() {
    const engine::Size frame = outputSize();
    // The pictures read from now on are made for the frame as it is.
    if (frame.width > 0 && frame.height > 0) setPictureScale(frame);
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // With no view the scale comes from the output's height alone: 1536 pixels give 1.5.
    const float scale = view ? view->getScale() : frame.height / 1024.0f;
    if (drawer_)
        drawer_->setView(scale, frame.height);
    else
        drawer_ = std::make_unique<engine::Renderer>(renderer, scale, frame.height, targetFormat);
    return *drawer_;
}

void Screen::dropDrawer() {
    drawer_.reset();
}

void Screen::texturesLost() {
    // With the old drawer still there, makeDrawer would only rescale it and keep its lost
    // textures.
    drawer_.reset();
    makeDrawer();
}

}  // namespace platform
