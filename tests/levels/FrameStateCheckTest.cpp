// The look inside that stress runs take after every event: which activeTool
// values each treatment scene may hold, and whether its loops' flags agree
// with the effects that play.
#include <algorithm>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/SceneRegistry.h"

namespace {

// One row of the table: a registered scene name and the activeTool codes that its checkState must
// accept without complaint.
struct ToolRange {
    const char* scene;
    std::vector<int> codes;      // every value activeTool may hold
    std::vector<int> between{};  // values among them that it may not
};

// Both ends are included, so upTo(3) gives 0, 1, 2, 3. A negative last gives an empty list, which
// must not reach the table: the range test dereferences the maximum of codes.
std::vector<int> upTo(int last) {
    std::vector<int> codes;
    for (int k = 0; k <= last; ++k) codes.push_back(k);
    return codes;
}

const std::vector<ToolRange>& toolRanges() {
    static const std::vector<ToolRange> ranges = {
        {"Level_Scene_1", upTo(5)},
        {"Level_Scene_1_1", upTo(5)},
        {"Level_Sence_2", upTo(5)},
        {"Level_Sence_2_1", upTo(4)},
        {"Level_Sence_2_2", upTo(3)},
        {"Level_Sence_2_3", upTo(2)},
        {"Level_Scene_3", upTo(5)},
        {"Level_Scene_4", {0, 1, 2, 3, 3000, 400, 5000, 6000, 7000, 15236}, {4, 401, 2999, 7001}},
        {"Level_Scene_4_1", upTo(5)},
        {"LevelScene5_1", upTo(4)},
        {"LevelScene5_2", upTo(3)},
        {"LevelScene5_3", {0}},
        {"LevelScene6", {0}},
    };
    return ranges;
}

// Runs checkState on two new lists and returns its complaints. The loop ids replace whatever the
// caller's vector held, so one vector can serve several calls in a row.
std::vector<std::string> problemsOf(const LevelSceneFrame* s, std::vector<unsigned>* loops = nullptr) {
    std::vector<std::string> problems;
    std::vector<unsigned> owned;
    s->checkState(problems, owned);
    if (loops) *loops = owned;
    return problems;
}

class FrameStateCheck : public level_tests::SceneTest {
protected:
    LevelSceneFrame* start(const std::string& name) { return startRegistered(name); }
};

TEST_P(FrameStateCheck, ActiveToolMayHoldTheScenesToolsAndNothingElse) {
    for (const ToolRange& range : toolRanges()) {
        SCOPED_TRACE(range.scene);
        LevelSceneFrame* s = start(range.scene);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(problemsOf(s).empty());
        for (int code : range.codes) {
            s->activeTool = code;
            EXPECT_TRUE(problemsOf(s).empty()) << code;
        }
        std::vector<int> refused = range.between;
        // One past the largest code must be refused too: 6 after upTo(5), 15237 for Level_Scene_4,
        // 1 where only 0 is allowed. The between values cover the gaps inside a list.
        refused.push_back(*std::max_element(range.codes.begin(), range.codes.end()) + 1);
        refused.push_back(-1);
        for (int bad : refused) {
            s->activeTool = bad;
            const auto problems = problemsOf(s);
            // One wrong value gives one complaint and no follow-on ones. The assert also keeps
            // problems[0] from being read when the list is empty.
            ASSERT_EQ(problems.size(), 1u) << bad;
            EXPECT_NE(problems[0].find("activeTool is " + std::to_string(bad)), std::string::npos) << problems[0];
        }
    }
}

TEST_P(FrameStateCheck, ALoopsFlagMustMatchAPlayingEffect) {
    LevelSceneFrame* s = start("Level_Scene_4_1");  // "babycry.mp3" loops from creation
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->crySoundPlaying, 1);
    std::vector<unsigned> loops;
    EXPECT_TRUE(problemsOf(s, &loops).empty());
    EXPECT_EQ(loops, std::vector<unsigned>{s->crySoundId});

    // A flag that is neither 0 nor 1.
    s->crySoundPlaying = 2;
    // The bad flag is reported once, and its loop is not listed as owned even though the effect
    // itself still plays.
    EXPECT_EQ(problemsOf(s, &loops).size(), 1u);
    EXPECT_TRUE(loops.empty());

    // The effect stopped behind the flag's back.
    s->crySoundPlaying = 1;
    // Stopping the effect straight through the audio engine leaves crySoundPlaying at 1, which is
    // the mismatch the check has to report by id.
    h->audio()->stopEffect(s->crySoundId);
    const auto problems = problemsOf(s, &loops);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("id=" + std::to_string(s->crySoundId)), std::string::npos) << problems[0];
    EXPECT_TRUE(loops.empty());

    // Stopped the proper way: nothing is owed.
    s->crySoundPlaying = 0;
    EXPECT_TRUE(problemsOf(s, &loops).empty());
    EXPECT_TRUE(loops.empty());
}

// A rub's loop stops with its tool's up. Playing on with no finger down and
// nothing locked once its tool has been put away, it is an up that never
// ran (a take-over that forgot the finger it took from): that is reported.
// While its tool is still the active one (a lock or a fade dropped the
// holder: the next finger's up stops it), while a finger is down, or under a
// lock, it is not.
TEST_P(FrameStateCheck, ARubLoopMustNotOutliveItsTool) {
    LevelSceneFrame* s = start("Level_Scene_1");
    auto* dispatcher = h->director()->getEventDispatcher();
    down(s, 148, 204);  // the scrub, onto the wound: "Mask.mp3" loops
    move(s, 273, 422);
    ASSERT_EQ(h->audio()->activeLoops().size(), 1u);
    const unsigned mask = h->audio()->activeLoops().front();
    dispatcher->setTouchEnabled(false);  // the finger lifts unheard
    up(s, 273, 422);
    dispatcher->setTouchEnabled(true);
    EXPECT_EQ(problemsOf(s), std::vector<std::string>{}) << "the scrub is still the active tool";

    s->activeTool = 0;  // put away, but not by its up
    const std::vector<std::string> problems = problemsOf(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Mask.mp3 (id=" + std::to_string(mask) + ") plays with no finger down and no lock", 0),
              0u)
        << problems[0];

    h->down(400, 60, 1);  // a finger on nothing
    EXPECT_EQ(problemsOf(s), std::vector<std::string>{}) << "a finger is down";
    h->up(400, 60, 1);
    tap(s, 48, 976);  // the map button: the popup locks the scene's touches
    EXPECT_EQ(problemsOf(s), std::vector<std::string>{}) << "the popup's lock";
}

// One aspect is enough here, because these tests set fields and read flags and never compare a
// position.
INSTANTIATE_TEST_SUITE_P(Aspects, FrameStateCheck, ::testing::Values(level_tests::aspects().front()),
                         level_tests::aspectName);

}  // namespace
