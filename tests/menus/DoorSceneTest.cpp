// The six door scenes, one table row each, at 3:4 and 9:16.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>

#include "GameHarness.h"
#include "MenuTestSupport.h"
#include "app/Music.h"
#include "engine/SceneRegistry.h"
#include "menus/Level_Scene_Doors.h"

namespace {

using engine::Vec2;
using menus_test::expectNear;
using menus_test::worldCentre;

// Stands in for a level whose scene class is not in this build.
class StandInLevel : public engine::Layer {};

// Holds what one door scene is expected to show and do. The tests compare these values with the
// running scene, so a change to a scene's pictures, door, next level or fade has to be made here
// too, or its tests fail.
struct DoorCase {
    const char* scene;
    // Called by each start(), so a test that starts the scene twice gets a fresh one both times.
    std::function<std::unique_ptr<engine::Scene>()> factory;
    // The row as the table of the game gives it.
    const char* patient;
    // Its first eight characters are also the stem of the other three pictures and of the four
    // voices: "L3_text_01.png" gives "L3_text_". A level number of two digits would shift that
    // cut.
    const char* firstLine;
    // Counted from 1, as in the picture names, so the sprite is doors[door - 1] and door 2 has the
    // closed picture "door_02_01.png".
    int door;
    const char* openPicture;
    const char* nextScene;
    float fade;
};

// The first test parameter is an index into this table. The range given where the suite is
// instantiated is written out as 0 to 6, so a seventh row is tested only once that range grows as
// well.
const DoorCase kDoorCases[] = {
    {"Level_Scene_Doors", Level_Scene_Doors::scene, "_0003_L1_damage_01.png", "L1_text_01.png", 1, "door_01_03.png",
     "Level_Scene_1", 2.5f},
    {"Level_Scene_Doors_2", Level_Scene_Doors_2::scene, "_0003_Layer-3.png", "L2_text_01.png", 1, "door_01_03.png",
     "Level_Sence_2", 1.0f},
    {"Level_Scene_Doors_3", Level_Scene_Doors_3::scene, "_0003_Layer-3.png", "L3_text_01.png", 2, "door_02_03.png",
     "Level_Scene_3", 1.0f},
    {"Level_Scene_Doors_4", Level_Scene_Doors_4::scene, "_0003_Layer-3.png", "L4_text_01.png", 3, "door_03_03.png",
     "Level_Scene_4", 1.0f},
    {"Level_Scene_Doors_5", Level_Scene_Doors_5::scene, "Level_screen_body_03.png", "L5_text_01.png", 4,
     "door_04_03.png", "LevelScene5_1", 1.0f},
    {"Level_Scene_Doors_6", Level_Scene_Doors_6::scene, "Level_screen_body_03.png", "L6_text_01.png", 4,
     "door_04_03.png", "LevelScene6", 1.0f},
};

// The parameter is a pair: the index of a row in kDoorCases and the frame size that the harness is
// built with. Tests call start() themselves, because some must first set MUSIC, clear the sounds
// or register a level.
class DoorSceneTest : public ::testing::TestWithParam<std::tuple<int, engine::Size>> {
protected:
    // MUSIC is a global that outlives the test. It is set before and after, so a test that ends
    // with the sound off cannot silence the next one.
    void SetUp() override { MUSIC = 1; }
    void TearDown() override { MUSIC = 1; }
    const DoorCase& row() const { return kDoorCases[std::get<0>(GetParam())]; }
    // May be called again within a test: it runs a new scene and points scene, sx and sy at it.
    // Pointers to sprites taken before the call belong to the earlier scene and must be fetched
    // again.
    DoorScene* start() {
        h.run(row().factory());
        scene = h.layer<DoorScene>();
        sx = scene->layoutScale.x;
        sy = scene->layoutScale.y;
        return scene;
    }
    // Makes sure the level's scene can be created, with a stand-in when the
    // level is not built yet.
    void ensureLevelExists() {
        auto& registry = engine::SceneRegistry::instance();
        if (registry.has(row().nextScene)) return;
        registry.add(row().nextScene, [] {
            auto s = engine::Scene::create();
            s->addChild(std::make_unique<StandInLevel>());
            return s;
        });
    }
    void tapOn(const engine::Node* node) {
        const Vec2 p = worldCentre(node);
        h.tap(p.x, p.y);
    }
    // The voice of each of the four lines, named as its picture.
    std::vector<std::string> lineVoices() const {
        // For "L1_text_01.png" the stem is "L1_text_", which gives "L1_text_01.mp3" to
        // "L1_text_04.mp3", in the order in which they are spoken.
        const std::string prefix = std::string(row().firstLine).substr(0, 8);
        std::vector<std::string> v;
        for (int i = 1; i <= 4; ++i) v.push_back(prefix + "0" + std::to_string(i) + ".mp3");
        return v;
    }
    // The one visible line (1..4), 0 for none, -1 for more than one.
    int visibleLine() const {
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (scene->lines[i]->isVisible()) shown = shown ? -1 : i + 1;
        return shown;
    }

    testing_support::GameHarness h{std::get<1>(GetParam())};
    DoorScene* scene = nullptr;
    float sx = 1, sy = 1;
};

TEST_P(DoorSceneTest, LayoutRowsInOrder) {
    start();
    EXPECT_EQ(h.sceneName(), row().scene);
    // The background and the highlights sit at the middle of the visible area, which is already in
    // scene units, so this point is not scaled. The other positions are design points and go
    // through d.
    const Vec2 centre(scene->visibleSize.width / 2, scene->visibleSize.height / 2);
    auto d = [&](float x, float y) { return Vec2(x * sx, y * sy); };
    const std::string n = std::to_string(row().door);
    struct Row {
        engine::Sprite* sprite;
        const char* name;
        std::string picture;
        Vec2 position;
        bool visible;
    };
    const Row rows[] = {
        {scene->background, "background", "door_screen_bg.png", centre, true},
        {scene->doors[0], "doors1", "door_01_01.png", d(77, 688), true},
        {scene->doors[1], "doors2", "door_02_01.png", d(277, 695), true},
        {scene->doors[2], "doors3", "door_03_01.png", d(473, 695), true},
        {scene->doors[3], "doors4", "door_04_01.png", d(685, 697), true},
        {scene->doorHighlights[0], "doorHighlights1", "door_bg_01.png", centre, false},
        {scene->doorHighlights[1], "doorHighlights2", "door_bg_02.png", centre, false},
        {scene->doorHighlights[2], "doorHighlights3", "door_bg_03.png", centre, false},
        {scene->doorHighlights[3], "doorHighlights4", "door_bg_04.png", centre, false},
        {scene->patient, "patient", row().patient, d(250, 259), true},
        {scene->doctorFigure, "doctorFigure", "Level_scree_doctor_body.png", d(587, 280), true},
        {scene->bubble1, "bubble1", "text_popup_01.png", d(397, 629), true},
        {scene->bubble2, "bubble2", "text_popup.png", d(457, 663), false},
        {scene->lines[0], "lines1", row().firstLine, d(392, 631), true},
        {scene->lines[1], "lines2", "", d(461, 661), false},
        {scene->lines[2], "lines3", "", d(412, 628), false},
        {scene->lines[3], "lines4", "", d(464, 660), false},
    };
    // Fatal on purpose: the loop below indexes the children by row number and would run past the
    // end if there were fewer.
    ASSERT_EQ(scene->getChildren().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_EQ(scene->getChildren()[i].get(), r.sprite) << "built out of order";
        EXPECT_EQ(r.sprite->getName(), r.name);
        if (!r.picture.empty()) {
            EXPECT_EQ(r.sprite->getTextureFile(), r.picture);
        }
        expectNear(r.sprite->getPosition(), r.position, 1e-4f);
        EXPECT_FLOAT_EQ(r.sprite->getScaleX(), sx);
        EXPECT_FLOAT_EQ(r.sprite->getScaleY(), sy);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
        EXPECT_EQ(r.sprite->getLocalZOrder(), 0);
    }
    // The level's four dialogue pictures, "Lk_text_0N.png".
    const std::string prefix = std::string(row().firstLine).substr(0, 8);
    // For the stem "L2_text_", i = 2 expects "L2_text_03.png". This also covers the three lines
    // whose picture the table left empty.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scene->lines[i]->getTextureFile(), prefix + "0" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(scene->doorReady, 0);
}

// Samples the scene 0.05 seconds before and after each change, at 3, 6, 9 and 11 seconds. The last
// sample, at 30 seconds, shows that the dialogue does not start over and that the door stays
// ready.
TEST_P(DoorSceneTest, DialogueTimeline) {
    start();
    struct Step {
        double at;
        int line;
        bool bubble1, bubble2;
        int ready;
    };
    // Odd lines go with bubble1 and even lines with bubble2. After 11 seconds both bubbles and all
    // lines are gone and doorReady is 1.
    const Step steps[] = {
        {2.95, 1, true, false, 0},  {3.05, 2, false, true, 0},   {5.95, 2, false, true, 0},
        {6.05, 3, true, false, 0},  {8.95, 3, true, false, 0},   {9.05, 4, false, true, 0},
        {10.95, 4, false, true, 0}, {11.05, 0, false, false, 1}, {30.0, 0, false, false, 1},
    };
    double now = 0;
    for (const auto& s : steps) {
        // The times in the table count from the start of the scene, while wait takes a duration,
        // so only the difference is waited: from 2.95 to 3.05 that is 0.1.
        h.wait(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(visibleLine(), s.line);
        EXPECT_EQ(scene->bubble1->isVisible(), s.bubble1);
        EXPECT_EQ(scene->bubble2->isVisible(), s.bubble2);
        EXPECT_EQ(scene->doorReady, s.ready);
        // Before the door is ready no highlight may show; afterwards just the one of the row's
        // door. For door 2 that is index 1, since i + 1 == 2.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scene->doorHighlights[i]->isVisible(), s.ready == 1 && i + 1 == row().door)
                << "highlight " << i + 1;
    }
}

TEST_P(DoorSceneTest, SpeaksEachLineAsItsBubbleShowsWhileTheSoundIsOn) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        MUSIC = music;
        // Cleared before start(), not after it: the first line is spoken as the scene is made, and
        // the sample at 0.0 already expects it.
        h.clearSounds();
        start();
        const std::vector<std::string> all = lineVoices();
        // seconds from creation, and the lines said by then
        double now = 0;
        for (auto [at, said] : {std::pair{0.0, 1}, {2.95, 1}, {3.05, 2}, {6.05, 3}, {9.05, 4}, {30.0, 4}}) {
            SCOPED_TRACE(at);
            h.wait(at - now);
            now = at;
            // The list of effects grows as the scene runs, so each sample compares all that was
            // said so far: at 6.05 the first three voices, at 30.0 still just four. With the sound
            // off the expected list is empty throughout.
            const std::vector<std::string> expected(all.begin(), all.begin() + (music ? said : 0));
            EXPECT_EQ(h.effectsPlayed(), expected);
        }
    }
}

// The fourth line's voice must be stopped when the scene goes away, and it must be the only effect
// stopped: the three voices before it get no stop of their own when the next line begins.
TEST_P(DoorSceneTest, TheLineBeingSaidStopsWithTheScene) {
    ensureLevelExists();
    start();
    h.wait(9.05);
    ASSERT_NE(scene->lineVoice, 0u);
    // Copied while the scene is still the running one, because the comparison comes after the fade
    // has ended.
    const unsigned fourth = scene->lineVoice;
    // Brings the time to 11.1 seconds, just after the door becomes ready at 11.
    h.wait(2.05);
    tapOn(scene->doors[row().door - 1]);
    h.wait(row().fade + 0.1);
    std::vector<unsigned> stopped;
    for (const auto& e : h.audio()->events())
        if (e.kind == engine::AudioEvent::EffectStop) stopped.push_back(e.id);
    EXPECT_EQ(stopped, std::vector<unsigned>{fourth});
}

TEST_P(DoorSceneTest, DoorIgnoredWhileTalkingAndOnTheWrongDoors) {
    ensureLevelExists();
    start();
    // Every door while talking, the level's door last, just before the end.
    for (int i = 0; i < 4; ++i) {
        if (i + 1 == row().door) continue;
        h.wait(2.0);
        tapOn(scene->doors[i]);
    }
    // The three taps above each waited 2 seconds, 6 in all. This wait brings the time to 10.9, so
    // the level's own door is tapped 0.1 seconds before it would open.
    h.wait(10.9 - 6.0);
    tapOn(scene->doors[row().door - 1]);
    EXPECT_EQ(scene->doors[row().door - 1]->getTextureFile(), "door_0" + std::to_string(row().door) + "_01.png");
    // The other three once the door is ready.
    h.wait(0.3);
    ASSERT_EQ(scene->doorReady, 1);
    for (int i = 0; i < 4; ++i) {
        if (i + 1 == row().door) continue;
        tapOn(scene->doors[i]);
        char closed[32];
        std::snprintf(closed, sizeof closed, "door_0%d_01.png", i + 1);
        EXPECT_EQ(scene->doors[i]->getTextureFile(), closed);
    }
    // Compares the whole list, so an extra effect from any of the seven taps would show up after
    // the four voices.
    EXPECT_EQ(h.effectsPlayed(), lineVoices());  // and no door sound
    EXPECT_FALSE(h.director()->isFading());
    EXPECT_EQ(h.sceneName(), row().scene);
}

// Runs with the sound on and off, because the switch may silence the door but must not keep it
// from opening. The level has to be registered before the tap, since a door to an unknown level
// stays shut.
TEST_P(DoorSceneTest, LevelDoorOpensAndFadesIntoTheLevel) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music);
        MUSIC = music;
        ensureLevelExists();
        start();
        h.wait(11.1);
        // Drops the four voices of the dialogue, so that the events read below start with the tap.
        h.clearSounds();
        engine::Sprite* door = scene->doors[row().door - 1];
        tapOn(door);
        EXPECT_EQ(door->getTextureFile(), row().openPicture);
        // The door's own sound; the level it opens may start its looped ambient sound as it is made.
        std::vector<std::string> oneShots;
        for (const auto& e : h.audio()->events())
            if (e.kind == engine::AudioEvent::Effect && !e.loop) oneShots.push_back(e.file);
        EXPECT_EQ(oneShots, music ? std::vector<std::string>{"dooropen.mp3"} : std::vector<std::string>{});
        const std::string now = h.sceneName();
        EXPECT_TRUE(now == row().nextScene || now == "StandInLevel") << now;
        EXPECT_EQ(h.director()->getOutgoingScene()->layerClassName(), row().scene);
        // Brackets the end of the fade: for 2.5 seconds it must still run at 2.45 and be over at
        // 2.55.
        h.wait(row().fade - 0.05);
        EXPECT_TRUE(h.director()->isFading());
        h.wait(0.1);
        EXPECT_FALSE(h.director()->isFading());
    }
}

TEST_P(DoorSceneTest, TouchUpLogsThePoint) {
    start();
    menus_test::expectTouchUpLine(h, scene->touchPoint, "X==>%f,Y==%f", {20, 20}, {22, 24});
}

// Joins the scene and the aspect, because googletest needs a unique name for each pair of
// parameters, made of letters, digits and underscores.
std::string doorCaseName(const ::testing::TestParamInfo<DoorSceneTest::ParamType>& info) {
    return std::string(kDoorCases[std::get<0>(info.param)].scene) + "_" +
           testing_support::aspectName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Rows, DoorSceneTest,
                         ::testing::Combine(::testing::Range(0, 6),
                                            ::testing::ValuesIn(testing_support::aspectFrames())),
                         doorCaseName);

// Until a level's scene class exists, its door stays shut.
TEST(DoorSceneUnbuiltLevel, DoorStaysShut) {
    // Static because the local class below names it in its constructor, and a local class cannot
    // use an automatic variable of the function around it.
    static const DoorSceneRow kRow = {"Level_Scene_Doors_9",
                                      "_0003_Layer-3.png",
                                      {"L2_text_01.png", "L2_text_02.png", "L2_text_03.png", "L2_text_04.png"},
                                      {"L2_text_01.mp3", "L2_text_02.mp3", "L2_text_03.mp3", "L2_text_04.mp3"},
                                      2,
                                      2,
                                      "door_02_03.png",
                                      "NoSuchLevelScene",
                                      1.0f};
    class UnbuiltDoors : public DoorScene {
    public:
        UnbuiltDoors() : DoorScene(kRow) {}
    };
    MUSIC = 1;
    testing_support::GameHarness h;
    auto s = engine::Scene::create();
    auto layer = std::make_unique<UnbuiltDoors>();
    ASSERT_TRUE(layer->init());
    DoorScene* doors = s->add(std::move(layer));
    h.run(std::move(s));
    h.wait(11.1);
    // The missing level does not hold up the dialogue: the door still becomes ready and lights up.
    // It is the tap that is refused, with no open picture, no sound and no fade.
    ASSERT_EQ(doors->doorReady, 1);
    EXPECT_TRUE(doors->doorHighlights[1]->isVisible());
    h.clearSounds();
    const Vec2 p = worldCentre(doors->doors[1]);
    h.tap(p.x, p.y);
    EXPECT_EQ(doors->doors[1]->getTextureFile(), "door_02_01.png");
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_FALSE(h.director()->isFading());
}

// A level whose creation starts a sound of its own (as the crying baby's
// scenes do): the door sound and the open picture come first.
TEST(DoorSceneLevelWithItsOwnSound, DoorOpensBeforeTheLevelIsMade) {
    static const DoorSceneRow kRow = {"Level_Scene_Doors_8",
                                      "Level_screen_body_03.png",
                                      {"L5_text_01.png", "L5_text_02.png", "L5_text_03.png", "L5_text_04.png"},
                                      {"L5_text_01.mp3", "L5_text_02.mp3", "L5_text_03.mp3", "L5_text_04.mp3"},
                                      4,
                                      4,
                                      "door_04_03.png",
                                      "DoorTestCryingLevel",
                                      1.0f};
    class CryingDoors : public DoorScene {
    public:
        CryingDoors() : DoorScene(kRow) {}
    };
    // Both are static so that the registered function can use them without a capture. It outlives
    // this test in the shared registry, where a captured reference to a local would dangle.
    static DoorScene* doors = nullptr;
    static std::string doorPictureAtLevelCreation;
    auto& registry = engine::SceneRegistry::instance();
    if (!registry.has(kRow.nextScene)) {
        registry.add(kRow.nextScene, [] {
            // Reads the door's picture at the moment the level is being made. After the tap it
            // would be too late to tell whether the picture changed before or after that.
            doorPictureAtLevelCreation = doors->doors[3]->getTextureFile();
            engine::AudioEngine::getInstance()->playEffect("babycry.mp3", true, 1.0f, 0.0f, 1.0f);
            auto s = engine::Scene::create();
            s->addChild(std::make_unique<StandInLevel>());
            return s;
        });
    }
    MUSIC = 1;
    testing_support::GameHarness h;
    auto s = engine::Scene::create();
    auto layer = std::make_unique<CryingDoors>();
    ASSERT_TRUE(layer->init());
    doors = s->add(std::move(layer));
    h.run(std::move(s));
    h.wait(11.1);
    h.clearSounds();
    const Vec2 p = worldCentre(doors->doors[3]);
    h.tap(p.x, p.y);
    // The order is what counts here: the level plays its looped sound from inside its own
    // creation, so "dooropen.mp3" comes first only if the door plays it before asking for the
    // level.
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"dooropen.mp3", "babycry.mp3"}));
    EXPECT_EQ(doorPictureAtLevelCreation, "door_04_03.png");
    EXPECT_EQ(h.sceneName(), "StandInLevel");
    // The static outlives the harness and its scene, so it is not left pointing at a layer that is
    // gone.
    doors = nullptr;
}

}  // namespace
