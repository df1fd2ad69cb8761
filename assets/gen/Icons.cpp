#include "Icons.h"

#include <cairo.h>

#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "Art.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// The icon is laid out in a box of this many title design units.
constexpr double kBox = 160;

// Calls a title picture's own drawing with its picture box centred on
// (cx, cy) of the icon box.
void titlePiece(cairo_t* cr, const char* name, double cx, double cy) {
    const PictureEntry* entry = findPicture(name);
    if (!entry) throw std::runtime_error(std::string("the title has no picture ") + name);
    cairo_save(cr);
    cairo_translate(cr, cx - entry->w / 2.0, cy - entry->h / 2.0);
    titleScreen(name, Pic{cr, entry->w, entry->h, entry->x, entry->y, entry->ax, entry->ay, entry->index});
    cairo_restore(cr);
}

// The icon: the title's sky with clouds in a rounded square, the badge and
// plaster on it. Maskable (a web app's icon, which the system cuts to its own
// shape): the sky to every edge, the badge within the middle four fifths,
// which every mask leaves whole.
void drawIcon(cairo_t* cr, bool maskable = false) {
    const double inset = maskable ? 0 : 6, radius = maskable ? 0 : 34;
    auto sky = [&] { roundRect(cr, inset, inset, kBox - 2 * inset, kBox - 2 * inset, radius); };
    sky();
    gradient(cr, inset, hex(0x9fdcf5), kBox - inset, hex(0xbfe9d9));
    cairo_save(cr);
    sky();
    cairo_clip(cr);
    for (auto [x, y, r] : {std::tuple{40.0, 52.0, 46.0}, std::tuple{104.0, 40.0, 50.0}, std::tuple{96.0, 112.0, 56.0}})
        circle(cr, x, y, r), fill(cr, pal::white, 0.55);
    cairo_restore(cr);
    if (maskable) {
        cairo_translate(cr, kBox / 2, kBox / 2);
        cairo_scale(cr, 0.7, 0.7);
        cairo_translate(cr, -kBox / 2, -kBox / 2);
    } else {
        sky();
        stroke(cr, darker(hex(0x9fdcf5), 0.75), 3);
    }
    // Badge and plaster as the title places them: the plaster's centre lies
    // 36 units right of the badge's and 29 below it.
    const PictureEntry* badge = findPicture("title_02.png");
    const PictureEntry* plaster = findPicture("title_04.png");
    if (!badge || !plaster) throw std::runtime_error("the title's badge or plaster is missing");
    const double dx = plaster->x - badge->x, dy = badge->y - plaster->y;
    const double left = -badge->w / 2.0, right = dx + plaster->w / 2.0;
    const double bx = kBox / 2 - (left + right) / 2, by = kBox / 2;
    titlePiece(cr, "title_02.png", bx, by);
    titlePiece(cr, "title_04.png", bx + dx, by + dy);
}

// Draws the icon at size x size pixels into `file`, through a temporary name.
void writeIcon(const fs::path& file, int size, bool maskable) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error(file.parent_path().string() + ": " + ec.message());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kBox, size / kBox);
    drawIcon(cr, maskable);
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    const std::string name = file.filename().string();
    const fs::path tmp = file.parent_path() / ("." + name + ".tmp");
    if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_write_to_png(surface, tmp.c_str());
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error(file.string() + ": " + cairo_status_to_string(st));
    fs::rename(tmp, file, ec);
    if (ec) throw std::runtime_error(file.string() + ": " + ec.message());
}

}  // namespace

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes{48, 64, 128, 256};
    return sizes;
}

void makeIcons(const std::string& dir, const std::string& name) {
    for (int size : iconSizes()) {
        const std::string side = std::to_string(size);
        writeIcon(fs::path(dir) / (side + "x" + side) / "apps" / (name + ".png"), size, false);
    }
}

void makeWebIcons(const std::string& dir) {
    writeIcon(fs::path(dir) / "icon-192.png", 192, false);
    writeIcon(fs::path(dir) / "icon-512.png", 512, false);
    writeIcon(fs::path(dir) / "icon-maskable-512.png", 512, true);
}

}  // namespace assetgen
