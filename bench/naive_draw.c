/* What a plain SDL program would do to draw the same frame: every picture
 * loaded with IMG_Load and made a texture as it comes, every sprite drawn
 * with its own SDL_RenderCopyEx, into SDL's software renderer on a surface of
 * a window's format (XRGB8888), as the benchmarks draw ours.
 *
 *   mygame_naive_draw SPRITES ASSET_DIR
 *
 * SPRITES: "frame W H", then one line a sprite (see exportHeaviest in
 * FrameCost.cpp). Prints "naive-us MEDIAN", the median main-thread CPU time
 * of 200 frames in microseconds (clear, every sprite, flush): on a shared
 * machine steadier than wall time. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kMaxSprites = 8192, kMaxPictures = 512, kFrames = 200 };

struct Sprite {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect dest;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color color;
};

static double threadCpuSeconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s SPRITES ASSET_DIR\n", argv[0]);
        return 2;
    }
    FILE* in = fopen(argv[1], "r");
    int w = 0, h = 0;
    if (!in || fscanf(in, "frame %d %d", &w, &h) != 2 || w <= 0 || h <= 0) {
        fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    if (SDL_Init(0) != 0) return 2;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : NULL;
    if (!renderer) {
        fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
        return 2;
    }
    static struct Sprite sprites[kMaxSprites];
    static char names[kMaxPictures][256];
    static SDL_Texture* pictures[kMaxPictures];
    int count = 0, loaded = 0;
    char file[256];
    float sx, sy, sw, sh, cx, cy, dw, dh;
    double angle;
    int flip, r, g, b, a;
    while (count < kMaxSprites && fscanf(in, "%255s %f %f %f %f %f %f %f %f %lf %d %d %d %d %d", file, &sx, &sy, &sw,
                                         &sh, &cx, &cy, &dw, &dh, &angle, &flip, &r, &g, &b, &a) == 15) {
        int k = 0;
        while (k < loaded && strcmp(names[k], file) != 0) ++k;
        if (k == loaded) {
            if (loaded == kMaxPictures) break;
            char path[1024];
            snprintf(path, sizeof path, "%s/%s", argv[2], file);
            SDL_Surface* s = IMG_Load(path);
            if (!s) {
                fprintf(stderr, "%s: %s\n", argv[0], IMG_GetError());
                return 2;
            }
            pictures[loaded] = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
            snprintf(names[loaded], sizeof names[loaded], "%s", file);
            ++loaded;
        }
        struct Sprite* p = &sprites[count++];
        p->texture = pictures[k];
        p->source = (SDL_Rect){(int)(sx + 0.5f), (int)(sy + 0.5f), (int)(sw + 0.5f), (int)(sh + 0.5f)};
        p->dest = (SDL_FRect){cx - dw / 2, cy - dh / 2, dw, dh};
        p->angle = angle;
        p->flip = flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        p->color = (SDL_Color){(Uint8)r, (Uint8)g, (Uint8)b, (Uint8)a};
    }
    fclose(in);
    if (count == 0) {
        fprintf(stderr, "%s: no sprites in %s\n", argv[0], argv[1]);
        return 2;
    }
    double took[kFrames];
    for (int f = 0; f < kFrames; ++f) {
        const double start = threadCpuSeconds();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const struct Sprite* p = &sprites[i];
            SDL_SetTextureColorMod(p->texture, p->color.r, p->color.g, p->color.b);
            SDL_SetTextureAlphaMod(p->texture, p->color.a);
            SDL_RenderCopyExF(renderer, p->texture, &p->source, &p->dest, p->angle, NULL, p->flip);
        }
        SDL_RenderFlush(renderer);
        took[f] = (threadCpuSeconds() - start) * 1e6;
    }
    qsort(took, kFrames, sizeof took[0], compare);
    printf("naive-us %.1f (%d sprites, %d pictures)\n", took[kFrames / 2], count, loaded);
    return 0;
}
