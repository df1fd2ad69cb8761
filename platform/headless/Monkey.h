#pragma once
// The monkey: input the way a child gives it, pseudo-random and the same for
// the same seed, with the game's state checked after every event and, at the
// end, whether the scene can still be left.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/common/Script.h"
#include "platform/headless/ScriptRunner.h"

namespace engine {
class Scene;
}

namespace platform {

// The monkey's own generator (splitmix64). The game's random source keeps
// its draws, so a seed plays the game alike with and without the monkey.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
    uint32_t next();
    int below(int n);                   // 0 to n - 1
    float between(float lo, float hi);  // lo to hi, in tenths
    bool percent(int p);                // true p times in 100

private:
    uint64_t state_;
};

// What the monkey sends, and how often (percent of the events; docs/testing.md
// describes each).
enum class MonkeyMove { Route, Tap, ShortDrag, LongDrag, TwoFingers, Stray, BackKey, Away, Wait };
struct MonkeyShare {
    MonkeyMove move;
    int percent;
};
const std::vector<MonkeyShare>& monkeyShares();

// A scene's route cut into segments: each runs from a touch that begins
// while no finger is down to the next such touch, so it is one drag of the
// enabled tool onto its target (or one tap on a button) with the waits
// after it.
using RouteSegment = std::vector<ScriptCommand>;
using Route = std::vector<RouteSegment>;
std::vector<RouteSegment> cutIntoSegments(const std::vector<ScriptCommand>& commands);

// The scenes' route files: SCENE.steps, or SCENE-VISIT.steps for a scene
// that is played more than one way (the level map's one per level).
class RouteBook {
public:
    // False with `error` when a route file does not parse; a missing folder
    // leaves the book empty.
    bool load(const std::string& folder, std::string& error);
    // The routes of a scene class, or null when it has none.
    const std::vector<Route>* routes(const std::string& sceneClass) const;

private:
    std::map<std::string, std::vector<Route>> routes_;
};

class Monkey {
public:
    Monkey(uint32_t seed, const RouteBook& book);

    // Sends `events` events to the running game, checking after each, then
    // checks that the scene it ended in can be left. False at the first
    // failure, which failure() describes with the event's number.
    bool play(long events);
    const std::string& failure() const { return failure_; }

    // What is wrong with the game now: a node that asked to leave the tree
    // while a handle still held it (engine::Node::takeKeptLeavers), a handle
    // whose node has been destroyed (engine::NodeLink::heldAfterDestruction),
    // a node whose position, scale or rotation is not finite, a problem a
    // screen reports of its own state (engine::Layer::checkState), or a
    // looped effect that no screen holds as playing. Empty when nothing is.
    static std::string brokenInvariant();

private:
    std::vector<ScriptCommand> makeEvent(long number, std::string& what);
    std::vector<ScriptCommand> routeEvent(long number, std::string& what);
    std::vector<ScriptCommand> twoFingers(long number, std::string& what);
    // A finger for a touch: mostly the first.
    int finger();
    // The middle of a node of the running scene, in design units, if it has one of that name.
    bool nodeCentre(const std::string& name, float& x, float& y) const;
    void followScene();
    // Plays the commands; false when the runner refused one.
    bool runCommands(std::vector<ScriptCommand> commands);
    void settle();
    bool canLeave(long events);
    bool fail(long event, const std::string& what, const std::string& problem);

    MonkeyRandom random_;
    const RouteBook& book_;
    ScriptRunner runner_;
    uint64_t routeScene_ = 0;  // the running scene's number (Director::getScenesStarted)
    const Route* route_ = nullptr;
    size_t nextSegment_ = 0;
    std::string failure_;
};

// --monkey: `events` events from the running scene, or from each of
// `scenes` in turn (--scene all); route files from `routeFolder`. 0 when
// nothing broke, 1 with the failure on stderr, 2 when a route file is bad.
int runMonkey(long events, uint32_t seed, const std::string& routeFolder, const std::vector<std::string>& scenes);

}  // namespace platform
