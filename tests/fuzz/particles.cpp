// The particle file loader on any bytes, read from a file the way the game
// reads "Stars.plist"; a file that loads becomes a burst that runs its course.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::scratchFile("fuzz.plist");
    fuzz::writeFile(path, data, size);
    engine::ParticleSystem::clearCache();
    engine::ParticleConfig config;
    if (!engine::ParticleSystem::loadConfig(path, config)) return 0;
    auto system = engine::ParticleSystem::create(path);
    // Two seconds of frames: emission, motion, colour and size over a life.
    for (int frame = 0; system && frame < 120; ++frame) system->update(1.0f / 60);
    return 0;
}
