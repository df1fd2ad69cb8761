#include "engine/SoundLength.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint16_t littleEndian16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A file read from the start as far as it is looked at.
class Prefix {
public:
    explicit Prefix(const std::string& path) : in_(path, std::ios::binary) {}
    // Whether the first `bytes` bytes are there (read now if they are not yet).
    bool has(size_t bytes) {
        while (bytes_.size() < bytes && in_) {
            const size_t old = bytes_.size();
            bytes_.resize(old + kBlock);
            in_.read(reinterpret_cast<char*>(bytes_.data() + old), kBlock);
            bytes_.resize(old + static_cast<size_t>(in_.gcount()));
        }
        return bytes_.size() >= bytes;
    }
    const unsigned char* at(size_t offset) const { return bytes_.data() + offset; }

private:
    static constexpr size_t kBlock = 64 << 10;
    std::ifstream in_;
    std::vector<unsigned char> bytes_;
};

// A WAV file: its format chunk, then the data chunk's length. A compressed
// format (ADPCM) gives at most two samples a byte.
double wavSeconds(Prefix& file, uintmax_t fileBytes) {
    uint32_t rate = 0;
    unsigned channels = 0, format = 0, blockAlign = 0;
    for (uintmax_t at = 12; at + 8 <= fileBytes && file.has(static_cast<size_t>(at + 8));) {
        const unsigned char* chunk = file.at(static_cast<size_t>(at));
        const uint32_t size = littleEndian32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && file.has(static_cast<size_t>(at + 24))) {
            const unsigned char* fmt = file.at(static_cast<size_t>(at + 8));
            format = littleEndian16(fmt);
            channels = littleEndian16(fmt + 2);
            rate = littleEndian32(fmt + 4);
            blockAlign = littleEndian16(fmt + 12);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (rate == 0 || channels == 0) return -1;
            // A file written as a stream may leave the length open (0 or all ones).
            const uintmax_t left = fileBytes - (at + 8);
            const uintmax_t data = size == 0 || size == 0xffffffffu ? left : std::min<uintmax_t>(size, left);
            const bool pcm = format == 1 || format == 3 || format == 0xfffe;
            const double frames = pcm && blockAlign > 0 ? static_cast<double>(data) / blockAlign
                                                        : static_cast<double>(data) * 2 / channels;
            return frames / rate;
        }
        at += 8 + uintmax_t{size} + (size & 1);
    }
    return -1;
}

// The samples (per channel), bytes and sample rate of the MPEG audio frame
// whose header is at `p`; false when no frame header is there.
bool mpegFrame(const unsigned char* p, int& samples, int& bytes, int& rate) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return false;
    const int version = (p[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (p[1] >> 1) & 3;    // 3: layer I, 2: II, 1: III
    const int bitrate = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrate == 0 || bitrate == 15 || rateIndex == 3) return false;
    static const int kKbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
    };
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int table = mpeg1 ? 3 - layer : layer == 3 ? 3 : 4;
    const int bitsPerSecond = kKbps[table][bitrate] * 1000;
    if (layer == 3) {
        samples = 384;
        bytes = (12 * bitsPerSecond / rate + padding) * 4;
    } else if (layer == 2 || mpeg1) {
        samples = 1152;
        bytes = 144 * bitsPerSecond / rate + padding;
    } else {
        samples = 576;
        bytes = 72 * bitsPerSecond / rate + padding;
    }
    return true;
}

// An MP3 file: its ID3 tags skipped, then every frame counted, resyncing
// byte by byte over anything else as a decoder does (so a damaged file is
// rather counted too long than too short).
double mp3Seconds(Prefix& file, double atMost) {
    size_t at = 0;
    while (file.has(at + 10) && std::memcmp(file.at(at), "ID3", 3) == 0) {
        const unsigned char* tag = file.at(at);
        const size_t size = (size_t{tag[6]} & 0x7f) << 21 | (size_t{tag[7]} & 0x7f) << 14 |
                            (size_t{tag[8]} & 0x7f) << 7 | (size_t{tag[9]} & 0x7f);
        at += 10 + size + ((tag[5] & 0x10) ? 10 : 0);
    }
    double seconds = 0;
    int samples = 0, bytes = 0, rate = 0;
    while (seconds <= atMost && file.has(at + 4)) {
        if (mpegFrame(file.at(at), samples, bytes, rate)) {
            seconds += static_cast<double>(samples) / rate;
            at += static_cast<size_t>(bytes);
        } else {
            ++at;
        }
    }
    return seconds;
}

}  // namespace

double soundSeconds(const std::string& path, double atMost) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return -1;
    Prefix file(path);
    if (!file.has(4)) return -1;
    if (file.has(12) && std::memcmp(file.at(0), "RIFF", 4) == 0 && std::memcmp(file.at(8), "WAVE", 4) == 0)
        return wavSeconds(file, size);
    int samples = 0, bytes = 0, rate = 0;
    if (std::memcmp(file.at(0), "ID3", 3) == 0 || mpegFrame(file.at(0), samples, bytes, rate))
        return mp3Seconds(file, atMost);
    return -1;
}

bool effectWithinLimits(const std::string& path, const std::string& file) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return true;
    if (size > kMaxEffectFileBytes) {
        warn("sound %s is larger than %ju MiB, too large for an effect; it is not played", file.c_str(),
             kMaxEffectFileBytes >> 20);
        return false;
    }
    const double seconds = soundSeconds(path, kMaxEffectSeconds);
    if (seconds > kMaxEffectSeconds) {
        warn("sound %s plays for more than %g s, too long for an effect; it is not played", file.c_str(),
             kMaxEffectSeconds);
        return false;
    }
    if (seconds < 0 && size > kMaxUntoldEffectBytes) {
        warn("sound %s is neither WAV nor MP3 and larger than %ju KiB, too large for an effect; it is not played",
             file.c_str(), kMaxUntoldEffectBytes >> 10);
        return false;
    }
    return true;
}

}  // namespace engine
