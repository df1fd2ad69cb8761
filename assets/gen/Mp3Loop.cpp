/*
 * Lays a run-on loop out for an MP3 encoder and cuts one pass from the encoded stream. Turning
 * comes before tripling, and the encoded bytes are then walked header by header. No state is
 * shared, so `frames` must match the loop that was encoded.
 */
#include "Mp3Loop.h"

#include <algorithm>

#include "Sounds.h"

namespace assetgen {

std::vector<float> startAtQuietest(const std::vector<float>& loop) {
    const size_t n = loop.size(), w = kSampleRate / 100;
    // Also keeps an empty loop away from the modulo below.
    if (n <= w) return loop;
    // energy of the window starting at each sample, round the seam
    double sum = 0;
    for (size_t i = 0; i < w; ++i) sum += double(loop[i]) * loop[i];
    double best = sum;
    size_t at = 0;
    for (size_t i = 1; i < n; ++i) {
        const float in = loop[(i + w - 1) % n], out = loop[i - 1];
        // Sliding the window swaps one sample in and one out, so the search stays linear in the
        // loop's length.
        sum += double(in) * in - double(out) * out;
        if (sum < best) best = sum, at = i;
    }
    std::vector<float> turned(loop);
    std::rotate(turned.begin(), turned.begin() + static_cast<std::ptrdiff_t>(at), turned.end());
    return turned;
}

std::vector<float> runOnEncoderInput(const std::vector<float>& loop) {
    const size_t n = loop.size();
    std::vector<float> in(3 * n);
    // With n = 1152, in[47] is loop[0]; delayed by 1105 samples it comes out at 1152, where the
    // second pass begins.
    for (size_t i = 0; i < in.size(); ++i) in[i] = loop[(i + kLameDelay) % n];
    return in;
}

std::vector<unsigned char> middlePass(const std::vector<unsigned char>& mp3, size_t frames, std::string& why) {
    // MPEG-1 Layer III bit rates (kbit/s) by index; the frame's bytes are
    // 144 * rate / sample rate, one more with the padding bit.
    static const int kRates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kHz[4] = {44100, 48000, 32000, 0};
    std::vector<size_t> starts;
    size_t at = 0;
    while (at + 4 <= mp3.size()) {
        const unsigned char* h = &mp3[at];
        const int rate = kRates[h[2] >> 4], hz = kHz[(h[2] >> 2) & 3];
        // The 0xfe mask accepts frames with or without a CRC; a zero rate or hz would break the
        // size sum below.
        if (h[0] != 0xff || (h[1] & 0xfe) != 0xfa || rate == 0 || hz == 0) {
            why = "not an MPEG-1 Layer III frame at byte " + std::to_string(at);
            return {};
        }
        starts.push_back(at);
        // 128 kbit/s at 44100 Hz gives 417 bytes, 418 when padded.
        at += static_cast<size_t>(144 * rate * 1000 / hz + ((h[2] >> 1) & 1));
    }
    // A cut-off last frame carries `at` past the end, and stray bytes leave it short.
    if (at != mp3.size() || starts.size() < 2 * frames) {
        why = "the encoded loop has " + std::to_string(starts.size()) + " whole frames, not " +
              std::to_string(2 * frames) + " or more";
        return {};
    }
    const size_t end = 2 * frames < starts.size() ? starts[2 * frames] : mp3.size();
    return {mp3.begin() + static_cast<std::ptrdiff_t>(starts[frames]), mp3.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace assetgen
