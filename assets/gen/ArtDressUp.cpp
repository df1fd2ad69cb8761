// The dress-up baby of level 6 and its wardrobe: 20 shirts, 20 trousers,
// 9 glasses, 10 toys and the four buttons that change them.
//
// Body, shirts and trousers are drawn in design coordinates around one set
// of joints, so that every sleeve follows the arms, every trouser leg the
// legs, and every toy lies in the raised right hand.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

// ---- the seated baby's joints (design units, y up)

constexpr double kCx = 389;  // the body's centre line, under the shirt's centre
// A limb as a straight line with points addressed by fraction: t = 0 gives the first joint and t =
// 1 the second. Fractions outside that range extrapolate, and the garments rely on it: they start
// at t = -0.1, a tenth of the limb behind the joint, so that the open end of a sleeve or leg lies
// under the body piece.
struct Seg {
    double x1, y1, x2, y2;
    double xAt(double t) const { return x1 + (x2 - x1) * t; }
    double yAt(double t) const { return y1 + (y2 - y1) * t; }
};
// shoulder to wrist: the left arm waves, the right one holds up the toy
constexpr Seg kArms[2] = {{304, 584, 244, 630}, {474, 584, 536, 618}};
// Hand centres, in the same order as kArms: index 0 is the waving hand, index 1 the one with the
// toy. They lie a little past the wrists, for example (548, 626) for the wrist at (536, 618), so
// moving an arm means moving its hand too.
constexpr double kHandX[2] = {234, 548}, kHandY[2] = {638, 626};
// hip to ankle: sitting with the legs forward and apart
constexpr Seg kLegs[2] = {{348, 428, 264, 306}, {430, 428, 514, 306}};
// Thickness of the bare limbs. Sleeves and trouser legs add to these numbers, so a thicker limb
// widens its clothes with it and skin does not show at the sides.
constexpr double kArmW = 50, kLegW = 70;
// The outline width that stays visible round a garment. The stroke itself is twice as wide,
// because the fill covers its inner half.
constexpr double kOutlineW = 4;
// Where the toy sprite is placed: its hand grip, in the toy's own centred space.
constexpr double kToyX = 572.73114, kToyY = 651.832825;
// Comes to about (-24.7, -25.8), so the hand holds a toy below and to the left of the toy's
// centre. If the hand or the toy's place changes, the grip follows, and with it the fingers and
// the handles that start from it.
constexpr double kGripX = kHandX[1] - kToyX, kGripY = kHandY[1] - kToyY;

// A tube along a segment from fraction t0 to t1, w0 wide at its start and w1
// at its end, the end hemmed in a gentle curve: a sleeve or a trouser leg.
void tube(cairo_t* cr, const Seg& s, double t0, double t1, double w0, double w1) {
    // (ux, uy) is the unit direction of the limb and (nx, ny) the same vector turned a quarter
    // turn, so widths are measured square to the limb at any slope. The division needs two
    // distinct end points; a segment of zero length has no direction.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    const double ax = s.xAt(t0), ay = s.yAt(t0), bx = s.xAt(t1), by = s.yAt(t1);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, ax + nx * w0 / 2, ay + ny * w0 / 2);
    cairo_line_to(cr, bx + nx * w1 / 2, by + ny * w1 / 2);
    // The hem's two control points sit a quarter width to either side and 6 units past the end. A
    // cubic curve reaches three quarters of that in its middle, so the cloth ends 4.5 units beyond
    // t1 at most.
    cairo_curve_to(cr, bx + nx * w1 / 4 + ux * 6, by + ny * w1 / 4 + uy * 6, bx - nx * w1 / 4 + ux * 6,
                   by - ny * w1 / 4 + uy * 6, bx - nx * w1 / 2, by - ny * w1 / 2);
    cairo_line_to(cr, ax - nx * w0 / 2, ay - ny * w0 / 2);
    cairo_close_path(cr);
}

// A band of colour across a tube at fraction t (drawn inside a garment's mask).
void band(cairo_t* cr, const Seg& s, double t, double lw, Rgb c) {
    // The line runs 70 units to both sides of the limb, 140 in all, while the widest banded leg is
    // under 90. The excess is meant to be cut off by the mask in garment, so calling this outside
    // a print would leave ends sticking out.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len = std::hypot(dx, dy);
    const double nx = -dy / len * 70, ny = dx / len * 70;
    line(cr, s.xAt(t) - nx, s.yAt(t) - ny, s.xAt(t) + nx, s.yAt(t) + ny, c, lw);
}

// The torso, d units larger all round: shoulders at y 600, widest over the belly.
void torsoPath(cairo_t* cr, double d) {
    // Walks down the left side, along the bottom, up the right side and back over the neck. The
    // body uses d = 0 and the shirts d = 6, so the cloth reaches past the skin. The shoulder
    // corners rise by only d / 2 while the sides move out by the full d.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 86 - d, 600 + d / 2);
    cairo_curve_to(cr, kCx - 110 - d, 540, kCx - 112 - d, 450, kCx - 84 - d, 398 - d);
    cairo_curve_to(cr, kCx - 40, 384 - d, kCx + 40, 384 - d, kCx + 84 + d, 398 - d);
    cairo_curve_to(cr, kCx + 112 + d, 450, kCx + 110 + d, 540, kCx + 86 + d, 600 + d / 2);
    cairo_curve_to(cr, kCx + 60, 618 + d, kCx - 60, 618 + d, kCx - 86 - d, 600 + d / 2);
    cairo_close_path(cr);
}

// A sleeveless top: bare shoulders, thin straps under the head.
void tankPath(cairo_t* cr) {
    // This outline has no growth parameter, so it must be adjusted by hand if the torso changes.
    // The straps run from 62 to 34 units off the centre line, 28 wide at the top. The straight hem
    // at y 392 never shows, because shirt clips everything below 414.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 62, 612);
    cairo_curve_to(cr, kCx - 66, 570, kCx - 96, 556, kCx - 108, 530);
    cairo_curve_to(cr, kCx - 118, 470, kCx - 110, 430, kCx - 90, 392);
    cairo_line_to(cr, kCx + 90, 392);
    cairo_curve_to(cr, kCx + 110, 430, kCx + 118, 470, kCx + 108, 530);
    cairo_curve_to(cr, kCx + 96, 556, kCx + 66, 570, kCx + 62, 612);
    cairo_line_to(cr, kCx + 34, 612);
    cairo_curve_to(cr, kCx + 20, 590, kCx - 20, 590, kCx - 34, 612);
    cairo_close_path(cr);
}

using Shape = std::function<void(cairo_t*)>;

// One garment piece made of overlapping shapes: one outline round the whole,
// one colour, then its print painted inside the shapes only.
void garment(cairo_t* cr, const std::vector<Shape>& shapes, Rgb c, const std::function<void()>& print = {}) {
    // A shape adds its path to the context and leaves stroking and filling to this function. All
    // outlines are drawn before the first fill, so the fills wipe out the lines where a sleeve
    // crosses the torso and one contour round the union remains. Outlining and filling shape by
    // shape would leave seams.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& s : shapes) {
        s(cr);
        // Half of a stroke falls inside its path and is painted over below, so 8 units drawn leave
        // 4 visible.
        cairo_set_line_width(cr, kOutlineW * 2);
        setColor(cr, darker(c, 0.68));
        cairo_stroke(cr);
    }
    for (const auto& s : shapes) s(cr), fill(cr, c);
    // An empty std::function tests false, so a piece without a print ends here and skips the two
    // off-screen layers.
    if (!print) return;
    // While the group is open, drawing on cr goes to an off-screen layer, so the print callback
    // can use the same context without knowing about it. Pushing and popping a group also saves
    // and restores the drawing state, so line settings and transforms changed by a print do not
    // leak out.
    cairo_push_group(cr);
    print();
    cairo_pattern_t* art = cairo_pop_group(cr);
    cairo_push_group(cr);
    // The second layer serves as a stencil. cairo_mask reads its alpha alone, so the white is
    // arbitrary but must be opaque; overlapping shapes simply add up to their union.
    for (const auto& s : shapes) s(cr), fill(cr, pal::white);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, art);
    cairo_mask(cr, mask);
    // Popping a group hands its pattern to the caller, so both have to be released here or each
    // printed garment would leak two layers.
    cairo_pattern_destroy(art);
    cairo_pattern_destroy(mask);
}

// The bars are 480 wide, from x 150 to 630, which spans both sleeves. The last bar starts below y1
// but may end above it, so the ranges are chosen generously and the garment's mask does the
// trimming.
void stripes(cairo_t* cr, double y0, double y1, double step, double h, Rgb c, double alpha = 1) {
    for (double y = y0; y < y1; y += step) cairo_rectangle(cr, 150, y, 480, h), fill(cr, c, alpha);
}

// The upright counterpart of stripes: bars from y 240 to 700, high enough for shirts and trousers
// alike, and again trimmed by the mask.
void columns(cairo_t* cr, double x0, double x1, double step, double w, Rgb c, double alpha = 1) {
    for (double x = x0; x < x1; x += step) cairo_rectangle(cr, x, 240, w, 460), fill(cr, c, alpha);
}

// Odd rows are shifted by half a step, which staggers the dots. With a step of 34, the second row
// starts 17 units further right.
void dots(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double r, Rgb c) {
    int row = 0;
    for (double y = y0; y < y1; y += step, ++row)
        for (double x = x0 + (row % 2) * step / 2; x < x1; x += step) circle(cr, x, y, r), fill(cr, c);
}

// The petal centres lie r from the middle and the petals have radius 0.75 r, so the flower reaches
// 1.75 r: 21 units for r = 12. The first petal points up, and the yellow centre goes on last to
// cover the place where the petals meet.
void flower(cairo_t* cr, double x, double y, double r, Rgb petals) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5 + M_PI / 2;
        circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75);
        paint(cr, petals, 2);
    }
    circle(cr, x, y, r * 0.6);
    paint(cr, pal::yellow, 2);
}

// The parts are filled without outlines so that they merge into one silhouette. The side circles
// reach 1.8 s from the middle, which makes a cloud of size 20 72 units wide.
void cloud(cairo_t* cr, double x, double y, double s, Rgb c) {
    circle(cr, x - s, y, s * 0.8), fill(cr, c);
    circle(cr, x + s, y, s * 0.8), fill(cr, c);
    circle(cr, x, y + s * 0.45, s), fill(cr, c);
    roundRect(cr, x - s * 1.6, y - s * 0.8, s * 3.2, s * 0.9, s * 0.4), fill(cr, c);
}

// ---- shirts

enum class Sleeve { Short, Long, Puff, None };
// Each value needs its case in topPrint. That switch has no default, so a value without one would
// give a plain shirt.
enum class Print {
    Star, StripesH, Sun, Dots, Hoodie, Heart, StripesV, Fish, Bolt, Rainbow,
    Polo, Gingham, Clouds, Moon, One, Bear, Zigzag, Flowers, Tiger, RainbowStripes,
};
// The accent colours the print, the cuffs of long sleeves and the ring on puff sleeves.
// RainbowStripes is the exception: its bands come from kRainbow and its cuffs are white, so the
// accent in that row has no effect.
struct Top {
    Rgb c, accent;
    Sleeve sleeve;
    Print print;
};
// The order is part of the picture numbering: picture 1 is the first row. Inserting or moving a
// row changes which shirt the later numbers show.
const Top kTops[20] = {
    {pal::red, pal::white, Sleeve::Short, Print::Star},
    {pal::navy, pal::white, Sleeve::Long, Print::StripesH},
    {pal::yellow, pal::orange, Sleeve::Short, Print::Sun},
    {pal::green, pal::white, Sleeve::None, Print::Dots},
    {pal::purple, hex(0xd8c8ff), Sleeve::Long, Print::Hoodie},
    {pal::pink, pal::red, Sleeve::Short, Print::Heart},
    {pal::teal, pal::white, Sleeve::Long, Print::StripesV},
    {hex(0x00c8ff), pal::white, Sleeve::Short, Print::Fish},
    {hex(0x262626), pal::yellow, Sleeve::Short, Print::Bolt},
    {pal::sky, pal::white, Sleeve::Short, Print::Rainbow},
    {pal::lime, pal::white, Sleeve::Short, Print::Polo},
    {pal::red, pal::white, Sleeve::Short, Print::Gingham},
    {pal::blue, pal::white, Sleeve::Long, Print::Clouds},
    {hex(0x4b3a8c), pal::yellow, Sleeve::Long, Print::Moon},
    {hex(0xff3fbf), pal::white, Sleeve::Short, Print::One},
    {pal::brown, hex(0xe8c9a0), Sleeve::Short, Print::Bear},
    {pal::mint, pal::teal, Sleeve::None, Print::Zigzag},
    {hex(0xd9b8ff), pal::pink, Sleeve::Puff, Print::Flowers},
    {pal::orange, pal::ink, Sleeve::Long, Print::Tiger},
    {pal::white, pal::red, Sleeve::Long, Print::RainbowStripes},
};
// Shared by shirts and trousers. The stripe patterns run through it with k % 6, so a change in the
// number of colours must be carried over to those expressions.
const Rgb kRainbow[6] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};

// Runs as the print callback of garment, so a motif may run past the cloth and is cut at its edge.
// The big patterns make use of that; the small motifs are placed round (x, y) so that they stay
// whole.
void topPrint(cairo_t* cr, const Top& t) {
    const Rgb a = t.accent;
    const double x = kCx, y = 520;  // the middle of the chest that shows under the head
    switch (t.print) {
        case Print::Star:
            star(cr, x, y, 44, 19, 5, 180), paint(cr, a, 4);
            break;
        case Print::StripesH:
            stripes(cr, 380, 700, 30, 14, a);
            break;
        case Print::Sun:
            for (int k = 0; k < 10; ++k) {
                // Ten rays, 36 degrees apart, run from 32 to 50 units out. The disc drawn next has
                // radius 26, so a ring of cloth shows between it and the rays.
                const double ang = k * M_PI / 5;
                line(cr, x + std::cos(ang) * 32, y + std::sin(ang) * 32, x + std::cos(ang) * 50,
                     y + std::sin(ang) * 50, a, 8);
            }
            circle(cr, x, y, 26), paint(cr, a, 4);
            circle(cr, x - 9, y + 6, 4), circle(cr, x + 9, y + 6, 4), fill(cr, pal::ink);
            // The negative arc runs towards smaller angles. Cairo takes a full turn off the end
            // angle, so pi + 0.3 becomes about -2.84 and the sweep from -0.3 passes below the
            // centre, which makes a smile. A plain cairo_arc with these angles would go over the
            // top.
            cairo_arc_negative(cr, x, y - 2, 12, -0.3, M_PI + 0.3), stroke(cr, pal::ink, 4);
            break;
        case Print::Dots:
            dots(cr, 260, 400, 530, 640, 34, 8, a);
            break;
        case Print::Hoodie:
            // the hood lies round the neck; the pouch pocket and the cords in front
            ellipse(cr, x, 604, 104, 30), paint(cr, darker(t.c, 0.8), 4);
            roundRect(cr, x - 62, 462, 124, 54, 20), paint(cr, a, 4);
            line(cr, x - 26, 590, x - 30, 540, pal::white, 6);
            line(cr, x + 26, 590, x + 30, 540, pal::white, 6);
            circle(cr, x - 30, 538, 6), circle(cr, x + 30, 538, 6), fill(cr, pal::white);
            break;
        case Print::Heart:
            heart(cr, x, y + 4, 50, true), paint(cr, a, 4);
            shine(cr, x - 14, y + 14, 9, 6, 0.6);
            break;
        case Print::StripesV:
            columns(cr, 180, 600, 34, 15, a);
            break;
        case Print::Fish:
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, 260, 470 - k * 2);
                for (double wx = 260; wx < 520; wx += 40)
                    cairo_curve_to(cr, wx + 10, 486, wx + 30, 486, wx + 40, 470);
            }
            stroke(cr, lighter(a, 0.3), 6);
            ellipse(cr, x - 4, y + 10, 42, 24), paint(cr, pal::orange, 4);
            cairo_move_to(cr, x + 34, y + 10), cairo_line_to(cr, x + 62, y + 30), cairo_line_to(cr, x + 62, y - 10);
            cairo_close_path(cr), paint(cr, pal::orange, 4);
            circle(cr, x - 24, y + 16, 6), fill(cr, pal::ink);
            break;
        case Print::Bolt:
            cairo_move_to(cr, x + 10, y + 56);
            cairo_line_to(cr, x - 30, y - 2);
            cairo_line_to(cr, x - 2, y - 2);
            cairo_line_to(cr, x - 14, y - 58);
            cairo_line_to(cr, x + 32, y + 10);
            cairo_line_to(cr, x + 4, y + 10);
            cairo_close_path(cr);
            paint(cr, a, 4);
            break;
        case Print::Rainbow:
            // Five of the six colours are used, red outermost. The radii 76, 64, 52, 40 and 28
            // shrink by 12, the same as the stroke width, so the bands touch without gaps. Change
            // both numbers together.
            for (int k = 0; k < 5; ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y - 30, 76 - k * 12, 0, M_PI);
                stroke(cr, kRainbow[k], 12);
            }
            cloud(cr, x - 66, y - 34, 16, a), cloud(cr, x + 66, y - 34, 16, a);
            break;
        case Print::Polo:
            line(cr, x, 590, x, 520, darker(t.c, 0.75), 5);
            for (int k = 0; k < 3; ++k) circle(cr, x + 10, 576 - k * 22, 6), paint(cr, a, 2);
            roundRect(cr, x + 30, 500, 44, 40, 8), paint(cr, lighter(t.c, 0.3), 3);
            line(cr, x + 30, 532, x + 74, 532, darker(t.c, 0.75), 4);
            break;
        case Print::Gingham:
            // Bars half a step wide are laid both ways with an alpha of 0.55. Where they cross,
            // the coverage builds up to 1 - 0.45 * 0.45, about 0.8, which gives the check its
            // third and lightest tone.
            stripes(cr, 380, 700, 32, 16, a, 0.55);
            columns(cr, 180, 600, 32, 16, a, 0.55);
            break;
        case Print::Clouds:
            cloud(cr, x - 40, y + 30, 18, a), cloud(cr, x + 44, y - 6, 20, a), cloud(cr, x - 50, y - 46, 14, a);
            cloud(cr, x + 100, y + 50, 14, a), cloud(cr, x - 104, y + 60, 12, a);
            break;
        case Print::Moon:
            circle(cr, x, y + 4, 34), fill(cr, a);
            // The crescent is what remains of the first disc after a smaller one in the shirt's
            // own colour, shifted by (16, 10), covers the rest. This works because the cloth
            // behind it is one flat colour. The stars follow so that this disc cannot hide them.
            circle(cr, x + 16, y + 14, 30), fill(cr, t.c);
            for (auto [sx, sy, r] : {std::tuple{x + 44.0, y - 30.0, 10.0}, {x - 50, y + 44, 8}, {x + 60, y + 40, 7},
                                     {x - 70, y - 20, 9}, {x + 100, y - 10, 7}})
                star(cr, sx, sy, r, r * 0.45, 5, 180), fill(cr, a);
            break;
        case Print::One:
            circle(cr, x, y, 46), paint(cr, a, 4);
            cairo_move_to(cr, x - 18, y + 18), cairo_line_to(cr, x + 4, y + 34), cairo_line_to(cr, x + 4, y - 26);
            stroke(cr, t.c, 14);
            line(cr, x - 16, y - 28, x + 24, y - 28, t.c, 12);
            break;
        case Print::Bear:
            // The ears go first, so the face disc covers their inner parts and they seem to grow
            // from behind it.
            circle(cr, x - 34, y + 34, 16), paint(cr, a, 4);
            circle(cr, x + 34, y + 34, 16), paint(cr, a, 4);
            circle(cr, x, y, 42), paint(cr, a, 4);
            ellipse(cr, x, y - 14, 18, 14), fill(cr, lighter(a, 0.55));
            circle(cr, x - 15, y + 10, 6), circle(cr, x + 15, y + 10, 6), fill(cr, pal::ink);
            ellipse(cr, x, y - 8, 7, 5), fill(cr, pal::ink);
            break;
        case Print::Zigzag:
            // The loop variable hides the function band inside this case. Row 0 takes the accent
            // and row 1 is pink, 56 units higher; the corners lie 24 units apart and swing 16
            // above and below the row's line.
            for (int band = 0; band < 2; ++band) {
                const double by = 500 + band * 56;
                cairo_move_to(cr, 240, by);
                for (int k = 0; k < 12; ++k) cairo_line_to(cr, 260 + k * 24, by + (k % 2 ? -16 : 16));
                stroke(cr, band ? pal::pink : a, 10);
            }
            break;
        case Print::Flowers:
            flower(cr, x - 44, y + 30, 12, pal::white), flower(cr, x + 40, y - 10, 14, a);
            flower(cr, x - 20, y - 50, 10, a), flower(cr, x + 84, y + 50, 10, pal::white);
            flower(cr, x - 92, y - 20, 11, pal::white);
            break;
        case Print::Tiger:
            // Six pairs of stripes, 34 units apart from y 430 up. Each is 16 high at its blunt
            // end, 130 units off the centre line and outside the torso, and tapers to a point 40
            // units off it, so the mask makes the stripes appear to wrap round from the back.
            for (int k = 0; k < 6; ++k) {
                const double sy = 430 + k * 34;
                for (int s : {-1, 1}) {
                    cairo_move_to(cr, x + s * 130, sy + 10);
                    cairo_curve_to(cr, x + s * 90, sy + 16, x + s * 60, sy + 4, x + s * 40, sy - 4);
                    cairo_curve_to(cr, x + s * 62, sy - 6, x + s * 92, sy - 8, x + s * 130, sy - 6);
                    cairo_close_path(cr), fill(cr, a);
                }
            }
            break;
        case Print::RainbowStripes:
            // Twelve bands of 26 units fill y 380 to 692 without gaps, two full runs through the
            // six colours, so sleeves and body share the same bands.
            for (int k = 0; k < 12; ++k) cairo_rectangle(cr, 150, 380 + k * 26, 480, 26), fill(cr, kRainbow[k % 6]);
            break;
    }
}

// Collects the outline pieces for the row's sleeve type, lets garment paint them as one piece,
// then adds what lies on top. i counts from 1: 20 is the last row and 21 wraps back to the first.
// 0 would give index -1, so callers have to start at 1.
void shirt(cairo_t* cr, int i) {
    const Top& t = kTops[(i - 1) % 20];
    std::vector<Shape> shapes;
    // The loop variable has to stay a reference. The lambdas keep a reference to it and run after
    // the loop has ended, which is valid because it names an element of the constant array kArms.
    // A copy per pass would be gone by then.
    for (const Seg& arm : kArms) {
        if (t.sleeve == Sleeve::Short)
            shapes.push_back([&arm](cairo_t* c) { tube(c, arm, -0.1, 0.5, kArmW + 20, kArmW + 26); });
        // The sleeve stops at 0.74 of the arm, leaving the wrist and hand bare, and is 64 wide at
        // the shoulder and 62 at the cuff, over an arm of 50.
        if (t.sleeve == Sleeve::Long)
            shapes.push_back([&arm](cairo_t* c) { tube(c, arm, -0.1, 0.74, kArmW + 14, kArmW + 12); });
        if (t.sleeve == Sleeve::Puff)
            shapes.push_back([&arm](cairo_t* c) { circle(c, arm.xAt(0.16), arm.yAt(0.16), 40); });
    }
    // The tank shape replaces the torso and stands alone; the other sleeve types have two sleeve
    // pieces that overlap the wider torso and merge with it.
    if (t.sleeve == Sleeve::None)
        shapes.push_back([](cairo_t* c) { tankPath(c); });
    else
        shapes.push_back([](cairo_t* c) { torsoPath(c, 6); });
    // the hem tucks into the trousers
    cairo_save(cr);
    // With y pointing up, this keeps what lies above 414. The hem's outline is cut away with the
    // cloth, so no line shows there. Waists on the trousers and the skirt reach up to 466, which
    // leaves 52 units of overlap to hide the straight cut.
    cairo_rectangle(cr, 0, 414, 800, 400);
    cairo_clip(cr);
    // The callback captures by reference, which is fine because garment calls it before returning
    // and does not keep it.
    garment(cr, shapes, t.c, [&] {
        topPrint(cr, t);
        if (t.sleeve == Sleeve::Long)
            for (const Seg& arm : kArms) band(cr, arm, 0.68, 12, t.print == Print::RainbowStripes ? pal::white : t.accent);
    });
    cairo_restore(cr);
    if (t.sleeve == Sleeve::Puff)
        for (const Seg& arm : kArms) {
            // cairo_arc joins its start to the current point with a line if there is one. Starting
            // a new sub-path keeps a stray line out of the ring. The ring's radius of 34 stays
            // inside the puff's 40.
            cairo_new_sub_path(cr);
            cairo_arc(cr, arm.xAt(0.16), arm.yAt(0.16), 34, 0, 2 * M_PI);
            stroke(cr, t.accent, 5, 0.8);
        }
}

// ---- trousers

enum class Cut { Shorts, Long, Leggings, Dungarees, DungareeShorts, Skirt, Bloomers };
// Plain and Buttons paint nothing in bottomDeco. The buttons are added by pants once the garment
// is finished, and just for cuts with a bib, so Buttons on another cut would look the same as
// Plain.
enum class Deco { Plain, Patches, Dots, Stars, SideStripe, Checks, Pockets, Stripes, Cord, Hearts, Flowers, Bands, Anchor, Buttons };
struct Bottom {
    Rgb c, accent;
    Cut cut;
    Deco deco;
};
// Numbered like the shirts: picture 1 is the first row, so the order matters. The accent also
// colours the skirt's frill and the buckles of the dungarees, besides the decoration.
const Bottom kBottoms[20] = {
    {pal::blue, pal::white, Cut::Shorts, Deco::Plain},
    {hex(0x1e7a46), pal::white, Cut::Long, Deco::Plain},  // not red: the first shirt is
    {hex(0x4a6fa5), pal::orange, Cut::Long, Deco::Patches},
    {pal::yellow, pal::red, Cut::DungareeShorts, Deco::Buttons},
    {pal::pink, pal::white, Cut::Skirt, Deco::Dots},
    {pal::green, pal::white, Cut::Shorts, Deco::SideStripe},
    {pal::orange, pal::white, Cut::Long, Deco::Dots},
    {pal::purple, pal::yellow, Cut::Leggings, Deco::Stars},
    {hex(0x5a86c8), pal::yellow, Cut::Dungarees, Deco::Pockets},
    {hex(0xc0392b), hex(0x1e7a46), Cut::Shorts, Deco::Checks},
    {hex(0xb5a36a), darker(hex(0xb5a36a), 0.75), Cut::Shorts, Deco::Pockets},
    {pal::sky, pal::white, Cut::Long, Deco::Stripes},
    {pal::brown, darker(pal::brown, 0.7), Cut::Long, Deco::Cord},
    {pal::rose, pal::red, Cut::Bloomers, Deco::Hearts},
    {pal::green, pal::yellow, Cut::Dungarees, Deco::Flowers},
    {pal::ink, pal::white, Cut::Long, Deco::SideStripe},
    {pal::lime, pal::pink, Cut::Shorts, Deco::Flowers},
    {hex(0x3a8ee0), pal::yellow, Cut::DungareeShorts, Deco::Buttons},  // blue beside the red shirts
    {pal::white, pal::white, Cut::Leggings, Deco::Bands},
    {pal::white, pal::navy, Cut::Shorts, Deco::Anchor},
};

// Where the hem lies, as a fraction of the way from hip to ankle. A leg is about 148 units long,
// so long trousers end after 127 units and shorts after 71. The same value places the ankle band
// and the lace, which therefore move with the hem. The default serves both kinds of shorts; a
// skirt has no leg tubes.
double legEnd(Cut cut) {
    switch (cut) {
        case Cut::Long:
        case Cut::Dungarees:
            return 0.86;
        case Cut::Leggings:
            return 0.9;
        case Cut::Bloomers:
            return 0.3;
        default:
            return 0.48;
    }
}

// Width at the top of a trouser leg, over a bare leg of 70: leggings come to 78, long trousers to
// 84, shorts to 96 and bloomers to 104. pants widens the hem by another 4.
double legWidth(Cut cut) {
    switch (cut) {
        case Cut::Leggings:
            return kLegW + 8;
        case Cut::Bloomers:
            return kLegW + 34;
        case Cut::Long:
        case Cut::Dungarees:
            return kLegW + 14;
        default:
            return kLegW + 26;
    }
}

// The one test for a bib. It decides on the bib piece, the straps, the waistband and the place of
// pockets and flowers, so a new cut with a bib must be listed here.
bool hasBib(Cut cut) {
    return cut == Cut::Dungarees || cut == Cut::DungareeShorts;
}

// The waist is 200 wide at y 466 and flares to 300 at y 372. The hem runs from right to left in
// six scallops of 50 units, which add up to exactly those 300, and closing the path draws the left
// side.
void skirtPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kCx - 100, 466);
    cairo_line_to(cr, kCx + 100, 466);
    cairo_line_to(cr, kCx + 150, 372);
    for (int k = 0; k < 6; ++k) {
        const double x0 = kCx + 150 - k * 50;
        cairo_curve_to(cr, x0 - 10, 350, x0 - 40, 350, x0 - 50, 372);
    }
    cairo_close_path(cr);
}

// Like topPrint, this paints into the layer that garment masks, so patterns may be larger than the
// cloth. Details that must lie over the outline or the waistband are left to pants.
void bottomDeco(cairo_t* cr, const Bottom& b) {
    const Rgb a = b.accent;
    switch (b.deco) {
        case Deco::Plain:
            break;
        case Deco::Patches:
            for (int s : {-1, 1}) {
                const Seg& leg = kLegs[s < 0 ? 0 : 1];
                roundRect(cr, leg.xAt(0.5) - 18, leg.yAt(0.5) - 16, 36, 32, 8), paint(cr, a, 3);
                double dash[] = {6, 5};
                cairo_set_dash(cr, dash, 2, 0);
                roundRect(cr, leg.xAt(0.5) - 13, leg.yAt(0.5) - 11, 26, 22, 5), stroke(cr, pal::white, 2);
                // The dash pattern stays set on the context. Without this reset the second patch's
                // border and the seam below would come out dashed as well.
                cairo_set_dash(cr, nullptr, 0, 0);
            }
            line(cr, kCx, 460, kCx, 400, darker(b.c, 0.8), 4);
            break;
        case Deco::Dots:
            dots(cr, 200, 260, 580, 560, 30, 7, a);
            break;
        case Deco::Stars:
            // The row's parity comes from y / 40 cut to a whole number: 260 gives 6 and no shift,
            // 300 gives 7 and a shift of 20, 340 gives 8 and none again. A different row step
            // needs the same change in the divisor.
            for (double y = 260; y < 560; y += 40)
                for (double x = 210 + ((int)(y / 40) % 2) * 20; x < 580; x += 40) star(cr, x, y, 10, 4.5, 5, 180), fill(cr, a);
            break;
        case Deco::SideStripe:
            for (int s : {0, 1}) {
                const Seg& leg = kLegs[s];
                // Moves the stripe to the outer side of its leg: left for the first, right for the
                // second. It starts 40 units above the hip so that it runs up into the waist.
                const double off = s ? 30 : -30;
                line(cr, leg.x1 + off, leg.y1 + 40, leg.x2 + off * 0.9, leg.y2, a, 8);
            }
            break;
        case Deco::Checks:
            for (double y = 250; y < 560; y += 28) cairo_rectangle(cr, 150, y, 480, 10), fill(cr, a, 0.8);
            for (double x = 180; x < 600; x += 28) cairo_rectangle(cr, x, 240, 10, 330), fill(cr, a, 0.8);
            // The first bars cover 10 units, such as 250 to 260. These thin lines start at 262, so
            // each one runs 2 units above a bar and keeps the same step of 28.
            for (double y = 262; y < 560; y += 28) cairo_rectangle(cr, 150, y, 480, 2), fill(cr, pal::yellow, 0.9);
            break;
        case Deco::Pockets:
            // A bib carries a single pocket on the chest. Other cuts get one on each thigh at 0.3
            // of the leg, which lies above the hem of the shorts at 0.48.
            if (hasBib(b.cut)) {
                roundRect(cr, kCx - 26, 486, 52, 36, 8), paint(cr, lighter(b.c, 0.25), 3);
            } else {
                for (int s : {0, 1}) {
                    const Seg& leg = kLegs[s];
                    roundRect(cr, leg.xAt(0.3) - 20, leg.yAt(0.3) - 20, 40, 34, 6), paint(cr, a, 3);
                    line(cr, leg.xAt(0.3) - 20, leg.yAt(0.3) + 6, leg.xAt(0.3) + 20, leg.yAt(0.3) + 6, darker(a, 0.8), 3);
                }
            }
            break;
        case Deco::Stripes:
            stripes(cr, 250, 560, 28, 13, a);
            break;
        case Deco::Cord:
            columns(cr, 180, 600, 14, 5, a, 0.7);
            break;
        case Deco::Hearts:
            // Rows are staggered as for the stars, with y / 38: the rows at 380, 418 and 456 give
            // 10, 11 and 12, so the middle one is shifted by 24, half of the 48 between hearts.
            for (double y = 380; y < 470; y += 38)
                for (double x = 300 + ((int)(y / 38) % 2) * 24; x < 500; x += 48) heart(cr, x, y, 16, true), fill(cr, a);
            break;
        case Deco::Flowers:
            if (hasBib(b.cut))
                flower(cr, kCx, 504, 12, a);
            else
                for (auto [x, y] : {std::pair{310.0, 400.0}, {450.0, 430.0}, {380.0, 440.0}, {300.0, 350.0}, {478.0, 360.0}})
                    flower(cr, x, y, 11, a);
            break;
        case Deco::Bands:
            // Fourteen bands of 24 units fill y 250 to 586, from below the hem to above the waist,
            // starting again at red after six.
            for (int k = 0; k < 14; ++k) cairo_rectangle(cr, 150, 250 + k * 24, 480, 24), fill(cr, kRainbow[k % 6]);
            break;
        // The braces give x and y a scope of their own. Without them the jump to the next case
        // label would cross their initialisation, which C++ does not allow.
        case Deco::Anchor: {
            const double x = kCx + 52, y = 410;
            line(cr, x, y + 20, x, y - 18, a, 6);
            line(cr, x - 12, y + 10, x + 12, y + 10, a, 5);
            // From pi to 2 pi the arc passes through 3 pi / 2, the lowest point with y up, so it
            // forms the curved arms at the foot of the anchor.
            cairo_new_sub_path(cr), cairo_arc(cr, x, y - 4, 16, M_PI, 2 * M_PI), stroke(cr, a, 5);
            circle(cr, x, y + 24, 5), stroke(cr, a, 3);
            for (int k = 0; k < 2; ++k) circle(cr, kCx - 40 + k * 22, 436, 5), fill(cr, a);
            break;
        }
        case Deco::Buttons:
            break;
    }
}

// Builds the legs, hips and bib as one garment with its decoration, then paints frill, waistband,
// straps, buttons and lace on top. These come after garment because they need outlines of their
// own or reach past the cloth. i counts from 1 and wraps after 20, as in shirt.
void pants(cairo_t* cr, int i) {
    const Bottom& b = kBottoms[(i - 1) % 20];
    std::vector<Shape> shapes;
    const double end = legEnd(b.cut), w = legWidth(b.cut);
    if (b.cut == Cut::Skirt) {
        shapes.push_back([](cairo_t* c) { skirtPath(c); });
    } else {
        // The tubes start at -0.1, about y 440, inside the hip block that spans y 386 to 466, so
        // their upper edges vanish in the union. leg refers to an element of kLegs and may be
        // captured by reference; end and w are copied.
        for (const Seg& leg : kLegs) shapes.push_back([&leg, end, w](cairo_t* c) { tube(c, leg, -0.1, end, w, w + 4); });
        shapes.push_back([](cairo_t* c) { roundRect(c, kCx - 102, 386, 204, 80, 30); });
    }
    // The bib starts at y 440, 26 units below the top of the hip block, so the two overlap and
    // share one outline.
    if (hasBib(b.cut)) shapes.push_back([](cairo_t* c) { roundRect(c, kCx - 58, 440, 116, 104, 16); });
    // The banded leggings have a white base, and a darker white would be a dull grey, so their
    // trim is purple. Other trousers take a darker tone of their own colour.
    const Rgb trim = b.deco == Deco::Bands ? pal::purple : darker(b.c, 0.82);
    garment(cr, shapes, b.c, [&] {
        bottomDeco(cr, b);
        // The band is centred about 6 units before the hem and is 14 wide, so it reaches the edge
        // and the mask gives it the hem's curve.
        if (b.cut == Cut::Long || b.cut == Cut::Dungarees)
            for (const Seg& leg : kLegs) band(cr, leg, end - 0.04, 14, trim);
    });

    // Drawn unmasked over the finished skirt, so it has to fit by itself: five arcs of 44.8 units
    // make 224, from -112 to +112, and the skirt is about 114 to each side at this height.
    if (b.cut == Cut::Skirt) {
        // a second, lighter frill under the waist
        cairo_move_to(cr, kCx - 112, 440);
        for (int k = 0; k < 5; ++k) {
            const double x0 = kCx - 112 + k * 44.8;
            cairo_curve_to(cr, x0 + 8, 424, x0 + 36, 424, x0 + 44.8, 440);
        }
        stroke(cr, b.accent, 6);
    }
    // Covers the top 18 units of the hip block and hides the print there. With a bib it is left
    // out, since it would cut across the join between bib and trousers.
    if (!hasBib(b.cut)) roundRect(cr, kCx - 102, 448, 204, 18, 8), paint(cr, trim, 3);
    if (hasBib(b.cut)) {
        for (int s : {-1, 1}) {
            // The straps start at y 536, just under the bib's top edge at 544, and spread towards
            // the shoulders. The buckles come afterwards to cover the straps' lower ends.
            line(cr, kCx + s * 48, 536, kCx + s * 66, 612, darker(b.c, 0.9), 16);
            circle(cr, kCx + s * 44, 530, 8), paint(cr, b.accent, 3);
        }
        if (b.deco == Deco::Buttons)
            for (int s : {-1, 1}) circle(cr, kCx + s * 30, 420, 7), paint(cr, b.accent, 2);
    }
    if (b.cut == Cut::Bloomers)
        for (const Seg& leg : kLegs) {
            // a lace frill along the hem
            const double len = std::hypot(leg.x2 - leg.x1, leg.y2 - leg.y1);
            // The normal of the leg, worked out as in tube, so that the lace follows the slanted
            // hem. Seven circles 15 apart with radius 9 reach 54 units to each side, exactly half
            // of the bloomers' hem width of 108.
            const double nx = -(leg.y2 - leg.y1) / len, ny = (leg.x2 - leg.x1) / len;
            for (int k = -3; k <= 3; ++k)
                circle(cr, leg.xAt(end) + nx * k * 15, leg.yAt(end) + ny * k * 15, 9), paint(cr, pal::white, 2);
        }
}

// ---- glasses, over the eyes at (351, 706) and (439, 706)

void glasses(cairo_t* cr, int i) {
    // The lens centres lie 44 units to each side of x 395, the same centres that the open-eye
    // picture uses. Move both together.
    const double ly = 706, lx = 351, rx = 439;
    // temples to the ears and the bridge between the lenses
    auto frame = [&](Rgb c, double lw, double gap) {
        // gap is the distance from a lens centre at which the bridge and temples begin. It is
        // slightly smaller than the lens, 30 against a radius of 32 for the round pair, and the
        // lenses are painted afterwards, so they cover the line ends and no gap opens.
        line(cr, lx + gap, ly + 4, rx - gap, ly + 4, c, lw);
        line(cr, lx - gap - 2, ly + 4, lx - 100, ly + 14, c, lw);
        line(cr, rx + gap + 2, ly + 4, rx + 100, ly + 14, c, lw);
    };
    switch (i) {
        case 1:  // round red frames, clear
            frame(pal::red, 7, 30);
            for (double x : {lx, rx})
                circle(cr, x, ly, 32), fill(cr, pal::glass, 0.35), circle(cr, x, ly, 32), stroke(cr, pal::red, 8);
            break;
        case 2:  // party stars
            frame(pal::orange, 7, 30);
            for (double x : {lx, rx}) star(cr, x, ly, 44, 22, 5, 180), paint(cr, pal::yellow, 5, 0.9);
            break;
        case 3:  // hearts
            frame(pal::pink, 7, 30);
            for (double x : {lx, rx}) heart(cr, x, ly - 6, 40, true), paint(cr, pal::pink, 5, 0.85);
            break;
        case 4:  // black sunglasses
            frame(pal::ink, 8, 34);
            for (double x : {lx, rx}) roundRect(cr, x - 38, ly - 24, 76, 46, 16), paint(cr, pal::ink, 4, 0.95);
            for (double x : {lx, rx}) line(cr, x - 22, ly + 12, x - 6, ly + 12, pal::white, 5);
            break;
        case 5:  // blue ovals, yellow rims
            frame(pal::yellow, 7, 34);
            for (double x : {lx, rx}) ellipse(cr, x, ly - 2, 38, 28), paint(cr, hex(0x6fa8dc), 6, 0.75);
            break;
        case 6:  // purple cat eyes
            frame(pal::purple, 7, 34);
            for (double x : {lx, rx}) {
                // Mirrors the lens so that the raised tip points outwards: 351 is left of the
                // centre line and gives -1, 439 gives +1.
                const double s = x < kCx ? -1 : 1;
                cairo_move_to(cr, x - s * 34, ly + 2);
                cairo_curve_to(cr, x - s * 30, ly - 26, x + s * 30, ly - 26, x + s * 40, ly + 6);
                cairo_line_to(cr, x + s * 50, ly + 28);
                cairo_curve_to(cr, x + s * 20, ly + 22, x - s * 20, ly + 22, x - s * 34, ly + 2);
                cairo_close_path(cr);
                paint(cr, pal::purple, 4, 0.85);
            }
            break;
        case 7:  // orange ski goggles with a strap
            line(cr, lx - 40, ly, lx - 104, ly + 8, pal::ink, 12);
            line(cr, rx + 40, ly, rx + 104, ly + 8, pal::ink, 12);
            // One pane spans both eyes, 188 units wide, so there is no bridge to draw. The strap
            // takes the place of the temples, and the pane covers its inner ends.
            roundRect(cr, lx - 50, ly - 30, rx - lx + 100, 62, 30), paint(cr, pal::orange, 5);
            roundRect(cr, lx - 38, ly - 20, rx - lx + 76, 42, 20), paint(cr, hex(0x7fd3ff), 3, 0.85);
            shine(cr, lx - 6, ly + 8, 26, 6, 0.6);
            break;
        case 8:  // 3-D glasses, one red and one blue lens
            frame(pal::white, 8, 34);
            roundRect(cr, lx - 36, ly - 22, 72, 44, 8), paint(cr, pal::red, 5, 0.7);
            roundRect(cr, rx - 36, ly - 22, 72, 44, 8), paint(cr, pal::blue, 5, 0.7);
            break;
        // Number 9 lands here, and so does any number without a case of its own. The petals sit 60
        // degrees apart, and the half-clear lens goes over their inner parts.
        default:  // green flowers
            frame(pal::green, 7, 34);
            for (double x : {lx, rx}) {
                for (int k = 0; k < 6; ++k) {
                    const double a = k * M_PI / 3;
                    circle(cr, x + std::cos(a) * 28, ly + std::sin(a) * 28, 14), paint(cr, pal::lime, 3);
                }
                circle(cr, x, ly, 24), paint(cr, pal::glass, 3, 0.5);
            }
            break;
    }
}

// ---- toys, in the toy's own centred space; the right hand grips at kGrip

// Fingers closed round whatever the hand holds.
void fingers(cairo_t* cr) {
    // Three fingers, 11 units apart from top to bottom, just right of the grip point. They must be
    // painted after the toy to look closed round it.
    for (int k = 0; k < 3; ++k) {
        ellipse(cr, kGripX + 10, kGripY + 12 - k * 11, 11, 7);
        paint(cr, pal::skin, 3);
    }
}

// Handles, strings and the teddy's paw start from the grip point and follow it. The other parts
// have fixed coordinates, so a change of the grip means checking every toy by eye. held is false
// for the button, where no hand is shown.
void toy(cairo_t* cr, int i, bool held = true) {
    const double gx = kGripX, gy = kGripY;
    switch (i) {
        case 1:  // teddy, held by its paw
            // The paw that the baby holds runs from the grip into the body. It is drawn first, so
            // the body covers its inner end.
            limb(cr, gx + 4, gy + 4, 20, 0, 20, pal::brown);
            for (int s : {-1, 1}) circle(cr, 18 + s * 20, -40, 13), paint(cr, pal::brown, 3);
            ellipse(cr, 18, -8, 30, 32), paint(cr, pal::brown, 4);
            ellipse(cr, 18, -12, 16, 18), fill(cr, lighter(pal::brown, 0.4));
            limb(cr, 40, 4, 52, -18, 20, pal::brown);
            for (int s : {-1, 1}) circle(cr, 18 + s * 20, 54, 11), paint(cr, pal::brown, 3);
            circle(cr, 18, 34, 26), paint(cr, pal::brown, 4);
            ellipse(cr, 18, 26, 12, 9), fill(cr, pal::wood);
            circle(cr, 9, 40, 4), circle(cr, 27, 40, 4), fill(cr, pal::ink);
            ellipse(cr, 18, 29, 5, 4), fill(cr, pal::ink);
            // The four corners are joined so that the outline crosses itself in the middle, which
            // fills as the two triangles of a bow.
            cairo_move_to(cr, 4, 12), cairo_line_to(cr, 32, 4), cairo_line_to(cr, 32, 16), cairo_line_to(cr, 4, 4);
            cairo_close_path(cr), paint(cr, pal::red, 2);
            break;
        case 2:  // rattle
            // The stick starts beyond the grip on the lower left and passes within about 2 units
            // of it, so it seems to run through the closed hand. The wand and the lollipop are
            // placed in the same way.
            line(cr, gx - 28, gy - 28, 12, 14, pal::pink, 14);
            circle(cr, gx - 32, gy - 32, 12), stroke(cr, pal::pink, 7);
            circle(cr, 22, 26, 34), paint(cr, pal::yellow, 4);
            for (int k = 0; k < 6; ++k) circle(cr, 22 + std::cos(k * 1.05) * 20, 26 + std::sin(k * 1.05) * 20, 6), fill(cr, pal::red);
            shine(cr, 12, 40, 10, 6);
            break;
        case 3:  // rubber duck
            ellipse(cr, 14, -4, 46, 30), paint(cr, pal::yellow, 4);
            cairo_move_to(cr, -32, 6), cairo_line_to(cr, -46, 24), cairo_line_to(cr, -24, 16), paint(cr, pal::yellow, 3);
            circle(cr, 30, 36, 24), paint(cr, pal::yellow, 4);
            ellipse(cr, 58, 32, 14, 7), paint(cr, pal::orange, 3);
            circle(cr, 36, 44, 5), fill(cr, pal::ink);
            cairo_move_to(cr, -4, 4), cairo_curve_to(cr, 8, -16, 28, -14, 36, 0), stroke(cr, darker(pal::yellow, 0.8), 5);
            break;
        case 4:  // beach ball
            circle(cr, 12, 10, 48), paint(cr, pal::white, 4);
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                // The wedges have radius 60, larger than the ball's 48, and the clip gives them
                // its round edge. Clips can only shrink, so save and restore lift this one before
                // the next wedge. Each wedge covers 60 of every 120 degrees, with white between.
                circle(cr, 12, 10, 48), cairo_clip(cr);
                const double a = k * 2 * M_PI / 3;
                cairo_move_to(cr, 12, 10);
                cairo_arc(cr, 12, 10, 60, a, a + M_PI / 3);
                cairo_close_path(cr);
                fill(cr, k == 0 ? pal::red : k == 1 ? pal::blue : pal::yellow);
                cairo_restore(cr);
            }
            circle(cr, 12, 10, 10), paint(cr, pal::white, 2);
            shine(cr, -4, 34, 14, 8, 0.5);
            break;
        case 5:  // toy car
            roundRect(cr, -44, -16, 112, 34, 14), paint(cr, pal::orange, 4);
            roundRect(cr, -18, 12, 64, 32, 14), paint(cr, pal::orange, 4);
            roundRect(cr, -10, 18, 22, 20, 6), fill(cr, pal::glass);
            roundRect(cr, 18, 18, 22, 20, 6), fill(cr, pal::glass);
            for (double x : {-18.0, 44.0}) circle(cr, x, -18, 15), paint(cr, pal::ink, 3), circle(cr, x, -18, 6), fill(cr, pal::silver);
            circle(cr, 62, 0, 5), fill(cr, pal::yellow);
            break;
        case 6:  // magic wand
            line(cr, gx - 30, gy - 34, 14, 22, pal::purple, 10);
            star(cr, 20, 30, 38, 16, 5, 180), paint(cr, pal::yellow, 4);
            drawSparkle(cr, 56, 58, 8, pal::white);
            drawSparkle(cr, -10, 50, 6, pal::yellow);
            break;
        case 7:  // balloon on its string
            cairo_move_to(cr, gx, gy - 30);
            // The string ends at (8, -8), inside the balloon, which is painted next and hides the
            // end.
            cairo_curve_to(cr, gx + 10, gy - 8, gx - 10, gy + 10, 8, -8);
            stroke(cr, pal::ink, 3);
            ellipse(cr, 14, 26, 34, 40), paint(cr, pal::teal, 4);
            cairo_move_to(cr, 8, -16), cairo_line_to(cr, 20, -16), cairo_line_to(cr, 14, -10), paint(cr, pal::teal, 2);
            shine(cr, 2, 40, 8, 14, 0.5);
            break;
        case 8:  // letter block
            cairo_move_to(cr, -28, 30), cairo_line_to(cr, -10, 46), cairo_line_to(cr, 62, 46), cairo_line_to(cr, 44, 30);
            cairo_close_path(cr), paint(cr, lighter(pal::blue, 0.3), 4);
            cairo_move_to(cr, 44, 30), cairo_line_to(cr, 62, 46), cairo_line_to(cr, 62, -26), cairo_line_to(cr, 44, -42);
            cairo_close_path(cr), paint(cr, darker(pal::blue, 0.85), 4);
            // The front goes on after the top and side faces. These repeat the front's edges
            // shifted by (18, 16), so a change of the block's size has to be made in all three.
            roundRect(cr, -28, -42, 72, 72, 8), paint(cr, pal::blue, 4);
            line(cr, -14, -28, 8, 18, pal::white, 9), line(cr, 8, 18, 30, -28, pal::white, 9);
            line(cr, -4, -8, 20, -8, pal::white, 8);
            break;
        case 9:  // lollipop
            line(cr, gx - 26, gy - 30, 14, 16, pal::white, 9);
            circle(cr, 20, 24, 36), paint(cr, pal::pink, 4);
            cairo_move_to(cr, 20, 24);
            // The distance from the centre grows by 2.4 per radian. Two turns end at a radius of
            // about 30, which keeps the swirl inside the candy's 36.
            for (double a = 0; a < 4 * M_PI; a += 0.2) cairo_line_to(cr, 20 + std::cos(a) * a * 2.4, 24 + std::sin(a) * a * 2.4);
            stroke(cr, pal::white, 6);
            break;
        // The drawing for number 10, and for any number without a case above.
        default:  // little dinosaur
            cairo_move_to(cr, -20, -10), cairo_curve_to(cr, -44, -8, -56, 8, -62, 24), cairo_curve_to(cr, -46, 4, -30, 0, -16, 4);
            paint(cr, pal::green, 4);
            ellipse(cr, 8, -6, 38, 28), paint(cr, pal::green, 4);
            limb(cr, 30, 8, 40, 36, 24, pal::green);
            ellipse(cr, 50, 44, 22, 15), paint(cr, pal::green, 4);
            circle(cr, 54, 50, 4), fill(cr, pal::ink);
            for (int k = 0; k < 4; ++k) {
                const double x = -14 + k * 14;
                cairo_move_to(cr, x - 7, 18 - k), cairo_line_to(cr, x, 32 - k), cairo_line_to(cr, x + 7, 18 - k);
                paint(cr, pal::yellow, 2);
            }
            for (double x : {-8.0, 22.0}) limb(cr, x, -26, x, -40, 14, pal::green);
            break;
    }
    if (held) fingers(cr);
}

// ---- the baby

void babyBody(cairo_t* cr) {
    // Limbs come before the torso, which covers their round ends at shoulder and hip; the nappy
    // then goes over the torso. Clothes are cut to the same joints, so this picture and the
    // garments fit only while all of them use kArms and kLegs.
    for (const Seg& leg : kLegs) {
        limb(cr, leg.x1, leg.y1, leg.x2, leg.y2, kLegW, pal::skin);
        const double s = leg.x2 < kCx ? -1 : 1;
        // the feet point out to the sides, toes at their outer ends
        cairo_save(cr);
        // The foot is drawn in a space of its own, with the ankle's offset as origin. A turn of
        // 0.35, about 20 degrees, with the sign of the side lifts the outer end of both feet.
        cairo_translate(cr, leg.x2 + s * 12, leg.y2 - 12);
        cairo_rotate(cr, s * 0.35);
        ellipse(cr, 0, 0, 38, 22), paint(cr, pal::skin, 4);
        // The toes run down the foot's outer end: the first at (34, 14) with radius 6.5, the last
        // at (25, -13) with 4.7, mirrored by s for the left foot.
        for (int k = 0; k < 4; ++k) circle(cr, s * (34 - k * 3), 14 - k * 9, 6.5 - k * 0.6), paint(cr, pal::skin, 2);
        // Without this the second leg would be drawn in the first foot's turned space.
        cairo_restore(cr);
    }
    // One index picks the arm and its hand, so both arrays must keep the same order.
    for (int a = 0; a < 2; ++a) {
        const Seg& arm = kArms[a];
        limb(cr, arm.x1, arm.y1, arm.x2, arm.y2, kArmW, pal::skin);
        circle(cr, kHandX[a], kHandY[a], 26), paint(cr, pal::skin, 4);
    }
    // the waving hand's fingers
    for (int k = 0; k < 4; ++k) limb(cr, kHandX[0] - 18 + k * 10, kHandY[0] + 16, kHandX[0] - 26 + k * 12, kHandY[0] + 34, 10, pal::skin);
    torsoPath(cr, 0), paint(cr, pal::skin, 4);
    ellipse(cr, kCx, 470, 6, 5), fill(cr, pal::skinTan);
    // nappy (every pair of trousers covers it)
    roundRect(cr, kCx - 94, 392, 188, 64, 26), paint(cr, pal::white, 4);
}


// Icon of a T-shirt, centred on (0, 0), about 84 wide.
void shirtIcon(cairo_t* cr, Rgb c) {
    cairo_move_to(cr, -16, 34);
    cairo_line_to(cr, -42, 22), cairo_line_to(cr, -52, -4), cairo_line_to(cr, -32, -10), cairo_line_to(cr, -28, 4);
    cairo_line_to(cr, -28, -38), cairo_line_to(cr, 28, -38), cairo_line_to(cr, 28, 4), cairo_line_to(cr, 32, -10);
    cairo_line_to(cr, 52, -4), cairo_line_to(cr, 42, 22), cairo_line_to(cr, 16, 34);
    cairo_curve_to(cr, 10, 22, -10, 22, -16, 34);
    cairo_close_path(cr);
    paint(cr, c, 5);
    star(cr, 0, -8, 14, 6, 5, 180), fill(cr, pal::red);
}

// Like the shirt icon, this expects the origin in the middle of the button with y up, which the
// button helper sets up before the icon is drawn.
void trousersIcon(cairo_t* cr, Rgb c) {
    cairo_move_to(cr, -30, 36);
    cairo_line_to(cr, 30, 36), cairo_line_to(cr, 38, -40), cairo_line_to(cr, 10, -40), cairo_line_to(cr, 0, 4);
    cairo_line_to(cr, -10, -40), cairo_line_to(cr, -38, -40);
    cairo_close_path(cr);
    paint(cr, c, 5);
    line(cr, -30, 26, 30, 26, darker(c, 0.75), 4);
}

}  // namespace

// Picks the drawing by name. The four names without an extension stand for numbered sets and pass
// p.index on; the others are single pictures. In the one-line branches the comma makes sure that
// the coordinate space is set before anything is drawn. A name that matches nothing leaves the
// picture untouched.
void dressUpPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "L6_cloths") return p.design(), shirt(cr, p.index);
    if (n == "L6_pants") return p.design(), pants(cr, p.index);
    if (n == "L6_glasses") return p.design(), glasses(cr, p.index);
    if (n == "L6_toy") return centredUp(p), toy(cr, p.index);
    if (n == "L6_baby_body.png") return p.design(), babyBody(cr);
    if (n == "L6_face.png") {
        p.design();
        drawHead(cr, kBaby6Head);
        drawBabyCurl(cr, kBaby6Head);
        return;
    }
    if (n == "L6_eye_brow.png") {
        p.design();
        // raised high in delight
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 391 + s * 62, 738);
            cairo_curve_to(cr, 391 + s * 54, 754, 391 + s * 34, 756, 391 + s * 24, 746);
            stroke(cr, pal::hairBrown, 7);
        }
        return;
    }
    if (n == "L6_mouth.png") {
        centredUp(p);
        // a wide laugh: flat top lip, round open jaw, two little teeth and the tongue
        cairo_move_to(cr, -34, 14);
        cairo_curve_to(cr, -12, 20, 12, 20, 34, 14);
        cairo_curve_to(cr, 32, -14, 14, -24, 0, -24);
        cairo_curve_to(cr, -14, -24, -32, -14, -34, 14);
        cairo_close_path(cr);
        paint(cr, hex(0xb8324a), 4);
        roundRect(cr, -12, 6, 10, 10, 3), fill(cr, pal::white);
        roundRect(cr, 2, 6, 10, 10, 3), fill(cr, pal::white);
        ellipse(cr, 0, -14, 16, 8), fill(cr, pal::pink);
        return;
    }
    if (n == "L6_open_eye.png") {
        p.design();
        drawEyesOpen(cr, 395, 706, 44, 16, pal::hairBrown);
        // laughing cheeks push up the lower lids
        for (int s : {-1, 1}) {
            // A skin-coloured patch over the bottom of each eye. Its curved top reaches y 699 in
            // the middle, 7 units below the eye's centre, so it must be painted after the eyes and
            // in the same skin tone as the face. The darker line then marks its edge.
            cairo_move_to(cr, 395 + s * 44 - 22, 690);
            cairo_curve_to(cr, 395 + s * 44 - 10, 702, 395 + s * 44 + 10, 702, 395 + s * 44 + 22, 690);
            cairo_line_to(cr, 395 + s * 44 + 22, 684);
            cairo_line_to(cr, 395 + s * 44 - 22, 684);
            cairo_close_path(cr);
            fill(cr, pal::skin);
            cairo_move_to(cr, 395 + s * 44 - 18, 693);
            cairo_curve_to(cr, 395 + s * 44 - 8, 702, 395 + s * 44 + 8, 702, 395 + s * 44 + 18, 693);
            stroke(cr, darker(pal::skin, 0.8), 3);
        }
        return;
    }
    if (n == "L6_penal.png") {
        // a wardrobe shelf: the rail the four buttons hang under
        roundRect(cr, 6, 30, p.w - 12, p.h - 36, 40);
        paint(cr, pal::wood, 6);
        // The lighter panel is inset by 18 units at the sides and at the near edge but by 36 at
        // the far one, which leaves a thicker strip of wood there.
        roundRect(cr, 24, 48, p.w - 48, p.h - 90, 30);
        fill(cr, lighter(pal::wood, 0.4));
        return;
    }
    // Paints the disc first and moves the origin to its middle afterwards, so that icons can be
    // drawn round (0, 0). Code after a call to it works in that centred space.
    auto button = [&](Rgb c) {
        roundButton(p, c);
        centredUp(p);
    };
    if (n == "L6_tshirt_btn.png") return button(pal::red), shirtIcon(cr, pal::white);
    if (n == "L6_pants_btn.png") return button(pal::blue), trousersIcon(cr, pal::yellow);
    if (n == "L6_sunglasses_btn.png") {
        button(pal::yellow);
        // The clip is set before the scaling, so its 54 counts in button units. Scaled by 0.6, the
        // temples would reach about 86 units from the middle.
        circle(cr, 0, 0, 54), cairo_clip(cr);  // the temples end at the rim
        cairo_scale(cr, 0.6, 0.6);
        // The last transform applies to the points first: x 395, midway between the lenses, moves
        // to 0 and is then scaled, which puts the lens centres about 26 units to each side.
        cairo_translate(cr, -395, -708);
        glasses(cr, 4);
        return;
    }
    if (n == "L6_toy_btn.png") {
        button(pal::green);
        cairo_scale(cr, 0.78, 0.78);
        // The teddy's head and body are centred on x 18, so this shift brings it to the middle of
        // the button.
        cairo_translate(cr, -18, -4);
        toy(cr, 1, false);
        return;
    }
}

}  // namespace assetgen
