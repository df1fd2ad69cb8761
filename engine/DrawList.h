#pragma once
// One frame's draws as the renderer hands them over: batches of triangles
// for SDL_RenderGeometry, single turned copies for SDL_RenderCopyEx, and
// stamps the renderer blends into the frame itself; what was built, apart
// from drawing it (see Renderer::recordInto). Beside them, the sprites the
// frame is made of, as the scene drew them.
#include <SDL.h>

#include <vector>

#include "engine/Compositor.h"
#include "engine/Geometry.h"

namespace engine {

class Texture;

struct DrawList {
    struct Batch {
        enum class Kind { Triangles, TurnedCopy, Stamps };
        Kind kind = Kind::Triangles;
        SDL_Texture* texture = nullptr;             // null: untextured (fills)
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // the texture's, for this batch
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
        bool clipped = false;
        SDL_Rect clip{};
        // A turned copy: SDL_RenderCopyExF of `source` into `dest`, turned
        // `degrees` clockwise about its centre, flipped, tinted.
        SDL_Rect source{};
        SDL_FRect dest{};
        double degrees = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};
        // Stamps: stamps[firstStamp, firstStamp + stampCount), composited.
        int firstStamp = 0, stampCount = 0;
    };
    // A picture as the scene drew it: the part of it in its file's pixels
    // (origin top left), its corners in the frame's pixels (bottom left,
    // bottom right, top right, top left) and its tint.
    struct Sprite {
        const Texture* picture = nullptr;
        Rect source;
        SDL_FPoint corners[4]{};
        SDL_Color color{255, 255, 255, 255};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<Stamp> stamps;
    std::vector<Sprite> sprites;

    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        stamps.clear();
        sprites.clear();
    }
    // Quads drawn: those of the triangles, the turned copies and the stamps.
    size_t quads() const {
        size_t n = indices.size() / 6 + stamps.size();
        for (const Batch& b : batches) n += b.kind == Batch::Kind::TurnedCopy;
        return n;
    }
};

}  // namespace engine
