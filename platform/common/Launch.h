#pragma once
// What both hosts do to start the game: asset paths, the view, the host's
// static methods, the random seed, the start hook and the launch sequence.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Host.h"
#include "engine/TextureCache.h"
#include "platform/common/Options.h"

namespace platform {

// The host activity's class path and the four methods the game calls.
inline constexpr const char* kHostClass = "org/velmorin/cpp/AppActivity";

// Registers the desktop versions of the host methods: each call gives a
// debug line (engine::debug); the back key also calls onBack.
void installHostMethods(engine::HostMethodTable& table, std::function<void()> onBack);

// The asset folder when --assets is not given: "assets" beside the executable
// (a build tree) if it is there, else the folder an installed game keeps them
// in, MYGAME_INSTALLED_ASSETS relative to the executable's folder. Neither
// there: the first, so that the message names it.
std::filesystem::path defaultAssetDir(const std::filesystem::path& executableDir);

// The asset folder: opts.assetsDir, or defaultAssetDir. A missing, unreadable
// or empty folder (or a file) is a bad command line: nullopt, and a line on
// stderr that says so.
std::optional<std::string> assetFolder(const Options& opts, const char* argv0);

// The demo's route, which lies beside the asset folder (in a build tree and
// as installed): DIR/../demo/whole_game.steps.
std::string demoRoute(const std::string& assetFolder);

// Pictures come and go with their scenes in blocks of megabytes. Once one
// such block is freed, glibc's malloc raises the size it maps blocks from
// and keeps every later one in its heap, where freed memory stays with the
// process (some 50 MB after a playthrough): a fixed threshold gives them
// back. launchGame does this; it does nothing elsewhere than glibc.
void keepLargeBlocksMapped();

// From now on pictures are read for a frame of `frameSize` pixels: resampled
// to the pixels the frame has for a unit of the game's 768x1024 design across
// and down (GameApp gives the view that design and the scenes stretch it
// across). A host whose frame changes size calls it again, for the scenes
// to come.
inline void setPictureScale(engine::Size frameSize) {
    engine::TextureCache::getInstance()->setScreenScale(frameSize.width / 768, frameSize.height / 1024);
}

// From now on pictures are read at the density for a frame of `frameSize`
// pixels, the lowest at most a sixth short of the larger of its two scales
// (see setPictureScale), and resampled for it. launchGame does this first;
// a host that launches the application itself calls it before.
inline void setPictureDensity(engine::Size frameSize) {
    const float scale = std::max(frameSize.width / 768, frameSize.height / 1024);
    engine::TextureCache::getInstance()->setDensity(engine::pictureDensityFor(scale));
    setPictureScale(frameSize);
}

// Sets the picture density, search paths (assetFolder), the
// view of `frameSize` pixels, the seed, the --scene override; runs the native
// start hook and the application's launch. False (with a message on stderr)
// when the asset folder is unusable, the start scene is unknown or launching fails.
// `density`: that of the only picture files the host has (the browser's page
// fetches one density's), in place of the frame's.
bool launchGame(const Options& opts, engine::Size frameSize, const char* argv0, int density = 0);

}  // namespace platform
