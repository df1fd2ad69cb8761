// The names the native bridge calls through JNI against the Java host that
// must answer them. Both sides are read as source text: the Android host
// cannot be compiled here, and a name or signature that differs only shows
// as a silent no-op on a phone.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/common/Launch.h"

namespace {

// Reads the native bridge's source, its header and two Java host classes as text, turns each into
// a set of method name and JNI signature pairs, and compares the sets. The header's table is the
// middle link: the bridge may call only what it declares, and each host must answer all that it
// declares. The Java source and the bridge's .cpp are stripped of comments before they are
// searched, while the header is searched raw because its table is written in comments. bridge()
// and declared() parse once and share the result between tests; the last two tests run the readers
// on inline sources.
const std::string kRoot = MYGAME_SOURCE_DIR;
constexpr const char* kActivity = "org/velmorin/cpp/AppActivity";

// A failed open is recorded but does not stop the test: the function returns a value, which
// ASSERT_TRUE does not allow. The caller then gets an empty text and carries on with empty sets.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Java and C++ share the comment syntax; string and character literals are
// kept, so a "//" inside one is no comment.
std::string withoutComments(const std::string& src) {
    std::string out;
    for (size_t i = 0; i < src.size();) {
        const char c = src[i];
        if (c == '"' || c == '\'') {
            // The index moves past the opening quote so that the loop looks for the closing one. A
            // backslash skips two characters, so an escaped quote does not end the literal.
            const size_t start = i++;
            while (i < src.size() && src[i] != c) i += src[i] == '\\' ? 2 : 1;
            // Steps over the closing quote and copies the literal with both quotes. An
            // unterminated literal is copied up to the end of the source, since append stops
            // there.
            out.append(src, start, ++i - start);
        } else if (src.compare(i, 2, "//") == 0) {
            // The newline itself is not skipped. The next turn copies it, so the code before and
            // after the comment stays apart.
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i);
            if (i == std::string::npos) break;
            i += 2;
            out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

using Methods = std::set<std::pair<std::string, std::string>>;  // name, JNI signature

// A Java type as JNI writes it; "" for one this reader does not know.
std::string descriptor(std::string type) {
    // Strips one pair of brackets and recurses, so int[][] becomes [[I. An unknown element makes
    // the whole array unknown, so Object[] gives "" and not a bare bracket.
    if (type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0) {
        const std::string element = descriptor(type.substr(0, type.size() - 2));
        return element.empty() ? "" : "[" + element;
    }
    static const std::map<std::string, std::string> known = {
        {"void", "V"},  {"boolean", "Z"}, {"byte", "B"},   {"char", "C"},
        {"short", "S"}, {"int", "I"},     {"long", "J"},   {"float", "F"},
        {"double", "D"}, {"String", "Ljava/lang/String;"}, {"java.lang.String", "Ljava/lang/String;"},
    };
    auto it = known.find(type);
    return it == known.end() ? "" : it->second;
}

struct JavaClass {
    std::string classPath;  // org/velmorin/cpp/AppActivity
    Methods staticMethods;  // public static ones
    std::string problem;    // a type the reader could not map
};

JavaClass readJavaClass(const std::string& source) {
    JavaClass out;
    const std::string src = withoutComments(source);
    std::smatch m;
    // The dot kept at the end joins the package to the class name found next; the loop below then
    // turns a.b.C into a/b/C.
    if (std::regex_search(src, m, std::regex(R"(\bpackage\s+([\w.]+)\s*;)"))) out.classPath = m[1].str() + ".";
    if (std::regex_search(src, m, std::regex(R"(\bpublic\s+(?:final\s+|abstract\s+)*class\s+(\w+))")))
        out.classPath += m[1].str();
    for (char& c : out.classPath)
        if (c == '.') c = '/';

    // The groups are the return type with its array brackets, the name, and the parameter text up
    // to the first closing parenthesis. Only "public static" in this order matches, so an instance
    // method is left out.
    const std::regex method(R"(\bpublic\s+static\s+(?:(?:final|synchronized)\s+)*([\w.]+(?:\[\])*)\s+(\w+)\s*\(([^)]*)\))");
    for (auto it = std::sregex_iterator(src.begin(), src.end(), method); it != std::sregex_iterator(); ++it) {
        std::string signature = "(";
        std::stringstream params((*it)[3].str());
        for (std::string param; std::getline(params, param, ',');) {
            std::smatch p;
            // The pattern is anchored at the end of the parameter and takes the last type and
            // name, which passes over a leading "final": "final int[] b" gives int[].
            if (!std::regex_search(param, p, std::regex(R"(([\w.]+(?:\[\])*)\s+\w+\s*$)"))) continue;
            const std::string d = descriptor(p[1]);
            // An unknown type adds nothing to the signature, so f(Object o) returning void would
            // read as ()V. The text in problem is what gives such a signature away.
            if (d.empty()) out.problem += "unknown parameter type " + p[1].str() + "; ";
            signature += d;
        }
        const std::string result = descriptor((*it)[1]);
        if (result.empty()) out.problem += "unknown return type " + (*it)[1].str() + "; ";
        out.staticMethods.insert({(*it)[2], signature + ")" + result});
    }
    return out;
}

// The bridge's own table: AdCall_Jni.h names, beside each operation, the Java
// method and its signature.
Methods readDeclaredTable(const std::string& header) {
    Methods out;
    // Matches a comment holding a quoted name, white space and a signature without spaces, such as
    // "shareGame" (Z)V.
    const std::regex entry(R"(//\s*\"(\w+)\"\s+(\([^)\s]*\)[\w\[/;]+))");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), entry); it != std::sregex_iterator(); ++it)
        out.insert({(*it)[1], (*it)[2]});
    return out;
}

// What AdCall_Jni.cpp really calls: each helper taking `const char* name`
// looks the method up with one fixed signature, and each call of a helper
// with a literal names the method.
struct BridgeCalls {
    std::string classPath;
    Methods calls;
};

// Works in two passes: the first maps each helper to the signature it looks up, the second
// collects the literal names handed to those helpers. A name passed in a variable is not seen.
BridgeCalls readBridgeCalls(const std::string& source) {
    BridgeCalls out;
    const std::string src = withoutComments(source);
    std::smatch m;
    if (std::regex_search(src, m, std::regex(R"(kActivityClass\s*=\s*\"([^\"]+)\")"))) out.classPath = m[1];

    std::map<std::string, std::string> helpers;  // helper -> signature
    const std::regex header(R"(\b(\w+)\s*\(\s*const\s+char\s*\*\s*name\b)");
    const std::regex lookup(R"(lookUp\s*\(\s*\w+\s*,\s*name\s*,\s*\"([^\"]+)\"\s*\))");
    for (auto it = std::sregex_iterator(src.begin(), src.end(), header); it != std::sregex_iterator(); ++it) {
        std::smatch l;
        // The text after this helper's parameter name; both the lookup and the next helper's start
        // are measured as positions in it.
        const std::string rest = it->suffix().str();
        if (std::regex_search(rest, l, lookup)) {
            // The lookup belongs to this helper only if no other helper starts before it.
            std::smatch next;
            if (!std::regex_search(rest, next, header) || next.position(0) > l.position(0)) helpers[(*it)[1]] = l[1];
        }
    }
    for (const auto& [helper, signature] : helpers) {
        // The word boundary and the opening parenthesis keep a helper from matching inside a
        // longer name: callVoid does not match callVoidBool("second", true).
        const std::regex call("\\b" + helper + R"(\s*\(\s*\"(\w+)\")");
        for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator(); ++it)
            out.calls.insert({(*it)[1], signature});
    }
    return out;
}

std::string describe(const Methods& methods) {
    std::string out;
    for (const auto& [name, sig] : methods) out += " " + name + sig;
    return out;
}

// The methods of `wanted` that `cls` lacks with exactly that signature.
Methods missingFrom(const JavaClass& cls, const Methods& wanted) {
    Methods missing;
    for (const auto& m : wanted)
        if (!cls.staticMethods.count(m)) missing.insert(m);
    return missing;
}

// The function-local static is filled on the first call, so the file is read once however many
// tests ask, and the reference stays valid between them.
const BridgeCalls& bridge() {
    static const BridgeCalls calls = readBridgeCalls(readFile(kRoot + "/app/AdCall_Jni.cpp"));
    return calls;
}

const Methods& declared() {
    static const Methods table = readDeclaredTable(readFile(kRoot + "/app/AdCall_Jni.h"));
    return table;
}

TEST(JniNames, TheBridgeCallsTheFourHostMethodsOnTheActivityClass) {
    EXPECT_EQ(bridge().classPath, kActivity);
    // Wrapping one side in std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(platform::kHostClass, std::string(kActivity)) << "the desktop host's table answers another class";
    for (const char* name : {"showInterstitial", "OpenMoreGame", "openRateGame", "BackButtonClicked"})
        EXPECT_TRUE(bridge().calls.count({name, "()V"})) << name << "()V is not called; calls:" << describe(bridge().calls);
}

TEST(JniNames, EveryCallOfTheBridgeIsInItsDeclaredTable) {
    // Stops here when no entry could be read, since each call would otherwise be listed as
    // undeclared.
    ASSERT_FALSE(declared().empty());
    Methods undeclared;
    for (const auto& call : bridge().calls)
        if (!declared().count(call)) undeclared.insert(call);
    EXPECT_TRUE(undeclared.empty()) << "called but not declared:" << describe(undeclared);
    EXPECT_TRUE(declared().count({"isInterstitialAvailable", "()Z"}));
}

struct HostSource {
    const char* label;
    const char* path;
};

TEST(JniNames, EachHostClassAnswersEveryDeclaredMethodWithItsSignature) {
    const HostSource hosts[] = {
        {"the Android activity", "/platform/android/app/src/main/java/org/velmorin/cpp/AppActivity.java"},
        {"the JVM test's stand-in", "/tests/jni/java/org/velmorin/cpp/AppActivity.java"},
    };
    for (const auto& host : hosts) {
        SCOPED_TRACE(host.label);
        const JavaClass cls = readJavaClass(readFile(kRoot + host.path));
        EXPECT_EQ(cls.classPath, bridge().classPath);
        // Checked before the methods, because a type that could not be mapped leaves a wrong
        // signature behind.
        EXPECT_EQ(cls.problem, "");
        const Methods missing = missingFrom(cls, declared());
        EXPECT_TRUE(missing.empty()) << "not a public static method with this signature:" << describe(missing);
    }
}

// The reader itself, on sources that show the faults it must catch.
struct ReaderCase {
    const char* label;
    const char* source;
    bool answersShowInterstitial;
};

TEST(JniNames, TheJavaReaderSeesSignaturesAndSkipsComments) {
    const ReaderCase cases[] = {
        {"plain", "package a.b; public class C { public static void showInterstitial() {} }", true},
        {"commented out", "package a.b; public class C { // public static void showInterstitial() {}\n }", false},
        {"in a block comment", "package a.b; public class C { /* public static void showInterstitial() {} */ }", false},
        {"takes an argument", "package a.b; public class C { public static void showInterstitial(int n) {} }", false},
        {"returns a value", "package a.b; public class C { public static boolean showInterstitial() { return true; } }",
         false},
        {"not static", "package a.b; public class C { public void showInterstitial() {} }", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const JavaClass cls = readJavaClass(c.source);
        EXPECT_EQ(cls.classPath, "a/b/C");
        EXPECT_EQ(cls.staticMethods.count({"showInterstitial", "()V"}) == 1, c.answersShowInterstitial);
    }
    // One signature covers an array, a "final" parameter, a class type and a two-word modifier
    // list: boolean gives Z, int[] gives [I, String its class form and long J. The second method
    // returns a type outside the table.
    const JavaClass typed = readJavaClass(
        "package p; public class K { public static synchronized String[] f(boolean a, final int[] b, String s, "
        "long l) { return null; } public static Object g() { return null; } }");
    EXPECT_TRUE(typed.staticMethods.count({"f", "(Z[ILjava/lang/String;J)[Ljava/lang/String;"}));
    EXPECT_NE(typed.problem.find("Object"), std::string::npos) << "an unknown type must be reported";
}

TEST(JniNames, TheBridgeReaderTiesEachCallToItsHelpersSignature) {
    const BridgeCalls calls = readBridgeCalls(R"(
        constexpr const char* kActivityClass = "x/Y";
        void callVoid(const char* name) { lookUp(info, name, "()V"); }
        void callVoidBool(const char* name, bool value) { lookUp(info, name, "(Z)V"); }
        void A() { callVoid("first"); }
        void B() { callVoidBool("second", true); }
        // void C() { callVoid("commented"); }
    )");
    EXPECT_EQ(calls.classPath, "x/Y");
    // Whole sets are compared, so the commented-out call would fail the test as an extra entry.
    EXPECT_EQ(calls.calls, (Methods{{"first", "()V"}, {"second", "(Z)V"}}));
}

}  // namespace
