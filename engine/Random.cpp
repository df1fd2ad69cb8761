/*
 * Hands out 32-bit numbers from one shared Mersenne Twister, which starts from seed 1 until
 * reseeded.
 */
#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 gen(1);
    return gen;
}
}  // namespace

void seedRandom(uint32_t seed) {
    generator().seed(seed);
}

uint32_t random32() {
    return static_cast<uint32_t>(generator()());
}

}  // namespace engine
