/*
 * Declares a layer whose four tool steps share one target and one set of enable flags. Touch
 * handlers start the steps, while the public cut members are timer callbacks that finish them.
 */
#pragma once
// Level 2, second scene: an operation along the marked line (spirit swab,
// the cutter's sweep, two scissors that hold the cut wide).
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level_Sence_2_1 : public LevelSceneFrame {
public:
    Level_Sence_2_1() : LevelSceneFrame("Level_Sence_2_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Sence_2_1> create();
    bool init() override;

    // Runs half a second after the cutter's last contact and schedules cut_move_hide, which must
    // follow to release the touch lock.
    void cut_move();
    void cut_move_hide();
    // The final callback; it locks touches and does not unlock them.
    void cut_move_1();

    // No more than one of the four is true; setOnlyEnabled keeps it so.
    bool spiritEnabled = false;
    bool cutterEnabled = false;
    bool scissorsOneEnabled = false;
    bool scissorsTwoEnabled = false;
    unsigned maskSoundId = 0;
    int maskSoundPlaying = 0;

    // Target of all four tools, even after it is hidden.
    engine::NodeRef<engine::Sprite> cutMark;
    engine::NodeRef<engine::Sprite> spiritLayer;
    engine::NodeRef<engine::Sprite> bodyCutOne;
    engine::NodeRef<engine::Sprite> bodyCutTwo;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> spiritTool;
    engine::NodeRef<engine::Sprite> cutterTool;
    engine::NodeRef<engine::Sprite> scissorsOneTool;
    engine::NodeRef<engine::Sprite> scissorsOne;
    engine::NodeRef<engine::Sprite> scissorsTwoTool;
    engine::NodeRef<engine::Sprite> scissorsTwo;
    // Empty until cut_move creates it; init does not set it.
    engine::NodeRef<engine::Sprite> cutterSweep;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    void setOnlyEnabled(bool* flag);
    void hideHints();
};
