#pragma once
#include <cstdint>

// The global sound switch: 1 = on (at every launch), 0 = off. Every sound is
// started only while it is 1.
extern "C" int32_t MUSIC;
