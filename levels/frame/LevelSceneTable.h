#pragma once
// What the thirteen treatment scenes do differently inside the shared frame:
// one row per scene, looked up by the scene's class name.
#include <string>
#include <vector>

#include "engine/Geometry.h"

// How the map button pulses when it opens the popup.
enum class MapPulse {
    Uniform,  // uniform (sx + sy) * 1.2 / 2, then (sx + sy) / 2
    PerAxis,  // (0.9 sx, 0.9 sy), then (sx, sy)
};

struct LevelSceneRow {
    const char* scene;

    // --- frame ------------------------------------------------------------
    const char* soundToggle = "SoundBtnClicked";  // name of the sound toggle ("SoundBtnClicked" or "Sound_Clicked")
    const char* touchUpLog = "X==>%f,Y==%f";      // format of the touch-up debug line, x then y
    bool standardHints = false;                   // handDown / handRight (/ handLeft) made by the frame
    engine::Vec2 handDownAt{};
    engine::Vec2 handRightAt{};
    bool handRightPulse = false;
    bool handLeft = false;
    engine::Vec2 handLeftAt{};
    const char* ambientSound = nullptr;  // looped from creation, nullptr when none
    bool mapCopy = false;
    // Large pictures the scene shows only later (a close-up's backdrop): read
    // at creation, so that a worker decodes them while the scene plays.
    std::vector<const char*> picturesAhead{};

    // --- leave-level popup -----------------------------------------------
    MapPulse mapPulse = MapPulse::Uniform;
    bool popupLocks = true;  // lock on open, release on the no button

    // --- completion panel -------------------------------------------------
    bool hasPanel = false;
    const char* rewardPicture = nullptr;
    int points = 0;               // markers that pop
    int markers = 0;              // markers created
    std::vector<double> fills{};  // barFill x-scale per point, as fractions of sx
    int panelZ = 10;
    int markerZ = 15;
    float completeAfter = 2.0f;       // delay of the timer that calls Complete_Level
    float doneAfter = 3.0f;           // delay of Done from Complete_Level
    const char* nextScene = nullptr;  // registered scene name; "Level_Screen" is the level map
    std::vector<const char*> soundsBeforeReplace{};
    std::vector<const char*> soundsAfterReplace{};
    bool okCallsLowerCase = false;      // the OK button's callback is goNext (level 5)
    bool panelLocks = false;            // Complete_Level takes the touch lock for good
    bool completeStopsAmbient = false;  // Complete_Level stops the ambient loop first

    // activeTool runs from 0 (nothing held) to this tool index; a scene whose
    // values are step codes names them itself (LevelSceneFrame::isToolCode).
    int tools = 0;
};

// The row of a treatment scene; aborts on an unknown name (a programming error).
const LevelSceneRow& levelSceneRow(const std::string& scene);
const std::vector<LevelSceneRow>& levelSceneRows();
