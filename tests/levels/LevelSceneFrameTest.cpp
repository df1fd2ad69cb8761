// The frame shared by the treatment scenes: HUD, sound button, tool dragging,
// the leave-level popup and the completion panel, over the per-scene rows.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "LevelTestSupport.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/TextureCache.h"
#include "levels/level1/Level_Scene_1.h"
#include "levels/level1/Level_Scene_1_1.h"

using engine::Vec2;
using level_tests::countEffects;
using level_tests::countNamed;
using level_tests::countStops;

namespace {

// A bare treatment scene on any row of the table, for the rows whose scenes
// come later: only the frame's prologue, no tools.
class FrameProbe : public LevelSceneFrame {
public:
    // The row name selects the frame's settings. allowCompletion is what completionAllowed() later
    // answers, so a test can refuse the panel.
    explicit FrameProbe(const std::string& row, bool allowCompletion = true)
        : LevelSceneFrame(row), allowCompletion_(allowCompletion) {}
    // Calls init() by hand and adds the layer only when it succeeds; otherwise the layer is
    // destroyed here and the scene comes back empty. On success the scene owns the layer.
    static std::unique_ptr<engine::Scene> sceneFor(const std::string& row, bool allowCompletion = true) {
        auto scene = engine::Scene::create();
        std::unique_ptr<FrameProbe> layer(new FrameProbe(row, allowCompletion));
        if (layer->init()) scene->addChild(std::move(layer));
        return scene;
    }
    using LevelSceneFrame::kSceneHold;
    using LevelSceneFrame::lockTouches;
    using LevelSceneFrame::unlockTouches;
    // The base init comes first and its failure ends the setup. The layout is read before anything
    // is placed, and the ambient sound starts before the sound button is added, the same order of
    // events that the Level 6 creation test checks.
    bool init() override {
        if (!LevelSceneFrame::init()) return false;
        readLayout();
        addBackground("L1_01_bg.png");
        addMapCopy();
        addHandHints();
        startAmbientSound();
        addSoundButton();
        addMapButton();
        addTouchListener();
        return true;
    }

protected:
    // When this is false, Complete_Level still plays its sound and stops the ambient loop but
    // builds no panel, as CompletionThatStopsTheAmbientLoopFirst checks.
    bool completionAllowed() const override { return allowCompletion_; }

private:
    bool allowCompletion_;
};

// Nodes kept in members carry the member's name, so a dump shows them (null
// members are the ones a row does not have).
void expectNamed(std::initializer_list<const engine::Node*> nodes, std::initializer_list<const char*> names) {
    // The two lists are walked in step, so they need the same length and order.
    auto name = names.begin();
    for (const engine::Node* node : nodes) {
        if (node) {
            EXPECT_EQ(node->getName(), *name);
        }
        // Moves on for a null node too; otherwise each later node would be compared with the wrong
        // name.
        ++name;
    }
}

using SceneMaker = std::function<std::unique_ptr<engine::Scene>()>;

// The two level 1 rows get their real scene classes, which the tool tests rely on when they cast;
// each other row gets a FrameProbe. The row is captured by value, so the maker does not depend on
// the caller's string.
SceneMaker makerFor(const std::string& row) {
    if (row == "Level_Scene_1") return [] { return Level_Scene_1::scene(); };
    if (row == "Level_Scene_1_1") return [] { return Level_Scene_1_1::scene(); };
    return [row] { return FrameProbe::sceneFor(row); };
}

class Frame : public level_tests::SceneTest {
protected:
    // Runs the scene for one frame and returns its first child as the frame. The cast gives null
    // if that child is no LevelSceneFrame. Tests that count frames must remember the one already
    // spent here.
    LevelSceneFrame* start(const std::string& row) {
        h->run(makerFor(row)());
        h->frames(1);
        auto* scene = h->director()->getRunningScene();
        frame = dynamic_cast<LevelSceneFrame*>(scene->getChildren().front().get());
        return frame;
    }
    // Not owned: it points into the running scene and goes stale when another scene takes over, so
    // each start() sets it anew.
    LevelSceneFrame* frame = nullptr;
};

// --- creation, per row ------------------------------------------------------------

struct RowExpectation {
    const char* row;
    // When this is false, the two hand positions stay at their defaults and are not read.
    bool hints;
    Vec2 handDown, handRight;
    // Whether handRight has an action running from creation, even though it is still hidden.
    bool pulse;
    bool handLeft;
    bool mapCopy;
    // The loop that starts with the scene, or null for a row that starts none.
    const char* ambient;
};

// The first two rows run the real scenes and the rest a FrameProbe, so this table checks what the
// frame itself builds for a row.
const RowExpectation kRows[] = {
    {"Level_Scene_1", true, {160, 315}, {185, 971}, true, false, false, nullptr},
    {"Level_Scene_1_1", true, {170, 320}, {185, 971}, true, true, true, nullptr},
    {"Level_Sence_2", true, {160, 315}, {185, 971}, true, false, true, nullptr},
    {"Level_Sence_2_1", true, {170, 320}, {185, 971}, true, true, true, nullptr},
    {"Level_Sence_2_2", true, {154, 315}, {185, 971}, true, false, true, nullptr},
    {"Level_Sence_2_3", true, {483, 315}, {332, 971}, true, false, true, nullptr},
    {"Level_Scene_3", true, {160, 315}, {185, 971}, true, false, true, nullptr},
    {"Level_Scene_4", true, {160, 315}, {263, 827}, false, false, true, nullptr},
    {"Level_Scene_4_1", true, {160, 315}, {263, 827}, false, false, false, "babycry.mp3"},
    {"LevelScene5_1", false, {}, {}, false, false, false, "babycry.mp3"},
    {"LevelScene5_2", false, {}, {}, false, false, false, "babycry.mp3"},
    {"LevelScene5_3", false, {}, {}, false, false, false, "babylaugh.mp3"},
    {"LevelScene6", false, {}, {}, false, false, false, "babylaugh.mp3"},
};

TEST_P(Frame, EveryRowBuildsItsHudHintsAndAmbientSound) {
    for (const auto& e : kRows) {
        SCOPED_TRACE(e.row);
        fresh();
        auto* s = start(e.row);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->soundButton->getTextureFile(), "son.png");
        EXPECT_AT(s->soundButton, at(s, 725, 976));
        EXPECT_EQ(s->soundButton->getLocalZOrder(), 50);
        EXPECT_AT(s->mapItem, at(s, 48, 976));
        EXPECT_EQ(s->mapMenu->getLocalZOrder(), 50);
        EXPECT_AT(s->background, Vec2(s->visibleSize.width / 2, s->visibleSize.height / 2));
        // Comparing presence with the flag checks both ways: a row must have the copy when the
        // table says so and must lack it otherwise.
        EXPECT_EQ(s->mapCopy != nullptr, e.mapCopy);
        expectNamed(
            {s->background, s->soundButton, s->mapItem, s->mapMenu, s->mapCopy, s->handDown, s->handRight, s->handLeft},
            {"background", "soundButton", "mapItem", "mapMenu", "mapCopy", "handDown", "handRight", "handLeft"});
        if (e.mapCopy) EXPECT_AT(s->mapCopy, at(s, 48, 976));
        // An ASSERT, because the block below dereferences the hand hints when the row has them.
        ASSERT_EQ(s->handDown != nullptr, e.hints);
        if (e.hints) {
            EXPECT_HINT_AT(s->handDown, at(s, e.handDown.x, e.handDown.y));
            EXPECT_TRUE(s->handDown->isVisible());
            EXPECT_EQ(s->handDown->getLocalZOrder(), 100);
            EXPECT_AT(s->handRight, at(s, e.handRight.x, e.handRight.y));
            EXPECT_FALSE(s->handRight->isVisible());
            EXPECT_EQ(s->handRight->getNumberOfRunningActions() > 0, e.pulse);
            if (e.pulse) {
                // Uniform factors, not multiplied by the layout scale.
                h->frames(29);
                EXPECT_NEAR(s->handRight->getScaleX(), 1.05f, 1e-3);
                EXPECT_NEAR(s->handRight->getScaleY(), 1.05f, 1e-3);
                h->frames(60);
                EXPECT_NEAR(s->handRight->getScaleX(), 1.0f, 1e-3);
            }
        }
        EXPECT_EQ(s->handLeft != nullptr, e.handLeft);
        if (e.handLeft) {
            EXPECT_FALSE(s->handLeft->isVisible());
        }
        // A null ambient is not passed on to countEffects; such a row simply expects 0.
        const int loops = e.ambient ? countEffects(e.ambient, true) : 0;
        EXPECT_EQ(loops, e.ambient ? 1 : 0);
        // Counts every active loop, so a row without ambient sound also fails if some other loop
        // is running.
        EXPECT_EQ(h->audio()->activeLoops().size(), e.ambient ? 1u : 0u);
    }
}

TEST_P(Frame, SoundOffAtCreationStartsNoAmbientAndSwitchingOnDoesNotEither) {
    for (const auto& e : kRows) {
        SCOPED_TRACE(e.row);
        fresh();
        // Set between fresh() and start(), so that creation itself sees the sound switched off.
        MUSIC = 0;
        auto* s = start(e.row);
        EXPECT_EQ(s->soundButton->getTextureFile(), "soff.png");
        EXPECT_TRUE(h->audio()->areEffectsPaused());
        EXPECT_TRUE(h->audio()->isMusicPaused());
        EXPECT_TRUE(h->audio()->activeLoops().empty());
        tap(s, 725, 976);
        EXPECT_EQ(MUSIC, 1);
        EXPECT_EQ(s->soundButton->getTextureFile(), "son.png");
        EXPECT_FALSE(h->audio()->areEffectsPaused());
        EXPECT_FALSE(h->audio()->isMusicPaused());
        // Switching on resumes the effects, but no loop was started at creation, so there is none
        // to bring back.
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

// --- sound button -----------------------------------------------------------------

TEST_P(Frame, SoundButtonTogglesBothWaysAndPulsesBackToTheLayoutScale) {
    for (const char* row : {"Level_Scene_1", "Level_Scene_1_1"}) {
        SCOPED_TRACE(row);
        fresh();
        auto* s = start(row);
        // One tap's result: the new MUSIC value, the button picture, and the two audio events in
        // the order they must arrive.
        struct Step {
            int musicAfter;
            const char* picture;
            engine::AudioEvent::Kind first, second;
        };
        const Step steps[] = {{0, "soff.png", engine::AudioEvent::PauseAll, engine::AudioEvent::MusicPause},
                              {1, "son.png", engine::AudioEvent::ResumeAll, engine::AudioEvent::MusicResume}};
        for (const auto& st : steps) {
            // Cleared before each tap, so that events 0 and 1 below belong to this tap.
            h->clearSounds();
            tap(s, 725, 976);
            EXPECT_EQ(MUSIC, st.musicAfter);
            EXPECT_EQ(s->soundButton->getTextureFile(), st.picture);
            const auto& ev = h->audio()->events();
            // Exactly two events: the button makes no sound of its own. The ASSERT also guards the
            // two indexed reads that follow.
            ASSERT_EQ(ev.size(), 2u);
            EXPECT_EQ(ev[0].kind, st.first);
            EXPECT_EQ(ev[1].kind, st.second);
            h->frames(12);
            EXPECT_NEAR(s->soundButton->getScaleX(), (float)((double)s->layoutScale.x * 0.9), 1e-3);
            EXPECT_NEAR(s->soundButton->getScaleY(), (float)((double)s->layoutScale.y * 0.9), 1e-3);
            // Once the pulse has ended the scale must match the layout scale again, so that
            // repeated taps cannot shrink the button step by step.
            h->wait(0.5);
            EXPECT_FLOAT_EQ(s->soundButton->getScaleX(), s->layoutScale.x);
            EXPECT_FLOAT_EQ(s->soundButton->getScaleY(), s->layoutScale.y);
        }
    }
}

// --- tool dragging ----------------------------------------------------------------

struct ToolCase {
    const char* row;
    // A function instead of a pointer, because the sprite exists only after the scene has started
    // and is a member of the derived scene class.
    std::function<engine::Sprite*(LevelSceneFrame*)> tool;
    // The value activeTool takes while this tool is held; 0 means that no tool is held.
    int index;
    Vec2 home;
    Vec2 target;
};

// The static_cast is unchecked, so this may be used only with the row Level_Scene_1, for which
// makerFor creates that class.
engine::Sprite* scrub(LevelSceneFrame* f) {
    return static_cast<Level_Scene_1*>(f)->scrubTool;
}
// Valid only for the row Level_Scene_1_1, for the same reason.
engine::Sprite* swab(LevelSceneFrame* f) {
    return static_cast<Level_Scene_1_1*>(f)->swabTool;
}

// The tools that can be picked up as soon as their scene starts, which is why both have index 1.
const ToolCase kFirstTools[] = {
    {"Level_Scene_1", scrub, 1, {148, 204}, {273, 422}},
    {"Level_Scene_1_1", swab, 1, {156, 208}, {381, 558}},
};

TEST_P(Frame, ATouchOnTheSoundButtonAndAnEnabledToolDoesBoth) {
    for (const auto& c : kFirstTools) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        // Puts the tool under the sound button, so that a single touch hits both. The touch is not
        // released, since letting go would reset activeTool.
        c.tool(s)->setPosition(at(s, 725, 976));
        down(s, 725, 976);
        EXPECT_EQ(MUSIC, 0);
        EXPECT_EQ(s->soundButton->getTextureFile(), "soff.png");
        EXPECT_EQ(s->activeTool, c.index);
        // A held tool is raised to 10; at rest a tool lies at 5, as the next test shows.
        EXPECT_EQ(c.tool(s)->getLocalZOrder(), 10);
    }
}

TEST_P(Frame, ADisabledToolIsNotPickedAndDoesNotMove) {
    // Each of these tools is still disabled at the start of its scene. The target is where the
    // drag is attempted.
    const ToolCase cases[] = {
        {"Level_Scene_1",
         [](LevelSceneFrame* f) { return static_cast<Level_Scene_1*>(f)->xrayTool; },
         2,
         {296, 209},
         {273, 422}},
        {"Level_Scene_1",
         [](LevelSceneFrame* f) { return static_cast<Level_Scene_1*>(f)->towelTool; },
         4,
         {592, 210},
         {273, 422}},
        {"Level_Scene_1_1",
         [](LevelSceneFrame* f) { return static_cast<Level_Scene_1_1*>(f)->cutterTool; },
         2,
         {249, 214},
         {381, 558}},
        {"Level_Scene_1_1",
         [](LevelSceneFrame* f) { return static_cast<Level_Scene_1_1*>(f)->scannerTool; },
         5,
         {586, 219},
         {381, 558}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " tool " + std::to_string(c.index));
        fresh();
        auto* s = start(c.row);
        // Copied before the touch, to show below that a refused pick leaves the hint where it was.
        const Vec2 hint = s->handDown->getPosition();
        down(s, c.home.x, c.home.y);
        EXPECT_EQ(s->activeTool, 0);
        move(s, c.target.x, c.target.y);
        EXPECT_AT(c.tool(s), at(s, c.home.x, c.home.y));
        EXPECT_EQ(c.tool(s)->getLocalZOrder(), 5);
        EXPECT_AT(s->handDown, hint);
        // The second hint is still hidden, so the refused touch did not move the guidance on
        // either.
        EXPECT_FALSE(s->handRight->isVisible());
        up(s, c.target.x, c.target.y);
    }
}

TEST_P(Frame, LettingGoAnywhereReturnsTheHeldToolInstantly) {
    // The negative pair is a marker, not a screen point: it is replaced by the current tool's own
    // target.
    const Vec2 releases[] = {{-1, -1} /* over the target */, {700, 1000}, {1, 1}, {384, 512}};
    for (const auto& c : kFirstTools) {
        for (Vec2 r : releases) {
            // r is a copy, so the marker stays in the list for the next tool.
            if (r.x < 0) r = c.target;
            SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
            fresh();
            auto* s = start(c.row);
            down(s, c.home.x, c.home.y);
            move(s, c.target.x, c.target.y);
            move(s, r.x, r.y);
            // Confirms that the tool really followed the finger, so that the way back below is the
            // work of the release alone.
            EXPECT_AT(c.tool(s), at(s, r.x, r.y));
            up(s, r.x, r.y);
            // No frame runs between the release and this check, so a return by animation would
            // fail.
            EXPECT_AT(c.tool(s), at(s, c.home.x, c.home.y));
            EXPECT_EQ(s->activeTool, 0);
            // The moves add no line of this kind; the release writes the single one.
            EXPECT_EQ(level_tests::countLogs(h->logs, "X==>"), 1);
        }
    }
}

TEST_P(Frame, TouchUpLogsThePointInTheRowsFormat) {
    struct Case {
        const char* row;
        const char* expected;
    };
    const Case cases[] = {{"Level_Scene_1", "X==>%f,Y==%f"},
                          {"Level_Scene_1_1", "X==>%f,Y==%f"},
                          {"LevelScene5_3", "x==>%f,y==>%f"},
                          {"LevelScene6", "x==>%f,y==>%f"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        // Drops whatever was logged during startup, so that the tap's line is the only one.
        h->logs.clear();
        tap(s, 300, 700);
        char line[128];
        // The row's expected format is used directly as the format string, filled with the stored
        // point, so case, separators and digits must all match.
        std::snprintf(line, sizeof line, c.expected, static_cast<double>(s->touchPoint.x),
                      static_cast<double>(s->touchPoint.y));
        ASSERT_EQ(h->logs.size(), 1u);
        EXPECT_EQ(h->logs[0], line);
        // The x of a design point is multiplied by the layout scale while y arrives unchanged
        // here: 300 becomes 300 * layoutScale.x and 700 stays 700.
        EXPECT_NEAR(s->touchPoint.x, 300 * s->layoutScale.x, 0.01);
        EXPECT_NEAR(s->touchPoint.y, 700, 0.01);
    }
}

// --- leave-level popup --------------------------------------------------------------

TEST_P(Frame, PopupLocksTouchesExceptInTheSecondLevelOneScene) {
    struct Case {
        const char* row;
        bool locks;
    };
    const Case cases[] = {{"Level_Scene_1", true},
                          {"Level_Scene_1_1", false},
                          {"Level_Sence_2", true},
                          {"Level_Scene_4_1", true},
                          {"LevelScene6", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        tap(s, 48, 976);
        ASSERT_NE(s->popupPanel, nullptr);
        EXPECT_TRUE(s->isPopupOpen());
        EXPECT_EQ(s->popupPanel->getTextureFile(), "map_pop.png");
        EXPECT_AT(s->popupPanel, at(s, 384, 512));
        // Above everything the scene showed when it opened, hand hints included.
        EXPECT_EQ(s->popupPanel->getLocalZOrder(), 100);
        {
            // The sorted children show the drawing order: the menu must come straight after its
            // panel and be the last of all.
            const auto order = s->sortedChildren();
            const auto panelAt = std::find(order.begin(), order.end(), s->popupPanel);
            EXPECT_EQ(panelAt + 1, std::find(order.begin(), order.end(), s->popupMenu));
            EXPECT_EQ(order.back(), s->popupMenu);
        }
        EXPECT_AT(s->yesItem, at(s, 312, 375));
        EXPECT_AT(s->noItem, at(s, 450, 375));
        EXPECT_EQ(s->popupMenu->getLocalZOrder(), 100);
        expectNamed({s->popupPanel, s->yesItem, s->noItem, s->popupMenu},
                    {"popupPanel", "yesItem", "noItem", "popupMenu"});

        // The sound button is served by the scene's own listener.
        tap(s, 725, 976);
        // With the lock the tap does nothing and MUSIC stays 1; without it the tap switches the
        // sound off.
        EXPECT_EQ(MUSIC, c.locks ? 1 : 0);
        // Switches the sound on again, so that both kinds of row go on with MUSIC at 1.
        if (!c.locks) tap(s, 725, 976);

        // A second press on the map button opens no second popup.
        engine::Sprite* first = s->popupPanel;
        tap(s, 48, 976);
        // The same pointer and a count of one together show that the press neither replaced nor
        // doubled the popup.
        EXPECT_EQ(s->popupPanel, first);
        EXPECT_EQ(countNamed(s, "popupPanel"), 1);

        h->clearSounds();
        tap(s, 450, 375);
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"button.mp3"});
        // The no button hides the popup by scaling it to 0 and keeps its nodes, so the pointers
        // remain usable and the next opening can reuse them.
        EXPECT_FLOAT_EQ(s->popupPanel->getScaleX(), 0);
        EXPECT_FLOAT_EQ(s->popupMenu->getScaleX(), 0);
        EXPECT_FALSE(s->isPopupOpen());
        tap(s, 725, 976);
        EXPECT_EQ(MUSIC, 0);  // unlocked again
        // Puts the sound back on after the probe.
        tap(s, 725, 976);

        // After the no button the map button brings the same popup back at
        // full size, above whatever was added meanwhile, instead of adding one.
        s->Complete_Level();
        // Complete_Level has just added nodes on rows with a panel, so reopening must also move
        // the popup above those.
        tap(s, 48, 976);
        EXPECT_EQ(s->popupPanel, first);
        EXPECT_EQ(countNamed(s, "popupPanel"), 1);
        EXPECT_FLOAT_EQ(s->popupPanel->getScaleX(), s->layoutScale.x);
        EXPECT_FLOAT_EQ(s->popupPanel->getScaleY(), s->layoutScale.y);
        EXPECT_FLOAT_EQ(s->popupMenu->getScale(), 1);
        const auto order = s->sortedChildren();
        EXPECT_EQ(order.back(), s->popupMenu);
        // Rows without a completion panel have no OK menu to compare with.
        if (s->okMenu) {
            // Both menus have z order 100, so z alone does not decide which is on top; the
            // reopened popup has to come later in the sorted list.
            EXPECT_GT(std::find(order.begin(), order.end(), s->popupMenu) - order.begin(),
                      std::find(order.begin(), order.end(), s->okMenu) - order.begin());
        }
    }
}

// Opening and closing the popup all day keeps the scene's size flat.
TEST_P(Frame, PopupCyclesDoNotGrowTheScene) {
    auto* s = start("Level_Scene_1");
    // The popup is created by the first opening and kept afterwards, so one cycle is run before
    // the nodes are counted.
    tap(s, 48, 976);
    tap(s, 450, 375);
    // The yes and no buttons sit inside the menu, so its children are added; buttons piling up
    // there would not show in the scene's own count.
    const size_t nodes = s->getChildren().size() + s->popupMenu->getChildren().size();
    for (int i = 0; i < 300; ++i) {
        tap(s, 48, 976);
        tap(s, 450, 375);
    }
    EXPECT_EQ(s->getChildren().size() + s->popupMenu->getChildren().size(), nodes);
    EXPECT_FALSE(s->isPopupOpen());
}

TEST_P(Frame, ToolsUnderTheOpenPopup) {
    struct Case {
        const char* row;
        // Follows the touch lock: Level_Scene_1 locks touches under the popup, while
        // Level_Scene_1_1 leaves its tools usable.
        bool draggable;
    };
    const Case cases[] = {{"Level_Scene_1", false}, {"Level_Scene_1_1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        const ToolCase& tool = std::string(c.row) == "Level_Scene_1" ? kFirstTools[0] : kFirstTools[1];
        tap(s, 48, 976);
        down(s, tool.home.x, tool.home.y);
        move(s, tool.target.x, tool.target.y);
        EXPECT_EQ(s->activeTool, c.draggable ? 1 : 0);
        EXPECT_AT(tool.tool(s), c.draggable ? at(s, tool.target.x, tool.target.y) : at(s, tool.home.x, tool.home.y));
        // Letting go brings a dragged tool home, so the touch at the home position below can find
        // it on both rows.
        up(s, tool.target.x, tool.target.y);
        tap(s, 450, 375);
        down(s, tool.home.x, tool.home.y);
        // With the popup closed the tool can be picked up on either row.
        EXPECT_EQ(s->activeTool, 1);
    }
}

// A second finger opens the popup and leaves while the first still rubs: the
// rub's touch up never comes (dropped by the lock, or by the fade), so the
// scene's own loop has to end with the scene instead of looping on the map.
TEST_P(Frame, ARubLoopLeftPlayingEndsWithTheScene) {
    for (const auto& c : kFirstTools) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        down(s, c.home.x, c.home.y);
        move(s, c.target.x, c.target.y);
        // Rubbing over the target has to start one loop; without it front() on the next line would
        // have nothing to return.
        ASSERT_EQ(h->audio()->activeLoops().size(), 1u);
        const unsigned id = h->audio()->activeLoops().front();
        // Sent straight to the harness as finger 1, while finger 0 is still down. These are screen
        // coordinates, so x is scaled here by hand.
        h->down(48 * s->layoutScale.x, 976, 1);
        h->up(48 * s->layoutScale.x, 976, 1);
        h->down(312 * s->layoutScale.x, 375, 1);
        h->up(312 * s->layoutScale.x, 375, 1);
        ASSERT_TRUE(h->director()->isFading());
        // The first finger lifts only now, during the fade, too late for the scene to end its loop
        // in the usual way.
        up(s, c.target.x, c.target.y);
        h->wait(1.1);
        EXPECT_EQ(h->sceneName(), "Level_Screen");
        // Exactly one stop: the loop must end, and must not be stopped a second time by another
        // path.
        EXPECT_EQ(countStops(id), 1);
        EXPECT_TRUE(h->audio()->activeLoops().empty());
    }
}

TEST_P(Frame, MapButtonPulse) {
    struct Case {
        const char* row;
        // True when both axes pulse with one common factor, false when each axis keeps its own
        // layout scale.
        bool uniform;
    };
    const Case cases[] = {{"Level_Scene_1", true}, {"Level_Scene_1_1", true}, {"LevelScene6", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        const float sx = s->layoutScale.x, sy = s->layoutScale.y;
        tap(s, 48, 976);
        h->frames(12);
        // With sx 0.8 and sy 1, the uniform pulse peaks at 1.8 * 1.2 * 0.5 = 1.08, growing, while
        // the other kind goes down to 0.8 * 0.9 = 0.72.
        const float peak = c.uniform ? (float)((double)(sx + sy) * 1.2 * 0.5) : (float)((double)sx * 0.9);
        EXPECT_NEAR(s->mapItem->getScaleX(), peak, 0.01);
        h->wait(0.5);
        // The uniform pulse does not end at the layout scale but at the mean of both axes: 0.9 on
        // x and y for the scales 0.8 and 1.
        EXPECT_FLOAT_EQ(s->mapItem->getScaleX(), c.uniform ? (sx + sy) * 0.5f : sx);
        EXPECT_FLOAT_EQ(s->mapItem->getScaleY(), c.uniform ? (sx + sy) * 0.5f : sy);
    }
}

TEST_P(Frame, YesButtonStopsTheAmbientLoopAndLeadsToTheLevelMap) {
    for (const auto& e : kRows) {
        for (int music : {1, 0}) {
            SCOPED_TRACE(std::string(e.row) + " MUSIC " + std::to_string(music));
            fresh();
            auto* s = start(e.row);
            // The ids are copied while the scene is certainly alive, because the yes button starts
            // its replacement.
            const unsigned cry = s->crySoundId, laugh = s->laughSoundId;
            // Switching the sound off only pauses the loop, so the yes button still has a loop to
            // stop.
            if (music == 0) tap(s, 725, 976);
            tap(s, 48, 976);
            h->clearSounds();
            tap(s, 312, 375);
            if (e.ambient) {
                // The row's ambient file decides which of the two ids must have been stopped,
                // exactly once.
                EXPECT_EQ(countStops(std::string(e.ambient) == "babycry.mp3" ? cry : laugh), 1);
                // Each flag is 0 or 1, so a sum of 0 means that neither loop is marked as playing.
                EXPECT_EQ(s->crySoundPlaying + s->laughSoundPlaying, 0);
            }
            // The button sound follows the switch: once with the sound on, not at all with it off.
            EXPECT_EQ(countEffects("button.mp3", false), music);
            EXPECT_TRUE(h->director()->isFading());
            EXPECT_EQ(h->sceneName(), "Level_Screen");
            h->wait(1.1);
            EXPECT_EQ(h->sceneName(), "Level_Screen");
        }
    }
}

// --- completion panel -----------------------------------------------------------------

struct PanelCase {
    const char* row;
    const char* reward;
    // Points are the steps of the bar and markers the arrows created. Markers can outnumber
    // points: Level_Scene_1_1 has 4 points but 5 markers, and its last marker stays at scale 0.
    int points, markers;
    // The bar's share of its full width after each point, one entry per point, ending with 1.
    std::vector<float> fills;
    int panelZ, markerZ;
    // The frame, counted from Complete_Level, on which the OK menu appears.
    int doneFrame;
};

const PanelCase kPanels[] = {
    {"Level_Scene_1", "L1_rewards_01.png", 5, 5, {0.3f, 0.5f, 0.7f, 0.8f, 1.0f}, 10, 15, 180},
    {"Level_Scene_1_1", "L1_rewards_02.png", 4, 5, {0.3f, 0.6f, 0.8f, 1.0f}, 10, 15, 180},
    {"Level_Sence_2_3", "L2_03_bg.png", 5, 5, {0.3f, 0.4f, 0.6f, 0.8f, 1.0f}, 100, 100, 180},
    {"LevelScene5_1", "L5_rewards_01.png", 3, 3, {0.3f, 0.6f, 1.0f}, 100, 100, 120},
};

TEST_P(Frame, PanelTimeline) {
    for (const auto& p : kPanels) {
        SCOPED_TRACE(p.row);
        fresh();
        auto* s = start(p.row);
        const float sx = s->layoutScale.x, sy = s->layoutScale.y;
        h->clearSounds();
        s->Complete_Level();
        EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{"Complete.wav"});
        ASSERT_NE(s->rewardPanel, nullptr);
        EXPECT_EQ(s->rewardPanel->getTextureFile(), p.reward);
        EXPECT_EQ(s->rewardPanel->getLocalZOrder(), p.panelZ);
        EXPECT_AT(s->rewardPanel, at(s, 384, 512));
        EXPECT_EQ(s->barFrame->getLocalZOrder(), p.panelZ);
        EXPECT_EQ(s->barCover->getLocalZOrder(), p.panelZ);
        // These four have their final scale from the start, unlike the fill, the markers and the
        // OK menu, which begin at 0 in x.
        for (const engine::Node* n : {(const engine::Node*)s->rewardPanel, (const engine::Node*)s->barFrame,
                                      (const engine::Node*)s->barCover, (const engine::Node*)s->scoreLabel}) {
            SCOPED_TRACE(n->getName());
            EXPECT_FLOAT_EQ(n->getScaleX(), sx);
            EXPECT_FLOAT_EQ(n->getScaleY(), sy);
        }
        EXPECT_EQ(s->barFrame->getTextureFile(), "process_bar_01.png");
        EXPECT_EQ(s->barFill->getTextureFile(), "process_bar_02.png");
        EXPECT_EQ(s->barCover->getTextureFile(), "process_bar_03.png");
        EXPECT_AT(s->barFrame, at(s, 378, 265));
        EXPECT_AT(s->barCover, at(s, 378, 265));
        EXPECT_AT(s->scoreLabel, at(s, 388, 266));
        const Vec2 markerAt[] = {{351, 677}, {564, 677}, {351, 524}, {563, 523}, {351, 371}};
        for (int i = 0; i < p.markers; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(s->pointMarkers[i]->getTextureFile(), "write_arrow.png");
            EXPECT_AT(s->pointMarkers[i], at(s, markerAt[i].x, markerAt[i].y));
        }
        EXPECT_AT(s->barFill, at(s, 238, 265));
        // Anchored at the middle of its left edge, so that scaling x makes the bar grow to the
        // right from a fixed start.
        EXPECT_EQ(s->barFill->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(s->barFill->getScaleX(), 0);
        EXPECT_FLOAT_EQ(s->barFill->getScaleY(), sy);
        EXPECT_EQ(s->scoreLabel->getString(), "40");
        EXPECT_EQ(s->scoreLabel->getLocalZOrder(), 10);
        EXPECT_EQ(s->scoreLabel->getColor(), (engine::Color3B{255, 255, 0}));
        EXPECT_FALSE(s->scoreLabel->isVisible());
        EXPECT_FLOAT_EQ(s->okMenu->getScaleX(), 0);
        EXPECT_EQ(s->okMenu->getLocalZOrder(), 100);
        EXPECT_AT(s->okItem, at(s, 389, 145));
        expectNamed({s->rewardPanel, s->barFrame, s->barFill, s->barCover, s->scoreLabel, s->okItem, s->okMenu},
                    {"rewardPanel", "barFrame", "barFill", "barCover", "scoreLabel", "okItem", "okMenu"});
        int markers = 0;
        // Goes through all marker slots and counts those in use, so a marker beyond the expected
        // number is noticed too.
        for (engine::Sprite* m : s->pointMarkers)
            if (m) {
                ++markers;
                EXPECT_FLOAT_EQ(m->getScaleX(), 0);
                EXPECT_EQ(m->getLocalZOrder(), p.markerZ);
            }
        EXPECT_EQ(markers, p.markers);

        // Frames run since Complete_Level; each wait below is worked out from it.
        int frameNo = 0;
        float fill = 0;
        for (int k = 1; k <= p.points; ++k) {
            SCOPED_TRACE(k);
            // Stops one frame before point k, to show that nothing has changed yet. Point 1 needs
            // 30 - 1 - 0 = 29 frames, point 2 needs 60 - 1 - 37 = 22.
            h->frames(30 * k - 1 - frameNo);
            EXPECT_FLOAT_EQ(s->barFill->getScaleX(), fill);
            EXPECT_FLOAT_EQ(s->pointMarkers[k - 1]->getScaleX(), 0);
            // This single frame reaches frame 30 * k, on which the fill jumps to its new share.
            h->frames(1);
            fill = (float)((double)sx * (double)p.fills[k - 1]);
            EXPECT_NEAR(s->barFill->getScaleX(), fill, 1e-6);
            // Takes over the measured value, so that the check before the next point compares it
            // with itself and not with a value rounded differently.
            fill = s->barFill->getScaleX();
            // The score label shows up together with the last point, not earlier.
            EXPECT_EQ(s->scoreLabel->isVisible(), k == p.points);
            // Seven frames after its point a marker has grown to the full layout scale.
            h->frames(7);
            EXPECT_FLOAT_EQ(s->pointMarkers[k - 1]->getScaleX(), sx);
            EXPECT_FLOAT_EQ(s->pointMarkers[k - 1]->getScaleY(), sy);
            frameNo = 30 * k + 7;
        }
        EXPECT_FLOAT_EQ(s->barFill->getScaleX(), sx);  // full at the last point
        // Goes to the frame before the OK menu appears. With 5 points frameNo is 157, so 22 more
        // frames reach 179 of 180; with the 4 points of Level_Scene_1_1 it is 127, so 52 are
        // needed.
        if (p.doneFrame - 1 > frameNo) h->frames(p.doneFrame - 1 - frameNo);
        EXPECT_FLOAT_EQ(s->okMenu->getScaleX(), 0);
        // The OK button's place does nothing before Done.
        tap(s, 389, 145);
        EXPECT_FALSE(h->director()->isFading());
        // The one frame that brings the count to doneFrame.
        h->frames(1);
        EXPECT_FLOAT_EQ(s->okMenu->getScaleX(), 1);
        EXPECT_FLOAT_EQ(s->okItem->getScaleX(), sx);
        h->wait(2);
        // Even two seconds later, the markers without a point of their own have not appeared.
        for (int k = p.points; k < p.markers; ++k) EXPECT_FLOAT_EQ(s->pointMarkers[k]->getScaleX(), 0);
    }
}

// Trace events of one kind, in order ("sound FILE" / "replace NAME"). Looped
// sounds are left out: the next scene starts its ambient loop as it is made.
std::vector<std::string> soundsAndReplaces(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const auto& line : trace) {
        // Drops the first word of the trace line; a line without a space is kept whole.
        const auto space = line.find(' ');
        std::string ev = space == std::string::npos ? line : line.substr(space + 1);
        // rfind with position 0 tests for a prefix. After its first word, "sound button.mp3
        // loop=0" is kept as "sound button.mp3", while the same with loop=1 is skipped.
        if (ev.rfind("sound ", 0) == 0 && ev.find(" loop=1") == std::string::npos)
            out.push_back(ev.substr(0, ev.find(" loop=")));
        // Cuts off the fade setting, so that just the name of the next scene is compared.
        if (ev.rfind("replace ", 0) == 0) out.push_back(ev.substr(0, ev.find(" fade=")));
    }
    return out;
}

TEST_P(Frame, OkButtonPlaysTheRowsSoundsAroundTheReplace) {
    struct Case {
        const char* row;
        std::vector<std::string> expected;  // "replace" stands for the next scene
        const char* next;
    };
    // Both the sounds and their place around the replace differ by row: Level_Scene_1 replaces
    // first and plays afterwards, the other three play first.
    const std::vector<Case> cases = {
        {"Level_Scene_1", {"replace", "sound good job.mp3"}, "Level_Scene_1_1"},
        {"Level_Scene_1_1", {"sound good job.mp3", "replace"}, "Level_Screen"},
        {"LevelScene5_1", {"sound Button Tap.wav", "sound good job.mp3", "replace"}, "LevelScene5_2"},
        {"LevelScene5_2", {"sound good job.mp3", "sound button.mp3", "replace"}, "LevelScene5_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        s->Complete_Level();
        // Long enough for the whole panel timeline, since the OK button does nothing before it
        // appears.
        h->wait(3.1);
        std::vector<std::string> trace;
        // Installed only around the tap, so the trace holds nothing from the setup. The sink
        // refers to the local vector and must be removed before that goes out of scope.
        engine::setTraceSink([&trace](const std::string& line) { trace.push_back(line); });
        tap(s, 389, 145);
        engine::setTraceSink(nullptr);
        // The replace is expected only if the next scene can be created by name; otherwise the
        // sounds alone are compared.
        const bool known = std::string(c.next) == "Level_Screen" || engine::SceneRegistry::instance().has(c.next);
        std::vector<std::string> expected;
        for (const auto& e : c.expected)
            if (e != "replace")
                expected.push_back(e);
            else if (known)
                expected.push_back(std::string("replace ") + c.next);
        // Compares the full sequence, so an extra sound or a changed order fails as well.
        EXPECT_EQ(soundsAndReplaces(trace), expected);
        if (known) {
            EXPECT_EQ(h->sceneName(), c.next);
            h->wait(1.1);
            EXPECT_EQ(h->sceneName(), c.next);
        }
    }
}

TEST_P(Frame, PanelRunsSilentlyWithSoundOffAndOkStillLeadsOn) {
    for (const char* row : {"Level_Scene_1", "Level_Scene_1_1"}) {
        SCOPED_TRACE(row);
        fresh();
        auto* s = start(row);
        tap(s, 725, 976);
        // Forgets the events from startup and from the switch, so that the panel and the OK button
        // are judged alone.
        h->clearSounds();
        s->Complete_Level();
        h->wait(3.1);
        tap(s, 389, 145);
        EXPECT_TRUE(h->effectsPlayed().empty());
        EXPECT_TRUE(h->director()->isFading());
        // It is enough that the scene has changed; where each row leads is checked in the test
        // above.
        EXPECT_NE(h->sceneName(), row);
    }
}

TEST_P(Frame, PanelLockRowsStopTheScenesTouchesForGood) {
    struct Case {
        const char* row;
        bool locks;
    };
    const Case cases[] = {{"Level_Scene_1", false}, {"Level_Scene_4", true}, {"Level_Scene_4_1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        auto* s = start(c.row);
        s->Complete_Level();
        h->wait(3.1);
        tap(s, 725, 976);
        // The sound button is the probe: on a locking row the tap does not arrive and MUSIC stays
        // 1, even after the panel has finished.
        EXPECT_EQ(MUSIC, c.locks ? 1 : 0);
    }
}

// The popup and a scene's own animation share the touch lock: neither lets
// go of the other's hold, and a touch the lock dropped stays dropped.
TEST_P(Frame, PopupAndSceneAnimationShareTheTouchLock) {
    // Level_Scene_1_1 is left out, because its popup does not lock touches.
    const char* lockingRows[] = {"Level_Scene_1",   "Level_Sence_2", "Level_Sence_2_1", "Level_Sence_2_2",
                                 "Level_Sence_2_3", "Level_Scene_3", "Level_Scene_4",   "Level_Scene_4_1",
                                 "LevelScene5_1",   "LevelScene5_2", "LevelScene5_3",   "LevelScene6"};
    // Probes the lock by tapping the sound button and watching MUSIC. A tap that worked is undone
    // by a second one, so the probe leaves the sound setting as it was.
    auto soundToggles = [&](FrameProbe* s) {
        const int before = MUSIC;
        tap(s, 725, 976);
        const bool toggled = MUSIC != before;
        if (toggled) tap(s, 725, 976);
        return toggled;
    };
    for (const char* row : lockingRows) {
        SCOPED_TRACE(row);
        // The popup closes during the animation: still locked until it ends.
        fresh();
        // A FrameProbe is used even for rows with a real scene, because it makes lockTouches and
        // unlockTouches callable from the test.
        h->run(FrameProbe::sceneFor(row));
        h->frames(1);
        auto* s = h->layer<FrameProbe>();
        // This touch begins before the lock and is never released here, so the move further down
        // can test whether it is still followed.
        down(s, 100, 600);
        s->lockTouches();
        tap(s, 48, 976);
        tap(s, 450, 375);
        // Closing the popup gave up the popup's hold alone; the animation's hold still blocks the
        // tap.
        EXPECT_FALSE(soundToggles(s));
        s->unlockTouches();
        EXPECT_TRUE(soundToggles(s));
        move(s, 300, 700);  // the touch the lock dropped gets no move
        // The last point recorded is that of the sound button probe, so an unchanged x proves that
        // the old touch was ignored.
        EXPECT_FLOAT_EQ(s->touchPoint.x, at(s, 725, 976).x);

        // The animation ends under the open popup: still locked until no.
        tap(s, 48, 976);
        // Takes and releases the animation's hold while the popup has its own; the popup's must
        // remain.
        s->lockTouches();
        s->unlockTouches();
        EXPECT_FALSE(soundToggles(s));
        tap(s, 450, 375);
        EXPECT_TRUE(soundToggles(s));

        // Letting go twice does not free another holder's lock.
        tap(s, 48, 976);
        // An extra release with no animation running: the lock is not a bare counter that anyone
        // can bring down to zero.
        s->unlockTouches();
        EXPECT_FALSE(soundToggles(s));
        tap(s, 450, 375);
    }
    // The panel's lock is for good: the no button does not lift it.
    for (const char* row : {"Level_Scene_4", "Level_Scene_4_1"}) {
        SCOPED_TRACE(row);
        fresh();
        h->run(FrameProbe::sceneFor(row));
        h->frames(1);
        auto* s = h->layer<FrameProbe>();
        // Takes the panel's lock before the popup opens, so closing the popup has to leave that
        // one in place.
        s->Complete_Level();
        tap(s, 48, 976);
        tap(s, 450, 375);
        EXPECT_FALSE(soundToggles(s));
    }
}

TEST_P(Frame, CompletionThatStopsTheAmbientLoopFirst) {
    // Runs once with the panel allowed and once refused; the sound and the end of the loop are
    // expected either way.
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        fresh();
        h->run(FrameProbe::sceneFor("LevelScene5_2", allowed));
        h->frames(1);
        auto* s = h->layer<FrameProbe>();
        // Without a running loop the stop count below would mean nothing, so the test ends here in
        // that case.
        ASSERT_EQ(s->crySoundPlaying, 1);
        const unsigned id = s->crySoundId;
        s->Complete_Level();
        EXPECT_EQ(countEffects("Complete.wav", false), 1);
        EXPECT_EQ(countStops(id), 1);
        EXPECT_EQ(s->crySoundPlaying, 0);
        EXPECT_EQ(s->rewardPanel != nullptr, allowed);
        // Lets the time of a whole panel timeline pass, also in the case where no panel was made.
        h->wait(3);
    }
}

TEST_P(Frame, ScenesWithoutAPanelIgnoreThePanelCalls) {
    for (const char* row : {"Level_Sence_2_2", "LevelScene5_3", "LevelScene6"}) {
        SCOPED_TRACE(row);
        fresh();
        h->run(FrameProbe::sceneFor(row));
        h->frames(1);
        auto* s = h->layer<FrameProbe>();
        h->clearSounds();
        s->Complete_Level();
        // Called directly with a null sender, because these rows have no OK button to tap.
        s->GoNext(nullptr);
        h->wait(1.5);
        EXPECT_EQ(s->rewardPanel, nullptr);
        EXPECT_TRUE(h->effectsPlayed().empty());
        // The name is still that of the probe, so GoNext did not replace the scene.
        EXPECT_EQ(h->sceneName(), "FrameProbe");
    }
}

// The screen-filling pictures a scene shows only later (its completion
// panel, a close-up's backdrop) are read soon after it starts and kept
// while it plays, so a worker decodes them before they are first drawn.
TEST_P(Frame, PicturesShownLaterAreReadAheadOfThem) {
    const struct {
        const char* scene;
        const char* picture;
    } cases[] = {
        {"Level_Scene_1", "L1_rewards_01.png"}, {"Level_Sence_2", "L2_01_bg.png"},
        {"Level_Scene_3", "L3_blood_bg.png"},   {"Level_Scene_3", "L3_baby_bg.png"},
        {"Level_Scene_3", "L3_rewards.png"},    {"LevelScene5_2", "L5_rewards_02.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.picture);
        // Starts the real scene through its registered name, not a FrameProbe, since the pictures
        // read ahead belong to the single scenes.
        auto* s = startRegistered(c.scene);
        ASSERT_NE(s, nullptr);
        h->frames(30);
        // Checked before the cache: a picture already on screen would be cached anyway and prove
        // nothing about reading ahead.
        EXPECT_EQ(level_tests::countPictures(s, c.picture), 0) << "shown already";
        EXPECT_TRUE(engine::TextureCache::getInstance()->isCached(c.picture));
    }
}

// Runs each Frame test once for every aspect in the list, so positions in the tests must go
// through at() or the layout scale instead of being compared as raw design numbers.
INSTANTIATE_TEST_SUITE_P(Aspects, Frame, ::testing::ValuesIn(level_tests::aspects()), level_tests::aspectName);

}  // namespace
