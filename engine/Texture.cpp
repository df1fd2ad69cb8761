/*
 * Holds one picture's pixels through their life: handed over ready or awaited from a decode job,
 * dropped to save memory, and read again from disk when next needed. Size and density are known
 * from construction, while opaque(), kept() and empty() first finish the pending job. Only
 * surface() also brings dropped pixels back. If the file can no longer be used, a lower-density
 * one may take its place.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureFile.h"
#include "engine/RendererTextures.h"

namespace engine {

// Takes over the surface, which the destructor frees. Only RGBA32 pixels are scanned for opacity;
// any other format counts as not opaque.
Texture::Texture(SDL_Surface* surface, std::string file, int density) : surface_(surface) {
    source_.file = std::move(file);
    source_.density = density;
    if (surface_) {
        width_ = sampledWidth_ = surface_->w;
        height_ = sampledHeight_ = surface_->h;
        kept_ = {0, 0, width_, height_};
        opaque_ = surface_->format->format == SDL_PIXELFORMAT_RGBA32 &&
                  allOpaque(static_cast<const unsigned char*>(surface_->pixels), width_, height_, surface_->pitch);
        ok_ = true;
    }
}

Texture::Texture(Source source, int width, int height, std::shared_ptr<DecodeJob> job)
    : source_(std::move(source)), width_(width), height_(height), job_(std::move(job)) {
    if (job_) order_ = job_->order;
    // An order without a sampled size means the picture is sampled at its full size.
    sampledWidth_ = order_.sampledWidth > 0 ? order_.sampledWidth : width_;
    sampledHeight_ = order_.sampledHeight > 0 ? order_.sampledHeight : height_;
}

Texture::~Texture() {
    // The job is shared and may outlive this texture, so it is told that nobody waits for its
    // result.
    if (job_) job_->wanted = false;
    for (TextureCopy* copy : copies_) copy->owner->forget(*this);
    if (surface_) SDL_FreeSurface(surface_);
}

Size Texture::getContentSize() const {
    const auto density = static_cast<float>(source_.density);
    return {static_cast<float>(width_) / density, static_cast<float>(height_) / density};
}

bool Texture::decoded() const {
    return !job_ || dropped_ || job_->isDone();
}

void Texture::raise() const {
    if (job_) PictureDecoder::instance().raise(*job_);
}

// The surface borrows the pixel buffer instead of copying it, so pixels_ must live as long as
// surface_. An earlier surface must already be freed, as the pointer is simply overwritten.
void Texture::takePixels(DecodedPicture picture) {
    opaque_ = picture.opaque;
    kept_ = picture.kept;
    ok_ = true;
    if (!picture.pixels) return;  // wholly clear: nothing to keep
    pixels_ = std::move(picture.pixels);
    surface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), kept_.w, kept_.h, 32, kept_.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        warn("cannot make room for picture %s: %s", source_.file.c_str(), SDL_GetError());
        pixels_.reset();
        ok_ = false;
    }
}

void Texture::finishDecoding() {
    if (!job_) return;
    // Moving the job out makes later calls return at once; after a decoding error ok_ stays false
    // and the picture is empty.
    const std::shared_ptr<DecodeJob> job = std::move(job_);
    DecodedPicture picture = PictureDecoder::instance().take(*job);
    if (!picture.error.empty()) {
        warn("cannot decode picture %s: %s", source_.file.c_str(), picture.error.c_str());
        return;
    }
    takePixels(std::move(picture));
}

void Texture::ensurePixels() {
    finishDecoding();
    if (!dropped_) return;
    // Cleared before reading, so a failed reread is not tried again at every draw.
    dropped_ = false;
    reread();
}

// Returns the problem, or an empty string once decoded. Members change only after decoding
// succeeds, so a refused file leaves the sizes intact for the next candidate.
std::string Texture::readAgain(const Source& source, int width, int height) {
    if (source.path.empty()) return "picture " + source.file + " is gone since it was first read";
    PictureFile file;
    std::string problem;
    // A note on its text chunks was given when the file was first read.
    if (!readPictureFile(source.path, source.file, file, problem)) return problem;
    if (file.width != width || file.height != height)
        return "picture " + source.file + " is now " + std::to_string(file.width) + "x" + std::to_string(file.height) +
               " pixels, not the " + std::to_string(width) + "x" + std::to_string(height) + " it was";
    // The same size on the screen whatever file stands in.
    DecodeOrder order = order_;
    order.width = width;
    order.height = height;
    // Keeping the sampled size lets a file of another density fill the same sampled area.
    order.sampledWidth = sampledWidth_;
    order.sampledHeight = sampledHeight_;
    DecodedPicture picture = decodePicture(file.bytes, order);
    if (!picture.error.empty()) return "cannot decode picture " + source.file + ": " + picture.error;
    width_ = width;
    height_ = height;
    order_ = order;
    takePixels(std::move(picture));  // warns itself when there is no room
    return {};
}

// Tries the picture's own file, then each lower density down to 1. A 900x600 picture at density 3
// covers 300x200 units, so its density 2 file must measure exactly 600x400.
void Texture::reread() {
    // The picture covers the same units whatever file stands in.
    const int unitsWide = width_ / source_.density, unitsHigh = height_ / source_.density;
    std::error_code ec;
    Source own = source_;
    if (!own.path.empty() && !std::filesystem::is_regular_file(own.path, ec)) own.path.clear();
    ok_ = false;
    const std::string problem = readAgain(own, width_, height_);
    if (problem.empty()) return;
    refused_.push_back(source_.file);
    for (int d = source_.density - 1; d >= 1; --d) {
        Source lower{source_.name, densityFileName(source_.name, d), {}, d, source_.sampling};
        lower.path = FileUtils::getInstance()->fullPathForFilename(lower.file);
        if (lower.path.empty() || !readAgain(lower, unitsWide * d, unitsHigh * d).empty()) continue;
        warn("%s; %s stands in", problem.c_str(), lower.file.c_str());
        source_ = std::move(lower);
        return;
    }
    warn("%s; the picture draws nothing from now on", problem.c_str());
}

bool Texture::opaque() {
    finishDecoding();
    return opaque_;
}

PixelRect Texture::kept() {
    finishDecoding();
    return kept_;
}

// A wholly clear picture is not empty, though it has no surface; nor is a dropped one, whose
// pixels can be read again.
bool Texture::empty() {
    finishDecoding();
    return !ok_ && !dropped_;
}

SDL_Surface* Texture::surface() {
    ensurePixels();
    return surface_;
}

void Texture::dropPixels() {
    // Without a path the pixels could not be read back, so they stay.
    if (source_.path.empty() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    pixels_.reset();
    dropped_ = true;
}

size_t Texture::bytes() const {
    // Until decoding ends the kept part is unknown, so the whole sampled picture is counted:
    // 100x50 gives 20000 bytes, falling to 8000 if only 40x50 is kept.
    if (job_) return static_cast<size_t>(sampledWidth_) * static_cast<size_t>(sampledHeight_) * 4;
    return surface_ ? static_cast<size_t>(kept_.w) * static_cast<size_t>(kept_.h) * 4 : 0;
}

size_t Texture::heldBytes() const {
    size_t copies = 0;
    for (const TextureCopy* copy : copies_) copies += copy->bytes;
    return bytes() + copies;
}

}  // namespace engine
