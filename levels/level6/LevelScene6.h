#pragma once
// Level 6: dress-up. Four wardrobe buttons each cycle one picture of the
// laughing baby through its series; the scene is left only through the popup.
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class LevelScene6 : public LevelSceneFrame {
public:
    LevelScene6() : LevelSceneFrame("LevelScene6") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<LevelScene6> create();
    bool init() override;

    void ChngTshirt();
    void ChngPent();
    void ChngSunglass();
    void ChngToy();

    // Number of the picture shown; 0 right after the series' last one.
    int shirtIndex = 0;
    int pantsIndex = 0;
    int glassesIndex = 0;
    int toyIndex = 0;

    engine::NodeRef<engine::Sprite> babyBody;
    engine::NodeRef<engine::Sprite> shirt;
    engine::NodeRef<engine::Sprite> pants;
    engine::NodeRef<engine::Sprite> babyFace;
    engine::NodeRef<engine::Sprite> babyEyebrows;
    engine::NodeRef<engine::Sprite> babyMouth;
    engine::NodeRef<engine::Sprite> babyEyes;
    engine::NodeRef<engine::Sprite> buttonPanel;
    engine::NodeRef<engine::Sprite> shirtButton;
    engine::NodeRef<engine::Sprite> pantsButton;
    engine::NodeRef<engine::Sprite> glassesButton;
    engine::NodeRef<engine::Sprite> toyButton;
    engine::NodeRef<engine::Sprite> glasses;
    engine::NodeRef<engine::Sprite> toy;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    // A picture whose design position has fractional digits: the product with
    // the layout scale is taken in double precision.
    engine::Sprite* addExactSprite(const char* file, double x, double y, const char* member);
    // Tap sound and press pulse of a wardrobe button.
    void pressButton(engine::Sprite* button);
    // One step of a series: a burst, then the next picture; `pattern` numbers
    // its pictures with two digits from 1 to `count`.
    void showNext(int& index, engine::Sprite* sprite, const char* pattern, int count);
};
