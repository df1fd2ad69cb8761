#include "engine/PictureDecoder.h"

#include <png.h>

#include <algorithm>
#include <thread>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

void DecodeJob::waitUntilDone() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
}

bool DecodeJob::isDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void DecodeJob::markDone() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    finished_.notify_all();
}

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
void decodePixels(DecodeJob& job) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, job.file.data(), job.file.size())) {
        job.error = image.message;
        png_image_free(&image);
        return;
    }
    // The buffer holds the size the file had when it was checked, and not a
    // row more or less.
    if (!job.pixels || image.width != static_cast<png_uint_32>(job.width) ||
        image.height != static_cast<png_uint_32>(job.height)) {
        job.error = "its size is not the one it was checked at";
        png_image_free(&image);
        job.pixels.reset();
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    // 16-bit channels without gamma information are sRGB like 8-bit ones, not linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Frees the decoder whether it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, job.pixels.get(), job.width * 4, nullptr)) {
        job.error = image.message;
        job.pixels.reset();
        return;
    }
    job.opaque = allOpaque(job.pixels.get(), job.width, job.height, job.width * 4);
}

namespace {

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
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = kDecodeOnWorkers ? std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u) : 0u;
    for (unsigned i = 0; i < workers; ++i) std::thread([this] { work(); }).detach();
}

void PictureDecoder::add(std::shared_ptr<DecodeJob> job) {
    if (!kDecodeOnWorkers) {
        decodePixels(*job);
        job->file = {};
        job->markDone();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        ++unfinished_;
    }
    wake_.notify_one();
}

void PictureDecoder::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
}

void PictureDecoder::work() {
#ifdef __linux__
    // Below the main thread (Linux sets a thread's niceness by its id): a
    // frame being drawn must not wait behind a picture it does not need yet.
    constexpr int kWorkerNiceness = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty(); });
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // A picture that went before its turn is not decoded at all.
        if (job->wanted) decodePixels(*job);
        job->file = {};
        job->markDone();
        job.reset();  // a picture that went is freed before anyone hears the queue is done
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--unfinished_ == 0) idle_.notify_all();
        }
    }
}

}  // namespace engine
