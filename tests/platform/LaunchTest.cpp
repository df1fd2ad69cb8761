#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/TextureCache.h"
#include "platform/common/Launch.h"

using namespace engine;

namespace launch_test {

// Adds nothing to Layer; the tests need only its name, which must match the registry key and the
// expected strings below.
class LaunchProbeLayer : public Layer {};

// Registered as a factory, so it builds a fresh scene per call and hands ownership to the caller.
std::unique_ptr<Scene> probeScene() {
    auto scene = Scene::create();
    scene->add(std::make_unique<LaunchProbeLayer>());
    return scene;
}

// GoogleTest builds a new fixture object for each test, so the harness is fresh too: it is
// constructed before SetUp and destroyed after TearDown.
class Launch : public ::testing::Test {
protected:
    // The registry is a singleton, so the second test registers the same name and factory again.
    void SetUp() override { SceneRegistry::instance().add("LaunchProbeLayer", probeScene); }
    // An override left in the singleton would outlast the test that caused it.
    void TearDown() override { SceneRegistry::instance().setStartOverride(""); }
    testing_support::GameHarness game;
};

TEST_F(Launch, UnknownSceneFailsAndListsTheKnownOnes) {
    platform::Options opts;
    opts.scene = "NoSuchScene";
    opts.assetsDir = MYGAME_ASSET_DIR;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::launchGame(opts, {768, 1024}, "mygame"));
    // Ends the capture before the checks, so that their own failure messages reach the real
    // stderr.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown scene NoSuchScene; known scenes: "), std::string::npos) << err;
    // The probe was registered by SetUp, so finding it shows that the list reflects the registry's
    // current content.
    EXPECT_NE(err.find("LaunchProbeLayer"), std::string::npos) << err;
    // A refused launch must not leave a scene running.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(Launch, StartsTheNamedSceneOnAViewOfTheFrameSize) {
    platform::Options opts;
    opts.scene = "LaunchProbeLayer";
    opts.seed = 7;
    opts.assetsDir = MYGAME_ASSET_DIR;
    // Fatal on failure, because the lines below look into the running scene and view.
    ASSERT_TRUE(platform::launchGame(opts, {720, 1280}, "mygame"));

    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->layerClassName(), "LaunchProbeLayer");
    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "My Game");
    EXPECT_EQ(view->getFrameSize(), Size(720, 1280));
    // The full height of 1024 stays visible, at a scale of 1280 / 1024 = 1.25, which leaves 720 /
    // 1.25 = 576 of the width.
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(576, 1024));

    // The seed was applied: the next value is the first of seed 7's sequence.
    const uint32_t drawn = random32();
    // Restarting the sequence must reproduce the number drawn after the launch. It matches only if
    // launching draws nothing once it has seeded.
    seedRandom(7);
    EXPECT_EQ(random32(), drawn);
}

// The frame's rule picks the pictures' density unless the host has the files
// of one density only (the browser's page chose them before SDL chose how to
// draw): then that one.
TEST_F(Launch, ReadsPicturesAtTheFramesDensityUnlessTheHostHasOneDensity) {
    const struct Case {
        Size frame;
        int hostDensity, density;
    } cases[] = {
        {{1080, 2340}, 0, 2},
        {{390, 844}, 3, 3},  // a phone's canvas drawn in software at its CSS size
        {{1440, 3200}, 1, 1},
    };
    for (const Case& c : cases) {
        platform::Options opts;
        opts.scene = "LaunchProbeLayer";
        opts.assetsDir = MYGAME_ASSET_DIR;
        ASSERT_TRUE(platform::launchGame(opts, c.frame, "mygame", c.hostDensity));
        EXPECT_EQ(TextureCache::getInstance()->density(), c.density) << c.frame.width << "x" << c.frame.height;
    }
    TextureCache::getInstance()->setDensity(1);
}

// The search resumes one character after the last hit, so overlapping matches count: "aa" occurs
// twice in "aaa".
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HostMethodsTable, FourMethodsAndTheBackHook) {
    HostMethodTable table;
    int backs = 0;
    platform::installHostMethods(table, [&backs] { ++backs; });
    // Looks up and calls the four methods once and returns what they wrote to stderr. It runs
    // twice below, quiet and then verbose.
    auto callAll = [&table] {
        testing::internal::CaptureStderr();
        for (const char* name : {"showInterstitial", "OpenMoreGame", "openRateGame", "BackButtonClicked"}) {
            HostMethodInfo info;
            EXPECT_TRUE(table.getStaticMethodInfo(info, platform::kHostClass, name, "()V")) << name;
            table.callStaticVoidMethod(info);
        }
        return testing::internal::GetCapturedStderr();
    };
    // Quiet unless verbose, then one debug line each, none about ads (the
    // desktop has none to speak of).
    EXPECT_EQ(callAll(), "");
    // The flag is global to the engine, so it is switched back right after the call, before any
    // check.
    engine::setVerbose(true);
    const std::string err = callAll();
    engine::setVerbose(false);
    // Two passes give a count of 2, so calls are counted in quiet mode as well.
    for (const char* name : {"showInterstitial", "OpenMoreGame", "openRateGame", "BackButtonClicked"})
        EXPECT_EQ(table.callCount(name), 2) << name;
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), count(err, "host: ")) << err;
    // "Interstitial" is also part of a method name, so the debug line for showInterstitial must
    // not print that name.
    for (const char* word : {" ad", "Interstitial", "advert"}) EXPECT_EQ(err.find(word), std::string::npos) << err;

    // Wrong signature or class: not there.
    HostMethodInfo info;
    EXPECT_FALSE(table.getStaticMethodInfo(info, platform::kHostClass, "showInterstitial", "(Z)V"));
    EXPECT_FALSE(table.getStaticMethodInfo(info, "org/other/Activity", "OpenMoreGame", "()V"));
    // Here the class is right, but no method of this name is installed.
    EXPECT_FALSE(table.getStaticMethodInfo(info, platform::kHostClass, "isInterstitialAvailable", "()Z"));
}

// A build tree keeps the assets beside the executable; an installed game keeps
// them in its data folder (share/mygame/assets beside bin/). The build tree wins when both are
// there, and with neither the warning names the first.
TEST(DefaultAssetDir, BesideTheExecutableElseTheInstalledTree) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("mygame_assetdir_" + std::to_string(::getpid()));
    const fs::path bin = root / "bin";
    const fs::path beside = bin / "assets";
    // Folds any ".." by text alone, since the folder need not exist yet. Paths compare element by
    // element, so defaultAssetDir must return the folded form too.
    const fs::path installed = (bin / MYGAME_INSTALLED_ASSETS).lexically_normal();
    struct Case {
        const char* name;
        bool besideExists, installedExists;
        fs::path expected;
    };
    const Case cases[] = {
        {"build tree", true, false, beside},
        {"installed", false, true, installed},
        {"both", true, true, beside},
        {"neither", false, false, beside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from a bare bin folder; otherwise the "installed" row would still find
        // the assets folder made for "build tree".
        fs::remove_all(root);
        fs::create_directories(bin);
        if (c.besideExists) fs::create_directories(beside);
        if (c.installedExists) fs::create_directories(installed);
        EXPECT_EQ(platform::defaultAssetDir(bin), c.expected);
    }
    fs::remove_all(root);
}

}  // namespace launch_test
