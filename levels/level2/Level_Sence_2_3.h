/*
 * Holds the state of a layer that goes through a stitching stage and a bandage stage. The touch
 * overrides arm the show members and bandage() by timer; each of those arms a hide member, which
 * updates the flags, the counter and the pictures for the next touch. Private arrays index the
 * named sprites by stitch, so that one body serves all four.
 */
#pragma once
// Level 2, fourth scene: four stitches down the wound with the needle holder,
// then the bandage slides over it.
#include <array>
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level_Sence_2_3 : public LevelSceneFrame {
public:
    Level_Sence_2_3() : LevelSceneFrame("Level_Sence_2_3") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Sence_2_3> create();
    bool init() override;

    // Each show member is armed by touch move and arms its hide member.
    void Strech_1_Show() { stitchShow(1); }
    void Strech_2_Show() { stitchShow(2); }
    void Strech_3_Show() { stitchShow(3); }
    void Strech_4_Show() { stitchShow(4); }
    void Strech_1_Hide() { stitchHide(1); }
    void Strech_2_Hide() { stitchHide(2); }
    void Strech_3_Hide() { stitchHide(3); }
    void Strech_4_Hide() { stitchHide(4); }
    // Armed when the dragged patiTool meets bandageRing; it arms bandage_Hide, which ends the
    // scene.
    void bandage();
    void bandage_Hide();

    bool soiEnabled = false;
    bool patiEnabled = false;
    // 1 until the first stitch starts; while it is 1, picking up soiTool points the hand at that
    // stitch.
    int soiHintDue = 0;
    // The last finished stitch, 0 to 3: stitch n from 2 on needs n - 1 here. The fourth stitch
    // sets it back to 0.
    int stitchCount = 0;

    engine::NodeRef<engine::Sprite> woundOne;
    engine::NodeRef<engine::Sprite> woundTwo;
    engine::NodeRef<engine::Sprite> woundThree;
    engine::NodeRef<engine::Sprite> woundFour;
    engine::NodeRef<engine::Sprite> woundFive;
    engine::NodeRef<engine::Sprite> stitchSpot1;
    engine::NodeRef<engine::Sprite> stitchSpot2;
    engine::NodeRef<engine::Sprite> stitchSpot3;
    engine::NodeRef<engine::Sprite> stitchSpot4;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> pumpTool;
    engine::NodeRef<engine::Sprite> laserTool;
    engine::NodeRef<engine::Sprite> creamTool;
    engine::NodeRef<engine::Sprite> soiTool;
    engine::NodeRef<engine::Sprite> patiTool;
    engine::NodeRef<engine::Sprite> bandageLaid;
    engine::NodeRef<engine::Sprite> bandageRing;
    // The needles and bandageSweep stay empty after init; each is made when its step plays.
    engine::NodeRef<engine::Sprite> stitchNeedle1;
    engine::NodeRef<engine::Sprite> stitchNeedle2;
    engine::NodeRef<engine::Sprite> stitchNeedle3;
    engine::NodeRef<engine::Sprite> stitchNeedle4;
    engine::NodeRef<engine::Sprite> bandageSweep;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    void stitchShow(int n);
    void stitchHide(int n);

    std::array<engine::NodeRef<engine::Sprite>, 5> wounds_{};
    std::array<engine::NodeRef<engine::Sprite>, 4> stitchSpots_{};
    // Points at the needle references themselves, so that stitchShow can fill them by index.
    std::array<engine::NodeRef<engine::Sprite>*, 4> needles_{};
};
