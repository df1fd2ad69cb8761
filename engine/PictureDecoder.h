#pragma once
// Decoding a checked picture file into RGBA pixels, on worker threads below
// the main thread (or at once where there are none, as in a browser page
// without cross-origin isolation): resampled to the size it is drawn at on
// the screen, and cut to the rectangle that is not wholly clear.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A rectangle of pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// How a picture is to be decoded.
struct DecodeOrder {
    int width = 0, height = 0;  // what the file's header said when it was checked
    // The size it is resampled to (linearly, the way SDL stretches a
    // picture it draws scaled); 0 keeps the file's.
    int sampledWidth = 0, sampledHeight = 0;
    // Keep only the pixels that are not wholly clear, and `margin` clear
    // ones around them (1 for a picture sampled linearly when drawn scaled,
    // so such a draw reads the neighbours it would read in the whole one).
    bool trim = false;
    int margin = 0;
};

// What a decode makes of a file.
struct DecodedPicture {
    // The pixels of `kept` (RGBA, rows kept.w * 4 bytes apart); null when
    // decoding failed or nothing is kept (a wholly clear picture).
    std::unique_ptr<unsigned char[]> pixels;
    int width = 0, height = 0;  // the picture as resampled, of which `kept` is a part
    PixelRect kept;
    std::string error;    // why decoding failed, "" when it did not
    bool opaque = false;  // every pixel's alpha is 255 (nothing is cut then)
};

// Decodes `file` as `order` says, on the calling thread. Pixels are made only
// for a file whose header still says the size the order was made for.
DecodedPicture decodePicture(const std::vector<unsigned char>& file, const DecodeOrder& order);

// RGBA pixels, rows `pitch` bytes apart: whether every alpha is 255.
bool allOpaque(const unsigned char* rgba, int width, int height, int pitch);

// One picture to decode: a checked file's bytes in, pixels out.
struct DecodeJob {
    std::shared_ptr<const std::vector<unsigned char>> file;
    DecodeOrder order;
    // Cleared when the picture goes before its turn: it is not decoded then.
    std::atomic<bool> wanted{true};
    // Whether take() would hand over a result without decoding.
    bool isDone() const { return state_ == State::Done; }

private:
    friend class PictureDecoder;
    enum class State { Queued, Working, Done };
    std::atomic<State> state_{State::Queued};
    bool taken_ = false;           // under the decoder's mutex: a worker's result is dropped
    bool onRaisedWorker_ = false;  // under the decoder's mutex: the worker at the main thread's priority is on it
    DecodedPicture result_;        // a worker's, once done
};

// The worker threads, which decode pictures in the order they were asked
// for, below the main thread; and one at its priority, which decodes only
// pictures raised because they are needed soon (the next scene's, during
// its fade), before any other. Never destroyed: a worker may still be busy
// when the program ends.
class PictureDecoder {
public:
    static PictureDecoder& instance();
    void add(std::shared_ptr<DecodeJob> job);
    // A job still queued goes ahead of the others, to the worker that runs
    // at the main thread's priority too (on a busy machine the others may
    // get little time).
    void raise(const DecodeJob& job);
    // The job's picture, for a thread that needs it now: a finished one is
    // handed over; one still queued is taken off the queue and decoded by
    // the caller, and so is one a worker below the main thread is on (whose
    // result is then dropped): the caller never waits for a worker that
    // runs below it, only for the one at its own priority.
    DecodedPicture take(DecodeJob& job);
    // Returns once every job added so far is done.
    void waitUntilIdle();

private:
    PictureDecoder();
    void work(bool raisedOnly);

    std::mutex mutex_;
    std::condition_variable wake_, wakeRaised_, idle_, done_;
    std::deque<std::shared_ptr<DecodeJob>> queue_, raised_;
    size_t unfinished_ = 0;  // queued or being decoded, under mutex_
    size_t decoding_ = 0;    // bytes the decodes under way hold, under mutex_
};

}  // namespace engine
