#include "platform/headless/Gallery.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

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
    for (size_t j = i; j < shots.size(); ++j) {
        if (shots[j].scene == "HelloWorld") return 0;
        if (const int level = levelOfScene(shots[j].scene)) return level;
        if (shots[j].scene != "Level_Screen") return 0;
    }
    return 0;
}

std::string groupTitle(int level) {
    return level == 0 ? "Title screen and level map" : "Level " + std::to_string(level);
}

}  // namespace

int levelOfScene(const std::string& sceneClass) {
    static const std::string doors = "Level_Scene_Doors";
    if (sceneClass.rfind(doors, 0) == 0) {
        if (sceneClass.size() == doors.size()) return 1;
        return sceneClass[doors.size()] == '_' ? std::atoi(sceneClass.c_str() + doors.size() + 1) : 0;
    }
    if (sceneClass.rfind("Level", 0) != 0 || sceneClass == "Level_Screen") return 0;
    for (char c : sceneClass)
        if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
    return 0;
}

std::string galleryHtml(const std::vector<ShotRecord>& shots) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>My Game: the demo, step by step</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 1.5em; background: #f4f7fb; color: #223; }\n"
        "section.level { margin-bottom: 2em; }\n"
        "section.scene { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; margin: 0 0 1.5em; }\n"
        "section.scene h3 { width: 100%; margin: 0.5em 0 0; font-family: monospace; }\n"
        "figure { margin: 0; width: 240px; }\n"
        "figure img { width: 240px; border: 1px solid #99a; background: #fff; }\n"
        "figcaption { font-size: 0.85em; }\n"
        "</style>\n</head>\n<body>\n<h1>My Game: the demo, step by step</h1>\n";
    html += "<p>" + std::to_string(shots.size()) + " pictures in play order.</p>\n";
    int group = -1;
    std::string scene;
    bool sectionOpen = false;
    for (size_t i = 0; i < shots.size(); ++i) {
        const ShotRecord& shot = shots[i];
        const int g = groupOf(shots, i);
        if (g != group || shot.scene != scene) {
            if (sectionOpen) html += "</section>\n";
            if (g != group) {
                if (group != -1) html += "</section>\n";
                html += "<section class=\"level\" data-level=\"" + std::to_string(g) + "\">\n<h2>" +
                        escaped(groupTitle(g)) + "</h2>\n";
                group = g;
            }
            scene = shot.scene;
            html +=
                "<section class=\"scene\" data-scene=\"" + escaped(scene) + "\">\n<h3>" + escaped(scene) + "</h3>\n";
            sectionOpen = true;
        }
        html += "<figure><a href=\"" + escaped(shot.file) + "\"><img src=\"" + escaped(shot.file) + "\" alt=\"" +
                escaped(shot.caption) + "\"></a><figcaption>" + escaped(shot.scene) + ": " + escaped(shot.caption) +
                "</figcaption></figure>\n";
    }
    if (sectionOpen) html += "</section>\n</section>\n";
    html += "</body>\n</html>\n";
    return html;
}

bool writeGallery(const std::string& dir, const std::vector<ShotRecord>& shots, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / "index.html").string();
    std::ofstream out(path, std::ios::binary);
    out << galleryHtml(shots);
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
