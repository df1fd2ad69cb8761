#pragma once
// Checks that a file really is what its extension says; used on overrides.
#include <string>

namespace assetgen {

// Empty when the file is a valid asset of the type its name implies,
// otherwise the reason it is not.
std::string checkAssetFile(const std::string& path, const std::string& name);

}  // namespace assetgen
