#pragma once
// A patient's two expressions, resting and reacting: each is a set of face
// pictures that it shows while it hides the other's. The scenes keep the
// pictures in members of their own; this only switches them.
#include <initializer_list>
#include <vector>

#include "engine/Node.h"

struct PatientFace {
    std::vector<engine::Node*> resting;
    std::vector<engine::Node*> reacting;

    void showResting() const { show(resting, reacting); }
    void showReacting() const { show(reacting, resting); }

private:
    static void show(const std::vector<engine::Node*>& on, const std::vector<engine::Node*>& off) {
        for (engine::Node* n : on) n->setVisible(true);
        for (engine::Node* n : off) n->setVisible(false);
    }
};
