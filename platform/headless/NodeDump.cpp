/*
 * Turns a node tree into text lines, one per node, in the order the nodes are drawn. dumpTree
 * starts a recursive walk at depth 0. The walk places each node's line between its children behind
 * and its children in front, and dumpLine formats that line from the node's getters.
 */
#include "platform/headless/NodeDump.h"

#include <cstdio>

namespace platform {

namespace {

// Spaces would split a dump line's fields; names and pictures never need them.
std::string field(const std::string& text) {
    if (text.empty()) return "-";
    std::string out = text;
    for (char& c : out)
        if (c == ' ' || c == '\t' || c == '\n') c = '_';
    return out;
}

// Relies on sortedChildren() giving ascending z, since the first loop stops at the first child
// that is not negative and the second goes on from there. Children with z -1, 0 and 2 give the -1
// subtree, this node, then the 0 and 2 subtrees.
void collect(const engine::Node& node, int depth, std::vector<std::string>& out) {
    const std::vector<engine::Node*> kids = node.sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(*kids[i], depth + 1, out);
    out.push_back(dumpLine(node, depth));
    for (; i < kids.size(); ++i) collect(*kids[i], depth + 1, out);
}

}  // namespace

std::string dumpLine(const engine::Node& node, int depth) {
    const engine::Vec2 pos = node.getPosition();
    const engine::Size size = node.getContentSize();
    char buf[512];
    std::snprintf(buf, sizeof buf, " pos=%g,%g size=%g,%g scale=%g,%g rot=%g z=%d visible=%d opacity=%d",
                  static_cast<double>(pos.x), static_cast<double>(pos.y), static_cast<double>(size.width),
                  static_cast<double>(size.height), static_cast<double>(node.getScaleX()),
                  static_cast<double>(node.getScaleY()), static_cast<double>(node.getRotation()), node.getLocalZOrder(),
                  node.isVisible() ? 1 : 0, static_cast<int>(node.getOpacity()));
    // Name and picture are joined outside buf, so a long one cannot be cut off by its fixed size.
    return "node " + std::to_string(depth) + " " + field(node.getName()) + " picture=" + field(node.getPictureName()) +
           buf;
}

std::vector<std::string> dumpTree(const engine::Node& root) {
    std::vector<std::string> out;
    collect(root, 0, out);
    return out;
}

}  // namespace platform
