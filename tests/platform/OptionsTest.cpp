/*
 * Feeds command lines to the option parser and checks the resulting fields or the error message.
 * The tests are mostly tables of argument lists, run row by row through one helper that builds
 * argv. Parsing comes first, and only a line that parses goes on to otherHostOption, which tells
 * whether an option belongs to the other host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/Options.h"

namespace {

using platform::Options;

// Builds an argv as main would receive it. The pointers borrow from the local args, so they are
// valid only until this function returns.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    // Takes the place of the program name in argv[0]. It must come before the pointers are
    // collected, since inserting moves the strings.
    args.insert(args.begin(), "mygame");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return platform::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// ASSERT_TRUE guards the dereferences below; a failed parse ends the test with the parser's
// message.
TEST(Options, DefaultsWithoutArguments) {
    std::string error;
    auto opts = parse({}, error);
    ASSERT_TRUE(opts) << error;
    EXPECT_FALSE(opts->headless);
    EXPECT_FALSE(opts->trace);
    EXPECT_FALSE(opts->help);
    EXPECT_FALSE(opts->verbose);
    EXPECT_FALSE(opts->version);
    EXPECT_EQ(opts->shotsDir, "shots");
    EXPECT_FALSE(opts->frameSize);
    // Unset differs from zero: "--seed 0" is a valid command line below and yields a seed that
    // holds 0.
    EXPECT_FALSE(opts->seed);
    EXPECT_FALSE(opts->quitAfter);
    // Empty means that no script was given. The two cannot be confused, because "--script=" is
    // refused below.
    EXPECT_TRUE(opts->script.empty());
    EXPECT_TRUE(opts->scene.empty());
    EXPECT_TRUE(opts->assetsDir.empty());
}

// One accepted command line and the check on what it parses to. The check is a plain function
// pointer, so its lambda cannot capture anything.
struct GoodCase {
    std::vector<std::string> args;
    void (*check)(const Options&);
};

TEST(Options, GoodCommandLines) {
    const GoodCase cases[] = {
        {{"--headless", "--trace"}, [](const Options& o) { EXPECT_TRUE(o.headless && o.trace); }},
        {{"--script", "a.script"}, [](const Options& o) { EXPECT_EQ(o.script, "a.script"); }},
        {{"--script=b.script"}, [](const Options& o) { EXPECT_EQ(o.script, "b.script"); }},
        {{"--shots", "out/pics"}, [](const Options& o) { EXPECT_EQ(o.shotsDir, "out/pics"); }},
        {{"--frame-size", "720x1280"},
         [](const Options& o) {
             // Guards the dereference on the next line. On failure it returns from this lambda
             // only, and the loop goes on with the next row.
             ASSERT_TRUE(o.frameSize);
             EXPECT_EQ(*o.frameSize, engine::Size(720, 1280));
         }},
        {{"--frame-size=768X1024"},
         [](const Options& o) {
             // The row writes the size with a capital X, so both cases of the separator are
             // accepted.
             ASSERT_TRUE(o.frameSize);
             EXPECT_EQ(*o.frameSize, engine::Size(768, 1024));
         }},
        {{"--scene", "Level_Scene_1"}, [](const Options& o) { EXPECT_EQ(o.scene, "Level_Scene_1"); }},
        {{"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed", "4294967295"}, [](const Options& o) { EXPECT_EQ(o.seed, 4294967295u); }},
        {{"--assets", "art dir/a b"}, [](const Options& o) { EXPECT_EQ(o.assetsDir, "art dir/a b"); }},
        {{"--quit-after", "2.5"}, [](const Options& o) { EXPECT_EQ(o.quitAfter, 2.5); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--verbose"}, [](const Options& o) { EXPECT_TRUE(o.verbose); }},
        {{"--headless", "--verbose", "--demo"}, [](const Options& o) { EXPECT_TRUE(o.verbose && o.demo); }},
        {{"--headless", "--demo"},
         [](const Options& o) {
             EXPECT_TRUE(o.demo);
             // Asking for the demo moves the default folder from shots to shots/demo; the next row
             // shows that an explicit --shots still wins.
             EXPECT_EQ(o.shotsDir, "shots/demo");
         }},
        {{"--demo", "--shots", "gallery"}, [](const Options& o) { EXPECT_EQ(o.shotsDir, "gallery"); }},
        {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const Options& o) { EXPECT_TRUE(o.version && !o.help); }},
        {{"--headless", "--monkey", "1000000000", "--scene", "all"},
         [](const Options& o) { EXPECT_TRUE(o.monkey == 1000000000 && o.scene == "all"); }},
        {{"--headless", "--monkey=1"}, [](const Options& o) { EXPECT_EQ(o.monkey, 1); }},
        // A later repeat wins, as with most tools.
        {{"--scene", "A", "--scene", "B"}, [](const Options& o) { EXPECT_EQ(o.scene, "B"); }},
        // A value that starts with "--" only in the joined form.
        {{"--script=--odd"}, [](const Options& o) { EXPECT_EQ(o.script, "--odd"); }},
    };
    for (const auto& c : cases) {
        std::string error;
        auto opts = parse(c.args, error);
        // Adds the row's arguments to any failure inside the check, which would otherwise not tell
        // which row it came from.
        SCOPED_TRACE(testing::PrintToString(c.args));
        ASSERT_TRUE(opts) << error;
        c.check(*opts);
    }
}

// A command line and a piece of text that the answer must contain. It serves parser errors as well
// as the messages of otherHostOption.
struct BadCase {
    std::vector<std::string> args;
    std::string named;  // what the message must mention
};

// The rows mark the edges of the accepted ranges. A frame side runs from 1 to 16384, so 0 and
// 16385 fail; a seed must fit 32 bits, so 4294967296 fails where 4294967295 passes above; a monkey
// count runs from 1 to 1000000000. Plain flags refuse a joined value, as in "--headless=1", and
// "--script --trace" is a missing value, not a script named "--trace".
TEST(Options, BadCommandLinesNameTheOption) {
    const BadCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--script"}, "--script"},
        {{"--script="}, "--script"},
        {{"--script", "--trace"}, "--script"},
        {{"--shots"}, "--shots"},
        {{"--scene"}, "--scene"},
        {{"--assets"}, "--assets"},
        {{"--frame-size"}, "--frame-size"},
        {{"--frame-size", "720"}, "--frame-size"},
        {{"--frame-size", "720x"}, "--frame-size"},
        {{"--frame-size", "x1280"}, "--frame-size"},
        {{"--frame-size", "0x1280"}, "--frame-size"},
        {{"--frame-size", "720x0"}, "--frame-size"},
        {{"--frame-size", "-720x1280"}, "--frame-size"},
        {{"--frame-size", "720x1280x3"}, "--frame-size"},
        {{"--frame-size", "72.5x1280"}, "--frame-size"},
        {{"--frame-size", "999999x1280"}, "at most 16384"},
        {{"--frame-size", "1280x16385"}, "at most 16384"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--quit-after", "0"}, "--quit-after"},
        {{"--quit-after", "soon"}, "--quit-after"},
        {{"--quit-after", "nan"}, "--quit-after"},
        {{"--headless=1"}, "--headless"},
        {{"--demo=yes"}, "--demo"},
        {{"--version=1"}, "--version"},
        {{"--demo", "--script", "a.script"}, "--demo"},
        {{"--scene", "Level_Scene_1", "--demo"}, "--demo"},
        {{"--headless", "--monkey", "0"}, "--monkey"},
        {{"--headless", "--monkey", "1000000001"}, "--monkey"},
        {{"--headless", "--monkey", "ten"}, "--monkey"},
        {{"--verbose=yes"}, "--verbose"},
        {{"--monkey", "5", "--demo"}, "--monkey"},
        {{"--headless", "--monkey", "5", "--script", "a.script"}, "--monkey"},
        {{"--headless", "--scene", "all"}, "--scene all"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto opts = parse(c.args, error);
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Not fatal, so the message is still checked and the remaining rows still run.
        EXPECT_FALSE(opts);
        EXPECT_NE(error.find(c.named), std::string::npos) << "message: " << error;
    }
}

// Parsed, but meant for the other host: the window host takes none of the
// headless runner's options, the runner not the window's --quit-after.
TEST(Options, TheOtherHostsOptionsAreNamed) {
    // These rows must parse without error. Without --headless the options are judged for the
    // window host, with it for the runner, which is why only the last row sets it.
    const BadCase cases[] = {
        {{"--script", "a.script"}, "--script"},
        {{"--trace"}, "--trace"},
        {{"--shots", "pics"}, "--shots"},
        {{"--demo", "--shots", "pics"}, "--shots"},
        {{"--monkey", "5"}, "--monkey"},
        {{"--monkey", "5", "--scene", "all"}, "--monkey"},
        {{"--headless", "--quit-after", "3"}, "--quit-after"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto opts = parse(c.args, error);
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A row that fails to parse has no options to pass on, so the test stops here.
        ASSERT_TRUE(opts) << error;
        const std::string wrong = platform::otherHostOption(*opts);
        EXPECT_NE(wrong.find(c.named), std::string::npos) << "message: " << wrong;
        // The answer must not bring its own line break, not even at the end.
        EXPECT_EQ(wrong.find('\n'), std::string::npos) << "one line: " << wrong;
    }
    // Option sets that suit their host, for which the answer is empty. In the second row --demo
    // alone changes shotsDir to shots/demo, yet that must not count as a --shots given by the
    // user; the table above names --shots only when it was typed.
    const std::vector<std::string> fine[] = {
        {},
        {"--quit-after", "2", "--demo", "--frame-size", "540x960"},
        {"--headless", "--script", "a.script", "--trace", "--shots", "pics"},
        {"--headless", "--monkey", "5", "--trace"},
        {"--headless", "--demo", "--shots", "pics", "--verbose"},
    };
    for (const auto& args : fine) {
        std::string error;
        auto opts = parse(args, error);
        SCOPED_TRACE(testing::PrintToString(args));
        ASSERT_TRUE(opts) << error;
        EXPECT_EQ(platform::otherHostOption(*opts), "");
    }
}

// Searches the text for the long names only, so "-h" is not covered. The list is kept by hand: a
// new option is checked only once it is added here.
TEST(Options, UsageListsEveryOption) {
    const std::string text = platform::usage();
    for (const char* name : {"--headless", "--script", "--trace", "--monkey", "--shots", "--frame-size", "--scene",
                             "--seed", "--assets", "--quit-after", "--demo", "--verbose", "--help", "--version"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

}  // namespace
