#pragma once
// The demo's gallery: one HTML page beside the screenshots, every picture in
// play order with its caption, grouped by level and by scene under headings
// in a player's words, a contents list linking to each level, and a long
// numbered series (the dress-up's) as one row of thumbnails. Plain HTML and
// relative links, so any browser opens it from disk.
#include <string>
#include <vector>

#include "platform/headless/ScriptRunner.h"

namespace platform {

// The level a scene belongs to: its door's number or the number in its class
// name (Level_Scene_Doors is door 1); 0 for the title screen and the map.
int levelOfScene(const std::string& sceneClass);

// The page's text for these shots.
std::string galleryHtml(const std::vector<ShotRecord>& shots);

// Writes DIR/index.html; false with `error` set when it cannot.
bool writeGallery(const std::string& dir, const std::vector<ShotRecord>& shots, std::string& error);

}  // namespace platform
