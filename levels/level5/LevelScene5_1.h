#pragma once
// Level 5, first scene: the syringe, its needle and the medicine bottle are
// put together in three drags, then a tap gives the injection.
#include <memory>

#include "engine/NodeRef.h"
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

    engine::NodeRef<engine::Sprite> injectionTool;
    engine::NodeRef<engine::Sprite> needleTool;
    engine::NodeRef<engine::Sprite> needleToolHint;
    engine::NodeRef<engine::Sprite> bottleTool;
    engine::NodeRef<engine::Sprite> bottleToolHint;
    engine::NodeRef<engine::Sprite> injectionTray;
    engine::NodeRef<engine::Sprite> injectionHint;
    engine::NodeRef<engine::Sprite> injection;
    engine::NodeRef<engine::Sprite> needleHint;
    engine::NodeRef<engine::Sprite> needle;
    engine::NodeRef<engine::Sprite> bottleHint;
    engine::NodeRef<engine::Sprite> tapHint;
    engine::NodeRef<engine::Sprite> injectionSpot;
    engine::NodeRef<engine::Sprite> needleSpot;
    engine::NodeRef<engine::Sprite> bottleSpot;
    engine::NodeRef<engine::Sprite> injectionAnim;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;

private:
    // The pour's own hold, apart from the tap's (kSceneHold).
    static constexpr unsigned kPourHold = kSceneHold << 1;
    void setOnlyEnabled(bool* flag);
};
