#include "engine/RendererTextures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Rows of a band, a texture each: about 512 KiB, a fraction of a millisecond
// of clearing fresh memory and copying.
int bandRows(int width) {
    return std::max(1, (512 << 10) / std::max(1, width * 4));
}

// A whole copy not asked for this many frames (3 s at 60 Hz) goes: a pulse
// or a bounce is over by then, and the bands draw the picture at its size.
constexpr uint64_t kWholeFrames = 180;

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

size_t bytesOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

}  // namespace

RendererTextures::RendererTextures(SDL_Renderer* sdl, uint32_t targetFormat) : sdl_(sdl), targetFormat_(targetFormat) {}

RendererTextures::~RendererTextures() {
    for (auto& [picture, copy] : copies_) {
        std::erase(copy.picture->copies_, &copy);
        destroy(copy);
    }
}

TextureCopy* RendererTextures::find(const Texture& picture) const {
    for (TextureCopy* copy : picture.copies_)
        if (copy->owner == this) return copy;
    return nullptr;
}

namespace {

// A copy made anew for the picture as it is now: nothing uploaded yet.
void startCopy(TextureCopy& copy, Texture& picture) {
    copy.failed = false;
    copy.width = picture.sampledWidth();
    copy.height = picture.sampledHeight();
    copy.kept = picture.kept();
    copy.bands = copy.kept.w > 0 ? (copy.kept.h + bandRows(copy.kept.w) - 1) / bandRows(copy.kept.w) : 0;
}

}  // namespace

TextureCopy& RendererTextures::entry(Texture& picture) {
    if (TextureCopy* copy = find(picture)) return *copy;
    TextureCopy& copy = copies_[&picture];
    copy.owner = this;
    copy.picture = &picture;
    picture.copies_.push_back(&copy);
    startCopy(copy, picture);
    return copy;
}

void RendererTextures::destroy(TextureCopy& copy) {
    const bool wholeIsPiece = !copy.pieces.empty() && copy.whole == copy.pieces.front().texture;
    if (copy.whole && !wholeIsPiece) SDL_DestroyTexture(copy.whole);
    for (const TexturePiece& piece : copy.pieces) SDL_DestroyTexture(piece.texture);
    copy.pieces.clear();
    copy.whole = nullptr;
    copy.turned.clear();
    copy.bytes = 0;
}

void RendererTextures::forget(const Texture& picture) {
    auto it = copies_.find(&picture);
    if (it == copies_.end()) return;
    destroy(it->second);
    copies_.erase(it);
}

bool RendererTextures::isUploaded(const Texture& picture) const {
    const TextureCopy* copy = find(picture);
    return copy && copy->complete();
}

TextureCopy* RendererTextures::current(Texture& picture) {
    TextureCopy* copy = find(picture);
    if (!copy) return nullptr;
    const PixelRect kept = picture.kept();
    if (copy->kept != kept || copy->width != picture.sampledWidth() || copy->height != picture.sampledHeight()) {
        destroy(*copy);
        startCopy(*copy, picture);
    }
    return copy;
}

void RendererTextures::uploadSome(Texture& picture, uint64_t until) {
    if (!sdl_ || picture.empty()) return;
    TextureCopy* copy = current(picture);
    if (copy && copy->complete()) return;
    // Read again if they were let go, which may change what is kept.
    SDL_Surface* pixels = picture.surface();
    entry(picture);
    copy = current(picture);
    if (!copy->complete() && !pixels) return;  // nothing could be read again
    while (!copy->complete()) {
        if (!uploadBand(*copy, pixels)) return;
        if (SDL_GetPerformanceCounter() >= until) break;
    }
    // Once the renderer holds the whole picture, a picture read from a file
    // lets its own pixels go; they come back from the file when asked for.
    if (copy->complete()) picture.dropPixels();
}

bool RendererTextures::uploadBand(TextureCopy& copy, SDL_Surface* pixels) {
    Texture& picture = *copy.picture;
    const PixelRect& kept = copy.kept;
    const int rows = bandRows(kept.w);
    const int top = static_cast<int>(copy.pieces.size()) * rows;
    const int height = std::min(rows, kept.h - top);
    const uint32_t own = pixels->format->format;
    const uint32_t format = uploadFormat(own, targetFormat_, picture.opaque());
    SDL_Texture* texture = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, kept.w, height);
    // A failed upload is remembered too, so it is not retried every frame.
    if (!texture) {
        warn("cannot upload picture %s: %s", picture.file().c_str(), SDL_GetError());
        destroy(copy);
        copy.failed = true;
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A dense or resampled picture drawn at another size is sampled
    // smoothly, not by nearest pixels.
    if (picture.smooth()) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const void* from = static_cast<const unsigned char*>(pixels->pixels) +
                       static_cast<size_t>(top) * static_cast<size_t>(pixels->pitch);
    int pitch = pixels->pitch;
    std::vector<unsigned char> converted;  // the band in the copy's format
    if (format != own) {
        converted.resize(bytesOf(kept.w, height));
        SDL_ConvertPixels(kept.w, height, own, from, pitch, format, converted.data(), kept.w * 4);
        from = converted.data();
        pitch = kept.w * 4;
    }
    copy.pieces.push_back({texture, {kept.x, kept.y + top, kept.w, height}});
    copy.bytes += bytesOf(kept.w, height);
    if (SDL_UpdateTexture(texture, nullptr, from, pitch) != 0) {
        warn("cannot upload picture %s: %s", picture.file().c_str(), SDL_GetError());
        destroy(copy);
        copy.failed = true;
        return false;
    }
    return true;
}

const TextureCopy* RendererTextures::pieces(Texture& picture) {
    if (!sdl_ || picture.empty()) return nullptr;
    uploadSome(picture, UINT64_MAX);
    const TextureCopy* copy = find(picture);
    return copy && !copy->failed && copy->complete() ? copy : nullptr;
}

SDL_Texture* RendererTextures::copyOf(Texture& picture) {
    if (!pieces(picture)) return nullptr;
    TextureCopy& copy = *find(picture);
    copy.wholeUsed = frame_;
    if (copy.whole || copy.pieces.empty()) return copy.whole;
    if (copy.pieces.size() == 1 && copy.kept == PixelRect{0, 0, copy.width, copy.height})
        return copy.whole = copy.pieces.front().texture;
    return copy.whole = makeWhole(copy, picture);
}

SDL_Texture* RendererTextures::makeWhole(TextureCopy& copy, Texture& picture) {
    uint32_t format = 0;
    SDL_QueryTexture(copy.pieces.front().texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* whole = nullptr;
    if (SDL_RenderTargetSupported(sdl_)) {
        // Drawn from the bands on the renderer itself: the pixels were let go.
        whole = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
        if (whole) {
            SDL_Texture* target = SDL_GetRenderTarget(sdl_);
            Uint8 r, g, b, a;
            SDL_GetRenderDrawColor(sdl_, &r, &g, &b, &a);
            SDL_SetRenderTarget(sdl_, whole);
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
            SDL_RenderClear(sdl_);
            for (const TexturePiece& piece : copy.pieces) {
                const SDL_Rect at{piece.rect.x, piece.rect.y, piece.rect.w, piece.rect.h};
                SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(sdl_, piece.texture, nullptr, &at);
                SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
            }
            SDL_SetRenderTarget(sdl_, target);
            SDL_SetRenderDrawColor(sdl_, r, g, b, a);
        }
    } else if (SDL_Surface* pixels = picture.surface()) {
        // From the pixels, read again if they were let go.
        std::vector<unsigned char> all(bytesOf(copy.width, copy.height), 0);
        SDL_ConvertPixels(copy.kept.w, copy.kept.h, pixels->format->format, pixels->pixels, pixels->pitch, format,
                          all.data() + bytesOf(copy.kept.y * copy.width + copy.kept.x, 1), copy.width * 4);
        whole = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
        if (whole) SDL_UpdateTexture(whole, nullptr, all.data(), copy.width * 4);
        picture.dropPixels();
    }
    if (!whole) {
        warn("cannot make the whole of picture %s: %s", picture.file().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
    if (picture.smooth()) SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);
    copy.bytes += bytesOf(copy.width, copy.height);
    return whole;
}

const TurnedPicture* RendererTextures::turned(Texture& picture, int turn, int size, uint32_t layout) {
    if (picture.empty()) return nullptr;
    TextureCopy& copy = entry(picture);
    auto it = copy.turned.find({turn, size});
    if (it != copy.turned.end() && it->second.layout != layout) {
        copy.bytes -= it->second.bytes();
        copy.turned.erase(it);
        it = copy.turned.end();
    }
    if (it == copy.turned.end()) {
        SDL_Surface* pixels = picture.surface();
        if (!pixels) return nullptr;
        it = copy.turned.emplace(std::pair{turn, size}, turnPicture(pixels, turn, size, layout)).first;
        copy.bytes += it->second.bytes();
    }
    it->second.used = frame_;
    return &it->second;
}

void RendererTextures::newFrame() {
    if (++frame_ % 60 != 0) return;
    for (auto& item : copies_) {
        TextureCopy& copy = item.second;
        std::erase_if(copy.turned, [this, &copy](const auto& turned) {
            if (frame_ - turned.second.used < kWholeFrames) return false;
            copy.bytes -= turned.second.bytes();
            return true;
        });
        if (!copy.whole || copy.pieces.empty() || copy.whole == copy.pieces.front().texture ||
            frame_ - copy.wholeUsed < kWholeFrames)
            continue;
        SDL_DestroyTexture(copy.whole);
        copy.whole = nullptr;
        copy.bytes -= bytesOf(copy.width, copy.height);
    }
}

std::vector<const Texture*> RendererTextures::pictures() const {
    std::vector<const Texture*> out;
    out.reserve(copies_.size());
    for (const auto& [picture, copy] : copies_) out.push_back(picture);
    return out;
}

std::string RendererTextures::nameOf(const SDL_Texture* texture) const {
    if (!texture) return {};
    for (const auto& [picture, copy] : copies_) {
        if (copy.whole == texture) return picture->name();
        for (const TexturePiece& piece : copy.pieces)
            if (piece.texture == texture) return picture->name();
    }
    return {};
}

}  // namespace engine
