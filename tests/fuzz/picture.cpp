// The picture loader on any bytes: a file named like a game picture goes
// through the texture cache, which checks and sizes it at once and has a
// worker decode its pixels; the target waits for them, so each input is
// decoded before the next. Once a renderer holds it and its pixels are let
// go, the file is changed (its header's width and height swapped, checksum
// and all) and read again for a second renderer, as after a lost device.
#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {

// A picture has the size it says, within the budget of 4096x4096 pixels;
// one that draws keeps a part of its sampled size, and pixels for all of
// that part.
void checkPicture(engine::Texture& texture) {
    const uint64_t w = static_cast<uint64_t>(texture.width()), h = static_cast<uint64_t>(texture.height());
    if (texture.width() < 0 || texture.height() < 0 || w * h > 4096ull * 4096ull) __builtin_trap();
    if (texture.empty()) return;
    const engine::PixelRect kept = texture.kept();
    if (kept.x < 0 || kept.y < 0 || kept.w < 0 || kept.h < 0 || kept.x + kept.w > texture.sampledWidth() ||
        kept.y + kept.h > texture.sampledHeight())
        __builtin_trap();
    SDL_Surface* pixels = texture.surface();
    if (pixels && (pixels->w != kept.w || pixels->h != kept.h)) __builtin_trap();
}

// The input with the header's width and height swapped, when it has a header where a PNG's is.
std::vector<uint8_t> turned(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (size < 33) return bytes;
    for (int i = 0; i < 4; ++i) std::swap(bytes[16 + i], bytes[20 + i]);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::scratchFile("fuzz.png");
    fuzz::writeFile(path, data, size);
    auto* cache = engine::TextureCache::getInstance();
    cache->clear();
    auto texture = cache->fetch(path);
    checkPicture(*texture);
    static SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    static SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!sdl) return 0;
    {
        engine::Renderer first(sdl, 1, 8);
        first.textures().copyOf(*texture);
    }
    const std::vector<uint8_t> changed = turned(data, size);
    fuzz::writeFile(path, changed.data(), changed.size());
    engine::Renderer second(sdl, 1, 8);
    second.textures().copyOf(*texture);
    checkPicture(*texture);
    return 0;
}
