#pragma once
#include <array>
#include <memory>

#include "engine/Geometry.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

// The level map: a tall picture of a path with six level buttons in a
// vertical scroll view, and a home button. Asks the host for a full-screen ad
// each time it is created.
class Level_Screen : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Level_Screen> create();
    bool init() override;

    void Go_Check();
    void Level_Method_1();
    void Level_Method_2();
    void Level_Method_3();
    void Level_Method_4();
    void Level_Method_5();
    void Level_Method_6();
    void Home_Method();

    // Level button k (1..6) at its design position in the map's content.
    static engine::Vec2 levelButtonPosition(int k);
    // The wobble's rotate-to durations of button k (1..6), drawn at creation.
    const std::array<float, 2>& wobbleDurations(int k) const { return wobble[k - 1]; }

    engine::Vec2 touchPoint;
    engine::Size visibleSize;
    engine::Vec2 layoutScale;
    engine::NodeRef<engine::ui::ScrollView> scrollView;
    engine::NodeRef<engine::Sprite> mapPicture;
    engine::NodeRef<engine::ui::Button> homeButton;
    std::array<engine::NodeRef<engine::ui::Button>, 6> levelButtons{};
    int chosenLevel = 0;

private:
    // Press pulse on a level button, click sound, then the door scene is
    // made and faded to.
    void openDoorScene(int k, std::unique_ptr<engine::Scene> (*doorScene)());
    std::array<std::array<float, 2>, 6> wobble{};
};
