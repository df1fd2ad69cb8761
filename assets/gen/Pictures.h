#pragma once
// The picture table: every picture's size, where the scenes place it, and
// the function that draws it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// What a drawing function gets: a cleared ARGB surface of the picture's size
// and the design position and anchor at which the game places the picture, so
// that pictures which must line up (faces on heads, tips on targets) can be
// drawn straight in design coordinates.
struct Pic {
    cairo_t* cr;
    int w, h;
    double x, y;    // design position of the anchor
    double ax, ay;  // anchor point (0..1, origin bottom left)
    int index;      // number within a series (1-based), 0 for single pictures
    // Switches cairo to design coordinates: design units, y up.
    void design() const;
    // Design point -> picture pixel.
    double px(double dx) const { return dx - x + ax * w; }
    double py(double dy) const { return (1 - ay) * h - (dy - y); }
};

using DrawFn = std::function<void(const Pic&)>;

struct PictureEntry {
    std::string name;
    int w, h;
    double x, y;  // design position used by the scenes (or the picture centre)
    double ax, ay;
    int index;
    DrawFn draw;
    std::string note;
};

const std::vector<PictureEntry>& pictureTable();
const PictureEntry* findPicture(const std::string& name);

}  // namespace assetgen
