// The level map: a sandy path from the bottom of the map through the six
// level stops to the hospital door at the top, with a landmark beside each
// stop so the way reads as a walk through town.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

// Paints the whole map onto the cairo context of the Pic handed to mapScreen(), in one pass of
// overlapping layers. Constructing a MapPainter turns the stop positions into Bezier legs and
// those into sample points; draw() then paints from back to front. The legs serve the path
// strokes, while the samples place the pebbles and the bridge and keep the greenery off the sand.
// Many places are given as heights from the bottom and flipped by Y() into rows counted downward,
// so a Pt can hold either kind and its user must know which. Landmark positions stand both in
// draw() and in the boxes of free(), and the two must change together.
struct Pt {
    double x, y;
};

// The level buttons' places (design units, y from the map's bottom).
constexpr Pt kStops[6] = {{443, 152}, {429, 386}, {328, 630}, {383, 912}, {387, 1201}, {398, 1491}};
// Both are stroke widths along the same centre line, so the darker edge shows (80 - 64) / 2 = 8
// units on each side of the sand. free() also uses half of kPathEdge as the path's reach.
constexpr double kPathWidth = 64, kPathEdge = 80;
constexpr double kRiverY = 780;  // design height of the river's middle
// The hospital's front, in picture rows (y down): its door opens on the path.
constexpr double kHospitalTop = 18, kHospitalBottom = 192, kHospitalLeft = 204, kHospitalRight = 564;

class MapPainter {
public:
    // buildPath() needs H_ for the flip in Y(), and it runs in the body, after all the members
    // have been initialised.
    explicit MapPainter(const Pic& p) : p_(p), cr_(p.cr), H_(p.h) { buildPath(); }

    // Later calls cover earlier ones, so the order matters: the path crosses the river, the bridge
    // then hides that crossing, and the hospital covers the path's end. The platforms come after
    // the path so that it seems to run under each stop.
    void draw() {
        ground();
        river();
        path();
        bridge();
        hospital();
        ambulance(655, Y(1600));
        house(150, Y(100));
        school(655, Y(318));
        playground(640, Y(605));
        pond(150, Y(950));
        toyShop(648, Y(1150));
        clothesShop(135, Y(1392));
        for (int i = 0; i < 6; ++i) platform(i);
        greenery();
        clouds();
    }

private:
    // Converts a height above the bottom into a picture row. With the sum reversed it is its own
    // inverse, which buildPath() uses to give the door's row as a height.
    double Y(double designY) const { return H_ - designY; }

    // ---- the path

    struct Segment {
        // One cubic Bezier leg in picture rows: it starts at a, ends at b, and is pulled towards
        // c1 and c2 without having to touch them.
        Pt a, c1, c2, b;
    };

    // Joins eight nodes with seven legs and then samples each one. The nodes are heights from the
    // bottom, while segs_ and samples_ hold picture rows, so the flip must happen exactly once,
    // here.
    void buildPath() {
        // The start lies 40 units below the bottom edge, so the path enters the picture already at
        // full width.
        std::vector<Pt> nodes = {{384, -40}};
        for (const Pt& s : kStops) nodes.push_back(s);
        // The height H_ - 192 + 6 flips to row 186, which is 6 rows above the hospital's base, so
        // the building painted later hides the path's end. The 384 is the middle of kHospitalLeft
        // and kHospitalRight, (204 + 564) / 2, and has to follow them if they move.
        nodes.push_back({384, H_ - kHospitalBottom + 6});  // the hospital door
        for (size_t i = 1; i < nodes.size(); ++i) {
            Pt a{nodes[i - 1].x, Y(nodes[i - 1].y)}, b{nodes[i].x, Y(nodes[i].y)};
            // alternate bends make the path wind; the short last leg runs nearly straight
            double bend = (i % 2 ? 170 : -170) * (i + 1 == nodes.size() ? 0.15 : 1);
            // Both control points are shifted sideways by the same bend, at 30% and 70% of the
            // climb. The second leg, from x 443 to x 429, has bend -170, so its controls sit at x
            // 273 and 259 and the curve bows to the left.
            segs_.push_back({a, {a.x + bend, a.y + (b.y - a.y) * 0.3}, {b.x + bend, b.y - (b.y - a.y) * 0.3}, b});
        }
        // Each leg gives 41 points with both ends included, 287 in all. A joint is therefore
        // stored twice in a row, as the end of one leg and the start of the next.
        for (const auto& s : segs_)
            for (int k = 0; k <= 40; ++k) samples_.push_back(at(s, k / 40.0));
    }

    // Evaluates the cubic Bezier at t from 0 to 1. The four weights add up to 1, so t = 0 gives
    // exactly a and t = 1 exactly b.
    static Pt at(const Segment& s, double t) {
        double u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return {a * s.a.x + b * s.c1.x + c * s.c2.x + d * s.b.x, a * s.a.y + b * s.c1.y + c * s.c2.y + d * s.b.y};
    }

    // Only builds the outline; the caller strokes it. One move followed by curves is enough
    // because each leg starts where the one before ended.
    void tracePath() {
        cairo_move_to(cr_, segs_[0].a.x, segs_[0].a.y);
        for (const auto& s : segs_) cairo_curve_to(cr_, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.b.x, s.b.y);
    }

    // Measures to the nearest sample, not to the curve itself, so the result can be slightly too
    // large between two samples. Taking fewer samples per leg would make the clearance in free()
    // less exact.
    double distanceToPath(double x, double y) const {
        double best = 1e9;
        for (const Pt& q : samples_) best = std::min(best, std::hypot(q.x - x, q.y - y));
        return best;
    }

    // The wide dark stroke must come first, since the narrower sand is laid over its middle. The
    // outline is traced afresh for each stroke.
    void path() {
        tracePath();
        stroke(cr_, hex(0xc9a96a), kPathEdge);
        tracePath();
        stroke(cr_, hex(0xf6e3b4), kPathWidth);
        // pebbles along the way
        for (size_t i = 3; i < samples_.size(); i += 7) {
            // The index runs 3, 10, 17 and so on, and i / 7 gives 0, 1, 2, so the pebbles switch
            // sides each time. A pebble's centre is at most about 18.7 from its sample, so with
            // radius 4 it stays within the sand's half width of 32.
            double side = (i / 7) % 2 ? 1 : -1;
            circle(cr_, samples_[i].x + side * 18, samples_[i].y + 5, 4);
            fill(cr_, hex(0xe0c48e));
        }
    }

    // ---- ground, water, sky

    void ground() {
        const double horizon = 236;
        // The sky reaches 10 rows below the horizon, so no gap can open where the grass begins.
        cairo_rectangle(cr_, 0, 0, p_.w, horizon + 10);
        gradient(cr_, 0, hex(0x7fcfff), horizon, hex(0xd4f1ff));
        // far hills behind the hospital
        for (auto [x, r] : {std::pair{60.0, 150.0}, {300.0, 120.0}, {520.0, 160.0}, {760.0, 130.0}}) {
            ellipse(cr_, x, horizon + 20, r, 70);
            fill(cr_, hex(0xa6dcb0));
        }
        // Painted after the hills, so the grass hides their lower parts and leaves only the tops
        // showing above the horizon.
        cairo_rectangle(cr_, 0, horizon, p_.w, H_ - horizon);
        gradient(cr_, horizon, hex(0x9fe09a), H_, hex(0x74cc7c));
        // lighter meadows
        for (int i = 0; i < 7; ++i) {
            ellipse(cr_, (i % 2) ? 620 : 140, horizon + 180 + i * 230, 300, 120);
            fill(cr_, hex(0xb4ea9e), 0.55);
        }
    }

    // Starts a new outline and leaves it open for river() to close. Each 60-unit step has one
    // control 12 above the line and one 12 below, which makes a ripple that returns to the same
    // height. The run starts at x -10 and ends at 840.
    void riverEdge(double offset) {
        cairo_move_to(cr_, -10, Y(kRiverY) + offset);
        for (int x = 0; x <= 780; x += 60)
            cairo_curve_to(cr_, x + 20, Y(kRiverY) + offset - 12, x + 40, Y(kRiverY) + offset + 12, x + 60,
                           Y(kRiverY) + offset);
    }

    void river() {
        riverEdge(-34);
        // Only the upper bank is wavy. These two points form a straight lower bank 34 below the
        // middle, so the band is about 68 high; free() relies on that half height when it keeps 44
        // clear.
        cairo_line_to(cr_, 790, Y(kRiverY) + 34);
        cairo_line_to(cr_, -10, Y(kRiverY) + 34);
        cairo_close_path(cr_);
        paint(cr_, hex(0x6cc8f0), 6);
        for (int i = 0; i < 9; ++i) {
            double x = 30 + i * 88, y = Y(kRiverY) + ((i % 2) ? 8 : -10);
            cairo_move_to(cr_, x, y);
            cairo_curve_to(cr_, x + 10, y - 6, x + 24, y - 6, x + 34, y);
            stroke(cr_, pal::white, 4, 0.7);
        }
    }

    void bridge() {
        // where the path crosses the river, a wooden bridge along the path
        Pt best = samples_[0], next = samples_[1];
        // Finds the sample whose row is nearest the river's middle and keeps its successor for the
        // direction. The river at 780 lies between the stops at 630 and 912, so the match falls
        // inside a leg. Close to a joint the two could be the same stored point, which gives no
        // direction, so keep the river away from the stops.
        for (size_t i = 0; i + 1 < samples_.size(); ++i)
            if (std::abs(samples_[i].y - Y(kRiverY)) < std::abs(best.y - Y(kRiverY)))
                best = samples_[i], next = samples_[i + 1];
        cairo_save(cr_);
        cairo_translate(cr_, best.x, best.y);
        // The bridge is drawn upright around the origin, while a path going straight up has an
        // angle of -90 degrees. Adding 90 makes that case no rotation at all, and a slanted path
        // tilts the bridge by its lean.
        cairo_rotate(cr_, std::atan2(next.y - best.y, next.x - best.x) + M_PI / 2);
        // The deck is 96 wide, so it covers the 80-wide path edge, and 116 long, so it reaches
        // past both banks of the river.
        roundRect(cr_, -48, -58, 96, 116, 8);
        paint(cr_, pal::wood, 5);
        for (int k = 0; k < 6; ++k) line(cr_, -44, -46 + k * 19, 44, -46 + k * 19, darker(pal::wood, 0.8), 3);
        for (int s : {-1, 1}) {
            line(cr_, s * 52, -62, s * 52, 62, pal::brown, 9);
            for (int k = 0; k < 3; ++k) circle(cr_, s * 52, -56 + k * 56, 8), paint(cr_, pal::brown, 3);
        }
        // Drops the shift and rotation; without this everything drawn afterwards would be placed
        // relative to the bridge.
        cairo_restore(cr_);
    }

    void clouds() {
        for (auto [x, y, s] : {std::tuple{82.0, 60.0, 1.0}, {690.0, 42.0, 0.9}}) {
            // The comparison k == 1 counts as 0 or 1, so only the middle puff is raised.
            for (int k = 0; k < 3; ++k)
                circle(cr_, x + (k - 1) * 34 * s, y - (k == 1) * 16 * s, 30 * s), fill(cr_, pal::white, 0.95);
        }
        // birds
        for (auto [x, y] : {std::pair{150.0, 120.0}, {180.0, 104.0}, {600.0, 92.0}}) {
            cairo_move_to(cr_, x - 10, y);
            cairo_curve_to(cr_, x - 6, y - 7, x - 2, y - 7, x, y);
            cairo_curve_to(cr_, x + 2, y - 7, x + 6, y - 7, x + 10, y);
            stroke(cr_, pal::ink, 3);
        }
    }

    // ---- the hospital at the end of the path

    void hospital() {
        cairo_t* cr = cr_;
        const double l = kHospitalLeft, r = kHospitalRight, t = kHospitalTop, b = kHospitalBottom;
        // Comes to 384, the same x that buildPath() uses for the path's last node.
        const double mid = (l + r) / 2;
        // side wings, then the main block
        for (double wx : {l, r - 90}) {
            roundRect(cr, wx, t + 62, 90, b - t - 62, 8);
            paint(cr, hex(0xf4f8ff), 5);
            for (int k = 0; k < 2; ++k) {
                roundRect(cr, wx + 14 + k * 36, t + 82, 26, 28, 5);
                paint(cr, pal::sky, 3);
                roundRect(cr, wx + 14 + k * 36, t + 124, 26, 28, 5);
                paint(cr, pal::sky, 3);
            }
        }
        // With the current bounds this block spans x 288 to 480 and overlaps each wing by 6, so it
        // must be drawn after them to hide their inner edges.
        roundRect(cr, l + 84, t + 14, r - l - 168, b - t - 14, 10);
        paint(cr, pal::white, 5);
        // roof band with the name
        roundRect(cr, l + 76, t, r - l - 152, 34, 10);
        paint(cr, pal::red, 4);
        text(cr, "HOSPITAL", mid, t + 17, 24, pal::white, darker(pal::red, 0.6), 2, r - l - 180);
        // cross sign above the door
        circle(cr, mid, t + 70, 26);
        paint(cr, pal::white, 4);
        cross(cr, mid, t + 70, 34, 11);
        fill(cr, pal::red);
        // windows beside the sign, clear of the door and the path
        for (int s : {-1, 1}) {
            roundRect(cr, mid + s * 62 - 16, t + 50, 32, 34, 5);
            paint(cr, pal::sky, 3);
            roundRect(cr, mid + s * 62 - 16, t + 104, 32, 34, 5);
            paint(cr, pal::sky, 3);
        }
        // canopy and glass doors where the path arrives
        roundRect(cr, mid - 44, b - 58, 88, 58, 6);
        paint(cr, hex(0xbfe6ff), 4);
        line(cr, mid, b - 56, mid, b - 2, pal::white, 4);
        cairo_move_to(cr, mid - 58, b - 56);
        cairo_line_to(cr, mid + 58, b - 56);
        cairo_line_to(cr, mid + 48, b - 74);
        cairo_line_to(cr, mid - 48, b - 74);
        cairo_close_path(cr);
        paint(cr, pal::teal, 4);
        // a flag on the roof
        line(cr, r - 40, t + 62, r - 40, t + 20, pal::grey, 4);
        cairo_move_to(cr, r - 40, t + 20);
        cairo_line_to(cr, r - 10, t + 28);
        cairo_line_to(cr, r - 40, t + 36);
        cairo_close_path(cr);
        paint(cr, pal::yellow, 2);
    }

    // cx is the middle of the vehicle and by the ground line. The wheels are drawn last, over the
    // body and the stripe.
    void ambulance(double cx, double by) {
        cairo_t* cr = cr_;
        roundRect(cr, cx - 62, by - 62, 90, 52, 8);
        paint(cr, pal::white, 4);
        roundRect(cr, cx + 22, by - 46, 40, 36, 10);
        paint(cr, pal::white, 4);
        roundRect(cr, cx + 32, by - 40, 22, 16, 4);
        paint(cr, pal::sky, 2);
        cairo_rectangle(cr, cx - 62, by - 34, 124, 8);
        fill(cr, pal::red);
        cross(cr, cx - 18, by - 46, 20, 7);
        fill(cr, pal::red);
        roundRect(cr, cx - 26, by - 72, 16, 10, 3);
        paint(cr, pal::blue, 2);
        for (double wx : {cx - 36, cx + 36}) {
            circle(cr, wx, by - 8, 12);
            paint(cr, pal::ink, 3);
            circle(cr, wx, by - 8, 5);
            fill(cr, pal::silver);
        }
    }

    // ---- a landmark beside each stop (cx: centre, by: the ground line)

    void roof(double l, double r, double y, double h, Rgb c) {
        cairo_move_to(cr_, l - 10, y);
        cairo_line_to(cr_, (l + r) / 2, y - h);
        cairo_line_to(cr_, r + 10, y);
        cairo_close_path(cr_);
        paint(cr_, c, 4);
    }

    void window(double x, double y, double w, double h) {
        roundRect(cr_, x, y, w, h, 4);
        paint(cr_, pal::sky, 3);
        line(cr_, x + w / 2, y + 2, x + w / 2, y + h - 2, pal::white, 3);
    }

    void bike(double cx, double by) {
        cairo_t* cr = cr_;
        for (double wx : {cx - 24, cx + 24}) {
            circle(cr, wx, by - 16, 15);
            stroke(cr, pal::ink, 4);
        }
        cairo_move_to(cr, cx - 24, by - 16);
        cairo_line_to(cr, cx - 6, by - 38);
        cairo_line_to(cr, cx + 14, by - 38);
        cairo_line_to(cr, cx + 24, by - 16);
        // A second move within the same outline, so the whole frame is stroked in one go and in
        // one colour.
        cairo_move_to(cr, cx - 6, by - 38);
        cairo_line_to(cr, cx, by - 16);
        cairo_line_to(cr, cx + 14, by - 38);
        stroke(cr, pal::red, 5);
        line(cr, cx + 14, by - 38, cx + 18, by - 50, pal::ink, 4);
        line(cr, cx - 12, by - 44, cx, by - 44, pal::ink, 5);
    }

    // level 1: the boy's home, with the bike he fell off
    void house(double cx, double by) {
        roundRect(cr_, cx - 58, by - 86, 116, 86, 6);
        paint(cr_, hex(0xfff0c8), 5);
        roof(cx - 58, cx + 58, by - 84, 60, pal::red);
        roundRect(cr_, cx - 16, by - 50, 32, 50, 6);
        paint(cr_, pal::brown, 3);
        window(cx - 48, by - 70, 26, 24);
        window(cx + 22, by - 70, 26, 24);
        roundRect(cr_, cx + 24, by - 160, 18, 34, 3);
        paint(cr_, hex(0xb0523a), 3);
        bike(cx + 100, by + 4);
    }

    // level 2: the girl's school
    void school(double cx, double by) {
        cairo_t* cr = cr_;
        roundRect(cr, cx - 80, by - 100, 160, 100, 6);
        paint(cr, hex(0xffd98a), 5);
        roof(cx - 80, cx + 80, by - 98, 40, pal::orange);
        roundRect(cr, cx - 20, by - 170, 40, 60, 4);
        paint(cr, hex(0xffd98a), 4);
        roof(cx - 20, cx + 20, by - 168, 28, pal::orange);
        circle(cr, cx, by - 145, 10);
        paint(cr, pal::yellow, 3);
        roundRect(cr, cx - 50, by - 92, 100, 24, 6);
        paint(cr, pal::white, 3);
        text(cr, "SCHOOL", cx, by - 80, 18, pal::navy, pal::white, 0, 94);
        for (int k = 0; k < 4; ++k) window(cx - 70 + k * 38 + (k > 1 ? 26 : 0), by - 60, 24, 24);
        roundRect(cr, cx - 12, by - 44, 24, 44, 4);
        paint(cr, pal::blue, 3);
    }

    // level 3: a playground where the new baby will play one day
    void playground(double cx, double by) {
        cairo_t* cr = cr_;
        // swing frame
        line(cr, cx - 90, by, cx - 60, by - 110, pal::blue, 8);
        line(cr, cx - 30, by, cx - 60, by - 110, pal::blue, 8);
        line(cr, cx + 10, by, cx + 40, by - 110, pal::blue, 8);
        line(cr, cx + 70, by, cx + 40, by - 110, pal::blue, 8);
        line(cr, cx - 60, by - 110, cx + 40, by - 110, pal::blue, 8);
        for (double sx : {cx - 30, cx + 14}) {
            line(cr, sx - 8, by - 108, sx - 8, by - 40, pal::grey, 3);
            line(cr, sx + 8, by - 108, sx + 8, by - 40, pal::grey, 3);
            roundRect(cr, sx - 14, by - 42, 28, 9, 3);
            paint(cr, pal::red, 2);
        }
        // sand pit with a bucket
        ellipse(cr, cx + 40, by + 30, 56, 18);
        paint(cr, hex(0xf3dc9a), 4);
        roundRect(cr, cx + 50, by + 12, 18, 18, 4);
        paint(cr, pal::pink, 2);
    }

    // level 4: grandpa's bench by the duck pond
    void pond(double cx, double cy) {
        cairo_t* cr = cr_;
        ellipse(cr, cx, cy, 112, 52);
        paint(cr, hex(0x6cc8f0), 6);
        ellipse(cr, cx - 20, cy - 8, 60, 18);
        fill(cr, pal::white, 0.25);
        // Each entry is a duck's offset from the pond's centre and its size: one full-sized duck
        // and two at 0.7. Body, head and beak all scale with s, so the parts stay joined.
        for (auto [dx, dy, s] : {std::tuple{-40.0, 6.0, 1.0}, {10.0, 14.0, 0.7}, {40.0, 0.0, 0.7}}) {
            ellipse(cr, cx + dx, cy + dy, 16 * s, 10 * s);
            paint(cr, pal::yellow, 2);
            circle(cr, cx + dx + 12 * s, cy + dy - 10 * s, 7 * s);
            paint(cr, pal::yellow, 2);
            cairo_move_to(cr, cx + dx + 18 * s, cy + dy - 11 * s);
            cairo_line_to(cr, cx + dx + 26 * s, cy + dy - 9 * s);
            cairo_line_to(cr, cx + dx + 18 * s, cy + dy - 7 * s);
            cairo_close_path(cr);
            fill(cr, pal::orange);
        }
        // bench on the bank
        double bx = cx + 40, bb = cy - 52;
        for (int s : {-1, 1}) line(cr, bx + s * 36, bb, bx + s * 36, bb - 24, pal::brown, 6);
        roundRect(cr, bx - 48, bb - 30, 96, 10, 3);
        paint(cr, pal::wood, 3);
        roundRect(cr, bx - 48, bb - 52, 96, 10, 3);
        paint(cr, pal::wood, 3);
        // reeds
        for (int k = 0; k < 3; ++k) {
            line(cr, cx - 104 + k * 8, cy + 10, cx - 108 + k * 10, cy - 40 + k * 6, hex(0x4f9a4a), 4);
            ellipse(cr, cx - 108 + k * 10, cy - 40 + k * 6, 4, 9);
            fill(cr, pal::brown);
        }
    }

    // Shared front of both shops. The display window covers cx - 58 to cx + 8 and by - 64 to by -
    // 16; the callers paint their goods there afterwards, since the glass would otherwise cover
    // them.
    void shopFront(double cx, double by, Rgb wall, Rgb awning, const char* name) {
        cairo_t* cr = cr_;
        roundRect(cr, cx - 70, by - 110, 140, 110, 6);
        paint(cr, wall, 5);
        roundRect(cr, cx - 62, by - 136, 124, 32, 8);
        paint(cr, pal::white, 4);
        text(cr, name, cx, by - 120, 22, darker(awning, 0.7), pal::white, 0, 112);
        // Six panels of 24 run from cx - 72 to cx + 72, just past the 140-wide wall, alternating
        // the awning colour with white. The curve gives each one a rounded lower edge.
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, cx - 72 + k * 24, by - 102);
            cairo_line_to(cr, cx - 48 + k * 24, by - 102);
            cairo_line_to(cr, cx - 48 + k * 24, by - 84);
            cairo_curve_to(cr, cx - 52 + k * 24, by - 76, cx - 68 + k * 24, by - 76, cx - 72 + k * 24, by - 84);
            cairo_close_path(cr);
            paint(cr, k % 2 ? pal::white : awning, 2);
        }
        roundRect(cr, cx + 18, by - 56, 30, 56, 5);
        paint(cr, pal::brown, 3);
        roundRect(cr, cx - 58, by - 64, 66, 48, 6);
        paint(cr, pal::glass, 3);
    }

    // level 5: the toy shop, with balloons for the brave baby
    void toyShop(double cx, double by) {
        shopFront(cx, by, hex(0xd9ccff), pal::purple, "TOYS");
        cairo_t* cr = cr_;
        circle(cr, cx - 40, by - 40, 13);
        paint(cr, pal::red, 2);
        roundRect(cr, cx - 20, by - 52, 22, 22, 4);
        paint(cr, pal::yellow, 2);
        const Rgb colors[] = {pal::pink, pal::yellow, pal::blue};
        for (int k = 0; k < 3; ++k) {
            // The balloons hang at cx + 72, 88 and 104 with the middle one 18 higher, while their
            // strings all meet at one point by the shop.
            double x = cx + 88 + (k - 1) * 16, y = by - 120 - (k == 1) * 18;
            line(cr, cx + 86, by - 40, x, y + 18, pal::grey, 2);
            ellipse(cr, x, y, 13, 17);
            paint(cr, colors[k], 2);
        }
    }

    // level 6: the clothes shop for the dress-up
    void clothesShop(double cx, double by) {
        shopFront(cx, by, hex(0xffd0e0), pal::pink, "CLOTHES");
        toolShirt(cr_, cx - 25, by - 42, 1.0, pal::teal);  // in the window
    }

    // ---- stops, trees and flowers

    void platform(int i) {
        // One colour per stop in the order of kStops. The index is not checked, so a seventh stop
        // needs a colour here as well as a longer loop in draw().
        const Rgb colors[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
        double x = kStops[i].x, y = Y(kStops[i].y);
        ellipse(cr_, x, y + 42, 88, 32);
        fill(cr_, pal::ink, 0.18);
        circle(cr_, x, y, 78);
        paint(cr_, lighter(colors[i], 0.55), 6);
    }

    // Spots kept free of trees: stops, landmarks, the hospital, the river.
    bool free(double x, double y, double r) const {
        if (distanceToPath(x, y) < kPathEdge / 2 + r + 6) return false;
        for (const Pt& s : kStops)
            if (std::hypot(s.x - x, Y(s.y) - y) < 96 + r) return false;
        if (std::abs(y - Y(kRiverY)) < 44 + r) return false;
        if (y < kHospitalBottom + 40 + r) return false;
        struct Box {
            // The boxes are in picture rows, so t is the smaller number. Each repeats the place of
            // a landmark from draw() with its own margins; moving a landmark without its box would
            // let trees grow over it.
            double l, t, r, b;
        } boxes[] = {{60, Y(100) - 170, 300, Y(100) + 20},      {560, Y(318) - 180, 750, Y(318) + 10},
                     {540, Y(605) - 120, 740, Y(605) + 55},     {20, Y(950) - 110, 270, Y(950) + 60},
                     {570, Y(1150) - 150, 750, Y(1150) + 10},   {55, Y(1392) - 145, 215, Y(1392) + 10},
                     {580, Y(1600) - 80, 730, Y(1600) + 10}};
        for (const auto& b : boxes)
            if (x + r > b.l && x - r < b.r && y + r > b.t && y - r < b.b) return false;
        return true;
    }

    // x and y mark the foot of the trunk and s scales the shape, though outline widths stay fixed.
    // Kind 0 is a round crown, 1 a fir, and any other value a fruit tree.
    void tree(double x, double y, double s, int kind) {
        cairo_t* cr = cr_;
        ellipse(cr, x, y + 4, 30 * s, 9 * s);
        fill(cr, pal::ink, 0.15);
        roundRect(cr, x - 7 * s, y - 34 * s, 14 * s, 38 * s, 4 * s);
        paint(cr, pal::brown, 3);
        if (kind == 0) {
            circle(cr, x, y - 58 * s, 36 * s);
            paint(cr, hex(0x4cb85a), 4);
            circle(cr, x - 12 * s, y - 70 * s, 10 * s);
            fill(cr, hex(0x7ed87c));
        } else if (kind == 1) {
            for (int k = 0; k < 3; ++k) {
                // The tiers rise by 24 and narrow from a half width of 40 to 31 and 22, each times
                // s, so every tier overlaps the one below.
                double ty = y - 30 * s - k * 24 * s, hw = (40 - k * 9) * s;
                cairo_move_to(cr, x - hw, ty);
                cairo_line_to(cr, x, ty - 44 * s);
                cairo_line_to(cr, x + hw, ty);
                cairo_close_path(cr);
                paint(cr, hex(0x3f9c5a), 3);
            }
        } else {
            circle(cr, x, y - 56 * s, 32 * s);
            paint(cr, hex(0x66c25a), 4);
            for (int k = 0; k < 4; ++k) {
                circle(cr, x + std::cos(k * 1.7) * 18 * s, y - 56 * s + std::sin(k * 1.7) * 16 * s, 5 * s);
                fill(cr, k % 2 ? pal::red : pal::orange);
            }
        }
    }

    void flowers(double x, double y) {
        for (int k = 0; k < 3; ++k) {
            double fx = x + (k - 1) * 12, fy = y + (k == 1) * -6;
            for (int petal = 0; petal < 5; ++petal) {
                // The step of 1.2566 radians is a fifth of a full turn, which spaces the five
                // petals evenly.
                circle(cr_, fx + std::cos(petal * 1.2566) * 4.5, fy + std::sin(petal * 1.2566) * 4.5, 3.5);
                fill(cr_, k == 1 ? pal::pink : pal::white);
            }
            circle(cr_, fx, fy, 2.5);
            fill(cr_, pal::yellow);
        }
    }

    // Picks random spots and discards the bad ones, first for trees and then for flower beds. Both
    // loops stop at a target count or a limit of tries, so a crowded map gets fewer plants instead
    // of hanging.
    void greenery() {
        // a fixed scatter: the same map every build, never two columns alike
        unsigned seed = 12345;
        auto rnd = [&] {
            // Unsigned arithmetic wraps on overflow, which the generator depends on. Every call
            // advances the one shared seed, so adding, removing or reordering a call changes all
            // later positions, including the flowers.
            seed = seed * 1103515245u + 12345u;
            // Uses 16 middle bits and divides by 65535, so both 0 and 1 can come out.
            return ((seed >> 8) & 0xffff) / 65535.0;
        };
        struct Tree {
            double x, y, s;
            int kind;
        };
        std::vector<Tree> trees;
        for (int tries = 0; tries < 4000 && trees.size() < 30; ++tries) {
            // The three values are drawn in the order written. The foot's row runs from 272 to H_
            // - 40, below the hospital and above the bottom edge.
            double s = 0.75 + rnd() * 0.45, x = 30 + rnd() * 708, y = kHospitalBottom + 80 + rnd() * (H_ - 120 - kHospitalBottom);
            // Usually 0, 1 or 2; when rnd() returns exactly 1 it is 3, which tree() draws as a
            // fruit tree. It is drawn before the checks, so each try uses four numbers whether or
            // not the tree is kept.
            int kind = static_cast<int>(rnd() * 3);
            // Tests a circle around the crown, about 50 * s above the foot, because the crown is
            // the widest part.
            if (!free(x, y - 50 * s, 40 * s)) continue;
            bool crowded = std::any_of(trees.begin(), trees.end(),
                                       [&](const Tree& t) { return std::hypot(t.x - x, t.y - y) < 85; });
            if (!crowded) trees.push_back({x, y, s, kind});
        }
        std::vector<Pt> beds;
        for (int tries = 0; tries < 3000 && beds.size() < 26; ++tries) {
            double x = 24 + rnd() * 720, y = kHospitalBottom + 60 + rnd() * (H_ - 80 - kHospitalBottom);
            if (!free(x, y, 14)) continue;
            bool crowded = std::any_of(beds.begin(), beds.end(), [&](const Pt& b) { return std::hypot(b.x - x, b.y - y) < 60; }) ||
                           std::any_of(trees.begin(), trees.end(), [&](const Tree& t) {
                               // Rejects a bed that would lie behind a tree: within the crown's
                               // width plus the bed's 14, and between the treetop and just below
                               // the foot. Trees are painted over the beds and would hide it.
                               return std::abs(t.x - x) < 40 * t.s + 14 && y > t.y - 100 * t.s && y < t.y + 16;
                           });
            if (!crowded) beds.push_back({x, y});
        }
        for (const Pt& b : beds) flowers(b.x, b.y);
        // Sorted from top to bottom of the picture, so a tree standing nearer is painted over one
        // farther back. The order of picking would mix this up.
        std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.y < b.y; });
        for (const Tree& t : trees) tree(t.x, t.y, t.s, t.kind);
    }

    // A reference and a borrowed context: the painter owns neither, so the Pic must outlive it.
    const Pic& p_;
    cairo_t* cr_;
    double H_;
    std::vector<Segment> segs_;
    // Points in path order, from the bottom of the map to the door. bridge() depends on this order
    // to read the direction from two neighbours.
    std::vector<Pt> samples_;
};

}  // namespace

// The painter lives only for this statement, which is long enough because draw() finishes all the
// work before it returns.
void mapScreen(const Pic& p) {
    MapPainter(p).draw();
}

}  // namespace assetgen
