/*
 * Joins a fixed table of speech and a list of patients into one flat list of records, built on
 * first use and shared by later calls. Lookups by level and line index into that list, so its
 * order matters. Callers count levels and lines from 1, the arrays from 0.
 */
#include "DoorLines.h"

#include <cstdio>
#include <stdexcept>

namespace assetgen {

namespace {

// Short lines in plain words, each said within the three seconds its bubble
// shows; a child hears them, a parent may read them.
const char* kText[6][4] = {
    {"Hello! Oh no, what happened?", "I fell off my bike. My knee hurts!", "I will clean it and make it better.",
     "Thank you! I will be brave."},
    {"Hi there! How do you feel?", "My tummy hurts, and I have spots!", "Let's fix your tummy and the spots.",
     "Okay, Doctor. I trust you!"},
    {"Welcome! Time for your check-up!", "A baby is growing in my tummy!", "Let's listen, then look at baby.",
     "Hooray! I can't wait to see!"},
    {"Good morning, Grandpa!", "My new grandchild needs you too.", "I will check you both. Don't worry!",
     "Thank you, Doctor. You are kind!"},
    {"Hello! Why is baby crying?", "Baby needs a shot, and is scared.", "Just a tiny pinch, then all better!",
     "Okay! We will both be brave."},
    {"Your baby is all better now!", "Yay! Can we pick new clothes?", "Of course! Let's dress baby up!",
     "Thank you! Baby loves them!"},
};

// Indexed like the rows of kText, by level - 1, so the two must change together.
const Who kPatient[6] = {Who::Boy, Who::Girl, Who::Mum, Who::Grandpa, Who::Mum, Who::Mum};

}  // namespace

const std::vector<DoorLine>& doorLines() {
    static const std::vector<DoorLine> lines = [] {
        std::vector<DoorLine> all;
        // Line varies fastest; doorLine's index arithmetic relies on this order.
        for (int level = 1; level <= 6; ++level)
            for (int line = 1; line <= 4; ++line)
                all.push_back({level, line, kText[level - 1][line - 1], line % 2 == 1, kPatient[level - 1]});
        return all;
    }();
    return lines;
}

const DoorLine& doorLine(int level, int line) {
    if (level < 1 || level > 6 || line < 1 || line > 4) throw std::out_of_range("no such door line");
    return doorLines()[static_cast<size_t>((level - 1) * 4 + line - 1)];
}

std::string doorLineName(int level, int line, const std::string& ext) {
    char name[32];
    std::snprintf(name, sizeof name, "L%d_text_0%d", level, line);
    return name + ext;
}

}  // namespace assetgen
