// Title screen, level map, door scenes, dialogue, HUD, popup and reward panels.
#include <cmath>
#include <vector>

#include "Art.h"

namespace assetgen {

namespace {

// Moves the origin to the middle of the picture and turns the y axis up. Nothing is saved, so the
// change lasts for whatever is drawn on this context afterwards, and anything drawn through it,
// lettering included, comes out flipped top to bottom.
void centred(const Pic& p) {
    cairo_translate(p.cr, p.w / 2.0, p.h / 2.0);
    cairo_scale(p.cr, 1, -1);
}

// The hint hand: a white cartoon glove with a dark outline, a blue cuff and a
// soft shadow, so it reads as a pointer and never as one more hand of the
// patient. Index finger up in an 84x100 box with the tip at (42, 0); the
// curled fingers sit to the right of the pointing one.
void gloveShapes(cairo_t* cr, bool shadow) {
    // Finishes the path that was just laid. In the shadow pass it becomes a flat ink shape without
    // an outline, so colour and line width are ignored. Otherwise the path is filled with
    // cairo_fill_preserve, because a plain cairo_fill would clear it and leave nothing for the
    // stroke to outline.
    auto part = [&](Rgb c, double lw) {
        if (shadow) return fill(cr, pal::ink);
        setColor(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, lw);
        setColor(cr, pal::ink);
        cairo_stroke(cr);
    };
    const Rgb glove = hex(0xfdfdff);
    // Later parts cover earlier ones, so the order matters: palm, three curled fingers, thumb,
    // index finger, cuff. The index finger has to follow the palm, since its lower end reaches y
    // 60 while the palm starts at y 42, and its outline must stay whole there.
    roundRect(cr, 30, 42, 48, 44, 16);
    part(glove, 4);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 50, 46 + i * 13, 28, 14, 7);
        part(glove, 3);
    }
    // The thumb is an upright ellipse tilted by 0.35 radians about its own centre. The restore has
    // to come before the index finger, or that and the cuff would be drawn tilted as well.
    cairo_save(cr);
    cairo_translate(cr, 28, 68);
    cairo_rotate(cr, 0.35);
    ellipse(cr, 0, 0, 9, 16);
    part(glove, 3.5);
    cairo_restore(cr);
    roundRect(cr, 33, 2, 18, 58, 9);
    part(glove, 4);
    roundRect(cr, 33, 80, 44, 11, 5);
    part(pal::blue, 3);
    // The fingernail is a highlight inside the finger, so it adds nothing to the silhouette and
    // the shadow pass stops here.
    if (shadow) return;
    ellipse(cr, 42, 11, 4, 5);
    fill(cr, pal::sky, 0.9);
}

// Draws the hand twice, first as a shadow and then in colour. The shadow parts overlap, so they
// are gathered in a group and painted once at 0.28; filling them one by one at that alpha would
// show darker patches where they cross. The offset of (-3, 3) is in the hand's own axes, so a hand
// turned by 180 degrees has its shadow up and to the right.
void pointingHand(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -3, 3);
    cairo_push_group(cr);
    gloveShapes(cr, true);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.28);
    cairo_restore(cr);
    gloveShapes(cr, false);
}

// Cairo applies the last transform to the points first: the box centre (42, 50) goes to the
// origin, the hand turns about it, and the centre then lands on (tx, ty). The transform is not
// restored, so this should be the last thing drawn on the picture.
void handPicture(const Pic& p, double angleDeg, double tx, double ty) {
    cairo_t* cr = p.cr;
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_translate(cr, -42, -50);
    pointingHand(cr);
}

// A big yes or no button for small fingers: a tick or a cross over its word.
void choiceButton(const Pic& p, Rgb c, const std::string& label, bool yes) {
    cairo_t* cr = p.cr;
    // The darker slab ends at p.h - 3 and the face at p.h - 11, so about 8 units of the slab stay
    // visible below the face as a thick lower edge. The slab must come first.
    roundRect(cr, 4, 9, p.w - 8, p.h - 12, 26);
    fill(cr, darker(c, 0.7));
    roundRect(cr, 4, 3, p.w - 8, p.h - 14, 26);
    paint(cr, c, 4);
    shine(cr, p.w * 0.5, p.h * 0.18, p.w * 0.34, p.h * 0.07, 0.4);
    const double cx = p.w / 2.0, cy = p.h * 0.37;
    // Only lays the path, so the same tick or cross can be stroked twice: 14 wide in a dark shade,
    // then 9 wide in white, which leaves a rim of 2.5 units on both sides.
    auto mark = [&] {
        if (yes) {
            cairo_move_to(cr, cx - 20, cy);
            cairo_line_to(cr, cx - 5, cy + 15);
            cairo_line_to(cr, cx + 22, cy - 16);
        } else {
            cairo_move_to(cr, cx - 16, cy - 16);
            cairo_line_to(cr, cx + 16, cy + 16);
            cairo_move_to(cr, cx + 16, cy - 16);
            cairo_line_to(cr, cx - 16, cy + 16);
        }
    };
    mark();
    stroke(cr, darker(c, 0.55), 14);
    mark();
    stroke(cr, pal::white, 9);
    text(cr, label, cx, p.h * 0.72, 32, pal::white, darker(c, 0.55), 3, p.w - 24);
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
        // The waves have radii of 16 and 24 times s and span 0.9 radians above and below the axis.
        // Starting a new sub-path keeps cairo from joining the arc to an earlier point with a
        // straight line.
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

// The sheet is a zigzag of three panels, with fold lines at x -8 and +8 that join its upper and
// lower corners. Positions scale with s, but the outline and folds keep their fixed widths, so
// they look thinner on a bigger icon.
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
    // The dash pattern is part of the context state and survives the stroke, so it is cleared
    // here; otherwise later lines on this context would be dashed too.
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

}  // namespace

// Puts the fingertip on (tipX, tipY) and turns and scales the hand about it, so the tip stays put
// at any angle or size. The offset is (-42, -2) because the finger shape starts at y 2; its 4-wide
// outline reaches the top of the box at y 0. The save and restore leave the caller's transform as
// it was.
void drawPointingHand(cairo_t* cr, double tipX, double tipY, double angleDeg, double s) {
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -42, -2);
    pointingHand(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- title

void titleScreen(const std::string& n, const Pic& p) {
    cairo_t* cr = p.cr;
    // The file name selects the picture. Each branch draws and returns, and a name that matches
    // none of them draws nothing.
    if (n == "main_bg.png") {
        // no wall sign: the title has its own cross badge
        drawRoom(p, hex(0x9fdcf5), hex(0xbfe9d9), false, false, false);
        // a soft cloud behind the title so the letters read well
        for (auto [x, y, r] : std::vector<std::tuple<double, double, double>>{
                 {130, 250, 110}, {260, 200, 130}, {420, 210, 140}, {580, 240, 120}, {690, 280, 80}, {350, 290, 130}})
            circle(cr, x, y, r), fill(cr, pal::white, 0.55);
        // Nine flags spaced 86 apart, from x 40 to x 728, with three colours in turn. The string
        // is stroked after them so that it runs over their top edges.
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
            // The outer leaves sit lower than the middle one: for i = -1 or 1 the y works out as
            // 905 + 10 = 915, against 905 for i = 0. They are painted after the pot and overlap
            // its rim at y 930.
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
        // The face is drawn without eyes because the open_eye_doctor pictures supply them. Those
        // are centred on x 142, which is this person's 172 plus the headDx of -30, so moving the
        // doctor or the head means moving the eyes there too.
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
        // From here the face is placed relative to h, with y growing upward: hair and ice pack at
        // h.y plus something, mouth at h.y minus something. The main_open_eye pictures repeat the
        // position as plain numbers, (521, 510), so they must follow if the head moves.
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
        // Position size - 5 is the character just before ".png", so 01 gives open eyes and 02
        // closed ones. Both use the same centre and size, which lets one picture replace the other
        // without a jump.
        if (n.back() == 'g' && n[n.size() - 5] == '1')
            drawEyesOpen(cr, 142, 501, 19.6, 10.9, pal::hairBrown);
        else
            drawEyesClosed(cr, 142, 501, 19.6, 10.9, pal::skin, false);
        return;
    }
    if (n == "main_open_eye_01.png" || n == "main_open_eye_02.png") {
        p.design();
        // Same digit test as for the doctor: 1 is open, anything else closed, both centred on the
        // same point of the child's face.
        if (n[n.size() - 5] == '1')
            drawEyesOpen(cr, 521, 510, 23, 11.5, pal::hairBrown, -2);
        else
            drawEyesClosed(cr, 521, 510, 23, 11.5, pal::skin, false);
        return;
    }
    if (n == "title_01.png") {
        // "D" left of the gap at design x 279 and "CTOR" right of it.
        const double gap = 279 - p.x + p.w / 2.0;
        // The lettering starts at 104 and shrinks only when "CTOR" would come closer than 8 units
        // to the right edge. With 300 units of room and a wCtor of 400, the size becomes 104 * 300
        // / 400 = 78. The start x is measured afterwards, because the width of "D" depends on the
        // final size.
        double size = 104;
        double wCtor = textWidth(cr, "CTOR", size) + 24;  // spacing, shadow and outline
        if (gap + 52 + wCtor > p.w - 8) size *= (p.w - 8 - gap - 52) / wCtor;
        const Rgb colors[] = {pal::blue, pal::red, pal::green, pal::purple, pal::orange};
        const char* letters[] = {"D", "C", "T", "O", "R"};
        double x = gap - 50 - textWidth(cr, "D", size);
        // x is the left edge of the current letter, while text is given its middle, hence the lw /
        // 2. "D" ends at gap - 50 and the step of 100 after it starts "C" at gap + 50, which
        // leaves a hole 100 wide around gap, the diameter of the round badge in title_02.png. The
        // other letters are 2 apart.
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
        // A lifebuoy ring in eight slices. The outer arc runs forward and the inner arc runs back
        // between the same two angles, so closing the path gives a band segment and not a pie
        // slice. Even slices are red, odd ones white, and the two circles stroked afterwards cover
        // the outer and inner edges.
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
        // The two ribbon tails mirror each other about the middle of the picture. They go first
        // because the band, which starts at x 30, must cover their inner ends at x 40.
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
        // A two by two grid of squares: i % 2 picks the column (x 33 or 52) and i / 2 the row (y
        // 22 or 41).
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
    if (n == "map_screen.png") return mapScreen(p);
    if (n == "home.png") {
        roundButton(p, pal::blue);
        houseIcon(cr, 48, 46, 1.1);
        return;
    }
    // rfind with position 0 is a prefix test, so one branch serves the whole set of level buttons.
    if (n.rfind("Level_BTN_", 0) == 0) {
        const Rgb colors[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
        // Needs a p.index from 1 to 6, since the table has six colours and the index is not
        // checked. Adding a level means adding a colour here.
        Rgb c = colors[p.index - 1];
        // The dark disc sits 5 units lower than the coloured one and shows as a crescent under it,
        // giving the button its thickness.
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
    // The turned hand is 100 wide and 84 high, so its centre needs different values from the
    // upright ones. Here the tip starts 50 above the centre, turns by 90 degrees to 50 right of
    // it, and lands on (120, 42); for the left hand the same sum gives (0, 42).
    if (n == "hand_Right.png") return handPicture(p, 90, 70, 42);
    if (n == "hand_Left.png") return handPicture(p, -90, 50, 42);
    if (n == "map_pop.png") {
        // the yes and no buttons sit inside, on the light band at design y 375
        panel(cr, 4, 4, p.w - 8, p.h - 8, pal::blue, 44);
        mapIcon(cr, p.w / 2.0, 66, 1.5);
        text(cr, "Go back to the map?", p.w / 2.0, 142, 46, pal::navy, pal::white, 0, p.w - 70);
        text(cr, "Your patient will wait for you.", p.w / 2.0, 204, 32, hex(0x2f5d9a), pal::white, 0, p.w - 70);
        // The band is 148 high and starts 74 above design y 375, so it is centred on the row of
        // buttons and has to move with them.
        roundRect(cr, 60, p.py(375) - 74, p.w - 120, 148, 30);
        fill(cr, pal::white, 0.75);
        return;
    }
    if (n == "yes_btn.png") return choiceButton(p, pal::green, "YES", true);
    if (n == "no_btn.png") return choiceButton(p, pal::red, "NO", false);
    if (n == "ok_btn.png") return pillButton(p, pal::green, "OK", 46);
    if (n == "process_bar_01.png") {
        // A radius of half the height turns the rectangle into a capsule. The inner trough is
        // inset by 7 more units and takes its own radius from its own height, so the ends stay
        // round.
        roundRect(cr, 3, 3, p.w - 6, p.h - 6, (p.h - 6) / 2.0);
        paint(cr, pal::white, 4);
        roundRect(cr, 10, 10, p.w - 20, p.h - 20, (p.h - 20) / 2.0);
        fill(cr, hex(0x4a4160));
        return;
    }
    if (n == "process_bar_02.png") {
        roundRect(cr, 0, 0, p.w, p.h, p.h / 2.0);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
        // deep blue to violet: the yellow score label sits on it
        cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.45, 0.86);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.25, 0.80);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern once it is the source, so this
        // releases the one from the create call; without it the gradient would leak.
        cairo_pattern_destroy(g);
        // Slanted stripes, 10 wide and leaning 14 to the right, repeat every 28 units. The low
        // alpha lets the gradient show through.
        for (int i = 0; i < p.w; i += 28) {
            cairo_move_to(cr, i, p.h);
            cairo_line_to(cr, i + 14, 0);
            cairo_line_to(cr, i + 24, 0);
            cairo_line_to(cr, i + 10, p.h);
            cairo_close_path(cr);
            fill(cr, pal::white, 0.1);
        }
        return;
    }
    if (n == "process_bar_03.png") {
        // a thin gloss along the top, clear of the score in the middle
        roundRect(cr, 16, 9, p.w - 32, 6, 3);
        fill(cr, pal::white, 0.3);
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
        // Small in its box: at grandpa's forehead (420, 803) the ring must
        // stay above his eye, whose top is 21 units below the ring's centre.
        circle(cr, 35, 35, 18);
        cairo_set_line_width(cr, 5.5);
        double dash[] = {10, 5};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, hex(0x2fd27a));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        circle(cr, 35, 35, 4.5);
        fill(cr, hex(0x2fd27a));
        return;
    }
}

namespace {

// The level's tool in a small white badge, drawn y up around (0, 0).
void levelIcon(cairo_t* cr, int icon) {
    // Numbers 1 to 6 have an icon of their own and any other value gets the syringe, so the badge
    // is never empty. The shapes assume y up, which the caller has to set up first.
    switch (icon) {
        case 1:
            toolPlaster(cr, 0, 0, 64, 24, 35);
            toolPlaster(cr, 0, 0, 64, 24, -35);
            break;
        case 2:
            toolScissors(cr, -4, 0, 0.62, 35, 30, pal::blue);
            break;
        case 3:
            toolStethoscope(cr, -6, 0, 0.62);
            break;
        case 4:
            toolBandageRoll(cr, 4, 0, 0.9);
            break;
        case 5:
            toolDiaper(cr, 0, 0, 0.62);
            break;
        case 6:
            heart(cr, 0, 2, 28, true);
            paint(cr, pal::red, 3);
            break;
        default:
            toolSyringe(cr, 0, 0, 78, 35, 0.7, pal::teal);
            break;
    }
}

// A gold cup with a star: what the finished treatment wins.
void trophy(cairo_t* cr, double cx, double cy) {
    const Rgb gold = hex(0xffc93c);
    // The handles are full rings drawn before the bowl. The bowl reaches 40 units to each side at
    // the top and hides their inner parts, so only the outer loops remain visible.
    for (int s : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 34, cy - 16, 16, 0, 2 * M_PI);
        stroke(cr, darker(gold, 0.8), 8);
    }
    cairo_move_to(cr, cx - 40, cy - 42);
    cairo_line_to(cr, cx + 40, cy - 42);
    cairo_curve_to(cr, cx + 40, cy + 6, cx + 20, cy + 20, cx, cy + 20);
    cairo_curve_to(cr, cx - 20, cy + 20, cx - 40, cy + 6, cx - 40, cy - 42);
    cairo_close_path(cr);
    paint(cr, gold, 4);
    roundRect(cr, cx - 8, cy + 18, 16, 16, 3);
    paint(cr, gold, 3);
    roundRect(cr, cx - 28, cy + 32, 56, 14, 5);
    paint(cr, darker(gold, 0.85), 3);
    star(cr, cx, cy - 14, 17, 7);
    fill(cr, pal::white);
    shine(cr, cx - 22, cy - 24, 5, 12, 0.5);
}

}  // namespace

// Lays out the panel from back to front, with most positions given in design units and converted
// through p.px and p.py. The value of points decides the layout: up to three gives the short cards
// with a row of stars below, four or more the tall cards with room for a third row of slots.
void rewardPanel(const Pic& p, const std::string& title, int points, Rgb c, int icon, Who who) {
    cairo_t* cr = p.cr;
    panel(cr, 4, 30, p.w - 8, p.h - 34, c, 50);
    // ribbon with the title
    roundRect(cr, 70, 8, p.w - 140, 92, 30);
    paint(cr, pal::yellow, 5);
    text(cr, "Great Job!", p.w / 2.0, 52, 52, pal::white, darker(pal::orange, 0.8), 4, p.w - 180);
    text(cr, title, p.w / 2.0, 130, 38, darker(c, 0.7), pal::white, 0, p.w - 90);
    // The markers pop at fixed places right of the middle (design 351 and
    // 564): they get a card of their own, the healed patient a card on the left.
    // With three points the grid has two rows and three gold stars fill the
    // room below it.
    const bool twoRows = points <= 3;
    // The card height is cardBottom - cardTop, so p.py must give a larger value for a smaller
    // design y. Ending at 318 leaves room for the third row at 371; ending at 456 closes the card
    // below the second row at about 524.
    const double cardTop = p.py(730), cardBottom = p.py(twoRows ? 456 : 318);
    roundRect(cr, p.px(92), cardTop, p.px(266) - p.px(92), cardBottom - cardTop, 30);
    paint(cr, pal::white, 4);
    roundRect(cr, p.px(288), cardTop, p.px(628) - p.px(288), cardBottom - cardTop, 30);
    fill(cr, lighter(c, 0.55), 0.7);
    patientPortrait(cr, who, p.px(179), p.py(twoRows ? 640 : 610), twoRows ? 62 : 70, false);
    const double iconY = p.py(twoRows ? 508 : 432), iconScale = twoRows ? 0.8 : 1.0;
    circle(cr, p.px(179), iconY, 48 * iconScale);
    paint(cr, lighter(c, 0.75), 4);
    cairo_save(cr);
    cairo_translate(cr, p.px(179), iconY);
    // The negative y scale turns the axis up for levelIcon. It stays inside the save and restore,
    // because the slots, stars and cup that follow are placed with y down.
    cairo_scale(cr, iconScale, -iconScale);
    levelIcon(cr, icon);
    cairo_restore(cr);
    if (twoRows)
        for (int k = -1; k <= 1; ++k) {
            // The stars stand at design x 274, 384 and 494. For k = 0 the comparison adds 16, so
            // the middle one is at y 400, higher than its neighbours at 384, and it is larger too.
            star(cr, p.px(384 + k * 110), p.py(384 + (k == 0) * 16), k == 0 ? 50 : 40, k == 0 ? 21 : 17);
            paint(cr, hex(0xffc93c), 4);
        }
    // slots under the point markers
    const double slots[5][2] = {{351, 677}, {564, 677}, {351, 524}, {563, 523}, {351, 371}};
    // Slots fill from left to right and top to bottom, and the table must match the places where
    // the markers pop. The bound of 5 guards the table if points is larger. The cup then takes
    // free space: beside the fifth slot, in the middle of the empty third row when there are four,
    // or in the fourth cell when there are three or fewer.
    for (int i = 0; i < points && i < 5; ++i) {
        double x = p.px(slots[i][0]), y = p.py(slots[i][1]);
        circle(cr, x, y, 46);
        paint(cr, pal::white, 4);
        circle(cr, x, y, 34);
        double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        stroke(cr, lighter(c, 0.2), 4);
        // Cleared in each pass, or the outline of the next slot's white disc would inherit the
        // dashes.
        cairo_set_dash(cr, nullptr, 0, 0);
        star(cr, x, y, 18, 8);
        fill(cr, lighter(c, 0.55));
    }
    // the cup fills the grid's open place
    if (points >= 5)
        trophy(cr, p.px(564), p.py(371));
    else if (points == 4)
        trophy(cr, p.px(457), p.py(371));
    else
        trophy(cr, p.px(563), p.py(523));
    // dark track under the progress bar, so its yellow score reads
    roundRect(cr, p.px(228), p.py(265) - 30, 300, 60, 30);
    // The track is 60 high with a radius of 30, so its ends are half circles, and it is centred on
    // design y 265. The alpha of 0.45 darkens the panel colour without hiding it.
    fill(cr, darker(c, 0.6), 0.45);
}

}  // namespace assetgen
