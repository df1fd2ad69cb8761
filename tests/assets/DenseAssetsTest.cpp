// Every picture also comes at 2x and 3x, exactly twice and three times its
// size and drawn by the same code: brought down to 1x a dense picture looks
// like the 1x one (drawing that forgot the density would put things in the
// wrong place or size), yet it is no enlargement of the 1x pixels; and its
// clear pixels carry their edge's colour for linear filtering.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;  // premultiplied, rows top down
};

// Clear pixels left black beside a coloured visible one: drawn with linear
// filtering they darken the edge into a rim.
long blackRim(const SDL_Surface* s) {
    long rim = 0;
    auto at = [s](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x + 1 < s->w; ++x) {
            const Uint8 *p = at(x, y), *q = at(x + 1, y);
            for (const auto& [clear, shown] : {std::pair{p, q}, std::pair{q, p}})
                if (clear[3] == 0 && shown[3] != 0 && clear[0] + clear[1] + clear[2] == 0 &&
                    shown[0] + shown[1] + shown[2] > 0)
                    ++rim;
        }
    return rim;
}

bool load(const fs::path& file, Picture& out, long* rim = nullptr) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    if (rim) *rim = blackRim(s);
    out.w = s->w;
    out.h = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int a = row[x * 4 + 3];
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * s->w + x) * 4 + c] =
                    static_cast<Uint8>(c == 3 ? a : (row[x * 4 + c] * a + 127) / 255);
        }
    }
    SDL_FreeSurface(s);
    return true;
}

// How far the dense picture averaged over each d x d block is from the 1x
// picture: the mean difference of a channel over the whole picture and over
// its worst 16 x 16 tile (a small thing drawn wrong shows in its tile); and
// the mean difference between the dense picture and the 1x pixels enlarged.
struct Likeness {
    double toReduced = 0, worstTile = 0, toEnlarged = 0;
};

Likeness compare(const Picture& one, const Picture& dense, int d) {
    constexpr int kTile = 16;
    const int tilesX = (one.w + kTile - 1) / kTile, tilesY = (one.h + kTile - 1) / kTile;
    std::vector<long> tileSum(static_cast<size_t>(tilesX) * tilesY), tileCount(tileSum.size());
    long reduced = 0, enlarged = 0;  // in 1/255 d² steps
    for (int y = 0; y < one.h; ++y)
        for (int x = 0; x < one.w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int base = one.rgba[(static_cast<size_t>(y) * one.w + x) * 4 + c];
                int sum = 0;
                for (int j = 0; j < d; ++j) {
                    const Uint8* v = &dense.rgba[(static_cast<size_t>(y * d + j) * dense.w + x * d) * 4 + c];
                    for (int i = 0; i < d; ++i) {
                        sum += v[i * 4];
                        enlarged += std::abs(v[i * 4] - base);
                    }
                }
                const int off = std::abs(sum - base * d * d);
                reduced += off;
                const size_t tile = static_cast<size_t>(y / kTile) * tilesX + x / kTile;
                tileSum[tile] += off;
                tileCount[tile] += 1;
            }
    const double step = 255.0 * d * d, n = static_cast<double>(one.w) * one.h * 4;
    Likeness l;
    l.toReduced = static_cast<double>(reduced) / n / step;
    l.toEnlarged = static_cast<double>(enlarged) / n / step;
    for (size_t t = 0; t < tileSum.size(); ++t)
        l.worstTile = std::max(l.worstTile, static_cast<double>(tileSum[t]) / static_cast<double>(tileCount[t]) / step);
    return l;
}

std::vector<std::string> pictures() {
    std::ifstream in(MYGAME_ASSET_MANIFEST);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find('\t'));
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
    }
    names.push_back("particle_star.png");
    names.push_back("particle_fire.png");
    return names;
}

std::string dense(const std::string& name, int d) {
    return name.substr(0, name.size() - 4) + "@" + std::to_string(d) + "x.png";
}

}  // namespace

TEST(DenseAssets, EveryPictureComesAtTwiceAndThreeTimesItsSizeDrawnAlike) {
    const fs::path dir = MYGAME_ASSET_DIR;
    const fs::path overrides = fs::path(MYGAME_ASSET_MANIFEST).parent_path() / "override";
    std::vector<std::string> problems;
    int checked = 0;
    for (const std::string& name : pictures()) {
        // a picture given at 1x alone keeps no dense files
        if (fs::exists(overrides / name)) continue;
        Picture one;
        if (!load(dir / name, one)) {
            problems.push_back(name + ": does not load");
            continue;
        }
        for (int d : {2, 3}) {
            Picture many;
            long rim = 0;
            if (!load(dir / dense(name, d), many, &rim)) {
                problems.push_back(dense(name, d) + ": does not load");
                continue;
            }
            if (many.w != one.w * d || many.h != one.h * d) {
                problems.push_back(dense(name, d) + ": " + std::to_string(many.w) + "x" + std::to_string(many.h) +
                                   ", not " + std::to_string(d) + " times " + std::to_string(one.w) + "x" +
                                   std::to_string(one.h));
                continue;
            }
            ++checked;
            if (rim > 0) problems.push_back(dense(name, d) + ": " + std::to_string(rim) + " black clear pixels at edges");
            const Likeness l = compare(one, many, d);
            // The art's edges fall on other pixels at each density and text
            // is hinted to each one's pixel grid, so the two differ a little
            // along every edge; misplaced or mis-sized drawing differs a lot.
            if (l.toReduced > 0.01 || l.worstTile > 0.04)
                problems.push_back(dense(name, d) + ": brought down to 1x it differs by " +
                                   std::to_string(l.toReduced) + " a channel, " + std::to_string(l.worstTile) +
                                   " in its worst tile");
            // an enlargement of the 1x pixels would match them block for block
            if (l.toEnlarged <= 2 * l.toReduced)
                problems.push_back(dense(name, d) + ": no finer than the 1x pixels enlarged");
        }
    }
    EXPECT_GT(checked, 700);
    EXPECT_TRUE(problems.empty()) << [&] {
        std::string s;
        for (const auto& p : problems) s += "\n  " + p;
        return s;
    }();
}
