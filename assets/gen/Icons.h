#pragma once
// The desktop's application icon, drawn from the title screen's cross badge
// and plaster, at the sizes of the hicolor icon theme, and the web app's.
#include <string>
#include <vector>

namespace assetgen {

// The pixel sizes the icon is made at.
const std::vector<int>& iconSizes();

// Writes DIR/<size>x<size>/apps/NAME.png for every size (the folders of an
// icon theme); throws std::runtime_error naming the file that failed.
void makeIcons(const std::string& dir, const std::string& name);

// Writes DIR/icon-192.png and icon-512.png, the icon for an installed web
// app, and icon-maskable-512.png, the same for the system to cut to its shape.
void makeWebIcons(const std::string& dir);

}  // namespace assetgen
