/*
 * Picks between SDL's accelerated and software renderers for one window, settling the matter
 * before a GL driver is loaded where it can. Environment variables are read first, then on Linux
 * the GPU's device nodes; if those leave room for acceleration, a renderer is made and its GL
 * context is asked who really draws. A software rasteriser found that way is given up for SDL's
 * own software renderer. The result's pointer is null when the software fallback cannot be created
 * either.
 */
#include "platform/desktop/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/common/Screen.h"

namespace platform {

bool isSoftwareGl(const std::string& glRenderer) {
    // The names match anywhere in the string and in either case, since drivers put other text
    // around them: "SwiftShader Device" becomes "swiftshader device" and is found. An empty string
    // gives false.
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool hasGpuDevice(const std::string& driDir) {
    std::error_code ec;
    // With the error code, a missing or unreadable folder yields an end iterator instead of an
    // exception, so the loop is skipped and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(driDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

namespace {

bool isSoftwareRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The GL_RENDERER string of a GL renderer's context, "" for any other renderer.
std::string glRendererOf(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // The prefix test takes in "opengl", "opengles" and "opengles2". Other drivers have no GL
    // context to ask.
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

ChosenRenderer software(SDL_Window* window) {
    // The window's surface straight from the windowing system, not through
    // a GL texture (which would load the GL driver after all).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // vsync stays false here.
    ChosenRenderer chosen;
    chosen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    chosen.software = chosen.renderer != nullptr;
    return chosen;
}

ChosenRenderer accelerated(SDL_Window* window) {
    ChosenRenderer chosen;
    chosen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A driver may refuse vsync, so the second try does without it.
    if (!chosen.renderer) chosen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    chosen.vsync = presentsWithVsync(chosen.renderer);
    // Read back from SDL because SDL_RENDER_DRIVER can name the software driver even on this path.
    chosen.software = isSoftwareRenderer(chosen.renderer);
    return chosen;
}

}  // namespace

ChosenRenderer chooseRenderer(SDL_Window* window) {
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) {
        ChosenRenderer chosen = accelerated(window);
        return chosen.renderer ? chosen : software(window);
    }
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all count as off.
    const bool softwareGlOnly = (forced && *forced && std::string(forced) != "0");
#ifdef __linux__
    if (softwareGlOnly || !hasGpuDevice("/dev/dri")) return software(window);
#else
    if (softwareGlOnly) return software(window);
#endif
    ChosenRenderer chosen = accelerated(window);
    if (chosen.renderer && isSoftwareGl(glRendererOf(chosen.renderer))) {
        // A window holds one renderer at a time, so the first must go before software() makes
        // another.
        SDL_DestroyRenderer(chosen.renderer);
        chosen = software(window);
    }
    return chosen.renderer ? chosen : software(window);
}

}  // namespace platform
