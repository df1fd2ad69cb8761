#pragma once
// Reading and checking a picture file (PNG) before any of its pixels is
// decoded: the whole file within a size limit, its signature, the length of
// every chunk and the checksum of every critical one, its header and the
// pixel budget. Text and colour-profile chunks are dropped unread (the game
// uses neither), so no chunk can make the decoder inflate megabytes for
// nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Above this many pixels a picture is refused before anything is allocated:
// a header may claim any size. The largest real picture is 768x1771; this is
// 4096x4096 (64 MiB of RGBA).
constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;

// What the compressed text and profile chunks of one file may inflate to,
// all told, before it gets a warning (they are dropped all the same). Real
// ones hold a few kilobytes; measuring stops there, so no file costs more to
// look at.
constexpr size_t kMaxPictureTextBytes = size_t{1} << 20;

struct PictureFile {
    // The file as the decoder is to read it: every chunk checked, the text
    // and profile ones left out.
    std::vector<unsigned char> bytes;
    int width = 0, height = 0;
    // A warning the file deserves though it can be decoded ("" for none):
    // its text or profile chunks inflate to more than kMaxPictureTextBytes
    // (or are too many to measure).
    std::string note;
};

// Reads and checks the picture file at `path` (named `file` in messages).
// False, with a warning's whole text naming the file in `problem`, when it
// cannot be read, is no PNG, is damaged or claims more than the pixel budget.
bool readPictureFile(const std::string& path, const std::string& file, PictureFile& out, std::string& problem);

// The size a picture file's header gives, from its first 33 bytes alone
// (signature, header chunk and its checksum); false when they are not a
// sound PNG header.
bool readPictureSize(const std::string& path, int& width, int& height);

// NAME.png at density 1, NAME@2x.png at 2, NAME@3x.png at 3.
std::string densityFileName(const std::string& file, int density);

}  // namespace engine
