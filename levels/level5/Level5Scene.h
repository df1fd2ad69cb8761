#pragma once
// What the three scenes of the crying baby share: the bobbing that every hint,
// tear and mouth of the level runs, and the crying baby on its tray.
#include <string>

#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/Sprite.h"
#include "levels/frame/LevelSceneFrame.h"

class Level5Scene : public LevelSceneFrame {
public:
    using LevelSceneFrame::LevelSceneFrame;

    engine::NodeRef<engine::Sprite> toolTray;
    engine::NodeRef<engine::Sprite> babyBody;
    engine::NodeRef<engine::Sprite> tearLeft;
    engine::NodeRef<engine::Sprite> tearRight;
    engine::NodeRef<engine::Sprite> eyeCry;
    engine::NodeRef<engine::Sprite> cryingFace;
    engine::NodeRef<engine::Sprite> lips;

protected:
    // A bounce on the spot, forever.
    static void bob(engine::Node* node, float duration, float height);
    // A picture that starts transparent: level 5 shows and hides its hints by opacity.
    engine::Sprite* addClear(const std::string& file, engine::Vec2 designPos, int z, const std::string& member);
    // The tray, the baby and its crying face with falling tears.
    void addCryingBaby();
};
