#pragma once
// Timed actions run by a node. An action is started on its target, advanced by
// dt each frame, and removed when done. Durations are seconds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() {}
    Node* getTarget() const { return target_; }
    void setFirstFrame(uint64_t f) { startFrame_ = f; }
    uint64_t getFirstFrame() const { return startFrame_; }
    virtual std::unique_ptr<Action> clone() const = 0;

protected:
    Node* target_ = nullptr;
    uint64_t startFrame_ = 0;
};

// An action with a duration; update(t) receives progress 0..1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    float getElapsed() const { return elapsed_; }
    std::unique_ptr<FiniteTimeAction> cloneFinite() const;

protected:
    float duration_;
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class MoveTo : public FiniteTimeAction {
public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : FiniteTimeAction(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

private:
    Vec2 from_, to_;
};

class ScaleTo : public FiniteTimeAction {
public:
    static std::unique_ptr<ScaleTo> create(float duration, float s);
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Rotates to an angle by the shorter way round (angles in degrees, clockwise).
class RotateTo : public FiniteTimeAction {
public:
    static std::unique_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : FiniteTimeAction(duration), to_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

private:
    float from_ = 0, to_, delta_ = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), by_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

private:
    float from_ = 0, by_;
};

// Parabolic jumps relative to the start, ending at start + offset. A node
// moved by someone else while it jumps keeps jumping around the new place:
// the position set is taken as where the jump's ground is now.
class JumpBy : public FiniteTimeAction {
public:
    static std::unique_ptr<JumpBy> create(float duration, Vec2 offset, float height, int jumps);
    JumpBy(float duration, Vec2 offset, float height, int jumps)
        : FiniteTimeAction(duration), offset_(offset), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

private:
    Vec2 start_, offset_;
    Vec2 previous_;  // where the jump last put the target
    float lastT_ = 0;
    float height_;
    int jumps_;
};

class DelayTime : public FiniteTimeAction {
public:
    static std::unique_ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    void update(float) override {}
    std::unique_ptr<Action> clone() const override;
};

// Runs once, instantly, when reached.
class CallFunc : public FiniteTimeAction {
public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

private:
    std::function<void()> fn_;
    bool called_ = false;
};

class Sequence : public FiniteTimeAction {
public:
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);
    template <class... A>
    static std::unique_ptr<Sequence> make(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<FiniteTimeAction>> v;
        (v.push_back(std::move(actions)), ...);
        return create(std::move(v));
    }
    explicit Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::unique_ptr<Action> clone() const override;

private:
    std::vector<std::unique_ptr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // cumulative end times
    size_t current_ = 0;
    bool started_ = false;
};

// Repeats its inner action without end; leftover time carries into the next cycle.
class RepeatForever : public Action {
public:
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> inner);
    explicit RepeatForever(std::unique_ptr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    std::unique_ptr<Action> clone() const override;
    FiniteTimeAction* getInner() const { return inner_.get(); }

private:
    std::unique_ptr<FiniteTimeAction> inner_;
};

// Easing wrappers: apply a curve to the inner action's progress.
class EaseAction : public FiniteTimeAction {
public:
    explicit EaseAction(std::unique_ptr<FiniteTimeAction> inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    virtual float ease(float t) const = 0;

protected:
    std::unique_ptr<FiniteTimeAction> inner_;
};

float bounceTime(float t);  // the standard bounce-out curve, 0..1 -> 0..1

class EaseBounceIn : public EaseAction {
public:
    static std::unique_ptr<EaseBounceIn> create(std::unique_ptr<FiniteTimeAction> inner);
    using EaseAction::EaseAction;
    float ease(float t) const override;
    std::unique_ptr<Action> clone() const override;
};

class EaseBounceInOut : public EaseAction {
public:
    static std::unique_ptr<EaseBounceInOut> create(std::unique_ptr<FiniteTimeAction> inner);
    using EaseAction::EaseAction;
    float ease(float t) const override;
    std::unique_ptr<Action> clone() const override;
};

// Decelerating curve used for attenuated scrolling: fast start, gentle stop.
class EaseAttenuate : public EaseAction {
public:
    static std::unique_ptr<EaseAttenuate> create(std::unique_ptr<FiniteTimeAction> inner);
    using EaseAction::EaseAction;
    float ease(float t) const override;
    std::unique_ptr<Action> clone() const override;
};

// Frames by picture file name, shown `delayPerUnit` seconds each, `loops` times;
// with restoreOriginalFrame the sprite gets its starting picture back when the
// animation ends or is stopped.
struct Animation {
    std::vector<std::string> frames;
    float delayPerUnit = 0.1f;
    int loops = 1;
    bool restoreOriginalFrame = false;
    static Animation fromPattern(const char* printfPattern, int first, int last, float delay, int loops, bool restore);
    float duration() const { return delayPerUnit * static_cast<float>(frames.size()) * static_cast<float>(loops); }
};

class Animate : public FiniteTimeAction {
public:
    static std::unique_ptr<Animate> create(Animation animation);
    explicit Animate(Animation animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::unique_ptr<Action> clone() const override;

private:
    Animation animation_;
    std::string originalFrame_;
    int lastIndex_ = -1;
};

}  // namespace engine
