#pragma once
// Runs one scene at a time, fades between scenes, and drives the frame:
// input (delivered by the host before mainLoop), timers, actions, drawing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/GLView.h"

namespace engine {

class Scene;
class Renderer;
class Texture;

class Director {
public:
    static Director* getInstance();
    // Discards every scene and setting (tests, a new launch).
    static void reset();

    void setOpenGLView(std::unique_ptr<GLView> view);
    GLView* getOpenGLView() const { return view_.get(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;  // the design resolution
    Vec2 convertToGL(Vec2 viewPixel) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop advances the clock only.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene. With fade > 0 the old scene fades to black
    // during the first half and the new one in from black during the second;
    // no touch reaches either meanwhile; the new scene runs from the start of
    // the fade and the old one is destroyed at its end. A replace asked for
    // during a fade takes effect when it ends. Without a fade the old scene is
    // destroyed at the end of the current frame.
    //
    // A scene made while a file it asked for is still on its way
    // (FileUtils::setComing) waits: the running scene stays on the screen and
    // its actions run, but no timer of it fires and no touch reaches it; once
    // every file awaited is there the scene is made again, by the name of its
    // class, and replaces the running one as asked.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeDuration = 0);
    // A replace waits for files (the host shows that it is loading).
    bool isWaitingForFiles() const { return !waiting_.empty(); }
    // The running scene; during a fade, the incoming one.
    Scene* getRunningScene() const;
    Scene* getOutgoingScene() const;  // during a fade, else null
    // The scene drawn now: the outgoing one in the first half of a fade.
    Scene* getShownScene() const;
    bool isFading() const;
    float getFadeAlpha() const;  // 0..1 black over the screen

    // One frame of dt seconds. Time advances first, then timers, then actions.
    void mainLoop(float dt);
    // Draws the current frame (scenes, then the fade quad).
    void drawScene(Renderer& renderer);
    // A picture the running scene shows later (a completion panel's): once
    // it is decoded, frames that are not fading upload a few of its bands
    // each, so its first draw does not upload it whole. Held weakly: one
    // that nobody holds any more is passed over.
    void uploadSoon(const std::shared_ptr<Texture>& picture);
    // Whether a picture handed to uploadSoon is still held and not yet up.
    bool hasPicturesToUploadSoon() const;

    double getTime() const { return time_; }
    uint64_t getFrameIndex() const { return frame_; }
    // How many scenes have started running: tells a new scene from an old
    // one that had the same address (a host following the game from outside).
    uint64_t getScenesStarted() const { return scenesStarted_; }
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }

private:
    Director() = default;
    // Makes `scene` the running one; with a fade the old one keeps running
    // until the fade ends, without one it stops now and dies after the frame.
    void enterScene(std::unique_ptr<Scene> scene, float fadeDuration);
    void startScene(Scene* scene);
    void finishFade();
    // Destroys the scenes that have left, with the pictures only they held.
    void buryScenes();
    // Enters `scene` now, or holds it while files it asked for are coming.
    void enterOrWait(std::unique_ptr<Scene> scene, float fadeDuration);
    // Makes the scenes that waited again once their files are all there.
    void resumeWaiting();

    std::unique_ptr<GLView> view_;
    EventDispatcher dispatcher_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    std::vector<std::unique_ptr<Scene>> graveyard_;
    struct PendingReplace {
        std::unique_ptr<Scene> scene;
        float fade = 0;
    };
    std::vector<PendingReplace> pending_;
    std::vector<PendingReplace> waiting_;       // made before their files were all there
    std::vector<std::weak_ptr<Texture>> soon_;  // uploadSoon, oldest first
    void uploadSoonPictures(Renderer& renderer, double seconds);
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool fading_ = false;
    bool displayStats_ = false;
    bool animating_ = true;
    float animationInterval_ = 1.0f / 60;
    double time_ = 0;
    uint64_t frame_ = 0;
    uint64_t frameStartedAt_ = 0;  // performance counter at the start of the last mainLoop
    uint64_t scenesStarted_ = 0;
};

}  // namespace engine
