// The babies of levels 4 and 5: bodies, faces, the nappy stages, the cord
// and the injections (the dress-up baby of level 6 has a file of its own).
#include <cmath>
#include <string>
#include <utility>

#include "Art.h"

namespace assetgen {

namespace {

// Draws in picture space with y down, back to front: wall, stripes, stars, moon or clouds, then
// the mattress. The baby is a separate picture laid over this one.
void nursery(const Pic& p, Rgb wall, bool night) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    gradient(cr, 0, lighter(wall, 0.4), p.h, wall);
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, i * 96.0, 0, 48, p.h * 0.6);
        fill(cr, pal::white, 0.18);
    }
    for (int i = 0; i < 12; ++i) {
        // The multiply and remainder scatter the marks without a random source, so each run draws
        // the same picture. For i = 6, x is 40 + 786 % 700 = 126 and y is 120 + 498 % 380 = 238.
        // Every third mark is a star, which makes four stars and eight dots.
        double x = 40 + (i * 131) % 700, y = 120 + (i * 83) % 380;
        if (i % 3 == 0)
            star(cr, x, y, 14, 6), fill(cr, pal::yellow, night ? 0.9 : 0.6);
        else
            circle(cr, x, y, 5), fill(cr, pal::white, 0.7);
    }
    if (night) {
        circle(cr, 640, 150, 50);
        fill(cr, hex(0xfff3b0));
        // A second, smaller disc in the wall's top colour covers part of the moon and leaves a
        // crescent. It has to match the first colour of the gradient above, or the disc would
        // show.
        circle(cr, 662, 136, 44);
        fill(cr, lighter(wall, 0.4));
    } else {
        // The comparison counts as 0 or 1, so only the middle puff of the cloud rises, to y = 140
        // against 160.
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
        // Both legs come from one set of numbers mirrored about x = 396. For s = -1 the thigh runs
        // from (336, 470) to the knee at (266, 400), and the lower leg starts at that same knee,
        // so the joint has no gap.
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
        // 90 points straight up, so 115 and 65 lean the two hands outward by 25 degrees each.
        drawBabyHand(cr, 396 + s * 176, 700, 26, s < 0 ? 115 : 65);
    }
    // The belly comes after the limbs to cover their inner ends, and the head and curl come last
    // so that they lie on top.
    ellipse(cr, 400, 545, 118, 110);
    paint(cr, pal::skin, 4);
    ellipse(cr, 400, 480, 92, 40);
    fill(cr, pal::skinTan, 0.25);
    drawHead(cr, h);
    drawBabyCurl(cr, h);
}

// Nappy pieces in design coordinates.
void nappyBack(cairo_t* cr, bool leftWing, bool rightWing, bool flap) {
    // The flags choose which parts of the opened nappy are still spread out, so one function
    // serves several stages. The wings are drawn before the seat: they reach in to x = 290 and
    // 510, while the seat spans 270 to 530 and hides their inner edges.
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
        // With y up, the flap hangs from y = 460 down to 336. Its top overlaps the seat, whose
        // lower edge is at 440, by 20 units, so no gap opens between them.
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

// The front after it is folded up over the belly: a straight top edge at y = 540 from x = 292 to
// 508, and a lower edge that dips to 450 in the middle. It takes the place of nappyBack's hanging
// flap.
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
    // A negative side means the left of the picture, anything else the right. The left tab spans x
    // = 282 to 342 and so straddles the folded flap's edge at 292; the right one spans 458 to 518,
    // across the edge at 508.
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
    // The sleeve starts at the same shoulder point as the bare arm, but is shorter and 8 units
    // wider. Drawn second, it covers the skin near the shoulder and leaves the rest bare.
    limb(cr, 315, 640, 290, 630, 70, suit);
    circle(cr, 196, 594, 32);
    paint(cr, pal::skin, 4);
    // The arm runs from (315, 640) to (205, 598), a direction of about 201 degrees, so a hand at
    // 200 continues its line.
    drawBabyHand(cr, 192, 592, 32, 200);
    limb(cr, 480, 630, 566, 560, 62, pal::skin);
    limb(cr, 480, 630, 505, 610, 70, suit);
    circle(cr, 572, 552, 32);
    paint(cr, pal::skin, 4);
    drawBabyHand(cr, 576, 548, 32, 40);
    // The trunk is drawn over the shoulder ends of both arms, which start inside it at x = 315 and
    // 480.
    roundRect(cr, 290, 360, 212, 290, 80);
    paint(cr, suit, 4);
    for (int i = 0; i < 3; ++i) circle(cr, 396, 590 - i * 60, 8), fill(cr, pal::white);
    drawHead(cr, h);
    drawBabyCurl(cr, h);
}

// Callers give the needle's tip, but toolSyringe wants the centre, so this steps back half the
// length along the axis. A tip at (231, 619), 58.6 degrees and length 190 put the centre near
// (181.5, 537.9). The parameter `fill` hides the drawing function of that name in here.
void babySyringe(cairo_t* cr, double tipX, double tipY, double angDeg, double len, double fill) {
    double a = angDeg * M_PI / 180;
    double cx = tipX - std::cos(a) * len / 2, cy = tipY - std::sin(a) * len / 2;
    toolSyringe(cr, cx, cy, len, angDeg, fill, pal::teal);
}

// The first scene puts the injection together beside the crying baby's face,
// so it is staged clear of it: the syringe stands high in its holder, its
// needle is short and blunt, and the bottle, turned over, meets the needle's
// tip right of the mouth and below the eye. Syringe, needle and poured bottle
// lean along one line; design coordinates.
constexpr double kAssemblyDeg = 62;
// The syringe's nozzle end, where the needle's hub goes on, and the needle's
// length from its hub's foot to its tip.
constexpr double kNozzleX = 414, kNozzleY = 600, kNeedleLen = 44;
constexpr double kSyringeLen = 150;
constexpr double kNozzle = 0.25;  // where toolSyringe's nozzle ends, in lengths from its centre
// Where the scene fits the needle, and where and how far it turns the poured bottle.
constexpr double kNeedleX = 409.016449, kNeedleY = 609.904602;
constexpr double kPourX = 450, kPourY = 702, kPourDeg = 200;

double assemblyCos() {
    return std::cos(kAssemblyDeg * M_PI / 180);
}
double assemblySin() {
    return std::sin(kAssemblyDeg * M_PI / 180);
}

void needlelessSyringe(cairo_t* cr, double tipX, double tipY, double len, double fill) {
    const double a = kAssemblyDeg * M_PI / 180;
    const double cx = tipX - std::cos(a) * len * kNozzle, cy = tipY - std::sin(a) * len * kNozzle;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    // The clip is laid out along the syringe's axis and ends one unit past the nozzle. For len =
    // 160 it runs from -160 to 41, with the nozzle at 40, so the needle beyond is cut off.
    cairo_rectangle(cr, -len, -len, len * (1 + kNozzle) + 1, 2 * len);
    cairo_clip(cr);
    // toolSyringe places and turns the syringe itself, so the two transforms are undone in reverse
    // order. The clip stays as it was set, because cairo does not move it with later transforms;
    // cairo_restore removes it at the end.
    cairo_rotate(cr, -a);
    cairo_translate(cr, -cx, -cy);
    toolSyringe(cr, cx, cy, len, kAssemblyDeg, fill, pal::teal);
    cairo_restore(cr);
}

// A short needle with a blunt, rounded tip: a green hub that slides over the
// nozzle, then a thick steel shaft no longer than the hub.
void bluntNeedle(cairo_t* cr) {
    const double c = assemblyCos(), s = assemblySin();
    auto at = [&](double d) { return std::pair{kNozzleX + c * d, kNozzleY + s * d}; };
    auto [sx0, sy0] = at(16);
    auto [sx1, sy1] = at(kNeedleLen - 2.5);
    line(cr, sx0, sy0, sx1, sy1, darker(pal::steel), 7.5);
    line(cr, sx0, sy0, sx1, sy1, pal::steel, 4.5);
    line(cr, sx0 - s * 0.8, sy0 + c * 0.8, sx1 - s * 0.8, sy1 + c * 0.8, pal::white, 1.5);
    cairo_save(cr);
    cairo_translate(cr, kNozzleX, kNozzleY);
    cairo_rotate(cr, kAssemblyDeg * M_PI / 180);
    cairo_move_to(cr, -4, -7);
    cairo_line_to(cr, 12, -6);
    cairo_line_to(cr, 19, -3.5);
    cairo_line_to(cr, 19, 3.5);
    cairo_line_to(cr, 12, 6);
    cairo_line_to(cr, -4, 7);
    cairo_close_path(cr);
    paint(cr, pal::green, 2.5);
    for (double x : {2.0, 7.0}) line(cr, x, -5, x, 5, darker(pal::green, 0.8), 1.5);
    cairo_restore(cr);
}

}  // namespace

void babyPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    // ---- level 4 second scene
    if (n == "L4_02_bg.png") return nursery(p, hex(0xfff0a8), false);
    if (n == "L4_02hand.png") {
        p.design();
        // The nurse's arm comes in from beyond the left edge of the screen:
        // a green scrubs sleeve with a white cuff, then her gloved hand below
        // the baby's fist, in sight beside it (the baby is drawn over this
        // picture), its fingers curled up behind the fist and its thumb along
        // the baby's wrist.
        const Rgb sleeve = hex(0x3fb6a8), glove = hex(0xd4ecff);
        limb(cr, -60, 604, 80, 606, 70, sleeve);
        limb(cr, 80, 606, 140, 634, 70, sleeve);
        limb(cr, 138, 632, 152, 640, 76, pal::white);
        for (int i = 0; i < 4; ++i) limb(cr, 170 + i * 12, 668 + i * 3, 182 + i * 11, 700 + i * 2, 15, glove);
        cairo_save(cr);
        cairo_translate(cr, 186, 656);
        cairo_rotate(cr, 0.45);
        ellipse(cr, 0, 0, 34, 26);
        cairo_restore(cr);
        paint(cr, glove, 4);
        limb(cr, 204, 644, 232, 654, 16, glove);  // the thumb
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
    if (n == "L5_soi.png") {
        // drawn where it is fitted; on the tray and in the hand it is the same
        centredUp(p);
        cairo_translate(cr, -kNeedleX, -kNeedleY);
        return bluntNeedle(cr);
    }
    if (n == "L5_bottal_desk.png") {
        // Drawn as it stands poured, turned back by the pour's turn: the
        // stopper on the needle's tip, a little right of it, since narrower
        // screens shift the turned picture left. It stands 4 degrees steeper
        // than the needle, between the needle's slant at 3:4 and on narrower
        // screens (which steepen the needle, not the turned bottle), and so
        // nearly upright on the tray.
        centredUp(p);
        cairo_rotate(cr, kPourDeg * M_PI / 180);
        cairo_translate(cr, -kPourX, -kPourY);
        const double c = assemblyCos(), s = assemblySin(), size = 0.5, reach = kNeedleLen - 1;
        const double endX = kNozzleX + c * reach + s * 6.5, endY = kNozzleY + s * reach - c * 6.5;
        const double lean = (kAssemblyDeg + 4) * M_PI / 180;
        return toolBottle(cr, endX + std::cos(lean) * 54 * size, endY + std::sin(lean) * 54 * size, size,
                          kAssemblyDeg + 4 + 90, pal::teal);
    }
    if (n == "L5_injection_tray.png") {
        // a stand whose back plate and two clips hold the barrel's lower half
        p.design();
        const double c = assemblyCos(), s = assemblySin();
        auto along = [&](double d) {
            return std::pair{kNozzleX + c * (d - kSyringeLen * kNozzle), kNozzleY + s * (d - kSyringeLen * kNozzle)};
        };
        auto [x0, y0] = along(-50);
        auto [x1, y1] = along(-28);
        limb(cr, 392, 462, x0 + 6, y0 + 6, 12, pal::steel);
        limb(cr, x0, y0, x1, y1, 40, pal::silver);
        for (double d : {-44.0, -30.0}) {
            auto [cx, cy] = along(d);
            limb(cr, cx - s * 21, cy + c * 21, cx + s * 21, cy - c * 21, 7, pal::steel);
        }
        roundRect(cr, 322, 452, 142, 22, 10);
        paint(cr, pal::silver, 4);
        return;
    }
    if (n.rfind("L5_injection_0", 0) == 0) {
        // the syringe in its holder, its nozzle in the needle's hub; it fills
        // from the bottle frame by frame
        p.design();
        needlelessSyringe(cr, kNozzleX, kNozzleY, kSyringeLen, (p.index - 1) / 3.0);
        return;
    }
    if (n == "L5_02_spirit.png") {
        // a soft dab of iodine on the injection site, the size of its ring,
        // not a disc over the sleeve and the hand
        cairo_pattern_t* g = cairo_pattern_create_radial(50, 50, 0, 50, 50, 32);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.78, 0.44, 0.16, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.78, 0.44, 0.16, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.78, 0.44, 0.16, 0);
        cairo_set_source(cr, g);
        circle(cr, 50, 50, 32);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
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

}  // namespace assetgen
