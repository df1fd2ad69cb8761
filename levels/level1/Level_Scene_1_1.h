#pragma once
// Level 1, second scene: a small operation along the marked cut line (swab,
// cutter, two scissors, scanner).
#include <memory>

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

    engine::Sprite* cutLine = nullptr;
    engine::Sprite* spiritCoat = nullptr;
    engine::Sprite* bodyCut1 = nullptr;
    engine::Sprite* bodyCut2 = nullptr;
    engine::Sprite* toolTray = nullptr;
    engine::Sprite* swabTool = nullptr;
    engine::Sprite* cutterTool = nullptr;
    engine::Sprite* scissorsTool1 = nullptr;
    engine::Sprite* scissorsPlaced1 = nullptr;
    engine::Sprite* scissorsTool2 = nullptr;
    engine::Sprite* scissorsPlaced2 = nullptr;
    engine::Sprite* scannerTool = nullptr;
    engine::Sprite* scannerPlaced = nullptr;
    engine::Sprite* cutterStroke = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void setOnlyEnabled(bool* flag);
};
