#pragma once
// Drawing pieces used by the picture table. Functions taking a Pic draw a
// whole picture; the others draw one object into the current cairo space.
#include "Gfx.h"
#include "Pictures.h"

namespace assetgen {

// ---- people and faces (design coordinates, y up) ----
struct Head {
    double x, y, rx, ry;
    Rgb skin;
};
// The patients of the treatment scenes share one head place, so that the
// shared eye, eyebrow and lip pictures sit on every body.
constexpr Head kPatientHead{375, 762, 96, 104, pal::skin};
constexpr Head kBaby4Head{402, 738, 122, 118, pal::skin};
constexpr Head kBaby5Head{396, 735, 126, 120, pal::skin};
constexpr Head kBaby6Head{392, 706, 120, 128, pal::skin};

// Origin at the picture's centre, y up.
void centredUp(const Pic& p);
// A rounded limb from (x1, y1) to (x2, y2), w wide, with a darker outline.
void limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Rgb c);
void drawHead(cairo_t* cr, const Head& h, bool ears = true);
void drawEyesOpen(cairo_t* cr, double cx, double cy, double spread, double r, Rgb iris = pal::hairBrown,
                  double look = 0);
// Closed eyes painted over skin patches large enough to hide open eyes below.
void drawEyesClosed(cairo_t* cr, double cx, double cy, double spread, double r, Rgb skin, bool squeeze);
void drawBrows(cairo_t* cr, double cx, double cy, double spread, double len, Rgb c, double tiltDeg);
void drawSmile(cairo_t* cr, double cx, double cy, double w, bool open);
void drawMouthO(cairo_t* cr, double cx, double cy, double w, double h);
void drawTear(cairo_t* cr, double cx, double cy, double s);
// The one baby of levels 4 to 6: its brown curl on top of the head (k scales
// it with the head), and a small hand of four fingers and a thumb pointing
// dirDeg (0 = right, 90 = up) from the palm's centre.
void drawBabyCurl(cairo_t* cr, const Head& h, double k = 1);
void drawBabyHand(cairo_t* cr, double x, double y, double r, double dirDeg);

enum class Outfit { Doctor, KidShorts, Gown, Mum, Grandpa, Nurse, Pyjama };
struct Person {
    double x, footY, height;  // centre x, feet, total height (design)
    Rgb skin = pal::skin;
    Rgb hair = pal::hairBrown;
    Outfit outfit = Outfit::KidShorts;
    bool face = true;  // eyes, brows and mouth drawn in
    bool eyes = true;  // eyes drawn (false: an overlay supplies them)
    bool longHair = false;
    bool legWound = false;
    bool sweat = false;
    bool capHair = true;       // false: the caller draws the hair over the head
    double headDx = 0;         // head offset from the body centre
    const Rgb* top = nullptr;  // clothes colours other than the outfit's own
    const Rgb* bottom = nullptr;
};
void drawPerson(cairo_t* cr, const Person& p);
// Where drawPerson puts the head and the torso.
struct PersonFrame {
    Head head;
    double shoulderY, hipY, torsoW;
};
PersonFrame personFrame(const Person& p);

// The patients of the six levels, for their portraits.
enum class Who { Boy, Girl, Mum, Grandpa, Newborn, Baby };
// A patient's head and shoulders in a round badge (picture space, y down);
// withBaby adds the baby in the mum's arms.
void patientPortrait(cairo_t* cr, Who who, double cx, double cy, double r, bool hurt, bool withBaby = false);

// ---- backgrounds ----
void drawRoom(const Pic& p, Rgb wall, Rgb floor, bool window, bool bed, bool sign = true);

// ---- tools (picture space, centred on (cx, cy), s = size factor) ----
void toolScrub(cairo_t* cr, double cx, double cy, double s, double angDeg);
void toolXray(cairo_t* cr, double cx, double cy, double s, double angDeg);
void toolSyringe(cairo_t* cr, double cx, double cy, double len, double angDeg, double fill, Rgb liquid);
void toolTowel(cairo_t* cr, double cx, double cy, double w, double h, bool folded);
void toolScalpel(cairo_t* cr, double cx, double cy, double s, double angDeg);
void toolScissors(cairo_t* cr, double cx, double cy, double s, double angDeg, double openDeg, Rgb handle);
void toolSwab(cairo_t* cr, double cx, double cy, double s, double angDeg);
void toolScanner(cairo_t* cr, double cx, double cy, double s, double angDeg);
void toolBpMachine(cairo_t* cr, double cx, double cy, double s);
void toolThermometer(cairo_t* cr, double cx, double cy, double s, double angDeg, double level);
void toolCream(cairo_t* cr, double cx, double cy, double s, double angDeg, Rgb cap);
void toolClamp(cairo_t* cr, double cx, double cy, double s, double angDeg, Rgb handle);
void toolBandageRoll(cairo_t* cr, double cx, double cy, double s);
void toolPlaster(cairo_t* cr, double cx, double cy, double w, double h, double angDeg);
void toolBottle(cairo_t* cr, double cx, double cy, double s, double angDeg, Rgb liquid);
void toolDrip(cairo_t* cr, double cx, double cy, double s);
void toolLaser(cairo_t* cr, double cx, double cy, double s);
void toolCamera(cairo_t* cr, double cx, double cy, double s);
void toolStethoscope(cairo_t* cr, double cx, double cy, double s);
void toolEcgPad(cairo_t* cr, double cx, double cy, double s);
void toolMask(cairo_t* cr, double cx, double cy, double s);
void toolDiaper(cairo_t* cr, double cx, double cy, double s);
void toolPump(cairo_t* cr, double cx, double cy, double s);
// A little T-shirt, picture space (y down), centred on (cx, cy), about 36·s wide.
void toolShirt(cairo_t* cr, double cx, double cy, double s, Rgb c);
void drawRing(cairo_t* cr, double cx, double cy, double r, Rgb c);
// The hand hints' gloved pointing hand, picture space: the finger tip at
// (tipX, tipY), pointing angleDeg clockwise from straight up, s times the
// hints' size (84 by 100).
void drawPointingHand(cairo_t* cr, double tipX, double tipY, double angleDeg, double s);
// A magnifying glass, picture space, its lens centred on (cx, cy).
void drawMagnifier(cairo_t* cr, double cx, double cy, double r);
void drawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb c);

// ---- buttons and panels (picture space) ----
void pillButton(const Pic& p, Rgb c, const std::string& label, double textSize);
void roundButton(const Pic& p, Rgb c);
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb c, double r = 34);
void tray(const Pic& p, Rgb c);

// ---- whole pictures drawn per scene group ----
void titleScreen(const std::string& name, const Pic& p);
void menuPicture(const std::string& name, const Pic& p);
void mapScreen(const Pic& p);
void doorPicture(const std::string& name, const Pic& p);
void dialogueText(const Pic& p, int level, int line);
void rewardPanel(const Pic& p, const std::string& title, int points, Rgb c, int icon, Who who);
void hudPicture(const std::string& name, const Pic& p);
void level1Picture(const std::string& name, const Pic& p);
void level2Picture(const std::string& name, const Pic& p);
void level3Picture(const std::string& name, const Pic& p);
void level4Picture(const std::string& name, const Pic& p);
void babyPicture(const std::string& name, const Pic& p);
void dressUpPicture(const std::string& name, const Pic& p);

}  // namespace assetgen
