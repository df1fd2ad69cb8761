// Levels 1 to 4 (first scene): patients, their faces, tools and interludes.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

enum class Patient { Boy, Girl, Mum, Grandpa };

// The seated patient of the treatment scenes, in design coordinates. Every
// patient shares the head place kPatientHead and the arm and leg places that
// the scenes' targets sit on: left forearm around (225, 505), left hand
// (205, 380), right forearm (540, 450), left thigh (273, 422).
void patientBody(cairo_t* cr, Patient kind) {
    const Head& h = kPatientHead;
    Rgb top = pal::orange, bottom = pal::blue;
    switch (kind) {
        case Patient::Boy:
            top = pal::orange, bottom = pal::blue;
            break;
        case Patient::Girl:
            top = hex(0x8fd0ff), bottom = hex(0x8fd0ff);
            break;
        case Patient::Mum:
            top = pal::pink, bottom = pal::pink;
            break;
        case Patient::Grandpa:
            top = hex(0xa9c3e8), bottom = hex(0xa9c3e8);
            break;
    }
    // grandpa's face, neck and hands are one skin
    const Rgb skin = kind == Patient::Grandpa ? pal::skinTan : pal::skin;
    if (kind == Patient::Boy) {
        // he sits on the edge of the bed: his knees come out just below the
        // hem of his long shorts, the left one scraped at (273, 422), and his
        // shins hang down
        roundRect(cr, 128, 400, 508, 64, 24);
        paint(cr, hex(0xf4fbff), 4);
        line(cr, 140, 412, 624, 412, hex(0xcfe3ef), 4);
        for (double lx : {282.0, 478.0}) {
            limb(cr, lx, 420, lx + (lx < 380 ? 6 : -6), 40, 78, skin);
            ellipse(cr, lx, 428, 50, 46);
            paint(cr, skin, 4);
            cairo_move_to(cr, lx - 20, 404);
            cairo_curve_to(cr, lx - 8, 396, lx + 8, 396, lx + 20, 404);
            stroke(cr, darker(skin, 0.85), 3);
        }
        for (double lx : {282.0, 478.0}) {
            roundRect(cr, lx - 62, 440, 124, 100, 30);
            paint(cr, bottom, 4);
        }
        roundRect(cr, 244, 470, 276, 90, 30);
        paint(cr, bottom, 4);
        line(cr, 381, 470, 381, 540, darker(bottom, 0.8), 4);
    }
    // legs (trousers or a gown for the others)
    for (double lx : {300.0, 462.0}) {
        if (kind == Patient::Boy) break;
        Rgb legColor = kind == Patient::Boy ? pal::skin : (kind == Patient::Grandpa ? hex(0x7f95b8) : pal::skin);
        limb(cr, lx, 470, lx, 30, 84, legColor);
        if (kind == Patient::Girl) limb(cr, lx, 470, lx, 330, 96, bottom);
    }
    // arms
    for (int s : {-1, 1}) {
        double sx = s < 0 ? 265 : 485, hx = s < 0 ? 205 : 548;
        limb(cr, sx, 628, hx, 382, 62, skin);
        limb(cr, sx, 628, sx + (hx - sx) * 0.35, 628 - 246 * 0.35, 70, top);
        circle(cr, hx, 372, 34);
        paint(cr, skin, 4);
    }
    // torso
    if (kind == Patient::Mum) {
        roundRect(cr, 262, 430, 240, 230, 70);
        paint(cr, top, 4);
        ellipse(cr, 381, 448, 138, 112);
        paint(cr, top, 4);
        shine(cr, 330, 500, 50, 20, 0.3);
        for (int i = 0; i < 6; ++i) circle(cr, 300 + i * 32, 620, 6), fill(cr, pal::white, 0.8);
    } else {
        // the boy's T-shirt stops above his lap, so his shorts show;
        // grandpa's long shirt comes down over his lap, so the ECG pads put
        // on at (380, 440) sit on his shirt
        const double hem = kind == Patient::Boy ? 500 : kind == Patient::Grandpa ? 372 : 440;
        roundRect(cr, 258, hem, 248, 658 - hem, 60);
        paint(cr, top, 4);
        if (kind == Patient::Boy) {
            star(cr, 382, 560, 40, 17, 5, 180);
            paint(cr, pal::yellow, 3);
        }
        if (kind == Patient::Grandpa)
            for (int i = 0; i < 5; ++i) line(cr, 290 + i * 46, hem + 10, 290 + i * 46, 650, pal::white, 6);
        if (kind == Patient::Girl)
            for (int i = 0; i < 3; ++i) circle(cr, 382, 610 - i * 50, 7), fill(cr, pal::white);
    }
    // neck and collar
    roundRect(cr, h.x - 30, 630, 60, 50, 12);
    paint(cr, skin, 4);
    cairo_move_to(cr, h.x - 60, 652);
    cairo_curve_to(cr, h.x - 30, 612, h.x + 30, 612, h.x + 60, 652);
    stroke(cr, darker(top, 0.8), 8);
    Head head = h;
    head.skin = skin;
    drawHead(cr, head);
}

void faceEyes(const Pic& p, double cx, double cy, bool open) {
    p.design();
    if (open)
        drawEyesOpen(p.cr, cx, cy, 34, 15, pal::hairBrown);
    else
        // gently shut: the same picture is the blink of the resting face
        drawEyesClosed(p.cr, cx, cy, 34, 15, pal::skin, false);
}

void faceBrows(const Pic& p, double cx, double cy, bool worried, Rgb c) {
    p.design();
    drawBrows(p.cr, cx, cy + 6, 36, 34, c, worried ? 18 : 0);
}

void faceLips(const Pic& p, double cx, double cy, bool ouch) {
    p.design();
    if (ouch)
        drawMouthO(p.cr, cx, cy - 2, 34, 30);
    else
        drawSmile(p.cr, cx, cy + 3, 40, false);
}

void placedSyringe(const Pic& p, int stage, Rgb liquid) {
    // tip at design (225, 505): picture (155, 90), pointing down-right
    double fillAmount = 1.0 - (stage - 1) * 0.3;
    toolSyringe(p.cr, 86, 61, 150, 23, fillAmount, liquid);
}

void lensPath(cairo_t* cr, double cx, double top, double bottom, double halfWidth) {
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + halfWidth * 1.3, top - (top - bottom) * 0.3, cx + halfWidth * 1.3,
                   bottom + (top - bottom) * 0.3, cx, bottom);
    cairo_curve_to(cr, cx - halfWidth * 1.3, bottom + (top - bottom) * 0.3, cx - halfWidth * 1.3,
                   top - (top - bottom) * 0.3, cx, top);
    cairo_close_path(cr);
}

// A cut as a children's game shows one: soft lips round a clean, light pink
// opening that glows a little, and no blood (design coordinates).
void cartoonCut(cairo_t* cr, double cx, double top, double bottom, double halfWidth) {
    lensPath(cr, cx, top + 4, bottom - 4, halfWidth + 7);
    paint(cr, hex(0xffc2a8), 3);
    lensPath(cr, cx, top, bottom, halfWidth);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - halfWidth, 0, cx + halfWidth, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.62, 0.70);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.86, 0.89);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.62, 0.70);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, hex(0xe27a90), 3);
    if (halfWidth > 30)
        for (auto [dx, dy, r] : {std::tuple{-10.0, 0.62, 9.0}, {12.0, 0.45, 6.0}, {-4.0, 0.3, 7.0}})
            drawSparkle(cr, cx + dx * halfWidth / 48, bottom + (top - bottom) * dy, r, pal::white);
}

// A closed outline symmetric about the picture's middle (x 384): `left`
// holds the left side from the top down, a start point and then curve
// segments of three points each; the right side mirrors it back up.
void mirroredOutline(cairo_t* cr, const std::vector<double>& left) {
    const size_t n = left.size() / 2;
    cairo_move_to(cr, left[0], left[1]);
    for (size_t i = 1; i + 2 < n; i += 3)
        cairo_curve_to(cr, left[2 * i], left[2 * i + 1], left[2 * i + 2], left[2 * i + 3], left[2 * i + 4],
                       left[2 * i + 5]);
    cairo_line_to(cr, 768 - left[2 * n - 2], left[2 * n - 1]);
    for (size_t i = n - 1; i >= 3; i -= 3)
        cairo_curve_to(cr, 768 - left[2 * i - 2], left[2 * i - 1], 768 - left[2 * i - 4], left[2 * i - 3],
                       768 - left[2 * i - 6], left[2 * i - 5]);
    cairo_close_path(cr);
}

// A curve and its mirror image about x = cx: `right` holds the right one's
// four points as offsets from cx (x) and as heights (y).
void curvePair(cairo_t* cr, double cx, const std::array<double, 8>& right, Rgb c, double w) {
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, cx + sd * right[0], right[1]);
        cairo_curve_to(cr, cx + sd * right[2], right[3], cx + sd * right[4], right[5], cx + sd * right[6], right[7]);
        stroke(cr, c, w);
    }
}

// Clothes that come down from the top edge to a hem that dips a little in
// the middle (shorts over a thigh, a gown rolled up over a chest).
void garmentFromTop(cairo_t* cr, double left, double right, double hemY, Rgb c) {
    cairo_move_to(cr, left - 14, 1040);
    cairo_line_to(cr, left, hemY);
    cairo_curve_to(cr, left + 140, hemY - 28, right - 140, hemY - 28, right, hemY);
    cairo_line_to(cr, right + 14, 1040);
    cairo_close_path(cr);
    paint(cr, c, 6);
    line(cr, left + 6, hemY + 14, right - 6, hemY + 14, darker(c, 0.82), 4);
}

// The soft backdrop and the green sheets of an operation close-up: the
// sheets lie left and right of the part being treated.
void closeUpSheets(const Pic& p, Rgb wall, Rgb drape, double left, double right) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    gradient(cr, 0, lighter(wall, 0.3), p.h, wall);
    p.design();
    for (auto [x0, x1] : {std::pair{-20.0, left}, {right, 788.0}}) {
        roundRect(cr, x0, -20, x1 - x0, 1064, 40);
        paint(cr, drape, 6);
        for (int i = 0; i < 7; ++i) {
            double y = 120 + i * 140;
            line(cr, x0 + 16, y, x1 - 16, y + 40, darker(drape, 0.9), 4);
        }
    }
}

// Level 1: the boy's left leg from the hem of his shorts to his sock, the
// knee in the middle, where the cut line runs down the kneecap.
void kneeCloseUp(const Pic& p) {
    cairo_t* cr = p.cr;
    closeUpSheets(p, hex(0xd8f2ff), hex(0x6fcf9a), 150, 618);
    const Rgb skin = pal::skin, shade = darker(pal::skin, 0.9);
    // thigh, knee and shin as one outline: wide above, the knee's bulge, a
    // calf that narrows to the ankle
    mirroredOutline(cr, {176, 1040, 190, 860, 214, 720, 222, 640, 230, 560, 214, 500, 226, 440, 238, 380, 262, 330,
                         270, 250});
    paint(cr, skin, 6);
    // the kneecap: a rounded bump round the cut, and the creases beside it
    ellipse(cr, 381, 566, 92, 104);
    fill(cr, lighter(skin, 0.25));
    ellipse(cr, 381, 566, 92, 104);
    stroke(cr, darker(skin, 0.82), 5);
    curvePair(cr, 381, {150, 610, 138, 580, 138, 540, 150, 512}, shade, 4);
    shine(cr, 330, 650, 30, 14, 0.35);
    // the shin bone's soft ridge below the knee
    cairo_move_to(cr, 392, 420);
    cairo_curve_to(cr, 396, 380, 394, 330, 390, 290);
    stroke(cr, shade, 3);
    // the blue shorts of the first scene, and a striped sock
    garmentFromTop(cr, 166, 604, 900, pal::blue);
    roundRect(cr, 262, 200, 240, 80, 24);
    paint(cr, pal::white, 5);
    for (int i = 0; i < 2; ++i) line(cr, 270, 232 + i * 24, 494, 232 + i * 24, pal::red, 8);
}

// Level 2: the girl's tummy between her gown, pulled up, and the waistband
// of her trousers; the navel sits below the marked line, her hands at her
// sides.
void tummyCloseUp(const Pic& p) {
    cairo_t* cr = p.cr;
    closeUpSheets(p, hex(0xd8ecff), hex(0x7fb8f0), 96, 672);
    const Rgb skin = pal::skin, shade = darker(pal::skin, 0.9), gown = hex(0x8fd0ff);
    // her arms lying at her sides, hands on the sheets
    for (int sd : {-1, 1}) {
        limb(cr, 384 + sd * 300, 1060, 384 + sd * 300, 570, 74, skin);
        ellipse(cr, 384 + sd * 300, 520, 44, 58);
        paint(cr, skin, 5);
        for (int k = 0; k < 3; ++k) line(cr, 384 + sd * (282 + k * 12), 470, 384 + sd * (284 + k * 12), 500, shade, 3);
    }
    // the tummy, a little narrower at the waist
    mirroredOutline(cr, {150, 1040, 140, 820, 176, 700, 170, 560, 164, 420, 150, 330, 160, 250});
    paint(cr, skin, 6);
    // the navel and the soft line of the ribs
    ellipse(cr, 384, 362, 15, 20);
    fill(cr, darker(skin, 0.8));
    cairo_move_to(cr, 372, 350);
    cairo_curve_to(cr, 378, 368, 392, 368, 396, 352);
    stroke(cr, darker(skin, 0.7), 3);
    curvePair(cr, 384, {40, 800, 120, 770, 180, 740, 205, 700}, shade, 4);
    shine(cr, 280, 620, 40, 90, 0.18);
    // the gown rolled up over the chest, and the trousers' waistband
    garmentFromTop(cr, 136, 632, 850, gown);
    for (int i = 0; i < 3; ++i) circle(cr, 384, 890 + i * 50, 7), fill(cr, pal::white);
    roundRect(cr, 140, 230, 488, 80, 20);
    paint(cr, gown, 6);
    line(cr, 150, 292, 618, 292, darker(gown, 0.85), 4);
}

// Level 2, third scene: a child lying on her front, seen from above: the
// back of her blond head with its pigtails, her arms folded up beside it,
// shoulder blades and spine, the waistband of her trousers below.
void childsBack(const Pic& p) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    gradient(cr, 0, hex(0xfff1d6), p.h, hex(0xffe0b0));
    p.design();
    const Rgb skin = pal::skin, shade = darker(pal::skin, 0.9), gown = hex(0x8fd0ff);
    // the table's sheet under her
    roundRect(cr, 70, 240, 628, 800, 60);
    paint(cr, hex(0xfffaf2), 5);
    // arms: upper arms out from the shoulders, forearms folded in under her chin
    for (int sd : {-1, 1}) {
        limb(cr, 384 + sd * 200, 800, 384 + sd * 268, 906, 78, skin);
        limb(cr, 384 + sd * 268, 906, 384 + sd * 120, 986, 70, skin);
        circle(cr, 384 + sd * 110, 990, 36);
        paint(cr, skin, 4);
    }
    // the back: broad shoulders, the sides down to a slim waist
    mirroredOutline(cr, {384, 856, 300, 856, 176, 852, 150, 790, 130, 720, 140, 640, 150, 560, 160, 480, 190, 400,
                         196, 300});
    paint(cr, skin, 6);
    // shoulder blades and the spine
    curvePair(cr, 384, {60, 790, 150, 800, 180, 720, 120, 650}, shade, 4);
    cairo_move_to(cr, 384, 820);
    cairo_curve_to(cr, 380, 700, 388, 500, 384, 330);
    stroke(cr, shade, 4);
    shine(cr, 250, 700, 40, 70, 0.2);
    // trousers
    roundRect(cr, 176, 240, 416, 90, 26);
    paint(cr, gown, 5);
    line(cr, 186, 310, 582, 310, darker(gown, 0.85), 4);
    // neck and the back of her head, the pigtails and the pink bobbles of
    // the first scene
    roundRect(cr, 350, 830, 68, 60, 16);
    paint(cr, skin, 4);
    for (int side : {-1, 1}) {
        ellipse(cr, 384 + side * 118, 930, 30, 58);
        paint(cr, pal::hairBlond, 4);
        circle(cr, 384 + side * 96, 962, 12);
        paint(cr, pal::pink, 3);
    }
    ellipse(cr, 384, 948, 92, 72);
    paint(cr, pal::hairBlond, 5);
    cairo_move_to(cr, 384, 1016);
    cairo_curve_to(cr, 380, 980, 386, 930, 384, 880);
    stroke(cr, darker(pal::hairBlond, 0.8), 3);
}

void tool(const Pic& p) {
    centredUp(p);
}

// The examination lamp: a round light head at the left end, which is what
// meets the wound, on a jointed arm that comes in from beyond the right edge
// of the screen. The arm runs along the bottom of the picture and the head
// sits low at its end, so that the held lamp passes under the patient's chin
// and beside the face rather than across the eyes and mouth.
void lamp(const Pic& p) {
    cairo_t* cr = p.cr;
    const double hx = 58, hy = 112, r = 42, armY = 149;
    // arm: from the edge along the bottom, a joint, up a short stem to the yoke
    roundRect(cr, 150, armY - 10, p.w - 150, 20, 10);
    paint(cr, pal::silver, 4);
    for (double x : {330.0, 500.0}) {
        circle(cr, x, armY, 15);
        paint(cr, pal::steel, 4);
        circle(cr, x, armY, 5);
        fill(cr, pal::grey);
    }
    for (auto [c, w] : {std::pair{darker(pal::silver, 0.8), 20.0}, {pal::silver, 13.0}}) {
        cairo_move_to(cr, 160, armY);
        cairo_line_to(cr, hx + r + 10, hy + 14);
        stroke(cr, c, w);
    }
    circle(cr, 158, armY, 12);
    paint(cr, pal::steel, 4);
    // yoke holding the head
    for (auto [c, w] : {std::pair{darker(pal::steel, 0.7), 12.0}, {pal::steel, 7.0}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx, hy, r + 10, -0.35 * M_PI, 0.35 * M_PI);
        stroke(cr, c, w);
    }
    // glow round the light
    cairo_pattern_t* g = cairo_pattern_create_radial(hx, hy, r * 0.5, hx, hy, r + 12);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, g);
    circle(cr, hx, hy, r + 12);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // the head: a rim, a reflector with bulbs, the handle in the middle
    circle(cr, hx, hy, r);
    paint(cr, pal::teal, 5);
    circle(cr, hx, hy, r - 10);
    cairo_pattern_t* face = cairo_pattern_create_radial(hx - 8, hy - 8, 4, hx, hy, r - 10);
    cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgb(face, 1, 1, 0.9, 0.55);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + 0.3;
        circle(cr, hx + std::cos(a) * (r - 22), hy + std::sin(a) * (r - 22), 6.5);
        paint(cr, hex(0xfffbe8), 2);
    }
    circle(cr, hx, hy, 9);
    paint(cr, pal::steel, 3);
    shine(cr, hx - 18, hy - 24, 11, 5, 0.6);
}

void bpOnArm(const Pic& p, double cuffX, double cuffY, double bulbX, double bulbY, Rgb cuff) {
    cairo_t* cr = p.cr;
    p.design();
    // hose from the cuff to the bulb and to the gauge
    cairo_move_to(cr, cuffX - 20, cuffY - 10);
    cairo_curve_to(cr, cuffX - 40, bulbY - 60, bulbX + 30, bulbY - 40, bulbX + 10, bulbY - 4);
    stroke(cr, pal::ink, 5);
    cairo_move_to(cr, cuffX + 10, cuffY - 30);
    cairo_curve_to(cr, cuffX + 14, cuffY - 50, cuffX + 24, cuffY - 60, cuffX + 30, cuffY - 62);
    stroke(cr, pal::ink, 5);
    // the cuff wraps round the forearm, which runs from the shoulder (485,
    // 628) down to the hand (548, 382): a band across it, a little wider
    // than the arm, with the arm showing above and below
    cairo_save(cr);
    cairo_translate(cr, cuffX, cuffY);
    cairo_rotate(cr, std::atan2(548.0 - 485.0, 628.0 - 382.0));
    roundRect(cr, -44, -32, 88, 64, 18);
    paint(cr, cuff, 4);
    roundRect(cr, -44, -6, 88, 12, 4);
    fill(cr, darker(cuff, 0.82));
    for (double x : {-28.0, 0.0, 28.0}) line(cr, x, -26, x, 26, lighter(cuff, 0.3), 3);
    cairo_restore(cr);
    ellipse(cr, bulbX, bulbY, 24, 30);
    paint(cr, pal::red, 4);
    shine(cr, bulbX - 8, bulbY + 10, 6, 10);
    // gauge below the cuff, inside the picture
    const double gx = cuffX + 30, gy = cuffY - 84;
    circle(cr, gx, gy, 26);
    paint(cr, pal::white, 4);
    line(cr, gx, gy, gx + 12, gy + 12, pal::red, 4);
    circle(cr, gx, gy, 4);
    fill(cr, pal::ink);
}

void monitor(const Pic& p, Rgb screen) {
    cairo_t* cr = p.cr;
    roundRect(cr, 4, 4, p.w - 8, p.h - 8, 16);
    paint(cr, pal::silver, 5);
    roundRect(cr, 16, 16, p.w - 32, p.h - 48, 10);
    fill(cr, screen);
    for (int i = 0; i < 4; ++i) {
        circle(cr, 30 + i * 22, p.h - 18, 5);
        fill(cr, i == 0 ? pal::green : pal::grey);
    }
}

void dial(cairo_t* cr, double cx, double cy, double r, Rgb face, bool late) {
    circle(cr, cx, cy, r);
    paint(cr, face, 5);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        double r0 = i % 3 == 0 ? r * 0.78 : r * 0.86;
        line(cr, cx + std::sin(a) * r0, cy + std::cos(a) * r0, cx + std::sin(a) * r * 0.93, cy + std::cos(a) * r * 0.93,
             pal::ink, i % 3 == 0 ? 6 : 3);
    }
    if (late) {
        // a moon: the second turn
        circle(cr, cx, cy - r * 0.42, r * 0.18);
        fill(cr, pal::yellow);
        circle(cr, cx + r * 0.08, cy - r * 0.38, r * 0.15);
        fill(cr, face);
    } else {
        circle(cr, cx, cy - r * 0.42, r * 0.14);
        fill(cr, pal::orange);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            line(cr, cx + std::cos(a) * r * 0.18, cy - r * 0.42 + std::sin(a) * r * 0.18, cx + std::cos(a) * r * 0.25,
                 cy - r * 0.42 + std::sin(a) * r * 0.25, pal::orange, 3);
        }
    }
}

void bloodCells(cairo_t* cr, double cx, double cy, double r, int variant, bool sick) {
    circle(cr, cx, cy, r);
    paint(cr, sick ? hex(0xf3e6ff) : hex(0xfff0f0), 4);
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + variant * 0.7;
        double d = (i == 0) ? 0 : r * 0.52;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        if (sick) {
            Rgb c = variant == 1 ? pal::green : variant == 2 ? pal::purple : pal::orange;
            star(cr, x, y, r * 0.2, r * 0.12, 8, i * 10);
            paint(cr, c, 2);
            circle(cr, x - r * 0.04, y - r * 0.03, r * 0.025), fill(cr, pal::ink);
            circle(cr, x + r * 0.05, y - r * 0.03, r * 0.025), fill(cr, pal::ink);
        } else {
            ellipse(cr, x, y, r * 0.19, r * 0.16);
            paint(cr, pal::red, 2);
            ellipse(cr, x, y, r * 0.08, r * 0.06);
            fill(cr, darker(pal::red, 0.8));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- level 1

void level1Picture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "L1_01_bg.png") {
        drawRoom(p, hex(0xbfeee0), hex(0xf2e0c0), true, false);
        // height chart on the wall
        roundRect(cr, 40, 300, 60, 300, 10);
        paint(cr, pal::white, 4);
        for (int i = 0; i < 10; ++i) line(cr, 50, 320 + i * 28, i % 2 ? 70 : 84, 320 + i * 28, pal::blue, 3);
        return;
    }
    if (n == "L1_body.png") {
        p.design();
        patientBody(cr, Patient::Boy);
        return;
    }
    if (n == "L1_eye_01.png") return faceEyes(p, 374, 767, true);
    if (n == "L1_eye_02.png") return faceEyes(p, 374, 767, false);
    if (n == "L1_eyebrow_01.png") return faceBrows(p, 374, 785, false, pal::hairBrown);
    if (n == "L1_eyebrow_02.png") return faceBrows(p, 374, 785, true, pal::hairBrown);
    if (n == "L1_lips_01.png") return faceLips(p, 377, 708, false);
    if (n == "L1_lips_02.png") return faceLips(p, 377, 710, true);
    if (n == "L1_hair.png") {
        p.design();
        const Head& h = kPatientHead;
        cairo_move_to(cr, h.x - h.rx - 6, h.y + 10);
        cairo_curve_to(cr, h.x - h.rx - 14, h.y + h.ry + 50, h.x + h.rx + 14, h.y + h.ry + 50, h.x + h.rx + 6,
                       h.y + 10);
        cairo_line_to(cr, h.x + h.rx - 6, h.y + 20);
        // A soft fringe swept to one side, kept above the eyebrows (y 800):
        // the boy's short cut, and under it the long hair of the mum of
        // level 3, whose body picture draws the rest of hers.
        for (int i = 4; i >= 0; --i) {
            const double x0 = h.x - h.rx + 10 + (i + 1) * (2 * h.rx - 20) / 5, x1 = x0 - (2 * h.rx - 20) / 5;
            const double low = h.y + 50 + (4 - i) * 3;
            cairo_curve_to(cr, x0 - 4, low - 4, x1 + 10, low - 2, x1, low + 12);
        }
        cairo_line_to(cr, h.x - h.rx + 6, h.y + 20);
        cairo_close_path(cr);
        paint(cr, pal::hairBrown, 4);
        return;
    }
    if (n == "L1_damage_01.png") {
        // a scraped thigh with some dirt and two little germs to scrub away
        p.design();
        ellipse(cr, 273, 422, 42, 37);
        fill(cr, hex(0xffb3a6), 0.8);
        cairo_move_to(cr, 242, 438);
        cairo_curve_to(cr, 256, 466, 300, 458, 304, 430);
        cairo_curve_to(cr, 310, 402, 280, 384, 260, 396);
        cairo_curve_to(cr, 238, 406, 232, 422, 242, 438);
        paint(cr, hex(0xff7f86), 3);
        for (int i = 0; i < 4; ++i) line(cr, 254 + i * 10, 440 - i * 3, 262 + i * 11, 408 + i * 2, hex(0xe8505e), 3);
        for (int i = 0; i < 7; ++i) {
            circle(cr, 244 + (i * 37) % 62, 398 + (i * 23) % 48, 3 + i % 2);
            fill(cr, hex(0x9a7a5a), 0.8);
        }
        for (auto [x, y] : {std::pair{252.0, 452.0}, {298.0, 398.0}}) {
            circle(cr, x, y, 9);
            paint(cr, hex(0x8fd86a), 2);
            for (int s : {-1, 1}) circle(cr, x + s * 3.5, y + 2, 1.8), fill(cr, pal::ink);
            for (int k = 0; k < 4; ++k)
                line(cr, x + std::cos(k * 1.57 + 0.6) * 9, y + std::sin(k * 1.57 + 0.6) * 9,
                     x + std::cos(k * 1.57 + 0.6) * 13, y + std::sin(k * 1.57 + 0.6) * 13, hex(0x5aa04a), 2);
        }
        return;
    }
    if (n == "L1_towel.png") {
        toolTowel(cr, p.w / 2.0, p.h / 2.0, p.w - 8, p.h - 8, false);
        return;
    }
    if (n == "L1_01_pnl.png") return tray(p, hex(0x6ab8e8));
    if (n == "L1_scurb_desk_01.png") return tool(p), toolScrub(cr, 0, 0, 1.2, 0);
    if (n == "L1_x-ray_desk_02.png") return tool(p), toolXray(cr, 0, 3, 1.05, 0);
    if (n == "L1_injection_desk_03.png") return tool(p), toolSyringe(cr, 0, 5, 130, 55, 1.0, pal::teal);
    if (n.rfind("L1_injection_0", 0) == 0) return placedSyringe(p, p.index, pal::teal);
    if (n == "L1_towel_desk_04.png") {
        toolTowel(cr, 60, 62, 104, 80, true);
        return;
    }
    if (n == "L1_light.png") return lamp(p);
    if (n.rfind("L1_x-ray_0", 0) == 0) {
        roundRect(cr, 4, 4, p.w - 8, p.h - 8, 18);
        paint(cr, hex(0x1e3d6e), 5);
        // the bones show only on the screen
        roundRect(cr, 9, 9, p.w - 18, p.h - 18, 14);
        cairo_clip(cr);
        p.design();
        // thigh bone, knee and shin bone of the left leg
        line(cr, 300, 570, 298, 440, hex(0xe8f4ff), 26);
        circle(cr, 292, 575, 18), fill(cr, hex(0xe8f4ff));
        circle(cr, 288, 432, 16), fill(cr, hex(0xe8f4ff));
        circle(cr, 308, 432, 16), fill(cr, hex(0xe8f4ff));
        line(cr, 296, 420, 294, 330, hex(0xe8f4ff), 22);
        ellipse(cr, 273, 422, 40, 30);
        stroke(cr, pal::yellow, 4);
        // scanning bar, lower in each frame
        double y = 560 - (p.index - 1) * 90;
        cairo_rectangle(cr, 180, y - 6, 200, 12);
        fill(cr, hex(0x7ff0ff), 0.6);
        return;
    }
    // ---- second scene
    if (n == "L1_bg_02.png") return kneeCloseUp(p);
    if (n == "L1_line.png") {
        p.design();
        double dash[] = {18, 10};
        cairo_set_dash(cr, dash, 2, 0);
        line(cr, 381, 696, 381, 420, hex(0x7a4ad8), 8);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    if (n == "L1_02_spirit_01.png" || n == "L1_02_body_cut_01.png" || n == "L1_02_body_cut_02.png") {
        p.design();
        if (n == "L1_02_spirit_01.png") {
            roundRect(cr, 381 - 78, 558 - 158, 156, 316, 70);
            fill(cr, hex(0xc8702a), 0.75);
            return;
        }
        cartoonCut(cr, 381, 698, 418, n == "L1_02_body_cut_02.png" ? 46 : 16);
        return;
    }
    if (n == "L1_02_spirit_stick_desk.png") return tool(p), toolSwab(cr, 0, -2, 1.0, 0);
    if (n == "L1_02_cutter_desk.png") {
        // blade down-right so the stroke's tip runs on the line 31 units to the right
        toolScalpel(cr, 45, 62, 1.0, -30);
        return;
    }
    if (n == "L1_02_Scissors_01_desk.png") return toolScissors(cr, 48, 64, 0.95, -90, 14, pal::blue);
    if (n == "L1_02_Scissors_02_desk.png") return toolScissors(cr, 48, 64, 0.95, -90, 14, pal::pink);
    if (n == "L1_02_Scissors_01.png") return toolScissors(cr, 128, 55, 1.6, 0, 24, pal::blue);
    if (n == "L1_02_Scissors_02.png") return toolScissors(cr, 102, 55, 1.6, 180, 24, pal::pink);
    if (n == "L1_02_scanner_desk.png") return tool(p), toolScanner(cr, 0, 0, 1.05, 0);
    if (n == "L1_03_soi_desk.png") {
        tool(p);
        toolClamp(cr, 0, -4, 0.8, 90, pal::teal);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 42, 16, 0, M_PI);
        stroke(cr, pal::steel, 4);
        cairo_move_to(cr, -16, 42);
        cairo_curve_to(cr, -30, 20, -10, 0, -26, -40);
        stroke(cr, pal::navy, 2.5);
        return;
    }
    if (n == "L1_03_pati_01_desk.png") return toolBandageRoll(cr, 62, 56, 1.2);
    if (n.rfind("L1_04_body_cut_0", 0) == 0) {
        p.design();
        const double spots[4] = {623, 578, 535, 489};
        const int done = p.index - 1;
        // the wound is open below the last stitch and closed above it
        double openTop = done == 0 ? 676 : spots[done - 1] - 8;
        if (done < 4) cartoonCut(cr, 381, openTop, 446, 24 - done * 4);
        line(cr, 381, 676, 381, done == 0 ? 676 : openTop, hex(0xf0a0a8), 5);
        if (done == 4) line(cr, 381, 676, 381, 446, hex(0xf0a0a8), 5);
        for (int i = 0; i < done; ++i) {
            line(cr, 362, spots[i] + 12, 400, spots[i] - 12, pal::navy, 5);
            line(cr, 362, spots[i] - 12, 400, spots[i] + 12, pal::navy, 5);
        }
        for (int i = done; i < 4; ++i) {
            circle(cr, 360, spots[i], 4), fill(cr, pal::navy, 0.4);
            circle(cr, 402, spots[i], 4), fill(cr, pal::navy, 0.4);
        }
        return;
    }
    if (n == "L1_04_pati_01.png") {
        roundRect(cr, 10, 10, p.w - 20, p.h - 20, 30);
        paint(cr, pal::white, 5);
        roundRect(cr, 30, 40, p.w - 60, p.h - 80, 20);
        fill(cr, hex(0xf3f7fb));
        for (int i = 0; i < 2; ++i) {
            roundRect(cr, 4, 40 + i * (p.h - 110), p.w - 8, 30, 10);
            paint(cr, hex(0xf6c89a), 3);
        }
        cross(cr, p.w / 2.0, p.h / 2.0, 50, 16);
        fill(cr, pal::red, 0.8);
        return;
    }
}

// ---------------------------------------------------------------- level 2

void level2Picture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "L2_bg_01.png") return drawRoom(p, hex(0xf3d6ff), hex(0xe7dcf2), true, true);
    if (n == "L2_body.png") {
        p.design();
        patientBody(cr, Patient::Girl);
        return;
    }
    if (n == "L2_eye_01.png") return faceEyes(p, 378, 772, true);
    if (n == "L2_eye_02.png") return faceEyes(p, 377, 775, false);
    if (n == "L2_eye_brow_01.png") return faceBrows(p, 376, 782, false, darker(pal::hairBlond, 0.6));
    if (n == "L2_eye_brow_02.png") return faceBrows(p, 376, 786, true, darker(pal::hairBlond, 0.6));
    if (n == "L2_lips_01.png") return faceLips(p, 377, 713, false);
    if (n == "L2_lips_02.png") return faceLips(p, 377, 713, true);
    if (n == "L2_hair.png") {
        p.design();
        const Head& h = kPatientHead;
        for (int s : {-1, 1}) {
            ellipse(cr, h.x + s * (h.rx + 28), h.y - 40, 30, 62);
            paint(cr, pal::hairBlond, 4);
            circle(cr, h.x + s * (h.rx + 14), h.y + 10, 12);
            paint(cr, pal::pink, 3);
        }
        cairo_move_to(cr, h.x - h.rx - 4, h.y);
        cairo_curve_to(cr, h.x - h.rx - 10, h.y + h.ry + 46, h.x + h.rx + 10, h.y + h.ry + 46, h.x + h.rx + 4, h.y);
        cairo_curve_to(cr, h.x + h.rx - 20, h.y + 56, h.x + 10, h.y + 66, h.x, h.y + 52);
        cairo_curve_to(cr, h.x - 20, h.y + 66, h.x - h.rx + 20, h.y + 56, h.x - h.rx - 4, h.y);
        cairo_close_path(cr);
        paint(cr, pal::hairBlond, 4);
        return;
    }
    if (n == "L2_cumbal.png") {
        // over her lap between her forearms, which stay in sight beside it
        // (the blood-pressure cuff goes round the right one)
        const double m = 28;
        roundRect(cr, m, 20, p.w - 2 * m, p.h - 26, 30);
        paint(cr, pal::rose, 5);
        for (int i = 1; i < 4; ++i)
            line(cr, m + i * (p.w - 2 * m) / 4.0, 24, m + i * (p.w - 2 * m) / 4.0, p.h - 10, pal::white, 4);
        line(cr, m + 4, p.h / 2.0 + 10, p.w - m - 4, p.h / 2.0 + 10, pal::white, 4);
        roundRect(cr, m, 14, p.w - 2 * m, 40, 18);
        paint(cr, pal::white, 4);
        return;
    }
    if (n == "L2_penal.png") return tray(p, hex(0xb08ee8));
    if (n == "L2_bp_machine_desk_02.png") return tool(p), toolBpMachine(cr, 0, -2, 0.95);
    // Drawn at scale 1 at (490 sx, 409): the cuff and the bulb sit between
    // their places at 3:4 and at the narrowest screens, so the cuff stays on
    // the arm and the bulb under the pump ring at every aspect.
    if (n == "L2_bp_machine02.png") return bpOnArm(p, 530, 466, 440, 427, pal::blue);
    if (n == "L2_toti_desk_03.png") {
        // the drip set stands on the tray, its plaster at the top where the
        // hint points, nothing of it below the tray's top
        tool(p);
        return toolDrip(cr, 0, 30, 0.95);
    }
    if (n == "L2_toti_03.png") {
        p.design();
        toolDrip(cr, 215, 255, 1.1);
        return;
    }
    if (n == "L2_scaner_desk_04.png") {
        tool(p);
        // its cable coils beside it on the tray instead of hanging through it
        cairo_move_to(cr, 0, -50);
        cairo_curve_to(cr, 0, -72, 40, -72, 42, -50);
        cairo_curve_to(cr, 44, -30, 20, -26, 22, -46);
        stroke(cr, pal::ink, 6);
        toolScanner(cr, 0, 20, 1.3, 0);
        return;
    }
    if (n == "L2_scaner.png") {
        // Set down on the lap after its step, its head stays below the top
        // of the lamp's glow: the lamp comes to rest with its light at
        // (363, 494), 124 above this picture's centre.
        tool(p);
        roundRect(cr, -24, -122, 48, 96, 16);
        paint(cr, pal::grey, 4);
        roundRect(cr, -74, -40, 148, 96, 36);
        paint(cr, pal::purple, 5);
        roundRect(cr, -56, -24, 112, 58, 16);
        paint(cr, hex(0x7ff0c8), 4);
        line(cr, -42, 5, 42, 5, hex(0x2a9a78), 4);
        for (int i = 0; i < 3; ++i) circle(cr, -26 + i * 26, -84, 7), fill(cr, i ? pal::yellow : pal::green);
        return;
    }
    if (n == "L2_miter_bg_04.png") {
        roundRect(cr, 4, 4, p.w - 8, p.h - 8, 26);
        paint(cr, pal::white, 5);
        p.design();
        roundRect(cr, 83 - 18, 372, 36, 208, 14);
        fill(cr, hex(0x4a4160));
        return;
    }
    if (n == "L2_pati_04.png") {
        roundRect(cr, 2, 0, p.w - 4, p.h, 10);
        gradient(cr, 0, pal::red, p.h, pal::green);
        return;
    }
    if (n == "L2_miter_singing_04.png") {
        p.design();
        roundRect(cr, 84 - 24, 366, 48, 216, 18);
        stroke(cr, pal::steel, 5);
        for (int i = 0; i <= 10; ++i)
            line(cr, 84 + 26, 375 + i * 20, 84 + (i % 5 ? 34 : 40), 375 + i * 20, pal::ink, 3);
        circle(cr, 84, 336, 26);
        paint(cr, pal::red, 4);
        roundRect(cr, 84 - 38, 574, 76, 30, 12);
        paint(cr, pal::blue, 3);
        return;
    }
    if (n == "L2_bg_02.png") return tummyCloseUp(p);
    if (n == "L2_02_mark_02.png") {
        p.design();
        line(cr, 381, 700, 381, 416, hex(0x3a7ad8), 7);
        for (int i = 0; i < 8; ++i) line(cr, 368, 430 + i * 38, 394, 430 + i * 38, hex(0x3a7ad8), 5);
        return;
    }
    if (n == "L2_02_spirit_01.png") {
        p.design();
        roundRect(cr, 381 - 78, 558 - 158, 156, 316, 70);
        fill(cr, hex(0xd9862c), 0.7);
        return;
    }
    if (n == "L2_02_body_cut_01.png" || n == "L2_02_body_cut_02.png") {
        p.design();
        cartoonCut(cr, 381, 700, 416, n == "L2_02_body_cut_02.png" ? 46 : 16);
        return;
    }
    if (n == "L2_bg_03.png") return childsBack(p);
    if (n.find("_y_spot_") != std::string::npos) {
        circle(cr, 23, 23, 19);
        paint(cr, hex(0xff9b8a), 2.5);
        circle(cr, 23, 23, 10);
        paint(cr, pal::yellow, 2);
        circle(cr, 20, 20, 3), fill(cr, pal::white);
        return;
    }
    if (n.find("_b_spot_") != std::string::npos) {
        ellipse(cr, 23, 23, 20, 17);
        paint(cr, hex(0x6f8ff0), 2.5);
        ellipse(cr, 23, 23, 11, 9);
        fill(cr, hex(0x4a5ec8));
        return;
    }
    if (n.find("_dark_spot_") != std::string::npos) {
        ellipse(cr, 23, 23, 18, 16);
        paint(cr, hex(0x6b4a3a), 2.5);
        circle(cr, 18, 18, 4), fill(cr, hex(0x8a6a5a));
        return;
    }
    if (n == "L2_03_cri_01.png" || n == "L2_03_cri_02.png") {
        for (int i = 0; i < 3; ++i) circle(cr, 16 + i * 12, 24 - (i == 1) * 6, 13), fill(cr, pal::white);
        circle(cr, 28, 20, 17);
        stroke(cr, pal::silver, 2.5);
        return;
    }
    // the tank stands on the tray, behind its front rail (design y 80)
    if (n == "L2_03_water_pump_desk_01.png") return tool(p), toolPump(cr, 0, 20, 0.75);
    if (n == "L2_03_water_pump_01.png") {
        tool(p);
        // The water tank hangs on a short hose just under the hand, as on the
        // tray: where the scene sets the picture down to spray (its centre as
        // low as (200, 10)) the tank stays above the tray's front rail. The
        // nozzle ends at (170, 385).
        roundRect(cr, 46, 76, 90, 92, 22);
        paint(cr, pal::blue, 5);
        roundRect(cr, 58, 88, 66, 62, 16);
        fill(cr, hex(0x9ad8ff));
        drawTear(cr, 91, 118, 20);
        cairo_move_to(cr, 91, 168);
        cairo_curve_to(cr, 91, 186, 78, 186, 80, 206);
        stroke(cr, pal::ink, 8);
        // gun grip under the finger (100, 280), barrel to the nozzle
        roundRect(cr, 70, 200, 40, 90, 12);
        paint(cr, pal::orange, 4);
        cairo_save(cr);
        cairo_translate(cr, 100, 300);
        cairo_rotate(cr, std::atan2(85, 70));
        roundRect(cr, -10, -14, 112, 28, 10);
        paint(cr, pal::orange, 4);
        roundRect(cr, 96, -8, 20, 16, 4);
        paint(cr, pal::steel, 3);
        cairo_restore(cr);
        for (int i = 0; i < 3; ++i) drawTear(cr, 150 + i * 18, 330 + i * 16, 7);
        return;
    }
    if (n == "L2_03_lesar_desk_02.png") return tool(p), toolLaser(cr, 0, 0, 1.0);
    if (n == "L2_03_crim_desk_03.png") return tool(p), toolCream(cr, 0, 1, 1.05, 0, pal::green);
    if (n == "L2_03_crim_03.png") {
        tool(p);
        // nozzle toward (+70, +40)
        toolCream(cr, 10, 6, 1.1, -60, pal::green);
        return;
    }
    if (n == "L2_03_soi_desk_04.png") {
        tool(p);
        toolClamp(cr, 0, -2, 0.85, 90, pal::purple);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 44, 14, 0, M_PI);
        stroke(cr, pal::steel, 4);
        return;
    }
    if (n == "L2_03_pati_desk_05.png") return toolBandageRoll(cr, 53, 64, 1.1);
}

// ---------------------------------------------------------------- level 3

void level3Picture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "L3_bg.png") {
        drawRoom(p, hex(0xffe0ec), hex(0xf0e6d8), true, false);
        // heart monitor: the beating heart of Heart_Show lights up on its
        // screen, centred on design (125, 663)
        const double mx = p.px(125), my = p.py(663);
        roundRect(cr, mx - 98, my - 92, 196, 196, 18);
        paint(cr, pal::silver, 5);
        roundRect(cr, mx - 86, my - 82, 172, 164, 12);
        fill(cr, hex(0x232a40));
        cairo_move_to(cr, mx - 78, my + 60);
        for (int i = 0; i < 5; ++i) {
            cairo_line_to(cr, mx - 62 + i * 28, my + 60);
            cairo_line_to(cr, mx - 54 + i * 28, my + 42);
            cairo_line_to(cr, mx - 46 + i * 28, my + 72);
        }
        cairo_line_to(cr, mx + 78, my + 60);
        stroke(cr, pal::green, 3);
        circle(cr, mx + 80, my + 98, 5);
        fill(cr, pal::green);
        return;
    }
    if (n == "L3_body.png") {
        p.design();
        patientBody(cr, Patient::Mum);
        // Her own long hair, down past her shoulders on both sides, under
        // the fringe of the hair picture; her neck and face over it, and
        // little earrings.
        const Head& h = kPatientHead;
        cairo_move_to(cr, h.x - h.rx + 10, h.y + 70);
        cairo_curve_to(cr, h.x - h.rx - 40, h.y + 10, h.x - h.rx - 40, h.y - 110, h.x - h.rx - 14, h.y - 160);
        cairo_curve_to(cr, h.x - h.rx + 20, h.y - 176, h.x - 40, h.y - 150, h.x, h.y - 140);
        cairo_curve_to(cr, h.x + 40, h.y - 150, h.x + h.rx - 20, h.y - 176, h.x + h.rx + 14, h.y - 160);
        cairo_curve_to(cr, h.x + h.rx + 40, h.y - 110, h.x + h.rx + 40, h.y + 10, h.x + h.rx - 10, h.y + 70);
        cairo_close_path(cr);
        paint(cr, pal::hairBrown, 4);
        for (int s : {-1, 1})
            for (int i = 0; i < 3; ++i)
                line(cr, h.x + s * (h.rx + 4 + i * 8), h.y - 20 - i * 10, h.x + s * (h.rx + i * 6), h.y - 130 + i * 6,
                     darker(pal::hairBrown, 0.8), 3);
        roundRect(cr, h.x - 30, 630, 60, 50, 12);
        paint(cr, pal::skin, 4);
        cairo_move_to(cr, h.x - 60, 652);
        cairo_curve_to(cr, h.x - 30, 612, h.x + 30, 612, h.x + 60, 652);
        stroke(cr, darker(pal::pink, 0.8), 8);
        drawHead(cr, h);
        for (int s : {-1, 1}) {
            circle(cr, h.x + s * (h.rx + 4), h.y - 34, 8);
            paint(cr, pal::pink, 3);
        }
        return;
    }
    if (n == "L3_pnl.png") return tray(p, hex(0xf29cc0));
    if (n == "L3_Stethoscopes_Check_desk.png") return tool(p), toolStethoscope(cr, -8, -4.5, 0.92);
    if (n == "L3_Stethoscopes_Check.png") {
        tool(p);
        // chest piece at (46, 432), tube down under the finger to the ear pieces
        cairo_move_to(cr, 46, 404);
        cairo_curve_to(cr, 40, 300, 20, 100, 0, -150);
        stroke(cr, pal::ink, 10);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 0, -150);
            cairo_curve_to(cr, s * 44, -220, s * 50, -360, s * 30, -440);
            stroke(cr, pal::ink, 9);
            circle(cr, s * 30, -446, 10);
            fill(cr, pal::red);
        }
        circle(cr, 46, 432, 30);
        paint(cr, pal::silver, 5);
        circle(cr, 46, 432, 15);
        fill(cr, pal::steel);
        return;
    }
    if (n == "L3_injection_desk.png") return tool(p), toolSyringe(cr, 0, 0, 108, 90, 1.0, pal::purple);
    if (n.rfind("L3_injection_0", 0) == 0) return placedSyringe(p, p.index, pal::purple);
    if (n == "L3_cream_desk.png") return tool(p), toolCream(cr, 0, 1, 1.05, 0, pal::blue);
    if (n == "L3_cream.png") return tool(p), toolCream(cr, 0, 1.5, 1.3, 0, pal::blue);
    if (n == "L3_cream_02.png") {
        ellipse(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - 6, p.h / 2.0 - 6);
        paint(cr, hex(0x9fe0ff), 3, 0.7);
        shine(cr, p.w * 0.38, p.h * 0.35, 40, 14, 0.6);
        shine(cr, p.w * 0.62, p.h * 0.62, 20, 8, 0.5);
        return;
    }
    if (n == "L3_camera_desk.png") {
        tool(p);
        // its cable coils on the tray, above the front rail (design y 80)
        toolCamera(cr, 0, 40, 1.05);
        cairo_move_to(cr, 0, -24);
        cairo_curve_to(cr, 36, -40, 40, -62, 16, -62);
        cairo_curve_to(cr, -14, -62, -30, -40, -26, -48);
        stroke(cr, pal::ink, 6);
        return;
    }
    if (n == "L3_camera.png") {
        tool(p);
        // probe head at (0, 414)
        // a short lead with its plug, which lies on the tray when the probe
        // is on the tummy, not a cable down through the tray
        toolCamera(cr, 0, 354, 1.2);
        cairo_move_to(cr, 0, 282);
        cairo_curve_to(cr, 24, 200, -24, 140, 0, 96);
        stroke(cr, pal::ink, 8);
        roundRect(cr, -10, 70, 20, 28, 5);
        paint(cr, pal::grey, 3);
        return;
    }
    if (n == "L3_ecg_desk.png") {
        tool(p);
        // the leads meet in a plug on the tray, above its front rail
        toolEcgPad(cr, -18, 90, 0.9);
        toolEcgPad(cr, 20, 40, 0.9);
        cairo_move_to(cr, -18, 66);
        cairo_curve_to(cr, -30, 20, 10, 0, 0, -24);
        stroke(cr, pal::red, 4);
        cairo_move_to(cr, 20, 16);
        cairo_curve_to(cr, 30, 0, -10, -10, 0, -24);
        stroke(cr, pal::blue, 4);
        roundRect(cr, -9, -44, 18, 22, 5);
        paint(cr, pal::grey, 3);
        return;
    }
    if (n == "ecg.png") {
        tool(p);
        // pad at (0, 428)
        // a short lead with its plug, lying on the tray when the pad is on
        cairo_move_to(cr, 0, 402);
        cairo_curve_to(cr, 24, 300, -24, 200, 0, 122);
        stroke(cr, pal::red, 6);
        roundRect(cr, -10, 96, 20, 28, 5);
        paint(cr, pal::grey, 3);
        toolEcgPad(cr, 0, 424, 0.85);
        return;
    }
    if (n.rfind("L3_s_0", 0) == 0) {
        const double scale[] = {0.82, 1.0, 0.9};
        tool(p);
        heart(cr, 0, 4, 64 * scale[p.index - 1], true);
        paint(cr, pal::red, 4);
        shine(cr, -22 * scale[p.index - 1], 22 * scale[p.index - 1], 12, 7, 0.45);
        if (p.index == 2)
            for (int s : {-1, 1}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 4, 74, s > 0 ? -0.5 : M_PI - 0.5, s > 0 ? 0.5 : M_PI + 0.5);
                stroke(cr, pal::pink, 5);
            }
        return;
    }
    if (n == "L3_baby_bg.png") {
        cairo_rectangle(cr, 0, 0, p.w, p.h);
        fill(cr, hex(0x2a2f4a));
        roundRect(cr, 30, 150, p.w - 60, 700, 40);
        paint(cr, hex(0x3f4670), 6);
        // the scan's fan, whole inside the screen's frame: its arc ends 30
        // short of the frame's sides
        cairo_move_to(cr, p.w / 2.0, 190);
        cairo_arc(cr, p.w / 2.0, 190, 540, M_PI * 0.3, M_PI * 0.7);
        cairo_close_path(cr);
        fill(cr, hex(0x1b1e30));
        text(cr, "Baby scan", p.w / 2.0, 110, 54, pal::white, pal::pink, 3);
        for (int i = 0; i < 5; ++i) {
            heart(cr, 80 + i * 150, 930, 26, false);
            fill(cr, pal::pink);
        }
        return;
    }
    if (n == "baby_character.png") {
        tool(p);
        circle(cr, 0, 0, 190);
        fill(cr, hex(0xffd9a0), 0.25);
        ellipse(cr, 30, -50, 130, 100);
        paint(cr, hex(0xffcf9e), 5);
        Head b{-40, 60, 100, 96, hex(0xffcf9e)};
        drawHead(cr, b);
        drawEyesClosed(cr, -40, 70, 36, 14, hex(0xffcf9e), false);
        drawSmile(cr, -40, 20, 36, false);
        ellipse(cr, 120, -100, 36, 24);
        paint(cr, hex(0xffcf9e), 4);
        ellipse(cr, -60, -120, 30, 22);
        paint(cr, hex(0xffcf9e), 4);
        heart(cr, 120, 90, 34, true);
        paint(cr, pal::pink, 3);
        return;
    }
    if (n == "L3_blood_bg.png") {
        cairo_rectangle(cr, 0, 0, p.w, p.h);
        fill(cr, hex(0x2c2440));
        circle(cr, p.w / 2.0, 490, 420);
        paint(cr, hex(0xffe6ea), 10);
        for (int i = 0; i < 40; ++i) {
            double a = i * 2.4, r = 30 + (i * 53) % 380;
            circle(cr, p.w / 2.0 + std::cos(a) * r, 490 + std::sin(a) * r, 8);
            fill(cr, hex(0xffc4cc), 0.8);
        }
        // the instruction as a picture: the glass finds a spiky germ, the
        // finger taps it; and on the slide a hand already points at one
        drawMagnifier(cr, 86, 70, 40);
        star(cr, 86, 70, 22, 13, 8, 0);
        paint(cr, pal::green, 2);
        circle(cr, 80, 67, 3), fill(cr, pal::ink);
        circle(cr, 92, 67, 3), fill(cr, pal::ink);
        text(cr, "Tap the 3 sick samples!", p.w / 2.0 + 40, 56, 40, pal::yellow, pal::ink, 3, p.w - 200);
        drawPointingHand(cr, p.px(205), p.py(470), -40, 1.0);
        return;
    }
    if (n.rfind("L3_blood_dna_0", 0) == 0) return bloodCells(cr, 60, 60, 54, p.index, false);
    if (n.rfind("L3_wrost_blood_dna_0", 0) == 0) return bloodCells(cr, 60, 60, 54, p.index, true);
    if (n == "L3_blood_pnl.png") {
        panel(cr, 4, 4, p.w - 8, p.h - 8, pal::purple, 40);
        for (double x : {157.0, 388.0, 618.0}) {
            circle(cr, p.px(x), p.py(158), 57);
            paint(cr, pal::white, 4);
            text(cr, "?", p.px(x), p.py(158), 56, lighter(pal::purple, 0.4));
        }
        // the label on a dark band, readable over the light panel
        const double lw = textWidth(cr, "Sick samples", 30) + 44;
        roundRect(cr, (p.w - lw) / 2, 142, lw, 40, 20);
        fill(cr, darker(pal::purple, 0.55));
        text(cr, "Sick samples", p.w / 2.0, 162, 30, pal::white);
        return;
    }
}

// ---------------------------------------------------------------- level 4

namespace {

// The toti: a cannula under a plaster, its line down to a small blue tap.
// (x, top) is the plaster's top edge, len the drop to the tap (y up).
void toti(cairo_t* cr, double x, double top, double len, double s) {
    const double plasterY = top - 10 * s, tapY = top - len;
    cairo_move_to(cr, x, plasterY - 6 * s);
    cairo_curve_to(cr, x + 14 * s, plasterY - 30 * s, x - 12 * s, tapY + 36 * s, x, tapY + 10 * s);
    stroke(cr, hex(0x9ad8ff), 6 * s);
    line(cr, x, tapY - 8 * s, x, tapY - 20 * s, pal::steel, 5 * s);
    roundRect(cr, x - 12 * s, tapY - 10 * s, 24 * s, 20 * s, 6 * s);
    paint(cr, pal::blue, 3);
    roundRect(cr, x - 18 * s, tapY - 3 * s, 36 * s, 6 * s, 3 * s);
    paint(cr, pal::white, 2);
    toolPlaster(cr, x, plasterY, 40 * s, 18 * s, 0);
    roundRect(cr, x - 6 * s, plasterY - 4 * s, 12 * s, 8 * s, 3 * s);
    fill(cr, pal::white);
}

}  // namespace

void level4Picture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "L4_bg_01.png") return drawRoom(p, hex(0xd4e4ff), hex(0xe8e0d0), true, false);
    if (n == "L4_body.png") {
        p.design();
        patientBody(cr, Patient::Grandpa);
        return;
    }
    if (n == "L4_hair.png") {
        p.design();
        const Head& h = kPatientHead;
        for (int s : {-1, 1}) {
            ellipse(cr, h.x + s * (h.rx - 2), h.y + 44, 15, 30);
            paint(cr, pal::hairGrey, 3);
        }
        cairo_move_to(cr, h.x - 50, h.y + h.ry - 6);
        cairo_curve_to(cr, h.x - 20, h.y + h.ry + 20, h.x + 20, h.y + h.ry + 20, h.x + 50, h.y + h.ry - 6);
        stroke(cr, pal::hairGrey, 14);
        // moustache between the nose and the mouth
        for (int s : {-1, 1}) {
            ellipse(cr, h.x + s * 20, 728, 24, 10);
            paint(cr, pal::hairGrey, 3);
        }
        return;
    }
    if (n == "L4_lips_01.png") return faceLips(p, 376, 714, false);
    if (n == "L4_lips_02.png") return faceLips(p, 378, 714, true);
    if (n == "L4_01_penal.png") return tray(p, hex(0x7fc8a8));
    if (n == "L4_bp_machine_desk_01.png") return tool(p), toolBpMachine(cr, 0, -2, 0.95);
    if (n == "L4_bp_machine01.png") return bpOnArm(p, 541, 451, 426, 422, pal::green);
    if (n == "L4_01_ecg_wayar.png") {
        // The three pads hang at the finger (the top-left corner), so they land
        // on the ring; their wires join into one cable down to the plug.
        const double pads[3][2] = {{19, 19}, {54, 22}, {34, 50}};
        const Rgb colors[] = {pal::red, pal::yellow, pal::green};
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, pads[i][0], pads[i][1]);
            cairo_curve_to(cr, pads[i][0], pads[i][1] + 30, 48, 70, 50, 88);
            stroke(cr, colors[i], 4);
        }
        cairo_move_to(cr, 50, 88);
        cairo_curve_to(cr, 52, 104, 40, 112, 44, 126);
        stroke(cr, pal::grey, 6);
        roundRect(cr, 34, 124, 22, 20, 6);
        paint(cr, pal::grey, 3);
        for (int i = 2; i >= 0; --i) {
            circle(cr, pads[i][0], pads[i][1], 14);
            paint(cr, pal::white, 3);
            circle(cr, pads[i][0], pads[i][1], 5);
            fill(cr, colors[i]);
        }
        return;
    }
    if (n == "L4_thermometer_desk_03.png") return tool(p), toolThermometer(cr, 2, 6, 0.76, -25, 0.3);
    // held by its stem, with the bulb 30 below the finger: at the forehead ring
    if (n == "L4_03_thermometer.png") return tool(p), toolThermometer(cr, 0, 29, 0.9, 0, 0.5);
    if (n == "L4_toti_desk_03.png") {
        // hangs from the plaster at its top-left corner
        tool(p);
        toti(cr, 0, 70, 120, 0.85);
        return;
    }
    if (n == "L4_toti_04.png") {
        // the plaster on the back of the hand, the tap hanging above the tray
        p.design();
        toti(cr, 211, 405, 92, 1.2);
        return;
    }
    if (n == "L4_oksijan_mask_05.png") {
        // Oxygen tank at the bottom right, its tube up to the mask at the
        // top-left. Put on the face the tank stands on the tray; lying on the
        // tray the picture runs on below and beyond the screen, so the tube
        // leaves the mask sideways and passes the screen's right edge (at
        // x 228 of the picture) above the tray's front rail, never over it.
        roundRect(cr, 170, 470, 110, 250, 40);
        paint(cr, pal::green, 5);
        text(cr, "O2", 225, 600, 48, pal::white, darker(pal::green, 0.6), 2);
        roundRect(cr, 200, 440, 50, 40, 8);
        paint(cr, pal::steel, 3);
        cairo_move_to(cr, 225, 440);
        cairo_curve_to(cr, 225, 400, 252, 380, 252, 330);
        cairo_line_to(cr, 252, 200);
        cairo_curve_to(cr, 252, 130, 120, 150, 62, 90);
        stroke(cr, hex(0x9ad8ff), 12);
        cairo_save(cr);
        cairo_translate(cr, 62, 44);
        cairo_scale(cr, 1, -1);
        ellipse(cr, 0, 0, 50, 40);
        paint(cr, hex(0xbfeaff), 4, 0.95);
        ellipse(cr, 0, -4, 30, 22);
        paint(cr, pal::glass, 3);
        roundRect(cr, -12, -46, 24, 14, 5);
        paint(cr, pal::steel, 2);
        cairo_restore(cr);
        return;
    }
    if (n == "L4_light_pip.png") {
        // from the ceiling mount (beyond the top of the screen) down to the
        // joint on the lamp head's stem
        p.design();
        roundRect(cr, 395, 1020, 50, 16, 6);
        paint(cr, pal::grey, 3);
        line(cr, 420, 1020, 420, 990, pal::grey, 20);
        line(cr, 420, 990, 566, 838, pal::steel, 16);
        circle(cr, 420, 990, 14);
        paint(cr, pal::grey, 3);
        return;
    }
    if (n == "L4_light.png") {
        // the stem up to the arm's joint, then the head in the lower part
        line(cr, 90, 16, 90, 85, pal::steel, 14);
        circle(cr, 90, 16, 10);
        paint(cr, pal::grey, 3);
        cairo_translate(cr, 0, 45);
        cairo_pattern_t* g = cairo_pattern_create_radial(80, 90, 10, 80, 90, 70);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.75, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, g);
        circle(cr, 80, 90, 70);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_move_to(cr, 20, 90);
        cairo_curve_to(cr, 20, 20, 150, 10, 160, 80);
        cairo_close_path(cr);
        paint(cr, pal::yellow, 4);
        ellipse(cr, 90, 86, 60, 14);
        paint(cr, hex(0xfffbe0), 3);
        return;
    }
    if (n.rfind("L4_01_ecg_monitar_0", 0) == 0) {
        monitor(p, hex(0x12352c));
        const double t = p.index / 7.0;
        cairo_save(cr);
        cairo_rectangle(cr, 16, 16, (p.w - 32) * t, p.h - 48);
        cairo_clip(cr);
        cairo_move_to(cr, 20, 70);
        for (int beat = 0; beat < 3; ++beat) {
            double x = 20 + beat * 50;
            cairo_line_to(cr, x + 14, 70);
            cairo_line_to(cr, x + 20, 60);
            cairo_line_to(cr, x + 24, 96);
            cairo_line_to(cr, x + 30, 30);
            cairo_line_to(cr, x + 36, 80);
            cairo_line_to(cr, x + 50, 70);
        }
        stroke(cr, hex(0x5cff9a), 4);
        cairo_restore(cr);
        heart(cr, p.w - 36, 32, 10, false);
        fill(cr, pal::red);
        if (p.index == 7) text(cr, "72", p.w - 40, 100, 28, hex(0x5cff9a));
        return;
    }
    if (n.rfind("point_0", 0) == 0) {
        monitor(p, hex(0x1d2c4a));
        const char* temps[] = {"35.0", "35.6", "36.1", "36.4", "36.6"};
        cairo_save(cr);
        cairo_translate(cr, 40, 64);
        cairo_scale(cr, 1, -1);
        toolThermometer(cr, 0, 0, 0.5, 0, p.index / 5.0);
        cairo_restore(cr);
        text(cr, std::string(temps[p.index - 1]) + "\xc2\xb0", 112, 62, 40, pal::yellow);
        if (p.index == 5) text(cr, "OK!", 112, 106, 26, hex(0x5cff9a));
        return;
    }
    if (n == "clock.png") {
        p.design();
        for (int s : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 388 + s * 105, 650);
            cairo_rotate(cr, -s * 0.5);
            ellipse(cr, 0, 0, 48, 34);
            paint(cr, pal::yellow, 5);
            cairo_restore(cr);
            line(cr, 388 + s * 100, 360, 388 + s * 130, 330, pal::red, 14);
        }
        circle(cr, 388, 501, 162);
        paint(cr, pal::red, 6);
        circle(cr, 388, 501, 140);
        fill(cr, pal::white);
        roundRect(cr, 372, 662, 32, 24, 8);
        paint(cr, pal::yellow, 3);
        return;
    }
    if (n == "clock_01.png") {
        p.design();
        dial(cr, 388, 501, 135, hex(0xfffbea), false);
        return;
    }
    if (n == "clock_01_2.png") {
        p.design();
        dial(cr, 388, 501, 135, hex(0xdff0ff), true);
        return;
    }
    if (n == "clock_02.png") {
        roundRect(cr, 3, 3, p.w - 6, p.h - 6, 5);
        paint(cr, pal::ink, 2);
        return;
    }
    if (n == "circle.png") {
        circle(cr, 15, 15, 12);
        paint(cr, pal::red, 3);
        return;
    }
}

}  // namespace assetgen
