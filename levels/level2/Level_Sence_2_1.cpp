/*
 * Plays an operation in four drags, each ending in contact with the same cutMark. Rubbing with the
 * swab builds up the opacity of spiritLayer, the cutter starts a timed sweep, and the two scissors
 * swap tray pictures for placed ones. Control passes through timers after the cutter (cut_move,
 * then cut_move_hide) and after the second scissors (cut_move_1). Touches are locked during the
 * sweep and again at the end.
 */
#include "levels/level2/Level_Sence_2_1.h"

#include "engine/Action.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Sence_2_1, Level_Sence_2_1::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kSpiritHome{156, 208};
constexpr Vec2 kCutterHome{285, 212};
constexpr Vec2 kScissorsOneHome{425, 208};
constexpr Vec2 kScissorsTwoHome{574, 212};
}  // namespace

std::unique_ptr<engine::Scene> Level_Sence_2_1::scene() {
    return sceneWith<Level_Sence_2_1>();
}

std::unique_ptr<Level_Sence_2_1> Level_Sence_2_1::create() {
    return createLayer<Level_Sence_2_1>();
}

bool Level_Sence_2_1::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    // The swab comes first; each later flag is set when the step before it is done.
    setOnlyEnabled(&spiritEnabled);
    maskSoundId = 0;
    maskSoundPlaying = 0;

    readLayout();
    addBackground("L2_bg_02.png");
    cutMark = addSprite("L2_02_mark_02.png", {381, 558}, 5, "cutMark");
    spiritLayer = addSprite("L2_02_spirit_01.png", {381, 558}, 5, "spiritLayer");
    // Opacity doubles as the progress counter of the rub, so it has to start at zero.
    spiritLayer->setOpacity(0);
    bodyCutOne = addSprite("L2_02_body_cut_01.png", {381, 558}, 5, "bodyCutOne");
    bodyCutOne->setVisible(false);
    bodyCutTwo = addSprite("L2_02_body_cut_02.png", {381, 558}, 5, "bodyCutTwo");
    bodyCutTwo->setVisible(false);
    toolTray = addSprite("L1_01_pnl.png", {384, 148}, 5, "toolTray");
    spiritTool = addSprite("L1_02_spirit_stick_desk.png", kSpiritHome, 5, "spiritTool");
    cutterTool = addSprite("L1_02_cutter_desk.png", kCutterHome, 5, "cutterTool");
    scissorsOneTool = addSprite("L1_02_Scissors_01_desk.png", kScissorsOneHome, 5, "scissorsOneTool");
    scissorsOne = addSprite("L1_02_Scissors_01.png", {256, 576}, 10, "scissorsOne");
    scissorsOne->setVisible(false);
    scissorsTwoTool = addSprite("L1_02_Scissors_02_desk.png", kScissorsTwoHome, 5, "scissorsTwoTool");
    scissorsTwo = addSprite("L1_02_Scissors_02.png", {505, 576}, 10, "scissorsTwo");
    scissorsTwo->setVisible(false);
    addMapCopy();    // row 13
    addHandHints();  // rows 14 to 16
    startAmbientSound();
    addSoundButton();  // row 17
    addMapButton();    // row 18

    addTouchListener();
    return true;
}

// Clears the four flags before setting one, so no two tools are ever available together. Null
// leaves the tray dead, which the last step relies on.
void Level_Sence_2_1::setOnlyEnabled(bool* flag) {
    spiritEnabled = cutterEnabled = scissorsOneEnabled = scissorsTwoEnabled = false;
    if (flag) *flag = true;
}

// Clears all three hands. handLeft is shown only for the second scissors, and this is the only
// place that hides it.
void Level_Sence_2_1::hideHints() {
    handDown->setVisible(false);
    handRight->setVisible(false);
    handLeft->setVisible(false);
}

bool Level_Sence_2_1::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    if (spiritEnabled && touches(spiritTool)) {
        pickTool(spiritTool, 1);
        handRight->setPosition(design(321, 557));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (cutterEnabled && touches(cutterTool)) {
        pickTool(cutterTool, 2);
        handRight->setPosition(design(321, 703));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (scissorsOneEnabled && touches(scissorsOneTool)) {
        pickTool(scissorsOneTool, 3);
        handRight->setPosition(design(290, 557));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (scissorsTwoEnabled && touches(scissorsTwoTool)) {
        pickTool(scissorsTwoTool, 4);
        handDown->setVisible(false);
        handRight->setVisible(false);
        handLeft->setPosition(design(464, 557));
        handLeft->setVisible(true);
    }
    return true;
}

void Level_Sence_2_1::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    // A tool stays held after its hit: every move that still meets the line
    // repeats its branch (the line keeps its box once hidden).
    switch (activeTool) {
        case 1:
            spiritTool->setPosition(touchPoint);
            if (meet(spiritTool, cutMark)) {
                // Hints go first, because the finished branch below shows handDown again for the
                // next tool.
                hideHints();
                // maskSoundId and maskSoundPlaying carry the loop from here to releaseActiveTool,
                // which stops it when the swab is let go.
                startRubLoop("Mask.mp3", maskSoundId, maskSoundPlaying);
                // Each contact adds 3, so 82 contacts bring the opacity from 0 to 246 and the 83rd
                // lands here. Stopping at 245 also keeps the addition within a uint8_t. Lifting
                // the finger does not reset the opacity, so a rub can be finished in several
                // drags.
                if (spiritLayer->getOpacity() >= 245) {
                    spiritLayer->setOpacity(255);
                    setOnlyEnabled(&cutterEnabled);
                    handDown->setPosition(design(305, 315));
                    handDown->setVisible(true);
                    handRight->setVisible(false);
                } else {
                    spiritLayer->setOpacity(static_cast<uint8_t>(spiritLayer->getOpacity() + 3));
                }
            }
            break;
        case 2:
            cutterTool->setPosition(touchPoint);
            if (meet(cutterTool, cutMark)) {
                hideHints();
                // Every contact postpones the sweep: it starts after the last.
                scheduleOnce(&Level_Sence_2_1::cut_move, 0.5f);
            }
            break;
        case 3:
            scissorsOneTool->setPosition(touchPoint);
            if (meet(scissorsOneTool, cutMark)) {
                scissorsOne->setVisible(true);
                // Hidden but still held: it follows the finger unseen until the release sends it
                // home.
                scissorsOneTool->setVisible(false);
                setOnlyEnabled(&scissorsTwoEnabled);
                handDown->setPosition(design(583, 315));
                handDown->setVisible(true);
                handRight->setVisible(false);
            }
            break;
        case 4:
            scissorsTwoTool->setPosition(touchPoint);
            if (meet(scissorsTwoTool, cutMark)) {
                scissorsTwo->setVisible(true);
                scissorsTwoTool->setVisible(false);
                setOnlyEnabled(nullptr);
                hideHints();
                // As with the sweep, contact made again before the timer fires puts it off, so the
                // cut opens a second after the last contact.
                scheduleOnce(&Level_Sence_2_1::cut_move_1, 1.0f);
            }
            break;
        default:
            break;
    }
}

// Replaces the cutter with a second sprite that moves by itself, leaving the real tool free to be
// put back on the tray unseen. It runs from a timer, so the finger may already have lifted by
// then.
void Level_Sence_2_1::cut_move() {
    cutterSweep = addSprite("L1_02_cutter_desk.png", {350, 630}, 5, "cutterSweep");
    cutterTool->setVisible(false);
    cutterSweep->runAction(engine::MoveTo::create(1.0f, design(350, 370)));
    // The same second as the MoveTo, so the sprite is taken away just as it arrives 260 design
    // units further along y.
    scheduleOnce(&Level_Sence_2_1::cut_move_hide, 1.0f);
    // Keeps the player from moving or picking up anything until cut_move_hide unlocks.
    lockTouches();
}

// Ends the sweep: restores the cutter, shows the first cut and opens the scissors step. It must
// follow every cut_move, since it holds the matching unlock.
void Level_Sence_2_1::cut_move_hide() {
    cutterTool->setPosition(design(kCutterHome.x, kCutterHome.y));
    cutterTool->setVisible(true);
    cutterSweep->setVisible(false);
    cutterSweep->setPosition(10000, 10000);
    cutterSweep->stopAllActions();
    // The lock swallowed the drag's touch up, so nothing else lets go of the cutter.
    activeTool = 0;
    bodyCutOne->setVisible(true);
    // Out of sight only; both scissors are still tested against it.
    cutMark->setVisible(false);
    setOnlyEnabled(&scissorsOneEnabled);
    unlockTouches();
    addStars(383, 563);
    handDown->setPosition(design(439, 315));
    handDown->setVisible(true);
    handRight->setVisible(false);
}

// Opens the cut and ends the scene's play.
void Level_Sence_2_1::cut_move_1() {
    bodyCutTwo->setVisible(true);
    bodyCutOne->setVisible(false);
    // Spreads the scissors with the wider cut: the first goes from x 256 to 240, the second from
    // 505 to 520.
    scissorsOne->setPosition(design(240, 576));
    scissorsTwo->setPosition(design(520, 576));
    addStars(395, 535);
    // Held for the rest of the scene: nothing is left to touch.
    lockTouches();
    scheduleCompletion();
}

void Level_Sence_2_1::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

// Puts the held tool back on the tray and forgets it; with nothing held it does nothing.
// Visibility is not touched, so used scissors stay hidden.
void Level_Sence_2_1::releaseActiveTool() {
    engine::Sprite* tools[] = {spiritTool, cutterTool, scissorsOneTool, scissorsTwoTool};
    const Vec2 homes[] = {kSpiritHome, kCutterHome, kScissorsOneHome, kScissorsTwoHome};
    if (activeTool >= 1 && activeTool <= 4) {
        const int k = activeTool - 1;
        tools[k]->setPosition(design(homes[k].x, homes[k].y));
        // Has to come before activeTool is cleared, or the swab's loop would go on sounding.
        if (activeTool == 1) stopLoop(maskSoundId, maskSoundPlaying);
        activeTool = 0;
    }
}
