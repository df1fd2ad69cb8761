/*
 * Builds three particle effects as plist text and draws the two textures they use. build fills one
 * Emitter per effect, plist turns it into a complete XML document, and particleTable keeps the
 * results in a table made at first use and unchanged afterwards, so findParticles can hand out
 * pointers into it. The textures are tied to the effects by file name alone: the name in an
 * Emitter, the one listed by particleTextures and the one compared in drawParticleTexture have to
 * agree.
 */
#include "Particles.h"

#include <cairo.h>

#include <cmath>
#include <map>
#include <sstream>

#include "Gfx.h"

namespace assetgen {

namespace {

// build fills this by position, without field names. A field added or moved here must be matched
// in all three lists there, since many neighbours are doubles and a shifted list would still
// compile.
struct Emitter {
    std::string texture;
    int maxParticles;
    double duration, emissionRate;
    double life, lifeVar, angle, angleVar, speed, speedVar, gravityX, gravityY, sourceVarX, sourceVarY;
    double startSize, startSizeVar, finishSize, finishSizeVar, spinStart, spinStartVar, spinEnd, spinEndVar;
    double start[4], startVar[4], finish[4], finishVar[4];
    bool additive;
};

std::string plist(const Emitter& e) {
    std::ostringstream o;
    // The stream's default format keeps six significant digits, enough for values such as 0.15 or
    // 260. Keys go in unescaped, so they must be free of XML's special characters.
    auto real = [&](const char* k, double v) { o << "    <key>" << k << "</key><real>" << v << "</real>\n"; };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n";
    o << "    <key>textureFileName</key><string>" << e.texture << "</string>\n";
    o << "    <key>maxParticles</key><integer>" << e.maxParticles << "</integer>\n";
    real("duration", e.duration);
    real("emissionRate", e.emissionRate);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("sourcePositionVariancex", e.sourceVarX);
    real("sourcePositionVariancey", e.sourceVarY);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", e.finishSizeVar);
    real("rotationStart", e.spinStart);
    real("rotationStartVariance", e.spinStartVar);
    real("rotationEnd", e.spinEnd);
    real("rotationEndVariance", e.spinEndVar);
    const char* ch[] = {"Red", "Green", "Blue", "Alpha"};
    // The order of ch is the order of the colour arrays: element 3 of start is written as
    // startColorAlpha, which is 1 for the stars and fades to a finishColorAlpha of 0.
    for (int i = 0; i < 4; ++i) real((std::string("startColor") + ch[i]).c_str(), e.start[i]);
    for (int i = 0; i < 4; ++i) real((std::string("startColorVariance") + ch[i]).c_str(), e.startVar[i]);
    for (int i = 0; i < 4; ++i) real((std::string("finishColor") + ch[i]).c_str(), e.finish[i]);
    for (int i = 0; i < 4; ++i) real((std::string("finishColorVariance") + ch[i]).c_str(), e.finishVar[i]);
    o << "    <key>blendAdditive</key>" << (e.additive ? "<true/>" : "<false/>") << "\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

// maxParticles leaves room for what each effect can have alive: the stars emit 0.15 * 260 = 39 in
// all against 40, the shower has at most 26 * 1.5 = 39 at once against 60, the flame 120 * 0.52 =
// about 62 against 70. Check this again when a rate or lifetime is raised.
std::vector<ParticleEntry> build() {
    // A quick burst of spinning stars falling out of the spot: emission
    // stops after 0.15 s and the last star is gone by about 1.4 s.
    Emitter stars{"particle_star.png",
                  40,
                  0.15,
                  260,
                  0.9,
                  0.3,
                  90,
                  180,
                  260,
                  80,
                  0,
                  -320,
                  10,
                  10,
                  44,
                  12,
                  12,
                  6,
                  0,
                  180,
                  360,
                  180,
                  {1, 0.88, 0.3, 1},
                  {0, 0.12, 0.3, 0},
                  {1, 0.6, 0.9, 0},
                  {0, 0.2, 0.1, 0},
                  true};
    // Stars drifting down over the laughing baby for two seconds.
    Emitter shower{"particle_star.png",
                   60,
                   2.0,
                   26,
                   1.2,
                   0.3,
                   270,
                   50,
                   110,
                   40,
                   0,
                   -60,
                   220,
                   20,
                   40,
                   12,
                   18,
                   6,
                   0,
                   90,
                   180,
                   90,
                   {1, 0.8, 0.9, 1},
                   {0, 0.2, 0.1, 0},
                   {0.8, 0.9, 1, 0},
                   {0.2, 0.1, 0, 0},
                   true};
    // The laser's flame is moved in and out of view for the whole scene, so it
    // burns for ever; short-lived particles keep it small and cheap.
    Emitter flame{"particle_fire.png",
                  70,
                  -1,
                  120,
                  0.4,
                  0.12,
                  90,
                  14,
                  140,
                  40,
                  0,
                  60,
                  6,
                  4,
                  30,
                  8,
                  6,
                  3,
                  0,
                  0,
                  0,
                  0,
                  {0.35, 0.65, 1, 1},
                  {0.1, 0.1, 0, 0},
                  {0.15, 0.2, 1, 0},
                  {0, 0, 0, 0},
                  true};
    return {{"Stars.plist", plist(stars), "burst of stars, over in 1.4 s"},
            {"star.plist", plist(shower), "2 s shower of stars"},
            {"Bluw_Fire.plist", plist(flame), "blue flame that burns until the scene ends"}};
}

}  // namespace

const std::vector<ParticleEntry>& particleTable() {
    static const std::vector<ParticleEntry> t = build();
    return t;
}

// The match is exact and case-sensitive, and an unknown name gives nullptr.
const ParticleEntry* findParticles(const std::string& name) {
    for (const auto& p : particleTable())
        if (p.name == name) return &p;
    return nullptr;
}

const std::vector<ExtraPicture>& particleTextures() {
    static const std::vector<ExtraPicture> t = {{"particle_star.png", 64, 64}, {"particle_fire.png", 64, 64}};
    return t;
}

void drawParticleTexture(const std::string& name, void* ctx, int w, int h) {
    cairo_t* cr = static_cast<cairo_t*>(ctx);
    // White shapes: the particle colours tint them.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    // The fire is this glow alone, full at the centre; for the star it is a half-strength halo
    // behind the solid shape. Both reach zero alpha at w / 2, so the corners stay clear.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, name == "particle_fire.png" ? 1.0 : 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (name == "particle_star.png") {
        // A five-pointed star reaches farther above its centre than below. At size 64 the outer
        // radius is 29.4 and the low tips end 23.8 below the centre, so the shift of 2 leaves
        // margins of 4.6 above and 6.2 below.
        star(cr, w / 2.0, h / 2.0 + 2, w * 0.46, w * 0.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
}

}  // namespace assetgen
