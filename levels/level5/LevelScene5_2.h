/*
 * Declares a touch-driven layer whose progress sits in public flags and counters, beside
 * references to the sprites for its tools, hints and marks. It overrides the touch hooks, the tool
 * release and the completion query of its base, and that query reads cleanFinished alone. The
 * flags start false and the counters at 0, so a fresh scene refuses completion.
 */
#pragma once
// Level 5, second scene: spirit on the arm, the injection and its drop of
// blood, then the cleaner wipes both away.
#include <memory>

#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "levels/level5/Level5Scene.h"

class LevelScene5_2 : public Level5Scene {
public:
    LevelScene5_2() : Level5Scene("LevelScene5_2") {}
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<LevelScene5_2> create();
    bool init() override;

    bool swabEnabled = false;
    bool injectionEnabled = false;
    bool cleanerEnabled = false;
    int spiritDone = 0;
    int cleanFinished = 0;
    unsigned swabSoundId = 0;
    int swabSoundPlaying = 0;
    unsigned cleanSoundId = 0;
    int cleanSoundPlaying = 0;

    engine::NodeRef<engine::Sprite> swabTool;
    engine::NodeRef<engine::Sprite> swabToolHint;
    engine::NodeRef<engine::Sprite> spiritPatch;
    engine::NodeRef<engine::Sprite> injectionHint;
    engine::NodeRef<engine::Sprite> injectionTool;
    engine::NodeRef<engine::Sprite> injectionToolHint;
    engine::NodeRef<engine::Sprite> cleanerTool;
    engine::NodeRef<engine::Sprite> cleanerToolHint;
    engine::NodeRef<engine::Sprite> siteMark;
    engine::NodeRef<engine::Sprite> bloodPoint;
    engine::NodeRef<engine::Sprite> injectionAnim;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event, bool toolFinger) override;
    void releaseActiveTool() override;
    // Tests for exactly 1, not for non-zero: 0 refuses completion and so would 2, so code that
    // sets cleanFinished must not use it as a running count.
    bool completionAllowed() const override { return cleanFinished == 1; }

private:
    void setOnlyEnabled(bool* flag);
    void finishWipe();
};
