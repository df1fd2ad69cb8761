#pragma once
// What the tests of the crying baby's scenes share.
#include <vector>

#include "LevelTestSupport.h"

namespace level5_tests {

// Rows 2 to 8 of the layout of the first two scenes: the tray and the crying baby.
inline std::vector<level_tests::LayoutRow> cryingBabyRows() {
    return {
        {"toolTray", "L5_pnl.png", {384, 151}},        {"babyBody", "L5_baby.png", {389, 610}},
        {"tearLeft", "L5_baby_water.png", {292, 707}}, {"tearRight", "L5_baby_water_02.png", {509, 706}},
        {"eyeCry", "L5_cry_eye.png", {396, 746}},      {"cryingFace", "L5_baby_crying.png", {396, 746}},
        {"lips", "L5_baby_lips.png", {396, 665}},
    };
}

// A scene's layout: its background, the crying baby, then its own rows.
inline std::vector<level_tests::LayoutRow> cryingBabyLayout(const char* background,
                                                            std::vector<level_tests::LayoutRow> own) {
    std::vector<level_tests::LayoutRow> rows = {{"background", background, level_tests::kVisibleCentre}};
    for (const auto& r : cryingBabyRows()) rows.push_back(r);
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

}  // namespace level5_tests
