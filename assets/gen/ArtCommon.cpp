// People, faces, rooms, tools and buttons shared by many pictures.
#include <cmath>

#include "Art.h"

namespace assetgen {

namespace {
// limb() adds this twice to its width, so a limb of width 20 gets a dark stroke of 28 and 4 show
// on each side.
constexpr double kOutline = 4;

// Moves the origin to (cx, cy) and turns the axes there, without moving the origin back. Callers
// therefore draw around (0, 0), and wrap the call in cairo_save and cairo_restore, because
// otherwise the move and turn would stay on the context and add up from tool to tool.
void rotateAbout(cairo_t* cr, double cx, double cy, double deg) {
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg * M_PI / 180);
}

}  // namespace

// ---------------------------------------------------------------- faces

void drawHead(cairo_t* cr, const Head& h, bool ears) {
    // The ears come before the head so that its ellipse hides their inner parts. Each ear runs
    // from 0.77 to 1.17 of h.rx, and only the part beyond the head's edge stays visible.
    if (ears) {
        ellipse(cr, h.x - h.rx * 0.97, h.y - h.ry * 0.05, h.rx * 0.2, h.ry * 0.24);
        paint(cr, h.skin, kOutline);
        ellipse(cr, h.x + h.rx * 0.97, h.y - h.ry * 0.05, h.rx * 0.2, h.ry * 0.24);
        paint(cr, h.skin, kOutline);
    }
    // In the head and people drawings y grows upward, so the cheeks and the nose below subtract
    // from h.y to sit lower on the face.
    ellipse(cr, h.x, h.y, h.rx, h.ry);
    paint(cr, h.skin, kOutline);
    // cheeks and a small nose
    ellipse(cr, h.x - h.rx * 0.55, h.y - h.ry * 0.38, h.rx * 0.17, h.ry * 0.1);
    fill(cr, pal::cheek, 0.55);
    ellipse(cr, h.x + h.rx * 0.55, h.y - h.ry * 0.38, h.rx * 0.17, h.ry * 0.1);
    fill(cr, pal::cheek, 0.55);
    ellipse(cr, h.x, h.y - h.ry * 0.2, h.rx * 0.09, h.ry * 0.07);
    fill(cr, darker(h.skin, 0.85));
}

// look slides the iris, pupil and highlight together while the white stays put. Nothing clips
// them, so the iris of 0.68 r leaves the white once look passes about 0.32 r either way: with r =
// 10, keep it within about 3.
void drawEyesOpen(cairo_t* cr, double cx, double cy, double spread, double r, Rgb iris, double look) {
    for (int s : {-1, 1}) {
        double x = cx + s * spread;
        ellipse(cr, x, cy, r, r * 1.15);
        paint(cr, pal::white, 3);
        circle(cr, x + look, cy - r * 0.1, r * 0.68);
        fill(cr, iris);
        circle(cr, x + look, cy - r * 0.1, r * 0.4);
        fill(cr, pal::ink);
        circle(cr, x + look + r * 0.25, cy + r * 0.25, r * 0.2);
        fill(cr, pal::white);
    }
}

// Hides eyes that are already painted, so it must run after drawEyesOpen with the same centre,
// spread and r. The skin must match the face, or the patch shows.
void drawEyesClosed(cairo_t* cr, double cx, double cy, double spread, double r, Rgb skin, bool squeeze) {
    for (int s : {-1, 1}) {
        double x = cx + s * spread;
        // lid patch a little larger than the open eye it hides
        ellipse(cr, x, cy, r * 1.25, r * 1.35);
        fill(cr, skin);
        if (squeeze) {
            // A chevron whose point lies on the outer side, because s mirrors the x offsets: the
            // two eyes read as "< >".
            cairo_move_to(cr, x - s * r * 0.9, cy + r * 0.6);
            cairo_line_to(cr, x + s * r * 0.7, cy);
            cairo_line_to(cr, x - s * r * 0.9, cy - r * 0.6);
        } else {
            // Both control points lie below the ends, so the lid line sags to about 0.39 r under
            // cy, like a sleeping eye.
            cairo_move_to(cr, x - r * 0.95, cy + r * 0.1);
            cairo_curve_to(cr, x - r * 0.5, cy - r * 0.55, x + r * 0.5, cy - r * 0.55, x + r * 0.95, cy + r * 0.1);
        }
        // The floor of 3 keeps the line visible on small faces: r = 10 would give only 2.8.
        stroke(cr, pal::ink, std::max(3.0, r * 0.28));
    }
}

void drawBabyCurl(cairo_t* cr, const Head& h, double k) {
    // The root starts 6 k under the crown so that the curl overlaps the head. k scales the curl
    // alone, while its place comes from the head.
    cairo_move_to(cr, h.x - 10 * k, h.y + h.ry - 6 * k);
    cairo_curve_to(cr, h.x - 20 * k, h.y + h.ry + 40 * k, h.x + 40 * k, h.y + h.ry + 36 * k, h.x + 24 * k,
                   h.y + h.ry + 6 * k);
    cairo_curve_to(cr, h.x + 14 * k, h.y + h.ry - 6 * k, h.x, h.y + h.ry + 10 * k, h.x + 8 * k, h.y + h.ry + 16 * k);
    stroke(cr, pal::hairBrown, std::max(2.0, 9 * k));
}

void drawBabyHand(cairo_t* cr, double x, double y, double r, double dirDeg) {
    // u is the pointing direction and v is u turned by a quarter, so each finger is placed by a
    // step along v and a reach along u, whatever the angle.
    const double a = dirDeg * M_PI / 180, ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    // four fingers fanned round the pointing direction, the thumb to one side
    for (int k = 0; k < 4; ++k) {
        // k - 1.5 gives -1.5, -0.5, 0.5 and 1.5, which centres the four fingers on the axis. With
        // r = 20 they sit 12.6 and 4.2 to each side, and reach 15.4 for the outer and 17.8 for the
        // inner ones.
        const double off = (k - 1.5) * r * 0.42, reach = r * (0.95 - std::abs(k - 1.5) * 0.12);
        const double bx = x + vx * off, by = y + vy * off;
        limb(cr, bx + ux * r * 0.4, by + uy * r * 0.4, bx + ux * reach, by + uy * reach, r * 0.36, pal::skin);
    }
    // The thumb sits on the -v side. There is no mirror flag, so turning dirDeg moves the thumb
    // round with the hand but never gives the other hand.
    limb(cr, x - vx * r * 0.6, y - vy * r * 0.6, x - vx * r * 0.95 + ux * r * 0.35, y - vy * r * 0.95 + uy * r * 0.35,
         r * 0.38, pal::skin);
    // The palm goes on last and without an outline, to cover the dark roots of the fingers and
    // thumb and join them into one shape.
    circle(cr, x, y, r * 0.8);
    fill(cr, pal::skin);
}

void drawMagnifier(cairo_t* cr, double cx, double cy, double r) {
    // (hx, hy) is the point on the rim at 45 degrees toward +x and +y. The handle starts there and
    // is drawn before the lens, so the rim covers its end.
    const double a = M_PI / 4, hx = cx + std::cos(a) * r, hy = cy + std::sin(a) * r;
    // The wider dark line beneath the brown one serves as its outline.
    line(cr, hx, hy, hx + r * 0.9, hy + r * 0.9, darker(pal::brown, 0.8), r * 0.42);
    line(cr, hx, hy, hx + r * 0.9, hy + r * 0.9, pal::brown, r * 0.3);
    circle(cr, cx, cy, r);
    fill(cr, pal::glass, 0.55);
    circle(cr, cx, cy, r);
    stroke(cr, pal::steel, r * 0.2);
    shine(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.14, 0.7);
}

void drawBrows(cairo_t* cr, double cx, double cy, double spread, double len, Rgb c, double tiltDeg) {
    for (int s : {-1, 1}) {
        double x = cx + s * spread;
        // Half the brow's length times the slope gives how far the ends move apart from cy: len =
        // 34 at 4 degrees lifts the inner end by about 1.2 and lowers the outer one by the same.
        double dy = std::tan(tiltDeg * M_PI / 180) * len / 2;
        // positive tilt raises the inner ends (worried look)
        cairo_move_to(cr, x - s * len / 2, cy + dy);
        cairo_curve_to(cr, x - s * len / 6, cy + len * 0.12, x + s * len / 6, cy + len * 0.12, x + s * len / 2,
                       cy - dy);
        stroke(cr, c, std::max(5.0, len * 0.17));
    }
}

void drawSmile(cairo_t* cr, double cx, double cy, double w, bool open) {
    if (open) {
        // The corners lie at 0.12 w above cy and the curve sags to about 0.38 w below it, then the
        // closed path makes a straight upper lip. The tongue reaches down to 0.32 w, so it stays
        // inside.
        cairo_move_to(cr, cx - w / 2, cy + w * 0.12);
        cairo_curve_to(cr, cx - w / 3, cy - w * 0.55, cx + w / 3, cy - w * 0.55, cx + w / 2, cy + w * 0.12);
        cairo_close_path(cr);
        paint(cr, hex(0xb8324a), 3);
        ellipse(cr, cx, cy - w * 0.22, w * 0.22, w * 0.1);
        fill(cr, pal::pink);
    } else {
        cairo_move_to(cr, cx - w / 2, cy + w * 0.1);
        cairo_curve_to(cr, cx - w / 4, cy - w * 0.3, cx + w / 4, cy - w * 0.3, cx + w / 2, cy + w * 0.1);
        stroke(cr, hex(0xb8324a), std::max(4.0, w * 0.1));
    }
}

void drawMouthO(cairo_t* cr, double cx, double cy, double w, double h) {
    // w and h are the full width and height, hence the halves. The tongue ends 0.4 h below the
    // centre, inside the mouth's 0.5 h.
    ellipse(cr, cx, cy, w / 2, h / 2);
    paint(cr, hex(0xa8283f), 3);
    ellipse(cr, cx, cy - h * 0.22, w * 0.28, h * 0.18);
    fill(cr, pal::pink);
}

void drawTear(cairo_t* cr, double cx, double cy, double s) {
    // The point is at cy + s and the round end about 0.74 s below cy, so the drop is not centred
    // on cy. The three curves run down the right side, round the bottom and back up the left.
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.4, cx + s * 0.62, cy - s * 0.1, cx + s * 0.62, cy - s * 0.42);
    cairo_curve_to(cr, cx + s * 0.62, cy - s * 0.85, cx - s * 0.62, cy - s * 0.85, cx - s * 0.62, cy - s * 0.42);
    cairo_curve_to(cr, cx - s * 0.62, cy - s * 0.1, cx - s * 0.2, cy + s * 0.4, cx, cy + s);
    cairo_close_path(cr);
    paint(cr, hex(0x7fd3ff), 2.5);
    ellipse(cr, cx - s * 0.22, cy - s * 0.35, s * 0.15, s * 0.22);
    fill(cr, pal::white, 0.8);
}

// ---------------------------------------------------------------- people

namespace {
// The outfit alone decides between adult and child proportions. An outfit that is not listed here
// gets the child's larger head and shorter legs, so a new grown-up outfit must be added.
bool isAdult(const Person& p) {
    return p.outfit == Outfit::Doctor || p.outfit == Outfit::Mum || p.outfit == Outfit::Grandpa ||
           p.outfit == Outfit::Nurse;
}
}  // namespace

// Turns a height into the few measures that the rest of the body hangs on. For an adult with
// height 1000 and footY 0: head radius 100, head centre 895, shoulders 783, hips 460, torso width
// 300. A child of that height has radius 125, shoulders 733.75, hips 420 and width 320.
PersonFrame personFrame(const Person& p) {
    const double H = p.height;
    const bool adult = isAdult(p);
    const double headR = adult ? H * 0.1 : H * 0.125;
    // The centre lies one vertical radius below footY + H, so the crown touches exactly the given
    // height. headDx shifts the head sideways but leaves the torso where it is.
    const Head head{p.x + p.headDx, p.footY + H - headR * 1.05, headR, headR * 1.05, p.skin};
    const double neckY = head.y - headR * 0.92;
    return {head, neckY - H * 0.02, p.footY + H * (adult ? 0.46 : 0.42), H * (adult ? 0.3 : 0.32)};
}

// Paints from back to front: legs, arms, torso, outfit details, neck, back hair, head, top hair,
// then the face. Each part hides the rough ends of the one before, so moving a step changes what
// is covered. Sizes are shares of the height, so a figure scales as a whole.
void drawPerson(cairo_t* cr, const Person& p) {
    const double H = p.height;
    const PersonFrame f = personFrame(p);
    const Head& head = f.head;
    const double headR = head.rx, hx = head.x, hy = head.y;
    // Repeats the neck formula of personFrame(), which does not return this value. Change both
    // together, or the neck, lapels and stethoscope drift away from the shoulders.
    const double neckY = hy - headR * 0.92;
    const double shoulderY = f.shoulderY, hipY = f.hipY, torsoW = f.torsoW;
    // These colours remain for an outfit that the switch does not name.
    Rgb top = pal::orange, bottom = pal::navy;
    switch (p.outfit) {
        case Outfit::Doctor:
            top = pal::teal, bottom = pal::teal;
            break;
        case Outfit::KidShorts:
            top = pal::orange, bottom = pal::blue;
            break;
        case Outfit::Gown:
            top = hex(0x8fd0ff), bottom = hex(0x8fd0ff);
            break;
        case Outfit::Mum:
            top = pal::pink, bottom = pal::purple;
            break;
        case Outfit::Grandpa:
            top = hex(0xa9c3e8), bottom = hex(0x7f95b8);
            break;
        case Outfit::Nurse:
            top = pal::rose, bottom = pal::rose;
            break;
        case Outfit::Pyjama:
            top = pal::lime, bottom = pal::lime;
            break;
    }
    // The person's own colours win over those of the outfit. They do not reach the doctor's
    // sleeves and coat, which are fixed to white, or the shoes.
    if (p.top) top = *p.top;
    if (p.bottom) bottom = *p.bottom;
    // legs and shoes
    const double legW = H * 0.085, legDx = H * 0.075;
    for (int s : {-1, 1}) {
        double lx = p.x + s * legDx;
        bool shorts = p.outfit == Outfit::KidShorts;
        // With shorts the whole leg is drawn in skin first, and a wider limb then covers its top
        // 0.12 H. For H = 400 that is a leg 34 wide under a trouser leg 42.5 wide and 48 long.
        limb(cr, lx, hipY, lx, p.footY + H * 0.04, legW, shorts ? p.skin : bottom);
        if (shorts) limb(cr, lx, hipY, lx, hipY - H * 0.12, legW * 1.25, bottom);
        ellipse(cr, lx + s * H * 0.02, p.footY + H * 0.025, H * 0.06, H * 0.03);
        paint(cr, p.outfit == Outfit::Doctor ? pal::navy : pal::red, kOutline);
        // Only the leg on the smaller x side, and only with shorts, since the other outfits would
        // cover the wound. Two plasters at 30 and -30 degrees form a cross on the bare skin below
        // the hem.
        if (shorts && p.legWound && s < 0) {
            toolPlaster(cr, lx, hipY - H * 0.2, H * 0.08, H * 0.035, 30);
            toolPlaster(cr, lx, hipY - H * 0.2, H * 0.08, H * 0.035, -30);
        }
    }
    // arms
    const double armW = H * 0.07;
    for (int s : {-1, 1}) {
        // The shoulder end is at 0.48 of the torso width, just inside the torso's edge at 0.5, so
        // the torso painted afterwards hides the top of the sleeve. The hand end stands clear at
        // 0.66.
        double sx = p.x + s * torsoW * 0.48, hxnd = p.x + s * torsoW * 0.66;
        double handY = hipY - H * 0.03;
        limb(cr, sx, shoulderY - H * 0.02, hxnd, handY, armW, p.outfit == Outfit::Doctor ? pal::white : top);
        // The hand follows the sleeve so that it covers the sleeve's round end.
        circle(cr, hxnd, handY - H * 0.015, armW * 0.62);
        paint(cr, p.skin, kOutline);
    }
    // torso
    roundRect(cr, p.x - torsoW / 2, hipY - H * 0.02, torsoW, shoulderY - hipY + H * 0.02, torsoW * 0.3);
    paint(cr, top, kOutline);
    // The skirt widens from the torso's width at the waist to 1.4 times that, and hides both the
    // torso's lower edge and the tops of the legs. It shares its colour with the legs.
    if (p.outfit == Outfit::Mum) {
        // skirt
        cairo_move_to(cr, p.x - torsoW * 0.5, hipY + H * 0.02);
        cairo_line_to(cr, p.x + torsoW * 0.5, hipY + H * 0.02);
        cairo_line_to(cr, p.x + torsoW * 0.7, hipY - H * 0.2);
        cairo_line_to(cr, p.x - torsoW * 0.7, hipY - H * 0.2);
        cairo_close_path(cr);
        paint(cr, bottom, kOutline);
    }
    if (p.outfit == Outfit::Grandpa)
        for (int i = -2; i <= 2; ++i)
            line(cr, p.x + i * torsoW * 0.2, hipY + H * 0.01, p.x + i * torsoW * 0.2, shoulderY - H * 0.02, pal::white,
                 H * 0.012);
    if (p.outfit == Outfit::Gown) {
        for (int i = 0; i < 3; ++i) {
            // Half the height between hips and shoulders, so the three dots form a level row, a
            // quarter of the torso width apart.
            circle(cr, p.x - torsoW * 0.25 + i * torsoW * 0.25, hipY + (shoulderY - hipY) * 0.5, H * 0.012);
            fill(cr, pal::white);
        }
    }
    if (p.outfit == Outfit::Doctor) {
        // long white coat with lapels over the scrubs
        double coatBottom = p.footY + H * 0.3;
        // Each half of the coat is a separate shape that stops 0.08 of the torso width short of
        // the middle, which leaves a strip of scrubs showing. The inner edge starts lower than the
        // shoulder, so the two slopes form the V of the lapels. With height 1000 the hem is at
        // 300, well below the hips at 460.
        cairo_move_to(cr, p.x - torsoW * 0.55, shoulderY);
        cairo_line_to(cr, p.x - torsoW * 0.62, coatBottom);
        cairo_line_to(cr, p.x - torsoW * 0.08, coatBottom);
        cairo_line_to(cr, p.x - torsoW * 0.08, neckY - H * 0.12);
        cairo_close_path(cr);
        paint(cr, pal::white, kOutline);
        cairo_move_to(cr, p.x + torsoW * 0.55, shoulderY);
        cairo_line_to(cr, p.x + torsoW * 0.62, coatBottom);
        cairo_line_to(cr, p.x + torsoW * 0.08, coatBottom);
        cairo_line_to(cr, p.x + torsoW * 0.08, neckY - H * 0.12);
        cairo_close_path(cr);
        paint(cr, pal::white, kOutline);
        roundRect(cr, p.x + torsoW * 0.2, hipY + H * 0.05, torsoW * 0.26, H * 0.05, 4);
        paint(cr, pal::silver, 3);
        line(cr, p.x + torsoW * 0.28, hipY + H * 0.1, p.x + torsoW * 0.28, hipY + H * 0.13, pal::blue, 4);
        cross(cr, p.x - torsoW * 0.34, shoulderY - H * 0.08, H * 0.05, H * 0.018);
        fill(cr, pal::red);
        // stethoscope round the neck
        cairo_move_to(cr, p.x - torsoW * 0.22, neckY);
        cairo_curve_to(cr, p.x - torsoW * 0.3, hipY + H * 0.12, p.x + torsoW * 0.1, hipY + H * 0.1, p.x + torsoW * 0.12,
                       hipY + H * 0.16);
        stroke(cr, pal::ink, 5);
        cairo_move_to(cr, p.x + torsoW * 0.22, neckY);
        cairo_curve_to(cr, p.x + torsoW * 0.25, hipY + H * 0.25, p.x + torsoW * 0.14, hipY + H * 0.18,
                       p.x + torsoW * 0.12, hipY + H * 0.16);
        stroke(cr, pal::ink, 5);
        // Both tubes end at the same point, 0.16 H above the hips. This disc is drawn after them
        // to cover the join.
        circle(cr, p.x + torsoW * 0.12, hipY + H * 0.14, H * 0.025);
        paint(cr, pal::silver, 3);
    }
    // neck and head
    roundRect(cr, hx - headR * 0.28, neckY - H * 0.03, headR * 0.56, headR * 0.5, 6);
    // The neck must overlap both neighbours. For an adult of height 1000 it spans 773 to 823,
    // while the shoulders are at 783 and the chin at 790. It follows the head's x, so a large
    // headDx would pull it off the torso.
    paint(cr, p.skin, kOutline);
    // hair behind the head
    if (p.longHair) {
        // Wider than the head and centred a little lower, so after drawHead() paints over it, hair
        // remains at the sides and below the chin.
        ellipse(cr, hx, hy - headR * 0.25, headR * 1.15, headR * 1.05);
        paint(cr, p.hair, kOutline);
    }
    drawHead(cr, head);
    // hair on top
    if (!p.capHair) {
        // the caller's own hair style
    } else if (p.outfit == Outfit::Grandpa) {
        // Only two tufts at the temples, which leaves the crown bald.
        ellipse(cr, hx - headR * 0.85, hy + headR * 0.2, headR * 0.3, headR * 0.35);
        paint(cr, p.hair, 3);
        ellipse(cr, hx + headR * 0.85, hy + headR * 0.2, headR * 0.3, headR * 0.35);
        paint(cr, p.hair, 3);
    } else {
        // The first curve goes over the crown and the second comes back along the forehead as a
        // fringe. Its control points differ in height, which makes the fringe slightly lopsided.
        // The brows lie near the fringe's edge and are drawn later, so the hair does not cover
        // them.
        cairo_move_to(cr, hx - headR * 1.02, hy + headR * 0.1);
        cairo_curve_to(cr, hx - headR * 1.1, hy + headR * 1.3, hx + headR * 1.1, hy + headR * 1.3, hx + headR * 1.02,
                       hy + headR * 0.1);
        cairo_curve_to(cr, hx + headR * 0.5, hy + headR * 0.55, hx - headR * 0.2, hy + headR * 0.45, hx - headR * 1.02,
                       hy + headR * 0.1);
        cairo_close_path(cr);
        paint(cr, p.hair, kOutline);
    }
    if (p.outfit == Outfit::Doctor) {
        // head mirror
        circle(cr, hx + headR * 0.05, hy + headR * 0.78, headR * 0.22);
        paint(cr, pal::silver, 3);
        circle(cr, hx + headR * 0.05, hy + headR * 0.78, headR * 0.1);
        fill(cr, pal::sky);
    }
    if (p.face) {
        // With eyes off, the brows and smile are still drawn and the sockets stay empty for other
        // eyes. These numbers give the place and size to match: for a head radius of 100, a centre
        // 10 above the head's centre, spread 36 and r 20.
        if (p.eyes) drawEyesOpen(cr, hx, hy + headR * 0.1, headR * 0.36, headR * 0.2, pal::hairBrown);
        drawBrows(cr, hx, hy + headR * 0.42, headR * 0.38, headR * 0.34, darker(p.hair, 0.8), 4);
        drawSmile(cr, hx, hy - headR * 0.5, headR * 0.5, true);
    }
    if (p.sweat) {
        // A tear shape serves as the sweat drop at the side of the head. It does not depend on the
        // face flag.
        drawTear(cr, hx + headR * 1.0, hy + headR * 0.4, headR * 0.18);
    }
}

// ---------------------------------------------------------------- rooms

void drawRoom(const Pic& p, Rgb wall, Rgb floor, bool window, bool bed, bool sign) {
    cairo_t* cr = p.cr;
    // Here y grows downward, unlike in the people drawings: the wall fills 0 to floorY and the
    // floor the rest. A picture 1000 high has its floor line at 620.
    const double W = p.w, H = p.h, floorY = H * 0.62;
    cairo_rectangle(cr, 0, 0, W, floorY);
    gradient(cr, 0, lighter(wall, 0.35), floorY, wall);
    // wainscot stripe
    cairo_rectangle(cr, 0, floorY - 70, W, 70);
    fill(cr, darker(wall, 0.9));
    line(cr, 0, floorY - 70, W, floorY - 70, lighter(wall, 0.6), 6);
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    gradient(cr, floorY, floor, H, darker(floor, 0.85));
    for (int i = 0; i < 9; ++i) {
        double x = i * W / 8;
        // The lines spread from the middle to suggest depth. The one at W / 2 stays vertical, and
        // the others move outward by 0.6 of their distance from it: with W = 800 the line at 100
        // ends at -80, beyond the picture's edge.
        line(cr, x, floorY, x + (x - W / 2) * 0.6, H, darker(floor, 0.92), 3);
    }
    if (window) {
        // The window scales only in its x position, while its size and top are fixed. It ends at y
        // = 340, so the picture must be at least about 662 high to keep it above the wall stripe,
        // and 579 wide to keep it inside.
        roundRect(cr, W * 0.62, 90, 220, 250, 22);
        paint(cr, pal::white, 6);
        roundRect(cr, W * 0.62 + 16, 106, 188, 218, 14);
        gradient(cr, 106, hex(0x8fd6ff), 324, hex(0xd8f3ff));
        ellipse(cr, W * 0.62 + 70, 170, 42, 20);
        fill(cr, pal::white, 0.95);
        ellipse(cr, W * 0.62 + 110, 160, 34, 22);
        fill(cr, pal::white, 0.95);
        circle(cr, W * 0.62 + 160, 250, 26);
        fill(cr, pal::yellow);
        // The bars come after the clouds and the sun so that the view appears to lie behind them.
        line(cr, W * 0.62 + 110, 106, W * 0.62 + 110, 324, pal::white, 8);
        line(cr, W * 0.62 + 16, 215, W * 0.62 + 204, 215, pal::white, 8);
    }
    if (sign) {
        circle(cr, W * 0.16, 150, 52);
        paint(cr, pal::white, 5);
        cross(cr, W * 0.16, 150, 62, 20);
        fill(cr, pal::red);
    }
    if (bed) {
        // The mattress reaches 30 below the floor line and the frame starts at 20 below it, so the
        // frame, painted second, covers the mattress's lower edge.
        roundRect(cr, W * 0.12, floorY - 40, W * 0.76, 70, 26);
        paint(cr, pal::white, 5);
        roundRect(cr, W * 0.1, floorY + 20, W * 0.8, 36, 12);
        paint(cr, pal::teal, 5);
    }
}

// ---------------------------------------------------------------- tools

void toolScrub(cairo_t* cr, double cx, double cy, double s, double ang) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    // The flip comes after the turn, so it acts on the shapes alone and ang still turns in the
    // caller's axes.
    cairo_scale(cr, 1, -1);  // drawn top-down
    roundRect(cr, -40 * s, -8 * s, 80 * s, 34 * s, 14 * s);
    paint(cr, pal::blue, kOutline);
    shine(cr, -10 * s, -1 * s, 22 * s, 6 * s);
    for (int i = 0; i < 7; ++i) {
        double x = -33 * s + i * 11 * s;
        line(cr, x, 26 * s, x, 44 * s, pal::yellow, 5 * s);
    }
    // The bristles start at 26 s, inside this strip of 24 to 32 s, which is drawn after them to
    // hide their roots.
    roundRect(cr, -44 * s, 24 * s, 88 * s, 8 * s, 3 * s);
    paint(cr, darker(pal::blue, 0.85), 2);
    // soap bubbles
    circle(cr, 30 * s, -22 * s, 9 * s);
    paint(cr, pal::glass, 2, 0.9);
    circle(cr, 14 * s, -34 * s, 6 * s);
    paint(cr, pal::glass, 2, 0.9);
    cairo_restore(cr);
}

void toolXray(cairo_t* cr, double cx, double cy, double s, double ang) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    cairo_scale(cr, 1, -1);  // drawn top-down
    roundRect(cr, -55 * s, -40 * s, 110 * s, 62 * s, 16 * s);
    paint(cr, pal::silver, kOutline);
    roundRect(cr, -43 * s, -30 * s, 86 * s, 40 * s, 8 * s);
    paint(cr, hex(0x264a7a), 3);
    // bone on the screen
    line(cr, -25 * s, -10 * s, 25 * s, -10 * s, pal::white, 6 * s);
    circle(cr, -27 * s, -14 * s, 5 * s);
    circle(cr, -27 * s, -6 * s, 5 * s);
    circle(cr, 27 * s, -14 * s, 5 * s);
    circle(cr, 27 * s, -6 * s, 5 * s);
    // The four circles were collected in one path, so one fill colours both ends of the bone.
    fill(cr, pal::white);
    roundRect(cr, -16 * s, 20 * s, 32 * s, 38 * s, 10 * s);
    paint(cr, pal::grey, kOutline);
    circle(cr, 38 * s, 12 * s, 5 * s);
    fill(cr, pal::green);
    cairo_restore(cr);
}

// fillAmount runs from 0 for empty to 1 for full and moves the plunger, stopper and liquid
// together. With len = 100 the barrel spans -32 to 18. At 0.5 the push is 21.25, so the stopper
// starts at -10.75 and the liquid runs from -8.25 to 15.
void toolSyringe(cairo_t* cr, double cx, double cy, double len, double ang, double fillAmount, Rgb liquid) {
    // Drawn along +x: needle tip at +len/2, plunger at -len/2.
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    const double bw = len * 0.2, bodyL = len * 0.5, x0 = -len * 0.32;
    // plunger rod, pushed in as the fill goes down
    double push = (1 - fillAmount) * bodyL * 0.85;
    double rodStart = -len * 0.5 + push;
    roundRect(cr, rodStart, -bw * 0.12, x0 - rodStart + bodyL * 0.2, bw * 0.24, 2);
    paint(cr, pal::steel, 2.5);
    roundRect(cr, rodStart - len * 0.03, -bw * 0.45, len * 0.04, bw * 0.9, 3);
    paint(cr, pal::blue, 3);
    // barrel
    roundRect(cr, x0, -bw / 2, bodyL, bw, bw * 0.25);
    paint(cr, pal::glass, 3);
    if (fillAmount > 0) {
        double lx = x0 + push + bodyL * 0.05;
        double lw = x0 + bodyL - lx - 3;
        // The fixed margin of 3 can use up all the room in a small, nearly empty syringe: with len
        // = 40 about 2 - 3 = -1 would remain, and the liquid is left out.
        if (lw > 0) {
            roundRect(cr, lx, -bw * 0.36, lw, bw * 0.72, bw * 0.15);
            fill(cr, liquid, 0.9);
        }
    }
    // rubber stopper
    roundRect(cr, x0 + push, -bw * 0.42, bodyL * 0.08, bw * 0.84, 2);
    // The stopper follows the liquid because the two overlap a little, which leaves no gap between
    // them.
    fill(cr, pal::ink);
    for (int i = 1; i < 5; ++i) {
        double x = x0 + bodyL * i / 5;
        line(cr, x, bw * 0.5, x, bw * 0.2, pal::ink, 2);
    }
    // flanges and needle
    roundRect(cr, x0 - len * 0.02, -bw * 0.8, len * 0.03, bw * 1.6, 3);
    paint(cr, pal::blue, 2.5);
    cairo_move_to(cr, x0 + bodyL, -bw * 0.22);
    cairo_line_to(cr, x0 + bodyL + len * 0.07, -bw * 0.12);
    cairo_line_to(cr, x0 + bodyL + len * 0.07, bw * 0.12);
    cairo_line_to(cr, x0 + bodyL, bw * 0.22);
    cairo_close_path(cr);
    paint(cr, pal::steel, 2);
    // The minimum of 2.5 keeps the needle visible on small pictures. It ends at len / 2.
    line(cr, x0 + bodyL + len * 0.07, 0, len * 0.5, 0, pal::grey, std::max(2.5, len * 0.018));
    cairo_restore(cr);
}

void toolTowel(cairo_t* cr, double cx, double cy, double w, double h, bool folded) {
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, std::min(w, h) * 0.18);
    paint(cr, hex(0x8ee0d0), kOutline);
    // Starts one step in from the edge and stops 4 short of the far one, so no line falls on the
    // outline: for h = 100 the lines are at -30, -10, 10 and 30 from cy.
    for (double y = cy - h / 2 + h * 0.2; y < cy + h / 2 - 4; y += h * 0.2)
        line(cr, cx - w / 2 + 8, y, cx + w / 2 - 8, y, hex(0x6cc8b8), 4);
    if (folded) {
        // The fold covers the first 0.3 h, and with it the first stripe at 0.2 h.
        roundRect(cr, cx - w / 2, cy - h / 2, w, h * 0.3, h * 0.12);
        paint(cr, hex(0x6cc8b8), 3);
    }
    shine(cr, cx - w * 0.2, cy - h * 0.25, w * 0.2, h * 0.08);
}

// The cutter of a game for small children: a chunky pen with a rounded,
// blunt silver nib and a star on its grip, nothing that looks sharp.
void toolScalpel(cairo_t* cr, double cx, double cy, double s, double ang) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    // grip along -y, nib toward +y (its point at +58 s)
    roundRect(cr, -12 * s, -58 * s, 24 * s, 76 * s, 12 * s);
    paint(cr, pal::blue, kOutline);
    star(cr, 0, -28 * s, 8 * s, 3.5 * s, 5, 0);
    paint(cr, pal::yellow, 2);
    cairo_move_to(cr, -11 * s, 16 * s);
    cairo_line_to(cr, 11 * s, 16 * s);
    cairo_line_to(cr, 5 * s, 53 * s);
    // The arc starts at (5 s, 53 s), where the last line ended, passes through 58 s and ends at
    // (-5 s, 53 s). Closing the path then draws the nib's other side.
    cairo_arc(cr, 0, 53 * s, 5 * s, 0, M_PI);
    cairo_close_path(cr);
    paint(cr, pal::silver, 3);
    line(cr, 3 * s, 22 * s, 2 * s, 40 * s, pal::white, 2);
    cairo_restore(cr);
}

void toolScissors(cairo_t* cr, double cx, double cy, double s, double ang, double openDeg, Rgb handle) {
    // Blades toward +x from the pivot at (cx, cy); rings at -x.
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    // Each half is the mirror image of the other through sd and turns by half of openDeg, so 30
    // means 15 each way. The inner save and restore stop the first half's turn from carrying into
    // the second.
    for (int sd : {-1, 1}) {
        cairo_save(cr);
        cairo_rotate(cr, sd * openDeg / 2 * M_PI / 180);
        cairo_move_to(cr, 0, -5 * s * sd);
        cairo_line_to(cr, 62 * s, -1 * s * sd);
        cairo_line_to(cr, 62 * s, 1 * s * sd);
        cairo_line_to(cr, 0, 6 * s * sd);
        cairo_close_path(cr);
        paint(cr, pal::silver, 3);
        line(cr, 0, 0, -26 * s, 12 * s * sd, pal::steel, 6 * s);
        ellipse(cr, -36 * s, 16 * s * sd, 14 * s, 11 * s);
        // The ring is stroked without a fill, so the background shows through the finger hole.
        cairo_set_line_width(cr, 7 * s);
        setColor(cr, handle);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The pivot comes after both halves, to cover the place where they cross.
    circle(cr, 0, 0, 4.5 * s);
    paint(cr, pal::steel, 2);
    cairo_restore(cr);
}

void toolSwab(cairo_t* cr, double cx, double cy, double s, double ang) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    // The stick runs to 34 s, well into the tip that begins at 20 s. The tip is painted over it
    // and hides the end.
    line(cr, 0, -50 * s, 0, 34 * s, hex(0xe8d7b8), 7 * s);
    ellipse(cr, 0, 40 * s, 12 * s, 20 * s);
    paint(cr, hex(0xc8782d), 3);
    ellipse(cr, -3 * s, 44 * s, 4 * s, 8 * s);
    fill(cr, pal::white, 0.5);
    cairo_restore(cr);
}

void toolScanner(cairo_t* cr, double cx, double cy, double s, double ang) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    roundRect(cr, -14 * s, -56 * s, 28 * s, 60 * s, 10 * s);
    paint(cr, pal::grey, kOutline);
    // Overlaps the handle, which ends at 4 s, and is painted second so that the two look joined.
    roundRect(cr, -42 * s, 0, 84 * s, 52 * s, 20 * s);
    paint(cr, pal::purple, kOutline);
    roundRect(cr, -30 * s, 10 * s, 60 * s, 30 * s, 10 * s);
    paint(cr, hex(0x7ff0c8), 3);
    line(cr, -22 * s, 25 * s, 22 * s, 25 * s, hex(0x2a9a78), 3);
    shine(cr, -16 * s, 42 * s, 16 * s, 5 * s);
    cairo_restore(cr);
}

void toolBpMachine(cairo_t* cr, double cx, double cy, double s) {
    // gauge box, hose, and the pump bulb
    roundRect(cr, cx - 44 * s, cy - 8 * s, 88 * s, 62 * s, 14 * s);
    paint(cr, pal::white, kOutline);
    circle(cr, cx, cy + 23 * s, 22 * s);
    paint(cr, pal::glass, 3);
    for (int i = 0; i < 9; ++i) {
        // The nine marks run from 162 to 378 degrees in steps of 27. The middle one points toward
        // -y, and the gap in the scale is on the +y side.
        double a = M_PI * (0.9 + i * 0.15);
        line(cr, cx + std::cos(a) * 18 * s, cy + 23 * s + std::sin(a) * 18 * s, cx + std::cos(a) * 14 * s,
             cy + 23 * s + std::sin(a) * 14 * s, pal::ink, 2);
    }
    line(cr, cx, cy + 23 * s, cx + 12 * s, cy + 12 * s, pal::red, 3);
    cairo_move_to(cr, cx - 30 * s, cy - 8 * s);
    cairo_curve_to(cr, cx - 40 * s, cy - 30 * s, cx - 10 * s, cy - 30 * s, cx - 14 * s, cy - 40 * s);
    stroke(cr, pal::ink, 4 * s);
    ellipse(cr, cx - 16 * s, cy - 48 * s, 14 * s, 11 * s);
    paint(cr, pal::red, 3);
    roundRect(cr, cx + 8 * s, cy - 52 * s, 36 * s, 34 * s, 8 * s);
    paint(cr, hex(0x4a6fd8), 3);
    line(cr, cx + 12 * s, cy - 35 * s, cx + 40 * s, cy - 35 * s, pal::yellow, 3);
}

void toolThermometer(cairo_t* cr, double cx, double cy, double s, double ang, double level) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    roundRect(cr, -11 * s, -62 * s, 22 * s, 120 * s, 11 * s);
    paint(cr, pal::white, kOutline);
    circle(cr, 0, -66 * s, 14 * s);
    paint(cr, pal::red, 3);
    // The column starts at -60 s and grows with level: it ends at -46 s for 0, at 2 s for 0.5 and
    // at 50 s for 1. level is not clamped, and above about 1.08 the red would leave the tube,
    // which ends at 58 s.
    roundRect(cr, -4 * s, -60 * s, 8 * s, (14 + 96 * level) * s, 4 * s);
    fill(cr, pal::red);
    for (int i = 0; i < 6; ++i) line(cr, 5 * s, -40 * s + i * 16 * s, 9 * s, -40 * s + i * 16 * s, pal::ink, 2);
    cairo_restore(cr);
}

void toolCream(cairo_t* cr, double cx, double cy, double s, double ang, Rgb cap) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    // tube along +y: crimped end at -y, cap and nozzle at +y
    cairo_move_to(cr, -24 * s, -48 * s);
    cairo_line_to(cr, 24 * s, -48 * s);
    cairo_line_to(cr, 18 * s, 30 * s);
    cairo_line_to(cr, -18 * s, 30 * s);
    cairo_close_path(cr);
    paint(cr, pal::white, kOutline);
    roundRect(cr, -26 * s, -56 * s, 52 * s, 10 * s, 3 * s);
    paint(cr, pal::silver, 3);
    roundRect(cr, -16 * s, -20 * s, 32 * s, 26 * s, 6 * s);
    // The label takes a lighter shade of the cap colour, so one argument recolours the whole tube.
    fill(cr, lighter(cap, 0.3));
    cross(cr, 0, -7 * s, 16 * s, 6 * s);
    fill(cr, pal::white);
    roundRect(cr, -13 * s, 30 * s, 26 * s, 22 * s, 5 * s);
    paint(cr, cap, 3);
    cairo_restore(cr);
}

void toolClamp(cairo_t* cr, double cx, double cy, double s, double ang, Rgb handle) {
    // Jaws toward +x from the joint at (cx, cy).
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    roundRect(cr, 0, -5 * s, 48 * s, 10 * s, 4 * s);
    paint(cr, pal::silver, 3);
    for (int i = 0; i < 4; ++i) line(cr, 12 * s + i * 9 * s, -5 * s, 12 * s + i * 9 * s, 5 * s, pal::steel, 2);
    // The two handles mirror each other across the x axis. Their rings are only stroked, which
    // leaves the finger holes open.
    for (int sd : {-1, 1}) {
        line(cr, 0, 0, -42 * s, 16 * s * sd, pal::steel, 7 * s);
        circle(cr, -52 * s, 20 * s * sd, 11 * s);
        cairo_set_line_width(cr, 6 * s);
        setColor(cr, handle);
        cairo_stroke(cr);
    }
    circle(cr, 0, 0, 5 * s);
    paint(cr, pal::steel, 2);
    cairo_restore(cr);
}

void toolBandageRoll(cairo_t* cr, double cx, double cy, double s) {
    roundRect(cr, cx - 10 * s, cy - 26 * s, 58 * s, 30 * s, 6 * s);
    paint(cr, pal::white, 3);
    // The roll is painted over the loose strip, so the strip seems to come out from behind it.
    circle(cr, cx - 14 * s, cy, 30 * s);
    paint(cr, pal::white, kOutline);
    circle(cr, cx - 14 * s, cy, 18 * s);
    stroke(cr, pal::silver, 3);
    circle(cr, cx - 14 * s, cy, 8 * s);
    paint(cr, pal::rose, 2);
}

// w and h are the full length and width before the turn. drawPerson() and toolDrip() use it too,
// so a change here also shows on a wounded leg and on the drip.
void toolPlaster(cairo_t* cr, double cx, double cy, double w, double h, double ang) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    roundRect(cr, -w / 2, -h / 2, w, h, h / 2);
    paint(cr, hex(0xf6c89a), 3);
    roundRect(cr, -w * 0.18, -h * 0.36, w * 0.36, h * 0.72, h * 0.2);
    fill(cr, hex(0xfbe3c8));
    for (int i = 0; i < 3; ++i) {
        circle(cr, -w * 0.34, -h * 0.2 + i * h * 0.2, h * 0.06);
        circle(cr, w * 0.34, -h * 0.2 + i * h * 0.2, h * 0.06);
    }
    // Fills the six holes as one path, three at each end of the pad.
    fill(cr, darker(hex(0xf6c89a), 0.8));
    cairo_restore(cr);
}

void toolBottle(cairo_t* cr, double cx, double cy, double s, double ang, Rgb liquid) {
    cairo_save(cr);
    rotateAbout(cr, cx, cy, ang);
    roundRect(cr, -30 * s, -52 * s, 60 * s, 80 * s, 14 * s);
    paint(cr, pal::glass, kOutline);
    roundRect(cr, -24 * s, -46 * s, 48 * s, 50 * s, 10 * s);
    // The level is fixed and only the colour varies. The white label is painted over the liquid.
    fill(cr, liquid, 0.85);
    roundRect(cr, -22 * s, -28 * s, 44 * s, 22 * s, 4 * s);
    fill(cr, pal::white);
    cross(cr, 0, -17 * s, 14 * s, 5 * s);
    fill(cr, pal::red);
    roundRect(cr, -13 * s, 28 * s, 26 * s, 12 * s, 3 * s);
    paint(cr, pal::glass, 3);
    roundRect(cr, -17 * s, 40 * s, 34 * s, 14 * s, 4 * s);
    paint(cr, pal::red, 3);
    shine(cr, -14 * s, -8 * s, 5 * s, 22 * s);
    cairo_restore(cr);
}

void toolDrip(cairo_t* cr, double cx, double cy, double s) {
    // a small drip bag with its line and a cannula with plaster at the top
    roundRect(cr, cx - 28 * s, cy - 60 * s, 56 * s, 64 * s, 14 * s);
    paint(cr, pal::glass, kOutline);
    roundRect(cr, cx - 22 * s, cy - 54 * s, 44 * s, 38 * s, 10 * s);
    fill(cr, hex(0x9ad8ff), 0.85);
    line(cr, cx, cy + 4 * s, cx, cy + 70 * s, pal::steel, 4 * s);
    roundRect(cr, cx - 10 * s, cy + 20 * s, 20 * s, 26 * s, 6 * s);
    paint(cr, pal::white, 3);
    // The plaster spans 68 s to 88 s above cy and so covers the end of the drip line at 70 s.
    toolPlaster(cr, cx, cy + 78 * s, 54 * s, 20 * s, 0);
}

void toolLaser(cairo_t* cr, double cx, double cy, double s) {
    // Pen along +y with the emitter at the top.
    roundRect(cr, cx - 16 * s, cy - 90 * s, 32 * s, 150 * s, 12 * s);
    paint(cr, pal::navy, kOutline);
    roundRect(cr, cx - 10 * s, cy - 30 * s, 20 * s, 34 * s, 6 * s);
    paint(cr, pal::red, 3);
    cairo_move_to(cr, cx - 16 * s, cy + 58 * s);
    cairo_line_to(cr, cx + 16 * s, cy + 58 * s);
    cairo_line_to(cr, cx + 7 * s, cy + 96 * s);
    cairo_line_to(cr, cx - 7 * s, cy + 96 * s);
    cairo_close_path(cr);
    paint(cr, pal::silver, 3);
    // The outermost part: the pen reaches from cy - 90 s to cy + 107 s, so cy is not its middle.
    circle(cr, cx, cy + 100 * s, 7 * s);
    paint(cr, hex(0x6fd8ff), 2);
    shine(cr, cx - 6 * s, cy - 20 * s, 4 * s, 50 * s, 0.25);
}

void toolCamera(cairo_t* cr, double cx, double cy, double s) {
    // ultrasound probe: head at +y
    roundRect(cr, cx - 18 * s, cy - 60 * s, 36 * s, 80 * s, 14 * s);
    paint(cr, pal::white, kOutline);
    cairo_move_to(cr, cx - 20 * s, cy + 18 * s);
    cairo_line_to(cr, cx + 20 * s, cy + 18 * s);
    cairo_line_to(cr, cx + 34 * s, cy + 52 * s);
    cairo_line_to(cr, cx - 34 * s, cy + 52 * s);
    cairo_close_path(cr);
    paint(cr, pal::teal, kOutline);
    // Starts 2 s before the head ends and is painted over it, which hides the head's edge.
    roundRect(cr, cx - 36 * s, cy + 50 * s, 72 * s, 12 * s, 6 * s);
    paint(cr, pal::ink, 2);
    circle(cr, cx, cy - 10 * s, 6 * s);
    fill(cr, pal::green);
}

void toolStethoscope(cairo_t* cr, double cx, double cy, double s) {
    // ear pieces at the bottom, tube up to the chest piece at the top
    cairo_move_to(cr, cx - 26 * s, cy - 50 * s);
    cairo_curve_to(cr, cx - 36 * s, cy - 10 * s, cx - 10 * s, cy + 10 * s, cx, cy + 16 * s);
    // A new move_to starts a second tube in the same path, so one stroke draws both. They meet at
    // cy + 16 s, where the single tube continues.
    cairo_move_to(cr, cx + 26 * s, cy - 50 * s);
    cairo_curve_to(cr, cx + 36 * s, cy - 10 * s, cx + 10 * s, cy + 10 * s, cx, cy + 16 * s);
    stroke(cr, pal::ink, 6 * s);
    cairo_move_to(cr, cx, cy + 16 * s);
    cairo_curve_to(cr, cx + 4 * s, cy + 30 * s, cx + 14 * s, cy + 30 * s, cx + 14 * s, cy + 42 * s);
    stroke(cr, pal::ink, 6 * s);
    circle(cr, cx - 26 * s, cy - 52 * s, 6 * s);
    circle(cr, cx + 26 * s, cy - 52 * s, 6 * s);
    fill(cr, pal::red);
    circle(cr, cx + 14 * s, cy + 50 * s, 16 * s);
    paint(cr, pal::silver, kOutline);
    circle(cr, cx + 14 * s, cy + 50 * s, 8 * s);
    fill(cr, pal::steel);
}

void toolEcgPad(cairo_t* cr, double cx, double cy, double s) {
    circle(cr, cx, cy, 26 * s);
    paint(cr, pal::white, kOutline);
    circle(cr, cx, cy, 12 * s);
    paint(cr, pal::silver, 3);
    circle(cr, cx, cy, 5 * s);
    fill(cr, pal::red);
}

void toolMask(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy, 46 * s, 38 * s);
    paint(cr, hex(0xbfeaff), kOutline, 0.95);
    ellipse(cr, cx, cy - 4 * s, 28 * s, 20 * s);
    paint(cr, pal::glass, 3);
    line(cr, cx - 46 * s, cy + 8 * s, cx - 70 * s, cy + 20 * s, pal::green, 5 * s);
    line(cr, cx + 46 * s, cy + 8 * s, cx + 70 * s, cy + 20 * s, pal::green, 5 * s);
}

void toolDiaper(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - 48 * s, cy + 30 * s);
    cairo_line_to(cr, cx + 48 * s, cy + 30 * s);
    // The two curves are mirror images about cx. When one is changed, the other needs the same
    // change with the sign of its x offsets turned.
    cairo_curve_to(cr, cx + 40 * s, cy - 10 * s, cx + 24 * s, cy - 34 * s, cx, cy - 36 * s);
    cairo_curve_to(cr, cx - 24 * s, cy - 34 * s, cx - 40 * s, cy - 10 * s, cx - 48 * s, cy + 30 * s);
    cairo_close_path(cr);
    paint(cr, pal::white, kOutline);
    roundRect(cr, cx - 48 * s, cy + 18 * s, 96 * s, 12 * s, 4 * s);
    fill(cr, hex(0x9ad8ff));
    star(cr, cx, cy, 10 * s, 4 * s);
    fill(cr, pal::yellow);
}

void toolPump(cairo_t* cr, double cx, double cy, double s) {
    // water tank with a spray gun on top
    roundRect(cr, cx - 40 * s, cy - 90 * s, 80 * s, 110 * s, 20 * s);
    paint(cr, pal::blue, kOutline);
    roundRect(cr, cx - 30 * s, cy - 70 * s, 60 * s, 60 * s, 14 * s);
    fill(cr, hex(0x9ad8ff));
    // Relies on y growing upward for the drop's point to face up.
    drawTear(cr, cx, cy - 40 * s, 16 * s);
    cairo_move_to(cr, cx, cy + 20 * s);
    cairo_curve_to(cr, cx, cy + 60 * s, cx + 20 * s, cy + 60 * s, cx + 20 * s, cy + 80 * s);
    stroke(cr, pal::ink, 6 * s);
    // The grip covers the end of the hose, which reaches 4 s into it. The whole tool spans cy - 90
    // s to cy + 124 s, so allow more room on the +y side.
    roundRect(cr, cx + 8 * s, cy + 76 * s, 24 * s, 34 * s, 6 * s);
    paint(cr, pal::orange, 3);
    roundRect(cr, cx + 16 * s, cy + 106 * s, 8 * s, 18 * s, 3 * s);
    paint(cr, pal::steel, 2);
}

void toolShirt(cairo_t* cr, double x, double y, double s, Rgb c) {
    // The neckline is at -y and the hem at +y, so the shirt stands upright only where y grows
    // downward, unlike the tear or the diaper.
    cairo_move_to(cr, x - 14 * s, y - 14 * s);
    cairo_line_to(cr, x - 5 * s, y - 18 * s);
    cairo_curve_to(cr, x - 3 * s, y - 14 * s, x + 3 * s, y - 14 * s, x + 5 * s, y - 18 * s);
    cairo_line_to(cr, x + 14 * s, y - 14 * s);
    cairo_line_to(cr, x + 18 * s, y - 6 * s);
    cairo_line_to(cr, x + 10 * s, y - 4 * s);
    cairo_line_to(cr, x + 10 * s, y + 14 * s);
    cairo_line_to(cr, x - 10 * s, y + 14 * s);
    cairo_line_to(cr, x - 10 * s, y - 4 * s);
    cairo_line_to(cr, x - 18 * s, y - 6 * s);
    cairo_close_path(cr);
    paint(cr, c, 2);
}

void drawRing(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, r * 0.22);
    cairo_set_dash(cr, nullptr, 0, 0);
    double dash[] = {r * 0.55, r * 0.3};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, c);
    cairo_stroke(cr);
    // The dash pattern stays on the context, and this method does not save it. Without the reset
    // the inner ring and later strokes would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    circle(cr, cx, cy, r * 0.55);
    cairo_set_line_width(cr, r * 0.1);
    setColor(cr, c, 0.8);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.14);
    fill(cr, c);
}

void drawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    star(cr, cx, cy, r, r * 0.3, 4);
    fill(cr, c);
}

// ---------------------------------------------------------------- buttons

void panel(cairo_t* cr, double x, double y, double w, double h, Rgb c, double r) {
    // y grows downward here. The shadow ends 8 below the face, and their right edges agree. The
    // light inner field keeps 14 to the face on each side, so w must be above 32 and h above 36
    // for it to exist.
    roundRect(cr, x + 4, y + 8, w - 8, h - 8, r);
    fill(cr, pal::ink, 0.25);
    roundRect(cr, x, y, w - 4, h - 8, r);
    paint(cr, c, 6);
    roundRect(cr, x + 14, y + 14, w - 32, h - 36, r * 0.7);
    fill(cr, lighter(c, 0.8));
}

void pillButton(const Pic& p, Rgb c, const std::string& label, double textSize) {
    cairo_t* cr = p.cr;
    // The dark base sits lower than the face and shows as a thick lower edge, which makes the
    // button look raised. With a height of 100 the base spans 8 to 98 and the face 3 to 89.
    roundRect(cr, 4, 8, p.w - 8, p.h - 10, (p.h - 10) / 2);
    fill(cr, darker(c, 0.7));
    roundRect(cr, 4, 3, p.w - 8, p.h - 14, (p.h - 14) / 2);
    paint(cr, c, 4);
    shine(cr, p.w * 0.5, p.h * 0.26, p.w * 0.36, p.h * 0.11, 0.4);
    // The label sits 3 above the picture's middle, since the face is also shifted upward.
    text(cr, label, p.w / 2, p.h / 2 - 3, textSize, pal::white, darker(c, 0.55), 3.5, p.w - 30);
}

void roundButton(const Pic& p, Rgb c) {
    cairo_t* cr = p.cr;
    // The smaller side sets the size, so the button stays round in an oblong picture: 100 by 80
    // gives r = 36. The 4 left over makes room for the base, which is shifted down by 3.
    double r = std::min(p.w, p.h) / 2.0 - 4;
    circle(cr, p.w / 2.0, p.h / 2.0 + 3, r);
    fill(cr, darker(c, 0.7));
    circle(cr, p.w / 2.0, p.h / 2.0 - 1, r - 1);
    paint(cr, c, 4);
    shine(cr, p.w / 2.0, p.h * 0.3, r * 0.6, r * 0.22, 0.4);
}

void tray(const Pic& p, Rgb c) {
    cairo_t* cr = p.cr;
    // shelf seen from the front: a rounded board with a lip
    roundRect(cr, 6, 40, p.w - 12, p.h - 46, 36);
    paint(cr, c, 6);
    roundRect(cr, 24, 58, p.w - 48, p.h - 120, 26);
    fill(cr, lighter(c, 0.55));
    // The lip starts at p.h - 70 while the light field ends at p.h - 62, so the lip must be
    // painted later to cover that field's lower edge.
    roundRect(cr, 6, p.h - 70, p.w - 12, 64, 24);
    paint(cr, darker(c, 0.85), 5);
    for (int i = 0; i < 5; ++i) {
        // Spreads five dots evenly, keeping 60 free at both ends: a width of 1000 gives 60, 280,
        // 500, 720 and 940.
        circle(cr, 60 + i * (p.w - 120) / 4.0, p.h - 38, 7);
        fill(cr, lighter(c, 0.4));
    }
    shine(cr, p.w / 2.0, 70, p.w * 0.4, 10, 0.3);
}

// Origin at the picture's centre with y up, for tools drawn around (0, 0).
void centredUp(const Pic& p) {
    // Changes the context without saving it, so call it once per picture: a second call would move
    // and flip again. The move comes before the flip, so it counts in the picture's own units, and
    // (0, 10) then lands 10 above the centre.
    cairo_translate(p.cr, p.w / 2.0, p.h / 2.0);
    cairo_scale(p.cr, 1, -1);
}

// A rounded limb with a darker outline.
void limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Rgb c) {
    // Strokes the same line twice, wide and dark and then narrower in c. The first stroke must
    // preserve the path, because a plain cairo_stroke would clear it and leave nothing for the
    // second.
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    // Round caps carry the limb past both end points by half its width plus the outline: 14 for w
    // = 20. The cap style and width stay set on the context afterwards.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w + kOutline * 2);
    setColor(cr, darker(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    setColor(cr, c);
    cairo_stroke(cr);
}

}  // namespace assetgen
