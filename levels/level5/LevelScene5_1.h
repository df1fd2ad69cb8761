#pragma once
// Level 5, first scene: the syringe, its needle and the medicine bottle are
// put together in three drags, then a tap gives the injection.
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/level5/Level5Scene.h"

class LevelScene5_1 : public Level5Scene {
public:
    LevelScene5_1() : Level5Scene("LevelScene5_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<LevelScene5_1> create();
    bool init() override;

    void BottalRotated();

    bool needleEnabled = false;
    bool bottleEnabled = false;
    bool injectEnabled = false;
    // The syringe on the tray can be picked up until it sits in its holder.
    bool syringeFitted = false;

    engine::Sprite* injectionTool = nullptr;
    engine::Sprite* needleTool = nullptr;
    engine::Sprite* needleToolHint = nullptr;
    engine::Sprite* bottleTool = nullptr;
    engine::Sprite* bottleToolHint = nullptr;
    engine::Sprite* injectionTray = nullptr;
    engine::Sprite* injectionHint = nullptr;
    engine::Sprite* injection = nullptr;
    engine::Sprite* needleHint = nullptr;
    engine::Sprite* needle = nullptr;
    engine::Sprite* bottleHint = nullptr;
    engine::Sprite* tapHint = nullptr;
    engine::Sprite* injectionSpot = nullptr;
    engine::Sprite* needleSpot = nullptr;
    engine::Sprite* bottleSpot = nullptr;
    engine::Sprite* injectionAnim = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    // The pour's own hold, apart from the tap's (kSceneHold).
    static constexpr unsigned kPourHold = kSceneHold << 1;
    void setOnlyEnabled(bool* flag);
};
