#pragma once
// Decoding a checked picture file into RGBA pixels, on worker threads below
// the main thread (or at once where there are none, as in a browser page
// without cross-origin isolation).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// One picture to decode: a checked file's bytes in, RGBA pixels out.
struct DecodeJob {
    std::vector<unsigned char> file;
    int width = 0, height = 0;  // what the file's header said when it was checked
    // width * height * 4 bytes, allocated by the thread that asks for the
    // picture, so that freed pixels go back where the next picture's come from.
    std::unique_ptr<unsigned char[]> pixels;
    std::string error;    // why decoding failed, "" when it did not
    bool opaque = false;  // every pixel's alpha is 255
    // Cleared when the picture goes before its turn: it is not decoded then.
    std::atomic<bool> wanted{true};

    // Waits until a worker is done with it (decoded, failed or passed over).
    void waitUntilDone();
    bool isDone();
    void markDone();

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;  // under mutex_
};

// Decodes the job on the calling thread. Pixels are written only for a file
// whose header still says the size the job was made for.
void decodePixels(DecodeJob& job);

// RGBA pixels, rows `pitch` bytes apart: whether every alpha is 255.
bool allOpaque(const unsigned char* rgba, int width, int height, int pitch);

// The worker threads, which decode pictures in the order they were asked
// for. Never destroyed: a worker may still be busy when the program ends.
class PictureDecoder {
public:
    static PictureDecoder& instance();
    void add(std::shared_ptr<DecodeJob> job);
    // Returns once every job added so far is done.
    void waitUntilIdle();

private:
    PictureDecoder();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    size_t unfinished_ = 0;  // queued or being decoded, under mutex_
};

}  // namespace engine
