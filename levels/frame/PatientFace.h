#pragma once
// A patient's two expressions, resting and reacting: each is a set of face
// pictures that it shows while it hides the other's. The scenes keep the
// pictures in members of their own; this only switches them.
#include <vector>

#include "engine/NodeRef.h"

struct PatientFace {
    std::vector<engine::NodeRef<engine::Node>> resting;
    std::vector<engine::NodeRef<engine::Node>> reacting;

    void showResting() const { show(resting, reacting); }
    void showReacting() const { show(reacting, resting); }

private:
    using Pictures = std::vector<engine::NodeRef<engine::Node>>;
    static void show(const Pictures& on, const Pictures& off) {
        for (const auto& n : on) n->setVisible(true);
        for (const auto& n : off) n->setVisible(false);
    }
};
