/*
 * Holds the state of a scene played one tool at a time: an enable flag for each tool, counters for
 * the injection step, and pointers to the sprites. Input arrives through the three touch
 * overrides. On construction every flag is false and every counter zero, so no tool is enabled
 * until later code turns one on.
 */
#pragma once
// Level 1, first scene: scrub the leg wound, x-ray it, place and press the
// injection, lay the towel, shine the lamp.
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"
#include "levels/frame/PatientFace.h"

class Level_Scene_1 : public LevelSceneFrame {
public:
    // The base class gets the class name as text, so a rename has to change both.
    Level_Scene_1() : LevelSceneFrame("Level_Scene_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Scene_1> create();
    bool init() override;

    void Leg_Action();
    void Leg_Action_Hide();

    bool scrubEnabled = false;
    bool xrayEnabled = false;
    bool injectionEnabled = false;
    bool towelEnabled = false;
    bool lightEnabled = false;
    int injectionReady = 0;
    int injectionPresses = 0;
    unsigned maskSoundId = 0;
    int maskSoundPlaying = 0;
    // Presses after the fifth are ignored.
    bool injectionFinished = false;

    // Sprite pointers start null and must be assigned before a handler uses them.
    engine::Sprite* body = nullptr;
    engine::Sprite* eyeBlink = nullptr;
    engine::Sprite* eyeRest = nullptr;
    engine::Sprite* eyeReact = nullptr;
    engine::Sprite* eyebrowRest = nullptr;
    engine::Sprite* eyebrowReact = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* lipsRest = nullptr;
    engine::Sprite* lipsReact = nullptr;
    engine::Sprite* wound = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* toolTray = nullptr;
    engine::Sprite* scrubTool = nullptr;
    engine::Sprite* xrayTool = nullptr;
    engine::Sprite* injectionTool = nullptr;
    engine::Sprite* injection = nullptr;
    engine::Sprite* towelTool = nullptr;
    engine::Sprite* lightTool = nullptr;
    engine::Sprite* injectionMark = nullptr;
    engine::Sprite* xrayOverlay = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    PatientFace face;
    // Takes the address of one of the enable flags, so those must stay separate bool members and
    // can't become bit-fields.
    void setOnlyEnabled(bool* flag);
};
