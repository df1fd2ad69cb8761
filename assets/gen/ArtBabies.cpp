// The babies of levels 4 to 6: bodies, faces, the nappy stages, the cord,
// the injections and the dress-up wardrobe.
#include <cmath>
#include <string>
#include <utility>

#include "Art.h"

namespace assetgen {

namespace {

void hairCurl(cairo_t* cr, const Head& h, Rgb c) {
    cairo_move_to(cr, h.x - 10, h.y + h.ry - 6);
    cairo_curve_to(cr, h.x - 20, h.y + h.ry + 40, h.x + 40, h.y + h.ry + 36, h.x + 24, h.y + h.ry + 6);
    cairo_curve_to(cr, h.x + 14, h.y + h.ry - 6, h.x, h.y + h.ry + 10, h.x + 8, h.y + h.ry + 16);
    stroke(cr, c, 9);
}

void nursery(const Pic& p, Rgb wall, bool night) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    gradient(cr, 0, lighter(wall, 0.4), p.h, wall);
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, i * 96.0, 0, 48, p.h * 0.6);
        fill(cr, pal::white, 0.18);
    }
    for (int i = 0; i < 12; ++i) {
        double x = 40 + (i * 131) % 700, y = 120 + (i * 83) % 380;
        if (i % 3 == 0)
            star(cr, x, y, 14, 6), fill(cr, pal::yellow, night ? 0.9 : 0.6);
        else
            circle(cr, x, y, 5), fill(cr, pal::white, 0.7);
    }
    if (night) {
        circle(cr, 640, 150, 50);
        fill(cr, hex(0xfff3b0));
        circle(cr, 662, 136, 44);
        fill(cr, lighter(wall, 0.4));
    } else {
        for (int i = 0; i < 3; ++i) circle(cr, 560 + i * 40, 160 - (i == 1) * 20, 34), fill(cr, pal::white, 0.9);
    }
    // soft mattress under the baby
    roundRect(cr, 60, 520, p.w - 120, 380, 60);
    paint(cr, pal::white, 6);
    roundRect(cr, 90, 550, p.w - 180, 320, 40);
    fill(cr, hex(0xfff4f8));
    for (int i = 0; i < 6; ++i) heart(cr, 130 + i * 100, 860, 14, false), fill(cr, pal::rose);
}

// ---- level 4 second scene: baby on the changing mat

void baby4Body(cairo_t* cr) {
    const Head& h = kBaby4Head;
    // frog legs
    for (int s : {-1, 1}) {
        limb(cr, 396 + s * 60, 470, 396 + s * 130, 400, 66, pal::skin);
        limb(cr, 396 + s * 130, 400, 396 + s * 80, 345, 60, pal::skin);
        ellipse(cr, 396 + s * 70, 338, 30, 20);
        paint(cr, pal::skin, 4);
    }
    // arms up beside the head
    for (int s : {-1, 1}) {
        limb(cr, 396 + s * 80, 620, 396 + s * 170, 690, 56, pal::skin);
        circle(cr, 396 + s * 178, 696, 30);
        paint(cr, pal::skin, 4);
    }
    ellipse(cr, 400, 545, 118, 110);
    paint(cr, pal::skin, 4);
    ellipse(cr, 400, 480, 92, 40);
    fill(cr, pal::skinTan, 0.25);
    drawHead(cr, h);
    hairCurl(cr, h, pal::hairBrown);
}

// Nappy pieces in design coordinates.
void nappyBack(cairo_t* cr, bool leftWing, bool rightWing, bool flap) {
    Rgb c = pal::white;
    if (leftWing) {
        cairo_move_to(cr, 290, 520);
        cairo_curve_to(cr, 230, 560, 180, 590, 146, 612);
        cairo_curve_to(cr, 150, 640, 200, 640, 290, 600);
        cairo_close_path(cr);
        paint(cr, c, 4);
        roundRect(cr, 136, 596, 40, 30, 8);
        paint(cr, pal::sky, 3);
    }
    if (rightWing) {
        cairo_move_to(cr, 510, 520);
        cairo_curve_to(cr, 560, 560, 600, 590, 620, 612);
        cairo_curve_to(cr, 618, 640, 580, 640, 510, 600);
        cairo_close_path(cr);
        paint(cr, c, 4);
        roundRect(cr, 598, 596, 40, 30, 8);
        paint(cr, pal::sky, 3);
    }
    roundRect(cr, 270, 440, 260, 170, 50);
    paint(cr, c, 4);
    if (flap) {
        cairo_move_to(cr, 320, 460);
        cairo_line_to(cr, 480, 460);
        cairo_curve_to(cr, 470, 400, 450, 350, 440, 336);
        cairo_line_to(cr, 360, 336);
        cairo_curve_to(cr, 350, 350, 330, 400, 320, 460);
        cairo_close_path(cr);
        paint(cr, c, 4);
        star(cr, 400, 380, 16, 7, 5, 180);
        fill(cr, pal::yellow);
    }
}

void nappyFoldedFlap(cairo_t* cr) {
    cairo_move_to(cr, 292, 540);
    cairo_line_to(cr, 508, 540);
    cairo_curve_to(cr, 500, 490, 470, 455, 400, 450);
    cairo_curve_to(cr, 330, 455, 300, 490, 292, 540);
    cairo_close_path(cr);
    paint(cr, pal::white, 4);
    roundRect(cr, 296, 526, 208, 12, 5);
    fill(cr, hex(0x9ad8ff));
    star(cr, 400, 494, 16, 7, 5, 180);
    fill(cr, pal::yellow);
}

void nappyTab(cairo_t* cr, int side) {
    double x = side < 0 ? 312 : 488;
    roundRect(cr, x - 30, 500, 60, 34, 10);
    paint(cr, pal::white, 4);
    roundRect(cr, x - 22, 506, 44, 22, 6);
    paint(cr, pal::sky, 2);
}

// ---- level 5 baby

void baby5Body(cairo_t* cr, bool evening) {
    const Head& h = kBaby5Head;
    Rgb suit = evening ? hex(0xc9b6ff) : hex(0x9ad8ff);
    for (int s : {-1, 1}) {
        limb(cr, 396 + s * 70, 380, 396 + s * 120, 330, 72, suit);
        ellipse(cr, 396 + s * 140, 322, 34, 24);
        paint(cr, pal::skin, 4);
    }
    // arms: the left one held out, its upper arm bare for the injection site (236, 625)
    limb(cr, 315, 640, 205, 598, 62, pal::skin);
    limb(cr, 315, 640, 290, 630, 70, suit);
    circle(cr, 196, 594, 32);
    paint(cr, pal::skin, 4);
    limb(cr, 480, 630, 566, 560, 62, pal::skin);
    limb(cr, 480, 630, 505, 610, 70, suit);
    circle(cr, 572, 552, 32);
    paint(cr, pal::skin, 4);
    roundRect(cr, 290, 360, 212, 290, 80);
    paint(cr, suit, 4);
    for (int i = 0; i < 3; ++i) circle(cr, 396, 590 - i * 60, 8), fill(cr, pal::white);
    drawHead(cr, h);
    hairCurl(cr, h, pal::hairBlond);
}

void babySyringe(cairo_t* cr, double tipX, double tipY, double angDeg, double len, double fill) {
    double a = angDeg * M_PI / 180;
    double cx = tipX - std::cos(a) * len / 2, cy = tipY - std::sin(a) * len / 2;
    toolSyringe(cr, cx, cy, len, angDeg, fill, pal::teal);
}

// The first scene's syringe, put together on the baby: its needle is a picture
// of its own, so the barrel is drawn without one, its nozzle at (tipX, tipY).
// All three pieces lean along the line from the syringe's place to the needle's.
constexpr double kAssemblyDeg = 70.6;
constexpr double kNozzle = 0.25;  // where toolSyringe's nozzle ends, in lengths from its centre

void needlelessSyringe(cairo_t* cr, double tipX, double tipY, double len, double fill) {
    const double a = kAssemblyDeg * M_PI / 180;
    const double cx = tipX - std::cos(a) * len * kNozzle, cy = tipY - std::sin(a) * len * kNozzle;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, -len, -len, len * (1 + kNozzle) + 1, 2 * len);
    cairo_clip(cr);
    cairo_rotate(cr, -a);
    cairo_translate(cr, -cx, -cy);
    toolSyringe(cr, cx, cy, len, kAssemblyDeg, fill, pal::teal);
    cairo_restore(cr);
}

// ---- level 6 baby and wardrobe

const Rgb kClothColors[10] = {pal::red,  pal::orange, pal::yellow, pal::green,    pal::teal,
                              pal::blue, pal::purple, pal::pink,   hex(0x8a94a3), hex(0xff6f61)};

void pattern(cairo_t* cr, int kind, double x0, double y0, double x1, double y1, Rgb c) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    switch (kind) {
        case 0:
            break;
        case 1:
            for (double y = y0; y < y1; y += 26) cairo_rectangle(cr, x0, y, x1 - x0, 12), fill(cr, c, 0.8);
            break;
        case 2:
            for (double y = y0; y < y1; y += 30)
                for (double x = x0 + ((int)((y - y0) / 30) % 2) * 15; x < x1; x += 30)
                    circle(cr, x, y, 6), fill(cr, c, 0.85);
            break;
        case 3:
            star(cr, (x0 + x1) / 2, (y0 + y1) / 2, 40, 17, 5, 180), fill(cr, c);
            break;
        case 4:
            heart(cr, (x0 + x1) / 2, (y0 + y1) / 2, 38, true), fill(cr, c);
            break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void shirt(cairo_t* cr, int i) {
    Rgb c = kClothColors[(i - 1) % 10];
    Rgb accent = (i - 1) % 10 == 2 ? pal::blue : pal::white;
    int kind = (i - 1) / 2 % 5;
    // sleeves
    limb(cr, 300, 586, 268, 520, 70, c);
    limb(cr, 478, 586, 512, 600, 70, c);
    cairo_move_to(cr, 294, 600);
    cairo_curve_to(cr, 320, 614, 460, 614, 486, 600);
    cairo_line_to(cr, 496, 430);
    cairo_curve_to(cr, 440, 416, 340, 416, 284, 430);
    cairo_close_path(cr);
    paint(cr, c, 4);
    cairo_move_to(cr, 294, 600);
    cairo_curve_to(cr, 320, 614, 460, 614, 486, 600);
    cairo_line_to(cr, 496, 430);
    cairo_curve_to(cr, 440, 416, 340, 416, 284, 430);
    cairo_close_path(cr);
    pattern(cr, kind, 284, 420, 496, 614, accent);
    if (i > 10) {
        // collar
        cairo_move_to(cr, 350, 606);
        cairo_line_to(cr, 392, 572);
        cairo_line_to(cr, 434, 606);
        stroke(cr, accent, 10);
    }
}

void pants(cairo_t* cr, int i) {
    Rgb c = kClothColors[(i + 4) % 10];
    int kind = (i - 1) / 2 % 3;
    bool overall = i % 4 == 0;
    for (int s : {-1, 1}) limb(cr, 384 + s * 62, 420, 384 + s * 92, 366, 84, c);
    roundRect(cr, 286, 392, 196, 70, 24);
    paint(cr, c, 4);
    if (kind == 1) {
        for (int k = 0; k < 3; ++k) line(cr, 300 + k * 80, 400, 320 + k * 80, 455, lighter(c, 0.4), 6);
    } else if (kind == 2) {
        for (int k = 0; k < 4; ++k) circle(cr, 310 + k * 50, 430, 7), fill(cr, pal::white, 0.85);
    }
    roundRect(cr, 286, 448, 196, 14, 6);
    fill(cr, darker(c, 0.8));
    if (overall) {
        roundRect(cr, 330, 456, 108, 80, 16);
        paint(cr, c, 4);
        for (int s : {-1, 1})
            line(cr, 384 + s * 46, 530, 384 + s * 60, 600, c, 12), circle(cr, 384 + s * 46, 528, 6),
                fill(cr, pal::yellow);
    }
}

void glasses(cairo_t* cr, int i) {
    const double ly = 706, lx = 351, rx = 439;
    auto frame = [&](Rgb c, double lw) {
        line(cr, lx + 30, ly + 4, rx - 30, ly + 4, c, lw);
        line(cr, lx - 34, ly + 4, lx - 58, ly + 12, c, lw);
        line(cr, rx + 34, ly + 4, rx + 58, ly + 12, c, lw);
    };
    switch (i) {
        case 1:
            for (double x : {lx, rx})
                circle(cr, x, ly, 30), paint(cr, pal::glass, 0, 0.35), circle(cr, x, ly, 30), stroke(cr, pal::red, 6);
            frame(pal::red, 6);
            break;
        case 2:
            for (double x : {lx, rx}) star(cr, x, ly, 38, 18, 5, 180), paint(cr, pal::yellow, 4, 0.8);
            frame(pal::orange, 6);
            break;
        case 3:
            for (double x : {lx, rx}) heart(cr, x, ly - 4, 34, true), paint(cr, pal::pink, 4, 0.85);
            frame(pal::pink, 6);
            break;
        case 4:
            for (double x : {lx, rx}) roundRect(cr, x - 34, ly - 22, 68, 44, 16), paint(cr, pal::ink, 4, 0.92);
            frame(pal::ink, 7);
            break;
        case 5:
            for (double x : {lx, rx}) ellipse(cr, x, ly - 4, 34, 28), paint(cr, hex(0x6fa8dc), 4, 0.75);
            frame(pal::yellow, 5);
            break;
        case 6:
            for (double x : {lx, rx}) {
                cairo_move_to(cr, x - 36, ly + 14);
                cairo_curve_to(cr, x - 20, ly + 20, x + 20, ly + 20, x + 38, ly + 24);
                cairo_curve_to(cr, x + 30, ly - 26, x - 30, ly - 24, x - 36, ly + 14);
                paint(cr, pal::purple, 4, 0.85);
            }
            frame(pal::purple, 6);
            break;
        case 7:
            roundRect(cr, lx - 44, ly - 28, rx - lx + 88, 56, 26);
            paint(cr, pal::orange, 5);
            for (double x : {lx, rx}) circle(cr, x, ly, 22), paint(cr, pal::glass, 3, 0.8);
            break;
        case 8:
            circle(cr, lx, ly, 30), paint(cr, pal::red, 4, 0.6);
            circle(cr, rx, ly, 30), paint(cr, pal::blue, 4, 0.6);
            frame(pal::white, 6);
            break;
        default:
            for (double x : {lx, rx}) ellipse(cr, x, ly, 34, 26), paint(cr, pal::teal, 4, 0.7);
            line(cr, lx - 34, ly, lx - 92, ly + 4, pal::teal, 10);
            line(cr, rx + 34, ly, rx + 92, ly + 4, pal::teal, 10);
            line(cr, lx + 34, ly, rx - 34, ly, pal::teal, 8);
            break;
    }
}

void toy(cairo_t* cr, int i) {
    switch (i) {
        case 1: {  // teddy, a little up so its feet stay in the picture
            cairo_translate(cr, 0, 4);
            for (int s : {-1, 1}) circle(cr, s * 30, 44, 16), paint(cr, pal::brown, 3);
            circle(cr, 0, 14, 38), paint(cr, pal::brown, 4);
            ellipse(cr, 0, 2, 16, 12), fill(cr, pal::wood);
            circle(cr, -13, 22, 4), circle(cr, 13, 22, 4), fill(cr, pal::ink);
            ellipse(cr, 0, -46, 34, 30), paint(cr, pal::brown, 4);
            break;
        }
        case 2:
            line(cr, -40, -50, 0, 0, pal::pink, 12);
            circle(cr, 18, 22, 34), paint(cr, pal::yellow, 4);
            for (int k = 0; k < 5; ++k)
                circle(cr, 18 + std::cos(k * 1.25) * 20, 22 + std::sin(k * 1.25) * 20, 5), fill(cr, pal::red);
            break;
        case 3:
            ellipse(cr, 0, -20, 50, 34), paint(cr, pal::yellow, 4);
            circle(cr, 20, 28, 26), paint(cr, pal::yellow, 4);
            cairo_move_to(cr, 44, 28), cairo_line_to(cr, 66, 22), cairo_line_to(cr, 44, 16), paint(cr, pal::orange, 3);
            circle(cr, 26, 34, 4), fill(cr, pal::ink);
            break;
        case 4:
            circle(cr, 0, 0, 52), paint(cr, pal::red, 4);
            cairo_move_to(cr, -52, 0), cairo_curve_to(cr, -20, 30, 20, 30, 52, 0), stroke(cr, pal::white, 8);
            cairo_move_to(cr, 0, 52), cairo_curve_to(cr, -30, 20, -30, -20, 0, -52), stroke(cr, pal::yellow, 8);
            break;
        case 5:
            roundRect(cr, -60, -20, 120, 40, 14), paint(cr, pal::blue, 4);
            roundRect(cr, -34, 14, 64, 30, 10), paint(cr, pal::sky, 4);
            for (int s : {-1, 1}) circle(cr, s * 34, -24, 16), paint(cr, pal::ink, 3);
            break;
        case 6:
            line(cr, -36, -56, 10, 10, pal::purple, 8);
            star(cr, 20, 26, 36, 15, 5, 180), paint(cr, pal::yellow, 4);
            break;
        case 7:
            cairo_move_to(cr, 0, -22), cairo_curve_to(cr, -20, -50, 10, -60, -10, -70), stroke(cr, pal::ink, 3);
            ellipse(cr, 0, 20, 40, 48), paint(cr, pal::pink, 4);
            shine(cr, -14, 38, 10, 14);
            break;
        case 8:
            roundRect(cr, -44, -44, 88, 88, 14), paint(cr, pal::green, 4);
            line(cr, -20, -24, 0, 24, pal::white, 8), line(cr, 0, 24, 20, -24, pal::white, 8),
                line(cr, -10, 0, 10, 0, pal::white, 8);
            break;
        case 9:
            line(cr, 0, -60, 0, 0, pal::white, 8);
            circle(cr, 0, 22, 36), paint(cr, pal::red, 4);
            cairo_new_sub_path(cr), cairo_arc(cr, 0, 22, 22, 0, 5), stroke(cr, pal::white, 6);
            break;
        default:
            ellipse(cr, 0, -6, 50, 34), paint(cr, pal::green, 4);
            circle(cr, 42, 30, 22), paint(cr, pal::green, 4);
            for (int k = 0; k < 4; ++k) {
                cairo_move_to(cr, -40 + k * 22, 24), cairo_line_to(cr, -30 + k * 22, 44),
                    cairo_line_to(cr, -20 + k * 22, 24);
                paint(cr, pal::yellow, 2);
            }
            circle(cr, 48, 36, 4), fill(cr, pal::ink);
            break;
    }
}

}  // namespace

void babyPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    // ---- level 4 second scene
    if (n == "L4_02_bg.png") return nursery(p, hex(0xfff0a8), false);
    if (n == "L4_02hand.png") {
        p.design();
        // the arm comes in from beyond the left edge of the screen
        limb(cr, -60, 610, 100, 610, 70, hex(0x8ec9ff));
        limb(cr, 100, 610, 200, 690, 70, hex(0x8ec9ff));
        ellipse(cr, 214, 698, 40, 30);
        paint(cr, hex(0x8ec9ff), 4);
        for (int i = 0; i < 3; ++i) limb(cr, 224, 716 - i * 16, 256, 726 - i * 14, 16, hex(0x8ec9ff));
        return;
    }
    if (n == "L4_02_baby_body.png") {
        p.design();
        baby4Body(cr);
        return;
    }
    if (n.rfind("L4_02_baby_pad_0", 0) == 0 && n.find("desk") == std::string::npos) {
        p.design();
        const std::string id = n.substr(15, n.size() - 19);  // "01", "01_1", "02", ...
        if (id == "01") return nappyBack(cr, true, true, true);
        if (id == "01_1") {
            // inner pad between the legs; the folded front later covers it
            roundRect(cr, 356, 452, 88, 44, 16);
            paint(cr, hex(0xe6f6ff), 3);
            return;
        }
        if (id == "02") return nappyBack(cr, true, true, false);
        if (id == "03" || id == "05" || id == "08") return nappyFoldedFlap(cr);
        if (id == "04") return nappyBack(cr, false, true, false);
        if (id == "06") return nappyTab(cr, -1);
        if (id == "07") return nappyTab(cr, 1);
        if (id == "09") return nappyBack(cr, false, false, false);
        return;
    }
    if (n == "L4_02_baby_pad_desk_05.png") return centredUp(p), toolDiaper(cr, 0, 0, 1.0);
    if (n == "L4_02_bandage_desk_04.png") {
        centredUp(p);
        circle(cr, 0, 0, 30);
        paint(cr, hex(0xf6c89a), 4);
        circle(cr, 0, 0, 16);
        fill(cr, hex(0xfbe3c8));
        star(cr, 0, 0, 10, 4, 5, 180);
        fill(cr, pal::pink);
        return;
    }
    if (n == "L4_02_cry_eye-copy.png") {
        p.design();
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 401 + s * 45 - 20, 738);
            cairo_curve_to(cr, 401 + s * 45 - 8, 726, 401 + s * 45 + 8, 726, 401 + s * 45 + 20, 738);
            stroke(cr, pal::ink, 6);
        }
        return;
    }
    if (n == "L4_02_open_eye-.png") {
        p.design();
        drawEyesOpen(cr, 401, 735, 45, 16, pal::hairBrown);
        return;
    }
    if (n == "L4_02_eye_brow.png") {
        p.design();
        drawBrows(cr, 403, 773, 48, 34, pal::hairBrown, 10);
        return;
    }
    if (n == "L4_02_eye_lesh.png") {
        p.design();
        for (int s : {-1, 1})
            for (int k = -1; k <= 1; ++k) line(cr, 400 + s * 45 + k * 10, 730, 400 + s * 45 + k * 14, 720, pal::ink, 3);
        return;
    }
    if (n == "Smile.png") {
        p.design();
        drawSmile(cr, 404, 672, 54, true);
        return;
    }
    if (n == "L4_02_mouth_02.png") {
        p.design();
        drawMouthO(cr, 404, 668, 52, 40);
        return;
    }
    if (n == "_0015_drop_01.png" || n == "_0014_drop_02.png" || n == "L5_baby_water.png" ||
        n == "L5_baby_water_02.png") {
        centredUp(p);
        drawTear(cr, 0, -2, 14);
        return;
    }
    if (n == "L4_02_nabhi.png") {
        centredUp(p);
        circle(cr, 0, 0, 14);
        paint(cr, pal::skinTan, 3);
        circle(cr, 2, -2, 6);
        fill(cr, darker(pal::skinTan, 0.8));
        return;
    }
    if (n == "L4_02_nabhi_long.png") {
        p.design();
        cairo_move_to(cr, 404, 572);
        cairo_curve_to(cr, 480, 572, 560, 576, 640, 540);
        cairo_curve_to(cr, 740, 494, 820, 420, 985, 338);
        stroke(cr, hex(0xb5c8e6), 26);
        cairo_move_to(cr, 404, 572);
        cairo_curve_to(cr, 480, 572, 560, 576, 640, 540);
        cairo_curve_to(cr, 740, 494, 820, 420, 985, 338);
        double dash[] = {10, 16};
        cairo_set_dash(cr, dash, 2, 0);
        stroke(cr, hex(0x8aa2cc), 8);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    if (n == "L4_02_hand_sci_01_desk.png") return toolClamp(cr, 50, 56, 0.9, -90, pal::blue);
    if (n == "L4_02_hand_sci_02_desk.png") return toolClamp(cr, 50, 56, 0.9, -90, pal::orange);
    if (n == "L4_02_hand_sci_01.png") return p.design(), toolClamp(cr, 367, 547, 1.2, 45, pal::blue);
    if (n == "L4_02_hand_sic_02.png") return p.design(), toolClamp(cr, 505, 539, 1.2, 104, pal::orange);
    if (n == "L4_02_scissor_desk03.png") return centredUp(p), toolScissors(cr, 8, 0, 0.84, 65, 0, pal::teal);
    if (n == "L4_02_scissor_open.png") return p.design(), toolScissors(cr, 403, 532, 0.9, 52, 40, pal::teal);

    // ---- level 5
    if (n == "L6_bg.png") return nursery(p, hex(0xc8f0e0), false);
    if (n == "L5_2_bg.png") return nursery(p, hex(0xd9c8ff), true);
    if (n == "L5_pnl.png") return tray(p, hex(0x8fd0ff));
    if (n == "L5_baby.png") {
        p.design();
        baby5Body(cr, false);
        return;
    }
    if (n == "L5_cry_eye.png") {
        p.design();
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 396 + s * 46 - 22, 740);
            cairo_line_to(cr, 396 + s * 46 + s * 4, 750);
            cairo_line_to(cr, 396 + s * 46 + 22, 740);
            stroke(cr, pal::ink, 6);
        }
        return;
    }
    if (n == "L5_baby_crying.png") {
        p.design();
        drawBrows(cr, 396, 780, 50, 36, pal::hairBrown, 22);
        for (int s : {-1, 1}) {
            ellipse(cr, 396 + s * 72, 716, 26, 14);
            fill(cr, pal::red, 0.35);
            cairo_move_to(cr, 396 + s * 60, 732);
            cairo_curve_to(cr, 396 + s * 66, 716, 396 + s * 62, 710, 396 + s * 70, 698);
            stroke(cr, hex(0x7fd3ff), 6);
        }
        return;
    }
    if (n == "L5_baby_lips.png") {
        p.design();
        drawMouthO(cr, 396, 663, 54, 40);
        return;
    }
    if (n == "L5_open_eye.png") {
        p.design();
        drawEyesOpen(cr, 396, 746, 46, 17, pal::hairBrown);
        return;
    }
    if (n == "L5_inject_desk.png") {
        // empty, without its needle, centred on the tray
        const double len = 136, a = kAssemblyDeg * M_PI / 180, mid = 0.39 * len;
        centredUp(p);
        return needlelessSyringe(cr, std::cos(a) * mid, std::sin(a) * mid, len, 0.0);
    }
    if (n == "L5_soi.png") return centredUp(p), toolNeedle(cr, 0, 0, 110, kAssemblyDeg - 90);
    if (n == "L5_bottal_desk.png") return centredUp(p), toolBottle(cr, 0, 0, 1.25, 0, pal::teal);
    if (n == "L5_injection_tray.png") {
        // a cradle behind the syringe's barrel on a small stand
        p.design();
        const double a = kAssemblyDeg * M_PI / 180;
        auto along = [&](double d) { return std::pair{372.06 + std::cos(a) * d, 505.08 + std::sin(a) * d}; };
        auto [x0, y0] = along(-22);
        auto [x1, y1] = along(30);
        limb(cr, 392, 462, x0 + 8, y0 + 8, 12, pal::steel);
        limb(cr, x0, y0, x1, y1, 52, pal::silver);
        for (double d : {-18.0, 20.0}) {
            auto [cx, cy] = along(d);
            limb(cr, cx - std::sin(a) * 26, cy + std::cos(a) * 26, cx + std::sin(a) * 26, cy - std::cos(a) * 26, 8,
                 pal::steel);
        }
        roundRect(cr, 322, 452, 142, 22, 10);
        paint(cr, pal::silver, 4);
        return;
    }
    if (n.rfind("L5_injection_0", 0) == 0) {
        // the syringe in its holder, its nozzle in the needle's hub; it fills
        // from the bottle frame by frame
        p.design();
        const double a = kAssemblyDeg * M_PI / 180;
        needlelessSyringe(cr, 409.016 - std::cos(a) * 55, 609.905 - std::sin(a) * 55, 160, (p.index - 1) / 3.0);
        return;
    }
    if (n == "L5_02_spirit.png") {
        ellipse(cr, 50, 50, 44, 40);
        fill(cr, hex(0xc8702a), 0.7);
        return;
    }
    if (n == "L5_02_mark_01.png") {
        drawRing(cr, 32, 32, 27, pal::pink);
        return;
    }
    if (n == "L5_blood_point.png") {
        centredUp(p);
        drawTear(cr, 0, 0, 12);
        cairo_new_path(cr);
        circle(cr, 0, -2, 9);
        fill(cr, pal::blood);
        return;
    }
    if (n == "L5_injection_desk.png") return centredUp(p), toolSyringe(cr, 0, 0, 132, 90, 1.0, pal::teal);
    if (n == "L5_cliner.png") {
        centredUp(p);
        for (auto [x, y, r] :
             {std::tuple{-14.0, -8.0, 24.0}, {14.0, -4.0, 26.0}, {0.0, 18.0, 24.0}, {-4.0, -24.0, 20.0}})
            circle(cr, x, y, r), paint(cr, pal::white, 3);
        cross(cr, 0, 0, 22, 8);
        fill(cr, pal::teal);
        return;
    }
    if (n.rfind("L5_injection_baby_0", 0) == 0) {
        p.design();
        // needle tip at (231, 619), over the site mark at (236, 625)
        babySyringe(cr, 231, 619, 58.6, 190, 1.0 - (p.index - 1) * 0.3);
        return;
    }
}

void dressUpPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "L6_cloths") return p.design(), shirt(cr, p.index);
    if (n == "L6_pants") return p.design(), pants(cr, p.index);
    if (n == "L6_glasses") return p.design(), glasses(cr, p.index);
    if (n == "L6_toy") return centredUp(p), toy(cr, p.index);
    if (n == "L6_baby_body.png") {
        p.design();
        for (int s : {-1, 1}) {
            limb(cr, 384 + s * 60, 420, 384 + s * 100, 310, 72, pal::skin);
            ellipse(cr, 384 + s * 108, 292, 36, 24);
            paint(cr, pal::skin, 4);
        }
        limb(cr, 298, 590, 262, 470, 56, pal::skin);
        circle(cr, 258, 458, 30);
        paint(cr, pal::skin, 4);
        limb(cr, 480, 590, 540, 612, 56, pal::skin);
        circle(cr, 546, 614, 30);
        paint(cr, pal::skin, 4);
        roundRect(cr, 290, 400, 196, 210, 70);
        paint(cr, pal::skin, 4);
        roundRect(cr, 360, 580, 60, 40, 14);
        paint(cr, pal::skin, 4);
        roundRect(cr, 300, 392, 176, 60, 24);
        paint(cr, pal::white, 4);
        return;
    }
    if (n == "L6_face.png") {
        p.design();
        drawHead(cr, kBaby6Head);
        hairCurl(cr, kBaby6Head, pal::hairBrown);
        return;
    }
    if (n == "L6_eye_brow.png") {
        p.design();
        drawBrows(cr, 391, 745, 46, 34, pal::hairBrown, 6);
        return;
    }
    if (n == "L6_mouth.png") {
        centredUp(p);
        drawSmile(cr, 0, 6, 64, true);
        return;
    }
    if (n == "L6_open_eye.png") {
        p.design();
        drawEyesOpen(cr, 395, 706, 44, 16, pal::hairBrown);
        return;
    }
    if (n == "L6_penal.png") {
        roundRect(cr, 6, 30, p.w - 12, p.h - 36, 40);
        paint(cr, pal::wood, 6);
        roundRect(cr, 24, 48, p.w - 48, p.h - 90, 30);
        fill(cr, lighter(pal::wood, 0.4));
        return;
    }
    auto button = [&](Rgb c) { roundButton(p, c); };
    if (n == "L6_tshirt_btn.png") {
        button(pal::red);
        p.design();
        cairo_translate(cr, 157, 170);
        cairo_scale(cr, 0.3, 0.3);
        cairo_translate(cr, -389, -515);
        shirt(cr, 6);
        return;
    }
    if (n == "L6_pants_btn.png") {
        button(pal::blue);
        p.design();
        cairo_translate(cr, 306, 186);
        cairo_scale(cr, 0.34, 0.34);
        cairo_translate(cr, -384, -430);
        pants(cr, 3);
        return;
    }
    if (n == "L6_sunglasses_btn.png") {
        button(pal::yellow);
        p.design();
        cairo_translate(cr, 474, 178);
        cairo_scale(cr, 0.55, 0.55);
        cairo_translate(cr, -395, -706);
        glasses(cr, 4);
        return;
    }
    if (n == "L6_toy_btn.png") {
        button(pal::green);
        centredUp(p);
        cairo_scale(cr, 0.7, 0.7);
        toy(cr, 1);
        return;
    }
}

}  // namespace assetgen
