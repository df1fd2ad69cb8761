#pragma once
// Particle systems from plist files (key set documented in assets/particles.md).
// A system of finite duration whose emission has ended and whose particles are
// gone stops and draws nothing more. Then it leaves the tree when it was added
// as a node nobody holds (Node::addUnheld, the bursts made on every touch);
// any other stays where it is, since whoever made it may still move it.
// Such a burst is over within a few seconds whatever its file says (one
// warning for a file that would make it last longer).
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;

struct ParticleConfig {
    std::string textureFile;
    int maxParticles = 0;
    float duration = 0;  // emission time, -1 = forever
    float emissionRate = 0;  // particles per second (0 = maxParticles / lifespan)
    float lifespan = 1, lifespanVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 16, startSizeVariance = 0, finishSize = 16, finishSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
    float finishColor[4] = {1, 1, 1, 0}, finishColorVariance[4] = {0, 0, 0, 0};
    bool additive = false;
};

class ParticleSystem : public Node {
public:
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    // Parses a plist; false (and one warning) when missing or malformed.
    // create() parses each file once and keeps the result, good or bad.
    static bool loadConfig(const std::string& plistFile, ParticleConfig& out);
    // Forgets the files parsed so far (tests that rewrite them).
    static void clearCache();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // The size of the largest live particle, in the system's units (0 for none).
    float largestParticle() const;
    const ParticleConfig& config() const { return config_; }
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
    std::string getPictureName() const override { return plist_; }

private:
    struct Particle {
        Vec2 pos, dir;
        float life, total;
        float size, deltaSize;
        float rot, deltaRot;
        float color[4], deltaColor[4];
    };
    void emit();
    std::string plist_;
    ParticleConfig config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<SpriteQuad> quads_;  // the frame's, handed to the renderer at once
    float elapsed_ = 0, emitCounter_ = 0;
    bool active_ = false;
    std::minstd_rand rng_{12345};
};

}  // namespace engine
