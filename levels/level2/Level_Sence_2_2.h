#pragma once
// Level 2, third scene: thirteen spots of three kinds, treated one at a time
// with the water pump, the laser and the cream; it leads straight on to the
// stitches, without a panel.
#include <array>
#include <memory>
#include <span>

#include "engine/NodeRef.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level_Sence_2_2 : public LevelSceneFrame {
public:
    Level_Sence_2_2() : LevelSceneFrame("Level_Sence_2_2") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Sence_2_2> create();
    bool init() override;

    // Each treating member is armed by touch move and arms its hide member.
    void Red_1() { red(1); }
    void Red_2() { red(2); }
    void Red_3() { red(3); }
    void Red_4() { red(4); }
    void Red_5() { red(5); }
    void Red_1_Hide() { redHide(1); }
    void Red_2_Hide() { redHide(2); }
    void Red_3_Hide() { redHide(3); }
    void Red_4_Hide() { redHide(4); }
    void Red_5_Hide() { redHide(5); }
    void Blue_1() { blue(1); }
    void Blue_2() { blue(2); }
    void Blue_3() { blue(3); }
    void Blue_4() { blue(4); }
    void Blue_1_Hide() { blueHide(1); }
    void Blue_2_Hide() { blueHide(2); }
    void Blue_3_Hide() { blueHide(3); }
    void Blue_4_Hide() { blueHide(4); }
    void Dark_1() { dark(1); }
    void Dark_2() { dark(2); }
    void Dark_3() { dark(3); }
    void Dark_4() { dark(4); }
    void Dark_1_Hide() { darkHide(1); }
    void Dark_2_Hide() { darkHide(2); }
    void Dark_3_Hide() { darkHide(3); }
    void Dark_4_Hide() { darkHide(4); }
    // Leads on once all four dark spots are treated; otherwise does nothing.
    void GoNext();
    using Member = void (Level_Sence_2_2::*)();

    bool pumpEnabled = false;
    bool laserEnabled = false;
    bool creamEnabled = false;
    int pumpHintDue = 0;
    int laserHintDue = 0;
    int creamHintDue = 0;
    bool darkDone1 = false;
    bool darkDone2 = false;
    bool darkDone3 = false;
    bool darkDone4 = false;

    engine::NodeRef<engine::Sprite> yellowSpot1;
    engine::NodeRef<engine::Sprite> yellowSpot2;
    engine::NodeRef<engine::Sprite> yellowSpot3;
    engine::NodeRef<engine::Sprite> yellowSpot4;
    engine::NodeRef<engine::Sprite> yellowSpot5;
    engine::NodeRef<engine::Sprite> blueSpot1;
    engine::NodeRef<engine::Sprite> blueSpot2;
    engine::NodeRef<engine::Sprite> blueSpot3;
    engine::NodeRef<engine::Sprite> blueSpot4;
    engine::NodeRef<engine::Sprite> darkSpot1;
    engine::NodeRef<engine::Sprite> darkSpot2;
    engine::NodeRef<engine::Sprite> darkSpot3;
    engine::NodeRef<engine::Sprite> darkSpot4;
    engine::NodeRef<engine::ParticleSystem> laserFlame;
    engine::NodeRef<engine::Sprite> creamDabOne;
    engine::NodeRef<engine::Sprite> creamDabTwo;
    engine::NodeRef<engine::Sprite> pumpTip;
    engine::NodeRef<engine::Sprite> laserTip;
    engine::NodeRef<engine::Sprite> creamTip;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> pumpTool;
    engine::NodeRef<engine::Sprite> pumpHeld;
    engine::NodeRef<engine::Sprite> laserTool;
    engine::NodeRef<engine::Sprite> creamTool;
    engine::NodeRef<engine::Sprite> creamHeld;
    engine::NodeRef<engine::Sprite> soiTool;
    engine::NodeRef<engine::Sprite> patiTool;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    void setOnlyEnabled(bool* flag);
    // Arms the treating member of every spot that the tip meets; meeting the
    // first spot of the kind ends the pick-up hint.
    void armTreatments(const engine::Node* tip, std::span<const engine::NodeRef<engine::Sprite>> spots,
                       const Member* treat, int& hintDue);
    void hideHints();
    void red(int n);
    void redHide(int n);
    void blue(int n);
    void blueHide(int n);
    void dark(int n);
    void darkHide(int n);
    // The touch hold of one treatment (family 0 pump, 1 laser, 2 cream).
    static unsigned holdOf(int family, int n) { return kSceneHold << (family * 5 + n); }

    std::array<engine::NodeRef<engine::Sprite>, 5> yellowSpots_{};
    std::array<engine::NodeRef<engine::Sprite>, 4> blueSpots_{};
    std::array<engine::NodeRef<engine::Sprite>, 4> darkSpots_{};
    std::array<bool*, 4> darkDone_{};
};
