#include "engine/RendererTextures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Rows of a band uploaded at once: about 256 KiB, a fraction of a
// millisecond of copying.
int bandRows(int width) {
    return std::max(1, (256 << 10) / std::max(1, width * 4));
}

// The format of a renderer's copy of a picture: the target's where it can
// hold the picture (an opaque one needs no alpha), else the target's with
// alpha; the picture's own for a target of another kind.
uint32_t uploadFormat(uint32_t picture, uint32_t target, bool opaque) {
    if (target == 0 || SDL_BYTESPERPIXEL(target) != 4 || SDL_ISPIXELFORMAT_INDEXED(target)) return picture;
    if (opaque || SDL_ISPIXELFORMAT_ALPHA(target)) return target;
    if (target == SDL_PIXELFORMAT_XRGB8888) return SDL_PIXELFORMAT_ARGB8888;
    if (target == SDL_PIXELFORMAT_XBGR8888) return SDL_PIXELFORMAT_ABGR8888;
    return picture;
}

}  // namespace

RendererTextures::RendererTextures(SDL_Renderer* sdl, uint32_t targetFormat) : sdl_(sdl), targetFormat_(targetFormat) {}

RendererTextures::~RendererTextures() {
    for (auto& [picture, copy] : copies_) {
        std::erase(copy.picture->copies_, &copy);
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
}

TextureCopy* RendererTextures::find(const Texture& picture) const {
    for (TextureCopy* copy : picture.copies_)
        if (copy->owner == this) return copy;
    return nullptr;
}

void RendererTextures::forget(const Texture& picture) {
    auto it = copies_.find(&picture);
    if (it == copies_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    copies_.erase(it);
}

bool RendererTextures::isUploaded(const Texture& picture) const {
    const TextureCopy* copy = find(picture);
    return copy && (!copy->texture || copy->rows >= copy->height);
}

SDL_Texture* RendererTextures::copyOf(Texture& picture) {
    const TextureCopy* copy = find(picture);
    if (copy && (!copy->texture ||
                 (copy->rows >= copy->height && copy->width == picture.width() && copy->height == picture.height())))
        return copy->texture;
    uploadSome(picture, UINT64_MAX);
    copy = find(picture);
    return copy ? copy->texture : nullptr;
}

void RendererTextures::uploadSome(Texture& picture, uint64_t until) {
    if (!sdl_ || picture.empty()) return;
    TextureCopy* copy = find(picture);
    if (copy && !copy->texture) return;  // failed before
    const bool resized = copy && (copy->width != picture.width() || copy->height != picture.height());
    if (copy && !resized && copy->rows >= copy->height) return;
    SDL_Surface* pixels = picture.surface();
    if (!pixels) return;
    if (!copy) {
        copy = &copies_[&picture];
        copy->owner = this;
        copy->picture = &picture;
        picture.copies_.push_back(copy);
    }
    // A picture read again at another density since (see Texture::surface)
    // gets a new copy of its new size.
    if (copy->texture && (copy->width != pixels->w || copy->height != pixels->h)) {
        SDL_DestroyTexture(copy->texture);
        copy->texture = nullptr;
        copy->rows = 0;
    }
    if (!copy->texture && copy->rows == 0) {
        copy->texture = SDL_CreateTexture(sdl_, uploadFormat(pixels->format->format, targetFormat_, picture.opaque()),
                                          SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
        copy->width = pixels->w;
        copy->height = pixels->h;
        // A failed upload is remembered too, so it is not retried every frame.
        if (!copy->texture) return;
        SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
        // A dense picture is drawn at about its density's share of the
        // screen, so it is sampled smoothly, not by nearest pixels.
        if (picture.density() > 1) SDL_SetTextureScaleMode(copy->texture, SDL_ScaleModeLinear);
    }
    const int width = copy->width, height = copy->height;
    const int band = bandRows(width);
    uint32_t format = 0;
    SDL_QueryTexture(copy->texture, &format, nullptr, nullptr, nullptr);
    const uint32_t own = pixels->format->format;
    std::vector<unsigned char> converted;  // a band in the copy's format
    if (format != own) converted.resize(static_cast<size_t>(band) * static_cast<size_t>(width) * 4);
    do {
        const SDL_Rect part{0, copy->rows, width, std::min(band, height - copy->rows)};
        const void* rows = static_cast<const unsigned char*>(pixels->pixels) +
                           static_cast<size_t>(copy->rows) * static_cast<size_t>(pixels->pitch);
        int pitch = pixels->pitch;
        if (format != own) {
            SDL_ConvertPixels(width, part.h, own, rows, pitch, format, converted.data(), width * 4);
            rows = converted.data();
            pitch = width * 4;
        }
        if (SDL_UpdateTexture(copy->texture, &part, rows, pitch) != 0) {
            warn("cannot upload picture %s: %s", picture.file().c_str(), SDL_GetError());
            SDL_DestroyTexture(copy->texture);
            copy->texture = nullptr;
            return;
        }
        copy->rows += part.h;
    } while (copy->rows < height && SDL_GetPerformanceCounter() < until);
    // Once the renderer holds the whole picture, a picture read from a file
    // lets its own pixels go; they come back from the file when asked for.
    if (copy->rows >= height) picture.dropPixels();
}

std::vector<const Texture*> RendererTextures::pictures() const {
    std::vector<const Texture*> out;
    out.reserve(copies_.size());
    for (const auto& [picture, copy] : copies_) out.push_back(picture);
    return out;
}

std::string RendererTextures::nameOf(const SDL_Texture* texture) const {
    if (!texture) return {};
    for (const auto& [picture, copy] : copies_)
        if (copy.texture == texture) return picture->name();
    return {};
}

}  // namespace engine
