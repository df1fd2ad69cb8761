// Every picture of the game: size, the design position where the scenes put
// it, and how it is drawn. The sizes are gameplay: each hit test of the
// scenes uses them, so every decision about how big a picture is lives here
// and nowhere else. Sprites are drawn at one pixel per design unit and then
// scaled by the layout scale (sx = 1 at 3:4, 0.75 at 9:16; sy = 1).
//
// Rules the sizes keep:
// - tray tools do not overlap their neighbours on the tray;
// - hand hints are 84x100 (down/up) or 120x84 (left/right) with the finger
//   tip at the middle of the pointing edge, so a hint's tip lies 50 or 60
//   units from its position; tool tops sit near y 265, where the tip of a
//   hint at y 315 ends;
// - hit spots are small (24x24, 16x16);
// - held pictures that hang from the finger put their working end where the
//   scenes' grip offsets and placed positions expect it.
#include <cmath>
#include <cstdio>

#include "Art.h"

namespace assetgen {

// Moves cr from picture space to design space: design point (X, Y) lands at (ax * w + X - x, (1 -
// ay) * h + y - Y). For main_doctor.png, 300x560 at (172, 285), the eyes at (142, 501) come out at
// (150 - 30, 280 - 216) = (120, 64). The matrix stays changed, so a caller that needs picture
// space again has to save and restore around this.
void Pic::design() const {
    cairo_translate(cr, ax * w - x, (1 - ay) * h + y);
    // The flip comes after the translation because cairo applies the latest transformation to
    // points first: y is negated, then moved into the box.
    cairo_scale(cr, 1, -1);
}

namespace {

constexpr double C = 0.5;

// pattern must hold exactly one int conversion, and a result over 127 characters is cut. A literal
// 0 before %d suits a series that stays under 10; the longer ones use %02d, which gives 03 for 3
// and 12 for 12.
std::string num(const char* pattern, int i) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}

// Adds one row per picture and is run once, by pictureTable. A row's x and y say where its anchor
// lies in the design. For the rows with 0, 0 design() puts the origin on the picture's centre, so
// coordinates there are offsets from that centre.
std::vector<PictureEntry> build() {
    std::vector<PictureEntry> t;
    // note comes before the anchor in the parameter order, so a row with an anchor or index of its
    // own has to give a note too.
    auto add = [&](std::string name, int w, int h, double x, double y, auto fn, std::string note = {}, double ax = C,
                   double ay = C, int index = 0) {
        t.push_back({std::move(name), w, h, x, y, ax, ay, index, DrawFn(fn), std::move(note)});
    };
    // The closure is kept in the table after build returns, so it holds copies of fn and name
    // instead of references.
    auto group = [](void (*fn)(const std::string&, const Pic&), std::string name) {
        return [fn, name](const Pic& p) { fn(name, p); };
    };
#define G(fn, name, ...) add(name, __VA_ARGS__, group(fn, name))
// Writes the name once for both uses, the key findPicture looks up and the name the drawing
// function receives, so the two cannot drift apart. Such rows get the centre anchor and index 0;
// rows that need others call add directly.
#define GN(fn, name, w, h, x, y, note) add(name, w, h, x, y, group(fn, name), note)

    // ---- title screen ----
    GN(titleScreen, "main_bg.png", 768, 1024, 384, 512, "background");
    GN(titleScreen, "main_doctor.png", 300, 560, 172, 285, "doctor, eyes come from the blink pictures at (142, 501)");
    GN(titleScreen, "main__body.png", 380, 620, 512, 285, "feverish kid in bed, eyes at (521, 510)");
    GN(titleScreen, "water.png", 34, 46, 555, 487, "sweat drop (also at (623, 656))");
    GN(titleScreen, "open_eye_doctor_01.png", 100, 34, 142, 501, "doctor's eyes open");
    // Same box and place as the open pair, without which it would not cover them; change both rows
    // together. The kid's two rows below are paired the same way.
    GN(titleScreen, "open_eye_doctor_02.png", 100, 34, 142, 501, "doctor's eyes closed; covers the open ones");
    GN(titleScreen, "main_open_eye_01.png", 100, 34, 521, 510, "kid's eyes open");
    GN(titleScreen, "main_open_eye_02.png", 100, 34, 521, 510, "kid's eyes closed");
    // The gap at design x 279 is at 285 + 279 - 333 = 231 in this picture. title_03 is centred on
    // it, so moving either row means moving the other or redrawing the gap.
    GN(titleScreen, "title_01.png", 570, 140, 333, 757, "word DOCTOR with a gap where title_03 lands (279)");
    // Icons.cpp takes this row and title_04 by name and uses their sizes and the difference of
    // their places, so a change here also changes the application icon.
    GN(titleScreen, "title_02.png", 110, 110, 105, 787, "red cross badge, slides in from the left");
    GN(titleScreen, "title_03.png", 100, 100, 279, 760, "ring that spins into the O of DOCTOR");
    GN(titleScreen, "title_04.png", 96, 44, 141, 758, "plaster across the badge");
    GN(titleScreen, "title_05.png", 250, 84, 521, 833, "ribbon over the word");
    GN(titleScreen, "play.png", 280, 120, 339, 411, "play button (drawn at 0.8 height)");
    GN(titleScreen, "more.png", 100, 100, 50, 150,
       "more games; (50, 150) is not scaled, so it stays round and on screen");
    GN(titleScreen, "star.png", 100, 100, 530, 150, "rate button; right edge 580 stays on a 576 wide screen");

    // ---- level map ----
    add("map_screen.png", 768, 1771, 384, 0, group(menuPicture, "map_screen.png"),
        "map with stops under the six level buttons", 0.5, 0);
    GN(menuPicture, "home.png", 96, 96, 70, 850, "home button");
    for (int k = 1; k <= 6; ++k)
        add(
            num("Level_BTN_%d.png", k), 130, 130, 0, 0,
            [k](const Pic& p) { menuPicture(num("Level_BTN_%d.png", k), p); }, "level button", C, C, k);

    // ---- door scenes ----
    GN(doorPicture, "door_screen_bg.png", 768, 1024, 384, 512, "corridor with four door frames");
    // Neighbouring centres are 200, 196 and 212 apart, so doors 150 wide leave 50, 46 and 62
    // between them.
    const double doorX[4] = {77, 277, 473, 685}, doorY[4] = {688, 695, 695, 697};
    for (int k = 1; k <= 4; ++k) {
        add(
            num("door_0%d_01.png", k), 150, 300, doorX[k - 1], doorY[k - 1],
            [k](const Pic& p) { doorPicture(num("door_0%d_01.png", k), p); }, "closed door, tap target", C, C, k);
        add(
            num("door_0%d_03.png", k), 150, 300, doorX[k - 1], doorY[k - 1],
            [k](const Pic& p) { doorPicture(num("door_0%d_03.png", k), p); }, "open door", C, C, k);
        add(
            num("door_bg_0%d.png", k), 768, 1024, 384, 512,
            [k](const Pic& p) { doorPicture(num("door_bg_0%d.png", k), p); }, "full-screen glow around door", C, C, k);
    }
    GN(doorPicture, "_0003_L1_damage_01.png", 300, 480, 250, 259, "level 1 patient with a hurt leg");
    GN(doorPicture, "_0003_Layer-3.png", 400, 480, 250, 259, "the family of levels 2 to 4: girl, expecting mum, grandpa");
    GN(doorPicture, "Level_screen_body_03.png", 300, 480, 250, 259, "mum with her baby, levels 5 and 6");
    GN(doorPicture, "Level_scree_doctor_body.png", 300, 540, 587, 280, "the doctor");
    // The body centre (392, 631) falls at (275, 138) in the box, a little off its middle (280,
    // 140). In the patient's bubble below it falls at (284, 142).
    GN(doorPicture, "text_popup_01.png", 560, 280, 397, 629, "doctor's bubble, body centred on (392, 631)");
    GN(doorPicture, "text_popup.png", 560, 280, 457, 663, "patient's bubble, body centred on (461, 661)");
    for (int level = 1; level <= 6; ++level)
        for (int line = 1; line <= 4; ++line)
            add(
                num("L%d_text_0", level) + std::to_string(line) + ".png", 480, 150, 0, 0,
                [level, line](const Pic& p) { dialogueText(p, level, line); }, "dialogue line inside its bubble", C, C,
                level * 10 + line);

    // ---- frame: HUD, hints, popup, completion panel ----
    GN(hudPicture, "son.png", 84, 84, 725, 976, "sound on");
    GN(hudPicture, "soff.png", 84, 84, 725, 976, "sound off");
    GN(hudPicture, "map.png", 84, 84, 48, 976, "map button");
    GN(hudPicture, "hand_down.png", 84, 100, 0, 0, "finger tip at the bottom centre");
    GN(hudPicture, "hand_Up.png", 84, 100, 0, 0, "finger tip at the top centre");
    GN(hudPicture, "hand_Right.png", 120, 84, 0, 0, "finger tip at the right edge centre");
    GN(hudPicture, "hand_Left.png", 120, 84, 0, 0, "finger tip at the left edge centre");
    GN(hudPicture, "map_pop.png", 560, 470, 384, 512, "leave-level popup; yes/no inside it at y 375");
    GN(hudPicture, "yes_btn.png", 122, 120, 312, 375, "yes; 16 units clear of no");
    GN(hudPicture, "no_btn.png", 122, 120, 450, 375, "no");
    GN(hudPicture, "ok_btn.png", 170, 84, 389, 145, "OK");
    GN(hudPicture, "process_bar_01.png", 300, 56, 378, 265, "bar frame; inner track from x 238 to 518");
    // The frame covers 228 to 528 by 237 to 293 and the fill 238 to 518 by 247 to 283, a rim of 10
    // all round. With ax 0 a horizontal scale of 0.5 shows 238 to 378 and the left end does not
    // move.
    add("process_bar_02.png", 280, 36, 238, 265, group(hudPicture, "process_bar_02.png"),
        "bar fill, anchored at its left edge", 0, 0.5);
    GN(hudPicture, "process_bar_03.png", 300, 56, 378, 265, "bar gloss over the fill");
    GN(hudPicture, "write_arrow.png", 86, 86, 351, 677, "tick that pops into a reward slot");
    GN(hudPicture, "pimple_dott_2.png", 24, 24, 0, 0, "hit spot (drawn behind backgrounds)");
    GN(hudPicture, "dot.png", 16, 16, 0, 0, "hit spot of level 5");
    GN(hudPicture, "L2_mark_01.png", 70, 70, 0, 0, "rotating target ring; box up to 99 while turning");
    // Reward panels: slots under the markers (351|564, 677|524|371), bar at 265.
    const struct {
        const char* name;
        const char* title;
        int points;
        Rgb c;
        int icon;
        Who who;
    } rewards[] = {
        {"L1_rewards_01.png", "Leg all better!", 5, pal::blue, 1, Who::Boy},
        {"L1_rewards_02.png", "Great operation!", 4, pal::teal, 2, Who::Boy},
        {"L2_01_bg.png", "Check-up done!", 5, pal::purple, 3, Who::Girl},
        {"L2_02_bg.png", "Brave patient!", 4, pal::pink, 2, Who::Girl},
        {"L2_03_bg.png", "All stitched up!", 5, pal::green, 4, Who::Girl},
        {"L3_rewards.png", "Healthy baby!", 5, pal::pink, 6, Who::Mum},
        {"L4_01_bg.png", "Check-up done!", 5, pal::orange, 6, Who::Grandpa},
        {"L4_022_bg.png", "Happy baby!", 5, pal::teal, 5, Who::Newborn},
        {"L5_rewards_01.png", "Medicine ready!", 3, pal::blue, 7, Who::Baby},
        {"L5_rewards_02.png", "So brave!", 3, pal::purple, 7, Who::Baby},
    };
    // The locals are copied into the closure, which outlives both r and the rewards array. The
    // panel spans y 127 to 897, so the OK button at y 103 to 187 sits across its lower edge.
    for (const auto& r : rewards) {
        auto title = std::string(r.title);
        int points = r.points, icon = r.icon;
        Rgb c = r.c;
        Who who = r.who;
        add(
            r.name, 640, 770, 384, 512, [=](const Pic& p) { rewardPanel(p, title, points, c, icon, who); },
            "completion panel", C, C, 0);
    }

    // ---- level 1, first scene: the hurt leg ----
    GN(level1Picture, "L1_01_bg.png", 768, 1024, 384, 512, "exam room");
    GN(level1Picture, "L1_body.png", 520, 880, 380, 437, "boy; head at (375, 762), wound place (273, 422)");
    GN(level1Picture, "L1_eye_01.png", 130, 44, 374, 767, "open eyes");
    GN(level1Picture, "L1_eye_02.png", 130, 44, 374, 767, "squeezed eyes; hides the open ones");
    GN(level1Picture, "L1_eyebrow_01.png", 130, 40, 374, 785, "calm eyebrows");
    GN(level1Picture, "L1_eyebrow_02.png", 130, 40, 374, 785, "worried eyebrows");
    GN(level1Picture, "L1_hair.png", 240, 360, 371, 735, "hair; open over the face");
    GN(level1Picture, "L1_lips_01.png", 70, 40, 377, 708, "smile");
    GN(level1Picture, "L1_lips_02.png", 70, 44, 377, 710, "ouch mouth");
    GN(level1Picture, "L1_damage_01.png", 100, 96, 273, 422, "wound: the target of four tools");
    // The towel spans 212 to 542 by 300 to 470 and the wound 223 to 323 by 374 to 470. Their tops
    // meet at 470 with nothing to spare, so raising or enlarging the wound needs a larger towel.
    GN(level1Picture, "L1_towel.png", 330, 170, 377, 385, "towel over the legs, covers the wound");
    GN(level1Picture, "L1_01_pnl.png", 768, 290, 384, 148, "tool tray");
    // The tool boxes on this tray cover x 93 to 203, 231 to 361, 402 to 522 and 532 to 652. The
    // tightest gap, 10, is between the syringe and the folded towel.
    GN(level1Picture, "L1_scurb_desk_01.png", 110, 124, 148, 204, "scrub brush");
    GN(level1Picture, "L1_x-ray_desk_02.png", 130, 124, 296, 209, "x-ray scanner");
    GN(level1Picture, "L1_injection_desk_03.png", 120, 124, 462, 218, "syringe on the tray");
    // The tip (225, 505) is at (155, 90) in the box. The four stages share size and place, so the
    // needle can keep still while the plunger moves. The level 3 syringe uses the same numbers.
    for (int i = 1; i <= 4; ++i)
        add(
            num("L1_injection_0%d.png", i), 170, 120, 155, 535,
            [i](const Pic& p) { level1Picture(num("L1_injection_0%d.png", i), p); },
            "placed syringe; needle tip at the ring (225, 505); plunger stage", C, C, i);
    GN(level1Picture, "L1_towel_desk_04.png", 120, 110, 592, 210, "folded towel");
    // The box spans y 761 to 931 and the sound button begins at 976 - 42 = 934, which leaves 3
    // units between them.
    GN(level1Picture, "L1_light.png", 660, 170, 910, 846,
       "lamp: left end at 580 reaches 160 units into view; with the grip (260, 80) its left end is 70 left of the "
       "finger; 170 high so it stays under the sound button");
    for (int i = 1; i <= 3; ++i)
        add(
            num("L1_x-ray_0%d.png", i), 210, 270, 280, 455,
            [i](const Pic& p) { level1Picture(num("L1_x-ray_0%d.png", i), p); }, "x-ray view of the leg", C, C, i);

    // ---- level 1, second scene: the cut ----
    GN(level1Picture, "L1_bg_02.png", 768, 1024, 384, 512, "close-up of the tummy");
    GN(level1Picture, "L1_line.png", 44, 290, 381, 558, "cut line, 413..703 high");
    GN(level1Picture, "L1_02_spirit_01.png", 170, 330, 381, 558, "spirit coat");
    GN(level1Picture, "L1_02_body_cut_01.png", 120, 300, 381, 558, "opened cut");
    GN(level1Picture, "L1_02_body_cut_02.png", 150, 300, 381, 558, "cut held wide");
    GN(level1Picture, "L1_02_spirit_stick_desk.png", 70, 124, 156, 208, "spirit swab");
    GN(level1Picture, "L1_02_cutter_desk.png", 90, 124, 249, 214, "scalpel; blade tip 31 right of centre");
    // The tool boxes here cover x 121 to 191, 204 to 294, 317 to 413, 417 to 513 and 531 to 641.
    // The two scissors are 4 apart, so neither can get much wider without moving.
    GN(level1Picture, "L1_02_Scissors_01_desk.png", 96, 124, 365, 213, "first scissors on the tray");
    GN(level1Picture, "L1_02_Scissors_02_desk.png", 96, 124, 465, 212, "second scissors on the tray");
    GN(level1Picture, "L1_02_Scissors_01.png", 230, 110, 256, 576, "scissors from the left, tips at the cut");
    GN(level1Picture, "L1_02_Scissors_02.png", 230, 110, 505, 576, "scissors from the right, tips at the cut");
    GN(level1Picture, "L1_02_scanner_desk.png", 110, 124, 586, 219, "hand scanner");
    GN(level1Picture, "L1_03_soi_desk.png", 80, 124, 380, 657, "stitching needle");
    GN(level1Picture, "L1_03_pati_01_desk.png", 130, 110, 386, 648, "bandage roll");
    // Picture 1 has no stitch and picture 5 has four. The first spot, y 623, lies 125 + 558 - 623
    // = 60 below the top of the box and the last, y 489, lies 194 below it.
    for (int i = 1; i <= 5; ++i)
        add(
            num("L1_04_body_cut_0%d.png", i), 130, 250, 381, 558,
            [i](const Pic& p) { level1Picture(num("L1_04_body_cut_0%d.png", i), p); },
            "wound with i-1 stitches; spots at 623, 578, 535, 489", C, C, i);
    // Ten units larger than the wound pictures on each side, 150x270 against 130x250, so they stay
    // covered although the centres differ by about one unit.
    GN(level1Picture, "L1_04_pati_01.png", 150, 270, 380.055725, 558.899109, "bandage laid on the wound");

    // ---- level 2 ----
    GN(level2Picture, "L2_bg_01.png", 768, 1024, 384, 512, "ward room");
    GN(level2Picture, "L2_body.png", 520, 880, 380, 437, "girl in a gown; head at (375, 762)");
    GN(level2Picture, "L2_eye_01.png", 130, 44, 378, 772, "open eyes");
    GN(level2Picture, "L2_eye_02.png", 130, 44, 377, 775, "squeezed eyes");
    GN(level2Picture, "L2_eye_brow_01.png", 130, 30, 376, 785, "calm eyebrows");
    GN(level2Picture, "L2_eye_brow_02.png", 130, 30, 376, 795, "worried eyebrows");
    GN(level2Picture, "L2_hair.png", 340, 300, 374, 740, "pigtails");
    GN(level2Picture, "L2_cumbal.png", 300, 200, 378, 438, "blanket over the lap");
    GN(level2Picture, "L2_lips_01.png", 70, 40, 377, 713, "smile");
    GN(level2Picture, "L2_lips_02.png", 70, 44, 377, 713, "ouch mouth");
    GN(level2Picture, "L2_penal.png", 768, 290, 384, 148, "tool tray");
    GN(level2Picture, "L2_bp_machine_desk_02.png", 130, 124, 299, 202, "bp machine on the tray");
    GN(level2Picture, "L2_bp_machine02.png", 220, 200, 490, 409, "bp cuff on the arm; pump bulb under (429, 427)");
    GN(level2Picture, "L2_toti_desk_03.png", 100, 250, 460, 123, "drip set on the tray; top near the hint tip");
    GN(level2Picture, "L2_toti_03.png", 70, 220, 215, 266, "drip in the hand; its top at (213, 364)");
    GN(level2Picture, "L2_scaner_desk_04.png", 120, 230, 601, 141, "scanner on the tray");
    GN(level2Picture, "L2_scaner.png", 180, 260, 378, 370, "scanner; held 280 below the finger");
    GN(level2Picture, "L2_miter_bg_04.png", 90, 320, 83, 450, "pressure meter back");
    // ay 0 makes design() put y 375.19 on the picture's bottom edge, so a vertical scale moves the
    // top alone: full height ends at 575.19 and half at 475.19, both under the upper edge of the
    // meter back at 610.
    add("L2_pati_04.png", 30, 200, 83.532295, 375.192902, group(level2Picture, "L2_pati_04.png"),
        "meter column, grows from its bottom", 0.5, 0);
    GN(level2Picture, "L2_miter_singing_04.png", 90, 340, 84.612915, 437.220764, "meter glass and scale");
    GN(level2Picture, "L2_bg_02.png", 768, 1024, 384, 512, "close-up of the tummy");
    GN(level2Picture, "L2_02_mark_02.png", 70, 300, 381, 558, "marked line, 408..708 high");
    GN(level2Picture, "L2_02_spirit_01.png", 170, 330, 381, 558, "spirit colouring");
    GN(level2Picture, "L2_02_body_cut_01.png", 120, 300, 381, 558, "opened cut");
    GN(level2Picture, "L2_02_body_cut_02.png", 150, 300, 381, 558, "cut held wide");
    GN(level2Picture, "L2_bg_03.png", 768, 1024, 384, 512, "back with spots");
    for (int i = 1; i <= 5; ++i)
        add(
            num("L2_03_y_spot_0%d.png", i), 46, 46, 0, 0,
            [i](const Pic& p) { level2Picture(num("L2_03_y_spot_0%d.png", i), p); }, "yellow spot", C, C, i);
    for (int i = 1; i <= 4; ++i) {
        add(
            num("L2_03_b_spot_0%d.png", i), 46, 46, 0, 0,
            [i](const Pic& p) { level2Picture(num("L2_03_b_spot_0%d.png", i), p); }, "blue spot", C, C, i);
        add(
            num("L2_03_dark_spot_0%d.png", i), 46, 46, 0, 0,
            [i](const Pic& p) { level2Picture(num("L2_03_dark_spot_0%d.png", i), p); }, "dark spot", C, C, i);
    }
    GN(level2Picture, "L2_03_cri_01.png", 56, 44, 0, 0, "cream dab");
    GN(level2Picture, "L2_03_cri_02.png", 56, 44, 0, 0, "cream dab");
    GN(level2Picture, "L2_03_water_pump_desk_01.png", 120, 250, 116, 130, "water pump on the tray");
    // The nozzle is at (210 + 170, 400 - 385) = (380, 15) in the box. When the box is resized, the
    // offsets from its centre have to stay as they are, since the tip spot rides there.
    GN(level2Picture, "L2_03_water_pump_01.png", 420, 800, 0, 0,
       "held pump: nozzle at (+170, +385) from the centre, where the tip spot rides");
    GN(level2Picture, "L2_03_lesar_desk_02.png", 80, 224, 249, 214, "laser pen; tip 110 above its centre");
    GN(level2Picture, "L2_03_crim_desk_03.png", 90, 124, 371, 206, "cream tube on the tray");
    GN(level2Picture, "L2_03_crim_03.png", 180, 110, 0, 0, "held cream; nozzle at (+70, +40)");
    GN(level2Picture, "L2_03_soi_desk_04.png", 80, 124, 483, 212, "needle holder");
    GN(level2Picture, "L2_03_pati_desk_05.png", 110, 124, 610, 212, "bandage roll");

    // ---- level 3 ----
    GN(level3Picture, "L3_bg.png", 768, 1024, 384, 512, "exam room");
    GN(level3Picture, "L3_body.png", 520, 880, 380, 437, "mum-to-be; head at (375, 762), tummy at (381, 438)");
    GN(level3Picture, "L3_pnl.png", 768, 290, 384, 148, "tool tray");
    // The tool boxes on this tray cover x 93 to 203, 215 to 315, 319 to 409, 440 to 540 and 560 to
    // 660. The tightest gap, 4, is between the syringe and the gel tube.
    GN(level3Picture, "L3_Stethoscopes_Check_desk.png", 110, 124, 148, 208, "stethoscope on the tray");
    // Placed at (381, 157) the chest piece is at (427, 589), which is (131, 38) in the box. The
    // lower end is at y -313, so the picture runs off the bottom of the design.
    GN(level3Picture, "L3_Stethoscopes_Check.png", 170, 940, 381, 157,
       "held/placed stethoscope: chest piece at (+46, +432), above the finger; narrow, so that the held one "
       "meets the ring only once the chest piece is close");
    GN(level3Picture, "L3_injection_desk.png", 100, 124, 265, 209, "syringe on the tray");
    for (int i = 1; i <= 4; ++i)
        add(
            num("L3_injection_0%d.png", i), 170, 120, 155, 535,
            [i](const Pic& p) { level3Picture(num("L3_injection_0%d.png", i), p); },
            "placed syringe; needle tip at (225, 505)", C, C, i);
    GN(level3Picture, "L3_cream_desk.png", 90, 124, 364, 210, "gel tube on the tray");
    GN(level3Picture, "L3_cream.png", 90, 150, 0, 0, "gel tube in the hand");
    GN(level3Picture, "L3_cream_02.png", 200, 150, 381, 441, "gel on the tummy");
    GN(level3Picture, "L3_camera_desk.png", 100, 240, 490, 138, "scan probe on the tray");
    // Placed, the head is at y 24 + 414 = 438, the height of the tummy's centre; the ECG pad below
    // gets there with 10 + 428. A change of place or offset in either row has to keep that sum.
    GN(level3Picture, "L3_camera.png", 200, 880, 382, 24, "held/placed probe: head at (0, +414)");
    GN(level3Picture, "L3_ecg_desk.png", 100, 260, 610, 115, "ECG pads on the tray");
    GN(level3Picture, "ecg.png", 200, 900, 380, 10, "held/placed ECG pad: pad at (0, +428)");
    for (int i = 1; i <= 3; ++i)
        add(
            num("L3_s_0%d.png", i), 160, 160, 125, 663, [i](const Pic& p) { level3Picture(num("L3_s_0%d.png", i), p); },
            "beating heart", C, C, i);
    GN(level3Picture, "L3_baby_bg.png", 768, 1024, 384, 512, "scan screen");
    GN(level3Picture, "baby_character.png", 420, 420, 384, 512, "baby on the scan");
    GN(level3Picture, "L3_blood_bg.png", 768, 1024, 384, 512, "microscope view");
    // The index is the number in the name, not the position in this list: the fourth sample has
    // index 8.
    for (int i : {1, 4, 5, 8})
        add(
            num("L3_blood_dna_0%d.png", i), 120, 120, 0, 0,
            [i](const Pic& p) { level3Picture(num("L3_blood_dna_0%d.png", i), p); }, "healthy sample", C, C, i);
    for (int i = 1; i <= 3; ++i)
        add(
            num("L3_wrost_blood_dna_0%d.png", i), 120, 120, 0, 0,
            [i](const Pic& p) { level3Picture(num("L3_wrost_blood_dna_0%d.png", i), p); }, "bad sample (tap it)", C, C,
            i);
    GN(level3Picture, "L3_blood_pnl.png", 740, 200, 385, 121, "answer panel, slots at y 158");

    // ---- level 4, first scene ----
    GN(level4Picture, "L4_bg_01.png", 768, 1024, 384, 512, "exam room");
    GN(level4Picture, "L4_body.png", 520, 880, 380, 437, "grandpa; head at (375, 762)");
    GN(level4Picture, "L4_hair.png", 260, 320, 374, 740, "grey hair and beard line");
    GN(level4Picture, "L4_lips_01.png", 70, 40, 376, 714, "smile");
    GN(level4Picture, "L4_lips_02.png", 70, 44, 378, 714, "ouch mouth");
    GN(level4Picture, "L4_01_penal.png", 768, 290, 384, 148, "tool tray");
    GN(level4Picture, "L4_bp_machine_desk_01.png", 130, 124, 148, 204, "bp machine on the tray");
    GN(level4Picture, "L4_bp_machine01.png", 220, 200, 490, 404, "bp cuff on the arm");
    // ax 0 and ay 1 reduce design()'s translation to (-x, y), so (236, 250) is the picture's
    // top-left corner. With x scaled by 0.75 the corner is at 177 and the box, left at scale 1,
    // ends at 257; the thermometer, 70 wide round 306.75, begins at 271.75.
    add("L4_01_ecg_wayar.png", 80, 150, 236, 250, group(level4Picture, "L4_01_ecg_wayar.png"),
        "ECG pads at the top-left corner (the finger); 80 wide so that at scale 1 it clears the thermometer at "
        "every aspect",
        0, 1);
    GN(level4Picture, "L4_thermometer_desk_03.png", 70, 120, 409, 204, "thermometer on the tray");
    GN(level4Picture, "L4_03_thermometer.png", 60, 180, 409, 204, "thermometer in the hand; bulb 30 below the finger");
    add("L4_toti_desk_03.png", 50, 150, 484, 253, group(level4Picture, "L4_toti_desk_03.png"),
        "cannula and tap hanging from the plaster at the top-left corner; 50 wide to clear the mask", 0, 1);
    GN(level4Picture, "L4_toti_04.png", 70, 290, 215, 263, "cannula taped on the hand at (211, 395), tap above the tray");
    // Hung on the tray, the tube reaches down to y 255 - 730 = -475, off the screen. Placed by its
    // centre, the top is at 386 + 365 = 751, so a new height moves the top of the worn mask but
    // not that of the hung one.
    add("L4_oksijan_mask_05.png", 290, 730, 540, 255, group(level4Picture, "L4_oksijan_mask_05.png"),
        "oxygen mask at the top-left of a long tube: on the tray it hangs from (540, 255); placed centred at "
        "(458, 386) its mask covers the face up to 751",
        0, 1);
    // The joint (568, 838) is at (250, 223) in this box and at (90, 16) in the lamp head's. The
    // parts meet as long as both drawings and both rows agree on it.
    GN(level4Picture, "L4_light_pip.png", 260, 240, 448, 941, "lamp arm, down to the head's joint at (568, 838)");
    GN(level4Picture, "L4_light.png", 180, 220, 568, 744, "lamp head with its stem up to (568, 838)");
    for (int i = 1; i <= 7; ++i)
        add(
            num("L4_01_ecg_monitar_0%d.png", i), 190, 160, 668, 489,
            [i](const Pic& p) { level4Picture(num("L4_01_ecg_monitar_0%d.png", i), p); }, "monitor drawing its trace",
            C, C, i);
    for (int i = 1; i <= 5; ++i)
        add(
            num("point_0%d.png", i), 190, 160, 668, 489,
            [i](const Pic& p) { level4Picture(num("point_0%d.png", i), p); }, "temperature reading", C, C, i);
    // The dial centre (388, 501) falls at (194, 201) in this box and at (199, 168) in
    // clock_01.png. The boxes are not centred on it, so a drawing must not take the middle of its
    // box for the dial's centre.
    GN(level4Picture, "clock.png", 380, 380, 384, 512, "alarm clock body; dial centre at (388, 501)");
    GN(level4Picture, "clock_01.png", 340, 340, 359, 499, "dial, day; dial centre at (388, 501)");
    GN(level4Picture, "clock_01_2.png", 340, 340, 362, 515, "dial, second turn");
    // Anchored at its foot, the hand turns about (387, 502) and reaches up to y 622 when upright.
    // The cap, 30 across at (389, 500), covers the small difference from the dial centre.
    add("clock_02.png", 16, 120, 387, 502, group(level4Picture, "clock_02.png"), "clock hand, turns on its foot", 0.5,
        0);
    GN(level4Picture, "circle.png", 30, 30, 389, 500, "cap over the hand's pivot");

    // ---- level 4, second scene: the baby's cord ----
    GN(babyPicture, "L4_02_bg.png", 768, 1024, 384, 512, "baby room");
    GN(babyPicture, "L4_02hand.png", 420, 200, 191, 663, "nurse's hand holding the baby");
    GN(babyPicture, "L4_02_baby_body.png", 440, 640, 396, 619, "baby; head at (402, 738), navel (413, 573)");
    // The layers lie at slightly different places, so one tab has different picture coordinates:
    // (400, 344) is (311, 545) in the first and (317, 547) in L4_02_baby_pad_05.png. design()
    // takes out that difference.
    const struct {
        const char* name;
        double x, y;
    } pads[] = {{"L4_02_baby_pad_01.png", 369, 609}, {"L4_02_baby_pad_01_1.png", 366, 611},
                {"L4_02_baby_pad_02.png", 366, 611}, {"L4_02_baby_pad_03.png", 366, 611},
                {"L4_02_baby_pad_04.png", 366, 611}, {"L4_02_baby_pad_05.png", 363, 611},
                {"L4_02_baby_pad_06.png", 363, 611}, {"L4_02_baby_pad_07.png", 363, 611},
                {"L4_02_baby_pad_08.png", 363, 611}, {"L4_02_baby_pad_09.png", 363, 611}};
    for (const auto& pad : pads)
        add(pad.name, 560, 560, pad.x, pad.y, group(babyPicture, pad.name),
            "nappy layer drawn in place; tabs at (400, 344), (150, 610), (617, 610)");
    GN(babyPicture, "L4_02_baby_pad_desk_05.png", 110, 110, 610, 209, "nappy on the tray");
    GN(babyPicture, "L4_02_bandage_desk_04.png", 90, 70, 492, 204, "round plaster (tray and navel)");
    GN(babyPicture, "L4_02_cry_eye-copy.png", 150, 50, 401, 735, "crying eyes");
    GN(babyPicture, "L4_02_open_eye-.png", 150, 50, 401, 735, "happy eyes");
    GN(babyPicture, "L4_02_eye_brow.png", 140, 30, 403, 773, "eyebrows");
    GN(babyPicture, "L4_02_eye_lesh.png", 150, 40, 400, 734, "lashes of the crying eyes");
    GN(babyPicture, "Smile.png", 80, 50, 404, 668, "laughing mouth");
    GN(babyPicture, "L4_02_mouth_02.png", 80, 56, 404, 668, "crying mouth");
    GN(babyPicture, "_0015_drop_01.png", 24, 34, 320, 709, "tear");
    GN(babyPicture, "_0014_drop_02.png", 24, 34, 479, 711, "tear");
    GN(babyPicture, "L4_02_nabhi.png", 44, 44, 413, 573, "navel with the cord's root");
    GN(babyPicture, "L4_02_nabhi_long.png", 620, 290, 694.517517, 448.027008, "cord from the navel to the right");
    GN(babyPicture, "L4_02_hand_sci_01_desk.png", 100, 124, 147, 218, "first clamp on the tray");
    GN(babyPicture, "L4_02_hand_sci_02_desk.png", 100, 124, 282, 214, "second clamp on the tray");
    // The jaws of the two clamps hold the cord at x 387 and 498, and the tips of the open scissors
    // at 437 fall between them. In their boxes the jaws are at (103, 37) and (57, 34).
    GN(babyPicture, "L4_02_hand_sci_01.png", 140, 150, 354, 529, "clamp on the cord, jaws at (387, 567)");
    GN(babyPicture, "L4_02_hand_sic_02.png", 140, 170, 511, 516, "clamp on the cord, jaws at (498, 567)");
    GN(babyPicture, "L4_02_scissor_desk03.png", 70, 124, 389, 205,
       "scissors (tray and closed at the cut); 70 wide so that back on the tray at scale 1 after the cut they clear "
       "their neighbours at every aspect");
    GN(babyPicture, "L4_02_scissor_open.png", 130, 130, 409, 540, "open scissors, tips at (437, 576)");

    // ---- level 5 ----
    GN(babyPicture, "L6_bg.png", 768, 1024, 384, 512, "nursery");
    GN(babyPicture, "L5_pnl.png", 768, 300, 384, 151, "tool tray");
    GN(babyPicture, "L5_baby.png", 480, 680, 389, 610, "baby; head at (396, 735)");
    GN(babyPicture, "L5_baby_water.png", 24, 34, 292, 707, "tear");
    GN(babyPicture, "L5_baby_water_02.png", 24, 34, 509, 706, "tear");
    GN(babyPicture, "L5_cry_eye.png", 160, 50, 396, 746, "crying eyes");
    GN(babyPicture, "L5_baby_crying.png", 220, 110, 396, 746, "sad brows and cheeks");
    GN(babyPicture, "L5_baby_lips.png", 80, 56, 396, 665, "crying mouth");
    GN(babyPicture, "L5_open_eye.png", 160, 50, 396, 746, "happy eyes");
    GN(babyPicture, "L5_inject_desk.png", 110, 124, 208, 212, "syringe on the tray");
    GN(babyPicture, "L5_soi.png", 60, 124, 385, 207, "needle (tray and fitted, leaning like the syringe)");
    GN(babyPicture, "L5_bottal_desk.png", 90, 140, 563, 208, "medicine bottle");
    GN(babyPicture, "L5_injection_tray.png", 200, 120, 393, 508, "syringe holder");
    for (int i = 1; i <= 4; ++i)
        add(
            num("L5_injection_0%d.png", i), 110, 200, 372.059082, 505.084015,
            [i](const Pic& p) { babyPicture(num("L5_injection_0%d.png", i), p); },
            "syringe standing in its holder, leaning toward the needle", C, C, i);
    GN(babyPicture, "L5_2_bg.png", 768, 1024, 384, 512, "nursery, evening");
    // The patch covers 184 to 284 by 571 to 671 and the mark 204 to 268 by 593 to 657, so the
    // patch shows on every side of the mark, least at the top with 14.
    GN(babyPicture, "L5_02_spirit.png", 100, 100, 234, 621, "spirit patch");
    GN(babyPicture, "L5_02_mark_01.png", 64, 64, 236, 625, "injection site mark");
    GN(babyPicture, "L5_blood_point.png", 30, 30, 236, 625, "drop of blood");
    GN(babyPicture, "L5_injection_desk.png", 90, 150, 385, 230, "syringe on the tray");
    GN(babyPicture, "L5_cliner.png", 90, 120, 563, 220, "cotton cleaner");
    // The site is at (140, 4) in the box, so lowering this row by 5 units would put the site
    // outside it.
    for (int i = 1; i <= 4; ++i)
        add(
            num("L5_injection_baby_0%d.png", i), 160, 200, 176, 529,
            [i](const Pic& p) { babyPicture(num("L5_injection_baby_0%d.png", i), p); },
            "injection at the site: box reaches over the site mark at (236, 625)", C, C, i);

    // ---- level 6, dress-up ----
    GN(dressUpPicture, "L6_baby_body.png", 440, 620, 384, 568, "sitting baby");
    // These closures do not capture i: the twenty shirts pass the same name, and the index of the
    // row, which reaches the drawing through Pic, is what sets them apart. The pants, glasses and
    // toys work the same way.
    for (int i = 1; i <= 20; ++i) {
        add(
            num("L6_cloths_%02d.png", i), 340, 260, 389.024902, 539.880127,
            [](const Pic& p) { dressUpPicture("L6_cloths", p); }, "shirt", C, C, i);
        add(
            num("L6_pants_%02d.png", i), 320, 400, 381.02829, 508.974243,
            [](const Pic& p) { dressUpPicture("L6_pants", p); }, "pants", C, C, i);
    }
    for (int i = 1; i <= 9; ++i)
        add(
            num("L6_glasses_%02d.png", i), 300, 90, 393.023224, 713.644592,
            [](const Pic& p) { dressUpPicture("L6_glasses", p); }, "glasses over the eyes at (395, 706)", C, C, i);
    for (int i = 1; i <= 10; ++i)
        add(
            num("L6_toy_%02d.png", i), 150, 150, 572.73114, 651.832825,
            [](const Pic& p) { dressUpPicture("L6_toy", p); }, "toy in the baby's hand", C, C, i);
    // The mouth place comes out at (141, 261) in this box. L6_mouth.png is put at the same (383,
    // 620), so the two rows have to move together.
    GN(dressUpPicture, "L6_face.png", 300, 340, 392, 711, "head with ears and curl; mouth place at (383, 620)");
    GN(dressUpPicture, "L6_eye_brow.png", 150, 30, 391, 745, "eyebrows");
    GN(dressUpPicture, "L6_mouth.png", 90, 60, 383, 620, "laughing mouth (also on the level 5 baby)");
    GN(dressUpPicture, "L6_open_eye.png", 150, 50, 395, 706, "happy eyes");
    GN(dressUpPicture, "L6_penal.png", 768, 330, 383.081482, 75.64373, "wardrobe panel");
    // The four buttons cover x 92 to 222, 241 to 371, 409 to 539 and 561 to 691. Their tops at y
    // 243 stand about 2 units above the panel's upper edge.
    GN(dressUpPicture, "L6_tshirt_btn.png", 130, 130, 157, 178, "shirt button");
    GN(dressUpPicture, "L6_pants_btn.png", 130, 130, 306, 178, "pants button");
    GN(dressUpPicture, "L6_sunglasses_btn.png", 130, 130, 474, 178, "glasses button");
    GN(dressUpPicture, "L6_toy_btn.png", 130, 130, 626, 178, "toy button");
#undef G
#undef GN
    return t;
}

}  // namespace

// Built at the first call; threads that arrive meanwhile wait, as the language guarantees for
// local statics. The table is not changed after that, so references and pointers to its rows stay
// valid.
const std::vector<PictureEntry>& pictureTable() {
    static const std::vector<PictureEntry> table = build();
    return table;
}

// Compares names exactly, row by row, and gives nullptr for an unknown one; the callers in
// Icons.cpp turn that into an exception.
const PictureEntry* findPicture(const std::string& name) {
    for (const auto& p : pictureTable())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace assetgen
