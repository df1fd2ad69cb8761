// Title screen, level map, door scenes, dialogue, HUD, popup and reward panels.
#include <cmath>
#include <sstream>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

void centred(const Pic& p) {
    cairo_translate(p.cr, p.w / 2.0, p.h / 2.0);
    cairo_scale(p.cr, 1, -1);
}

// Pointing hand, index finger up, in an 84x100 box with the tip at (42, 0);
// the curled fingers sit to the right of the pointing one.
void pointingHand(cairo_t* cr) {
    roundRect(cr, 36, 84, 40, 12, 5);
    paint(cr, pal::blue, 4);
    roundRect(cr, 30, 44, 48, 48, 16);
    paint(cr, pal::skin, 4);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 50, 48 + i * 14, 30, 15, 7);
        paint(cr, pal::skin, 3);
    }
    cairo_save(cr);
    cairo_translate(cr, 28, 70);
    cairo_rotate(cr, 0.35);
    ellipse(cr, 0, 0, 9, 17);
    paint(cr, pal::skin, 3.5);
    cairo_restore(cr);
    roundRect(cr, 33, 2, 18, 58, 9);
    paint(cr, pal::skin, 4);
    ellipse(cr, 42, 10, 5, 5);
    fill(cr, pal::white, 0.6);
}

void handPicture(const Pic& p, double angleDeg, double tx, double ty) {
    cairo_t* cr = p.cr;
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_translate(cr, -42, -50);
    pointingHand(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    cairo_move_to(cr, cx - 20 * s, cy - 9 * s);
    cairo_line_to(cr, cx - 8 * s, cy - 9 * s);
    cairo_line_to(cr, cx + 6 * s, cy - 21 * s);
    cairo_line_to(cr, cx + 6 * s, cy + 21 * s);
    cairo_line_to(cr, cx - 8 * s, cy + 9 * s);
    cairo_line_to(cr, cx - 20 * s, cy + 9 * s);
    cairo_close_path(cr);
    fill(cr, pal::white);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + 6 * s, cy, (8 + i * 8) * s, -0.9, 0.9);
            stroke(cr, pal::white, 4.5 * s);
        }
    } else {
        line(cr, cx + 12 * s, cy - 10 * s, cx + 28 * s, cy + 10 * s, pal::white, 5 * s);
        line(cr, cx + 12 * s, cy + 10 * s, cx + 28 * s, cy - 10 * s, pal::white, 5 * s);
    }
}

void mapIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - 22 * s, cy - 16 * s);
    cairo_line_to(cr, cx - 8 * s, cy - 22 * s);
    cairo_line_to(cr, cx + 8 * s, cy - 16 * s);
    cairo_line_to(cr, cx + 22 * s, cy - 22 * s);
    cairo_line_to(cr, cx + 22 * s, cy + 16 * s);
    cairo_line_to(cr, cx + 8 * s, cy + 22 * s);
    cairo_line_to(cr, cx - 8 * s, cy + 16 * s);
    cairo_line_to(cr, cx - 22 * s, cy + 22 * s);
    cairo_close_path(cr);
    paint(cr, hex(0xfff3c4), 3);
    line(cr, cx - 8 * s, cy - 22 * s, cx - 8 * s, cy + 16 * s, hex(0xd9c27a), 2.5);
    line(cr, cx + 8 * s, cy - 16 * s, cx + 8 * s, cy + 22 * s, hex(0xd9c27a), 2.5);
    cairo_move_to(cr, cx - 16 * s, cy + 8 * s);
    cairo_curve_to(cr, cx - 4 * s, cy - 8 * s, cx + 2 * s, cy + 10 * s, cx + 14 * s, cy - 8 * s);
    double dash[] = {4 * s, 3 * s};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, pal::red, 2.5 * s);
    cairo_set_dash(cr, nullptr, 0, 0);
    circle(cr, cx + 14 * s, cy - 8 * s, 4 * s);
    fill(cr, pal::red);
}

void houseIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - 26 * s, cy - 2 * s);
    cairo_line_to(cr, cx, cy - 26 * s);
    cairo_line_to(cr, cx + 26 * s, cy - 2 * s);
    cairo_close_path(cr);
    paint(cr, pal::red, 3);
    roundRect(cr, cx - 18 * s, cy - 4 * s, 36 * s, 28 * s, 3 * s);
    paint(cr, pal::white, 3);
    roundRect(cr, cx - 6 * s, cy + 6 * s, 12 * s, 18 * s, 3 * s);
    fill(cr, pal::wood);
}

// Wraps text into lines that fit maxWidth at the given size.
std::vector<std::string> wrap(cairo_t* cr, const std::string& s, double size, double maxWidth) {
    std::istringstream in(s);
    std::vector<std::string> lines;
    std::string word, cur;
    while (in >> word) {
        std::string trial = cur.empty() ? word : cur + " " + word;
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

const char* kDialogue[6][4] = {
    {"Hello! Oh no, what happened to your leg?", "I fell off my bike. It really hurts!",
     "Don't worry. I will clean it and make it better.", "Thank you, Doctor! I will be brave."},
    {"Hi there! How are you feeling today?", "My tummy hurts and I feel funny.", "Let's check you and fix that tummy.",
     "Okay, Doctor. I trust you!"},
    {"Welcome! Are you here for your check-up?", "Yes! I want to see my baby!",
     "Let's listen to your heart, then look at baby.", "Hooray! I can't wait to see!"},
    {"Good morning! Ready for your check-up?", "Yes, and my new baby needs help too.",
     "I will check you both. Don't worry!", "Thank you, Doctor. You are so kind!"},
    {"Hello! Why is your little baby crying?", "Baby needs a shot, but baby is scared.",
     "Just a tiny pinch, and then all better!", "Okay! We will both be brave."},
    {"Your baby is all better now!", "Yay! Can we pick some new clothes?", "Of course! Let's dress baby up!",
     "Thank you, Doctor! Baby loves them!"},
};

}  // namespace

// ---------------------------------------------------------------- title

void titleScreen(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "main_bg.png") {
        // no wall sign: the title has its own cross badge
        drawRoom(p, hex(0x9fdcf5), hex(0xbfe9d9), false, false, false);
        // a soft cloud behind the title so the letters read well
        for (auto [x, y, r] : std::vector<std::tuple<double, double, double>>{
                 {130, 250, 110}, {260, 200, 130}, {420, 210, 140}, {580, 240, 120}, {690, 280, 80}, {350, 290, 130}})
            circle(cr, x, y, r), fill(cr, pal::white, 0.55);
        for (int i = 0; i < 9; ++i) {
            double x = 40 + i * 86;
            cairo_move_to(cr, x, 420);
            cairo_line_to(cr, x + 34, 420);
            cairo_line_to(cr, x + 17, 460);
            cairo_close_path(cr);
            paint(cr, i % 3 == 0 ? pal::pink : i % 3 == 1 ? pal::yellow : pal::teal, 2);
        }
        cairo_move_to(cr, 20, 418);
        cairo_curve_to(cr, 250, 432, 520, 432, 760, 418);
        stroke(cr, pal::white, 3);
        // plants
        for (double x : {40.0, 728.0}) {
            roundRect(cr, x - 28, 930, 56, 60, 10);
            paint(cr, pal::orange, 4);
            for (int i = -1; i <= 1; ++i)
                ellipse(cr, x + i * 18, 905 - std::abs(i) * -10, 14, 30), paint(cr, pal::green, 3);
        }
        return;
    }
    if (n == "main_doctor.png") {
        p.design();
        Person d{172, 14, 539};
        d.outfit = Outfit::Doctor;
        d.hair = pal::hairBrown;
        d.eyes = false;
        d.headDx = -30;
        drawPerson(cr, d);
        // clipboard in the right hand
        roundRect(cr, 222, 190, 70, 92, 8);
        paint(cr, pal::wood, 4);
        roundRect(cr, 230, 198, 54, 70, 4);
        fill(cr, pal::white);
        for (int i = 0; i < 4; ++i) line(cr, 238, 250 - i * 14, 276, 250 - i * 14, pal::sky, 3);
        return;
    }
    if (n == "main__body.png") {
        p.design();
        // bed
        roundRect(cr, 340, 30, 340, 300, 30);
        paint(cr, pal::white, 5);
        roundRect(cr, 352, 250, 316, 80, 24);
        paint(cr, pal::silver, 4);
        // kid under the blanket, head on the pillow
        ellipse(cr, 512, 360, 150, 60);
        paint(cr, pal::white, 4);
        roundRect(cr, 440, 300, 160, 150, 50);
        paint(cr, hex(0x9ad2ff), 4);
        Head h{521, 504, 62, 66, pal::skin};
        drawHead(cr, h);
        ellipse(cr, h.x - 36, h.y - 26, 16, 10), fill(cr, pal::red, 0.45);
        ellipse(cr, h.x + 36, h.y - 26, 16, 10), fill(cr, pal::red, 0.45);
        cairo_move_to(cr, h.x - 64, h.y + 16);
        cairo_curve_to(cr, h.x - 70, h.y + 90, h.x + 70, h.y + 90, h.x + 64, h.y + 16);
        cairo_curve_to(cr, h.x + 30, h.y + 40, h.x - 30, h.y + 40, h.x - 64, h.y + 16);
        paint(cr, pal::hairRed, 4);
        // ice pack
        roundRect(cr, h.x - 34, h.y + 42, 68, 26, 10);
        paint(cr, hex(0x8fe3ff), 3);
        drawBrows(cr, h.x, h.y + 26, 22, 22, darker(pal::hairRed, 0.7), 14);
        drawMouthO(cr, h.x, h.y - 36, 18, 14);
        toolThermometer(cr, h.x + 26, h.y - 42, 0.35, -60, 0.9);
        // blanket
        cairo_move_to(cr, 350, 340);
        cairo_curve_to(cr, 420, 380, 610, 380, 672, 340);
        cairo_line_to(cr, 672, 60);
        cairo_line_to(cr, 350, 60);
        cairo_close_path(cr);
        paint(cr, pal::pink, 5);
        for (int i = 0; i < 4; ++i) {
            star(cr, 400 + i * 75, 200 - (i % 2) * 60, 16, 7, 5, 180);
            fill(cr, pal::white, 0.7);
        }
        circle(cr, 478, 322, 22);
        paint(cr, pal::skin, 4);
        circle(cr, 560, 326, 22);
        paint(cr, pal::skin, 4);
        return;
    }
    if (n == "water.png") {
        centred(p);
        drawTear(cr, 0, 0, 20);
        return;
    }
    if (n == "open_eye_doctor_01.png" || n == "open_eye_doctor_02.png") {
        p.design();
        if (n.back() == 'g' && n[n.size() - 5] == '1')
            drawEyesOpen(cr, 142, 501, 19.6, 10.9, pal::hairBrown);
        else
            drawEyesClosed(cr, 142, 501, 19.6, 10.9, pal::skin, false);
        return;
    }
    if (n == "main_open_eye_01.png" || n == "main_open_eye_02.png") {
        p.design();
        if (n[n.size() - 5] == '1')
            drawEyesOpen(cr, 521, 510, 23, 11.5, pal::hairBrown, -2);
        else
            drawEyesClosed(cr, 521, 510, 23, 11.5, pal::skin, false);
        return;
    }
    if (n == "title_01.png") {
        // "D" left of the gap at design x 279 and "CTOR" right of it.
        const double gap = 279 - p.x + p.w / 2.0;
        double size = 104;
        double wCtor = textWidth(cr, "CTOR", size) + 24;  // spacing, shadow and outline
        if (gap + 52 + wCtor > p.w - 8) size *= (p.w - 8 - gap - 52) / wCtor;
        const Rgb colors[] = {pal::blue, pal::red, pal::green, pal::purple, pal::orange};
        const char* letters[] = {"D", "C", "T", "O", "R"};
        double x = gap - 50 - textWidth(cr, "D", size);
        for (int i = 0; i < 5; ++i) {
            double lw = textWidth(cr, letters[i], size);
            text(cr, letters[i], x + lw / 2 + 3, p.h / 2.0 + 6, size, pal::ink, pal::ink, 7);
            text(cr, letters[i], x + lw / 2, p.h / 2.0, size, colors[i], pal::white, 6);
            x += lw + (i == 0 ? 100 : 2);
        }
        return;
    }
    if (n == "title_02.png") {
        circle(cr, 55, 55, 50);
        paint(cr, pal::white, 6);
        cross(cr, 55, 55, 62, 22);
        paint(cr, pal::red, 3);
        shine(cr, 40, 30, 22, 8);
        return;
    }
    if (n == "title_03.png") {
        for (int i = 0; i < 8; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 50, 50, 44, i * M_PI / 4, (i + 1) * M_PI / 4);
            cairo_arc_negative(cr, 50, 50, 24, (i + 1) * M_PI / 4, i * M_PI / 4);
            cairo_close_path(cr);
            fill(cr, i % 2 ? pal::white : pal::red);
        }
        circle(cr, 50, 50, 44);
        stroke(cr, pal::ink, 4);
        circle(cr, 50, 50, 24);
        stroke(cr, pal::ink, 3);
        cross(cr, 50, 50, 24, 8);
        fill(cr, pal::red);
        return;
    }
    if (n == "title_04.png") {
        toolPlaster(cr, 48, 22, 84, 24, -10);
        return;
    }
    if (n == "title_05.png") {
        cairo_move_to(cr, 8, 20);
        cairo_line_to(cr, 40, 14);
        cairo_line_to(cr, 40, 66);
        cairo_line_to(cr, 8, 72);
        cairo_line_to(cr, 22, 46);
        cairo_close_path(cr);
        paint(cr, darker(pal::pink, 0.85), 3);
        cairo_move_to(cr, p.w - 8, 20);
        cairo_line_to(cr, p.w - 40, 14);
        cairo_line_to(cr, p.w - 40, 66);
        cairo_line_to(cr, p.w - 8, 72);
        cairo_line_to(cr, p.w - 22, 46);
        cairo_close_path(cr);
        paint(cr, darker(pal::pink, 0.85), 3);
        roundRect(cr, 30, 6, p.w - 60, 64, 20);
        paint(cr, pal::pink, 4);
        text(cr, "Little", p.w / 2.0, 38, 48, pal::white, darker(pal::pink, 0.5), 3, p.w - 80);
        return;
    }
    if (n == "play.png") {
        pillButton(p, pal::green, "PLAY", 62);
        return;
    }
    if (n == "more.png") {
        roundButton(p, pal::purple);
        for (int i = 0; i < 4; ++i) {
            roundRect(cr, 33 + (i % 2) * 19, 22 + (i / 2) * 19, 15, 15, 4);
            fill(cr, pal::white);
        }
        text(cr, "MORE", 50, 73, 22, pal::white, darker(pal::purple, 0.5), 2);
        return;
    }
    if (n == "star.png") {
        roundButton(p, pal::orange);
        star(cr, 50, 42, 26, 11);
        paint(cr, pal::yellow, 3);
        text(cr, "RATE", 50, 76, 22, pal::white, darker(pal::orange, 0.5), 2);
        return;
    }
}

// ---------------------------------------------------------------- map

void menuPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "map_screen.png") {
        const double H = p.h;
        cairo_rectangle(cr, 0, 0, p.w, H);
        gradient(cr, 0, hex(0x8fd8ff), H, hex(0x7ed492));
        // grass from the middle down, hills
        for (int i = 0; i < 6; ++i) {
            ellipse(cr, (i % 2) ? 600 : 150, H - 250 - i * 260, 420, 160);
            fill(cr, hex(0x96de8a), 0.6);
        }
        // the hospital at the top
        roundRect(cr, 214, 40, 340, 200, 16);
        paint(cr, pal::white, 6);
        cross(cr, 384, 110, 80, 26);
        fill(cr, pal::red);
        for (int i = 0; i < 4; ++i) {
            roundRect(cr, 240 + i * 78, 170, 50, 44, 6);
            paint(cr, pal::sky, 3);
        }
        cairo_move_to(cr, 200, 44);
        cairo_line_to(cr, 384, -10);
        cairo_line_to(cr, 568, 44);
        cairo_close_path(cr);
        paint(cr, pal::red, 5);
        // path through the stops (design y measured from the bottom)
        const double stops[][2] = {{384, -40}, {443, 152},  {429, 386},  {328, 630},
                                   {383, 912}, {387, 1201}, {398, 1491}, {384, 1560}};
        auto Y = [&](double y) { return H - y; };
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, stops[0][0], Y(stops[0][1]));
            for (int i = 1; i < 8; ++i) {
                double x0 = stops[i - 1][0], y0 = Y(stops[i - 1][1]), x1 = stops[i][0], y1 = Y(stops[i][1]);
                double bend = (i % 2) ? 170 : -170;
                cairo_curve_to(cr, x0 + bend, y0 + (y1 - y0) * 0.3, x1 + bend, y1 - (y1 - y0) * 0.3, x1, y1);
            }
            stroke(cr, pass ? hex(0xf6e3b4) : hex(0xc9a96a), pass ? 64 : 80);
        }
        // trees and flowers off the path
        for (int i = 0; i < 14; ++i) {
            double x = (i % 2) ? 80 + (i * 37) % 60 : 690 - (i * 53) % 70;
            double y = 320 + i * 100;
            roundRect(cr, x - 8, y, 16, 40, 4);
            fill(cr, pal::brown);
            circle(cr, x, y - 10, 42);
            paint(cr, hex(0x4cb85a), 4);
            circle(cr, x - 14, y - 20, 10);
            fill(cr, hex(0x7ed87c));
        }
        for (int i = 0; i < 30; ++i) {
            double x = 40 + (i * 97) % 690, y = 300 + (i * 211) % (int)(H - 360);
            circle(cr, x, y, 7);
            fill(cr, i % 3 ? pal::yellow : pal::pink);
        }
        // a platform under each level button
        const Rgb colors[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
        for (int i = 1; i <= 6; ++i) {
            ellipse(cr, stops[i][0], Y(stops[i][1]) + 40, 86, 34);
            fill(cr, pal::ink, 0.18);
            circle(cr, stops[i][0], Y(stops[i][1]), 80);
            paint(cr, lighter(colors[i - 1], 0.55), 6);
        }
        // clouds in the sky
        for (int i = 0; i < 3; ++i) {
            double x = 120 + i * 260, y = 300 + i * 40;
            for (int k = 0; k < 3; ++k) circle(cr, x + k * 36 - 36, y - (k == 1) * 16, 32), fill(cr, pal::white, 0.9);
        }
        return;
    }
    if (n == "home.png") {
        roundButton(p, pal::blue);
        houseIcon(cr, 48, 46, 1.1);
        return;
    }
    if (n.rfind("Level_BTN_", 0) == 0) {
        const Rgb colors[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
        Rgb c = colors[p.index - 1];
        circle(cr, 65, 68, 57);
        fill(cr, darker(c, 0.65));
        circle(cr, 65, 63, 57);
        paint(cr, c, 5);
        circle(cr, 65, 63, 46);
        paint(cr, pal::white, 4);
        shine(cr, 65, 30, 30, 9);
        text(cr, std::to_string(p.index), 65, 66, 66, c, pal::ink, 4);
        star(cr, 104, 20, 17, 7);
        paint(cr, pal::yellow, 3);
        return;
    }
}

// ---------------------------------------------------------------- doors

void doorPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    const Rgb doorColors[] = {pal::blue, pal::pink, pal::green, pal::orange};
    const double doorX[4] = {77, 277, 473, 685}, doorY[4] = {688, 695, 695, 697};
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
            double x = doorX[k], y = 1024 - doorY[k];
            roundRect(cr, x - 86, y - 162, 172, 320, 14);
            paint(cr, pal::white, 5);
            roundRect(cr, x - 36, y - 206, 72, 34, 10);
            paint(cr, doorColors[k], 3);
            text(cr, "10" + std::to_string(k + 1), x, y - 189, 24, pal::white, darker(doorColors[k], 0.5), 2);
        }
        // lamps on the ceiling
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 180 + i * 205, 40, 60, 16);
            paint(cr, hex(0xfff6c0), 3);
        }
        return;
    }
    if (n.rfind("door_0", 0) == 0) {
        const int k = p.index - 1;
        const bool open = n.size() > 7 && n.compare(n.size() - 7, 7, "_03.png") == 0;
        const Rgb c = doorColors[k];
        if (open) {
            roundRect(cr, 4, 4, p.w - 8, p.h - 8, 10);
            gradient(cr, 0, hex(0xfff8d0), p.h, hex(0xffe28a));
            for (int i = 0; i < 5; ++i) drawSparkle(cr, 30 + i * 24, 60 + (i % 2) * 60 + i * 30, 10, pal::white);
            // the door swung inwards, seen edge on
            cairo_move_to(cr, 5, 5);
            cairo_line_to(cr, 40, 24);
            cairo_line_to(cr, 40, p.h - 24);
            cairo_line_to(cr, 5, p.h - 5);
            cairo_close_path(cr);
            paint(cr, c, 4);
        } else {
            roundRect(cr, 4, 4, p.w - 8, p.h - 8, 10);
            paint(cr, c, 5);
            roundRect(cr, 20, 20, p.w - 40, 110, 10);
            paint(cr, pal::sky, 4);
            line(cr, p.w / 2.0, 20, p.w / 2.0, 130, pal::white, 5);
            roundRect(cr, 20, 150, p.w - 40, 120, 10);
            paint(cr, lighter(c, 0.25), 3);
            circle(cr, p.w - 26, 160, 9);
            paint(cr, pal::yellow, 3);
            cross(cr, p.w / 2.0, 210, 40, 14);
            fill(cr, pal::white);
        }
        return;
    }
    if (n.rfind("door_bg_0", 0) == 0) {
        const int k = p.index - 1;
        double x = doorX[k], y = 1024 - doorY[k];
        for (int i = 6; i >= 1; --i) {
            roundRect(cr, x - 80 - i * 6, y - 156 - i * 6, 160 + i * 12, 312 + i * 12, 16 + i * 4);
            cairo_set_line_width(cr, 12);
            setColor(cr, pal::yellow, 0.14 * (7 - i));
            cairo_stroke(cr);
        }
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            drawSparkle(cr, x + std::cos(a) * 110, y + std::sin(a) * 190, 14, pal::yellow);
        }
        // arrow above the door
        cairo_move_to(cr, x - 22, y - 250);
        cairo_line_to(cr, x + 22, y - 250);
        cairo_line_to(cr, x + 22, y - 226);
        cairo_line_to(cr, x + 36, y - 226);
        cairo_line_to(cr, x, y - 192);
        cairo_line_to(cr, x - 36, y - 226);
        cairo_line_to(cr, x - 22, y - 226);
        cairo_close_path(cr);
        paint(cr, pal::yellow, 4);
        return;
    }
    if (n == "text_popup_01.png" || n == "text_popup.png") {
        const bool doctor = n == "text_popup_01.png";
        // body centred on the line picture's place, tail toward the speaker
        const double bx = doctor ? 275 : 284, by = doctor ? 138 : 142;
        const double tipX = doctor ? 403 : 153, tipY = 272;
        Rgb c = doctor ? hex(0x4aa8ff) : hex(0xff7fa8);
        cairo_move_to(cr, bx + (doctor ? 40 : -100), by + 95);
        cairo_line_to(cr, tipX, tipY);
        cairo_line_to(cr, bx + (doctor ? 100 : -40), by + 95);
        cairo_close_path(cr);
        paint(cr, pal::white, 0);
        roundRect(cr, bx - 270, by - 105, 540, 210, 60);
        cairo_move_to(cr, bx + (doctor ? 40 : -100), by + 100);
        cairo_line_to(cr, tipX, tipY);
        cairo_line_to(cr, bx + (doctor ? 100 : -40), by + 100);
        setColor(cr, pal::white);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, c);
        cairo_stroke(cr);
        roundRect(cr, bx - 262, by - 97, 524, 190, 54);
        fill(cr, pal::white);
        cairo_move_to(cr, bx + (doctor ? 44 : -96), by + 90);
        cairo_line_to(cr, tipX + (doctor ? -6 : 6), tipY - 10);
        cairo_line_to(cr, bx + (doctor ? 96 : -44), by + 90);
        cairo_close_path(cr);
        fill(cr, pal::white);
        return;
    }
    // figures standing on the corridor floor
    p.design();
    if (n == "_0003_L1_damage_01.png") {
        Person kid{250, 30, 464};
        kid.outfit = Outfit::KidShorts;
        kid.hair = pal::hairBrown;
        kid.legWound = true;
        drawPerson(cr, kid);
        return;
    }
    if (n == "_0003_Layer-3.png") {
        Person kid{250, 30, 464};
        kid.outfit = Outfit::Gown;
        kid.hair = pal::hairBlond;
        kid.longHair = true;
        drawPerson(cr, kid);
        return;
    }
    if (n == "Level_screen_body_03.png") {
        Person mum{250, 30, 464};
        mum.outfit = Outfit::Mum;
        mum.hair = pal::hairBlack;
        mum.longHair = true;
        drawPerson(cr, mum);
        // baby in a blanket in her arms
        ellipse(cr, 262, 262, 74, 46);
        paint(cr, hex(0xfff1a8), 4);
        Head baby{212, 276, 34, 32, pal::skin};
        drawHead(cr, baby, false);
        drawEyesClosed(cr, 212, 280, 12, 5, pal::skin, false);
        drawSmile(cr, 212, 262, 14, false);
        return;
    }
    if (n == "Level_scree_doctor_body.png") {
        Person d{587, 22, 514};
        d.outfit = Outfit::Doctor;
        d.hair = pal::hairBlack;
        drawPerson(cr, d);
        return;
    }
}

void dialogueText(const Pic& p, int level, int line) {
    cairo_t* cr = p.cr;
    const std::string s = kDialogue[level - 1][line - 1];
    const bool doctor = line % 2 == 1;
    Rgb c = doctor ? pal::navy : hex(0xb0306a);
    double size = 38;
    std::vector<std::string> lines = wrap(cr, s, size, p.w - 30);
    while (lines.size() > 2 && size > 20) {
        size -= 2;
        lines = wrap(cr, s, size, p.w - 30);
    }
    double lh = size * 1.25;
    double y0 = p.h / 2.0 - lh * (lines.size() - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        text(cr, lines[i], p.w / 2.0, y0 + i * lh, size, c, pal::white, 0, p.w - 10);
}

// ---------------------------------------------------------------- HUD and panels

void hudPicture(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    if (n == "son.png" || n == "soff.png") {
        const bool on = n == "son.png";
        roundButton(p, on ? pal::blue : pal::grey);
        speaker(cr, 38, 40, 1.0, on);
        return;
    }
    if (n == "map.png") {
        roundButton(p, pal::green);
        mapIcon(cr, 42, 40, 1.0);
        return;
    }
    if (n == "hand_Up.png") return handPicture(p, 0, 42, 50);
    if (n == "hand_down.png") return handPicture(p, 180, 42, 50);
    if (n == "hand_Right.png") return handPicture(p, 90, 70, 42);
    if (n == "hand_Left.png") return handPicture(p, -90, 50, 42);
    if (n == "map_pop.png") {
        panel(cr, 4, 4, p.w - 8, p.h - 8, pal::blue, 40);
        mapIcon(cr, p.w / 2.0, 70, 1.3);
        text(cr, "Go back to the map?", p.w / 2.0, 150, 40, pal::navy, pal::white, 0, p.w - 60);
        text(cr, "Your patient will wait for you.", p.w / 2.0, 205, 26, pal::grey, pal::white, 0, p.w - 60);
        return;
    }
    if (n == "yes_btn.png") return pillButton(p, pal::green, "YES", 40);
    if (n == "no_btn.png") return pillButton(p, pal::red, "NO", 40);
    if (n == "ok_btn.png") return pillButton(p, pal::green, "OK", 46);
    if (n == "process_bar_01.png") {
        roundRect(cr, 3, 3, p.w - 6, p.h - 6, (p.h - 6) / 2.0);
        paint(cr, pal::white, 4);
        roundRect(cr, 10, 10, p.w - 20, p.h - 20, (p.h - 20) / 2.0);
        fill(cr, hex(0x4a4160));
        return;
    }
    if (n == "process_bar_02.png") {
        roundRect(cr, 0, 0, p.w, p.h, p.h / 2.0);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.78, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.83, 0.25);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < p.w; i += 28) {
            cairo_move_to(cr, i, p.h);
            cairo_line_to(cr, i + 14, 0);
            cairo_line_to(cr, i + 24, 0);
            cairo_line_to(cr, i + 10, p.h);
            cairo_close_path(cr);
            fill(cr, pal::white, 0.18);
        }
        return;
    }
    if (n == "process_bar_03.png") {
        roundRect(cr, 12, 11, p.w - 24, 12, 6);
        fill(cr, pal::white, 0.35);
        roundRect(cr, 6, 6, p.w - 12, p.h - 12, (p.h - 12) / 2.0);
        stroke(cr, pal::white, 3);
        return;
    }
    if (n == "write_arrow.png") {
        star(cr, 43, 43, 38, 23, 8);
        paint(cr, pal::yellow, 3);
        circle(cr, 43, 43, 26);
        paint(cr, pal::green, 3);
        cairo_move_to(cr, 30, 43);
        cairo_line_to(cr, 40, 54);
        cairo_line_to(cr, 57, 32);
        stroke(cr, pal::white, 7);
        return;
    }
    if (n == "pimple_dott_2.png") {
        circle(cr, 12, 12, 10);
        paint(cr, hex(0xff7a8a), 2);
        return;
    }
    if (n == "dot.png") {
        circle(cr, 8, 8, 6);
        paint(cr, hex(0xff7a8a), 2);
        return;
    }
    if (n == "L2_mark_01.png") {
        drawRing(cr, 35, 35, 30, hex(0x2fd27a));
        return;
    }
}

void rewardPanel(const Pic& p, const std::string& title, int points, Rgb c, int icon) {
    cairo_t* cr = p.cr;
    panel(cr, 4, 30, p.w - 8, p.h - 34, c, 50);
    // ribbon with the title
    roundRect(cr, 70, 8, p.w - 140, 92, 30);
    paint(cr, pal::yellow, 5);
    text(cr, "Great Job!", p.w / 2.0, 52, 52, pal::white, darker(pal::orange, 0.8), 4, p.w - 180);
    text(cr, title, p.w / 2.0, 130, 38, darker(c, 0.7), pal::white, 0, p.w - 90);
    // slots under the point markers (design positions relative to the centre (384, 512))
    const double slots[5][2] = {{351, 677}, {564, 677}, {351, 524}, {563, 523}, {351, 371}};
    for (int i = 0; i < 5; ++i) {
        double x = p.px(slots[i][0]), y = p.py(slots[i][1]);
        if (i < points) {
            circle(cr, x, y, 46);
            paint(cr, pal::white, 4);
            circle(cr, x, y, 34);
            double dash[] = {8, 6};
            cairo_set_dash(cr, dash, 2, 0);
            stroke(cr, lighter(c, 0.2), 4);
            cairo_set_dash(cr, nullptr, 0, 0);
            star(cr, x, y, 18, 8);
            fill(cr, lighter(c, 0.55));
        }
    }
    // the level's picture in the free place
    double ix = p.px(points >= 4 ? 563 : 564), iy = p.py(points >= 5 ? 371 : (points == 4 ? 371 : 450));
    if (points == 3) ix = p.px(457), iy = p.py(420);
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, 1, -1);
    circle(cr, 0, 0, 62);
    paint(cr, pal::white, 4);
    switch (icon) {
        case 1:
            toolPlaster(cr, 0, 0, 90, 34, 35);
            toolPlaster(cr, 0, 0, 90, 34, -35);
            break;
        case 2:
            toolScissors(cr, -6, 0, 0.9, 35, 30, pal::blue);
            break;
        case 3:
            toolStethoscope(cr, -8, 0, 0.9);
            break;
        case 4:
            toolBandageRoll(cr, 4, 0, 1.3);
            break;
        case 5: {
            Head b{0, 0, 42, 40, pal::skin};
            drawHead(cr, b, false);
            drawEyesClosed(cr, 0, 6, 15, 6, pal::skin, false);
            drawSmile(cr, 0, -14, 18, true);
            break;
        }
        case 6:
            heart(cr, 0, 4, 40, true);
            paint(cr, pal::red, 3);
            break;
        default:
            toolSyringe(cr, 0, 0, 110, 35, 0.7, pal::teal);
            break;
    }
    cairo_restore(cr);
    // track under the progress bar
    roundRect(cr, p.px(228), p.py(265) - 30, 300, 60, 30);
    fill(cr, darker(c, 0.8), 0.35);
}

}  // namespace assetgen
