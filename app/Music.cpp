#include "app/Music.h"

// Sound starts on at every launch; nothing is saved between runs.
extern "C" {
int32_t MUSIC = 1;
}
