/*
 * Runs a fixed chain of drags in which a finished step enables the next tool. onTouchBegan turns a
 * touch on the enabled tool into activeTool, onTouchMoved drags it and tests it against its ring,
 * and releaseActiveTool sends it home when the finger lifts. The cut leaves this touch path:
 * Cut_Show_1 to Cut_Show_3 follow one another by timer and hand control back by enabling the
 * bandage. Laying the pad starts padStep, which orders the three taps that lead to
 * scheduleCompletion. A tool on the tray and its picture on the baby are separate sprites, swapped
 * when the tool fits.
 */
#include "levels/level4/Level_Scene_4_1.h"

#include "engine/Action.h"
#include "engine/SceneRegistry.h"

using engine::Vec2;

REGISTER_SCENE(Level_Scene_4_1, Level_Scene_4_1::scene);

namespace {
// Tool home positions on the tray.
constexpr Vec2 kHandSci1Home{147, 218};
constexpr Vec2 kHandSci2Home{282, 214};
constexpr Vec2 kScissorsHome{389, 205};
constexpr Vec2 kBandageHome{492, 204};
constexpr Vec2 kPadHome{610, 209};
// Shared by the hanging cord and the falling copy made in Cut_Show_2, so the swap between the two
// shows no jump.
constexpr Vec2 kCordAt{694.517517f, 448.027008f};
}  // namespace

std::unique_ptr<engine::Scene> Level_Scene_4_1::scene() {
    return sceneWith<Level_Scene_4_1>();
}

std::unique_ptr<Level_Scene_4_1> Level_Scene_4_1::create() {
    return createLayer<Level_Scene_4_1>();
}

bool Level_Scene_4_1::init() {
    if (!LevelSceneFrame::init()) return false;

    activeTool = 0;
    setOnlyEnabled(&handSci1Enabled);
    // 0 means that no pad is laid yet, so the marker tests in onTouchBegan, which wait for 1, 2
    // and 3, fail.
    padStep = 0;
    cutStarted = false;
    crySoundId = laughSoundId = 0;
    crySoundPlaying = laughSoundPlaying = 0;

    readLayout();
    addBackground("L4_02_bg.png");
    handPicture = addSprite("L4_02hand.png", {191, 663}, 0, "handPicture");
    // The pad's back layers lie behind the baby, its front layers over it.
    pad01 = addSprite("L4_02_baby_pad_01.png", {369, 609}, 0, "pad01");
    pad02 = addSprite("L4_02_baby_pad_02.png", {366, 611}, 0, "pad02");
    pad04 = addSprite("L4_02_baby_pad_04.png", {366, 611}, 0, "pad04");
    pad09 = addSprite("L4_02_baby_pad_09.png", {363, 611}, 0, "pad09");
    babyBody = addSprite("L4_02_baby_body.png", {396, 619}, 1, "babyBody");
    pad01b = addSprite("L4_02_baby_pad_01_1.png", {366, 611}, 1, "pad01b");
    bandage = addSprite("L4_02_bandage_desk_04.png", {403, 573}, 1, "bandage");
    pad03 = addSprite("L4_02_baby_pad_03.png", {366, 611}, 1, "pad03");
    pad05 = addSprite("L4_02_baby_pad_05.png", {363, 611}, 1, "pad05");
    pad08 = addSprite("L4_02_baby_pad_08.png", {363, 611}, 1, "pad08");
    pad06 = addSprite("L4_02_baby_pad_06.png", {363, 611}, 1, "pad06");
    pad07 = addSprite("L4_02_baby_pad_07.png", {363, 611}, 1, "pad07");
    for (engine::Sprite* hidden : {pad01, pad02, pad04, pad09, pad01b, bandage, pad03, pad05, pad08, pad06, pad07})
        hidden->setVisible(false);
    eyeOpen = addSprite("L4_02_open_eye-.png", {401, 735}, 1, "eyeOpen");
    eyeOpen->setVisible(false);
    eyeCry = addSprite("L4_02_cry_eye-copy.png", {401, 735}, 1, "eyeCry");
    eyebrow = addSprite("L4_02_eye_brow.png", {403, 773}, 1, "eyebrow");
    eyelash = addSprite("L4_02_eye_lesh.png", {400, 734}, 1, "eyelash");
    eyelash->runAction(engine::RepeatForever::create(engine::Sequence::make(
        engine::MoveTo::create(0.3f, design(400, 734)), engine::MoveTo::create(0.3f, design(400, 730)))));
    smile = addSprite("Smile.png", {404, 668}, 1, "smile");
    smile->setVisible(false);
    mouthCry = addSprite("L4_02_mouth_02.png", {404, 668}, 1, "mouthCry");
    tearLeft = addSprite("_0015_drop_01.png", {320, 709}, 1, "tearLeft");
    // The tear slides 38 left and 59 down in 0.4 s, then the zero-length move puts it back at its
    // start, so each round looks like a new drop.
    tearLeft->runAction(engine::RepeatForever::create(engine::Sequence::make(
        engine::MoveTo::create(0.4f, design(282, 650)), engine::MoveTo::create(0, design(320, 709)))));
    tearRight = addSprite("_0014_drop_02.png", {479, 711}, 1, "tearRight");
    tearRight->runAction(engine::RepeatForever::create(engine::Sequence::make(
        engine::MoveTo::create(0.4f, design(508, 650)), engine::MoveTo::create(0, design(479, 711)))));
    navel = addSprite("L4_02_nabhi.png", {413, 573}, 1, "navel");
    cord = addSprite("L4_02_nabhi_long.png", kCordAt, 1, "cord");
    toolTray = addSprite("L4_01_penal.png", {384, 148}, 5, "toolTray");
    handSciTool1 = addSprite("L4_02_hand_sci_01_desk.png", kHandSci1Home, 5, "handSciTool1");
    handSci1 = addSprite("L4_02_hand_sci_01.png", {354, 529}, 5, "handSci1");
    handSci1->setVisible(false);
    handSciTool2 = addSprite("L4_02_hand_sci_02_desk.png", kHandSci2Home, 5, "handSciTool2");
    handSci2 = addSprite("L4_02_hand_sic_02.png", {511, 516}, 5, "handSci2");
    handSci2->setVisible(false);
    scissorsTool = addSprite("L4_02_scissor_desk03.png", kScissorsHome, 5, "scissorsTool");
    scissorsOpen = addSprite("L4_02_scissor_open.png", {409, 540}, 5, "scissorsOpen");
    scissorsOpen->setVisible(false);
    scissorsClosed = addSprite("L4_02_scissor_desk03.png", {413, 536}, 5, "scissorsClosed");
    scissorsClosed->setVisible(false);
    bandageTool = addSprite("L4_02_bandage_desk_04.png", kBandageHome, 5, "bandageTool");
    padTool = addSprite("L4_02_baby_pad_desk_05.png", kPadHome, 5, "padTool");
    addHandHints();  // rows 35 and 36
    handSci1Mark = addRing({387, 567}, 5000, "handSci1Mark");
    handSci2Mark = addRing({498, 567}, 5001, "handSci2Mark");
    cutMark = addRing({437, 576}, 5001, "cutMark");
    navelMark = addRing({395, 574}, 5001, "navelMark");
    startAmbientSound();
    addSoundButton();  // row 41
    // The pad's tap markers do not turn; each shows when its tap is due.
    padMark1 = addSprite("L2_mark_01.png", {400, 344}, 10, "padMark1");
    padMark2 = addSprite("L2_mark_01.png", {150, 610}, 10, "padMark2");
    padMark3 = addSprite("L2_mark_01.png", {617, 610}, 10, "padMark3");
    for (engine::Sprite* marker : {padMark1, padMark2, padMark3}) marker->setScale(0);
    addMapButton();  // row 45

    addTouchListener();
    return true;
}

// Clearing all five flags before setting one keeps at most one tool pickable. The pointer must be
// one of these five members; null leaves them all off, as after the pad is laid. A tool already in
// the hand is not affected, because onTouchMoved looks at activeTool and not at the flags.
void Level_Scene_4_1::setOnlyEnabled(bool* flag) {
    handSci1Enabled = handSci2Enabled = scissorsEnabled = bandageEnabled = padEnabled = false;
    if (flag) *flag = true;
}

void Level_Scene_4_1::place(engine::Node* node, float x, float y) {
    node->setPosition(design(x, y));
}

void Level_Scene_4_1::showHandDown(float x, float y) {
    handDown->setVisible(true);
    place(handDown, x, y);
}

bool Level_Scene_4_1::onTouchBegan(engine::Touch* touch, engine::Event*) {
    beginTouch(touch);

    struct Pick {
        bool enabled;
        engine::Sprite* tool;
        engine::Sprite* ring;  // null: the pad shows none
    };
    // The row order fixes the tool numbers: i + 1 becomes activeTool, so row 0 is case 1 in
    // onTouchMoved and index 0 in releaseActiveTool. A row added or moved here has to change in
    // those two places as well. The loop needs no break, since at most one row is enabled.
    const Pick picks[] = {{handSci1Enabled, handSciTool1, handSci1Mark},
                          {handSci2Enabled, handSciTool2, handSci2Mark},
                          {scissorsEnabled, scissorsTool, cutMark},
                          {bandageEnabled, bandageTool, navelMark},
                          {padEnabled, padTool, nullptr}};
    for (int i = 0; i < 5; ++i) {
        const Pick& p = picks[i];
        if (!p.enabled || !touches(p.tool)) continue;
        pickTool(p.tool, i + 1);
        handDown->setVisible(false);
        if (p.ring) p.ring->setVisible(true);
    }

    // Closing the pad: the markers are tapped in turn, each shown by the one before.
    if (touches(padMark1) && padStep == 1) {
        pad02->setVisible(true);
        pad03->setVisible(true);
        pad01->setVisible(false);
        padStep = 2;
        padMark1->setScale(0);
        padMark2->setScale(1);
    }
    if (touches(padMark2) && padStep == 2) {
        pad02->setVisible(false);
        pad03->setVisible(false);
        pad01->setVisible(false);
        pad04->setVisible(true);
        pad05->setVisible(true);
        pad06->setVisible(true);
        padStep = 3;
        padMark2->setScale(0);
        padMark3->setScale(1);
    }
    if (touches(padMark3) && padStep == 3) {
        // pad06 stays from the step before and is joined by the last three layers; pad01b has been
        // showing since the pad was laid.
        pad04->setVisible(false);
        pad05->setVisible(false);
        pad09->setVisible(true);
        pad08->setVisible(true);
        pad07->setVisible(true);
        padMark3->setScale(0);
        addStars(384, 512);
        stopLoop(laughSoundId, laughSoundPlaying);
        scheduleCompletion();
    }
    return true;
}

// Swaps the crying parts for open eyes and a smile. The endless moves on the eyelash and the tears
// are not stopped here; they change positions only, so they cannot bring the hidden parts back.
void Level_Scene_4_1::showHappyFace() {
    eyeOpen->setVisible(true);
    smile->setVisible(true);
    for (engine::Sprite* crying : {eyelash, eyeCry, tearLeft, tearRight, mouthCry}) crying->setVisible(false);
    for (engine::Sprite* crying : {eyelash, eyeCry, tearLeft, tearRight}) crying->setScale(0);
}

void Level_Scene_4_1::onTouchMoved(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);

    switch (activeTool) {
        case 1:
            handSciTool1->setPosition(touchPoint);
            // A fit sets activeTool to 0, so the finger no longer drags the tool and
            // releaseActiveTool does not send it home. The hidden tool stays where it fitted until
            // Cut_Show_3 returns it to the tray.
            if (meet(handSciTool1, handSci1Mark)) {
                playSound("Mixup.mp3");
                handSci1->setVisible(true);
                handSci1Mark->setVisible(false);
                handSci2Mark->setVisible(true);
                handSciTool1->setVisible(false);
                setOnlyEnabled(&handSci2Enabled);
                activeTool = 0;
                showHandDown(265, 311);
            }
            break;
        case 2:
            handSciTool2->setPosition(touchPoint);
            if (meet(handSciTool2, handSci2Mark)) {
                playSound("Mixup.mp3");
                handSci2->setVisible(true);
                handSci2Mark->setVisible(false);
                handSciTool2->setVisible(false);
                setOnlyEnabled(&scissorsEnabled);
                activeTool = 0;
                showHandDown(409, 311);
            }
            break;
        case 3:
            scissorsTool->setPosition(touchPoint);
            // The hidden ring keeps its box; the cut plays once.
            if (meet(scissorsTool, cutMark) && !cutStarted) {
                cutStarted = true;
                cutMark->setVisible(false);
                // Starts the timed chain: Cut_Show_1 without delay, Cut_Show_2 one second later
                // and Cut_Show_3 one second after that, so the bandage becomes available about 2 s
                // from here.
                scheduleOnce(&Level_Scene_4_1::Cut_Show_1, 0);
            }
            break;
        case 4:
            bandageTool->setPosition(touchPoint);
            // activeTool stays 4 after a fit, unlike with the hand-scissors, so lifting the finger
            // still brings bandageTool back to the tray.
            if (meet(bandageTool, navelMark)) {
                stopLoop(crySoundId, crySoundPlaying);
                startLoop("babylaugh.mp3", laughSoundId, laughSoundPlaying);
                navelMark->setVisible(false);
                bandage->setVisible(true);
                bandageTool->setVisible(false);
                addStars(399, 568);
                showHandDown(602, 311);
                showHappyFace();
                setOnlyEnabled(&padEnabled);
            }
            break;
        case 5:
            padTool->setPosition(touchPoint);
            // The pad is dropped on the bandage's ring, which is hidden by now but still serves as
            // the target.
            if (meet(padTool, navelMark)) {
                setOnlyEnabled(nullptr);
                pad01->setVisible(true);
                pad01b->setVisible(true);
                padMark1->setScale(1);
                padStep = 1;
            }
            break;
        default:
            break;
    }
}

void Level_Scene_4_1::onTouchEnded(engine::Touch* touch, engine::Event*, bool toolFinger) {
    endTouch(touch);
    if (toolFinger) releaseActiveTool();
}

// Does nothing when activeTool is 0, which covers hand-scissors that already fitted. Otherwise
// activeTool - 1 picks the sprite and its home: 3 gives k = 2, the scissors and (389, 205). Both
// arrays must keep the order of the table in onTouchBegan.
void Level_Scene_4_1::releaseActiveTool() {
    engine::Sprite* tools[] = {handSciTool1, handSciTool2, scissorsTool, bandageTool, padTool};
    const Vec2 homes[] = {kHandSci1Home, kHandSci2Home, kScissorsHome, kBandageHome, kPadHome};
    if (activeTool >= 1 && activeTool <= 5) {
        const int k = activeTool - 1;
        // A laid bandage leaves a fresh one on the tray.
        if (activeTool == 4) bandageTool->setVisible(true);
        place(tools[k], homes[k].x, homes[k].y);
        activeTool = 0;
    }
}

// Shows the open scissors at the cord and scales the dragged pair to 0, so that only one pair is
// seen. Cut_Show_3 gives the dragged pair its scale back.
void Level_Scene_4_1::Cut_Show_1() {
    scissorsOpen->setVisible(true);
    scissorsTool->setScale(0);
    scheduleOnce(&Level_Scene_4_1::Cut_Show_2, 1.0f);
}

void Level_Scene_4_1::Cut_Show_2() {
    playSound("scissor.mp3");
    scissorsOpen->setVisible(false);
    scissorsClosed->setVisible(true);
    cord->setVisible(false);
    cordFalling = addSprite("L4_02_nabhi_long.png", kCordAt, 0, "cordFalling");
    handSci1->setScale(0);
    handSci2->setScale(0);
    // Negating the height takes the cord from y 448 to about -448 in the same 1 s that Cut_Show_3
    // waits. With z 0 against the body's z 1, it falls behind the baby.
    cordFalling->runAction(engine::MoveTo::create(1.0f, design(kCordAt.x, -kCordAt.y)));
    scheduleOnce(&Level_Scene_4_1::Cut_Show_3, 1.0f);
}

// Clears the pictures of the cut and puts the three used tools back on the tray, where they are
// only scenery because the bandage alone is enabled. The hand-scissors need their positions set,
// since they were left where they fitted.
void Level_Scene_4_1::Cut_Show_3() {
    scissorsOpen->setVisible(false);
    scissorsClosed->setVisible(false);
    scissorsTool->setVisible(true);
    setOnlyEnabled(&bandageEnabled);
    handSciTool1->setVisible(true);
    handSciTool2->setVisible(true);
    scissorsTool->setScale(1);
    place(scissorsTool, kScissorsHome.x, kScissorsHome.y);
    place(handSciTool1, kHandSci1Home.x, kHandSci1Home.y);
    place(handSciTool2, kHandSci2Home.x, kHandSci2Home.y);
    addStars(401, 566);
    navel->setVisible(false);
    showHandDown(492, 274);
    navelMark->setVisible(true);
}
