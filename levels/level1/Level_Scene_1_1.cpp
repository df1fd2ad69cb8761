/*
 * Runs the operation scene in five steps: swab, cutter, first scissors, second scissors, scanner.
 * As in the scene before it, one enable flag marks the open step, onTouchBegan picks the tool,
 * onTouchMoved tests contact and onTouchEnded sends the tool home. All five tools test against the
 * same sprite, cutLine. The cut itself runs on timers: cut_move starts the stroke and
 * cut_move_hide ends it, while cut_move_1 opens the body after the second scissors are placed. The
 * scanner's contact starts the completion timer.
 */
#include "levels/level1/Level_Scene_1_1.h"

#include "engine/Action.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

// The row of Level_Scene_1 names this scene as its nextScene, so the two names have to stay equal.
REGISTER_SCENE(Level_Scene_1_1, Level_Scene_1_1::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kSwabHome{156, 208};
// Besides a normal release, the end of the timed cut also brings the cutter back here.
constexpr Vec2 kCutterHome{249, 214};
constexpr Vec2 kScissors1Home{365, 213};
constexpr Vec2 kScissors2Home{465, 212};
constexpr Vec2 kScannerHome{586, 219};
}  // namespace

std::unique_ptr<engine::Scene> Level_Scene_1_1::scene() {
    return sceneWith<Level_Scene_1_1>();
}

std::unique_ptr<Level_Scene_1_1> Level_Scene_1_1::create() {
    return createLayer<Level_Scene_1_1>();
}

// Sets the step state and creates every later stage of the operation hidden, so that the steps
// only have to switch sprites on and off.
bool Level_Scene_1_1::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    swabEnabled = true;
    cutterEnabled = false;
    scissors1Enabled = false;
    scissors2Enabled = false;
    scannerEnabled = false;
    maskSoundId = 0;
    maskSoundPlaying = 0;

    readLayout();
    addBackground("L1_bg_02.png");
    // Contact target for all five tools. It is hidden after the cut but has to stay in place for
    // the scissors and the scanner.
    cutLine = addSprite("L1_line.png", {381, 558}, 5, "cutLine");
    spiritCoat = addSprite("L1_02_spirit_01.png", {381, 558}, 5, "spiritCoat");
    // Starts transparent instead of hidden, because the swab brings it in by raising the opacity.
    spiritCoat->setOpacity(0);
    bodyCut1 = addSprite("L1_02_body_cut_01.png", {381, 558}, 5, "bodyCut1");
    bodyCut1->setVisible(false);
    bodyCut2 = addSprite("L1_02_body_cut_02.png", {381, 558}, 5, "bodyCut2");
    bodyCut2->setVisible(false);
    toolTray = addSprite("L1_01_pnl.png", {384, 148}, 5, "toolTray");
    swabTool = addSprite("L1_02_spirit_stick_desk.png", kSwabHome, 5, "swabTool");
    cutterTool = addSprite("L1_02_cutter_desk.png", kCutterHome, 5, "cutterTool");
    scissorsTool1 = addSprite("L1_02_Scissors_01_desk.png", kScissors1Home, 5, "scissorsTool1");
    // The placed scissors are sprites of their own, above the body at z 10, so placing means
    // hiding the tray tool and showing this one.
    scissorsPlaced1 = addSprite("L1_02_Scissors_01.png", {256, 576}, 10, "scissorsPlaced1");
    scissorsPlaced1->setVisible(false);
    scissorsTool2 = addSprite("L1_02_Scissors_02_desk.png", kScissors2Home, 5, "scissorsTool2");
    scissorsPlaced2 = addSprite("L1_02_Scissors_02.png", {505, 576}, 10, "scissorsPlaced2");
    scissorsPlaced2->setVisible(false);
    scannerTool = addSprite("L1_02_scanner_desk.png", kScannerHome, 5, "scannerTool");
    scannerPlaced = addSprite("L1_02_scanner_desk.png", {380, 561}, 8, "scannerPlaced");
    scannerPlaced->setVisible(false);
    addMapCopy();    // row 15
    addHandHints();  // rows 16 to 18
    startAmbientSound();
    addSoundButton();  // row 19
    addMapButton();    // row 20

    // Added last, so that the handlers find all sprites and hints in place.
    addTouchListener();
    return true;
}

// Turns every step off before turning on the given one, so two tools can't be open together.
// nullptr leaves all closed once the scan is done.
void Level_Scene_1_1::setOnlyEnabled(bool* flag) {
    swabEnabled = cutterEnabled = scissors1Enabled = scissors2Enabled = scannerEnabled = false;
    if (flag) *flag = true;
}

// Picks the tool of the open step and moves a hand hint to where it should be used. With one flag
// on at most, no more than one of these blocks runs.
bool Level_Scene_1_1::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    if (swabEnabled && touches(swabTool)) {
        pickTool(swabTool, 1);
        handRight->setPosition(design(319, 560));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (cutterEnabled && touches(cutterTool)) {
        pickTool(cutterTool, 2);
        handRight->setPosition(design(319, 665));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (scissors1Enabled && touches(scissorsTool1)) {
        pickTool(scissorsTool1, 3);
        handRight->setPosition(design(320, 545));
        handRight->setVisible(true);
        handDown->setVisible(false);
    }
    if (scissors2Enabled && touches(scissorsTool2)) {
        pickTool(scissorsTool2, 4);
        // The second scissors are hinted with the left hand, which exists because this scene's row
        // sets handLeft.
        handLeft->setPosition(design(431, 555));
        handLeft->setVisible(true);
        handRight->setVisible(false);
        handDown->setVisible(false);
    }
    if (scannerEnabled && touches(scannerTool)) {
        pickTool(scannerTool, 5);
        handDown->setPosition(design(380, 653));
        handDown->setVisible(true);
        handRight->setVisible(false);
        handLeft->setVisible(false);
    }
    // A touch that hits no tool is accepted too, and the moves that follow it fall to the default
    // case.
    return true;
}

void Level_Scene_1_1::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    switch (activeTool) {
        case 1:
            swabTool->setPosition(touchPoint);
            if (meet(swabTool, cutLine)) {
                startRubLoop("Mask.mp3", maskSoundId, maskSoundPlaying);
                // Each move in contact adds 3, from 0 up to 246 at contact 82. Contact 83 fails
                // the test, sets 255 and opens the cutter step. Stopping at 245 keeps the sum well
                // inside the 8-bit range.
                if (spiritCoat->getOpacity() < 245) {
                    spiritCoat->setOpacity(static_cast<uint8_t>(spiritCoat->getOpacity() + 3));
                } else {
                    spiritCoat->setOpacity(255);
                    setOnlyEnabled(&cutterEnabled);
                    handDown->setPosition(design(275, 315));
                    handDown->setVisible(true);
                    handRight->setVisible(false);
                }
            }
            break;
        case 2:
            cutterTool->setPosition(touchPoint);
            // Until the cut starts, every contact postpones it.
            if (meet(cutterTool, cutLine) && !cutStarted) scheduleOnce(&Level_Scene_1_1::cut_move, 0.5f);
            break;
        case 3:
            scissorsTool1->setPosition(touchPoint);
            if (meet(scissorsTool1, cutLine)) {
                scissorsPlaced1->setVisible(true);
                // The hidden tool stays the active one until the finger lifts, and the release
                // then moves it home unseen.
                scissorsTool1->setVisible(false);
                setOnlyEnabled(&scissors2Enabled);
                handDown->setPosition(design(478, 325));
                handDown->setVisible(true);
                handRight->setVisible(false);
                handLeft->setVisible(false);
            }
            break;
        case 4:
            scissorsTool2->setPosition(touchPoint);
            if (meet(scissorsTool2, cutLine)) {
                handLeft->setVisible(false);
                scissorsPlaced2->setVisible(true);
                scissorsTool2->setVisible(false);
                setOnlyEnabled(&scannerEnabled);
                // Further contacts in the same drag schedule this again, so the body opens one
                // second after the last of them.
                scheduleOnce(&Level_Scene_1_1::cut_move_1, 1.0f);
            }
            break;
        case 5:
            scannerTool->setPosition(touchPoint);
            if (meet(scannerTool, cutLine) && !scannerDone) {
                // activeTool stays 5 until the finger lifts, so this flag is what keeps later
                // moves from adding more stars and scheduling the completion again.
                scannerDone = true;
                scannerPlaced->setVisible(true);
                scannerTool->setVisible(false);
                handDown->setVisible(false);
                handRight->setVisible(false);
                handLeft->setVisible(false);
                setOnlyEnabled(nullptr);
                addStars(383, 563);
                playSound("Mask.mp3");
                scheduleCompletion();
            }
            break;
        default:
            break;
    }
}

// Replaces the held cutter with a copy that makes the cut by itself. It runs half a second after
// the last contact, even if the cutter was let go in the meantime, because releaseActiveTool
// leaves the timer running.
void Level_Scene_1_1::cut_move() {
    // Set first, so that moves during the stroke can't schedule a second cut.
    cutStarted = true;
    auto stroke = engine::Sprite::create("L1_02_cutter_desk.png");
    stroke->setName("cutterStroke");
    stroke->setPosition(design(350, 630));
    stroke->setScale(layoutScale.x, layoutScale.y);
    // The sprite is handed over here, so it is fully set up beforehand; the reference that comes
    // back is needed for the movement and for cut_move_hide.
    cutterStroke = add(std::move(stroke), 5);
    cutterTool->setVisible(false);
    // The stroke covers 260 design units, from y 630 to 370, in one second. The timer below has to
    // last as long, or the copy would vanish early or stand still at the end.
    cutterStroke->runAction(engine::MoveTo::create(1.0f, design(350, 370)));
    scheduleOnce(&Level_Scene_1_1::cut_move_hide, 1.0f);
}

void Level_Scene_1_1::cut_move_hide() {
    cutterTool->setPosition(design(kCutterHome.x, kCutterHome.y));
    cutterTool->setVisible(true);
    cutterStroke->setVisible(false);
    cutterStroke->setPosition(10000, 10000);
    cutterStroke->stopAllActions();
    // The finger may still be down from the drag; clearing the tool stops it from pulling the
    // cutter off the tray again.
    activeTool = 0;
    // The first cut picture takes the place of the line, and the first scissors become the open
    // step.
    bodyCut1->setVisible(true);
    cutLine->setVisible(false);
    setOnlyEnabled(&scissors1Enabled);
    addStars(383, 563);
    handDown->setPosition(design(381, 315));
    handDown->setVisible(true);
    handRight->setVisible(false);
}

// Shows the wider opening and moves the placed scissors apart with it: the left one from x 256 to
// 240, the right one from 505 to 520. The hint then points at the scanner.
void Level_Scene_1_1::cut_move_1() {
    bodyCut2->setVisible(true);
    bodyCut1->setVisible(false);
    scissorsPlaced1->setPosition(design(240, 576));
    scissorsPlaced2->setPosition(design(520, 576));
    handDown->setPosition(design(589, 325));
    handDown->setVisible(true);
    handRight->setVisible(false);
}

void Level_Scene_1_1::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    // A lift by another finger leaves the held tool where it is.
    if (toolFinger) releaseActiveTool();
}

// Returns the held tool to the tray. Its step flag is left alone, so a tool dropped before it
// reached the line can be picked up again.
void Level_Scene_1_1::releaseActiveTool() {
    switch (activeTool) {
        case 1:
            swabTool->setPosition(design(kSwabHome.x, kSwabHome.y));
            activeTool = 0;
            // Only the swab starts a loop, so no other case has one to stop.
            stopLoop(maskSoundId, maskSoundPlaying);
            break;
        case 2:
            cutterTool->setPosition(design(kCutterHome.x, kCutterHome.y));
            activeTool = 0;
            break;
        case 3:
            scissorsTool1->setPosition(design(kScissors1Home.x, kScissors1Home.y));
            activeTool = 0;
            break;
        case 4:
            scissorsTool2->setPosition(design(kScissors2Home.x, kScissors2Home.y));
            activeTool = 0;
            break;
        case 5:
            // After a scan this moves a hidden sprite; the scanner seen on the body is
            // scannerPlaced.
            scannerTool->setPosition(design(kScannerHome.x, kScannerHome.y));
            activeTool = 0;
            break;
        default:
            break;
    }
}
