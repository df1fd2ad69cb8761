#pragma once
// Small helpers shared by the treatment-scene tests.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenSizes.h"
#include "GameHarness.h"
#include "app/Music.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneRegistry.h"
#include "levels/frame/LevelSceneFrame.h"

namespace level_tests {

using testing_support::Aspect;
using testing_support::aspects;

inline std::string aspectName(const ::testing::TestParamInfo<Aspect>& info) {
    return std::string("portrait") + info.param.name;
}

// Children of `parent` showing `picture` (particle systems show their plist).
inline int countPictures(const engine::Node* parent, const std::string& picture) {
    int n = 0;
    for (const auto& child : parent->getChildren())
        if (child->getPictureName() == picture) ++n;
    return n;
}

// Counts the star bursts a scene makes while finished ones leave it: look()
// after every touch and every frame (frames() does), so a new burst never
// takes the place of one that left unseen.
class BurstWatch {
public:
    explicit BurstWatch(const engine::Node* layer) : layer_(layer) { seen_ = alive(); }
    int made() const { return made_; }
    void look() {
        std::set<const engine::Node*> now = alive();
        for (const engine::Node* n : now) made_ += !seen_.contains(n);
        seen_ = std::move(now);
    }
    void frames(testing_support::GameHarness& h, int n) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            look();
        }
    }

private:
    std::set<const engine::Node*> alive() const {
        std::set<const engine::Node*> out;
        for (const auto& child : layer_->getChildren())
            if (child->getPictureName() == "Stars.plist") out.insert(child.get());
        return out;
    }
    const engine::Node* layer_;
    std::set<const engine::Node*> seen_;
    int made_ = 0;
};

inline int countNamed(const engine::Node* parent, const std::string& name) {
    int n = 0;
    for (const auto& child : parent->getChildren())
        if (child->getName() == name) ++n;
    return n;
}

// Names of the children in the order they were added (drawing order among
// equal z).
inline std::vector<std::string> childNames(const engine::Node* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

inline int countLogs(const std::vector<std::string>& logs, const std::string& text) {
    int n = 0;
    for (const auto& line : logs)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Counts effect events of one file, split by looping.
inline int countEffects(const std::string& file, bool loop) {
    int n = 0;
    for (const auto& e : engine::AudioEngine::getInstance()->events())
        if (e.kind == engine::AudioEvent::Effect && e.file == file && e.loop == loop) ++n;
    return n;
}

inline int countStops(unsigned id) {
    int n = 0;
    for (const auto& e : engine::AudioEngine::getInstance()->events())
        if (e.kind == engine::AudioEvent::EffectStop && e.id == id) ++n;
    return n;
}

// Finds a node by name anywhere under `root` (menu items sit in their menu).
inline const engine::Node* findNamed(const engine::Node* root, const std::string& name) {
    return root->findDescendant(name);
}

// The newest child showing `picture` (the latest star burst, say).
inline const engine::Node* newestPicture(const engine::Node* parent, const std::string& picture) {
    const engine::Node* newest = nullptr;
    for (const auto& child : parent->getChildren())
        if (child->getPictureName() == picture) newest = child.get();
    return newest;
}

// The newest star burst sits at a design position times the layout scale,
// at z 30, the system itself unscaled.
inline void expectNewestStarsAt(const LevelSceneFrame* s, engine::Vec2 design) {
    const engine::Node* stars = newestPicture(s, "Stars.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_NEAR(stars->getPositionX(), design.x * s->layoutScale.x, 1e-3);
    EXPECT_NEAR(stars->getPositionY(), design.y * s->layoutScale.y, 1e-3);
    EXPECT_EQ(stars->getLocalZOrder(), 30);
    EXPECT_FLOAT_EQ(stars->getScaleX(), 1);
    EXPECT_FLOAT_EQ(stars->getScaleY(), 1);
}

// No two of the nodes' boxes overlap (touching edges allowed): tools resting
// side by side on a tray.
inline void expectApart(const std::vector<const engine::Node*>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const engine::Rect a = nodes[i]->getBoundingBox(), b = nodes[j]->getBoundingBox();
            const bool overlap = a.getMaxX() > b.getMinX() && b.getMaxX() > a.getMinX() && a.getMaxY() > b.getMinY() &&
                                 b.getMaxY() > a.getMinY();
            EXPECT_FALSE(overlap) << nodes[i]->getName() << " over " << nodes[j]->getName();
        }
}

// One row of a scene's layout table, as written in the scene's description:
// the member, its picture, its design position, z, visibility and scale at
// creation. Rows are given in creation order.
// ZeroHeight: x-scale sx and y-scale 0 (a gauge column before it grows);
// UniformX: (sx, sx).
enum class LayoutScale { Layout, Zero, One, ZeroHeight, UniformX };
struct LayoutRow {
    const char* member;
    const char* picture;
    engine::Vec2 design;  // kVisibleCentre: the centre of the visible area
    int z = 0;
    bool visible = true;
    LayoutScale scale = LayoutScale::Layout;
    int opacity = 255;
    float yTolerance = 0;  // a hint that bounces on the spot
};
inline const engine::Vec2 kVisibleCentre{-1e9f, -1e9f};

// Checks every row against the running scene: picture, position (design
// position times the layout scale), z, visibility, scale, opacity, and that
// the scene's own children were added in the rows' order.
inline void expectLayout(const LevelSceneFrame* s, const std::vector<LayoutRow>& rows) {
    const float sx = s->layoutScale.x, sy = s->layoutScale.y;
    std::vector<const engine::Node*> direct;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.member);
        const engine::Node* n = findNamed(s, r.member);
        ASSERT_NE(n, nullptr) << "no node named " << r.member;
        EXPECT_EQ(n->getPictureName(), r.picture);
        const engine::Vec2 want = r.design == kVisibleCentre
                                      ? engine::Vec2(s->visibleSize.width / 2, s->visibleSize.height / 2)
                                      : engine::Vec2(r.design.x * sx, r.design.y * sy);
        EXPECT_NEAR(n->getPositionX(), want.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), want.y, 1e-3 + r.yTolerance);
        EXPECT_EQ(n->getLocalZOrder(), r.z);
        EXPECT_EQ(n->isVisible(), r.visible);
        EXPECT_EQ(static_cast<int>(n->getOpacity()), r.opacity);
        float wantX = 0, wantY = 0;
        switch (r.scale) {
            case LayoutScale::Layout:
                wantX = sx, wantY = sy;
                break;
            case LayoutScale::Zero:
                break;
            case LayoutScale::One:
                wantX = wantY = 1;
                break;
            case LayoutScale::ZeroHeight:
                wantX = sx;
                break;
            case LayoutScale::UniformX:
                wantX = wantY = sx;
                break;
        }
        EXPECT_FLOAT_EQ(n->getScaleX(), wantX);
        EXPECT_FLOAT_EQ(n->getScaleY(), wantY);
        if (n->getParent() == s) direct.push_back(n);
    }
    // Creation order decides the drawing order among equal z.
    size_t next = 0;
    for (const auto& child : s->getChildren())
        if (next < direct.size() && child.get() == direct[next]) ++next;
    EXPECT_EQ(next, direct.size()) << "children not added in the table's order";
}

// Base fixture: a harness at the aspect of the parameter and MUSIC back at 1
// before and after each test (it is a global that tests flip).
class SceneTest : public ::testing::TestWithParam<Aspect> {
protected:
    void SetUp() override {
        MUSIC = 1;
        h = std::make_unique<testing_support::GameHarness>(GetParam().frame);
    }
    // A new harness for the next case of a table (the old one goes first: it
    // resets the same singletons).
    void fresh() {
        h.reset();
        MUSIC = 1;
        h = std::make_unique<testing_support::GameHarness>(GetParam().frame);
    }
    void TearDown() override {
        h.reset();
        MUSIC = 1;
    }
    // A new harness running the registered scene NAME from its first frame.
    LevelSceneFrame* startRegistered(const std::string& name) {
        fresh();
        h->run(engine::SceneRegistry::instance().create(name));
        h->frames(1);
        return h->layer<LevelSceneFrame>();
    }

    // Scene units of a design position in the running layout.
    engine::Vec2 at(const LevelSceneFrame* s, float x, float y) const {
        return {x * s->layoutScale.x, y * s->layoutScale.y};
    }
    void down(const LevelSceneFrame* s, float x, float y) { h->down(x * s->layoutScale.x, y * s->layoutScale.y); }
    void move(const LevelSceneFrame* s, float x, float y) { h->move(x * s->layoutScale.x, y * s->layoutScale.y); }
    void up(const LevelSceneFrame* s, float x, float y) { h->up(x * s->layoutScale.x, y * s->layoutScale.y); }
    void tap(const LevelSceneFrame* s, float x, float y) {
        down(s, x, y);
        up(s, x, y);
    }
    // Whether a tap on the sound button gets through to the scene's own touch
    // handler (a touch lock keeps it out); a toggle is undone at once.
    bool soundToggles(const LevelSceneFrame* s) {
        const int before = MUSIC;
        tap(s, 725, 976);
        const bool toggled = MUSIC != before;
        if (toggled) tap(s, 725, 976);
        return toggled;
    }
    // Whether the scene's own handlers hear a new touch: a second finger taps
    // the sound button, which they serve, and the switch is put back.
    bool hearsTouches(const LevelSceneFrame* s) {
        const engine::Vec2 button = at(s, 725, 976);
        const int before = MUSIC;
        h->down(button.x, button.y, 1);
        h->up(button.x, button.y, 1);
        const bool heard = MUSIC != before;
        if (heard) {
            h->down(button.x, button.y, 1);
            h->up(button.x, button.y, 1);
        }
        return heard;
    }
    // Picks up what lies at `from`, moves once to `to` and lets go there.
    void dragOnce(const LevelSceneFrame* s, engine::Vec2 from, engine::Vec2 to) {
        down(s, from.x, from.y);
        move(s, to.x, to.y);
        up(s, to.x, to.y);
    }

    std::unique_ptr<testing_support::GameHarness> h;
};

// A fixture running scene T from its first frame: s is the scene's layer.
template <class T>
class RunningScene : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        start();
    }
    void start() {
        h->run(T::scene());
        s = h->template layer<T>();
        ASSERT_NE(s, nullptr);
        h->frames(1);
    }
    // The scene made anew, for the next case of a table.
    void restart() {
        fresh();
        start();
    }
    int stars() const { return countPictures(s, "Stars.plist"); }

    T* s = nullptr;
};

}  // namespace level_tests

#define EXPECT_AT(node, p)                              \
    do {                                                \
        EXPECT_FLOAT_EQ((node)->getPositionX(), (p).x); \
        EXPECT_FLOAT_EQ((node)->getPositionY(), (p).y); \
    } while (0)

// handDown bounces on the spot, and a move made mid-jump shifts the jump's
// base by the lift of that moment: x is exact, y within one jump height.
#define EXPECT_HINT_AT(node, p)                            \
    do {                                                   \
        EXPECT_FLOAT_EQ((node)->getPositionX(), (p).x);    \
        EXPECT_NEAR((node)->getPositionY(), (p).y, 15.5f); \
    } while (0)
