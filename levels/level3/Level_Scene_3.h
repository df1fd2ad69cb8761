#pragma once
// Level 3: listen to the heart, take blood and find the bad samples, spread
// the gel, scan the baby, then the ECG.
#include <array>
#include <memory>

#include "engine/Menu.h"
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

    engine::Sprite* body = nullptr;
    engine::Sprite* eyeBlink = nullptr;
    engine::Sprite* eyeRest = nullptr;
    engine::Sprite* eyeReact = nullptr;
    engine::Sprite* eyebrowRest = nullptr;
    engine::Sprite* eyebrowReact = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* lipsRest = nullptr;
    engine::Sprite* lipsReact = nullptr;
    engine::Sprite* toolTray = nullptr;
    engine::Sprite* stethoscopeTool = nullptr;
    engine::Sprite* stethoscopeHeld = nullptr;
    engine::Sprite* stethoscopePlaced = nullptr;
    engine::Sprite* injectionTool = nullptr;
    engine::Sprite* injection = nullptr;
    engine::Sprite* creamTool = nullptr;
    engine::Sprite* creamHeld = nullptr;
    engine::Sprite* gel = nullptr;
    engine::Sprite* cameraTool = nullptr;
    engine::Sprite* cameraHeld = nullptr;
    engine::Sprite* cameraPlaced = nullptr;
    engine::Sprite* ecgTool = nullptr;
    engine::Sprite* ecgHeld = nullptr;
    engine::Sprite* ecgPlaced = nullptr;
    engine::Sprite* stethoscopeMark = nullptr;
    engine::Sprite* injectionMark = nullptr;
    engine::Sprite* scanSpot = nullptr;

    engine::Sprite* heart = nullptr;
    engine::Sprite* babyBackground = nullptr;
    engine::Sprite* baby = nullptr;

    engine::Sprite* bloodBackground = nullptr;
    std::array<engine::Sprite*, 8> bloodSample{};
    engine::Sprite* bloodPanel = nullptr;
    engine::Sprite* bloodAnswer1 = nullptr;
    engine::Sprite* bloodAnswer2 = nullptr;
    engine::Sprite* bloodAnswer3 = nullptr;
    engine::MenuItemImage* bloodItem1 = nullptr;
    engine::MenuItemImage* bloodItem2 = nullptr;
    engine::MenuItemImage* bloodItem3 = nullptr;
    engine::Menu* bloodMenu = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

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
    // The touch-up branch of the held tool: home, shown, activeTool 0.
    void letGo();
    void bloodFound(engine::Sprite* answer, bool& found, engine::MenuItemImage* item);
    engine::MenuItemImage* addBloodItem(engine::Menu* menu, const char* picture, engine::Vec2 designPos,
                                        const char* member, void (Level_Scene_3::*callback)(engine::Ref*));
};
