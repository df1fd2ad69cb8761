#include "engine/Texture.h"

#include <SDL.h>
#include <png.h>

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Director.h"
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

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

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Every chunk after the signature must lie inside the file, and a critical
// one (IHDR, PLTE, IDAT, IEND) must match its checksum, as the decoder would
// demand: so a damaged file is found at once, not later on a worker. Stops
// at IEND; "" when the chunks are sound.
std::string checkChunks(const std::vector<unsigned char>& bytes) {
    size_t at = 8;
    while (at < bytes.size()) {
        if (bytes.size() - at < 12) return "a chunk runs past the end of the file";
        const uint32_t length = bigEndian32(&bytes[at]);
        if (length > 0x7fffffffu || bytes.size() - at - 12 < length) return "a chunk runs past the end of the file";
        const unsigned char* type = &bytes[at + 4];
        const bool critical = (type[0] & 0x20) == 0;
        if (critical) {
            const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, length + 4);
            if (crc != bigEndian32(type + 4 + length))
                return std::string("chunk ") + std::string(reinterpret_cast<const char*>(type), 4) +
                       " has a bad checksum";
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return {};
}

}  // namespace

// A picture whose pixels a worker decodes: the file's bytes in, RGBA out.
struct PendingPicture {
    std::vector<unsigned char> file;
    // Allocated by the thread that asks for the picture, so that freed
    // pixels go back where the next picture's come from.
    std::unique_ptr<unsigned char[]> pixels;
    std::string error;  // why decoding failed, "" when it did not
    int width = 0, height = 0;
    bool opaque = false;  // every pixel's alpha is 255
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;  // under mutex
};

namespace {

// RGBA pixels, rows `pitch` bytes apart.
bool allOpaque(const unsigned char* rgba, int width, int height, int pitch) {
    unsigned char all = 0xff;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = 0; x < width; ++x) all &= row[x * 4 + 3];
    }
    return all == 0xff;
}

// Libpng itself decodes from memory: its memory reader fails on a read past
// the end, where SDL_image's file callback ignores short reads and a damaged
// chunk length sends the decoder round forever.
void decodePixels(PendingPicture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, p.file.data(), p.file.size())) {
        p.error = image.message;
        png_image_free(&image);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    // 16-bit channels without gamma information are sRGB like 8-bit ones, not linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Frees the decoder whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, p.pixels.get(), p.width * 4, nullptr)) {
        p.error = image.message;
        p.pixels.reset();
        return;
    }
    p.opaque = allOpaque(p.pixels.get(), p.width, p.height, p.width * 4);
}

constexpr int kWorkerNiceness = 10;

// A browser gives threads only to pages served with cross-origin isolation
// headers; the web build runs from any file server, so it decodes each
// picture as soon as it is asked for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodeOnWorkers = false;
#else
constexpr bool kDecodeOnWorkers = true;
#endif

// Worker threads that decode pictures in the order they were asked for.
// Never destroyed: a worker may still be busy when the program ends.
class Decoder {
public:
    static Decoder& instance() {
        static Decoder* decoder = new Decoder();
        return *decoder;
    }
    void add(std::shared_ptr<PendingPicture> picture) {
        if (!kDecodeOnWorkers) {
            decodePixels(*picture);
            picture->file = {};
            picture->done = true;
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(picture));
            ++unfinished_;
        }
        wake_.notify_one();
    }
    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

private:
    Decoder() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned workers = kDecodeOnWorkers ? std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u) : 0u;
        for (unsigned i = 0; i < workers; ++i) std::thread([this] { work(); }).detach();
    }
    void work() {
#ifdef __linux__
        // Below the main thread (Linux sets a thread's niceness by its id):
        // a frame being drawn must not wait behind a picture it does not
        // need yet.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
        for (;;) {
            std::shared_ptr<PendingPicture> p;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                p = std::move(queue_.front());
                queue_.pop_front();
            }
            // A picture let go before its turn is not decoded at all.
            if (p.use_count() > 1) decodePixels(*p);
            p->file = {};
            {
                std::lock_guard<std::mutex> lock(p->mutex);
                p->done = true;
            }
            p->finished.notify_all();
            p.reset();  // a picture let go is freed before anyone hears the queue is done
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (--unfinished_ == 0) idle_.notify_all();
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    size_t unfinished_ = 0;  // queued or being decoded, under mutex_
    std::deque<std::shared_ptr<PendingPicture>> queue_;
};

// Reads and checks a picture file and hands its decoding to a worker; null
// (after one warning) when it is not a sound PNG within the pixel budget, or
// a dense one that is not a whole number of design units.
std::shared_ptr<Texture> startDecoding(const std::string& path, const std::string& file, int density) {
    auto p = std::make_shared<PendingPicture>();
    if (!readPicture(path, file, p->file)) return nullptr;
    if (p->file.size() < 8 || png_sig_cmp(p->file.data(), 0, 8) != 0) {
        warn("picture %s is not a PNG file", file.c_str());
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, p->file.data(), p->file.size())) {
        warn("cannot decode picture %s: %s", file.c_str(), image.message);
        png_image_free(&image);
        return nullptr;
    }
    png_image_free(&image);
    if (static_cast<uint64_t>(image.width) * image.height > kMaxPicturePixels) {
        warn("picture %s claims %ux%u pixels, more than the %llu allowed", file.c_str(), image.width, image.height,
             static_cast<unsigned long long>(kMaxPicturePixels));
        return nullptr;
    }
    if (const std::string damage = checkChunks(p->file); !damage.empty()) {
        warn("cannot decode picture %s: %s", file.c_str(), damage.c_str());
        return nullptr;
    }
    if (image.width % static_cast<unsigned>(density) != 0 || image.height % static_cast<unsigned>(density) != 0) {
        warn("picture %s is %ux%u pixels, not a whole number of units at %dx", file.c_str(), image.width,
             image.height, density);
        return nullptr;
    }
    p->width = static_cast<int>(image.width);
    p->height = static_cast<int>(image.height);
    p->pixels.reset(new unsigned char[static_cast<size_t>(p->width) * static_cast<size_t>(p->height) * 4]);
    auto texture = std::make_shared<Texture>(p->width, p->height, file, p, density, path);
    Decoder::instance().add(std::move(p));
    return texture;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string file) : surface_(surface), file_(std::move(file)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
        opaque_ = surface_->format->format == SDL_PIXELFORMAT_RGBA32 &&
                  allOpaque(static_cast<const unsigned char*>(surface_->pixels), width_, height_, surface_->pitch);
        liveTextures().insert(this);
        registered_ = true;
    }
}

Texture::Texture(int width, int height, std::string file, std::shared_ptr<PendingPicture> pending, int density,
                 std::string path)
    : pending_(std::move(pending)),
      width_(width),
      height_(height),
      density_(density),
      path_(std::move(path)),
      file_(std::move(file)) {
    liveTextures().insert(this);
    registered_ = true;
}

Texture::~Texture() {
    for (auto& [renderer, texture] : uploaded_) SDL_DestroyTexture(texture);
    if (registered_) liveTextures().erase(this);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Texture::decoded() const {
    if (!pending_ || released_) return true;
    std::lock_guard<std::mutex> lock(pending_->mutex);
    return pending_->done;
}

void Texture::finishDecoding() const {
    if (!pending_) return;
    std::shared_ptr<PendingPicture> p = std::move(pending_);
    {
        std::unique_lock<std::mutex> lock(p->mutex);
        p->finished.wait(lock, [&p] { return p->done; });
    }
    if (!p->error.empty()) {
        warn("cannot decode picture %s: %s", file_.c_str(), p->error.c_str());
        return;
    }
    pixels_ = std::move(p->pixels);
    opaque_ = p->opaque;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width_, height_, 32, width_ * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        warn("cannot make room for picture %s: %s", file_.c_str(), SDL_GetError());
        pixels_.reset();
    }
}

void Texture::ensurePixels() const {
    finishDecoding();
    if (!released_) return;
    released_ = false;
    // The file was sound when it was first read; should it fail now, the
    // picture draws nothing from here on, as one that failed to decode.
    auto p = std::make_shared<PendingPicture>();
    p->width = width_;
    p->height = height_;
    if (!readPicture(path_, file_, p->file)) return;
    p->pixels.reset(new unsigned char[static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4]);
    decodePixels(*p);
    p->done = true;
    pending_ = std::move(p);
    finishDecoding();
}

bool Texture::opaque() const {
    finishDecoding();
    return opaque_;
}

bool Texture::empty() const {
    finishDecoding();
    return surface_ == nullptr && !released_;
}

SDL_Surface* Texture::surface() const {
    ensurePixels();
    return surface_;
}

Size Texture::getContentSize() const {
    return {static_cast<float>(width_) / static_cast<float>(density_),
            static_cast<float>(height_) / static_cast<float>(density_)};
}

int Texture::width() const {
    return width_;
}

int Texture::height() const {
    return height_;
}

size_t Texture::bytes() const {
    return (surface_ || pending_) ? static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4 : 0;
}

size_t Texture::heldBytes() const {
    const size_t copies = static_cast<size_t>(std::count_if(uploaded_.begin(), uploaded_.end(),
                                                            [](const auto& upload) { return upload.second != nullptr; }));
    return bytes() + copies * static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
}

SDL_Texture* Texture::forRenderer(SDL_Renderer* renderer, uint32_t targetFormat) {
    if (!renderer) return nullptr;
    auto it = uploaded_.find(renderer);
    if (it != uploaded_.end() && !rowsUploaded_.contains(renderer)) return it->second;
    uploadSome(renderer, UINT64_MAX, targetFormat);
    it = uploaded_.find(renderer);
    return it == uploaded_.end() ? nullptr : it->second;
}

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

void Texture::uploadSome(SDL_Renderer* renderer, uint64_t until, uint32_t targetFormat) {
    if (!renderer || isUploaded(renderer) || empty()) return;
    ensurePixels();
    if (!surface_) return;
    auto it = uploaded_.find(renderer);
    if (it == uploaded_.end()) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, uploadFormat(surface_->format->format, targetFormat, opaque_),
                                                 SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // A dense picture is drawn at about its density's share of the screen, so
        // it is sampled smoothly, not by nearest pixels.
        if (texture && density_ > 1) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // A failed upload is remembered too, so it is not retried every frame.
        it = uploaded_.emplace(renderer, texture).first;
        if (!texture) return;
        rowsUploaded_[renderer] = 0;
    }
    int& rows = rowsUploaded_[renderer];
    const int band = bandRows(width_);
    uint32_t format = 0;
    SDL_QueryTexture(it->second, &format, nullptr, nullptr, nullptr);
    const uint32_t own = surface_->format->format;
    std::vector<unsigned char> converted;  // a band in the copy's format
    if (format != own) converted.resize(static_cast<size_t>(band) * static_cast<size_t>(width_) * 4);
    do {
        const SDL_Rect part{0, rows, width_, std::min(band, height_ - rows)};
        const void* pixels = static_cast<const unsigned char*>(surface_->pixels) +
                             static_cast<size_t>(rows) * static_cast<size_t>(surface_->pitch);
        int pitch = surface_->pitch;
        if (format != own) {
            SDL_ConvertPixels(width_, part.h, own, pixels, pitch, format, converted.data(), width_ * 4);
            pixels = converted.data();
            pitch = width_ * 4;
        }
        if (SDL_UpdateTexture(it->second, &part, pixels, pitch) != 0) {
            warn("cannot upload picture %s: %s", file_.c_str(), SDL_GetError());
            SDL_DestroyTexture(it->second);
            it->second = nullptr;
            break;
        }
        rows += part.h;
    } while (rows < height_ && SDL_GetPerformanceCounter() < until);
    if (rows < height_ && it->second) return;
    rowsUploaded_.erase(renderer);
    // Once the renderer holds the whole picture, a picture read from a file
    // lets its own pixels go; they come back from the file when asked for.
    if (it->second && !path_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        pixels_.reset();
        released_ = true;
    }
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    rowsUploaded_.erase(renderer);
    auto it = uploaded_.find(renderer);
    if (it == uploaded_.end()) return;
    if (it->second) SDL_DestroyTexture(it->second);
    uploaded_.erase(it);
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

int pictureDensityFor(float layoutScale) {
    // The lowest density at most a sixth short of the scale: a picture drawn
    // at up to 1.2 times its pixels, smoothly, still looks sharp, and the 2x
    // files then serve the common tall phones (1080 pixels across, a scale
    // of about 2.3) in four ninths of the memory the 3x files would take.
    for (int d = 1; d < kMaxPictureDensity; ++d)
        if (static_cast<float>(d) * 6 >= layoutScale * 5) return d;
    return kMaxPictureDensity;
}

std::string densityFileName(const std::string& file, int density) {
    if (density <= 1) return file;
    const size_t dot = file.rfind('.');
    const size_t stem = dot == std::string::npos || file.find('/', dot) != std::string::npos ? file.size() : dot;
    return file.substr(0, stem) + "@" + std::to_string(density) + "x" + file.substr(stem);
}

int TextureCache::density() const {
    const GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return 1;
    const Size frame = view->getFrameSize(), design = view->getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0) return 1;
    return std::min(densityLimit_, pictureDensityFor(std::max(frame.width / design.width, frame.height / design.height)));
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    lastAsked_[file] = ++asks_;
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    if (auto back = releasing_.extract(file)) return cache_.insert(std::move(back)).position->second;
    trimUnused();
    std::shared_ptr<Texture> texture;
    FileUtils* files = FileUtils::getInstance();
    for (int d = density(); d > 1 && !texture; --d) {
        const std::string dense = densityFileName(file, d);
        if (failedDense_.contains(dense)) continue;
        if (std::string path = files->fullPathForFilename(dense); !path.empty()) {
            texture = startDecoding(path, dense, d);
            if (!texture) failedDense_.insert(dense);
        }
    }
    if (!texture) {
        std::string path = files->fullPathForFilename(file);
        if (path.empty())
            warn("cannot find picture %s", file.c_str());
        else
            texture = startDecoding(path, file, 1);
    }
    if (!texture) texture = std::make_shared<Texture>(nullptr, file);
    cache_.emplace(file, texture);
    return texture;
}

namespace {
// A picture that read, which only the cache holds.
bool unused(const std::shared_ptr<Texture>& t) {
    return t.use_count() == 1 && (t->bytes() > 0 || t->released());
}
}  // namespace

void TextureCache::trimUnused() {
    std::vector<std::pair<uint64_t, std::string>> idle;
    size_t total = 0;
    for (const auto& [file, texture] : cache_)
        if (unused(texture)) {
            idle.emplace_back(lastAsked_[file], file);
            total += texture->heldBytes();
        }
    if (total <= kUnusedBudget) return;
    std::sort(idle.begin(), idle.end());
    for (const auto& [when, file] : idle) {
        if (total <= kUnusedBudget) break;
        total -= cache_[file]->heldBytes();
        cache_.erase(file);
    }
}

void TextureCache::removeAll() {
    cache_.clear();
    lastAsked_.clear();
    failedDense_.clear();
    releasing_.clear();
}

void TextureCache::removeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (unused(it->second))
            releasing_.insert(cache_.extract(it++));
        else
            ++it;
    }
}

void TextureCache::releaseSome(size_t bytes) {
    size_t freed = 0;
    while (!releasing_.empty() && (freed == 0 || freed < bytes)) {
        freed += std::max<size_t>(1, releasing_.begin()->second->heldBytes());
        releasing_.erase(releasing_.begin());
    }
}

void TextureCache::waitForWorkers() {
    Decoder::instance().waitUntilIdle();
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [file, texture] : cache_) total += texture->heldBytes();
    return total;
}

std::string TextureCache::fileUploadedAs(const SDL_Texture* texture) const {
    for (const auto& [file, picture] : cache_)
        if (texture && picture->isUploadedAs(texture)) return file;
    return {};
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
