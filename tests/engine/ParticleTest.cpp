/*
 * Checks particle systems from their plist file to the drawn picture: how a file is read, cached
 * or refused, how many particles live at a time, when a system stops and when it leaves the layer.
 * A test writes a small plist into a temporary directory, starts a system from it by name, plays
 * frames of 1/60 s and then looks at counts, warnings or pixels. Files are cached by name, so a
 * test that puts new content under a used name clears the cache first, unless the caching itself
 * is being tested. A system added as unheld is destroyed when it finishes, so its pointer may be
 * used only while it is known to be in the layer; one added the ordinary way stays there after it
 * stops.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

// Plist body from key/value lines, e.g. entry("duration", "<real>0.5</real>").
std::string entry(const std::string& key, const std::string& value) {
    // The value is put in as it stands, tags included, and nothing is escaped, so callers pass
    // markup such as the result of real() or a literal "<true/>".
    return "<key>" + key + "</key>" + value + "\n";
}
std::string real(double v) {
    // std::to_string writes six decimals: 0.5 becomes 0.500000, and 1e30 is written out in full
    // digits. Anything finer than a millionth would be lost, so the tests choose values that
    // survive this.
    return "<real>" + std::to_string(v) + "</real>";
}
std::string integer(int v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

class ParticleTest : public ::testing::Test {
protected:
    testing_support::GameHarness game;
    std::filesystem::path dir;
    engine::Layer* layer = nullptr;

    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's files.
        // Tests within one process use the same directory, one after the other, and TearDown
        // empties it.
        dir = std::filesystem::temp_directory_path() / ("particle_test_" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance()->addSearchPath(dir.string());
        // The cache outlives a single test, and names recur: "huge.plist" has different content in
        // two tests here. Without this a test could be given what an earlier one had read.
        ParticleSystem::clearCache();
        auto scene = engine::Scene::create();
        layer = scene->add(engine::Layer::create());
        game.run(std::move(scene));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a system asks for it. An existing file is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A burst: `rate` per second for `duration` s, each living `life` s.
    std::string burst(double duration, double rate, double life, int max) {
        return plist(entry("maxParticles", integer(max)) + entry("duration", real(duration)) +
                     entry("emissionRate", real(rate)) + entry("particleLifespan", real(life)) +
                     entry("speed", real(100)) + entry("angleVariance", real(180)));
    }
    // The current frame drawn by the software renderer, RGBA rows.
    std::vector<uint8_t> render() {
        // RGBA32 names the order of the bytes in memory on either endianness, so the first byte of
        // each pixel is its red. If the surface or the renderer cannot be made, the result is an
        // empty vector.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        std::vector<uint8_t> pixels;
        if (sdl) {
            {
                // The inner block ends the engine's renderer before the SDL renderer it was given
                // is destroyed below.
                engine::Renderer renderer(sdl, 1, 1024);
                game.director()->drawScene(renderer);
            }
            // SDL may queue draw calls, and presenting carries them out. The surface is read only
            // after that.
            SDL_RenderPresent(sdl);
            const auto* bytes = static_cast<const uint8_t*>(target->pixels);
            // A row of the surface may be longer than its pixels, so the copy steps by the pitch
            // but takes only width * 4 bytes, 768 * 4 = 3072 here. The rows then lie back to back,
            // and two pictures can be compared as whole vectors.
            for (int y = 0; y < target->h; ++y)
                pixels.insert(pixels.end(), bytes + y * target->pitch, bytes + y * target->pitch + target->w * 4);
            SDL_DestroyRenderer(sdl);
        }
        if (target) SDL_FreeSurface(target);
        return pixels;
    }
    // Looks at the red byte only, at every fourth position, and counts the pixels where it is
    // above 0. It therefore relies on a background without red and on particles that have some.
    static int lit(const std::vector<uint8_t>& pixels) {
        int n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) n += pixels[i] > 0;
        return n;
    }
    // A system in the layer; `unheld`: added as a node nobody holds, as a
    // burst made on a touch (the pointer is the test's look, not a hold).
    ParticleSystem* start(const std::string& name, bool unheld = false) {
        // A system comes back even when its file is missing or broken; it is then inactive. The
        // position lies within the 768 by 1024 picture that render() draws.
        auto ps = ParticleSystem::create(name);
        ps->setPosition(300, 400);
        ParticleSystem* raw = ps.get();
        if (unheld)
            layer->addUnheld(std::move(ps), 30);
        else
            layer->add(std::move(ps), 30);
        return raw;
    }
};

TEST_F(ParticleTest, ABurstEmitsThenStopsByItselfAndCostsNothingMore) {
    write("burst.plist", burst(0.2, 100, 0.3, 50));
    ParticleSystem* ps = start("burst.plist", true);
    ASSERT_TRUE(ps->isActive());
    EXPECT_TRUE(ps->isUpdateScheduled());
    EXPECT_EQ(ps->getParticleCount(), 0u);

    size_t most = 0;
    game.frames(12);  // 0.2 s: the whole emission
    most = ps->getParticleCount();
    // No particle has died yet, since each lives 0.3 s, or 18 frames. The count is thus the whole
    // emission, 20, less at most two for rounding at frame boundaries.
    EXPECT_GE(most, 18u);  // 100 per second for 0.2 s
    EXPECT_LE(most, 20u);
    game.frames(12);  // nothing new after the duration
    EXPECT_LE(ps->getParticleCount(), most);
    EXPECT_TRUE(ps->isActive());

    // The last particle dies by 0.5 s; the finished system leaves its parent
    // at the end of that frame (and is destroyed), not while it still draws.
    int frame = 24;
    // The layer is looked at before the system in each round, because the pointer is stale once
    // the layer is empty. Up to that point the system must be active with particles alive, so it
    // may not linger empty for a frame.
    for (; frame < 60 && !layer->getChildren().empty(); ++frame) {
        ASSERT_TRUE(ps->isActive()) << "frame " << frame;
        ASSERT_GT(ps->getParticleCount(), 0u) << "frame " << frame;
        game.frames(1);
    }
    EXPECT_TRUE(layer->getChildren().empty());
    // The last particles are born near 0.2 s and live 0.3 s, which puts the end near frame 30. The
    // upper bound allows one frame of rounding.
    EXPECT_GE(frame, 25);
    EXPECT_LE(frame, 31);
}

TEST_F(ParticleTest, NeverMoreThanMaxParticlesAlive) {
    // At 1000 per second the first frame alone asks for about 16 particles, more than the 7 slots.
    // The run lasts 3 s, longer than the 2 s that a particle lives, so the limit is also checked
    // while dead particles are being replaced.
    write("dense.plist", burst(-1, 1000, 2, 7));
    ParticleSystem* ps = start("dense.plist");
    for (int i = 0; i < 180; ++i) {
        game.frames(1);
        ASSERT_LE(ps->getParticleCount(), 7u) << "frame " << i;
    }
    EXPECT_EQ(ps->getParticleCount(), 7u);
    EXPECT_TRUE(ps->isActive()) << "duration -1 emits forever";
    EXPECT_EQ(ps->getParent(), layer) << "and is never removed";
}

// Only a system added as one nobody holds leaves: one of finite duration that
// a scene keeps (its file changed from forever to a few seconds, say) stops,
// draws nothing and stays where its keeper can still move it.
TEST_F(ParticleTest, AFinishedSystemStaysUnlessAddedUnheld) {
    const struct Case {
        const char* what;
        double duration, life;
        int max;
    } cases[] = {
        {"a one-second emission", 1, 0.3, 50},
        {"no emission at all", 0, 0.3, 50},
        {"particles that die at birth", 0.2, 0, 50},
        {"no particle slots", 0.2, 0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem::clearCache();
        write("kept.plist", burst(c.duration, 100, c.life, c.max));
        // Systems from the earlier cases are still in the layer, since none of them leaves, so the
        // count is compared with the one before this case.
        const size_t before = layer->getChildren().size();
        ParticleSystem* ps = start("kept.plist");
        // Active at first even with no duration or no slots: a system finds out that it has
        // finished while frames run, not when it is made.
        ASSERT_TRUE(ps->isActive());
        // Two seconds cover the longest case, 1 s of emission and 0.3 s of life.
        game.frames(2 * 60);
        EXPECT_FALSE(ps->isActive());
        EXPECT_FALSE(ps->isUpdateScheduled());
        EXPECT_EQ(ps->getParticleCount(), 0u);
        ASSERT_EQ(layer->getChildren().size(), before + 1);
        EXPECT_EQ(layer->getChildren().back().get(), ps);
        ps->setPosition(10, 20);  // its keeper moves it on
        game.frames(60);
        EXPECT_EQ(ps->getParent(), layer);
        // The picture contains the systems of the earlier cases too, so they must all have stopped
        // drawing.
        EXPECT_EQ(lit(render()), 0) << "a finished system draws nothing";
    }
}

// Bursts (made on touches, kept by nobody) end in bounded time whatever
// their file says, with one warning for the file however many it makes; a
// system a scene keeps burns on from the same file (the laser's flame).
TEST_F(ParticleTest, BurstsEndInBoundedTimeWhateverTheirFileSays) {
    const struct Case {
        const char* what;
        double duration, life;
    } cases[] = {
        {"an emission for ever", -1, 0.5},
        {"particles that live for ever", 0.2, 1e30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem::clearCache();
        write("long.plist", burst(c.duration, 100, c.life, 40));
        std::vector<std::string> warnings;
        engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
        const size_t keptBefore = layer->getChildren().size();  // the earlier cases' kept systems
        // Started before the bursts and from the same file, so the limit on bursts must not reach
        // it through the shared reading. The single warning expected below covers all four bursts,
        // including the late one.
        ParticleSystem* kept = start("long.plist");
        for (int i = 0; i < 3; ++i) start("long.plist", true);
        game.frames(60);
        start("long.plist", true);  // one more, later
        game.frames(60 * 60);
        // Taken out before the ASSERT lines, which may return while the sink still refers to the
        // local vector.
        engine::setWarnSink(nullptr);
        ASSERT_EQ(layer->getChildren().size(), keptBefore + 1) << "a burst is still there after a minute";
        EXPECT_EQ(layer->getChildren().back().get(), kept);
        EXPECT_TRUE(kept->isActive());
        // In the second case emission ended after 0.2 s, so what is alive here are the first
        // particles, still counting down a lifespan of 1e30 s. That is within float range, so the
        // file is accepted.
        EXPECT_GT(kept->getParticleCount(), 0u);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("long.plist"), std::string::npos) << warnings[0];
    }
}

// What one burst may cost is bounded (docs/engine.md: at most 100
// particles of at most 64 units), whatever its file asks for, after one
// warning for the file; a kept system holds what its file says, and the
// game's own bursts are not cut.
TEST_F(ParticleTest, ABurstHoldsABoundedNumberOfBoundedParticles) {
    write("huge.plist", plist(entry("maxParticles", integer(100000)) + entry("duration", real(1)) +
                              entry("emissionRate", real(100000)) + entry("particleLifespan", real(2)) +
                              entry("startParticleSize", real(1000)) + entry("finishParticleSize", real(900))));
    std::vector<std::string> warnings;
    engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
    ParticleSystem* kept = start("huge.plist");
    std::vector<ParticleSystem*> bursts;
    for (int i = 0; i < 3; ++i) bursts.push_back(start("huge.plist", true));
    // This test writes no such file, so the name has to be found among the game's own resources.
    ParticleSystem* stars = start("Stars.plist", true);
    // Half a second is less than the 1 s of emission, so the bursts are still in the layer and
    // their pointers can be used below.
    game.frames(30);
    engine::setWarnSink(nullptr);
    for (ParticleSystem* burst : bursts) {
        EXPECT_GT(burst->getParticleCount(), 0u);
        EXPECT_LE(burst->getParticleCount(), 100u);
        EXPECT_LE(burst->largestParticle(), 64.0f);
    }
    // Unbounded, the file gives about 50000 particles by now. Their size has gone a quarter of the
    // way from 1000 to 900, to about 975 for the oldest.
    EXPECT_GT(kept->getParticleCount(), 1000u);
    EXPECT_GT(kept->largestParticle(), 64.0f);
    EXPECT_GT(stars->getParticleCount(), 0u);  // and no warning of its own
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("huge.plist"), std::string::npos) << warnings[0];
}

TEST_F(ParticleTest, ZeroRateMeansMaxOverLifespan) {
    write("default_rate.plist", burst(-1, 0, 2, 40));  // 20 per second
    ParticleSystem* ps = start("default_rate.plist");
    game.frames(30);
    // A rate of 0 is replaced by 40 / 2 = 20 per second, which makes 10 in half a second. None has
    // died after 2 s yet, and one may be missing through rounding.
    EXPECT_GE(ps->getParticleCount(), 9u);
    EXPECT_LE(ps->getParticleCount(), 10u);
}

// Creating a system starts nothing. Updates are scheduled when it joins a layer that is already
// running, without a call from the test.
TEST_F(ParticleTest, NothingRunsBeforeTheSystemIsInTheScene) {
    write("idle.plist", burst(0.5, 100, 1, 50));
    auto ps = ParticleSystem::create("idle.plist");
    EXPECT_FALSE(ps->isUpdateScheduled());
    ParticleSystem* raw = layer->add(std::move(ps));
    EXPECT_TRUE(raw->isUpdateScheduled());
}

// The variances spread lifespan, speed, direction and size, yet a second system must repeat the
// spread of the first, so whatever randomness is used has to start afresh for each system.
TEST_F(ParticleTest, TheSameFileLooksTheSameEveryTime) {
    write("same.plist",
          plist(entry("maxParticles", integer(30)) + entry("duration", real(0.2)) + entry("emissionRate", real(150)) +
                entry("particleLifespan", real(0.5)) + entry("particleLifespanVariance", real(0.2)) +
                entry("speed", real(200)) + entry("speedVariance", real(80)) + entry("angleVariance", real(180)) +
                entry("startParticleSize", real(12)) + entry("startParticleSizeVariance", real(6))));
    start("same.plist", true);
    game.frames(10);
    const std::vector<uint8_t> a = render();
    // The longest a particle can live is 0.5 + 0.2 = 0.7 s, so the burst is over by 0.9 s, and 70
    // frames have passed by the end of this call. It must be gone, or the second picture would
    // show both.
    game.frames(60);
    ASSERT_TRUE(layer->getChildren().empty()) << "the first burst is over and gone";

    start("same.plist", true);
    game.frames(10);
    const std::vector<uint8_t> b = render();
    EXPECT_TRUE(a == b) << "a second burst from the same file differs";
    // Guards the comparison above: two blank or frozen pictures would be equal as well.
    game.frames(1);
    EXPECT_FALSE(render() == b) << "the particles move";
}

TEST_F(ParticleTest, ReadsEveryKeyOfTheDocumentedSet) {
    std::string body;
    // The order has to match the got array further down, because the position alone ties a key to
    // its field. Key 6, speed, is written as 2.5 and read back at index 6.
    const char* numeric[] = {"duration",
                             "emissionRate",
                             "particleLifespan",
                             "particleLifespanVariance",
                             "angle",
                             "angleVariance",
                             "speed",
                             "speedVariance",
                             "gravityx",
                             "gravityy",
                             "sourcePositionVariancex",
                             "sourcePositionVariancey",
                             "startParticleSize",
                             "startParticleSizeVariance",
                             "finishParticleSize",
                             "finishParticleSizeVariance",
                             "rotationStart",
                             "rotationStartVariance",
                             "rotationEnd",
                             "rotationEndVariance"};
    // Distinct values: key i gets 1 + i / 4 (0.25 steps are exact in float).
    for (size_t i = 0; i < std::size(numeric); ++i) body += entry(numeric[i], real(1 + 0.25 * static_cast<double>(i)));
    const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
    for (int k = 0; k < 4; ++k) {
        const std::string ch = channels[k];
        // For one channel the four values differ, and within one key so do the four channels, so a
        // swapped channel or a variance read as a colour shows up. For red they are 0.125, 0.0625,
        // 0.5 and 0.03125, all exact in float and in six decimals.
        body += entry("startColor" + ch, real(0.125 * (k + 1)));
        body += entry("startColorVariance" + ch, real(0.0625 * (k + 1)));
        body += entry("finishColor" + ch, real(0.5 + 0.125 * k));
        body += entry("finishColorVariance" + ch, real(0.03125 * (k + 1)));
    }
    // The unknown keys include one with a nested array, which the reader has to step over as a
    // whole without failing or losing the other keys.
    body += entry("maxParticles", integer(33)) + entry("textureFileName", "<string>spark.png</string>") +
            entry("blendAdditive", "<true/>") + entry("someUnknownKey", real(99)) +
            entry("anotherUnknown", "<array><real>1</real></array>");
    write("full.plist", plist(body));

    ParticleConfig c;
    ASSERT_TRUE(ParticleSystem::loadConfig("full.plist", c));
    const float got[] = {c.duration,
                         c.emissionRate,
                         c.lifespan,
                         c.lifespanVariance,
                         c.angle,
                         c.angleVariance,
                         c.speed,
                         c.speedVariance,
                         c.gravity.x,
                         c.gravity.y,
                         c.sourcePositionVariance.x,
                         c.sourcePositionVariance.y,
                         c.startSize,
                         c.startSizeVariance,
                         c.finishSize,
                         c.finishSizeVariance,
                         c.startSpin,
                         c.startSpinVariance,
                         c.endSpin,
                         c.endSpinVariance};
    for (size_t i = 0; i < std::size(numeric); ++i)
        EXPECT_FLOAT_EQ(got[i], 1 + 0.25f * static_cast<float>(i)) << numeric[i];
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(c.startColor[k], 0.125f * (k + 1)) << channels[k];
        EXPECT_FLOAT_EQ(c.startColorVariance[k], 0.0625f * (k + 1)) << channels[k];
        EXPECT_FLOAT_EQ(c.finishColor[k], 0.5f + 0.125f * k) << channels[k];
        EXPECT_FLOAT_EQ(c.finishColorVariance[k], 0.03125f * (k + 1)) << channels[k];
    }
    EXPECT_EQ(c.maxParticles, 33);
    EXPECT_EQ(c.textureFile, "spark.png");
    EXPECT_TRUE(c.additive);
}

TEST_F(ParticleTest, MissingKeysKeepTheirDefaults) {
    // These are the two keys that a file cannot do without, as the bad files below show. The
    // duration is written as an integer, which has to be accepted for a float field.
    write("minimal.plist", plist(entry("maxParticles", integer(5)) + entry("duration", "<integer>2</integer>")));
    ParticleConfig c;
    ASSERT_TRUE(ParticleSystem::loadConfig("minimal.plist", c));
    // Compared with a fresh config instead of literal numbers, so changing a default does not
    // break this test.
    const ParticleConfig defaults;
    EXPECT_EQ(c.maxParticles, 5);
    EXPECT_FLOAT_EQ(c.duration, 2);
    EXPECT_FLOAT_EQ(c.lifespan, defaults.lifespan);
    EXPECT_FLOAT_EQ(c.angle, defaults.angle);
    EXPECT_FLOAT_EQ(c.startSize, defaults.startSize);
    EXPECT_FLOAT_EQ(c.finishColor[3], defaults.finishColor[3]);
    EXPECT_TRUE(c.textureFile.empty());
}

// --- bad files --------------------------------------------------------------

struct BadCase {
    const char* what;
    const char* file;
    const char* content;  // null: the file does not exist
};

class BadParticleFile : public ParticleTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadParticleFile, GivesAnInactiveSystemAndOneWarning) {
    const BadCase& c = GetParam();
    // A null content leaves the file unwritten, which is the missing-file case.
    if (c.content) write(c.file, c.content);
    ::testing::internal::CaptureStderr();
    ParticleSystem* ps = start(c.file);
    // Plays frames while stderr is still captured, so that a warning repeated on each frame would
    // be counted too.
    game.frames(30);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(ps, nullptr) << c.what;
    // Its duration is unknown, so it is never taken for a finished burst.
    EXPECT_EQ(ps->getParent(), layer) << c.what;
    EXPECT_FALSE(ps->isActive()) << c.what;
    EXPECT_FALSE(ps->isUpdateScheduled()) << c.what;
    EXPECT_EQ(ps->getParticleCount(), 0u) << c.what;
    const size_t first = err.find("warning:");
    ASSERT_NE(first, std::string::npos) << c.what;
    // Searching again from just past the first match proves that there is no second warning.
    EXPECT_EQ(err.find("warning:", first + 1), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.file), std::string::npos) << c.what << ": " << err;
}

// Beyond broken markup, the cases cover a missing required key, a wrong type, and numbers that do
// not fit: 99999999999 is more than an int holds, and 1e300 is past the float limit of about
// 3.4e38. The duration of -1e300 must be refused and not pass as a negative, endless one. Test
// names are built from the index, since gtest allows no spaces in them; a failure prints the
// description.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadParticleFile,
    ::testing::Values(BadCase{"missing file", "nowhere.plist", nullptr},
                      BadCase{"not XML", "garbage.plist", "{ this is: not xml"},
                      BadCase{"cut short", "cut.plist", "<plist><dict><key>maxParticles</key><integer>5</integer>"},
                      BadCase{"no dict", "nodict.plist", "<plist><array><real>1</real></array></plist>"},
                      BadCase{"another root", "root.plist", "<dict><key>maxParticles</key><integer>5</integer></dict>"},
                      BadCase{"no maxParticles", "nomax.plist",
                              "<plist><dict><key>duration</key><real>1</real></dict></plist>"},
                      BadCase{"no duration", "nodur.plist",
                              "<plist><dict><key>maxParticles</key><integer>5</integer></dict></plist>"},
                      BadCase{"duration not a number", "strdur.plist",
                              "<plist><dict><key>maxParticles</key><integer>5</integer>"
                              "<key>duration</key><string>long</string></dict></plist>"},
                      BadCase{"maxParticles beyond int", "huge.plist",
                              "<plist><dict><key>maxParticles</key><integer>99999999999</integer>"
                              "<key>duration</key><real>1</real></dict></plist>"},
                      BadCase{"maxParticles not finite", "nanmax.plist",
                              "<plist><dict><key>maxParticles</key><real>nan</real>"
                              "<key>duration</key><real>1</real></dict></plist>"},
                      BadCase{"lifespan beyond float", "farlife.plist",
                              "<plist><dict><key>maxParticles</key><integer>5</integer><key>duration</key>"
                              "<real>1</real><key>particleLifespan</key><real>1e300</real></dict></plist>"},
                      BadCase{"duration beyond float", "fardur.plist",
                              "<plist><dict><key>maxParticles</key><integer>5</integer>"
                              "<key>duration</key><real>-1e300</real></dict></plist>"},
                      BadCase{"speed infinite", "infspeed.plist",
                              "<plist><dict><key>maxParticles</key><integer>5</integer><key>duration</key>"
                              "<real>1</real><key>speed</key><real>inf</real></dict></plist>"},
                      BadCase{"gravity not a number", "nangravity.plist",
                              "<plist><dict><key>maxParticles</key><integer>5</integer><key>duration</key>"
                              "<real>1</real><key>gravityy</key><real>nan</real></dict></plist>"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ParticleTest, ABrokenFileWarnsOnceHoweverManyBurstsAskForIt) {
    write("broken.plist", "<plist><dict><key>maxParticles</key><integer>5</integer>");
    ::testing::internal::CaptureStderr();
    // The failure has to be remembered like a successful reading. If each start parsed the file
    // again, there would be 50 warnings.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(start("broken.plist")->isActive());
        game.frames(1);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    const size_t first = err.find("warning:");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(err.find("warning:", first + 1), std::string::npos) << err;
}

// A particle file is a few kilobytes; past 1 MiB it is refused unread, with
// one warning however many systems ask for it, before its parser costs a
// phone its size several times over.
TEST_F(ParticleTest, AFileOverOneMebibyteIsRefusedWithOneWarning) {
    constexpr size_t kMiB = 1u << 20;
    const struct Case {
        const char* what;
        size_t bytes;
        bool loads;
    } cases[] = {
        {"a file of exactly 1 MiB", kMiB, true},
        {"one byte more", kMiB + 1, false},
        {"a 20 MiB texture name", 20 * kMiB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All sizes use one name, so without this the second case would be given the reading of
        // the first.
        ParticleSystem::clearCache();
        // A well-formed file brought to its size by the texture's name.
        const std::string head = "<?xml version=\"1.0\"?>\n<plist><dict>" + entry("maxParticles", integer(5)) +
                                 entry("duration", real(-1)) + "<key>textureFileName</key><string>";
        const std::string tail = ".png</string>\n</dict></plist>\n";
        // The run of letters fills what the head and tail leave of the wanted size, so the byte
        // count is exact and the two sides of the limit differ by a single byte.
        const std::string text = head + std::string(c.bytes - head.size() - tail.size(), 'a') + tail;
        ASSERT_EQ(text.size(), c.bytes);
        write("big.plist", text);
        std::vector<std::string> warnings;
        engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
        std::vector<bool> active;
        // Asked three times to show that a refusal is remembered as well. The duration of -1 makes
        // a loaded system active, so the flag tells loaded from refused.
        for (int i = 0; i < 3; ++i) active.push_back(start("big.plist")->isActive());
        engine::setWarnSink(nullptr);
        EXPECT_EQ(active, std::vector<bool>(3, c.loads));
        if (c.loads) continue;  // its texture is missing: that warning is the picture's
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("big.plist is larger than 1024 KiB"), std::string::npos) << warnings[0];
    }
}

TEST_F(ParticleTest, BurstsOfOneFileShareOneReading) {
    write("shared.plist", burst(0.1, 100, 0.2, 20));
    start("shared.plist");
    // Rewritten (here: broken) after the first burst: later bursts still use
    // what was read then, so the file is not parsed again per burst.
    write("shared.plist", "not a plist");
    ::testing::internal::CaptureStderr();
    ParticleSystem* later = start("shared.plist");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(later->isActive());
    // 20 is the value from the first content, which proves that the old reading is in use and not
    // a set of defaults.
    EXPECT_EQ(later->config().maxParticles, 20);
}

// --- drawing ----------------------------------------------------------------

TEST_F(ParticleTest, DrawsPlainSquaresWithoutATextureAndNothingWhenDone) {
    // The texture cannot be found, and that must not stop the system: it still counts and draws
    // its particles, as plain squares.
    write("squares.plist",
          plist(entry("maxParticles", integer(10)) + entry("duration", real(0.1)) + entry("emissionRate", real(100)) +
                entry("particleLifespan", real(0.2)) + entry("textureFileName", "<string>no_such.png</string>")));
    ParticleSystem* ps = start("squares.plist", true);
    game.frames(6);
    ASSERT_GT(ps->getParticleCount(), 0u);
    EXPECT_GT(lit(render()), 0);
    // The last particles die by 0.1 + 0.2 = 0.3 s, or 18 frames, and 36 have passed after this.
    // From here on the system is gone, so only the layer and the picture are examined.
    game.frames(30);
    ASSERT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(lit(render()), 0);
}

}  // namespace
