#pragma once
// What every benchmark needs: the game launched in this process the way the
// headless host launches it (quiet: no trace, logs or host chatter), a route
// of script steps played frame by frame, and SDL's software renderer drawing
// into an offscreen surface.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Host.h"
#include "engine/Renderer.h"
#include "platform/common/Script.h"
#include "platform/headless/ScriptRunner.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60;
inline constexpr engine::Size kFrame{768, 1024};

using Clock = std::chrono::steady_clock;
inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
// CPU time of the calling thread: what a frame cost the main thread, apart
// from the decoding workers and whatever else shares the machine.
double threadCpuSeconds();

// Where the build put the game's assets and the demo's route.
struct Paths {
    std::string assets;  // build/assets
    std::string demo;    // build/demo
};
const Paths& paths();

// The game, launched in this process.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Discards whatever ran before and starts the game on `scene` (the title
    // screen when empty), seed 1, at kFrame. False with a message on stderr.
    bool launch(const std::string& scene = {}, engine::Size frame = kFrame);

private:
    engine::HostMethodTable host_;
};

// Steps of a script file (demo/route/NAME.steps, demo/whole_game.steps) or
// of script text; exits the process with a message when they do not parse.
std::vector<platform::ScriptCommand> routeFile(const std::string& relativeToDemo);
std::vector<platform::ScriptCommand> routeText(const std::string& text);

// Plays steps one frame at a time: the input due before a frame, then the frame.
class RoutePlayer {
public:
    explicit RoutePlayer(std::vector<platform::ScriptCommand> steps);
    // False once the steps are over (or failed: see failed()).
    bool frame();
    bool failed() const { return runner_.failed(); }

private:
    platform::ScriptRunner runner_;
    long owed_ = 0;
};

// SDL's software renderer into a surface of the frame's size in a window's
// pixel format, with the engine's renderer on top (one for the whole run, as
// a host keeps it).
class SoftwareTarget {
public:
    SoftwareTarget();
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    engine::Renderer& renderer() { return *renderer_; }
    // The director's frame, drawn and rasterised (SDL's software renderer
    // draws each batch as it is handed over).
    void draw();
    // Draws until the pictures the scene reads ahead are up, as they are in
    // the game by the frames a benchmark times.
    void settle();
    // The director's frame, built into `list` and not drawn.
    void build(engine::DrawList& list);
    // The floor: a plain SDL loop over a built frame, one SDL_RenderGeometry a
    // batch of triangles, with the same rotated copies and the same blending
    // of particles into the frame as ours.
    void submit(const engine::DrawList& list);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

// What the running scene holds now.
struct Busyness {
    int nodes = 0;
    int actions = 0;
    int particles = 0;
    int quads = 0;  // of the built frame
    int score() const { return quads + actions + particles; }
};
Busyness busyness(const engine::DrawList& built);

// Resident memory of this process now and at its peak, in bytes.
long residentBytes();
long peakResidentBytes();

double median(std::vector<double> values);

}  // namespace bench
