#include "engine/Director.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> instance;
    return instance;
}

// Frame sums are floats; a fade within this of its length is over.
constexpr float kFadeEpsilon = 1e-4f;
// Pixels of the pictures of scenes that have gone freed in a frame (about a
// millisecond of the kernel's time, and at least one picture).
constexpr size_t kFreeBytesPerFrame = 4 << 20;
// A frame of a fade's first half uploads the next scene's pictures for up to
// 1.5 ms, less when its update and drawing have already taken much of 5 ms:
// with the rest, at most about half a 60 Hz frame in SDL's software renderer.
constexpr double kPrepareSecondsPerFrame = 0.0015;
constexpr double kPrepareSecondsAtLeast = 0.0005;
constexpr double kFrameWorkSeconds = 0.005;

}  // namespace

Director* Director::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new Director());
    return slot.get();
}

void Director::reset() {
    // Reset in place (callers may keep the pointer), but let the old scenes die
    // only once the fresh state is there, so their destructors find a valid director.
    Director* d = getInstance();
    {
        Director old = std::move(*d);
        *d = Director();
        if (old.running_) old.running_->onExit();
        if (old.outgoing_) old.outgoing_->onExit();
    }
    TextureCache::getInstance()->queueUnusedForFreeing();
    TextureCache::getInstance()->freeQueued(SIZE_MAX);
}

void Director::buryScenes() {
    // Pictures of scenes that went earlier are freed a few a frame.
    TextureCache::getInstance()->freeQueued(kFreeBytesPerFrame);
    if (graveyard_.empty()) return;
    graveyard_.clear();
    // Pictures only the scenes that went held are queued to be freed; a
    // scene visited again soon takes its own back, or decodes them anew (on
    // the workers, during its fade).
    TextureCache::getInstance()->queueUnusedForFreeing();
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) {
    view_ = std::move(view);
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Vec2 Director::convertToGL(Vec2 viewPixel) const {
    return view_ ? view_->viewToDesign(viewPixel) : viewPixel;
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    return view_ ? view_->designToView(glPoint) : glPoint;
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (running_ || fading_) {
        replaceScene(std::move(scene), 0);
        return;
    }
    running_ = std::move(scene);
    startScene(running_.get());
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeDuration) {
    if (!scene) return;
    trace("replace %s fade=%g", scene->layerClassName().c_str(), static_cast<double>(fadeDuration));
    if (fading_ || !waiting_.empty()) {
        pending_.push_back({std::move(scene), fadeDuration});
        return;
    }
    enterOrWait(std::move(scene), fadeDuration);
}

void Director::enterOrWait(std::unique_ptr<Scene> scene, float fadeDuration) {
    if (!FileUtils::getInstance()->awaiting()) {
        enterScene(std::move(scene), fadeDuration);
        return;
    }
    dispatcher_.setTouchEnabled(false);
    waiting_.push_back({std::move(scene), fadeDuration});
}

void Director::resumeWaiting() {
    if (waiting_.empty() || FileUtils::getInstance()->awaiting()) return;
    PendingReplace next = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    // Made with files that were not there: made again, now that they are
    // (the one made before is kept in case its class is not registered).
    if (std::unique_ptr<Scene> again = SceneRegistry::instance().create(next.scene->layerClassName())) {
        graveyard_.push_back(std::move(next.scene));
        next.scene = std::move(again);
    }
    dispatcher_.setTouchEnabled(true);
    enterOrWait(std::move(next.scene), next.fade);
    // Replaces asked for meanwhile, in order, as after a fade.
    while (waiting_.empty() && !pending_.empty() && !fading_) {
        PendingReplace later = std::move(pending_.front());
        pending_.erase(pending_.begin());
        enterOrWait(std::move(later.scene), later.fade);
    }
}

void Director::enterScene(std::unique_ptr<Scene> scene, float fadeDuration) {
    if (running_) {
        if (fadeDuration > 0) {
            // Keeps its actions running until the fade is over (not its timers).
            outgoing_ = std::move(running_);
        } else {
            // Stops at once, destroyed at the end of the frame: a callback of
            // the old scene may still be on the stack.
            running_->onExit();
            graveyard_.push_back(std::move(running_));
        }
    }
    running_ = std::move(scene);
    if (fadeDuration > 0 && outgoing_) {
        fading_ = true;
        fadeDuration_ = fadeDuration;
        fadeElapsed_ = 0;
        dispatcher_.setTouchEnabled(false);
    }
    startScene(running_.get());
}

void Director::startScene(Scene* scene) {
    ++scenesStarted_;
    dispatcher_.clearClaims();
    trace("scene %s", scene->layerClassName().c_str());
    scene->onEnter();
}

void Director::finishFade() {
    fading_ = false;
    fadeElapsed_ = 0;
    fadeDuration_ = 0;
    if (outgoing_) {
        outgoing_->onExit();
        graveyard_.push_back(std::move(outgoing_));
    }
    dispatcher_.clearClaims();
    dispatcher_.setTouchEnabled(true);
    // Replaces asked for during the fade, in order; a new fade (or a wait
    // for files) holds back the rest.
    while (!pending_.empty() && !fading_ && waiting_.empty()) {
        PendingReplace next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        enterOrWait(std::move(next.scene), next.fade);
    }
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

Scene* Director::getOutgoingScene() const {
    return fading_ ? outgoing_.get() : nullptr;
}

Scene* Director::getShownScene() const {
    if (fading_ && outgoing_ && fadeElapsed_ < fadeDuration_ / 2) return outgoing_.get();
    return running_.get();
}

bool Director::isFading() const {
    return fading_;
}

float Director::getFadeAlpha() const {
    if (!fading_ || fadeDuration_ <= 0) return 0;
    const float half = fadeDuration_ / 2;
    const float alpha = fadeElapsed_ < half ? fadeElapsed_ / half : 1 - (fadeElapsed_ - half) / half;
    return std::clamp(alpha, 0.0f, 1.0f);
}

void Director::mainLoop(float dt) {
    frameStartedAt_ = SDL_GetPerformanceCounter();
    time_ += dt;
    ++frame_;
    if (!animating_) {
        Node::removeLeavingNodes();
        buryScenes();
        return;
    }

    // The fade moves first, so one started by this frame's input has had a
    // whole frame when the frame ends and one started later in the frame waits
    // for the next.
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kFadeEpsilon >= fadeDuration_) finishFade();
    }
    resumeWaiting();

    // Both scenes of a fade run their actions, so the old one fades out as it
    // looked; timers run only in a scene that is staying: one that has been
    // replaced (or will be, when a fade ends) must not play a sound, build a
    // panel or ask for another scene once the player has left it. The scenes
    // are taken at the start of the frame; one that a callback has discarded
    // meanwhile ticks no more, one that a callback has started waits for the
    // next frame.
    Scene* scenes[2] = {outgoing_.get(), running_.get()};
    auto live = [this](Scene* s) { return s && (s == running_.get() || s == outgoing_.get()); };
    auto staying = [this](Scene* s) { return s == running_.get() && pending_.empty() && waiting_.empty(); };
    for (Scene* s : scenes)
        if (live(s) && staying(s)) s->tickTimers(dt, frame_);
    for (Scene* s : scenes)
        if (live(s)) s->tickActions(dt, frame_);

    // Nothing runs over the trees now: the safe point to take nodes out.
    Node::removeLeavingNodes();
    buryScenes();
}

void Director::drawScene(Renderer& renderer) {
    renderer.clear();
    Scene* shown = getShownScene();
    const float alpha = getFadeAlpha();
    const auto black = static_cast<uint8_t>(std::clamp(alpha * 255.0f + 0.5f, 0.0f, 255.0f));
    // A frame the fade covers wholly is the cleared frame: black, nothing
    // of the scene under it.
    if (shown && black < 255) shown->visit(renderer, AffineTransform::identity(), 255);
    if (black > 0 && black < 255) renderer.darken(black);
    renderer.flush();
    // While the old scene is still on screen the new one's pictures go up to
    // the renderer a few a frame, so its first frame does not upload them
    // all; in the other frames, those the running scene shows later.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStartedAt_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double room = std::clamp(kFrameWorkSeconds - spent, kPrepareSecondsAtLeast, kPrepareSecondsPerFrame);
    if (shown && running_ && shown != running_.get())
        renderer.prepare(*running_, room);
    else if (!fading_ && !soon_.empty())
        uploadSoonPictures(renderer, room);
}

void Director::uploadSoon(const std::shared_ptr<Texture>& picture) {
    if (picture) soon_.push_back(picture);
}

bool Director::hasPicturesToUploadSoon() const {
    return std::any_of(soon_.begin(), soon_.end(), [](const std::weak_ptr<Texture>& p) { return !p.expired(); });
}

void Director::uploadSoonPictures(Renderer& renderer, double seconds) {
    std::erase_if(soon_, [](const std::weak_ptr<Texture>& p) { return p.expired(); });
    // One picture a frame, the first that is decoded.
    for (auto it = soon_.begin(); it != soon_.end(); ++it) {
        const std::shared_ptr<Texture> picture = it->lock();
        if (!picture || !picture->decoded()) continue;
        if (renderer.uploadAhead(*picture, seconds)) soon_.erase(it);
        return;
    }
}

}  // namespace engine
