#pragma once
// Level 4, first scene: a check-up in a fixed order. The blood-pressure
// machine and its eleven pumps, the ECG lead and its trace, the thermometer
// and its reading, the toti, then the oxygen mask and the clock's two turns.
// Only the machine is picked up from the tray; from the ECG on, the end of
// each step presets the next tool, and every move carries it to the finger.
#include <memory>

#include "engine/NodeRef.h"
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
    bool isToolCode(int code) const override;

    bool bpEnabled = false;
    int pumpReady = 0;
    int pumpPresses = 0;
    unsigned ecgSoundId = 0;
    int ecgSoundPlaying = 0;
    unsigned xraySoundId = 0;
    int xraySoundPlaying = 0;
    unsigned clockSoundId = 0;
    int clockSoundPlaying = 0;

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
    engine::NodeRef<engine::Sprite> bpTool;
    engine::NodeRef<engine::Sprite> bpMachine;
    engine::NodeRef<engine::Sprite> ecgLead;
    engine::NodeRef<engine::Sprite> thermometerTool;
    engine::NodeRef<engine::Sprite> thermometer;
    engine::NodeRef<engine::Sprite> totiTool;
    engine::NodeRef<engine::Sprite> toti;
    engine::NodeRef<engine::Sprite> maskTool;
    engine::NodeRef<engine::Sprite> mask;
    engine::NodeRef<engine::Sprite> lampPipe;
    engine::NodeRef<engine::Sprite> lamp;
    engine::NodeRef<engine::Sprite> pumpMark;
    engine::NodeRef<engine::Sprite> meterBack;
    engine::NodeRef<engine::Sprite> meterFill;
    engine::NodeRef<engine::Sprite> meterOverlay;
    engine::NodeRef<engine::Sprite> hiddenTarget;
    engine::NodeRef<engine::Sprite> targetMark;
    // Made during play.
    engine::NodeRef<engine::Sprite> ecgMonitor;
    engine::NodeRef<engine::Sprite> thermometerReading;
    engine::NodeRef<engine::Sprite> clockBody;
    engine::NodeRef<engine::Sprite> clockFace;
    engine::NodeRef<engine::Sprite> clockFaceLate;
    engine::NodeRef<engine::Sprite> clockHand;
    engine::NodeRef<engine::Sprite> clockCap;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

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
