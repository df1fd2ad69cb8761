/*
 * Declares a layer that walks the player through five tools, with its progress held in plain
 * members. The enable flags say which tool may be picked up, while the ready flags and press
 * counters track the two steps that go on after their tool has been placed. The touch overrides
 * read and change this state, and the sprite references are filled in by init.
 */
#pragma once
// Level 2, first scene: a check-up. Place and press the injection, measure the
// blood pressure with the pump, set the drip, scan the face, shine the lamp.
#include <memory>

#include "engine/NodeRef.h"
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

    // At most one of these five is true, because changes go through setOnlyEnabled.
    bool injectionEnabled = false;
    bool bpMachineEnabled = false;
    bool totiEnabled = false;
    bool scannerEnabled = false;
    bool lightEnabled = false;
    // Set to 1 when the injection meets its mark, and checked before a touch up counts as a press.
    int injectionReady = 0;
    int injectionPresses = 0;
    int bpMachineReady = 0;
    // Keeps counting past 11, where tapPump stops acting on it.
    int pumpPresses = 0;
    // Presses after the fifth are ignored: a repeated finish would enable the
    // bp machine again and leave the scene with no way forward.
    bool injectionFinished = false;

    engine::NodeRef<engine::Sprite> body;
    engine::NodeRef<engine::Sprite> eyeBlink;
    engine::NodeRef<engine::Sprite> eyeReact;
    engine::NodeRef<engine::Sprite> eyebrowRest;
    engine::NodeRef<engine::Sprite> eyebrowReact;
    engine::NodeRef<engine::Sprite> hair;
    engine::NodeRef<engine::Sprite> cumbal;
    engine::NodeRef<engine::Sprite> lipsRest;
    engine::NodeRef<engine::Sprite> lipsReact;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> injectionTool;
    engine::NodeRef<engine::Sprite> injection;
    engine::NodeRef<engine::Sprite> bpMachineTool;
    engine::NodeRef<engine::Sprite> bpMachine;
    engine::NodeRef<engine::Sprite> totiTool;
    engine::NodeRef<engine::Sprite> toti;
    engine::NodeRef<engine::Sprite> scannerTool;
    // The scanner has three sprites: the tray picture, this one under the finger, and the one left
    // on the patient.
    engine::NodeRef<engine::Sprite> scannerHeld;
    engine::NodeRef<engine::Sprite> scannerPlaced;
    engine::NodeRef<engine::Sprite> lightTool;
    engine::NodeRef<engine::Sprite> injectionMark;
    // The four spots are targets for meet(); they sit behind the background and are not seen.
    engine::NodeRef<engine::Sprite> bpSpot;
    engine::NodeRef<engine::Sprite> totiSpot;
    engine::NodeRef<engine::Sprite> scanSpot;
    engine::NodeRef<engine::Sprite> lightSpot;
    engine::NodeRef<engine::Sprite> meterBack;
    engine::NodeRef<engine::Sprite> meterColumn;
    engine::NodeRef<engine::Sprite> meterFront;
    engine::NodeRef<engine::Sprite> pumpMark;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    // Switches between the two sets of eye, eyebrow and lip sprites, so it is usable only after
    // init has created them.
    PatientFace face;
    void setOnlyEnabled(bool* flag);
    void pressInjection();
    void tapPump();
};
