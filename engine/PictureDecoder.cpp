#include "engine/PictureDecoder.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <thread>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

bool allOpaque(const unsigned char* rgba, int width, int height, int pitch) {
    unsigned char all = 0xff;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = 0; x < width; ++x) all &= row[x * 4 + 3];
    }
    return all == 0xff;
}

namespace {

std::unique_ptr<unsigned char[]> pixelsFor(int width, int height) {
    return std::unique_ptr<unsigned char[]>(
        new unsigned char[static_cast<size_t>(width) * static_cast<size_t>(height) * 4]);
}

// Libpng itself decodes from memory: its memory reader fails on a read past
// the end, where SDL_image's file callback ignores short reads and a damaged
// chunk length sends the decoder round forever.
std::string decodeFile(const std::vector<unsigned char>& file, int width, int height, unsigned char* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        std::string error = image.message;
        png_image_free(&image);
        return error;
    }
    // The buffer holds the size the file had when it was checked, and not a
    // row more or less.
    if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
        png_image_free(&image);
        return "its size is not the one it was checked at";
    }
    image.format = PNG_FORMAT_RGBA;
    // 16-bit channels without gamma information are sRGB like 8-bit ones, not linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Frees the decoder whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, out, width * 4, nullptr)) return image.message;
    return {};
}

// SDL's own linear stretch, the one its software renderer uses on a picture
// it draws scaled: a picture resampled here and copied unscaled gets the
// pixels SDL would have drawn.
std::unique_ptr<unsigned char[]> resample(const unsigned char* pixels, int width, int height, int toWidth, int toHeight,
                                          std::string& error) {
    auto out = pixelsFor(toWidth, toHeight);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(out.get(), toWidth, toHeight, 32, toWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!from || !to || SDL_SoftStretchLinear(from, nullptr, to, nullptr) != 0) {
        error = std::string("cannot resample it: ") + SDL_GetError();
        out.reset();
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

// The smallest rectangle holding every pixel that is not wholly clear,
// grown by `margin` within the picture; empty for a wholly clear one.
PixelRect visibleRect(const unsigned char* rgba, int width, int height, int margin) {
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        int first = 0;
        while (first < width && row[first * 4 + 3] == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (row[last * 4 + 3] == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return {};
    x0 = std::max(0, x0 - margin), y0 = std::max(0, y0 - margin);
    x1 = std::min(width - 1, x1 + margin), y1 = std::min(height - 1, y1 + margin);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

DecodedPicture decodePicture(const std::vector<unsigned char>& file, const DecodeOrder& order) {
    DecodedPicture out;
    int width = order.width, height = order.height;
    auto pixels = pixelsFor(width, height);
    out.error = decodeFile(file, width, height, pixels.get());
    if (!out.error.empty()) return out;
    const int toWidth = order.sampledWidth > 0 ? order.sampledWidth : width;
    const int toHeight = order.sampledHeight > 0 ? order.sampledHeight : height;
    if (toWidth != width || toHeight != height) {
        // The file's own pixels go as soon as the resampled ones are made.
        pixels = resample(pixels.get(), width, height, toWidth, toHeight, out.error);
        if (!pixels) return out;
        width = toWidth, height = toHeight;
    }
    out.width = width;
    out.height = height;
    out.kept = {0, 0, width, height};
    out.opaque = allOpaque(pixels.get(), width, height, width * 4);
    if (order.trim && !out.opaque) out.kept = visibleRect(pixels.get(), width, height, order.margin);
    if (out.kept.w == width && out.kept.h == height) {
        out.pixels = std::move(pixels);
    } else if (out.kept.w > 0) {
        out.pixels = pixelsFor(out.kept.w, out.kept.h);
        for (int y = 0; y < out.kept.h; ++y)
            std::memcpy(out.pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(out.kept.w) * 4,
                        pixels.get() + (static_cast<size_t>(out.kept.y + y) * static_cast<size_t>(width) +
                                        static_cast<size_t>(out.kept.x)) *
                                           4,
                        static_cast<size_t>(out.kept.w) * 4);
    }
    return out;
}

namespace {

// The most the workers' decodes hold at once, the file's pixels and the
// resampled ones of each (at least one decode runs whatever its size): a
// 3x background (1440x3200) holds 64 MB while it is resampled, and several
// at once made most of the tallest phone's peak.
constexpr size_t kDecodingBytes = size_t{96} << 20;

size_t decodingBytes(const DecodeOrder& order) {
    const auto pixels = [](int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; };
    const bool resampled = order.sampledWidth > 0 && order.sampledHeight > 0;
    return pixels(order.width, order.height) * (resampled ? 1 : 2) +
           (resampled ? 2 * pixels(order.sampledWidth, order.sampledHeight) : 0);
}

// A browser gives threads only to pages served with cross-origin isolation
// headers; the web build runs from any file server, so it decodes each
// picture as soon as it is asked for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodeOnWorkers = false;
#else
constexpr bool kDecodeOnWorkers = true;
#endif

}  // namespace

PictureDecoder& PictureDecoder::instance() {
    static PictureDecoder* decoder = new PictureDecoder();
    return *decoder;
}

PictureDecoder::PictureDecoder() {
    // SDL works out the CPU's features on first use without a lock, and
    // caches in its stretch whether SSE2 is there: one thread asking while
    // another fills them in is told no, and from then on the process
    // resamples by other arithmetic (a level or two apart), picture by
    // picture, as the threads happen to run. Asked here, before any worker.
    SDL_HasSSE2();
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = kDecodeOnWorkers ? std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u) : 0u;
    for (unsigned i = 0; i < workers; ++i) std::thread([this] { work(false); }).detach();
    if (workers > 0) std::thread([this] { work(true); }).detach();
}

void PictureDecoder::raise(const DecodeJob& job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (job.state_ != DecodeJob::State::Queued) return;
        const auto it = std::find_if(queue_.begin(), queue_.end(),
                                     [&job](const std::shared_ptr<DecodeJob>& j) { return j.get() == &job; });
        if (it == queue_.end()) return;  // raised already
        raised_.push_back(std::move(*it));
        queue_.erase(it);
    }
    wakeRaised_.notify_one();
    wake_.notify_one();
}

void PictureDecoder::add(std::shared_ptr<DecodeJob> job) {
    if (!kDecodeOnWorkers) {
        job->result_ = decodePicture(*job->file, job->order);
        job->file.reset();
        job->state_ = DecodeJob::State::Done;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        ++unfinished_;
    }
    wake_.notify_one();
}

DecodedPicture PictureDecoder::take(DecodeJob& job) {
    std::shared_ptr<const std::vector<unsigned char>> file;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (job.state_ == DecodeJob::State::Working && job.onRaisedWorker_)
            done_.wait(lock, [&job] { return job.state_ == DecodeJob::State::Done; });
        if (job.state_ == DecodeJob::State::Done) return std::move(job.result_);
        file = job.file;
        job.taken_ = true;
        if (job.state_ == DecodeJob::State::Queued) {
            const auto same = [&job](const std::shared_ptr<DecodeJob>& j) { return j.get() == &job; };
            if (const auto it = std::find_if(queue_.begin(), queue_.end(), same); it != queue_.end())
                queue_.erase(it);
            else
                raised_.erase(std::find_if(raised_.begin(), raised_.end(), same));
            job.file.reset();
            job.state_ = DecodeJob::State::Done;
            if (--unfinished_ == 0) idle_.notify_all();
        }
    }
    return decodePicture(*file, job.order);
}

void PictureDecoder::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
}

void PictureDecoder::work(bool raisedOnly) {
#ifdef __linux__
    // Below the main thread (Linux sets a thread's niceness by its id): a
    // frame being drawn must not wait behind a picture it does not need yet.
    constexpr int kWorkerNiceness = 10;
    if (!raisedOnly) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The next job, once the memory the workers' decodes take leaves
            // room for it (or none is running).
            const auto next = [this, raisedOnly]() -> std::deque<std::shared_ptr<DecodeJob>>* {
                std::deque<std::shared_ptr<DecodeJob>>* from = !raised_.empty()  ? &raised_
                                                               : raisedOnly      ? nullptr
                                                               : !queue_.empty() ? &queue_
                                                                                 : nullptr;
                if (!from) return nullptr;
                const size_t need = decodingBytes(from->front()->order);
                return decoding_ == 0 || decoding_ + need <= kDecodingBytes ? from : nullptr;
            };
            (raisedOnly ? wakeRaised_ : wake_).wait(lock, [&next] { return next() != nullptr; });
            std::deque<std::shared_ptr<DecodeJob>>& from = *next();
            job = std::move(from.front());
            from.pop_front();
            job->state_ = DecodeJob::State::Working;
            job->onRaisedWorker_ = raisedOnly;
            decoding_ += decodingBytes(job->order);
        }
        // A picture that went before its turn is not decoded at all.
        DecodedPicture result;
        if (job->wanted) result = decodePicture(*job->file, job->order);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!job->taken_) job->result_ = std::move(result);
            job->file.reset();
            job->state_ = DecodeJob::State::Done;
        }
        done_.notify_all();
        // Whatever is dropped (a picture that went, a result the caller
        // decoded itself) is freed before anyone hears the queue is done.
        result = {};
        const size_t took = decodingBytes(job->order);
        job.reset();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            decoding_ -= took;
            if (--unfinished_ == 0) idle_.notify_all();
        }
        wake_.notify_all();
        wakeRaised_.notify_all();
    }
}

}  // namespace engine
