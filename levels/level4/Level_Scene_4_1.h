#pragma once
// Level 4, second scene: the crying baby's navel cord. Two hand-scissors
// clamp it, the scissors cut it (the cut plays by itself and the cord falls
// away), the bandage turns the cry into a laugh, and the baby pad is laid and
// closed with three taps on its markers.
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level_Scene_4_1 : public LevelSceneFrame {
public:
    Level_Scene_4_1() : LevelSceneFrame("Level_Scene_4_1") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Level_Scene_4_1> create();
    bool init() override;

    void Cut_Show_1();
    void Cut_Show_2();
    void Cut_Show_3();

    bool handSci1Enabled = false;
    bool handSci2Enabled = false;
    bool scissorsEnabled = false;
    bool bandageEnabled = false;
    bool padEnabled = false;
    int padStep = 0;
    // The cut is asked for once; later requests of the same drag are ignored.
    bool cutStarted = false;

    engine::Sprite* handPicture = nullptr;
    engine::Sprite* pad01 = nullptr;
    engine::Sprite* pad02 = nullptr;
    engine::Sprite* pad04 = nullptr;
    engine::Sprite* pad09 = nullptr;
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* pad01b = nullptr;
    engine::Sprite* bandage = nullptr;
    engine::Sprite* pad03 = nullptr;
    engine::Sprite* pad05 = nullptr;
    engine::Sprite* pad08 = nullptr;
    engine::Sprite* pad06 = nullptr;
    engine::Sprite* pad07 = nullptr;
    engine::Sprite* eyeOpen = nullptr;
    engine::Sprite* eyeCry = nullptr;
    engine::Sprite* eyebrow = nullptr;
    engine::Sprite* eyelash = nullptr;
    engine::Sprite* smile = nullptr;
    engine::Sprite* mouthCry = nullptr;
    engine::Sprite* tearLeft = nullptr;
    engine::Sprite* tearRight = nullptr;
    engine::Sprite* navel = nullptr;
    engine::Sprite* cord = nullptr;
    engine::Sprite* toolTray = nullptr;
    engine::Sprite* handSciTool1 = nullptr;
    engine::Sprite* handSci1 = nullptr;
    engine::Sprite* handSciTool2 = nullptr;
    engine::Sprite* handSci2 = nullptr;
    engine::Sprite* scissorsTool = nullptr;
    engine::Sprite* scissorsOpen = nullptr;
    engine::Sprite* scissorsClosed = nullptr;
    engine::Sprite* bandageTool = nullptr;
    engine::Sprite* padTool = nullptr;
    engine::Sprite* handSci1Mark = nullptr;
    engine::Sprite* handSci2Mark = nullptr;
    engine::Sprite* cutMark = nullptr;
    engine::Sprite* navelMark = nullptr;
    engine::Sprite* padMark1 = nullptr;
    engine::Sprite* padMark2 = nullptr;
    engine::Sprite* padMark3 = nullptr;
    // Made by the cut.
    engine::Sprite* cordFalling = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void setOnlyEnabled(bool* flag);
    void place(engine::Node* node, float x, float y);
    void showHandDown(float x, float y);
    void showHappyFace();
};
