#include "platform/headless/DecodeSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace platform {

int decodeSound(const char* file, const char* out) {
    // The chunk is converted to the opened format; no sound is played. The
    // browser build has no threads for the dummy driver: it opens its own,
    // which under node needs a stand-in for the page's audio context.
#ifndef __EMSCRIPTEN__
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        std::fprintf(stderr, "mygame: no audio to decode with: %s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    if (Mix_Chunk* chunk = Mix_LoadWAV(file)) {
        if (FILE* f = std::fopen(out, "wb")) {
            const bool written = std::fwrite(chunk->abuf, 1, chunk->alen, f) == chunk->alen;
            if (std::fclose(f) == 0 && written) status = 0;
        }
        if (status != 0) std::fprintf(stderr, "mygame: cannot write %s\n", out);
        Mix_FreeChunk(chunk);
    } else {
        std::fprintf(stderr, "mygame: %s does not decode: %s\n", file, Mix_GetError());
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return status;
}

}  // namespace platform
