#include "engine/TextureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/PictureFile.h"
#include "engine/Texture.h"

namespace engine {

int pictureDensityFor(float layoutScale) {
    // The lowest density at most a sixth short of the scale: resampled up
    // by at most 1.2, smoothly, a picture still looks sharp, and the 2x
    // files then serve the common tall phones (1080 pixels across, a scale
    // of about 2.3): a 3x file holds 2.25 times their pixels to decode, a
    // cost the main thread pays whenever a picture is needed before a
    // worker has it (a background of the 3x files took 35-46 ms there).
    for (int d = 1; d < kMaxPictureDensity; ++d)
        if (static_cast<float>(d) * 6 >= layoutScale * 5) return d;
    return kMaxPictureDensity;
}

namespace {

// How many pixels `units` design units take at `scale` pixels a unit (0:
// `pixels`, the file's own): as SDL's software renderer sizes the quad of a
// sprite drawn at that scale, which truncates, but with a product that is
// whole in exact arithmetic taken as whole.
int sampledSize(int pixels, int density, float scale) {
    if (scale <= 0) return pixels;
    return std::max(1, static_cast<int>(static_cast<float>(pixels) / static_cast<float>(density) * scale + 1e-3f));
}

// Reads and checks a picture file and hands its decoding to a worker; null
// (after one warning) when it is not a sound PNG within the pixel budget, or
// a dense one not exactly `density` times its 1x picture's size `base`
// (0x0 when unknown: then not a whole number of design units). A warning
// the file deserves though it is taken goes to `note`.
std::unique_ptr<Texture> startReading(Texture::Source source, int baseWidth, int baseHeight, Vec2 screenScale,
                                      std::string& note) {
    PictureFile file;
    std::string problem;
    if (!readPictureFile(source.path, source.file, file, problem)) {
        warn("%s", problem.c_str());
        return nullptr;
    }
    const int d = source.density;
    if (baseWidth > 0 && (file.width != baseWidth * d || file.height != baseHeight * d)) {
        warn("picture %s is %dx%d pixels, not %d times the %dx%d of %s", source.file.c_str(), file.width, file.height,
             d, baseWidth, baseHeight, source.name.c_str());
        return nullptr;
    }
    if (file.width % d != 0 || file.height % d != 0) {
        warn("picture %s is %dx%d pixels, not a whole number of units at %dx", source.file.c_str(), file.width,
             file.height, d);
        return nullptr;
    }
    note = std::move(file.note);
    auto job = std::make_shared<DecodeJob>();
    DecodeOrder& order = job->order;
    order.width = file.width;
    order.height = file.height;
    if (source.sampling == Sampling::ToScreen) {
        order.sampledWidth = sampledSize(file.width, d, screenScale.x);
        order.sampledHeight = sampledSize(file.height, d, screenScale.y);
        const bool smooth = d > 1 || order.sampledWidth != file.width || order.sampledHeight != file.height;
        order.trim = true;
        order.margin = smooth ? 1 : 0;
    }
    job->file = std::make_shared<const std::vector<unsigned char>>(std::move(file.bytes));
    auto picture = std::make_unique<Texture>(std::move(source), file.width, file.height, job);
    PictureDecoder::instance().add(std::move(job));
    return picture;
}

// An empty picture (size 0) under the name it was asked for.
std::unique_ptr<Texture> emptyPicture(const std::string& name, Sampling sampling) {
    return std::make_unique<Texture>(Texture::Source{name, name, {}, 1, sampling}, 0, 0, nullptr);
}

}  // namespace

// Never destroyed: the pointers nodes hold give their pictures back to it,
// and the last nodes die at exit, after any ordinary static.
TextureCache* TextureCache::getInstance() {
    static auto* cache = new TextureCache();
    return cache;
}

int TextureCache::density() const {
    return std::clamp(density_, 1, std::min(densityLimit_, kMaxPictureDensity));
}

void TextureCache::GiveBack::operator()(Texture* picture) const {
    TextureCache::getInstance()->takeBack(picture);
}

std::string TextureCache::keyOf(const std::string& file, Sampling sampling) {
    return sampling == Sampling::ToScreen ? file : file + std::string(1, '\0') + "as file";
}

void TextureCache::takeBack(Texture* picture) {
    std::unique_ptr<Texture> owned(picture);
    auto it = pictures_.find(keyOf(picture->name(), picture->sampling()));
    // One the cache forgot meanwhile (clear()) is freed now.
    if (it == pictures_.end() || it->second.picture != picture) return;
    it->second.idle = std::move(owned);
}

std::shared_ptr<Texture> TextureCache::share(Entry& entry) {
    std::shared_ptr<Texture> shared(entry.idle.release(), GiveBack{});
    entry.held = shared;
    return shared;
}

std::unique_ptr<Texture> TextureCache::read(const std::string& file, Sampling sampling) {
    FileUtils* files = FileUtils::getInstance();
    std::string note;
    // A file taken despite something worth a warning warns the first time.
    const auto taken = [this, &note](std::unique_ptr<Texture> picture) {
        if (!note.empty() && noted_.insert(picture->file()).second) warn("%s", note.c_str());
        return picture;
    };
    bool baseLooked = false;
    int baseWidth = 0, baseHeight = 0;
    for (int d = density(); d > 1; --d) {
        const std::string dense = densityFileName(file, d);
        if (failed_.contains(dense)) continue;
        const std::string path = files->fullPathForFilename(dense);
        if (path.empty()) continue;
        // The size a dense file must be a multiple of, from the 1x file's
        // header alone (its pixels are not needed); without a readable one
        // only whole units are asked of the dense file.
        if (!baseLooked) {
            baseLooked = true;
            const std::string base = files->fullPathForFilename(file);
            if (base.empty() || !readPictureSize(base, baseWidth, baseHeight)) baseWidth = baseHeight = 0;
        }
        if (auto picture = startReading({file, dense, path, d, sampling}, baseWidth, baseHeight, screenScale_, note))
            return taken(std::move(picture));
        failed_.insert(dense);
    }
    if (failed_.contains(file)) return emptyPicture(file, sampling);
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        if (!files->isComing(file)) warn("cannot find picture %s", file.c_str());
        return emptyPicture(file, sampling);
    }
    if (auto picture = startReading({file, file, path, 1, sampling}, 0, 0, screenScale_, note))
        return taken(std::move(picture));
    return emptyPicture(file, sampling);
}

std::shared_ptr<Texture> TextureCache::fetch(const std::string& file, Sampling sampling) {
    const uint64_t now = ++asks_;
    const std::string key = keyOf(file, sampling);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastAsked = now;
        if (std::shared_ptr<Texture> held = it->second.held.lock()) return held;
        return share(it->second);
    }
    Entry entry;
    if (auto back = queued_.extract(key)) {
        entry.idle = std::move(back.mapped());
    } else {
        trimUnused();
        entry.idle = read(file, sampling);
        // A file still on its way is not remembered: asked for again once
        // it is there, it is read.
        if (FileUtils::getInstance()->isComing(file)) return std::shared_ptr<Texture>(entry.idle.release(), GiveBack{});
    }
    entry.picture = entry.idle.get();
    entry.lastAsked = now;
    return share(pictures_.insert_or_assign(key, std::move(entry)).first->second);
}

namespace {
// A picture no node holds that read (failures stay, so they warn once).
bool freeable(const std::unique_ptr<Texture>& idle) {
    return idle && (idle->bytes() > 0 || idle->pixelsDropped());
}
}  // namespace

void TextureCache::free(std::unique_ptr<Texture> picture) {
    for (const std::string& file : picture->refusedFiles()) failed_.insert(file);
}

void TextureCache::trimUnused() {
    std::vector<std::pair<uint64_t, std::string>> idle;
    size_t total = 0;
    for (const auto& [file, entry] : pictures_)
        if (freeable(entry.idle)) {
            idle.emplace_back(entry.lastAsked, file);
            total += entry.idle->heldBytes();
        }
    if (total <= kUnusedBudget) return;
    std::sort(idle.begin(), idle.end());
    for (const auto& [when, file] : idle) {
        if (total <= kUnusedBudget) break;
        auto node = pictures_.extract(file);
        total -= node.mapped().idle->heldBytes();
        free(std::move(node.mapped().idle));
    }
}

void TextureCache::clear() {
    pictures_.clear();
    queued_.clear();
    failed_.clear();
    noted_.clear();
}

void TextureCache::queueUnusedForFreeing() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (freeable(it->second.idle)) {
            queued_.emplace(it->first, std::move(it->second.idle));
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::freeQueued(size_t bytes) {
    size_t freed = 0;
    while (!queued_.empty() && (freed == 0 || freed < bytes)) {
        auto node = queued_.extract(queued_.begin());
        freed += std::max<size_t>(1, node.mapped()->heldBytes());
        free(std::move(node.mapped()));
    }
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [file, entry] : pictures_) total += entry.picture->heldBytes();
    return total;
}

size_t TextureCache::queuedBytes() const {
    size_t total = 0;
    for (const auto& [file, picture] : queued_) total += picture->heldBytes();
    return total;
}

bool TextureCache::isCached(const std::string& file) const {
    return pictures_.contains(file);
}

void TextureCache::waitForWorkers() {
    PictureDecoder::instance().waitUntilIdle();
}

}  // namespace engine
