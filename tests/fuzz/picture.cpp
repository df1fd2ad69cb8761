// The picture loader on any bytes: a file named like a game picture goes
// through the texture cache, which checks and sizes it at once and has a
// worker decode its pixels; the target waits for them, so each input is
// decoded before the next.
#include <SDL.h>

#include <cstdint>

#include "FuzzSupport.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::scratchFile("fuzz.png");
    fuzz::writeFile(path, data, size);
    auto* cache = engine::TextureCache::getInstance();
    cache->clear();
    auto texture = cache->fetch(path);
    const bool drawable = !texture->empty();
    // A picture has the size it says, within the budget of 4096x4096 pixels;
    // one that draws has pixels for all of it.
    const uint64_t w = static_cast<uint64_t>(texture->width()), h = static_cast<uint64_t>(texture->height());
    if (texture->width() < 0 || texture->height() < 0 || w * h > 4096ull * 4096ull) __builtin_trap();
    if (drawable && (texture->surface()->w != texture->width() || texture->surface()->h != texture->height()))
        __builtin_trap();
    return 0;
}
