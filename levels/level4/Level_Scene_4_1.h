#pragma once
// Level 4, second scene: the crying baby's navel cord. Two hand-scissors
// clamp it, the scissors cut it (the cut plays by itself and the cord falls
// away), the bandage turns the cry into a laugh, and the baby pad is laid and
// closed with three taps on its markers.
#include <memory>

#include "engine/NodeRef.h"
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

    engine::NodeRef<engine::Sprite> handPicture;
    engine::NodeRef<engine::Sprite> pad01;
    engine::NodeRef<engine::Sprite> pad02;
    engine::NodeRef<engine::Sprite> pad04;
    engine::NodeRef<engine::Sprite> pad09;
    engine::NodeRef<engine::Sprite> babyBody;
    engine::NodeRef<engine::Sprite> pad01b;
    engine::NodeRef<engine::Sprite> bandage;
    engine::NodeRef<engine::Sprite> pad03;
    engine::NodeRef<engine::Sprite> pad05;
    engine::NodeRef<engine::Sprite> pad08;
    engine::NodeRef<engine::Sprite> pad06;
    engine::NodeRef<engine::Sprite> pad07;
    engine::NodeRef<engine::Sprite> eyeOpen;
    engine::NodeRef<engine::Sprite> eyeCry;
    engine::NodeRef<engine::Sprite> eyebrow;
    engine::NodeRef<engine::Sprite> eyelash;
    engine::NodeRef<engine::Sprite> smile;
    engine::NodeRef<engine::Sprite> mouthCry;
    engine::NodeRef<engine::Sprite> tearLeft;
    engine::NodeRef<engine::Sprite> tearRight;
    engine::NodeRef<engine::Sprite> navel;
    engine::NodeRef<engine::Sprite> cord;
    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> handSciTool1;
    engine::NodeRef<engine::Sprite> handSci1;
    engine::NodeRef<engine::Sprite> handSciTool2;
    engine::NodeRef<engine::Sprite> handSci2;
    engine::NodeRef<engine::Sprite> scissorsTool;
    engine::NodeRef<engine::Sprite> scissorsOpen;
    engine::NodeRef<engine::Sprite> scissorsClosed;
    engine::NodeRef<engine::Sprite> bandageTool;
    engine::NodeRef<engine::Sprite> padTool;
    engine::NodeRef<engine::Sprite> handSci1Mark;
    engine::NodeRef<engine::Sprite> handSci2Mark;
    engine::NodeRef<engine::Sprite> cutMark;
    engine::NodeRef<engine::Sprite> navelMark;
    engine::NodeRef<engine::Sprite> padMark1;
    engine::NodeRef<engine::Sprite> padMark2;
    engine::NodeRef<engine::Sprite> padMark3;
    // Made by the cut.
    engine::NodeRef<engine::Sprite> cordFalling;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;

private:
    void setOnlyEnabled(bool* flag);
    void place(engine::Node* node, float x, float y);
    void showHandDown(float x, float y);
    void showHappyFace();
};
