#pragma once
// Particle effects in the engine's plist key set (see ../particles.md).
#include <string>
#include <vector>

namespace assetgen {

struct ParticleEntry {
    std::string name;
    std::string plist;  // the whole file
    std::string note;
};

const std::vector<ParticleEntry>& particleTable();
const ParticleEntry* findParticles(const std::string& name);

// Textures the effects use; drawn by the generator besides the manifest.
struct ExtraPicture {
    std::string name;
    int w, h;
};
const std::vector<ExtraPicture>& particleTextures();
void drawParticleTexture(const std::string& name, void* cairoContext, int w, int h);

}  // namespace assetgen
