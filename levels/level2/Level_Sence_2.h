#pragma once
// Level 2, first scene: a check-up. Place and press the injection, measure the
// blood pressure with the pump, set the drip, scan the face, shine the lamp.
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"
#include "levels/frame/PatientFace.h"

class Level_Sence_2 : public LevelSceneFrame {
public:
    Level_Sence_2() : LevelSceneFrame("Level_Sence_2") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Sence_2> create();
    bool init() override;

    bool injectionEnabled = false;
    bool bpMachineEnabled = false;
    bool totiEnabled = false;
    bool scannerEnabled = false;
    bool lightEnabled = false;
    int injectionReady = 0;
    int injectionPresses = 0;
    int bpMachineReady = 0;
    int pumpPresses = 0;
    // Presses after the fifth are ignored: a repeated finish would enable the
    // bp machine again and leave the scene with no way forward.
    bool injectionFinished = false;

    engine::Sprite* body = nullptr;
    engine::Sprite* eyeBlink = nullptr;
    engine::Sprite* eyeReact = nullptr;
    engine::Sprite* eyebrowRest = nullptr;
    engine::Sprite* eyebrowReact = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* cumbal = nullptr;
    engine::Sprite* lipsRest = nullptr;
    engine::Sprite* lipsReact = nullptr;
    engine::Sprite* toolTray = nullptr;
    engine::Sprite* injectionTool = nullptr;
    engine::Sprite* injection = nullptr;
    engine::Sprite* bpMachineTool = nullptr;
    engine::Sprite* bpMachine = nullptr;
    engine::Sprite* totiTool = nullptr;
    engine::Sprite* toti = nullptr;
    engine::Sprite* scannerTool = nullptr;
    engine::Sprite* scannerHeld = nullptr;
    engine::Sprite* scannerPlaced = nullptr;
    engine::Sprite* lightTool = nullptr;
    engine::Sprite* injectionMark = nullptr;
    engine::Sprite* bpSpot = nullptr;
    engine::Sprite* totiSpot = nullptr;
    engine::Sprite* scanSpot = nullptr;
    engine::Sprite* lightSpot = nullptr;
    engine::Sprite* meterBack = nullptr;
    engine::Sprite* meterColumn = nullptr;
    engine::Sprite* meterFront = nullptr;
    engine::Sprite* pumpMark = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    PatientFace face;
    void setOnlyEnabled(bool* flag);
    void pressInjection();
    void tapPump();
};
