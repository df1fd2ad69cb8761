#pragma once
// Level 1, second scene: a small operation along the marked cut line (swab,
// cutter, two scissors, scanner).
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level_Scene_1_1 : public LevelSceneFrame {
public:
    Level_Scene_1_1() : LevelSceneFrame("Level_Scene_1_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Scene_1_1> create();
    bool init() override;

    void cut_move();
    void cut_move_hide();
    void cut_move_1();

    bool swabEnabled = false;
    bool cutterEnabled = false;
    bool scissors1Enabled = false;
    bool scissors2Enabled = false;
    bool scannerEnabled = false;
    unsigned maskSoundId = 0;
    int maskSoundPlaying = 0;
    // Each of these steps acts on its first contact only (a second cut would
    // leave a stray stroke, a second scanner contact a second panel).
    bool cutStarted = false;
    bool scannerDone = false;

    engine::NodeRef<engine::Sprite> cutLine;
    engine::NodeRef<engine::Sprite> spiritCoat;
    engine::NodeRef<engine::Sprite> bodyCut1;
    engine::NodeRef<engine::Sprite> bodyCut2;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> swabTool;
    engine::NodeRef<engine::Sprite> cutterTool;
    engine::NodeRef<engine::Sprite> scissorsTool1;
    engine::NodeRef<engine::Sprite> scissorsPlaced1;
    engine::NodeRef<engine::Sprite> scissorsTool2;
    engine::NodeRef<engine::Sprite> scissorsPlaced2;
    engine::NodeRef<engine::Sprite> scannerTool;
    engine::NodeRef<engine::Sprite> scannerPlaced;
    engine::NodeRef<engine::Sprite> cutterStroke;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    void setOnlyEnabled(bool* flag);
};
