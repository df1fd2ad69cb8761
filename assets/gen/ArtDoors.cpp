// The door scenes: the corridor, the doors and their highlight, the patients
// waiting with the doctor, the speech bubbles and the dialogue lines. The
// patients look as their levels draw them: the boy with his scraped knee, the
// girl with blond pigtails, the expecting mum with her long hair, grandpa,
// and the mum again with her baby.
#include <cmath>
#include <string>

#include "Art.h"
#include "DoorLines.h"

namespace assetgen {

namespace {

// Entry n - 1 belongs to door n, here and in the position tables below, so all three must keep the
// same order and length.
const Rgb kDoorColors[] = {pal::blue, pal::pink, pal::green, pal::orange};
// Door centres with y measured upwards. The corridor and the highlight both turn them over with
// 1024 - y, so door 1 sits 336 below the top edge. Because both read the same numbers, the glow
// stays lined up with the frame when a door is moved here.
const double kDoorX[4] = {77, 277, 473, 685}, kDoorY[4] = {688, 695, 695, 697};
// The door leaf is narrower than its 150-unit tap box so that the frame
// around it stays on screen for the doors at the screen's edges.
constexpr double kLeafHalfW = 58, kFrameHalfW = 66;

// ---------------------------------------------------------------- patients

Rgb hairOf(Who who) {
    // The boy and the mum share the default brown, and so would any value of Who added without its
    // own case.
    switch (who) {
        case Who::Girl:
            return pal::hairBlond;
        case Who::Grandpa:
            return pal::hairGrey;
        default:
            return pal::hairBrown;
    }
}

Rgb skinOf(Who who) {
    return who == Who::Grandpa ? pal::skinTan : pal::skin;
}

// Hair over a head, scaled from the hair pictures of the treatment scenes
// (drawn there for a head 96 units wide).
void patientHair(cairo_t* cr, Who who, const Head& h) {
    const double k = h.rx / 96, x = h.x, y = h.y, rx = h.rx, ry = h.ry;
    const Rgb c = hairOf(who);
    if (who == Who::Girl) {
        for (int s : {-1, 1}) {
            ellipse(cr, x + s * (rx + 28 * k), y - 40 * k, 30 * k, 62 * k);
            paint(cr, c, 4 * k + 1);
            circle(cr, x + s * (rx + 14 * k), y + 10 * k, 12 * k);
            paint(cr, pal::pink, 3 * k + 1);
        }
        cairo_move_to(cr, x - rx - 4 * k, y);
        cairo_curve_to(cr, x - rx - 10 * k, y + ry + 46 * k, x + rx + 10 * k, y + ry + 46 * k, x + rx + 4 * k, y);
        cairo_curve_to(cr, x + rx - 20 * k, y + 56 * k, x + 10 * k, y + 66 * k, x, y + 52 * k);
        cairo_curve_to(cr, x - 20 * k, y + 66 * k, x - rx + 20 * k, y + 56 * k, x - rx - 4 * k, y);
        cairo_close_path(cr);
        paint(cr, c, 4 * k + 1);
        return;
    }
    if (who == Who::Grandpa) {
        for (int s : {-1, 1}) {
            ellipse(cr, x + s * (rx - 2 * k), y + 44 * k, 15 * k, 30 * k);
            paint(cr, c, 3 * k + 1);
        }
        cairo_move_to(cr, x - 50 * k, y + ry - 6 * k);
        cairo_curve_to(cr, x - 20 * k, y + ry + 20 * k, x + 20 * k, y + ry + 20 * k, x + 50 * k, y + ry - 6 * k);
        stroke(cr, c, 14 * k);
        for (int s : {-1, 1}) {
            ellipse(cr, x + s * 20 * k, y - 34 * k, 24 * k, 10 * k);
            paint(cr, c, 3 * k + 1);
        }
        return;
    }
    if (who == Who::Mum) {
        // long hair that falls past her shoulders on both sides of her face,
        // a soft fringe swept to one side and a pink band
        for (int s : {-1, 1}) {
            cairo_move_to(cr, x + s * rx * 0.5, y + ry * 0.85);
            cairo_curve_to(cr, x + s * (rx + 30 * k), y + ry * 0.4, x + s * (rx + 26 * k), y - ry * 0.6,
                           x + s * (rx + 16 * k), y - ry - 44 * k);
            cairo_curve_to(cr, x + s * (rx - 4 * k), y - ry - 52 * k, x + s * (rx - 20 * k), y - ry - 30 * k,
                           x + s * (rx - 14 * k), y - ry * 0.5);
            cairo_curve_to(cr, x + s * (rx - 4 * k), y, x + s * (rx - 10 * k), y + ry * 0.4, x + s * rx * 0.4,
                           y + ry * 0.55);
            cairo_close_path(cr);
            paint(cr, c, 4 * k + 1);
        }
        cairo_move_to(cr, x - rx - 4 * k, y + 14 * k);
        cairo_curve_to(cr, x - rx - 10 * k, y + ry + 44 * k, x + rx + 10 * k, y + ry + 44 * k, x + rx + 4 * k,
                       y + 14 * k);
        cairo_curve_to(cr, x + rx - 30 * k, y + 40 * k, x - 10 * k, y + 40 * k, x - 30 * k, y + 66 * k);
        cairo_curve_to(cr, x - 50 * k, y + 40 * k, x - rx + 10 * k, y + 36 * k, x - rx - 4 * k, y + 14 * k);
        cairo_close_path(cr);
        paint(cr, c, 4 * k + 1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y - 6 * k, ry + 10 * k, M_PI * 0.18, M_PI * 0.82);
        stroke(cr, pal::pink, 9 * k + 1);
        return;
    }
    // the boy's cut
    cairo_move_to(cr, x - rx - 6 * k, y + 10 * k);
    cairo_curve_to(cr, x - rx - 14 * k, y + ry + 50 * k, x + rx + 14 * k, y + ry + 50 * k, x + rx + 6 * k, y + 10 * k);
    cairo_line_to(cr, x + rx - 6 * k, y + 20 * k);
    for (int i = 4; i >= 0; --i) {
        double fx = x - rx + 10 * k + i * (2 * rx - 20 * k) / 4;
        cairo_line_to(cr, fx + 18 * k, y + 48 * k + (i % 2) * 8 * k);
        cairo_line_to(cr, fx, y + 62 * k);
    }
    cairo_line_to(cr, x - rx + 6 * k, y + 20 * k);
    cairo_close_path(cr);
    paint(cr, c, 4 * k + 1);
}

void patientFace(cairo_t* cr, Who who, const Head& h, bool hurt) {
    const double k = h.rx / 96;
    drawEyesOpen(cr, h.x, h.y + 5 * k, 34 * k, 15 * k, pal::hairBrown);
    if (who == Who::Mum)
        for (int s : {-1, 1})
            line(cr, h.x + s * 50 * k, h.y + 14 * k, h.x + s * 60 * k, h.y + 22 * k, pal::ink, 3 * k + 1);
    Rgb brow = who == Who::Girl ? darker(pal::hairBlond, 0.6) : darker(hairOf(who), 0.8);
    drawBrows(cr, h.x, h.y + 29 * k, 36 * k, 34 * k, brow, hurt ? 18 : 0);
    if (hurt)
        drawMouthO(cr, h.x, h.y - 54 * k, 30 * k, 24 * k);
    else
        drawSmile(cr, h.x, h.y - 48 * k, 44 * k, true);
}

// A soft red glow where it hurts.
void sore(cairo_t* cr, double x, double y, double r) {
    // Both colour stops have the same red and only the alpha falls, from 0.55 to 0 at radius r.
    // The circle filled below has that same radius, so the glow ends without a visible rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.3, 0);
    cairo_set_source(cr, g);
    circle(cr, x, y, r);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives back only the one
    // from the create call; without it each glow would leak a pattern.
    cairo_pattern_destroy(g);
}

Person figure(Who who, double x, double footY, double height) {
    Person p{x, footY, height};
    p.skin = skinOf(who);
    p.hair = hairOf(who);
    p.face = false;
    p.capHair = false;
    p.outfit = who == Who::Boy       ? Outfit::KidShorts
               : who == Who::Girl    ? Outfit::Gown
               : who == Who::Grandpa ? Outfit::Grandpa
                                     : Outfit::Mum;
    if (who == Who::Mum) p.bottom = &pal::pink;
    return p;
}

// Call it after drawPerson with the same Person, so that the head position matches the body. The
// hair goes on after the face because fringe and moustache overlap it.
void headOf(cairo_t* cr, Who who, const Person& p, bool hurt) {
    const Head& h = personFrame(p).head;
    patientFace(cr, who, h, hurt);
    patientHair(cr, who, h);
}

// Level 1: the boy who fell off his bike, with a scraped knee.
void boy(cairo_t* cr, double x, double footY, double height) {
    Person p = figure(Who::Boy, x, footY, height);
    drawPerson(cr, p);
    const PersonFrame f = personFrame(p);
    star(cr, x, (f.hipY + f.shoulderY) / 2, height * 0.07, height * 0.03, 5, 180);
    paint(cr, pal::yellow, 3);
    // The knee is placed by proportion: at height 440 it lies 33 to the left of the middle and 88
    // below the hip.
    const double kx = x - height * 0.075, ky = f.hipY - height * 0.2;
    // The glow goes down first, then the scrape, then the scratches, each smaller and on top of
    // the last.
    sore(cr, kx, ky, height * 0.08);
    ellipse(cr, kx, ky, height * 0.035, height * 0.026);
    fill(cr, hex(0xe0606a));
    // Unlike the scrape, these three scratches have fixed lengths and spacing, so they would look
    // too big on a much smaller boy.
    for (int i = -1; i <= 1; ++i) line(cr, kx - 8 + i * 5, ky + 6, kx + 6 + i * 5, ky - 6, hex(0xa82a38), 2.5);
    headOf(cr, Who::Boy, p, true);
    // The tear comes after headOf, or the face would cover it.
    drawTear(cr, f.head.x + f.head.rx * 0.55, f.head.y - f.head.ry * 0.2, f.head.rx * 0.16);
}

// Level 2: the girl, already in her gown. She waits with her family, who
// come in turn: the picture marks no one's pain, the portraits in the
// bubbles say whose turn it is.
void girl(cairo_t* cr, double x, double footY, double height) {
    Person p = figure(Who::Girl, x, footY, height);
    drawPerson(cr, p);
    headOf(cr, Who::Girl, p, false);
}

// Level 3: the mum who is expecting a baby.
void expectingMum(cairo_t* cr, double x, double footY, double height) {
    Person p = figure(Who::Mum, x, footY, height);
    drawPerson(cr, p);
    const PersonFrame f = personFrame(p);
    // The bump is shifted to the right by 0.06 of the torso width and is 0.44 wide to each side,
    // so its right edge meets half the torso width while the left edge stops at 0.38.
    ellipse(cr, x + f.torsoW * 0.06, f.hipY + height * 0.06, f.torsoW * 0.44, height * 0.1);
    paint(cr, pal::pink, 4);
    shine(cr, x - f.torsoW * 0.1, f.hipY + height * 0.1, f.torsoW * 0.14, height * 0.03);
    heart(cr, x + f.torsoW * 0.08, f.hipY + height * 0.05, height * 0.035, true);
    fill(cr, pal::white, 0.85);
    headOf(cr, Who::Mum, p, false);
}

// Level 4: grandpa, with his walking stick.
void grandpa(cairo_t* cr, double x, double footY, double height) {
    Person p = figure(Who::Grandpa, x, footY, height);
    const PersonFrame f = personFrame(p);
    // The place of the hand that holds the stick. Stick and handle go over the body, then a skin
    // circle over the stick at this point, so that he seems to grip it; the order of these calls
    // makes the grip.
    const double hx = x - f.torsoW * 0.66, hy = f.hipY - height * 0.045;
    drawPerson(cr, p);
    line(cr, hx - 4, hy + 8, hx - 8, footY + 4, pal::brown, 8);
    cairo_new_sub_path(cr);
    // With y upwards this arc is the upper half of a circle. Its left end is at hx + 8 - 12 = hx -
    // 4, right above the top of the stick, so handle and stick join.
    cairo_arc(cr, hx + 8, hy + 10, 12, M_PI * 0.05, M_PI * 1.0);
    stroke(cr, pal::brown, 8);
    circle(cr, hx, hy, height * 0.07 * 0.62);
    paint(cr, p.skin, 4);
    headOf(cr, Who::Grandpa, p, false);
}

// The baby of levels 5 and 6 in its blue suit, a hood over its hair; (x, y)
// is the middle of the bundle, the head on the left.
void babyBundle(cairo_t* cr, double x, double y, double s) {
    const Rgb suit = hex(0x9ad8ff);
    // Body, hood and head are layered in this order. In units of s the bundle reaches from -59 at
    // the hood to 60 at the far end, so at the mum's height of 446 (s about 1.49) it is some 177
    // wide.
    ellipse(cr, x + 14 * s, y - 4 * s, 46 * s, 26 * s);
    paint(cr, suit, 3);
    for (int i = 0; i < 3; ++i) circle(cr, x + 2 * s + i * 14 * s, y - 2 * s, 2.5 * s), fill(cr, pal::white);
    const Head b{x - 30 * s, y + 6 * s, 23 * s, 22 * s, pal::skin};
    // The hood has a radius of 29 against a head 23 wide to each side, which leaves a rim of suit
    // showing round the face.
    circle(cr, b.x, b.y + 2 * s, 29 * s);
    paint(cr, lighter(suit, 0.35), 3);
    drawHead(cr, b, false);
    cairo_new_sub_path(cr);
    // The white trim follows the upper part of the hood's opening and must come after the head, as
    // it crosses the forehead.
    cairo_arc(cr, b.x, b.y + 2 * s, 25 * s, M_PI * 0.12, M_PI * 0.88);
    stroke(cr, pal::white, 5 * s);
    drawEyesOpen(cr, b.x, b.y - 1 * s, 9 * s, 4 * s, pal::hairBrown);
    drawMouthO(cr, b.x, b.y - 12 * s, 7 * s, 5 * s);
    circle(cr, x + 52 * s, y + 6 * s, 8 * s);
    paint(cr, pal::skin, 2);
}

// Levels 5 and 6: the same mum, her baby in her arms.
void mumWithBaby(cairo_t* cr, double x, double footY, double height) {
    Person p = figure(Who::Mum, x, footY, height);
    drawPerson(cr, p);
    const PersonFrame f = personFrame(p);
    // The bundle is drawn before the mum's head, so her face and hair stay in front wherever the
    // two meet.
    babyBundle(cr, x + 10, f.hipY + height * 0.1, height / 300);
    headOf(cr, Who::Mum, p, false);
}

// A baby's face with its curl: the newborn of level 4, the baby of level 5.
void babyFace(cairo_t* cr, const Head& b, bool hurt) {
    drawHead(cr, b, false);
    const double k = b.rx / 100;
    drawBabyCurl(cr, b, k);
    drawEyesOpen(cr, b.x, b.y + 6 * k, 38 * k, 15 * k, pal::hairBrown);
    if (hurt)
        drawMouthO(cr, b.x, b.y - 44 * k, 28 * k, 22 * k);
    else
        drawSmile(cr, b.x, b.y - 40 * k, 44 * k, true);
}

}  // namespace

// Takes a centre in a y-down picture and does its own flip, so the caller must not have turned the
// axes over already.
void patientPortrait(cairo_t* cr, Who who, double cx, double cy, double r, bool hurt, bool withBaby) {
    circle(cr, cx, cy, r);
    paint(cr, lighter(hex(0xff7fa8), 0.75), 4);
    cairo_save(cr);
    // The clip is 3 smaller than the disc, which keeps the painting off the ring, and it trims
    // shoulders, hair and baby to the round window.
    circle(cr, cx, cy, r - 3);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, -1);
    const Rgb clothes = who == Who::Boy       ? pal::orange
                        : who == Who::Girl    ? hex(0x8fd0ff)
                        : who == Who::Grandpa ? hex(0xa9c3e8)
                        : who == Who::Baby    ? hex(0x9ad8ff)
                        : who == Who::Newborn ? pal::skin
                                              : pal::pink;
    // The shoulders reach up to -0.95r + 0.5r = -0.45r while an older patient's chin is at 0.08r -
    // 0.59r = -0.51r, so the head painted next overlaps them and no neck is needed.
    ellipse(cr, 0, -r * 0.95, r * 0.8, r * 0.5);
    paint(cr, clothes, 3);
    if (who == Who::Baby || who == Who::Newborn) {
        babyFace(cr, {0, -r * 0.02, r * 0.62, r * 0.6, pal::skin}, hurt);
    } else {
        Head h{0, r * 0.08, r * 0.55, r * 0.59, skinOf(who)};
        drawHead(cr, h);
        patientFace(cr, who, h, hurt);
        patientHair(cr, who, h);
    }
    // Painted last, so the baby lies in front of the mum. Its far end reaches 0.3r + 0.75r = 1.05r
    // and is cut by the clip.
    if (withBaby) babyBundle(cr, r * 0.3, -r * 0.6, r / 80);
    cairo_restore(cr);
}

namespace {

// ---------------------------------------------------------------- dialogue

// What the doctor will do in each level, beside the doctor's lines.
void doctorIcon(cairo_t* cr, int level, double cx, double cy) {
    circle(cr, cx, cy, 52);
    paint(cr, hex(0xe3f1ff), 4);
    // This leaves before the flip below, so toolShirt works in the picture's own y-down axes,
    // unlike the other icons.
    if (level == 6) return toolShirt(cr, cx, cy, 1.9, pal::red);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, -1);  // the tools are drawn y up
    switch (level) {
        case 1:
            toolPlaster(cr, 0, 0, 70, 26, 35);
            toolPlaster(cr, 0, 0, 70, 26, -35);
            break;
        case 2:
            toolStethoscope(cr, -6, -4, 0.72);
            break;
        case 3:
            heart(cr, 0, -2, 32, true);
            paint(cr, pal::red, 3);
            shine(cr, -10, 8, 7, 4, 0.5);
            break;
        case 4:
            toolThermometer(cr, 0, 6, 0.62, -30, 0.6);
            break;
        default:
            toolSyringe(cr, 0, 0, 84, 40, 0.8, pal::teal);
            break;
    }
    cairo_restore(cr);
}

}  // namespace

void doorPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "door_screen_bg.png") {
        const double floorY = 1024 - 540;
        cairo_rectangle(cr, 0, 0, p.w, floorY);
        gradient(cr, 0, hex(0xd8f6ee), floorY, hex(0xaee6d8));
        cairo_rectangle(cr, 0, floorY - 40, p.w, 40);
        fill(cr, hex(0x7fcfbf));
        cairo_rectangle(cr, 0, floorY, p.w, p.h - floorY);
        gradient(cr, floorY, hex(0xf4e2c4), p.h, hex(0xe0c79c));
        for (int i = 0; i < 12; ++i)
            line(cr, i * 70.0, floorY, i * 70.0 + (i * 70.0 - 384) * 0.8, p.h, hex(0xd6bb8c), 3);
        for (int k = 0; k < 4; ++k) {
            double x = kDoorX[k], y = 1024 - kDoorY[k];
            roundRect(cr, x - kFrameHalfW, y - 156, 2 * kFrameHalfW, 306, 12);
            paint(cr, pal::white, 5);
            roundRect(cr, x - 36, y - 200, 72, 32, 10);
            paint(cr, kDoorColors[k], 3);
            text(cr, "10" + std::to_string(k + 1), x, y - 184, 24, pal::white, darker(kDoorColors[k], 0.5), 2);
        }
        // lamps on the ceiling, between the doors
        for (double x : {177.0, 375.0, 579.0}) {
            ellipse(cr, x, 40, 56, 15);
            paint(cr, hex(0xfff6c0), 3);
        }
        return;
    }
    if (n.rfind("door_0", 0) == 0) {
        const int k = p.index - 1;
        const bool open = n.size() > 7 && n.compare(n.size() - 7, 7, "_03.png") == 0;
        const Rgb c = kDoorColors[k];
        const double l = p.w / 2.0 - kLeafHalfW, r = p.w / 2.0 + kLeafHalfW, w = r - l;
        if (open) {
            roundRect(cr, l, 6, w, p.h - 12, 10);
            gradient(cr, 0, hex(0xfff8d0), p.h, hex(0xffe28a));
            for (int i = 0; i < 4; ++i) drawSparkle(cr, l + 40 + i * 20, 60 + (i % 2) * 60 + i * 40, 10, pal::white);
            // the door swung inwards, seen edge on
            cairo_move_to(cr, l + 2, 7);
            cairo_line_to(cr, l + 34, 26);
            cairo_line_to(cr, l + 34, p.h - 26);
            cairo_line_to(cr, l + 2, p.h - 7);
            cairo_close_path(cr);
            paint(cr, c, 4);
        } else {
            roundRect(cr, l, 6, w, p.h - 12, 10);
            paint(cr, c, 5);
            roundRect(cr, l + 14, 22, w - 28, 106, 10);
            paint(cr, pal::sky, 4);
            line(cr, p.w / 2.0, 22, p.w / 2.0, 128, pal::white, 5);
            roundRect(cr, l + 14, 148, w - 28, 122, 10);
            paint(cr, lighter(c, 0.25), 3);
            circle(cr, r - 18, 160, 8);
            paint(cr, pal::yellow, 3);
            cross(cr, p.w / 2.0, 210, 38, 13);
            fill(cr, pal::white);
        }
        return;
    }
    if (n.rfind("door_bg_0", 0) == 0) {
        const int k = p.index - 1;
        const double x = kDoorX[k], y = 1024 - kDoorY[k];
        // light on the floor, a warm ring round the frame, sparkles on the door
        ellipse(cr, x, y + 158, 84, 18);
        fill(cr, pal::yellow, 0.35);
        roundRect(cr, x - kFrameHalfW - 4, y - 160, 2 * kFrameHalfW + 8, 314, 16);
        stroke(cr, pal::yellow, 12, 0.45);
        roundRect(cr, x - kFrameHalfW - 4, y - 160, 2 * kFrameHalfW + 8, 314, 16);
        stroke(cr, pal::yellow, 5, 0.95);
        for (auto [dx, dy, s] :
             {std::tuple{-40.0, -110.0, 12.0}, {44.0, -40.0, 9.0}, {-34.0, 60.0, 10.0}, {40.0, 120.0, 13.0}})
            drawSparkle(cr, x + dx, y + dy, s, pal::white);
        // arrow above the room number, pointing down at the door
        const double top = y - 284, tip = y - 208;
        cairo_move_to(cr, x - 18, top);
        cairo_line_to(cr, x + 18, top);
        cairo_line_to(cr, x + 18, tip - 30);
        cairo_line_to(cr, x + 34, tip - 30);
        cairo_line_to(cr, x, tip);
        cairo_line_to(cr, x - 34, tip - 30);
        cairo_line_to(cr, x - 18, tip - 30);
        cairo_close_path(cr);
        paint(cr, pal::yellow, 4);
        return;
    }
    if (n == "text_popup_01.png" || n == "text_popup.png") {
        const bool doctor = n == "text_popup_01.png";
        // The body is centred on the line picture's place and clears the
        // doctor's head mirror below it; the tail is short, toward the
        // speaker's face. Body and tail are outlined first and filled after,
        // each fill covering the other's outline where they join.
        const double bx = doctor ? 275 : 284, by = doctor ? 138 : 142;
        const double top = by - 105, bottom = by + 88;
        const double tipX = doctor ? 392 : 153, tipY = doctor ? 262 : 268;
        const double baseL = bx + (doctor ? 34 : -104), baseR = bx + (doctor ? 96 : -42);
        const Rgb c = doctor ? hex(0x4aa8ff) : hex(0xff7fa8);
        auto body = [&] { roundRect(cr, bx - 266, top, 532, bottom - top, 60); };
        auto tail = [&] {
            cairo_move_to(cr, baseL, bottom - 30);
            cairo_line_to(cr, tipX, tipY);
            cairo_line_to(cr, baseR, bottom - 30);
            cairo_close_path(cr);
        };
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        body();
        tail();
        cairo_set_line_width(cr, 12);
        setColor(cr, c);
        cairo_stroke(cr);
        body();
        fill(cr, pal::white);
        tail();
        fill(cr, pal::white);
        return;
    }
    // figures standing on the corridor floor
    p.design();
    if (n == "_0003_L1_damage_01.png") return boy(cr, 250, 30, 440);
    if (n == "_0003_Layer-3.png") {
        // the family of levels 2 to 4, all waiting their turn: grandpa, the
        // expecting mum, the girl in front
        grandpa(cr, 158, 30, 410);
        expectingMum(cr, 268, 30, 446);
        girl(cr, 356, 30, 316);
        return;
    }
    if (n == "Level_screen_body_03.png") return mumWithBaby(cr, 250, 30, 446);
    if (n == "Level_scree_doctor_body.png") {
        Person d{587, 22, 514};
        d.outfit = Outfit::Doctor;
        d.hair = pal::hairBrown;  // the doctor of the title screen
        drawPerson(cr, d);
        return;
    }
}

void dialogueText(const Pic& p, int level, int line) {
    cairo_t* cr = p.cr;
    const DoorLine& l = doorLine(level, line);
    const std::string& s = l.text;
    if (l.doctor) {
        doctorIcon(cr, level, p.w - 66, p.h / 2.0);
        textBlock(cr, s, (p.w - 130) / 2.0, p.h / 2.0, p.w - 150, 3, 36, 22, pal::navy);
    } else {
        const Who who = l.patient;
        patientPortrait(cr, who, 68, p.h / 2.0, 64, who == Who::Boy || who == Who::Girl, level >= 5);
        textBlock(cr, s, 140 + (p.w - 140) / 2.0, p.h / 2.0, p.w - 156, 3, 36, 22, hex(0xb0306a));
    }
}

}  // namespace assetgen
