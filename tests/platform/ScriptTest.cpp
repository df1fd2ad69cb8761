/*
 * Checks platform::parseScript by itself, with no game running: script text goes in, and either a
 * list of commands or an error with a file, a line and a message comes out. Most tests walk a
 * table of texts and compare each result with its row. The include tests also pass a main path and
 * a reader from readerOf(), which serves files from a map in memory, so nothing is read from disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/common/Script.h"

namespace {

using platform::ScriptCommand;
using Kind = ScriptCommand::Kind;

// A line and the single command it must become. The rows are filled in by position, so the order
// of the fields matters; those left out mean no steps, no name and finger 0.
struct GoodLine {
    std::string text;
    Kind kind;
    std::vector<float> numbers;
    int steps = 0;
    std::string name{};
    int finger = 0;
};

// The argument after tap decides the kind: "tap 1 2 3" is a touch at (1, 2) by finger 3, while
// "tap rateButton" names a node. A drag's last number is its steps and is not counted among its
// coordinates.
TEST(Script, EveryCommand) {
    const GoodLine cases[] = {
        {"wait 1.5", Kind::Wait, {1.5f}},
        {"wait 0", Kind::Wait, {0}},
        {"down 10 20", Kind::Down, {10, 20}},
        {"move -5 1e3", Kind::Move, {-5, 1000}},
        {"up 384.5 512", Kind::Up, {384.5f, 512}},
        {"tap 1 2", Kind::Tap, {1, 2}},
        {"down 10 20 1", Kind::Down, {10, 20}, 0, "", 1},
        {"move 10 20 9", Kind::Move, {10, 20}, 0, "", 9},
        {"up 10 20 0", Kind::Up, {10, 20}, 0, "", 0},
        {"tap 1 2 3", Kind::Tap, {1, 2}, 0, "", 3},
        {"tap rateButton", Kind::TapNode, {}, 0, "rateButton"},
        {"drag 100 200 300 400 12", Kind::Drag, {100, 200, 300, 400}, 12},
        {"key back", Kind::KeyBack, {}},
        {"background", Kind::Background, {}},
        {"foreground", Kind::Foreground, {}},
        {"shot title-1.a_b", Kind::Shot, {}, 0, "title-1.a_b"},
        {"dump", Kind::Dump, {}},
        {"expect scene Level_Scene_1", Kind::ExpectScene, {}, 0, "Level_Scene_1"},
        {"coords scene", Kind::CoordsScene, {}},
        {"coords design", Kind::CoordsDesign, {}},
        // Spacing, tabs, trailing comments and CRLF endings do not matter.
        {"  \ttap   3\t4   # the play button\r", Kind::Tap, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptError error;
        auto script = platform::parseScript(c.text, error);
        ASSERT_TRUE(script) << error.message;
        ASSERT_EQ(script->size(), 1u);
        const ScriptCommand& cmd = script->front();
        EXPECT_EQ(cmd.kind, c.kind);
        // Only the first numberCount() values belong to the command, so the comparison stops
        // there.
        EXPECT_EQ(std::vector<float>(cmd.numbers.begin(), cmd.numbers.begin() + cmd.numberCount()), c.numbers);
        EXPECT_EQ(cmd.steps(), c.steps);
        EXPECT_EQ(cmd.name(), c.name);
        EXPECT_EQ(cmd.finger, c.finger);
        EXPECT_EQ(cmd.line, 1);
    }
}

TEST(Script, CommentsAndBlankLinesKeepLineNumbers) {
    const std::string text =
        "#! --scene HelloWorld\n"
        "# a comment\n"
        "\n"
        "   \n"
        "wait 1 # one second\n"
        "#tap 1 1\n"
        "tap 5 6";  // no newline at the end
    platform::ScriptError error;
    auto script = platform::parseScript(text, error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->size(), 2u);
    EXPECT_EQ((*script)[0].kind, Kind::Wait);
    EXPECT_EQ((*script)[0].line, 5);
    EXPECT_EQ((*script)[1].kind, Kind::Tap);
    EXPECT_EQ((*script)[1].line, 7);
}

// An empty list is a success and differs from the unset result that a refused script gives.
TEST(Script, EmptyScriptIsGood) {
    platform::ScriptError error;
    auto script = platform::parseScript("# nothing to do\n\n", error);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->empty());
}

// A text to be refused, the line to be blamed and a piece of text the message must contain.
struct BadLine {
    std::string text;
    int line;
    std::string mentions;
};

// The rows mark out the limits: a finger is a whole number from 0 to 9, a drag needs at least one
// whole step, and a wait may be neither negative nor as long as 99999. Numbers must be finite
// floats, so nan is refused and so is 1e39, which is beyond the float range. Commands are
// case-sensitive, and a shot's name cannot start with a dot.
TEST(Script, BadLinesGiveTheirLineNumber) {
    const BadLine cases[] = {
        {"jump 1 2", 1, "jump"},
        {"wait", 1, "wait"},
        {"wait 1 2", 1, "wait"},
        {"wait soon", 1, "soon"},
        {"wait -1", 1, "wait"},
        {"wait 99999", 1, "wait"},
        {"wait nan", 1, "nan"},
        {"tap 1", 1, "tap"},
        {"tap 1 2 3 4", 1, "tap"},
        {"tap 1 2 10", 1, "finger"},
        {"down 1 2 -1", 1, "finger"},
        {"up 1 2 1.5", 1, "finger"},
        {"move 1 2 one", 1, "finger"},
        {"tap x 2", 1, "'x'"},
        {"down 1 2y", 1, "2y"},
        {"tap 1e39 2", 1, "1e39"},
        {"move 1", 1, "move"},
        {"up", 1, "up"},
        {"drag 1 2 3 4", 1, "drag"},
        {"drag 1 2 3 4 0", 1, "drag"},
        {"drag 1 2 3 4 2.5", 1, "2.5"},
        {"drag 1 2 3 a 4", 1, "'a'"},
        {"key home", 1, "key back"},
        {"key", 1, "key back"},
        {"background now", 1, "background"},
        {"foreground 1", 1, "foreground"},
        {"dump all", 1, "dump"},
        {"shot", 1, "shot"},
        {"shot a b", 1, "shot"},
        {"shot ../escape", 1, "../escape"},
        {"shot .hidden", 1, ".hidden"},
        {"expect scene", 1, "expect scene NAME"},
        {"expect music BG.mp3", 1, "expect scene NAME"},
        {"coords world", 1, "coords"},
        {"TAP 1 2", 1, "TAP"},
        // The first bad line counts, wherever it is, and comments are counted as lines.
        {"wait 1\n# fine\n\ntap 1 2\nwat 2\ntap 1 nope", 5, "wat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptError error;
        EXPECT_FALSE(platform::parseScript(c.text, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.mentions), std::string::npos) << "message: " << error.message;
    }
}

// Scripts by path for the include tests; a missing one cannot be read.
platform::ScriptReader readerOf(const std::map<std::string, std::string>& files) {
    // The map is captured by value because callers pass temporaries that are gone before the
    // reader is used. On failure the reader fills in error and leaves text alone.
    return [files](const std::string& path, std::string& text, std::string& error) {
        auto it = files.find(path);
        if (it == files.end()) {
            error = "no such file";
            return false;
        }
        text = it->second;
        return true;
    };
}

TEST(Script, IncludeSplicesTheStepsOfAnotherScriptInPlace) {
    const auto read =
        readerOf({{"e2e/route/a.steps", "tap 1 2\ninclude b.steps\nwait 1"}, {"e2e/route/b.steps", "# b\nshot b-1"}});
    platform::ScriptError error;
    auto cmds =
        platform::parseScript("wait 0.5\ninclude route/a.steps\nexpect scene X", error, "e2e/main.script", read);
    ASSERT_TRUE(cmds) << error.message;
    struct Want {
        Kind kind;
        const char* file;
        int line;
    };
    // The order in which the commands must run: a.steps continues with its wait after the shot
    // from b.steps.
    const Want want[] = {{Kind::Wait, "e2e/main.script", 1},
                         {Kind::Tap, "e2e/route/a.steps", 1},
                         {Kind::Shot, "e2e/route/b.steps", 2},
                         {Kind::Wait, "e2e/route/a.steps", 3},
                         {Kind::ExpectScene, "e2e/main.script", 3}};
    ASSERT_EQ(cmds->size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*cmds)[i].kind, want[i].kind);
        EXPECT_EQ((*cmds)[i].file(), want[i].file);
        EXPECT_EQ((*cmds)[i].line, want[i].line);
    }
}

// A UTF-8 byte-order mark that an editor put at the start of a file is not
// part of its first command; anywhere else it is no command at all.
TEST(Script, AByteOrderMarkAtTheStartOfAFileIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    const auto read = readerOf({{"s/marked.steps", bom + "tap 1 2\nwait 1"}, {"s/plain.steps", "tap 1 2\nwait 1"}});
    const struct Case {
        std::string text;
        std::vector<Kind> kinds;
        int firstLine = 1;  // of the first command
        int badLine = 0;    // not 0: the script is refused there
    } cases[] = {
        {bom + "wait 1\ntap 3 4", {Kind::Wait, Kind::Tap}},
        {bom + "\nwait 1", {Kind::Wait}, 2},
        {bom + "# a comment first\nwait 1", {Kind::Wait}, 2},
        {bom, {}},  // nothing else: an empty script, and a good one
        {"wait 1\ninclude marked.steps", {Kind::Wait, Kind::Tap, Kind::Wait}},
        {bom + "include plain.steps", {Kind::Tap, Kind::Wait}},
        {"wait 1\n" + bom + "wait 1", {}, 0, 2},
        {bom + bom + "wait 1", {}, 0, 1},
        {"wait 1 " + bom, {}, 0, 1},
    };
    for (const Case& c : cases) {
        // Printed with escapes, so the invisible mark can be seen in a failure message.
        SCOPED_TRACE(testing::PrintToString(c.text));
        platform::ScriptError error;
        const auto cmds = platform::parseScript(c.text, error, "s/main.script", read);
        if (c.badLine > 0) {
            EXPECT_FALSE(cmds);
            EXPECT_EQ(error.line, c.badLine);
            // A refused script has no commands to compare.
            continue;
        }
        ASSERT_TRUE(cmds) << error.line << ": " << error.message;
        std::vector<Kind> kinds;
        for (const ScriptCommand& cmd : *cmds) kinds.push_back(cmd.kind);
        EXPECT_EQ(kinds, c.kinds);
        // The text with nothing but the mark gives an empty list, which has no front().
        if (!cmds->empty()) {
            EXPECT_EQ(cmds->front().line, c.firstLine);
        }
    }
}

// An error inside an included file is reported with that file's name and line. A file that cannot
// be read is blamed on the include line that asked for it.
TEST(Script, BadIncludesNameTheFileAndLine) {
    struct Case {
        std::string text;
        const char* file;
        int line;
        const char* mentions;
    };
    // self.steps includes itself without end and is stopped by the limit on nesting, with the
    // error placed in self.steps.
    const auto read = readerOf(
        {{"s/bad.steps", "tap 1 2\nwat 3"}, {"s/self.steps", "include self.steps"}, {"s/ok.steps", "tap 1 2"}});
    const Case cases[] = {
        {"include bad.steps", "s/bad.steps", 2, "wat"},
        {"wait 1\ninclude missing.steps", "s/main.script", 2, "missing.steps"},
        {"include", "s/main.script", 1, "include takes one FILE"},
        {"include ok.steps more.steps", "s/main.script", 1, "include takes one FILE"},
        {"include self.steps", "s/self.steps", 1, "nested"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptError error;
        EXPECT_FALSE(platform::parseScript(c.text, error, "s/main.script", read));
        EXPECT_EQ(error.file, c.file);
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.mentions), std::string::npos) << "message: " << error.message;
    }
    // Includes share the size budget of one script: ten includes in each of
    // eight nested files would be parsed a hundred million times.
    std::map<std::string, std::string> nest = {{"s/n8.steps", std::string(1000, '#') + "\ntap 1 2\n"}};
    // Built from the inside out: n7 includes n8 ten times, n6 includes n7 ten times, and so on up
    // to n0. The n8 file has 1009 bytes, so 16 MiB is used up after fewer than 17,000 reads of it.
    for (int level = 7; level >= 0; --level) {
        std::string text;
        for (int i = 0; i < 10; ++i) text += "include n" + std::to_string(level + 1) + ".steps\n";
        nest["s/n" + std::to_string(level) + ".steps"] = text;
    }
    {
        platform::ScriptError error;
        // The chain from the main script to n8 is nine includes deep and has to be within the
        // nesting limit; otherwise the message would be about nesting and not about size.
        EXPECT_FALSE(platform::parseScript("include n0.steps", error, "s/main.script", readerOf(nest)));
        EXPECT_NE(error.message.find("includes come to more than 16 MiB"), std::string::npos) << error.message;
        // Which include crosses the limit is left open; the error must only point at a real line.
        EXPECT_GT(error.line, 0);
    }
    // A script given as text alone has nowhere to include from.
    platform::ScriptError error;
    EXPECT_FALSE(platform::parseScript("include ok.steps", error));
    EXPECT_NE(error.message.find("include"), std::string::npos);
}

}  // namespace
