#pragma once
// Level 3: listen to the heart, take blood and find the bad samples, spread
// the gel, scan the baby, then the ECG.
#include <array>
#include <memory>

#include "engine/Menu.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"
#include "levels/frame/PatientFace.h"

class Level_Scene_3 : public LevelSceneFrame {
public:
    Level_Scene_3() : LevelSceneFrame("Level_Scene_3") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Scene_3> create();
    bool init() override;

    void Heart_Show();
    void Heart_Hide();
    void Blood_Testing();
    void Blood_Wrost_1(engine::Ref* sender);
    void Blood_Wrost_2(engine::Ref* sender);
    void Blood_Wrost_3(engine::Ref* sender);
    void Remove_Blood();
    void Baby_Display();
    void Baby_Hide();

    bool stethoscopeEnabled = false;
    bool injectionEnabled = false;
    bool creamEnabled = false;
    bool cameraEnabled = false;
    bool ecgEnabled = false;
    int injectionReady = 0;
    int injectionPresses = 0;
    unsigned heartSoundId = 0;
    int heartSoundPlaying = 0;
    unsigned maskSoundId = 0;
    int maskSoundPlaying = 0;
    bool bloodFound1 = false;
    bool bloodFound2 = false;
    bool bloodFound3 = false;

    // Each step acts once: these remember the steps that already have.
    bool stethoscopePlacedOnce = false;  // met the ring; Heart_Show asked for
    bool injectionFinished = false;      // the fifth press is done
    bool creamReached = false;           // Remove_Blood has enabled the cream
    bool ecgFinished = false;            // Complete_Level asked for

    engine::NodeRef<engine::Sprite> body;
    engine::NodeRef<engine::Sprite> eyeBlink;
    engine::NodeRef<engine::Sprite> eyeRest;
    engine::NodeRef<engine::Sprite> eyeReact;
    engine::NodeRef<engine::Sprite> eyebrowRest;
    engine::NodeRef<engine::Sprite> eyebrowReact;
    engine::NodeRef<engine::Sprite> hair;
    engine::NodeRef<engine::Sprite> lipsRest;
    engine::NodeRef<engine::Sprite> lipsReact;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> stethoscopeTool;
    engine::NodeRef<engine::Sprite> stethoscopeHeld;
    engine::NodeRef<engine::Sprite> stethoscopePlaced;
    engine::NodeRef<engine::Sprite> injectionTool;
    engine::NodeRef<engine::Sprite> injection;
    engine::NodeRef<engine::Sprite> creamTool;
    engine::NodeRef<engine::Sprite> creamHeld;
    engine::NodeRef<engine::Sprite> gel;
    engine::NodeRef<engine::Sprite> cameraTool;
    engine::NodeRef<engine::Sprite> cameraHeld;
    engine::NodeRef<engine::Sprite> cameraPlaced;
    engine::NodeRef<engine::Sprite> ecgTool;
    engine::NodeRef<engine::Sprite> ecgHeld;
    engine::NodeRef<engine::Sprite> ecgPlaced;
    engine::NodeRef<engine::Sprite> stethoscopeMark;
    engine::NodeRef<engine::Sprite> injectionMark;
    engine::NodeRef<engine::Sprite> scanSpot;

    engine::NodeRef<engine::Sprite> heart;
    engine::NodeRef<engine::Sprite> babyBackground;
    engine::NodeRef<engine::Sprite> baby;

    engine::NodeRef<engine::Sprite> bloodBackground;
    std::array<engine::NodeRef<engine::Sprite>, 8> bloodSample{};
    engine::NodeRef<engine::Sprite> bloodPanel;
    engine::NodeRef<engine::Sprite> bloodAnswer1;
    engine::NodeRef<engine::Sprite> bloodAnswer2;
    engine::NodeRef<engine::Sprite> bloodAnswer3;
    engine::NodeRef<engine::MenuItemImage> bloodItem1;
    engine::NodeRef<engine::MenuItemImage> bloodItem2;
    engine::NodeRef<engine::MenuItemImage> bloodItem3;
    engine::NodeRef<engine::Menu> bloodMenu;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    // The blood test and the baby view can overlap (a late Remove_Blood), so
    // each holds the touch lock in its own name.
    static constexpr unsigned kBloodHold = kSceneHold;
    static constexpr unsigned kBabyHold = kSceneHold << 1;

    PatientFace face;
    void setOnlyEnabled(bool* flag);
    void hideHints();
    void pointDownAt(float x, float y);
    void pointRightAtSpot();
    void bloodFound(engine::Sprite* answer, bool& found, engine::MenuItemImage* item);
    engine::MenuItemImage* addBloodItem(engine::Menu* menu, const char* picture, engine::Vec2 designPos,
                                        const char* member, void (Level_Scene_3::*callback)(engine::Ref*));
};
