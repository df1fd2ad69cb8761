// The headless runner as a whole: what it makes of bad paths on its command
// line, and of a damaged picture in the asset folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/TextureCache.h"
#include "platform/common/Options.h"
#include "platform/headless/HeadlessHost.h"

namespace fs = std::filesystem;

namespace {

class HeadlessHost : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("mygame-headless-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "ok.script") << "wait 0.5\n";
    }
    void TearDown() override {
        // Pictures are cached by name: a damaged one must not outlive its test.
        engine::TextureCache::getInstance()->clear();
        fs::remove_all(dir);
    }

    platform::Options options() const {
        platform::Options opts;
        opts.headless = true;
        opts.script = (dir / "ok.script").string();
        opts.assetsDir = MYGAME_ASSET_DIR;
        opts.shotsDir = (dir / "shots").string();
        return opts;
    }
    // Runs the runner; returns its status and leaves its stderr in `err`.
    int run(const platform::Options& opts, std::string& err) {
        testing::internal::CaptureStderr();
        const int status = platform::runHeadless(opts, "mygame");
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    // The game's asset folder with one file replaced by a fixture of tests/data.
    std::string assetsWith(const std::string& name, const std::string& fixture) {
        const fs::path assets = dir / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(MYGAME_ASSET_DIR))
            if (entry.path().filename() != name) fs::create_symlink(entry.path(), assets / entry.path().filename());
        fs::copy_file(fs::path(MYGAME_TEST_DATA) / fixture, assets / name);
        return assets.string();
    }
};

TEST_F(HeadlessHost, BadPathsAreABadCommandLine) {
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "big.script") << std::string(16 << 20, '\n') << "wait 1\n";
    struct Case {
        const char* what;
        std::function<void(platform::Options&)> set;
        std::string says;
    } cases[] = {
        {"script is a folder", [&](auto& o) { o.script = dir.string(); }, dir.string() + ": is a folder"},
        {"script never ends", [](auto& o) { o.script = "/dev/zero"; }, "/dev/zero: the script is larger than 16 MiB"},
        {"script too large", [&](auto& o) { o.script = (dir / "big.script").string(); }, "larger than 16 MiB"},
        {"script missing", [&](auto& o) { o.script = (dir / "none.script").string(); }, "cannot read the script"},
        {"assets missing", [&](auto& o) { o.assetsDir = (dir / "none").string(); },
         "mygame: asset folder " + (dir / "none").string() + " not found"},
        {"assets a file", [&](auto& o) { o.assetsDir = (dir / "ok.script").string(); }, "is not a folder"},
        {"assets empty", [&](auto& o) { o.assetsDir = (dir / "empty").string(); }, "is empty"},
    };
    for (const auto& c : cases) {
        platform::Options opts = options();
        c.set(opts);
        std::string err;
        EXPECT_EQ(run(opts, err), 2) << c.what;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    }
}

TEST_F(HeadlessHost, AGoodScriptAndAssetFolderRun) {
    std::string err;
    EXPECT_EQ(run(options(), err), 0) << err;
}

// The title screen's background damaged: one warning, and the game plays on
// without it. Under the sanitizers too, where a read past the buffer would show.
TEST_F(HeadlessHost, ADamagedBackgroundGivesOneWarningAndTheGameGoesOn) {
    for (const char* fixture : {"truncated_chunk.png", "huge_header.png"}) {
        SCOPED_TRACE(fixture);
        engine::TextureCache::getInstance()->clear();
        fs::remove_all(dir / "assets");
        platform::Options opts = options();
        opts.assetsDir = assetsWith("main_bg.png", fixture);
        std::ofstream(dir / "ok.script") << "wait 1\nexpect scene HelloWorld\nwait 1\n";
        std::string err;
        EXPECT_EQ(run(opts, err), 0) << err;
        const size_t warning = err.find("warning: ");
        ASSERT_NE(warning, std::string::npos) << err;
        EXPECT_EQ(err.find("warning: ", warning + 1), std::string::npos) << err;
        EXPECT_NE(err.find("picture main_bg.png", warning), std::string::npos) << err;
    }
}

}  // namespace
