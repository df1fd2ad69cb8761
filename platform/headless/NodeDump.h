#pragma once
// The `dump` command's view of a node tree, one line per node.
#include <string>
#include <vector>

#include "engine/Node.h"

namespace platform {

// "node DEPTH NAME picture=FILE pos=X,Y size=W,H scale=SX,SY rot=R z=Z
// visible=0|1 opacity=O"; '-' stands for an empty name or picture.
std::string dumpLine(const engine::Node& node, int depth);

// Lines for `root` (depth 0) and everything below it, in drawing order:
// children behind (z < 0), the node, then the children in front.
std::vector<std::string> dumpTree(const engine::Node& root);

}  // namespace platform
