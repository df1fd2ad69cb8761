#pragma once
#include <memory>

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// The title screen: doctor and patient with blinking eyes, the animated
// title, and the play, more-games, rate and sound buttons (plain sprites
// hit-tested on touch down).
class HelloWorld : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<HelloWorld> create();
    bool init() override;

    void Action_1();
    void SoundBtnClicked();
    void Click_Sound();

    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Vec2 touchPoint;
    engine::Size visibleSize;
    engine::Vec2 layoutScale;
    engine::NodeRef<engine::Sprite> background;
    engine::NodeRef<engine::Sprite> doctor;
    engine::NodeRef<engine::Sprite> patientBody;
    engine::NodeRef<engine::Sprite> water1;
    engine::NodeRef<engine::Sprite> water2;
    engine::NodeRef<engine::Sprite> doctorEyes;
    engine::NodeRef<engine::Sprite> patientEyes;
    engine::NodeRef<engine::Sprite> title1;
    engine::NodeRef<engine::Sprite> title2;
    engine::NodeRef<engine::Sprite> title3;
    engine::NodeRef<engine::Sprite> title4;
    engine::NodeRef<engine::Sprite> title5;
    engine::NodeRef<engine::Sprite> playButton;
    engine::NodeRef<engine::Sprite> moreButton;
    engine::NodeRef<engine::Sprite> rateButton;
    engine::NodeRef<engine::Sprite> soundButton;

private:
    void convertTouch(engine::Touch* touch);
    // Design position times the layout scale.
    engine::Vec2 design(float x, float y) const { return {x * layoutScale.x, y * layoutScale.y}; }
    // Adds a named sprite at a position and scale with the row's z.
    engine::Sprite* addSprite(const char* name, const char* file, engine::Vec2 pos, float scaleX, float scaleY, int z);
    // Shrinks to 0.9 of the layout scale and back: the buttons' press pulse.
    void pressPulse(engine::Sprite* button);
};
