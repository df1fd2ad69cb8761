#pragma once
// Level 4, first scene: a check-up in a fixed order. The blood-pressure
// machine and its eleven pumps, the ECG lead and its trace, the thermometer
// and its reading, the toti, then the oxygen mask and the clock's two turns.
// Only the machine is picked up from the tray; from the ECG on, the end of
// each step presets the next tool, and every move carries it to the finger.
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"
#include "levels/frame/PatientFace.h"

class Level_Scene_4 : public LevelSceneFrame {
public:
    Level_Scene_4() : LevelSceneFrame("Level_Scene_4") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Scene_4> create();
    bool init() override;

    void Monitor_Display();
    void Thrmo_Completed();
    void Tool4_Completed();
    void Clock_Method();
    void Clock_Method_2();
    void Clock_Remove();

    // Values of activeTool: the step, and what touch move drags in it.
    enum Step : int {
        kNothingHeld = 0,
        kMachineHeld = 1,
        kEcg = 2,
        kEcgTrace = 3,
        kThermometer = 3000,
        kReading = 400,
        kToti = 5000,
        kTotiApplied = 6000,
        kMask = 7000,
        kClock = 15236,
    };

    bool bpEnabled = false;
    int pumpReady = 0;
    int pumpPresses = 0;
    unsigned ecgSoundId = 0;
    int ecgSoundPlaying = 0;
    unsigned xraySoundId = 0;
    int xraySoundPlaying = 0;
    unsigned clockSoundId = 0;
    int clockSoundPlaying = 0;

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
    engine::Sprite* bpTool = nullptr;
    engine::Sprite* bpMachine = nullptr;
    engine::Sprite* ecgLead = nullptr;
    engine::Sprite* thermometerTool = nullptr;
    engine::Sprite* thermometer = nullptr;
    engine::Sprite* totiTool = nullptr;
    engine::Sprite* toti = nullptr;
    engine::Sprite* maskTool = nullptr;
    engine::Sprite* mask = nullptr;
    engine::Sprite* lampPipe = nullptr;
    engine::Sprite* lamp = nullptr;
    engine::Sprite* pumpMark = nullptr;
    engine::Sprite* meterBack = nullptr;
    engine::Sprite* meterFill = nullptr;
    engine::Sprite* meterOverlay = nullptr;
    engine::Sprite* hiddenTarget = nullptr;
    engine::Sprite* targetMark = nullptr;
    // Made during play.
    engine::Sprite* ecgMonitor = nullptr;
    engine::Sprite* thermometerReading = nullptr;
    engine::Sprite* clockBody = nullptr;
    engine::Sprite* clockFace = nullptr;
    engine::Sprite* clockFaceLate = nullptr;
    engine::Sprite* clockHand = nullptr;
    engine::Sprite* clockCap = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void pumpPressed();
    PatientFace face;
    void showRestingFace(bool eyeRestToo);
    void showReactingFace();
    void place(engine::Node* node, float x, float y);
    // One turn of the clock hand in 10 s, then the next step.
    void turnClockHand(void (Level_Scene_4::*then)());
    // A monitor picture that plays its frames once and stays on the last.
    engine::Sprite* addMonitor(const char* first, const char* pattern, int frames, const char* member);
};
