#include "engine/NodeRef.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Links whose node has gone while handles still name it (a fault of whoever
// kept the handle); each leaves the list with its last holder.
std::vector<NodeLink*>& goneButHeld() {
    static std::vector<NodeLink*> links;
    return links;
}

}  // namespace

std::string NodeLink::describe() const {
    const std::string type = className(*type_);
    const std::string& name = node_ ? node_->getName() : name_;
    return name.empty() ? "a " + type : name + " (" + type + ")";
}

std::vector<std::string> NodeLink::heldAfterDestruction() {
    std::vector<std::string> out;
    for (const NodeLink* link : goneButHeld()) out.push_back(link->describe());
    return out;
}

void NodeLink::nodeDestroyed(const std::string& name) {
    node_ = nullptr;
    if (holders_ == 0) {
        delete this;
        return;
    }
    name_ = name;
    goneButHeld().push_back(this);
}

void NodeLink::forget() {
    std::erase(goneButHeld(), this);
    delete this;
}

void failNodeUse(const NodeLink* link, const std::type_info& handleType) {
    const std::string what = link ? link->describe() + " was used after it was destroyed"
                                  : "an empty handle to a " + className(handleType) + " was used";
    std::fprintf(stderr, "node handle: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
