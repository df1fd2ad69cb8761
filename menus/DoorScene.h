#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/Screen.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// What sets one level's door scene apart from the others.
struct DoorSceneRow {
    const char* scene;                 // class name of the door scene
    const char* patient;               // the level's patient picture
    std::array<const char*, 4> lines;  // the four dialogue pictures
    std::array<const char*, 4> voice;  // the four lines spoken, each as its picture shows
    int highlightedDoor;               // 1..4: which door_bg_0N.png shows when the talk ends
    int door;                          // 1..4: the door that opens
    const char* openPicture;           // that door's open picture
    const char* nextScene;             // class name of the level's first treatment scene
    float fade;                        // seconds of the fade into it
};

// The six rows, level 1 first.
const std::array<DoorSceneRow, 6>& doorSceneRows();

// The door scene in front of four doors: four lines of dialogue in two
// alternating bubbles, then the level's door lights up and opens on a touch.
class DoorScene : public engine::Layer {
public:
    explicit DoorScene(const DoorSceneRow& row) : row(row) {}
    bool init() override;

    void Action_1_1();
    void Action_1_2();
    void Action_1_3();
    void Action_1_4();

    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    const DoorSceneRow& getRow() const { return row; }

    engine::Vec2 touchPoint;
    engine::Size visibleSize;
    engine::Vec2 layoutScale;
    engine::NodeRef<engine::Sprite> background;
    std::array<engine::NodeRef<engine::Sprite>, 4> doors{};
    std::array<engine::NodeRef<engine::Sprite>, 4> doorHighlights{};
    engine::NodeRef<engine::Sprite> patient;
    engine::NodeRef<engine::Sprite> doctorFigure;
    engine::NodeRef<engine::Sprite> bubble1;
    engine::NodeRef<engine::Sprite> bubble2;
    std::array<engine::NodeRef<engine::Sprite>, 4> lines{};
    int doorReady = 0;
    unsigned lineVoice = 0;  // the effect id of the line last spoken, 0 when none was

protected:
    template <class T>
    static std::unique_ptr<engine::Scene> makeScene() {
        return sceneWithLayer<T>();
    }
    template <class T>
    static std::unique_ptr<T> makeLayer() {
        return createLayer<T>();
    }

private:
    void convertTouch(engine::Touch* touch);
    engine::Sprite* addSprite(const std::string& name, const char* file, engine::Vec2 pos, bool visible);
    // Shows line n (1..4) and hides the other three.
    void showOnlyLine(int n);
    // Speaks line n (1..4) while the sound is on.
    void sayLine(int n);

    const DoorSceneRow& row;
};
