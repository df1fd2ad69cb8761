/*
 * Turns a list of recorded pictures into one static HTML page and writes it as index.html.
 * galleryHtml walks the shots once in play order, opening a new level section when groupOf changes
 * and a new scene section when the scene class changes, and collects the markup in each level's
 * body. The contents list and the page are assembled afterwards, when the ids and titles are
 * known. Order matters throughout: shots are never sorted, so a level visited twice gets two
 * sections.
 */
#include "platform/headless/Gallery.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace platform {

namespace {

// Serves both text and attribute values. Single quotes are left as they are, so attributes built
// with it must be in double quotes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The map leads to the next level played, so its pictures go with that level.
int groupOf(const std::vector<ShotRecord>& shots, size_t i) {
    // Starts at the shot itself, so a level's picture gives its own number at once, while a map
    // picture looks ahead. Two Level_Screen shots before Level_Scene_3 both give 3; map shots
    // followed by the title screen or by nothing give 0.
    for (size_t j = i; j < shots.size(); ++j) {
        if (shots[j].scene == "HelloWorld") return 0;
        if (const int level = levelOfScene(shots[j].scene)) return level;
        if (shots[j].scene != "Level_Screen") return 0;
    }
    return 0;
}

// What each level is about, in a player's words.
std::string levelTitle(int level) {
    static const char* const kAbout[] = {"the wounded leg", "the operation",
                                         "the baby scan",   "the check-up and the newborn",
                                         "the crying baby", "dress-up"};
    const std::string number = "Level " + std::to_string(level);
    // A level outside the table gets the bare number instead of reading past the array; level 3
    // becomes "Level 3: the baby scan".
    if (level < 1 || level > static_cast<int>(std::size(kAbout))) return number;
    return number + ": " + kAbout[level - 1];
}

// A scene's heading: what the player does there, not its class.
std::string sceneTitle(const std::string& sceneClass) {
    static const std::map<std::string, std::string> kTitles = {
        {"HelloWorld", "The title screen"},
        {"Level_Screen", "The level map"},
        {"Level_Scene_1", "The wound"},
        {"Level_Scene_1_1", "A small operation"},
        {"Level_Sence_2", "The check-up"},
        {"Level_Sence_2_1", "The operation"},
        {"Level_Sence_2_2", "The spots"},
        {"Level_Sence_2_3", "The stitches"},
        {"Level_Scene_3", "Heartbeat, blood test and scan"},
        {"Level_Scene_4", "The check-up with the clock"},
        {"Level_Scene_4_1", "The newborn's navel cord"},
        {"LevelScene5_1", "The injection made ready"},
        {"LevelScene5_2", "The injection"},
        {"LevelScene5_3", "The baby laughs"},
        {"LevelScene6", "Dress-up"},
    };
    // Door scenes share a prefix and differ in suffix, so they are matched here rather than listed
    // in the table.
    if (sceneClass.rfind("Level_Scene_Doors", 0) == 0) return "The door";
    const auto it = kTitles.find(sceneClass);
    // A class without an entry shows its own name, so a new scene still gets a heading.
    return it == kTitles.end() ? sceneClass : it->second;
}

// A picture of a numbered series ("NAME-07.png").
bool numbered(const ShotRecord& shot) {
    const std::string stem = std::filesystem::path(shot.file).stem().string();
    const size_t n = stem.size();
    // Exactly a dash and two digits must end the stem: "hat-07" passes, "hat-7" and "hat-123" do
    // not. The length test comes first to keep the indices in range.
    return n >= 3 && stem[n - 3] == '-' && std::isdigit(static_cast<unsigned char>(stem[n - 2])) &&
           std::isdigit(static_cast<unsigned char>(stem[n - 1]));
}

// A long run of numbered pictures in one scene (the dress-up's wardrobes)
// is one row of thumbnails; shorter runs are ordinary pictures.
constexpr size_t kSeriesLength = 8;

size_t seriesEnd(const std::vector<ShotRecord>& shots, size_t i) {
    size_t end = i;
    while (end < shots.size() && shots[end].scene == shots[i].scene && numbered(shots[end])) ++end;
    // Returning i means no series, which the caller tests with end > i. From i = 4, a run of eight
    // gives 12 and a run of seven gives 4. Only the scene and the numbering are compared, so two
    // numbered series in a row within one scene count as one run.
    return end - i >= kSeriesLength ? end : i;
}

std::string figure(const ShotRecord& shot, const char* className) {
    // The file name serves as both link and image source, so it must resolve relative to the page.
    // A null className leaves the class attribute out.
    return std::string("<figure") + (className ? std::string(" class=\"") + className + "\"" : "") + "><a href=\"" +
           escaped(shot.file) + "\"><img src=\"" + escaped(shot.file) + "\" alt=\"" + escaped(shot.caption) +
           "\" title=\"" + escaped(shot.caption) + "\"></a><figcaption>" + escaped(shot.caption) +
           "</figcaption></figure>\n";
}

}  // namespace

int levelOfScene(const std::string& sceneClass) {
    static const std::string doors = "Level_Scene_Doors";
    if (sceneClass.rfind(doors, 0) == 0) {
        // The door scene without a suffix belongs to level 1. It needs this case because its name
        // holds no digit for the loop below to find. "Level_Scene_Doors_4" gives 4, and a suffix
        // without the underscore gives 0.
        if (sceneClass.size() == doors.size()) return 1;
        return sceneClass[doors.size()] == '_' ? std::atoi(sceneClass.c_str() + doors.size() + 1) : 0;
    }
    if (sceneClass.rfind("Level", 0) != 0 || sceneClass == "Level_Screen") return 0;
    // The first digit is the level and later ones are its parts: "Level_Sence_2_3" gives 2 and
    // "LevelScene5_1" gives 5. One digit is read, so this numbering holds for levels 1 to 9.
    for (char c : sceneClass)
        if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
    return 0;
}

std::string galleryHtml(const std::vector<ShotRecord>& shots) {
    // One section a level (the map's pictures with the level it leads to)
    // and one within it for each scene; its id is what the contents link to.
    struct Level {
        int number;  // 0: the title screen and the way home
        std::string id, title, body;
    };
    std::vector<Level> levels;
    std::set<std::string> ids;
    // No real group is -1; 0 would not do as the start value, since it stands for the title
    // screen.
    int group = -1;
    std::string scene;
    // Must run before a new level is pushed, because it writes the closing tag to levels.back().
    // Clearing scene makes the next shot open a section of its own, even if its class is the same.
    auto closeScene = [&] {
        if (!scene.empty()) levels.back().body += "</section>\n";
        scene.clear();
    };
    for (size_t i = 0; i < shots.size();) {
        const ShotRecord& shot = shots[i];
        const int g = groupOf(shots, i);
        if (g != group || levels.empty()) {
            closeScene();
            // Group 0 is "title" only as the very first section; later ones are "home".
            std::string id = g == 0 ? (levels.empty() ? "title" : "home") : "level-" + std::to_string(g);
            const std::string base = id;
            // Keeps link targets unique: a second visit to level 2 gets "level-2-2", a third
            // "level-2-3".
            for (int n = 2; ids.count(id); ++n) id = base + "-" + std::to_string(n);
            ids.insert(id);
            const std::string title = g != 0 ? levelTitle(g) : levels.empty() ? "The title screen" : "Home again";
            levels.push_back({g, id, title, {}});
            group = g;
        }
        if (shot.scene != scene) {
            closeScene();
            scene = shot.scene;
            // The title screen's own section needs no second heading of the same words.
            const std::string title = sceneTitle(scene);
            levels.back().body += "<section class=\"scene\" data-scene=\"" + escaped(scene) + "\">\n" +
                                  (title == levels.back().title ? "" : "<h3>" + escaped(title) + "</h3>\n");
        }
        const size_t end = seriesEnd(shots, i);
        if (end > i) {
            levels.back().body += "<div class=\"strip\">\n";
            // Moves i itself past the series; the outer loop has no increment, so both branches
            // must advance it.
            for (; i < end; ++i) levels.back().body += figure(shots[i], "thumb");
            levels.back().body += "</div>\n";
        } else {
            levels.back().body += figure(shot, nullptr);
            ++i;
        }
    }
    closeScene();

    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>My Game: the demo, step by step</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 1.5em; background: #f4f7fb; color: #223; }\n"
        "nav ol { columns: 2; max-width: 40em; }\n"
        "section.level { margin-bottom: 2em; }\n"
        "section.level h2 a { font-size: 0.6em; font-weight: normal; margin-left: 1em; }\n"
        "section.scene { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; margin: 0 0 1.5em; }\n"
        "section.scene h3 { width: 100%; margin: 0.5em 0 0; }\n"
        "figure { margin: 0; width: 240px; }\n"
        "figure img { width: 240px; border: 1px solid #99a; background: #fff; }\n"
        "figcaption { font-size: 0.85em; }\n"
        "div.strip { display: flex; flex-wrap: nowrap; gap: 0.5em; overflow-x: auto; width: 100%; "
        "padding-bottom: 0.5em; }\n"
        "figure.thumb { width: 96px; flex: none; }\n"
        "figure.thumb img { width: 96px; }\n"
        "figure.thumb figcaption { font-size: 0.7em; }\n"
        "</style>\n</head>\n<body>\n<h1>My Game: the demo, step by step</h1>\n";
    html += "<p>" + std::to_string(shots.size()) +
            " pictures in play order, from the title screen through every level and home again. A picture opens "
            "at full size.</p>\n";
    html += "<nav id=\"contents\">\n<h2>Contents</h2>\n<ol>\n";
    for (const Level& level : levels)
        html += "<li><a href=\"#" + escaped(level.id) + "\">" + escaped(level.title) + "</a></li>\n";
    html += "</ol>\n</nav>\n";
    // The body goes in unescaped because it is finished markup whose texts were escaped when it
    // was built.
    for (const Level& level : levels)
        html += "<section class=\"level\" id=\"" + escaped(level.id) + "\" data-level=\"" +
                std::to_string(level.number) + "\">\n<h2>" + escaped(level.title) +
                "<a href=\"#contents\">contents</a></h2>\n" + level.body + "</section>\n";
    html += "</body>\n</html>\n";
    return html;
}

bool writeGallery(const std::string& dir, const std::vector<ShotRecord>& shots, std::string& error) {
    std::error_code ec;
    // The error code is not looked at here: if the directory cannot be made, opening the file
    // fails and the test below reports it.
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / "index.html").string();
    std::ofstream out(path, std::ios::binary);
    out << galleryHtml(shots);
    // Closing flushes the buffer, so a failed last write, on a full disk for instance, shows in
    // the stream state before it is tested.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
