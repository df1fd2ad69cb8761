#include "engine/PictureFile.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Even stored without compression, a picture within the budget fits in this.
constexpr uintmax_t kMaxPictureFileBytes = 2 * 4 * kMaxPicturePixels;
// Compressed text and profile chunks measured in one file; a file with more
// has more than a picture's worth of them (a stream each costs its set-up).
constexpr int kMaxMeasuredChunks = 64;

bool readWhole(const std::string& path, const std::string& file, std::vector<unsigned char>& bytes,
               std::string& problem) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxPictureFileBytes) {
        problem = "picture " + file + " is larger than " + std::to_string(kMaxPictureFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        problem = "cannot open picture " + file;
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        problem = "cannot read picture " + file;
        return false;
    }
    return true;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool isType(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Chunks the decoder would store or inflate and the game never reads.
bool dropped(const unsigned char* type) {
    return isType(type, "tEXt") || isType(type, "zTXt") || isType(type, "iTXt") || isType(type, "iCCP");
}

// Where the zlib stream of a compressed text or profile chunk starts in its
// data, or `length` for a chunk that holds none.
size_t compressedStart(const unsigned char* type, const unsigned char* data, size_t length) {
    const unsigned char* end = data + length;
    const auto afterNul = [end](const unsigned char* from) {
        const void* nul = std::memchr(from, 0, static_cast<size_t>(end - from));
        return nul ? static_cast<const unsigned char*>(nul) + 1 : end;
    };
    // zTXt and iCCP: a name, its NUL, the method byte, the stream.
    if (isType(type, "zTXt") || isType(type, "iCCP")) {
        const unsigned char* method = afterNul(data);
        return method < end ? static_cast<size_t>(method + 1 - data) : length;
    }
    // iTXt: a keyword and NUL, the compression flag and method, a language
    // tag and NUL, a translated keyword and NUL, then the text.
    if (isType(type, "iTXt")) {
        const unsigned char* flag = afterNul(data);
        if (end - flag < 2 || *flag == 0) return length;
        const unsigned char* text = afterNul(afterNul(flag + 2));
        return static_cast<size_t>(text - data);
    }
    return length;
}

// How many bytes a zlib stream inflates to, counted up to a little past `limit`.
size_t inflatedSize(const unsigned char* data, size_t size, size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return 0;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    unsigned char out[16384];
    size_t total = 0;
    while (total <= limit) {
        z.next_out = out;
        z.avail_out = sizeof out;
        const int status = inflate(&z, Z_NO_FLUSH);
        total += sizeof out - z.avail_out;
        if (status != Z_OK) break;  // the end, damage, or a stream cut short
    }
    inflateEnd(&z);
    return total;
}

// Every chunk after the signature must lie inside the file, and a critical
// one (IHDR, PLTE, IDAT, IEND) must match its checksum, as the decoder would
// demand: so a damaged file is found at once, not later on a worker. Stops
// at IEND. The text and profile chunks are left out of `out.bytes` (which
// stays the file as it is when there are none). "" when the chunks are sound.
std::string checkChunks(std::vector<unsigned char>& bytes, PictureFile& out, const std::string& file) {
    std::vector<unsigned char> kept;  // the file without them, once one is found
    bool dropping = false;
    size_t inflated = 0;
    int compressed = 0;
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
        const size_t chunkBytes = 12 + size_t{length};
        if (dropped(type)) {
            if (!dropping) kept.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
            dropping = true;
            const unsigned char* data = type + 4;
            const size_t start = compressedStart(type, data, length);
            if (start < length && ++compressed <= kMaxMeasuredChunks && inflated <= kMaxPictureTextBytes)
                inflated += inflatedSize(data + start, length - start, kMaxPictureTextBytes - inflated);
        } else if (dropping) {
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + chunkBytes));
        }
        if (isType(type, "IEND")) break;
        at += chunkBytes;
    }
    if (inflated > kMaxPictureTextBytes || compressed > kMaxMeasuredChunks)
        out.note = "picture " + file + " holds text or profile chunks of more than " +
                   std::to_string(kMaxPictureTextBytes >> 10) + " KiB; they are skipped";
    out.bytes = dropping ? std::move(kept) : std::move(bytes);
    return {};
}

}  // namespace

bool readPictureFile(const std::string& path, const std::string& file, PictureFile& out, std::string& problem) {
    out = PictureFile{};
    std::vector<unsigned char> bytes;
    if (!readWhole(path, file, bytes, problem)) return false;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        problem = "picture " + file + " is not a PNG file";
        return false;
    }
    if (const std::string damage = checkChunks(bytes, out, file); !damage.empty()) {
        problem = "cannot decode picture " + file + ": " + damage;
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, out.bytes.data(), out.bytes.size())) {
        problem = "cannot decode picture " + file + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    if (static_cast<uint64_t>(image.width) * image.height > kMaxPicturePixels) {
        problem = "picture " + file + " claims " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " pixels, more than the " + std::to_string(kMaxPicturePixels) + " allowed";
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return true;
}

bool readPictureSize(const std::string& path, int& width, int& height) {
    unsigned char header[33];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (png_sig_cmp(header, 0, 8) != 0 || bigEndian32(header + 8) != 13 || !isType(header + 12, "IHDR")) return false;
    if (crc32(crc32(0L, Z_NULL, 0), header + 12, 17) != bigEndian32(header + 29)) return false;
    const uint32_t w = bigEndian32(header + 16), h = bigEndian32(header + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::string densityFileName(const std::string& file, int density) {
    if (density <= 1) return file;
    const size_t dot = file.rfind('.');
    const size_t stem = dot == std::string::npos || file.find('/', dot) != std::string::npos ? file.size() : dot;
    return file.substr(0, stem) + "@" + std::to_string(density) + "x" + file.substr(stem);
}

}  // namespace engine
