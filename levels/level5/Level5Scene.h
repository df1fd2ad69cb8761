#pragma once
// What the three scenes of the crying baby share: the bobbing that every hint,
// tear and mouth of the level runs, and the crying baby on its tray.
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level5Scene : public LevelSceneFrame {
public:
    using LevelSceneFrame::LevelSceneFrame;

    engine::Sprite* toolTray = nullptr;
    engine::Sprite* babyBody = nullptr;
    engine::Sprite* tearLeft = nullptr;
    engine::Sprite* tearRight = nullptr;
    engine::Sprite* eyeCry = nullptr;
    engine::Sprite* cryingFace = nullptr;
    engine::Sprite* lips = nullptr;

protected:
    // A bounce on the spot, forever.
    static void bob(engine::Node* node, float duration, float height);
    // A picture that starts transparent: level 5 shows and hides its hints by opacity.
    engine::Sprite* addClear(const std::string& file, engine::Vec2 designPos, int z, const std::string& member);
    // The tray, the baby and its crying face with falling tears.
    void addCryingBaby();
};
