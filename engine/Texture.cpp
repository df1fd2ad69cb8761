#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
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

SDL_Surface* decodePng(const std::string& path, const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        warn("cannot open picture %s", file.c_str());
        return nullptr;
    }
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        warn("picture %s is not a PNG file", file.c_str());
        return nullptr;
    }
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) {
        warn("cannot decode picture %s: %s", file.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) warn("cannot convert picture %s: %s", file.c_str(), SDL_GetError());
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
}

void FileUtils::addSearchPath(const std::string& path) {
    paths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    std::error_code ec;
    for (const std::string& dir : paths_) {
        std::string candidate = dir.empty() ? file : dir + "/" + file;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return {};
}

}  // namespace engine
