/*
 * Decides whether a file's content matches the type its name ends in, and reports a mismatch as a
 * sentence, with an empty string for success. checkAssetFile reads the whole file into memory and
 * picks a checker by the ending of name. PNG and plist files also go by path to cairo and pugixml,
 * which open and parse the file themselves; WAV, MP3 and TTF are judged by a few leading bytes
 * alone.
 */
#include "Checks.h"

#include <cairo.h>

#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <vector>

namespace assetgen {

namespace {

// A path that cannot be opened gives an empty vector, just as an empty file does, which is why
// checkAssetFile has one message for both.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string checkPng(const std::string& path, const std::vector<unsigned char>& d) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (d.size() < 8 || !std::equal(sig, sig + 8, d.begin())) return "not a PNG file";
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::string why;
    // cairo hands back a surface object even when loading fails, so the status is read before the
    // size, and the destroy below is needed on both paths.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        why = std::string("PNG does not decode: ") + cairo_status_to_string(cairo_surface_status(s));
    else if (cairo_image_surface_get_width(s) <= 0 || cairo_image_surface_get_height(s) <= 0)
        why = "PNG has no pixels";
    cairo_surface_destroy(s);
    return why;
}

std::string checkWav(const std::vector<unsigned char>& d) {
    auto at = [&](size_t i, const char* tag) { return d.size() >= i + 4 && std::equal(tag, tag + 4, d.begin() + i); };
    if (!at(0, "RIFF") || !at(8, "WAVE")) return "not a RIFF WAVE file";
    if (!at(12, "fmt ")) return "WAVE file without a format chunk";
    return {};
}

std::string checkMp3(const std::vector<unsigned char>& d) {
    size_t i = 0;
    // The tag size holds seven bits per byte: size bytes 0 0 2 1 give 2 * 128 + 1 = 257, so the
    // first frame is looked for at 10 + 257 = 267.
    if (d.size() >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {
        // skip the ID3v2 tag (syncsafe size)
        size_t size = (d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f);
        i = 10 + size;
    }
    if (d.size() < i + 2 || d[i] != 0xff || (d[i + 1] & 0xe0) != 0xe0) return "no MP3 frame at the start";
    return {};
}

std::string checkPlist(const std::string& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return "plist is not well-formed XML";
    if (!doc.child("plist").child("dict")) return "plist has no <plist><dict>";
    return {};
}

std::string checkTtf(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return "font file too short";
    bool ok = (d[0] == 0 && d[1] == 1 && d[2] == 0 && d[3] == 0) || std::equal(d.begin(), d.begin() + 4, "true") ||
              std::equal(d.begin(), d.begin() + 4, "OTTO");
    return ok ? std::string() : "not a TrueType font";
}

}  // namespace

std::string checkAssetFile(const std::string& path, const std::string& name) {
    const std::vector<unsigned char> d = readAll(path);
    if (d.empty()) return "empty or unreadable file";
    if (endsWith(name, ".png")) return checkPng(path, d);
    if (endsWith(name, ".wav")) return checkWav(d);
    if (endsWith(name, ".mp3")) return checkMp3(d);
    if (endsWith(name, ".plist")) return checkPlist(path);
    if (endsWith(name, ".ttf")) return checkTtf(d);
    return "unknown asset type";
}

}  // namespace assetgen
