#pragma once
// Level 5, third scene: the baby laughs under the stars for 5 s, then the
// level map.
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/level5/Level5Scene.h"

class LevelScene5_3 : public Level5Scene {
public:
    LevelScene5_3() : Level5Scene("LevelScene5_3") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<LevelScene5_3> create();
    bool init() override;

    // Called by the 5 s timer; leads to the level map.
    void goNext(engine::Node* sender = nullptr);

    engine::NodeRef<engine::Sprite> eyeOpen;
    engine::NodeRef<engine::Sprite> mouth;
};
