#pragma once
// One frame's batches as the renderer hands them to SDL: what was built,
// apart from drawing it (see Renderer::recordInto).
#include <SDL.h>

#include <vector>

namespace engine {

struct DrawList {
    struct Batch {
        SDL_Texture* texture = nullptr;  // null: untextured (fills)
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // the texture's, for this batch
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
        bool clipped = false;
        SDL_Rect clip{};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;

    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    size_t quads() const { return indices.size() / 6; }
};

}  // namespace engine
