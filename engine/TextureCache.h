#pragma once
// The pictures of the game by file name: each read once, at the density the
// launch code sets, and shared by every node that shows it. While some node
// holds a picture, its holders own it; when the last lets go, it comes back
// to the cache, which keeps it for a while (within a budget) in case it is
// shown again, and frees it a few a frame once its scene is gone.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Texture.h"

namespace engine {

// The densities of the asset files, and the one to use at a layout scale
// (pixels per design unit, the larger of across and down).
constexpr int kMaxPictureDensity = 3;
int pictureDensityFor(float layoutScale);

class TextureCache {
public:
    static TextureCache* getInstance();

    // The picture of `file`: the one cached, or read now. The file is read
    // and checked at once (its header and the length and checksum of every
    // chunk); only the decoding of its pixels is left to a worker. Missing,
    // empty, damaged or undecodable files, and pictures of more than
    // 4096x4096 pixels, give an empty picture and one warning. A file is
    // asked for by its 1x name; at a higher density the denser file beside
    // it is read instead, which must be exactly that many times the 1x
    // file's size (or, without a 1x file, a whole number of units). A
    // missing dense file is passed over in silence (an override may be
    // given at 1x only), a damaged or wrongly sized one after one warning,
    // and the next lower density stands in. A file that warned once is not
    // read again. A picture for the screen (a sprite's) is resampled to the
    // screen's scale and cut to what is not clear; one asked for as its
    // file is (a particle's) is a picture of its own.
    std::shared_ptr<Texture> fetch(const std::string& file, Sampling sampling = Sampling::ToScreen);

    // The density files are read at from now on (1 until the launch code
    // sets it), and the most a benchmark allows (1: the 1x pictures alone,
    // as drawn before the dense ones existed).
    void setDensity(int density) { density_ = density; }
    void limitDensity(int most) { densityLimit_ = most; }
    int density() const;
    // The screen's pixels per design unit across and down, which pictures
    // read for the screen from now on are resampled to (the launch code
    // sets it; 0 until then: they keep their files' size).
    void setScreenScale(float across, float down) { screenScale_ = {across, down}; }

    // Forgets every picture and every failure (a test's fresh folder);
    // pictures that nodes still hold stay theirs.
    void clear();
    // Pictures no node holds (once a scene is gone) go to the queue of those
    // to free; one asked for again meanwhile comes back. Files that failed
    // stay, so they warn only once.
    void queueUnusedForFreeing();
    // Frees queued pictures, up to about `bytes` of pixels (at least one): a
    // bound in bytes rather than time, so what is left does not depend on
    // the machine's pace (freeing a scene's pictures at once takes
    // milliseconds). SIZE_MAX frees them all.
    void freeQueued(size_t bytes);
    // Pictures nothing shows any more (a scene that swaps many, like the
    // dress-up's clothes) stay cached with their renderer copies up to this
    // many bytes; beyond it, those asked for longest ago go when another
    // picture is read.
    static constexpr size_t kUnusedBudget = size_t{24} << 20;

    // Bytes the cached pictures take, their renderers' copies included; and
    // those of the pictures queued to be freed.
    size_t bytes() const;
    size_t queuedBytes() const;
    // Whether `file` has a picture for the screen in the cache (held or
    // not, not queued).
    bool isCached(const std::string& file) const;
    // Waits until the workers have decoded every picture asked for so far,
    // or dropped it when nothing held it any more (a count of memory that
    // must not depend on their pace).
    void waitForWorkers();

private:
    TextureCache() = default;
    struct Entry {
        Texture* picture = nullptr;
        std::weak_ptr<Texture> held;    // while nodes hold it
        std::unique_ptr<Texture> idle;  // while none does
        uint64_t lastAsked = 0;
    };
    // What the holders' pointers do when the last of them goes.
    struct GiveBack {
        void operator()(Texture* picture) const;
    };
    void takeBack(Texture* picture);
    std::shared_ptr<Texture> share(Entry& entry);
    std::unique_ptr<Texture> read(const std::string& file, Sampling sampling);
    // A picture's name in the maps: its file, and how it is sampled.
    static std::string keyOf(const std::string& file, Sampling sampling);
    // Frees a picture the cache holds, remembering the files it refused.
    void free(std::unique_ptr<Texture> picture);
    void trimUnused();

    std::map<std::string, Entry> pictures_;
    std::map<std::string, std::unique_ptr<Texture>> queued_;  // to be freed
    uint64_t asks_ = 0;
    // Files that warned, passed over from then on (a lower density stands
    // in for a dense one), so each warns once.
    std::set<std::string> failed_;
    std::set<std::string> noted_;  // files taken after a warning, which they give once
    int density_ = 1;
    int densityLimit_ = kMaxPictureDensity;
    Vec2 screenScale_;
};

}  // namespace engine
