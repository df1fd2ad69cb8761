/*
 * Declares the scene's layer, which adds its own steps and sprites to the shared frame. The touch
 * overrides drive the steps, with the enable flags and counters as their shared state, while two
 * timed methods carry the x-ray.
 */
#pragma once
// Level 1, first scene: scrub the leg wound, x-ray it, place and press the
// injection, lay the towel, shine the lamp.
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"
#include "levels/frame/PatientFace.h"

class Level_Scene_1 : public LevelSceneFrame {
public:
    // The name has to match the scene text of a row in the scene table.
    Level_Scene_1() : LevelSceneFrame("Level_Scene_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Scene_1> create();
    bool init() override;

    void Leg_Action();
    void Leg_Action_Hide();

    // At most one of these five flags is on at a time; setOnlyEnabled moves it along.
    bool scrubEnabled = false;
    bool xrayEnabled = false;
    bool injectionEnabled = false;
    bool towelEnabled = false;
    bool lightEnabled = false;
    // Becomes 1 when the injection reaches its mark, and from then on presses count.
    int injectionReady = 0;
    int injectionPresses = 0;
    // Sound id and playing state of the scrub's loop, passed together when it starts and stops.
    unsigned maskSoundId = 0;
    int maskSoundPlaying = 0;
    // Presses after the fifth are ignored.
    bool injectionFinished = false;

    engine::NodeRef<engine::Sprite> body;
    engine::NodeRef<engine::Sprite> eyeBlink;
    engine::NodeRef<engine::Sprite> eyeRest;
    engine::NodeRef<engine::Sprite> eyeReact;
    engine::NodeRef<engine::Sprite> eyebrowRest;
    engine::NodeRef<engine::Sprite> eyebrowReact;
    engine::NodeRef<engine::Sprite> hair;
    engine::NodeRef<engine::Sprite> lipsRest;
    engine::NodeRef<engine::Sprite> lipsReact;
    // Its opacity is the scrubbing progress, and its box is the contact target for four of the
    // tools.
    engine::NodeRef<engine::Sprite> wound;
    engine::NodeRef<engine::Sprite> towel;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> scrubTool;
    engine::NodeRef<engine::Sprite> xrayTool;
    engine::NodeRef<engine::Sprite> injectionTool;
    engine::NodeRef<engine::Sprite> injection;
    engine::NodeRef<engine::Sprite> towelTool;
    engine::NodeRef<engine::Sprite> lightTool;
    engine::NodeRef<engine::Sprite> injectionMark;
    // Empty until Leg_Action creates the overlay.
    engine::NodeRef<engine::Sprite> xrayOverlay;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    // Does nothing when activeTool is 0.
    void releaseActiveTool() override;

private:
    // Filled in init, once the face pictures exist.
    PatientFace face;
    void setOnlyEnabled(bool* flag);
};
