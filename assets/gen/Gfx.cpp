/*
 * Draws shapes and text with cairo for pictures made at several densities. Shape functions add to
 * the context's current path; fill, paint, stroke and gradient then colour that path and clear it,
 * so a path left over from an earlier call would be coloured too. The density sits on the context
 * as user data: text reads it, measures on a context that behaves as at 1x, and places the
 * full-density glyphs at those positions. setFontFile has to run before a thread first measures or
 * draws text, because each thread opens the font once and keeps it.
 */
#include "Gfx.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {
std::string gFontFile;

// FreeType objects are not shared between threads: each worker opens the
// font once for itself.
struct ThreadFont {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    ThreadFont() {
        if (gFontFile.empty()) throw std::runtime_error("no font file set");
        if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType could not start");
        if (FT_New_Face(lib, gFontFile.c_str(), 0, &face)) throw std::runtime_error("cannot open font " + gFontFile);
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    ~ThreadFont() {
        // The cairo face may outlive this object inside cairo's caches; it
        // only borrows the FT_Face, so release cairo's face first.
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
};

cairo_font_face_t* threadFace() {
    // Built at the thread's first call; if the constructor throws, the next call tries again. A
    // later setFontFile does not reach a thread that already holds its font.
    thread_local ThreadFont font;
    return font.cairoFace;
}

// cairo goes by the address of this key, not its content, so setDensity and density have to share
// this one object.
const cairo_user_data_key_t kDensityKey{};

// A one-pixel context of this thread that stands in for a dense picture's
// context at 1x when text is measured.
struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// The context whose metrics are those of cr's picture drawn at 1x: cr
// itself at 1x, else the scratch context under cr's transformation with the
// density taken out. Font metrics are hinted to whole device pixels, so
// they depend on the density; layout must not.
cairo_t* metricsContext(cairo_t* cr) {
    const int d = density(cr);
    if (d == 1) return cr;
    thread_local Scratch scratch;
    cairo_matrix_t m, undo;
    cairo_get_matrix(cr, &m);
    cairo_matrix_init_scale(&undo, 1.0 / d, 1.0 / d);
    // The scaling by 1/d acts after cr's own matrix, on device pixels: at density 2 a scale of 2
    // becomes 1, while a further scale or flip made by the caller is kept.
    cairo_matrix_multiply(&m, &m, &undo);
    cairo_set_matrix(scratch.cr, &m);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(cr, options);
    cairo_set_font_options(scratch.cr, options);
    cairo_font_options_destroy(options);
    return scratch.cr;
}
}  // namespace

void setDensity(cairo_t* cr, int d) {
    cairo_set_user_data(cr, &kDensityKey, reinterpret_cast<void*>(static_cast<intptr_t>(d)), nullptr);
}

int density(cairo_t* cr) {
    const auto d = reinterpret_cast<intptr_t>(cairo_get_user_data(cr, &kDensityKey));
    // A context without user data gives a null pointer, read here as 0, so it counts as density 1.
    return d > 0 ? static_cast<int>(d) : 1;
}

std::string densityName(const std::string& picture, int d) {
    if (d == 1) return picture;
    const size_t dot = picture.rfind('.');
    const std::string stem = dot == std::string::npos ? picture : picture.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : picture.substr(dot);
    return stem + "@" + std::to_string(d) + "x" + ext;
}

void setFontFile(const std::string& path) {
    gFontFile = path;
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A larger radius would make opposite corners overlap: with w 40, h 16 and r 10 it is cut to
    // 8.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would give a matrix that cannot be inverted and put the context in an error
    // state. No path is added in this case.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // restore brings back the matrix but keeps the path, so a later stroke has an even width
    // instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // With 5 points the angle grows by 36 degrees a step, outer and inner radius in turn; the
        // -90 puts the first tip straight up where y runs down.
        double a = (rotDeg - 90 + i * 180.0 / points) * M_PI / 180;
        double r = (i % 2) ? rIn : rOut;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void cross(cairo_t* cr, double cx, double cy, double size, double arm) {
    double h = size / 2, a = arm / 2;
    roundRect(cr, cx - a, cy - h, arm, size, arm * 0.25);
    roundRect(cr, cx - h, cy - a, size, arm, arm * 0.25);
}

void heart(cairo_t* cr, double cx, double cy, double s, bool yUp) {
    double d = yUp ? -1 : 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + d * s * 0.55);
    cairo_curve_to(cr, cx - s * 1.1, cy - d * s * 0.1, cx - s * 0.6, cy - d * s * 0.85, cx, cy - d * s * 0.4);
    cairo_curve_to(cr, cx + s * 0.6, cy - d * s * 0.85, cx + s * 1.1, cy - d * s * 0.1, cx, cy + d * s * 0.55);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void fill(cairo_t* cr, Rgb c, double alpha) {
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void paint(cairo_t* cr, Rgb c, double lw, double alpha) {
    setColor(cr, c, alpha);
    // The path is kept here for the outline; the else branch drops it by hand, so that both ways
    // leave the context without a path.
    cairo_fill_preserve(cr);
    if (lw > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, lw);
        setColor(cr, darker(c), alpha);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void stroke(cairo_t* cr, Rgb c, double lw, double alpha) {
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, c, alpha);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double lw) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    stroke(cr, c, lw);
}

void gradient(cairo_t* cr, double y0, Rgb c0, double y1, Rgb c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c1.r, c1.g, c1.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    fill(cr, pal::white, alpha);
}

static void layoutText(cairo_t* cr, double size) {
    cairo_set_font_face(cr, threadFace());
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& s, double size) {
    cairo_t* m = metricsContext(cr);
    // At 1x m is the caller's own context, so its font has to be put back afterwards.
    cairo_save(m);
    layoutText(m, size);
    cairo_text_extents_t ext;
    cairo_text_extents(m, s.c_str(), &ext);
    cairo_restore(m);
    return ext.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fillColor, Rgb outline,
          double outlineW, double maxWidth) {
    cairo_save(cr);
    // picture space: units, y down
    cairo_matrix_t picture;
    cairo_matrix_init_scale(&picture, density(cr), density(cr));
    // This replaces the caller's matrix, so cx and cy are picture units and the letters stand
    // upright even after Pic::design has flipped the y axis.
    cairo_set_matrix(cr, &picture);
    if (maxWidth > 0) {
        double w = textWidth(cr, s, size) + outlineW;
        // A measured width of 300 against a maxWidth of 240 takes size 40 down to 32.
        if (w > maxWidth) size *= maxWidth / w;
    }
    // textWidth has put the old font back, so the final size is set again: on cr for the glyph
    // shapes and on m for their places.
    layoutText(cr, size);
    cairo_t* m = metricsContext(cr);
    if (m != cr) layoutText(m, size);
    cairo_text_extents_t ext;
    cairo_text_extents(m, s.c_str(), &ext);
    cairo_font_extents_t fe;
    cairo_font_extents(m, &fe);
    // Centre on the advance width and on the cap height, which reads as
    // centred for mixed-case words.
    double x = cx - ext.x_advance / 2;
    double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.05;
    if (m == cr) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s.c_str());
    } else {
        // the glyphs where the 1x picture has them
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(m), x, y, s.c_str(), -1, &glyphs, &count, nullptr,
                                             nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
            cairo_glyph_path(cr, glyphs, count);
        cairo_glyph_free(glyphs);
    }
    if (outlineW > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the glyph edge and the fill drawn afterwards hides its inner
        // half, so twice the width leaves outlineW showing.
        cairo_set_line_width(cr, outlineW * 2);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fillColor);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {
std::vector<std::string> wrap(cairo_t* cr, const std::string& s, double size, double maxWidth) {
    std::istringstream in(s);
    std::vector<std::string> lines;
    std::string word, cur;
    while (in >> word) {
        std::string trial = cur.empty() ? word : cur + " " + word;
        // The first word of a line is taken even when it is wider than maxWidth, as it cannot be
        // split; text then shrinks that line when textBlock draws it.
        if (!cur.empty() && textWidth(cr, trial, size) > maxWidth) {
            lines.push_back(cur);
            cur = word;
        } else {
            cur = trial;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}
}  // namespace

void textBlock(cairo_t* cr, const std::string& s, double cx, double cy, double maxWidth, int maxLines, double size,
               double minSize, Rgb color) {
    std::vector<std::string> lines = wrap(cr, s, size, maxWidth);
    while (static_cast<int>(lines.size()) > maxLines && size > minSize) {
        size -= 1;
        lines = wrap(cr, s, size, maxWidth);
    }
    const double lh = size * 1.2;
    // Three lines at size 20 sit at cy - 24, cy and cy + 24. For no lines y0 has no meaning, but
    // the loop below does not run then.
    const double y0 = cy - lh * (lines.size() - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) text(cr, lines[i], cx, y0 + i * lh, size, color, pal::white, 0, maxWidth);
}

}  // namespace assetgen
