// The Android host's manifest: well-formed, and naming what the phone needs
// to start the game the way it is made to run.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kAndroid = std::string(MYGAME_SOURCE_DIR) + "/platform/android/app";

class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        const pugi::xml_parse_result parsed = doc.load_file((kAndroid + "/src/main/AndroidManifest.xml").c_str());
        ASSERT_TRUE(parsed) << "AndroidManifest.xml: " << parsed.description() << " at offset " << parsed.offset;
        activity = doc.select_node("/manifest/application/activity[@android:name]").node();
        ASSERT_TRUE(activity) << "no activity in the application";
    }

    // The launcher activity's class, with a relative name resolved against
    // the Gradle namespace, as the build resolves it.
    std::string activityClass() const {
        std::string name = activity.attribute("android:name").value();
        if (!name.empty() && name[0] == '.') {
            std::ifstream gradle(kAndroid + "/build.gradle");
            std::stringstream text;
            text << gradle.rdbuf();
            std::smatch m;
            const std::string src = text.str();
            if (std::regex_search(src, m, std::regex(R"(namespace\s+['"]([\w.]+)['"])"))) name = m[1].str() + name;
        }
        return name;
    }

    std::string metaData(const char* key) const {
        for (pugi::xml_node m : activity.children("meta-data"))
            if (std::string(m.attribute("android:name").value()) == key) return m.attribute("android:value").value();
        return {};
    }

    pugi::xml_document doc;
    pugi::xml_node activity;
};

TEST_F(Manifest, TheLauncherActivityIsTheBridgesClassAndCanBeStarted) {
    EXPECT_EQ(activityClass(), "org.velmorin.cpp.AppActivity");
    bool main = false, launcher = false;
    for (pugi::xml_node filter : activity.children("intent-filter")) {
        for (pugi::xml_node a : filter.children("action"))
            main = main || std::string(a.attribute("android:name").value()) == "android.intent.action.MAIN";
        for (pugi::xml_node c : filter.children("category"))
            launcher = launcher || std::string(c.attribute("android:name").value()) == "android.intent.category.LAUNCHER";
    }
    EXPECT_TRUE(main && launcher) << "no MAIN/LAUNCHER intent filter";
    // Android 12 refuses to install an app whose activity with an intent
    // filter does not say whether it is exported.
    EXPECT_STREQ(activity.attribute("android:exported").value(), "true");
}

TEST_F(Manifest, TheActivityIsPortraitFullScreenAndLoadsLibMyGame) {
    const std::set<std::string> portrait = {"portrait", "sensorPortrait", "userPortrait"};
    EXPECT_TRUE(portrait.count(activity.attribute("android:screenOrientation").value()))
        << "screenOrientation=" << activity.attribute("android:screenOrientation").value();
    EXPECT_EQ("lib" + metaData("android.app.lib_name") + ".so", "libMyGame.so");

    // The theme (the activity's, else the application's) is a full-screen one.
    std::string theme = activity.attribute("android:theme").value();
    if (theme.empty()) theme = doc.child("manifest").child("application").attribute("android:theme").value();
    ASSERT_EQ(theme.rfind("@style/", 0), 0u) << "theme=" << theme;
    pugi::xml_document styles;
    ASSERT_TRUE(styles.load_file((kAndroid + "/src/main/res/values/styles.xml").c_str()));
    const std::string query = "/resources/style[@name='" + theme.substr(7) + "']";
    const pugi::xml_node style = styles.select_node(query.c_str()).node();
    ASSERT_TRUE(style) << theme << " is not in res/values/styles.xml";
    EXPECT_NE(std::string(style.attribute("parent").value()).find("Fullscreen"), std::string::npos)
        << "parent=" << style.attribute("parent").value();
}

TEST_F(Manifest, SdlsActivityIsNotRecreatedOnConfigurationChanges) {
    // A re-created SDL activity ends the game: rotating, folding or a keyboard
    // must reach it as a change, not as a new activity.
    std::set<std::string> changes;
    std::stringstream list(activity.attribute("android:configChanges").value());
    for (std::string item; std::getline(list, item, '|');) changes.insert(item);
    for (const char* needed : {"orientation", "screenSize", "smallestScreenSize", "screenLayout", "keyboard",
                               "keyboardHidden", "navigation", "uiMode"})
        EXPECT_TRUE(changes.count(needed)) << needed << " is missing from configChanges";
}

}  // namespace
