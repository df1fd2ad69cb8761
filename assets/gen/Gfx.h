#pragma once
// Small drawing kit over cairo shared by every picture: one palette, filled
// shapes with a soft darker outline, text in the game's own font.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double f = 0.62) {
    return {c.r * f, c.g * f, c.b * f};
}
inline Rgb lighter(Rgb c, double t = 0.45) {
    return mix(c, {1, 1, 1}, t);
}

namespace pal {
constexpr Rgb white = hex(0xffffff);
constexpr Rgb ink = hex(0x3a3350);
constexpr Rgb skin = hex(0xffd7b5);
constexpr Rgb skinTan = hex(0xe9b48a);
constexpr Rgb skinDark = hex(0xb97a56);
constexpr Rgb cheek = hex(0xff9e9e);
constexpr Rgb hairBrown = hex(0x7b4a2c);
constexpr Rgb hairBlack = hex(0x3b2f3f);
constexpr Rgb hairBlond = hex(0xf2c14e);
constexpr Rgb hairGrey = hex(0xd4d4dc);
constexpr Rgb hairRed = hex(0xc8612f);
constexpr Rgb teal = hex(0x2fb9b0);
constexpr Rgb mint = hex(0xbdf2e4);
constexpr Rgb sky = hex(0xcfeeff);
constexpr Rgb blue = hex(0x3f8fe6);
constexpr Rgb navy = hex(0x2e4a7a);
constexpr Rgb pink = hex(0xff8fb4);
constexpr Rgb rose = hex(0xffc6d6);
constexpr Rgb red = hex(0xef4a4f);
constexpr Rgb orange = hex(0xff9e3d);
constexpr Rgb yellow = hex(0xffd43f);
constexpr Rgb green = hex(0x5cc65a);
constexpr Rgb lime = hex(0xb5e35a);
constexpr Rgb purple = hex(0x9c7ce3);
constexpr Rgb steel = hex(0xa7b4c2);
constexpr Rgb silver = hex(0xdfe6ee);
constexpr Rgb grey = hex(0x8a94a3);
constexpr Rgb brown = hex(0x9c6b45);
constexpr Rgb wood = hex(0xd9a56b);
constexpr Rgb blood = hex(0xc9283e);
constexpr Rgb glass = hex(0xe8f7ff);
}  // namespace pal

// Paths.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points = 5, double rotDeg = 0);
void cross(cairo_t* cr, double cx, double cy, double size, double arm);
void heart(cairo_t* cr, double cx, double cy, double size, bool yUp);

// Painting the current path.
void setColor(cairo_t* cr, Rgb c, double alpha = 1);
void fill(cairo_t* cr, Rgb c, double alpha = 1);
// Fills with c and strokes a soft outline (a darker shade of c) of width lw.
void paint(cairo_t* cr, Rgb c, double lw = 4, double alpha = 1);
void stroke(cairo_t* cr, Rgb c, double lw, double alpha = 1);
void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double lw);
// A vertical gradient fill of the current path, top colour to bottom colour
// (in the current user space, y0 and y1 are the gradient ends).
void gradient(cairo_t* cr, double y0, Rgb c0, double y1, Rgb c1);
// Soft glossy highlight: a white ellipse at low alpha.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// Pixels per unit of the picture a context draws: every picture is drawn at
// 1x, 2x and 3x from the same code into a context scaled by its density, so
// drawing code works in picture units and never sees pixels.
void setDensity(cairo_t* cr, int density);
int density(cairo_t* cr);
// A picture's file at a density: NAME.png at 1, NAME@2x.png at 2.
std::string densityName(const std::string& picture, int density);

// Text in the game's font, centred on (cx, cy) in picture space (units, y down);
// shrinks to fit maxWidth when given. Draws an outline when outlineW > 0.
// Text is measured and its glyphs placed as at 1x, so every density wraps,
// shrinks and places it alike.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fillColor, Rgb outline = pal::ink,
          double outlineW = 0, double maxWidth = 0);
double textWidth(cairo_t* cr, const std::string& s, double size);
// Text wrapped into at most maxLines lines of maxWidth, shrunk from size
// (down to minSize) until it fits, drawn as a block centred on (cx, cy).
void textBlock(cairo_t* cr, const std::string& s, double cx, double cy, double maxWidth, int maxLines, double size,
               double minSize, Rgb color);
// The font file every text is drawn with (the one shipped with the game).
void setFontFile(const std::string& path);

}  // namespace assetgen
