/*
 * Builds the settings rows for the treatment scenes and finds one by its scene name. A field that
 * makeRows leaves out keeps its default from LevelSceneRow, so a row shows mainly where a scene
 * differs. levelSceneRows builds the list on its first call and keeps it for the rest of the run,
 * and levelSceneRow searches that list. The nextScene texts chain rows into levels: Level_Scene_1
 * leads to Level_Scene_1_1, and that one leads to the level map. Names are compared letter for
 * letter, so the Sence spelling in the level 2 rows is part of the key.
 */
#include "levels/frame/LevelSceneTable.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Both log formats receive x and then y, so an edited text has to keep exactly two %f conversions.
constexpr const char* kUpperLog = "X==>%f,Y==%f";
constexpr const char* kLowerLog = "x==>%f,y==>%f";
// A row whose nextScene is this name is the last panel scene of its level.
constexpr const char* kLevelMap = "Level_Screen";

// Each list holds one bar scale per point, as a fraction of the bar's full sx, so its length has
// to equal the row's points and its last entry is 1.0 for a full bar. With sx at 0.5, this list
// takes the bar from 0.15 at the first point to 0.5 at the fifth.
const std::vector<double> kFillsFive = {0.3, 0.5, 0.7, 0.8, 1.0};
const std::vector<double> kFillsFiveLevel2 = {0.3, 0.4, 0.6, 0.8, 1.0};
const std::vector<double> kFillsFour = {0.3, 0.6, 0.8, 1.0};
const std::vector<double> kFillsThree = {0.3, 0.6, 1.0};

// The designated initialisers have to follow the order in which LevelSceneRow declares its fields,
// or the code does not compile. The fill lists are copied into the rows.
std::vector<LevelSceneRow> makeRows() {
    std::vector<LevelSceneRow> rows;
    // completeAfter and doneAfter keep their defaults here, so Done comes 2.0 + 3.0 = 5 seconds
    // after the completion timer starts. This is the one row that lists its sound under
    // soundsAfterReplace.
    rows.push_back({.scene = "Level_Scene_1",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {160, 315},
                    .handRightAt = {185, 971},
                    .handRightPulse = true,
                    .hasPanel = true,
                    .rewardPicture = "L1_rewards_01.png",
                    .points = 5,
                    .markers = 5,
                    .fills = kFillsFive,
                    .nextScene = "Level_Scene_1_1",
                    .soundsAfterReplace = {"good job.mp3"},
                    .tools = 5});
    // Five markers are created but four pop, so the list has four fills and the bar still ends
    // full at 1.0. popupLocks is off in this row alone, which drops both the lock on opening the
    // popup and the release on its no button.
    rows.push_back({.scene = "Level_Scene_1_1",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {170, 320},
                    .handRightAt = {185, 971},
                    .handRightPulse = true,
                    .handLeft = true,
                    .handLeftAt = {185, 971},
                    .mapCopy = true,
                    .popupLocks = false,
                    .hasPanel = true,
                    .rewardPicture = "L1_rewards_02.png",
                    .points = 4,
                    .markers = 5,
                    .fills = kFillsFour,
                    .nextScene = kLevelMap,
                    .soundsBeforeReplace = {"good job.mp3"},
                    .tools = 5});
    // The nextScene text has to equal the name under which the following scene is registered,
    // unusual spelling included.
    rows.push_back({.scene = "Level_Sence_2",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {160, 315},
                    .handRightAt = {185, 971},
                    .handRightPulse = true,
                    .mapCopy = true,
                    .hasPanel = true,
                    .rewardPicture = "L2_01_bg.png",
                    .points = 5,
                    .markers = 5,
                    .fills = kFillsFive,
                    .nextScene = "Level_Sence_2_1",
                    .soundsBeforeReplace = {"good job.mp3"},
                    .tools = 5});
    // Like the second scene of level 1, this one pops four of its five markers and needs the left
    // hand hint as well as the right.
    rows.push_back({.scene = "Level_Sence_2_1",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {170, 320},
                    .handRightAt = {185, 971},
                    .handRightPulse = true,
                    .handLeft = true,
                    .handLeftAt = {185, 971},
                    .mapCopy = true,
                    .hasPanel = true,
                    .rewardPicture = "L2_02_bg.png",
                    .points = 4,
                    .markers = 5,
                    .fills = kFillsFour,
                    .nextScene = "Level_Sence_2_2",
                    .soundsBeforeReplace = {"good job.mp3"},
                    .tools = 4});
    // Ends through its own GoNext, without a panel.
    rows.push_back({.scene = "Level_Sence_2_2",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {154, 315},
                    .handRightAt = {185, 971},
                    .handRightPulse = true,
                    .mapCopy = true,
                    .tools = 3});
    // No nextScene in this table leads here, because the scene before it moves on through its own
    // GoNext. It is also the one user of the level 2 fill list.
    rows.push_back({.scene = "Level_Sence_2_3",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {483, 315},
                    .handRightAt = {332, 971},
                    .handRightPulse = true,
                    .mapCopy = true,
                    .hasPanel = true,
                    .rewardPicture = "L2_03_bg.png",
                    .points = 5,
                    .markers = 5,
                    .fills = kFillsFiveLevel2,
                    .panelZ = 100,
                    .markerZ = 100,
                    .nextScene = kLevelMap,
                    .soundsBeforeReplace = {"good job.mp3"},
                    .tools = 2});
    // The longer completeAfter puts Done 2.5 + 3.0 = 5.5 seconds after the completion timer
    // starts.
    rows.push_back({.scene = "Level_Scene_3",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {160, 315},
                    .handRightAt = {185, 971},
                    .handRightPulse = true,
                    .mapCopy = true,
                    .picturesAhead = {"L3_blood_bg.png", "L3_baby_bg.png"},
                    .hasPanel = true,
                    .rewardPicture = "L3_rewards.png",
                    .points = 5,
                    .markers = 5,
                    .fills = kFillsFive,
                    .completeAfter = 2.5f,
                    .nextScene = kLevelMap,
                    .soundsBeforeReplace = {"good job.mp3"},
                    .tools = 5});
    // tools stays 0 because this scene's activeTool values are step codes that it names itself.
    // With completeAfter at 1.0, Done follows 4 seconds after the completion timer starts.
    // panelLocks means that the touch lock taken by Complete_Level is not given back.
    rows.push_back({.scene = "Level_Scene_4",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {160, 315},
                    .handRightAt = {263, 827},
                    .mapCopy = true,
                    .hasPanel = true,
                    .rewardPicture = "L4_01_bg.png",
                    .points = 5,
                    .markers = 5,
                    .fills = kFillsFive,
                    .panelZ = 100,
                    .markerZ = 100,
                    .completeAfter = 1.0f,
                    .nextScene = "Level_Scene_4_1",
                    .soundsBeforeReplace = {"good job.mp3"},
                    .panelLocks = true});
    rows.push_back({.scene = "Level_Scene_4_1",
                    .touchUpLog = kUpperLog,
                    .standardHints = true,
                    .handDownAt = {160, 315},
                    .handRightAt = {263, 827},
                    .ambientSound = "babycry.mp3",
                    .hasPanel = true,
                    .rewardPicture = "L4_022_bg.png",
                    .points = 5,
                    .markers = 5,
                    .fills = kFillsFive,
                    .panelZ = 100,
                    .markerZ = 100,
                    .nextScene = kLevelMap,
                    .soundsBeforeReplace = {"good job.mp3"},
                    .panelLocks = true,
                    .tools = 5});
    // Level 5 places its own hints.
    rows.push_back({.scene = "LevelScene5_1",
                    .touchUpLog = kLowerLog,
                    .ambientSound = "babycry.mp3",
                    .hasPanel = true,
                    .rewardPicture = "L5_rewards_01.png",
                    .points = 3,
                    .markers = 3,
                    .fills = kFillsThree,
                    .panelZ = 100,
                    .markerZ = 100,
                    .doneAfter = 2.0f,
                    .nextScene = "LevelScene5_2",
                    .soundsBeforeReplace = {"Button Tap.wav", "good job.mp3"},
                    .okCallsLowerCase = true,
                    .tools = 4});
    // The ambient loop is stopped before the panel in this row alone. Done comes 1.0 + 2.0 = 3
    // seconds after the completion timer starts, against 4 seconds in LevelScene5_1.
    rows.push_back({.scene = "LevelScene5_2",
                    .touchUpLog = kLowerLog,
                    .ambientSound = "babycry.mp3",
                    .hasPanel = true,
                    .rewardPicture = "L5_rewards_02.png",
                    .points = 3,
                    .markers = 3,
                    .fills = kFillsThree,
                    .panelZ = 100,
                    .markerZ = 100,
                    .completeAfter = 1.0f,
                    .doneAfter = 2.0f,
                    .nextScene = "LevelScene5_3",
                    .soundsBeforeReplace = {"good job.mp3", "button.mp3"},
                    .okCallsLowerCase = true,
                    .completeStopsAmbient = true,
                    .tools = 3});
    // Ends through its own goNext, without a panel.
    rows.push_back({.scene = "LevelScene5_3", .touchUpLog = kLowerLog, .ambientSound = "babylaugh.mp3"});
    // The dress-up scene has no ending at all.
    rows.push_back({.scene = "LevelScene6",
                    .soundToggle = "Sound_Clicked",
                    .touchUpLog = kLowerLog,
                    .ambientSound = "babylaugh.mp3",
                    .mapPulse = MapPulse::PerAxis});
    return rows;
}

}  // namespace

// The rows are built once, on the first call, and are constant afterwards, so references to them
// stay valid. That first call has to come after the fill lists above are constructed, because
// makeRows copies them.
const std::vector<LevelSceneRow>& levelSceneRows() {
    static const std::vector<LevelSceneRow> rows = makeRows();
    return rows;
}

// Walks the rows in order and returns a reference into the shared list, not a copy. The comparison
// is by text, since std::string is compared with the characters behind row.scene.
const LevelSceneRow& levelSceneRow(const std::string& scene) {
    for (const auto& row : levelSceneRows())
        if (scene == row.scene) return row;
    // Every scene is expected to have a row, so a missing one is printed with its name before the
    // program stops.
    std::fprintf(stderr, "no frame row for scene %s\n", scene.c_str());
    std::abort();
}
