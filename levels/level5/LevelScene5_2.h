/*
 * Declares a scene whose progress lives in three tool flags, two step markers and the opacity of
 * its sprites, all driven by the touch handlers.
 */
#pragma once
// Level 5, second scene: spirit on the arm, the injection and its drop of
// blood, then the cleaner wipes both away.
#include <memory>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/level5/Level5Scene.h"

class LevelScene5_2 : public Level5Scene {
public:
    LevelScene5_2() : Level5Scene("LevelScene5_2") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<LevelScene5_2> create();
    bool init() override;

    // At most one of these is true; setOnlyEnabled switches them.
    bool swabEnabled = false;
    bool injectionEnabled = false;
    bool cleanerEnabled = false;
    int spiritDone = 0;
    int cleanFinished = 0;
    // Each tool's loop has its own id and playing mark, handed to startLoop during the drag and to
    // stopLoop on release.
    unsigned swabSoundId = 0;
    int swabSoundPlaying = 0;
    unsigned cleanSoundId = 0;
    int cleanSoundPlaying = 0;

    // Null until init has created the sprites.
    engine::Sprite* swabTool = nullptr;
    engine::Sprite* swabToolHint = nullptr;
    engine::Sprite* spiritPatch = nullptr;
    engine::Sprite* injectionHint = nullptr;
    engine::Sprite* injectionTool = nullptr;
    engine::Sprite* injectionToolHint = nullptr;
    engine::Sprite* cleanerTool = nullptr;
    engine::Sprite* cleanerToolHint = nullptr;
    engine::Sprite* siteMark = nullptr;
    engine::Sprite* bloodPoint = nullptr;
    engine::Sprite* injectionAnim = nullptr;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Holds the end of the scene back until finishWipe has run once.
    bool completionAllowed() const override { return cleanFinished == 1; }

private:
    void setOnlyEnabled(bool* flag);
    void finishWipe();
};
