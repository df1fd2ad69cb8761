// The picture loader on any bytes: a file named like a game picture goes
// through the texture cache, which checks, decodes and sizes it.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::scratchFile("fuzz.png");
    fuzz::writeFile(path, data, size);
    auto* cache = engine::TextureCache::getInstance();
    cache->removeAll();
    auto texture = cache->addImage(path);
    // What decodes has the size it says, within the budget of 4096x4096 pixels.
    if (texture &&
        (texture->width() < 0 || texture->height() < 0 ||
         static_cast<uint64_t>(texture->width()) * static_cast<uint64_t>(texture->height()) > 4096ull * 4096ull))
        __builtin_trap();
    return 0;
}
