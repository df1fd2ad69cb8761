// Files a browser is still fetching when the game asks for them: a scene
// made with one waits behind the running scene and is made again once the
// file is there; the readers neither warn of it nor remember it as missing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ScratchFolder.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Counts constructor runs across the whole process, so a test that checks it must set it to zero
// first.
int made = 0;  // LateLayers made

// The scene whose picture comes late.
class LateLayer : public Layer {
public:
    LateLayer() {
        ++made;
        // Asked for in the constructor, so a layer built before the file arrives keeps a sprite
        // without the picture; the scene has to be built anew to get it.
        picture = add(Sprite::create("late.png"));
    }
    Sprite* picture;
};

std::unique_ptr<Scene> lateScene() {
    auto scene = Scene::create();
    scene->add(std::make_unique<LateLayer>());
    return scene;
}
// Registers the factory during static initialisation, before a test runs, so the scene can be made
// by name.
const SceneRegistrar lateRegistrar("LateLayer", lateScene);

// The running scene: it counts its timer's ticks and the touches it hears.
class WaitingTitle : public Layer {
public:
    WaitingTitle() {
        auto l = EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true, which claims it.
        l->onTouchBegan = [this](Touch*, Event*) { return ++touches, true; };
        addEventListener(l);
        schedule([this](float) { ++ticks; }, 0.1f, "tick");
    }
    int ticks = 0, touches = 0;
};

// ASSERT macros need a function returning void, and a failure leaves just this helper, not the
// test that called it.
void writePng(const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xff0000ff);
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class ComingFiles : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    fs::path dir = testing_support::scratchFolder("mygame-coming");
    std::vector<std::string> warnings, lines;
    FileUtils* files = FileUtils::getInstance();

    void SetUp() override {
        // With the scratch folder as the sole search path, a file can be found once the test has
        // written it there and not before.
        files->setSearchPaths({dir.string()});
        TextureCache::getInstance()->clear();
        ParticleSystem::clearCache();
        // Both sinks capture this fixture, so TearDown must unset them before it is destroyed.
        setWarnSink([this](const std::string& line) { warnings.push_back(line); });
        setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The reader is a singleton that outlives the fixture; names left here would still count
        // as coming in the next test.
        files->setComing({});
        setWarnSink(nullptr);
        setTraceSink(nullptr);
        TextureCache::getInstance()->clear();
        ParticleSystem::clearCache();
        fs::remove_all(dir);
    }
};

}  // namespace

TEST_F(ComingFiles, ASceneMadeBeforeItsPictureCameWaitsAndIsMadeAgainOnceItIsThere) {
    auto title = std::make_unique<WaitingTitle>();
    WaitingTitle* titleLayer = title.get();
    auto titleScene = Scene::create();
    titleScene->add(std::move(title));
    game.run(std::move(titleScene));
    // Six frames of 1/60 s put the clock at 0.100, the time stamped on the replace line checked
    // below.
    game.frames(6);
    files->setComing({"late.png"});
    made = 0;
    lines.clear();

    game.director()->replaceScene(SceneRegistry::instance().create("LateLayer"), 1.0f);
    EXPECT_TRUE(game.director()->isWaitingForFiles());
    // The title stays, drawn and still, and hears no touch.
    const int ticks = titleLayer->ticks;
    // Half a second, in which a running 0.1 s timer would have ticked about five times.
    game.frames(30);
    game.tap(100, 100);
    EXPECT_EQ(game.sceneName(), "WaitingTitle");
    EXPECT_EQ(titleLayer->ticks, ticks);
    EXPECT_EQ(titleLayer->touches, 0);

    // The file must be on disk before arrived() is called, since the scene is then made again and
    // reads it.
    writePng(dir / "late.png", 6, 4);
    files->arrived("late.png");
    game.frames(1);
    EXPECT_FALSE(game.director()->isWaitingForFiles());
    // One layer from create() above, which met no file, and one made after the arrival.
    EXPECT_EQ(made, 2);
    ASSERT_EQ(game.sceneName(), "LateLayer");
    EXPECT_EQ(game.layer<LateLayer>()->picture->getContentSize(), Size(6, 4));
    // The second stamp is 6 + 30 + 1 = 37 frames, 37/60 = 0.617 s: the scene changes in the first
    // frame after the arrival.
    EXPECT_EQ(lines, (std::vector<std::string>{"0.100 replace LateLayer fade=1", "0.617 scene LateLayer"}));
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(ComingFiles, ReadersDoNotRememberAFileOnItsWayAsMissing) {
    files->setComing({"late.png", "late.plist"});
    // An empty picture comes back for now; the same request further down must give 6x4, which
    // fails if this answer is remembered.
    EXPECT_EQ(TextureCache::getInstance()->fetch("late.png")->getContentSize(), Size(0, 0));
    EXPECT_EQ(ParticleSystem::create("late.plist")->config().maxParticles, 0);
    EXPECT_TRUE(files->awaiting());
    EXPECT_EQ(warnings, std::vector<std::string>{});

    writePng(dir / "late.png", 6, 4);
    files->arrived("late.png");
    EXPECT_TRUE(files->awaiting());  // the particles are still on their way
    fs::copy_file(fs::path(MYGAME_ASSET_DIR) / "Stars.plist", dir / "late.plist");
    // Copied before the arrival is announced, because the asset folder is not on the search path.
    fs::copy_file(fs::path(MYGAME_ASSET_DIR) / "particle_star.png", dir / "particle_star.png");
    files->arrived("late.plist");
    EXPECT_FALSE(files->awaiting());
    EXPECT_EQ(TextureCache::getInstance()->fetch("late.png")->getContentSize(), Size(6, 4));
    EXPECT_GT(ParticleSystem::create("late.plist")->config().maxParticles, 0);
    // A file that is not coming is missing as ever.
    EXPECT_EQ(TextureCache::getInstance()->fetch("gone.png")->getContentSize(), Size(0, 0));
    // The list is never cleared in this test, so this also proves that neither late file caused a
    // warning at any point.
    EXPECT_EQ(warnings, std::vector<std::string>{"cannot find picture gone.png"});
}
