#include "platform/common/Launch.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The folder of the running executable: SDL asks /proc/self/exe; argv0 is the fallback.
fs::path executableDir(const char* argv0) {
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        return dir;
    }
    if (argv0 && *argv0) {
        std::error_code ec;
        fs::path exe = fs::absolute(argv0, ec);
        if (!ec) return exe.parent_path();
    }
    return fs::current_path();
}

std::string knownScenes() {
    std::string out;
    for (const auto& name : engine::SceneRegistry::instance().names()) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out.empty() ? "(none)" : out;
}

}  // namespace

fs::path defaultAssetDir(const fs::path& executableDir) {
    const fs::path beside = executableDir / "assets";
    const fs::path installed = (executableDir / MYGAME_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed;
    return beside;
}

std::optional<std::string> assetFolder(const Options& opts, const char* argv0) {
    const fs::path dir = opts.assetsDir.empty() ? defaultAssetDir(executableDir(argv0)) : fs::path(opts.assetsDir);
    const std::string folder = dir.string();
    std::string problem;
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status)) {
        problem = "not found";
    } else if (!fs::is_directory(status)) {
        problem = "is not a folder";
    } else {
        fs::directory_iterator entries(dir, ec);
        if (ec)
            problem = "cannot be read: " + ec.message();
        else if (entries == fs::directory_iterator())
            problem = "is empty";
        else
            return folder;
    }
    std::fprintf(stderr, "mygame: asset folder %s %s\n", folder.c_str(), problem.c_str());
    return std::nullopt;
}

std::string demoRoute(const std::string& assetFolder) {
    return (fs::path(assetFolder).parent_path() / "demo" / "whole_game.steps").string();
}

void installHostMethods(engine::HostMethodTable& table, std::function<void()> onBack) {
    // What a phone's host would show has no counterpart here: a debug line
    // each, for whoever runs with --verbose.
    table.add(kHostClass, "showInterstitial", "()V",
              [] { engine::debug("host: a full-screen page between levels (none here)"); });
    table.add(kHostClass, "OpenMoreGame", "()V", [] { engine::debug("host: OpenMoreGame (no store here)"); });
    table.add(kHostClass, "openRateGame", "()V", [] { engine::debug("host: openRateGame (no store here)"); });
    table.add(kHostClass, "BackButtonClicked", "()V", [onBack = std::move(onBack)] {
        engine::debug("host: back key on the title screen");
        if (onBack) onBack();
    });
}

void keepLargeBlocksMapped() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool launchGame(const Options& opts, engine::Size frameSize, const char* argv0, int density) {
    keepLargeBlocksMapped();
    const std::optional<std::string> assets = assetFolder(opts, argv0);
    if (!assets) return false;
    engine::FileUtils::getInstance()->setSearchPaths({*assets});
    if (density > 0)
        engine::TextureCache::getInstance()->setDensity(density);
    else
        setPictureDensity(frameSize);

    // Headless runs must repeat exactly, so an absent seed is 1; the window
    // host passes its own time-based seed in opts.
    engine::seedRandom(opts.seed.value_or(1));

    auto& registry = engine::SceneRegistry::instance();
    if (!opts.scene.empty()) {
        if (!registry.has(opts.scene)) {
            std::fprintf(stderr, "unknown scene %s; known scenes: %s\n", opts.scene.c_str(), knownScenes().c_str());
            return false;
        }
    }
    registry.setStartOverride(opts.scene);

    // A host that set up no method table of its own gets the plain desktop one.
    if (!engine::HostMethods::get()) {
        static engine::HostMethodTable defaultTable;
        static bool installed = false;
        if (!installed) installHostMethods(defaultTable, {});
        installed = true;
        engine::HostMethods::set(&defaultTable);
    }

    // As on the phone: the library is loaded and creates the application,
    // which names its context attributes before the host makes the view;
    // launching then finds the view in place.
    game_native_start(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        std::fprintf(stderr, "the game library created no application object\n");
        return false;
    }
    app->initGLContextAttrs();
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createWithFrameSize("My Game", frameSize));
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the game failed to launch\n");
        return false;
    }
    if (!engine::Director::getInstance()->getRunningScene()) {
        std::fprintf(stderr, "the game started no scene\n");
        return false;
    }
    return true;
}

}  // namespace platform
