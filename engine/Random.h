#pragma once
#include <cstdint>

namespace engine {

// The game's one random source: uniform 32-bit values, seedable for
// reproducible runs.
void seedRandom(uint32_t seed);
uint32_t random32();

}  // namespace engine
