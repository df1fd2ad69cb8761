/*
 * Turns frame time into changes on a node: step() adds up elapsed time and maps it to progress
 * from 0 to 1, and update() applies that progress. Starting values are read from the node in
 * startWithTarget(), so that call has to come before any step or update. Sequence and the easings
 * drive their children through update() alone, so a child's own clock stands still, while
 * RepeatForever steps its child in real time and restarts it. A callback may stop the action that
 * is running it, so the containers check for that before going on. Clones copy the settings, not
 * the progress.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Frame times are float sums; a duration reached to within this counts as
// reached, so a 1 s action ends on frame 60 and lands exactly on its target.
constexpr float kEndEpsilon = 1e-4f;

// Returns the target itself at the end, as from + (to - from) can miss it by a rounding error.
float lerp(float from, float to, float t) {
    return t >= 1 ? to : from + (to - from) * t;
}

// A repeat whose inner action takes no time restarts once per frame, not forever.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

// --- FiniteTimeAction -------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// With a duration of 0.5 s, 0.25 s elapsed gives t = 0.5. A zero duration, or an end reached to
// within kEndEpsilon, skips the division and gives exactly 1, which the update() methods treat as
// the final state.
void FiniteTimeAction::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    float t = 1;
    if (duration_ > 0 && elapsed_ + kEndEpsilon < duration_) t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    update(t);
}

// Without the firstTick_ test an action of zero duration would count as done before its first
// step, and its update() would never have run.
bool FiniteTimeAction::isDone() const {
    return !firstTick_ && elapsed_ + kEndEpsilon >= duration_;
}

// The cast is unchecked, so clone() in any subclass has to return a FiniteTimeAction.
std::unique_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    return std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(clone().release()));
}

// --- MoveTo -----------------------------------------------------------------

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return std::make_unique<MoveTo>(duration, to);
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read at the start, not at creation, so that a move later in a Sequence sets out from where
    // the earlier actions left the node.
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(Vec2(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)));
}

std::unique_ptr<Action> MoveTo::clone() const {
    return create(duration_, to_);
}

// --- ScaleTo ----------------------------------------------------------------

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float s) {
    return std::make_unique<ScaleTo>(duration, s, s);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_unique<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return create(duration_, toX_, toY_);
}

// --- RotateTo / RotateBy ----------------------------------------------------

std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getRotation();
    // The shorter way round: the turn lies in [-180, 180].
    delta_ = std::remainder(to_ - from_, 360.0f);
}

// From 350 to 10 degrees delta_ is 20, so halfway the node stands at 360. The end sets to_ itself,
// 10 and not 370, so full turns don't build up in the node's rotation.
void RotateTo::update(float t) {
    target_->setRotation(t >= 1 ? to_ : from_ + delta_ * t);
}

std::unique_ptr<Action> RotateTo::clone() const {
    return create(duration_, to_);
}

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced to one turn, so 720 degrees spins the node twice and leaves its
    // rotation 720 higher.
    target_->setRotation(from_ + by_ * std::min(t, 1.0f));
}

std::unique_ptr<Action> RotateBy::clone() const {
    return create(duration_, by_);
}

// --- JumpBy -----------------------------------------------------------------

std::unique_ptr<JumpBy> JumpBy::create(float duration, Vec2 offset, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, offset, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
    lastT_ = 0;
}

void JumpBy::update(float t) {
    // The game moves bouncing hand hints to the spot they should bounce on;
    // taking the lifted position as the new ground instead would leave the
    // hint resting up to a jump's height below that spot.
    const Vec2 current = target_->getPosition();
    // A position other than the one set last time means something else moved the node. With an
    // offset of (100, 0) and lastT_ at 0.5, a node moved to (300, 40) gets (250, 40) as its new
    // start, so the path goes on from the new spot.
    if (!(current == previous_)) start_ = current - offset_ * lastT_;
    lastT_ = t;
    Vec2 next = start_ + offset_;
    if (t < 1) {
        // Each jump is a parabola over its share of the time, zero at both ends and height_ in the
        // middle. With 2 jumps of height 30, t = 0.25 gives frac 0.5 and a lift of 30, and t = 0.5
        // gives frac 0 and a lift of 0.
        const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        const float lift = jumps_ > 0 ? height_ * 4 * frac * (1 - frac) : 0.0f;
        next = Vec2(start_.x + offset_.x * t, start_.y + offset_.y * t + lift);
    }
    target_->setPosition(next);
    previous_ = next;
}

std::unique_ptr<Action> JumpBy::clone() const {
    return create(duration_, offset_, height_, jumps_);
}

// --- DelayTime / CallFunc ---------------------------------------------------

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_unique<DelayTime>(duration);
}

std::unique_ptr<Action> DelayTime::clone() const {
    return create(duration_);
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so a callback that leads back into update() can't run a second time.
    // Only a new start arms it again.
    called_ = true;
    if (fn_) fn_();
}

std::unique_ptr<Action> CallFunc::clone() const {
    return create(fn_);
}

// --- Sequence ---------------------------------------------------------------

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), actions_(std::move(actions)) {
    // Nulls go first, so that actions_ and ends_ share their indices and the loops below need no
    // null test.
    std::erase(actions_, nullptr);
    float total = 0;
    for (const auto& a : actions_) {
        // ends_ holds running totals: durations of 1, 0 and 0.5 give 1, 1 and 1.5. A child starts
        // at the previous entry, and the last entry is the whole duration.
        total += a->getDuration();
        ends_.push_back(total);
    }
    duration_ = total;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    started_ = true;
    // Only the first child starts here. Each later one starts when its predecessor has finished,
    // so it reads the node as that one left it.
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// One call may finish several children. With durations 1, 0 and 0.5, t = 0.8 means 1.2 s: the
// first gets its final update, the second runs at once, and the third starts and gets (1.2 - 1) /
// 0.5 = 0.4. No child is skipped, however long the frame.
void Sequence::update(float t) {
    const float now = t >= 1 ? duration_ : t * duration_;
    // started_ turns false when a callback of a child stops this sequence.
    while (started_ && current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        const float start = current_ == 0 ? 0.0f : ends_[current_ - 1];
        const float end = ends_[current_];
        // At t = 1 every remaining child is finished whatever the float sums say, so a callback at
        // the very end can't be lost to rounding.
        if (t >= 1 || now + kEndEpsilon >= end) {
            child->update(1);
            // stop() has already stopped this child, so going on would stop it twice and start the
            // next one in a sequence that has ended.
            if (!started_) return;
            child->stop();
            ++current_;
            if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
            continue;
        }
        const float d = child->getDuration();
        child->update(d > 0 ? std::clamp((now - start) / d, 0.0f, 1.0f) : 1.0f);
        return;
    }
}

void Sequence::stop() {
    // Only the current child has been started and not yet stopped. After a full run current_ is
    // past the end and there is none to stop.
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
}

std::unique_ptr<Action> Sequence::clone() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->cloneFinite());
    return create(std::move(copies));
}

// --- RepeatForever ----------------------------------------------------------

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<FiniteTimeAction> inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    Node* target = target_;
    inner_->step(dt);
    // A callback inside may have stopped us (stop() clears the target).
    for (int cycle = 0; target_ && inner_->isDone() && cycle < kMaxCyclesPerStep; ++cycle) {
        // The time past the end goes into the next cycle, which keeps the rhythm independent of
        // the frame rate: a 0.5 s action at 0.6 s restarts with 0.1 s already elapsed. When the
        // cycle limit is hit, the rest stays in the inner clock for the next frame.
        const float over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        // The excess can be slightly negative, as isDone() accepts an end up to kEndEpsilon early.
        // There is then nothing to carry over.
        if (over <= 0 || inner_->getDuration() <= 0) break;
        inner_->step(over);
    }
}

// Clearing target_ is the signal step() looks for after running the inner action, and it makes a
// second stop() do nothing.
void RepeatForever::stop() {
    if (inner_ && target_) inner_->stop();
    target_ = nullptr;
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return create(inner_ ? inner_->cloneFinite() : nullptr);
}

// --- easing -----------------------------------------------------------------

EaseAction::EaseAction(std::unique_ptr<FiniteTimeAction> inner)
    : FiniteTimeAction(inner ? inner->getDuration() : 0), inner_(std::move(inner)) {}

void EaseAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::update(float t) {
    // The end bypasses the curve, so the inner action gets exactly 1 and lands on its target.
    if (inner_) inner_->update(t >= 1 ? 1.0f : ease(t));
}

// Passed on so that an inner action with something to undo, such as an Animate that restores its
// picture, still gets to do it.
void EaseAction::stop() {
    if (inner_) inner_->stop();
}

// Four parabolas that meet at 1, with ever shallower dips between them: to 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes -0.125 / 2.75, and the result is 0.015625 +
// 0.75 = 0.765625.
float bounceTime(float t) {
    if (t >= 1) return 1;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

std::unique_ptr<EaseBounceIn> EaseBounceIn::create(std::unique_ptr<FiniteTimeAction> inner) {
    return std::make_unique<EaseBounceIn>(std::move(inner));
}

float EaseBounceIn::ease(float t) const {
    // The bounce run backwards and upside down, so the small hops come first: t = 0.5 gives 1 -
    // 0.765625 = 0.234375.
    return 1 - bounceTime(1 - t);
}

std::unique_ptr<Action> EaseBounceIn::clone() const {
    return create(inner_ ? inner_->cloneFinite() : nullptr);
}

std::unique_ptr<EaseBounceInOut> EaseBounceInOut::create(std::unique_ptr<FiniteTimeAction> inner) {
    return std::make_unique<EaseBounceInOut>(std::move(inner));
}

float EaseBounceInOut::ease(float t) const {
    // Each half runs a whole bounce at double speed and half size, and the two meet at 0.5: t =
    // 0.25 gives 0.1171875 and t = 0.75 gives 0.8828125.
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

std::unique_ptr<Action> EaseBounceInOut::clone() const {
    return create(inner_ ? inner_->cloneFinite() : nullptr);
}

std::unique_ptr<EaseAttenuate> EaseAttenuate::create(std::unique_ptr<FiniteTimeAction> inner) {
    return std::make_unique<EaseAttenuate>(std::move(inner));
}

float EaseAttenuate::ease(float t) const {
    // Fast at first and slowing towards the end: at half the time, 1 - 0.125 = 0.875 of the way is
    // done.
    const float r = 1 - t;
    return 1 - r * r * r;
}

std::unique_ptr<Action> EaseAttenuate::clone() const {
    return create(inner_ ? inner_->cloneFinite() : nullptr);
}

// --- frame animation --------------------------------------------------------

Animation Animation::fromPattern(const char* printfPattern, int first, int last, float delay, int loops, bool restore) {
    Animation a;
    // Both ends are included, and last below first gives no frames. The pattern has to take
    // exactly one int: "walk_%02d.png" from 1 to 3 gives walk_01.png to walk_03.png.
    for (int i = first; i <= last; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, printfPattern, i);
        a.frames.emplace_back(name);
    }
    a.delayPerUnit = delay;
    a.loops = loops;
    a.restoreOriginalFrame = restore;
    return a;
}

std::unique_ptr<Animate> Animate::create(Animation animation) {
    return std::make_unique<Animate>(std::move(animation));
}

Animate::Animate(Animation animation) : FiniteTimeAction(animation.duration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getTextureFile() : std::string();
    // -1 means no frame has been shown yet: the first update() then sets a picture whatever its
    // index, and stop() has nothing to restore.
    lastIndex_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const int count = static_cast<int>(animation_.frames.size());
    // A loop count below 1 plays once. Four frames looped twice make 8 slots, so t = 0.7 falls in
    // slot 5, which shows frame 5 % 4 = 1.
    const int total = count * std::max(animation_.loops, 1);
    if (!sprite || count == 0) return;
    // Frame k shows from k * delay on; the small bias keeps float progress
    // from falling one frame short at a boundary.
    int index = t >= 1 ? total - 1 : static_cast<int>(t * static_cast<float>(total) + 1e-4f);
    index = std::clamp(index, 0, total - 1);
    // Most display frames fall within the same slot, so the texture is set only when the slot
    // changes.
    if (index == lastIndex_) return;
    lastIndex_ = index;
    sprite->setTexture(animation_.frames[static_cast<size_t>(index % count)]);
}

// Sequence stops a child before it starts the next, so an Animate that follows takes the restored
// picture as its original, not the last frame of this one. Resetting lastIndex_ keeps a second
// stop() from overwriting a picture set since.
void Animate::stop() {
    if (!animation_.restoreOriginalFrame || lastIndex_ < 0) return;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(originalFrame_);
    lastIndex_ = -1;
}

std::unique_ptr<Action> Animate::clone() const {
    return create(animation_);
}

}  // namespace engine
