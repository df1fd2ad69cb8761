#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <pugixml.hpp>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// One plist value: numbers (real or integer), strings and booleans.
struct PlistValue {
    enum Kind { Number, String, Bool } kind = Number;
    double number = 0;
    std::string text;
    bool flag = false;
};

bool readValue(const pugi::xml_node& node, PlistValue& out) {
    const std::string name = node.name();
    if (name == "real" || name == "integer") {
        out.kind = PlistValue::Number;
        // Text that is not a number reads as 0 here, not as an error.
        out.number = node.text().as_double();
    } else if (name == "string") {
        out.kind = PlistValue::String;
        out.text = node.text().get();
    } else if (name == "true" || name == "false") {
        out.kind = PlistValue::Bool;
        out.flag = name == "true";
    } else {
        return false;  // arrays, dicts, data: not part of our key set
    }
    return true;
}

// More live particles than this is a broken file, not an effect; reserving
// for it (or casting an out-of-range count to int) would be the crash.
constexpr double kMaxParticleCount = 100000;

constexpr size_t kMaxParticleFileBytes = 1u << 20;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A burst (a system made to leave when done, which nobody keeps) is over
// this long after it started, whatever its file says: one that emits for
// ever, or whose particles live for ever, would otherwise keep every burst
// of every touch. The game's own last 1.4 and 3.5 seconds.
constexpr float kMaxBurstSeconds = 5;

// And it holds at most this many particles of at most this size (design
// units) at once, so its frames cost at most about a millisecond and a half
// of blending on a phone's screen in software; the game's hold 40 and 60, of
// up to 56 units.
constexpr int kMaxBurstParticles = 100;
constexpr float kMaxBurstParticleSize = 64;

bool costsMoreThanABurst(const ParticleConfig& c) {
    return c.maxParticles > kMaxBurstParticles ||
           std::max(c.startSize + std::fabs(c.startSizeVariance), c.finishSize + std::fabs(c.finishSizeVariance)) >
               kMaxBurstParticleSize;
}

// The files whose bursts were made smaller, each warned about once.
std::set<std::string>& costlyBurstFiles() {
    static std::set<std::string> files;
    return files;
}

bool outlastsABurst(const ParticleConfig& c) {
    return c.duration < 0 || c.duration + c.lifespan + std::fabs(c.lifespanVariance) > kMaxBurstSeconds;
}

// The files whose bursts were cut short, each warned about once.
std::set<std::string>& longBurstFiles() {
    static std::set<std::string> files;
    return files;
}

}  // namespace

bool ParticleSystem::loadConfig(const std::string& plistFile, ParticleConfig& out) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        if (!FileUtils::getInstance()->isComing(plistFile)) warn("cannot find particle file %s", plistFile.c_str());
        return false;
    }
    // Our effects are a few kilobytes; a file past the limit (a huge texture
    // name, a wrong file) would cost its size several times over in the
    // parser. At most one byte more than the limit is read to tell.
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            warn("cannot read particle file %s", plistFile.c_str());
            return false;
        }
        text.resize(kMaxParticleFileBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
    }
    if (text.size() > kMaxParticleFileBytes) {
        warn("particle file %s is larger than %zu KiB", plistFile.c_str(), kMaxParticleFileBytes >> 10);
        return false;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        warn("particle file %s is not well-formed XML: %s", plistFile.c_str(), parsed.description());
        return false;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        warn("particle file %s is not a plist dictionary", plistFile.c_str());
        return false;
    }

    std::map<std::string, PlistValue> values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        PlistValue v;
        if (value && readValue(value, v)) values[key.text().get()] = v;
    }
    // A number beyond float range (or not finite) spoils the whole file: the
    // narrowing would be undefined, and an infinite lifespan never ends.
    std::string outOfRange;
    auto number = [&values, &outOfRange](const char* key, float& field) {
        auto it = values.find(key);
        if (it == values.end() || it->second.kind != PlistValue::Number) return;
        const double v = it->second.number;
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            if (outOfRange.empty()) outOfRange = key;
            return;
        }
        field = static_cast<float>(v);
    };
    if (!values.contains("maxParticles") || !values.contains("duration") ||
        values["maxParticles"].kind != PlistValue::Number || values["duration"].kind != PlistValue::Number) {
        warn("particle file %s lacks maxParticles or duration", plistFile.c_str());
        return false;
    }

    const double count = values["maxParticles"].number;
    if (!std::isfinite(count) || count > kMaxParticleCount) {
        warn("particle file %s asks for an unusable maxParticles (%g)", plistFile.c_str(), count);
        return false;
    }

    ParticleConfig c;
    if (auto it = values.find("textureFileName"); it != values.end() && it->second.kind == PlistValue::String)
        c.textureFile = it->second.text;
    c.maxParticles = static_cast<int>(std::max(0.0, count));
    number("duration", c.duration);
    number("emissionRate", c.emissionRate);
    number("particleLifespan", c.lifespan);
    number("particleLifespanVariance", c.lifespanVariance);
    number("angle", c.angle);
    number("angleVariance", c.angleVariance);
    number("speed", c.speed);
    number("speedVariance", c.speedVariance);
    number("gravityx", c.gravity.x);
    number("gravityy", c.gravity.y);
    number("sourcePositionVariancex", c.sourcePositionVariance.x);
    number("sourcePositionVariancey", c.sourcePositionVariance.y);
    number("startParticleSize", c.startSize);
    number("startParticleSizeVariance", c.startSizeVariance);
    number("finishParticleSize", c.finishSize);
    number("finishParticleSizeVariance", c.finishSizeVariance);
    number("rotationStart", c.startSpin);
    number("rotationStartVariance", c.startSpinVariance);
    number("rotationEnd", c.endSpin);
    number("rotationEndVariance", c.endSpinVariance);
    static const char* const channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        const std::string ch = channels[i];
        number(("startColor" + ch).c_str(), c.startColor[i]);
        number(("startColorVariance" + ch).c_str(), c.startColorVariance[i]);
        number(("finishColor" + ch).c_str(), c.finishColor[i]);
        number(("finishColorVariance" + ch).c_str(), c.finishColorVariance[i]);
    }
    if (auto it = values.find("blendAdditive"); it != values.end()) {
        if (it->second.kind == PlistValue::Bool) c.additive = it->second.flag;
        if (it->second.kind == PlistValue::Number) c.additive = it->second.number != 0;
    }
    if (!outOfRange.empty()) {
        warn("particle file %s has an unusable %s (%g)", plistFile.c_str(), outOfRange.c_str(),
             values[outOfRange].number);
        return false;
    }
    out = c;
    return true;
}

namespace {

// Each file is parsed once; a broken one is remembered too, so it warns once
// however many bursts ask for it.
std::map<std::string, std::optional<ParticleConfig>>& configCache() {
    static std::map<std::string, std::optional<ParticleConfig>> cache;
    return cache;
}

const ParticleConfig* cachedConfig(const std::string& plistFile) {
    auto& cache = configCache();
    auto it = cache.find(plistFile);
    if (it == cache.end()) {
        ParticleConfig c;
        std::optional<ParticleConfig> entry;
        if (ParticleSystem::loadConfig(plistFile, c))
            entry = c;
        else if (FileUtils::getInstance()->isComing(plistFile))
            return nullptr;  // read when it is there
        it = cache.emplace(plistFile, std::move(entry)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace

void ParticleSystem::clearCache() {
    configCache().clear();
    longBurstFiles().clear();
    costlyBurstFiles().clear();
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    std::unique_ptr<ParticleSystem> system(new ParticleSystem());
    system->plist_ = plistFile;
    const ParticleConfig* config = cachedConfig(plistFile);
    if (!config) return system;  // inactive: emits nothing, and stays
    system->config_ = *config;
    if (!system->config_.textureFile.empty())
        system->texture_ = TextureCache::getInstance()->fetch(system->config_.textureFile, Sampling::AsFile);
    system->active_ = true;
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!active_) return;
    scheduleUpdate();
    const ParticleConfig& c = config_;
    particles_.reserve(static_cast<size_t>(isUnheld() ? std::min(c.maxParticles, kMaxBurstParticles) : c.maxParticles));
    if (!isUnheld()) return;
    if (costsMoreThanABurst(c) && costlyBurstFiles().insert(plist_).second)
        warn("particle file %s makes bursts of %d particles of up to %g units; each holds at most %d of at most %g",
             plist_.c_str(), c.maxParticles,
             static_cast<double>(std::max(c.startSize + std::fabs(c.startSizeVariance),
                                          c.finishSize + std::fabs(c.finishSizeVariance))),
             kMaxBurstParticles, static_cast<double>(kMaxBurstParticleSize));
    if (!outlastsABurst(c) || !longBurstFiles().insert(plist_).second) return;
    char lasting[32] = "for ever";
    if (c.duration >= 0)
        std::snprintf(lasting, sizeof lasting, "%g s",
                      static_cast<double>(c.duration + c.lifespan + std::fabs(c.lifespanVariance)));
    warn("particle file %s makes bursts that would last %s; each ends after %g s", plist_.c_str(), lasting,
         static_cast<double>(kMaxBurstSeconds));
}

void ParticleSystem::emit() {
    // Uniform in [-1, 1], computed by hand so every platform draws the same.
    auto spread = [this] {
        const double u = static_cast<double>(rng_() - std::minstd_rand::min()) /
                         static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
        return static_cast<float>(u * 2 - 1);
    };
    const ParticleConfig& c = config_;
    Particle p{};
    p.pos = {c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread()};
    p.total = p.life = std::max(0.0f, c.lifespan + c.lifespanVariance * spread());
    const double radians = static_cast<double>(c.angle + c.angleVariance * spread()) * std::numbers::pi / 180.0;
    const float speed = c.speed + c.speedVariance * spread();
    p.dir = {static_cast<float>(std::cos(radians)) * speed, static_cast<float>(std::sin(radians)) * speed};
    const float life = p.life > 0 ? p.life : 1;  // a stillborn particle is dropped on its first step
    const float most = isUnheld() ? kMaxBurstParticleSize : std::numeric_limits<float>::max();
    p.size = std::clamp(c.startSize + c.startSizeVariance * spread(), 0.0f, most);
    const float endSize = std::clamp(c.finishSize + c.finishSizeVariance * spread(), 0.0f, most);
    p.deltaSize = (endSize - p.size) / life;
    p.rot = c.startSpin + c.startSpinVariance * spread();
    const float endRot = c.endSpin + c.endSpinVariance * spread();
    p.deltaRot = (endRot - p.rot) / life;
    for (int i = 0; i < 4; ++i) {
        p.color[i] = clamp01(c.startColor[i] + c.startColorVariance[i] * spread());
        const float end = clamp01(c.finishColor[i] + c.finishColorVariance[i] * spread());
        p.deltaColor[i] = (end - p.color[i]) / life;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!active_) {
        unscheduleUpdate();
        return;
    }
    const ParticleConfig& c = config_;
    const bool forever = c.duration < 0;
    const size_t cap =
        static_cast<size_t>(std::clamp(c.maxParticles, 0, isUnheld() ? kMaxBurstParticles : c.maxParticles));
    const bool timeUp = isUnheld() && elapsed_ >= kMaxBurstSeconds;
    if (timeUp) particles_.clear();

    // Emission runs for `duration` seconds; the last frame emits only for the
    // part of it that falls inside.
    const float emitTime = timeUp ? 0 : forever ? dt : std::clamp(c.duration - elapsed_, 0.0f, dt);
    if (emitTime > 0 && cap > 0) {
        const float rate =
            c.emissionRate > 0 ? c.emissionRate : static_cast<float>(c.maxParticles) / std::max(c.lifespan, 1e-3f);
        emitCounter_ += emitTime * rate;
        while (emitCounter_ >= 1 && particles_.size() < cap) {
            emit();
            emitCounter_ -= 1;
        }
        // A full system does not save up a burst for when slots free up.
        if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, 1.0f);
    }
    elapsed_ += dt;

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.dir = p.dir + c.gravity * dt;
        p.pos = p.pos + p.dir * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rot += p.deltaRot * dt;
        for (int k = 0; k < 4; ++k) p.color[k] = clamp01(p.color[k] + p.deltaColor[k] * dt);
        ++i;
    }

    const bool emitting = !timeUp && (forever || elapsed_ < c.duration);
    if (!emitting && particles_.empty()) {
        // A finished system draws nothing again. A burst nobody holds leaves
        // the scene, so they do not pile up (only such a node can leave).
        active_ = false;
        unscheduleUpdate();
        removeFromParentLater();
    }
}

float ParticleSystem::largestParticle() const {
    float largest = 0;
    for (const Particle& p : particles_) largest = std::max(largest, p.size);
    return largest;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (particles_.empty()) return;
    const bool textured = texture_ && !texture_->empty();
    const float w = textured ? texture_->getContentSize().width : 0;
    const float h = textured ? texture_->getContentSize().height : 0;
    const float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    quads_.clear();
    for (const Particle& p : particles_) {
        const Color3B color{static_cast<uint8_t>(std::lround(p.color[0] * 255)),
                            static_cast<uint8_t>(std::lround(p.color[1] * 255)),
                            static_cast<uint8_t>(std::lround(p.color[2] * 255))};
        const auto alpha = static_cast<uint8_t>(std::lround(p.color[3] * static_cast<float>(opacity)));
        if (alpha == 0 || p.size <= 0) continue;
        if (!textured) {
            const Vec2 centre = world.apply(p.pos);
            const float side = p.size * worldScale;
            renderer.fillRect(Rect(centre.x - side / 2, centre.y - side / 2, side, side), color, alpha);
            continue;
        }
        // translate(pos) * rotate(clockwise) * scale(size / width) * translate(-w/2, -h/2)
        const double radians = static_cast<double>(p.rot) * std::numbers::pi / 180.0;
        const float cosR = static_cast<float>(std::cos(radians));
        const float sinR = static_cast<float>(std::sin(radians));
        const float s = p.size / w;
        AffineTransform t;
        t.a = cosR * s;
        t.b = -sinR * s;
        t.c = sinR * s;
        t.d = cosR * s;
        t.tx = p.pos.x - (t.a * w / 2 + t.c * h / 2);
        t.ty = p.pos.y - (t.b * w / 2 + t.d * h / 2);
        quads_.push_back({world * t, color, alpha});
    }
    if (textured) renderer.drawSprites(*texture_, quads_);
}

}  // namespace engine
