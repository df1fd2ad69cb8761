/*
 * Declares a scene whose touch overrides drag four tools and whose public timer members finish the
 * steps that outlast a touch.
 */
#pragma once
// Level 2, second scene: an operation along the marked line (spirit swab,
// the cutter's sweep, two scissors that hold the cut wide).
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level_Sence_2_1 : public LevelSceneFrame {
public:
    Level_Sence_2_1() : LevelSceneFrame("Level_Sence_2_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Sence_2_1> create();
    bool init() override;

    // Run by timers: cut_move locks touches and arms cut_move_hide, which unlocks them, so the
    // first must not run without the second.
    void cut_move();
    void cut_move_hide();
    void cut_move_1();

    // At most one of the four flags is true; change them through setOnlyEnabled.
    bool spiritEnabled = false;
    bool cutterEnabled = false;
    bool scissorsOneEnabled = false;
    bool scissorsTwoEnabled = false;
    // Handed together to startLoop and stopLoop, so both work on the same swab sound.
    unsigned maskSoundId = 0;
    int maskSoundPlaying = 0;

    engine::Sprite* cutMark = nullptr;
    engine::Sprite* spiritLayer = nullptr;
    engine::Sprite* bodyCutOne = nullptr;
    engine::Sprite* bodyCutTwo = nullptr;
    engine::Sprite* toolTray = nullptr;
    engine::Sprite* spiritTool = nullptr;
    engine::Sprite* cutterTool = nullptr;
    engine::Sprite* scissorsOneTool = nullptr;
    engine::Sprite* scissorsOne = nullptr;
    engine::Sprite* scissorsTwoTool = nullptr;
    engine::Sprite* scissorsTwo = nullptr;
    // Null until cut_move creates it; cut_move_hide uses it unchecked.
    engine::Sprite* cutterSweep = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void setOnlyEnabled(bool* flag);
    void hideHints();
};
