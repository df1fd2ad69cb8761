#pragma once
// PNG chunks made by hand, for pictures damaged or padded in ways no encoder
// would write.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline std::string bigEndian32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A chunk of `type` holding `data`, with its length and checksum.
inline std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return bigEndian32(static_cast<uint32_t>(data.size())) + body + bigEndian32(crc);
}

// A zlib stream of `bytes` zeros (64 MiB make some 64 KiB).
inline std::string deflatedZeros(size_t bytes) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<unsigned char> zeros(size_t{1} << 20, 0), out(size_t{1} << 16);
    std::string stream;
    size_t left = bytes;
    do {
        const size_t now = std::min(left, zeros.size());
        left -= now;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(now);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            stream.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (left > 0);
    deflateEnd(&z);
    return stream;
}

// A PNG file with `chunks` right after its header chunk, where a decoder
// meets them first.
inline std::string withChunksAfterHeader(const std::string& png, const std::string& chunks) {
    return png.substr(0, 33) + chunks + png.substr(33);
}

}  // namespace testing_support
