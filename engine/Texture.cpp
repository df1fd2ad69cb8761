#include "engine/Texture.h"

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Log.h"

namespace engine {

namespace {

// Every texture holding pixels, so a renderer about to go away can take its
// uploads back from all of them (cached or not, e.g. label text).
// Never destroyed: cached textures die at exit, after any ordinary static.
std::set<Texture*>& liveTextures() {
    static auto* textures = new std::set<Texture*>;
    return *textures;
}

// Above this many pixels a picture is refused before anything is allocated:
// a header may claim any size. The largest real picture is 768x1771; this is
// 4096x4096 (64 MiB of RGBA).
constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;
// Even stored without compression, a picture within the budget fits in this.
constexpr uintmax_t kMaxPictureFileBytes = 2 * 4 * kMaxPicturePixels;

// The whole file, or false (and one warning) when it cannot be read or is too large.
bool readPicture(const std::string& path, const std::string& file, std::vector<unsigned char>& bytes) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxPictureFileBytes) {
        warn("picture %s is larger than %ju bytes", file.c_str(), kMaxPictureFileBytes);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        warn("cannot open picture %s", file.c_str());
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        warn("cannot read picture %s", file.c_str());
        return false;
    }
    return true;
}

// Decoded from memory by libpng itself: its memory reader fails on a read
// past the end, where SDL_image's file callback ignores short reads and a
// damaged chunk length sends the decoder round forever.
SDL_Surface* decodePng(const std::string& path, const std::string& file) {
    std::vector<unsigned char> bytes;
    if (!readPicture(path, file, bytes)) return nullptr;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        warn("picture %s is not a PNG file", file.c_str());
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        warn("cannot decode picture %s: %s", file.c_str(), image.message);
        png_image_free(&image);
        return nullptr;
    }
    if (static_cast<uint64_t>(image.width) * image.height > kMaxPicturePixels) {
        warn("picture %s claims %ux%u pixels, more than the %llu allowed", file.c_str(), image.width, image.height,
             static_cast<unsigned long long>(kMaxPicturePixels));
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    // 16-bit channels without gamma information are sRGB like 8-bit ones, not linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                       32, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) {
        warn("cannot make room for picture %s: %s", file.c_str(), SDL_GetError());
        png_image_free(&image);
        return nullptr;
    }
    // Frees the decoder whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, rgba->pixels, rgba->pitch, nullptr)) {
        warn("cannot decode picture %s: %s", file.c_str(), image.message);
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    return rgba;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string file) : surface_(surface), file_(std::move(file)) {
    if (surface_) liveTextures().insert(this);
}

Texture::~Texture() {
    for (auto& [renderer, texture] : uploaded_) SDL_DestroyTexture(texture);
    if (surface_) {
        liveTextures().erase(this);
        SDL_FreeSurface(surface_);
    }
}

Size Texture::getContentSize() const {
    return {static_cast<float>(width()), static_cast<float>(height())};
}

int Texture::width() const {
    return surface_ ? surface_->w : 0;
}

int Texture::height() const {
    return surface_ ? surface_->h : 0;
}

SDL_Texture* Texture::forRenderer(SDL_Renderer* renderer) {
    if (!surface_ || !renderer) return nullptr;
    auto it = uploaded_.find(renderer);
    if (it != uploaded_.end()) return it->second;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A failed upload is remembered too, so it is not retried every frame.
    uploaded_[renderer] = texture;
    return texture;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    auto it = uploaded_.find(renderer);
    if (it == uploaded_.end()) return;
    if (it->second) SDL_DestroyTexture(it->second);
    uploaded_.erase(it);
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    SDL_Surface* surface = nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        warn("cannot find picture %s", file.c_str());
    } else {
        surface = decodePng(path, file);
    }
    auto texture = std::make_shared<Texture>(surface, file);
    cache_.emplace(file, texture);
    return texture;
}

void TextureCache::removeAll() {
    cache_.clear();
}

void TextureCache::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) texture->forgetRenderer(renderer);
}

FileUtils* FileUtils::getInstance() {
    static FileUtils utils;
    return &utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    asked_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    paths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    asked_.insert(file);
    std::error_code ec;
    for (const std::string& dir : paths_) {
        std::string candidate = dir.empty() ? file : dir + "/" + file;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return {};
}

}  // namespace engine
