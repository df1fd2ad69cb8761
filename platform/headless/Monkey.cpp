/*
 * Plays random but repeatable input against the running game and checks after each event that
 * nothing is broken. Script files are cut into segments and kept by scene class; a monkey draws
 * events from a seeded generator, mixing those segments with made-up gestures, and hands them to a
 * script runner that advances the game frame by frame. After the last event it tries to leave the
 * scene through the map button. Since one generator makes the choices, the order of draws is part
 * of the result: an added or moved draw changes what a seed plays.
 */
#include "platform/headless/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NodeRef.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"

namespace platform {

namespace {

using Kind = ScriptCommand::Kind;

// Points are generated in these units whatever the real screen size; nodeCentre() converts node
// positions into them.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// Points stay this far inside the screen's edge, so that rounding on the way
// to pixels never puts a touch beyond it.
constexpr float kEdge = 0.5f;
// A route segment lands this far (design units) off its own points at most.
constexpr float kRouteShift = 6;
// Fingers are numbered 0 to 9.
constexpr int kFingers = 10;
constexpr float kFrame = ScriptRunner::kFrameSeconds;

// Surplus numbers are cut off at the size of the command's fixed array. The file name "monkey"
// marks the command as generated, and makeEvent() later sets its line to the event's number.
ScriptCommand command(Kind kind, std::initializer_list<float> numbers = {}, int finger = 0) {
    ScriptCommand cmd;
    cmd.kind = kind;
    std::copy_n(numbers.begin(), std::min(numbers.size(), cmd.numbers.size()), cmd.numbers.begin());
    cmd.finger = static_cast<uint8_t>(finger);
    cmd.setFile("monkey");
    return cmd;
}

ScriptCommand wait(float seconds) {
    return command(Kind::Wait, {seconds});
}

float clampX(float x) {
    return std::clamp(x, kEdge, kDesignWidth - kEdge);
}
float clampY(float y) {
    return std::clamp(y, kEdge, kDesignHeight - kEdge);
}

// The kinds that put a finger down by themselves. Move and Up are missing because they need an
// earlier press.
bool startsTouch(Kind kind) {
    return kind == Kind::Down || kind == Kind::Tap || kind == Kind::TapNode || kind == Kind::Drag;
}

std::string nodeLabel(const engine::Node& node) {
    // A name wins, then the class with its picture, then the class alone, so that a nameless node
    // can still be found from a failure message.
    if (!node.getName().empty()) return node.getName();
    const std::string picture = node.getPictureName();
    return picture.empty() ? engine::className(node) : engine::className(node) + " " + picture;
}

// The first node below `node` (itself included) whose transform is not finite.
std::string brokenNode(const engine::Node& node) {
    const engine::Vec2 p = node.getPosition();
    // NaN and infinity both fail isfinite. One bad value is enough, and the message then prints
    // the whole transform.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(node.getScaleX()) ||
        !std::isfinite(node.getScaleY()) || !std::isfinite(node.getRotation())) {
        char text[160];
        std::snprintf(text, sizeof text, " has position %g,%g scale %g,%g rotation %g", p.x, p.y, node.getScaleX(),
                      node.getScaleY(), node.getRotation());
        return nodeLabel(node) + text;
    }
    // Depth first: the search stops at the first broken node, and an empty string means the whole
    // subtree is finite.
    for (const auto& child : node.getChildren()) {
        std::string broken = brokenNode(*child);
        if (!broken.empty()) return broken;
    }
    return {};
}

// The pattern must take exactly two doubles; text beyond 63 characters is cut.
std::string format(const char* pattern, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string sceneClass(const engine::Scene* scene) {
    return scene ? scene->layerClassName() : std::string("(none)");
}

}  // namespace

// --- random source ------------------------------------------------------------------

uint32_t MonkeyRandom::next() {
    // One step of SplitMix64: the state moves on by a constant, and the shifts and multiplications
    // scramble a copy of it. Unsigned overflow wraps by definition, so a seed gives the same
    // numbers on every platform.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int MonkeyRandom::below(int n) {
    // Scales 32 random bits to 0..n-1 without a division: 0x80000000 with n = 10 gives 5. For n of
    // 1 or less the answer is 0 and no number is drawn, so the sequence does not advance.
    return n <= 1 ? 0 : static_cast<int>((static_cast<uint64_t>(next()) * static_cast<uint64_t>(n)) >> 32);
}

float MonkeyRandom::between(float lo, float hi) {
    // Values come in steps of a tenth with both ends included: from -6 to 6 there are 120 tenths,
    // and below(121) picks one of the 121 values. Short decimals keep the event descriptions
    // readable.
    const int tenths = static_cast<int>(std::lround((hi - lo) * 10));
    return lo + static_cast<float>(below(tenths + 1)) / 10;
}

bool MonkeyRandom::percent(int p) {
    // below(100) gives 0 to 99, so 0 percent never happens and 100 always does.
    return below(100) < p;
}

const std::vector<MonkeyShare>& monkeyShares() {
    // The shares add up to 100 and must go on doing so: makeEvent() turns rolls left over by a
    // smaller sum into waits, and entries past 100 would not be reached.
    static const std::vector<MonkeyShare> shares = {
        {MonkeyMove::Route, 30},   {MonkeyMove::Tap, 22},       {MonkeyMove::ShortDrag, 10},
        {MonkeyMove::LongDrag, 8}, {MonkeyMove::TwoFingers, 8}, {MonkeyMove::Stray, 5},
        {MonkeyMove::BackKey, 5},  {MonkeyMove::Away, 4},       {MonkeyMove::Wait, 8},
    };
    return shares;
}

// --- routes ---------------------------------------------------------------------------

std::vector<RouteSegment> cutIntoSegments(const std::vector<ScriptCommand>& commands) {
    std::vector<RouteSegment> segments;
    std::set<int> down;
    for (const ScriptCommand& cmd : commands) {
        // Pictures, dumps and expectations belong to the demo and the tests.
        if (cmd.kind == Kind::Shot || cmd.kind == Kind::Dump || cmd.kind == Kind::ExpectScene) continue;
        // A new segment starts at a touch made while no finger is down, so a gesture is not split.
        // Down 1, Tap, Up 1, Wait, Tap gives two segments: the first four commands, then the last
        // tap.
        if ((startsTouch(cmd.kind) && down.empty()) || segments.empty()) segments.emplace_back();
        segments.back().push_back(cmd);
        if (cmd.kind == Kind::Down) down.insert(cmd.finger);
        // A drag counts as holding finger 0 until an Up for it arrives, so the moves that follow
        // stay in its segment.
        if (cmd.kind == Kind::Drag) down.insert(0);
        if (cmd.kind == Kind::Up) down.erase(cmd.finger);
    }
    // Steps before the first touch (a wait for the scene to settle) go with it.
    if (segments.size() > 1 && !startsTouch(segments.front().front().kind)) {
        segments[1].insert(segments[1].begin(), segments.front().begin(), segments.front().end());
        segments.erase(segments.begin());
    }
    return segments;
}

bool RouteBook::load(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    // Earlier routes are dropped first. If a file then fails to load, the routes read before it
    // remain, and the caller learns of the failure by the return value.
    routes_.clear();
    std::error_code ec;
    std::vector<fs::path> files;
    // A missing folder sets the error code and leaves the list empty. That counts as success with
    // an empty book, and runMonkey() warns about it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".steps") files.push_back(it->path());
    // Directory order is the file system's: sorted, the same seed picks the same visit everywhere.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        ScriptError why;
        auto commands = loadScript(file.string(), why);
        if (!commands) {
            error = why.file + ":" + std::to_string(why.line) + ": " + why.message;
            return false;
        }
        std::string scene = file.stem().string();
        // The scene class is the file name up to the first dash, so one scene can have several
        // routes: "HelloWorld-2.steps" belongs to HelloWorld. Without a dash the whole stem is
        // used.
        scene = scene.substr(0, scene.find('-'));
        Route route = cutIntoSegments(*commands);
        // Empty routes are left out because routeEvent() takes a remainder by the route's size,
        // which must not be 0.
        if (!route.empty()) routes_[scene].push_back(std::move(route));
    }
    return true;
}

const std::vector<Route>* RouteBook::routes(const std::string& sceneClass) const {
    auto it = routes_.find(sceneClass);
    // The pointer leads into the map that load() clears, so it must not be kept across another
    // load.
    return it == routes_.end() ? nullptr : &it->second;
}

// --- the monkey -----------------------------------------------------------------------

Monkey::Monkey(uint32_t seed, const RouteBook& book)
    : random_(seed ^ 0x6d6f6e6b6579ull), book_(book), runner_("monkey", {}) {
    // A drag may leave its finger down and a later event may press with the same one, so the
    // runner has to cope with a second down.
    runner_.setLiftBeforeDown(true);
}

int Monkey::finger() {
    // Finger 0 comes up in 82 percent of cases: 80 directly, and a tenth of the other 20.
    return random_.percent(80) ? 0 : random_.below(kFingers);
}

void Monkey::followScene() {
    // A new scene may sit where an old one was: scenes are told apart by number.
    auto* director = engine::Director::getInstance();
    if (director->getScenesStarted() == routeScene_) return;
    routeScene_ = director->getScenesStarted();
    const engine::Scene* scene = director->getRunningScene();
    const std::vector<Route>* routes = scene ? book_.routes(scene->layerClassName()) : nullptr;
    // One of the scene's routes is drawn for the whole visit and played from its first segment.
    // Null means no route, and makeEvent() then taps instead.
    route_ = routes ? &(*routes)[random_.below(static_cast<int>(routes->size()))] : nullptr;
    nextSegment_ = 0;
}

// Gives the node's centre in design units: on a 1536 by 2048 screen, x = 768 becomes 384. On
// failure x and y are left untouched, and twoFingers() relies on this to keep its random point.
bool Monkey::nodeCentre(const std::string& name, float& x, float& y) const {
    auto* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    const engine::Node* node = scene ? scene->findDescendant(name) : nullptr;
    if (!node) return false;
    const engine::Vec2 centre = node->getWorldBoxCentre();
    const engine::Size visible = director->getVisibleSize();
    if (visible.width <= 0 || visible.height <= 0) return false;
    x = clampX(centre.x * kDesignWidth / visible.width);
    y = clampY(centre.y * kDesignHeight / visible.height);
    return true;
}

std::vector<ScriptCommand> Monkey::routeEvent(long number, std::string& what) {
    // Needs a route, which makeEvent() checks. The remainder starts the route again after its last
    // segment.
    const RouteSegment& segment = (*route_)[nextSegment_ % route_->size()];
    ++nextSegment_;
    const float dx = random_.between(-kRouteShift, kRouteShift), dy = random_.between(-kRouteShift, kRouteShift);
    std::vector<ScriptCommand> out;
    for (ScriptCommand cmd : segment) {
        // Points shift alike, so a drag stays a drag; nodes tapped by name stay put.
        if (cmd.kind != Kind::TapNode && cmd.kind != Kind::Wait)
            for (size_t i = 0; i + 1 < cmd.numberCount(); i += 2) {
                // Numbers are taken as x,y pairs; an odd one at the end is not shifted. Of five
                // numbers, the first four move and the fifth stays. Clamping can shorten the shift
                // near an edge.
                cmd.numbers[i] = clampX(cmd.numbers[i] + dx);
                cmd.numbers[i + 1] = clampY(cmd.numbers[i + 1] + dy);
            }
        cmd.line = static_cast<int>(number);
        cmd.setFile("monkey");
        out.push_back(std::move(cmd));
    }
    // Taken from the segment, not from the copies, whose file and line have just been overwritten
    // with the monkey's own.
    what = "route " + std::filesystem::path(segment.front().file()).filename().string() + ":" +
           std::to_string(segment.front().line) + format(" shifted %+.1f,%+.1f", dx, dy);
    return out;
}

std::vector<ScriptCommand> Monkey::twoFingers(long, std::string& what) {
    std::vector<ScriptCommand> out;
    // The first finger on a tool (where the next route step starts) or anywhere.
    float ax = random_.between(0, kDesignWidth), ay = random_.between(0, kDesignHeight);
    if (route_ && random_.percent(50)) {
        // Looks at the next segment without using it up, so a later route event still plays it. If
        // it has no touch with coordinates, the random point stays.
        for (const ScriptCommand& cmd : (*route_)[nextSegment_ % route_->size()])
            if (startsTouch(cmd.kind) && cmd.numberCount() >= 2) {
                ax = cmd.numbers[0];
                ay = cmd.numbers[1];
                break;
            }
    }
    // The second on the map or sound button, or anywhere.
    float bx = random_.between(0, kDesignWidth), by = random_.between(0, kDesignHeight);
    // One roll in three aims at each button and one at neither. If the button does not exist, the
    // random point stays.
    const int aim = random_.below(3);
    if (aim == 0) nodeCentre("mapItem", bx, by);
    if (aim == 1) nodeCentre("soundButton", bx, by);
    const int a = random_.percent(80) ? 0 : random_.below(kFingers);
    // Adding 1 to 9 modulo 10 cannot lead back to a: a = 7 with a draw of 5 gives 3.
    const int b = (a + 1 + random_.below(kFingers - 1)) % kFingers;
    ax = clampX(ax), ay = clampY(ay), bx = clampX(bx), by = clampY(by);
    out.push_back(command(Kind::Down, {ax, ay}, a));
    out.push_back(command(Kind::Down, {bx, by}, b));
    const float tx = random_.between(0, kDesignWidth), ty = random_.between(0, kDesignHeight);
    // 0 to 8 moves. With none, the loop and its division by moves are skipped, and both fingers
    // lift where they went down.
    const int moves = random_.below(9);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        out.push_back(command(Kind::Move, {clampX(ax + (tx - ax) * t), clampY(ay + (ty - ay) * t)}, a));
        // The second finger just trembles around its point. Braces evaluate their elements from
        // left to right, so the two draws come in the same order with every compiler; plain
        // function arguments would not promise that.
        out.push_back(
            command(Kind::Move, {clampX(bx + random_.between(-8, 8)), clampY(by + random_.between(-8, 8))}, b));
        out.push_back(wait(kFrame));
    }
    const ScriptCommand upA = command(Kind::Up, {moves ? clampX(tx) : ax, moves ? clampY(ty) : ay}, a);
    const ScriptCommand upB = command(Kind::Up, {bx, by}, b);
    if (random_.percent(50)) {
        out.push_back(upA);
        out.push_back(upB);
    } else {
        out.push_back(upB);
        out.push_back(upA);
    }
    char text[160];
    std::snprintf(text, sizeof text, "two-fingers %d at %g,%g to %g,%g in %d moves; %d at %g,%g", a, ax, ay, tx, ty,
                  moves, b, bx, by);
    what = text;
    return out;
}

std::vector<ScriptCommand> Monkey::makeEvent(long number, std::string& what) {
    int roll = random_.below(100);
    MonkeyMove move = MonkeyMove::Wait;
    // Walks the shares, taking each off the roll: 55 becomes 25 after Route and 3 after Tap, which
    // is below 10 and so picks ShortDrag.
    for (const MonkeyShare& share : monkeyShares()) {
        if (roll < share.percent) {
            move = share.move;
            break;
        }
        roll -= share.percent;
    }
    // In a scene without routes, their 30 percent go to taps.
    if (move == MonkeyMove::Route && !route_) move = MonkeyMove::Tap;

    std::vector<ScriptCommand> out;
    char text[160];
    switch (move) {
        case MonkeyMove::Route:
            return routeEvent(number, what);
        case MonkeyMove::Tap: {
            const float x = random_.between(0, kDesignWidth), y = random_.between(0, kDesignHeight);
            const int f = finger();
            out.push_back(command(Kind::Tap, {clampX(x), clampY(y)}, f));
            std::snprintf(text, sizeof text, "tap %g %g %d", clampX(x), clampY(y), f);
            break;
        }
        case MonkeyMove::ShortDrag:
        case MonkeyMove::LongDrag: {
            const bool isShort = move == MonkeyMove::ShortDrag;
            const float x1 = clampX(random_.between(0, kDesignWidth)), y1 = clampY(random_.between(0, kDesignHeight));
            float x2, y2;
            if (isShort) {
                x2 = clampX(x1 + random_.between(-50, 50));
                y2 = clampY(y1 + random_.between(-50, 50));
            } else {
                x2 = clampX(random_.between(0, kDesignWidth));
                y2 = clampY(random_.between(0, kDesignHeight));
            }
            // 1 to 6 moves for a short drag and 5 to 40 for a long one, each followed by a frame,
            // so this is also the drag's length in frames.
            const int moves = isShort ? 1 + random_.below(6) : 5 + random_.below(36);
            const int f = finger();
            // Now and then the finger stays down: its up never comes.
            const bool lifted = random_.percent(85);
            out.push_back(command(Kind::Down, {x1, y1}, f));
            for (int i = 1; i <= moves; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(moves);
                // Both ends are already clamped, so the points between them need no clamping.
                out.push_back(command(Kind::Move, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}, f));
                out.push_back(wait(kFrame));
            }
            if (lifted) out.push_back(command(Kind::Up, {x2, y2}, f));
            std::snprintf(text, sizeof text, "%s %g %g %g %g moves=%d finger=%d%s",
                          isShort ? "short-drag" : "long-drag", x1, y1, x2, y2, moves, f, lifted ? "" : " stays down");
            break;
        }
        case MonkeyMove::TwoFingers:
            out = twoFingers(number, what);
            for (auto& cmd : out) cmd.line = static_cast<int>(number);
            return out;
        case MonkeyMove::Stray: {
            // An up or a move for a finger that is not down.
            std::vector<int> free;
            for (int f = 0; f < kFingers; ++f)
                if (std::none_of(runner_.fingersDown().begin(), runner_.fingersDown().end(),
                                 [f](const auto& held) { return held.first == f; }))
                    free.push_back(f);
            // With all ten fingers held there is no stray one, and finger 0 is used although it is
            // down.
            const int f = free.empty() ? 0 : free[random_.below(static_cast<int>(free.size()))];
            const float x = clampX(random_.between(0, kDesignWidth)), y = clampY(random_.between(0, kDesignHeight));
            const bool up = random_.percent(67);
            out.push_back(command(up ? Kind::Up : Kind::Move, {x, y}, f));
            std::snprintf(text, sizeof text, "stray-%s %g %g %d", up ? "up" : "move", x, y, f);
            break;
        }
        case MonkeyMove::BackKey:
            out.push_back(command(Kind::KeyBack));
            std::snprintf(text, sizeof text, "key back");
            break;
        case MonkeyMove::Away: {
            const float seconds = random_.between(0, 2);
            // Both commands belong to the same event, so the checks after it see the game back in
            // the foreground.
            out.push_back(command(Kind::Background));
            out.push_back(wait(seconds));
            out.push_back(command(Kind::Foreground));
            std::snprintf(text, sizeof text, "background %g s", seconds);
            break;
        }
        case MonkeyMove::Wait: {
            // Mostly short; one in ten long enough for a scene's timers to run out.
            const float u = random_.between(0, 1);
            // Squaring favours short waits: u = 0.5 gives 1 second, u = 0.3 gives 0.4, and 4
            // seconds is the longest. The rare long wait lasts 5 to 15 seconds.
            const float seconds = random_.percent(10) ? random_.between(5, 15) : std::round(40 * u * u) / 10;
            out.push_back(wait(seconds));
            std::snprintf(text, sizeof text, "wait %g", seconds);
            break;
        }
    }
    // A complaint from the runner then carries the event's number as its line.
    for (auto& cmd : out) cmd.line = static_cast<int>(number);
    what = text;
    return out;
}

bool Monkey::runCommands(std::vector<ScriptCommand> commands) {
    runner_.load(std::move(commands));
    // Each step says how many frames must pass before the next one; the game advances by that
    // many, and a result of 0 or less ends the run.
    for (long frames = runner_.step(); frames > 0; frames = runner_.step()) ScriptRunner::advanceFrames(frames);
    return !runner_.failed();
}

void Monkey::settle() {
    // A fade, and a replace asked for during it, end within seconds.
    auto* director = engine::Director::getInstance();
    // Stops after 600 frames even if the fade goes on, so a stuck fade cannot hang the run.
    for (int frame = 0; frame < 10 * 60 && director->isFading(); ++frame) ScriptRunner::advanceFrames(1);
}

bool Monkey::fail(long event, const std::string& what, const std::string& problem) {
    // Builds, for example, "event 12 (key back): " followed by the problem. The result is false so
    // that callers can report and return in one statement.
    failure_ = "event " + std::to_string(event) + (what.empty() ? "" : " (" + what + ")") + ": " + problem;
    return false;
}

// Returns the first problem found, or an empty string. Loops are judged last, because the flags of
// both scenes must be gathered first.
std::string Monkey::brokenInvariant() {
    auto* director = engine::Director::getInstance();
    std::vector<std::string> problems = engine::Node::takeKeptLeavers();
    if (!problems.empty()) return problems.front();
    const std::vector<std::string> gone = engine::NodeLink::heldAfterDestruction();
    if (!gone.empty()) return "a handle still names " + gone.front() + ", which was destroyed";
    std::vector<unsigned> held;
    // During a fade two scenes are alive. Leaving out the outgoing one would report its loops as
    // plays without a flag.
    for (const engine::Scene* scene : {director->getRunningScene(), director->getOutgoingScene()}) {
        if (!scene) continue;
        std::string broken = brokenNode(*scene);
        if (!broken.empty()) return sceneClass(scene) + ": " + broken;
        for (const auto& child : scene->getChildren())
            if (const auto* layer = dynamic_cast<const engine::Layer*>(child.get())) layer->checkState(problems, held);
        if (!problems.empty()) return sceneClass(scene) + ": " + problems.front();
    }
    for (unsigned id : engine::AudioEngine::getInstance()->activeLoops())
        if (std::find(held.begin(), held.end(), id) == held.end())
            return "the looped effect id=" + std::to_string(id) + " plays without its flag";
    return {};
}

bool Monkey::canLeave(long events) {
    auto* director = engine::Director::getInstance();
    runner_.stop();  // the fingers still down are lifted
    settle();
    // A scene that replaces itself meanwhile (its own ending) is followed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const engine::Scene* scene = director->getRunningScene();
        // Copied now, since the scene may be destroyed by the taps while the messages still need
        // its name.
        const std::string name = sceneClass(scene);
        float x = 0, y = 0;
        if (!scene || !nodeCentre("mapItem", x, y)) return true;  // no map button: nothing to check
        const std::string what = "leaving " + name + " through the map button";
        ScriptCommand tapMap = command(Kind::TapNode);
        tapMap.text = ScriptText("mapItem", {}, 0);
        if (!runCommands({tapMap, wait(0.5f)})) return fail(events, what, "the map button cannot be tapped");
        // The scene changed by itself before the popup could be used, so the next attempt starts
        // with the new one.
        if (director->getRunningScene() != scene) continue;
        if (!nodeCentre("yesItem", x, y)) return fail(events, what, "the map button opened no popup in " + name);
        ScriptCommand tapYes = command(Kind::TapNode);
        tapYes.text = ScriptText("yesItem", {}, 0);
        if (!runCommands({tapYes, wait(0.5f)})) return fail(events, what, "the popup's yes cannot be tapped");
        settle();
        const std::string reached = sceneClass(director->getRunningScene());
        if (director->getRunningScene() == scene) continue;
        if (reached != "Level_Screen") return fail(events, what, "yes led to " + reached + ", not the level map");
        // Leaving takes the old scene down, so the checks run once more on the map.
        const std::string broken = brokenInvariant();
        return broken.empty() ? true : fail(events, what, broken);
    }
    return fail(events, "leaving " + sceneClass(director->getRunningScene()), "the scene cannot be left");
}

bool Monkey::play(long events) {
    failure_.clear();
    for (long event = 1; event <= events; ++event) {
        followScene();
        std::string what;
        std::vector<ScriptCommand> commands = makeEvent(event, what);
        if (random_.percent(75)) commands.push_back(wait(kFrame));  // mostly a frame between events
        // Written before the event runs, so the trace already names the event when something goes
        // wrong in it.
        engine::trace("monkey %ld %s", event, what.c_str());
        if (!runCommands(std::move(commands))) return fail(event, what, "the runner refused the event");
        const std::string broken = brokenInvariant();
        if (!broken.empty()) return fail(event, what, broken);
    }
    // With 0 events, this check is all that is done.
    return canLeave(events);
}

// Returns 2 when a route file cannot be read, 1 when the game breaks and 0 otherwise. One monkey
// plays all the scenes and its random sequence runs on from one to the next, so repeating a
// failure in a later scene takes the same list as well as the same seed.
int runMonkey(long events, uint32_t seed, const std::string& routeFolder, const std::vector<std::string>& scenes) {
    RouteBook book;
    std::string error;
    if (!book.load(routeFolder, error)) {
        std::fprintf(stderr, "monkey: %s\n", error.c_str());
        return 2;
    }
    if (!book.routes("HelloWorld"))
        engine::warn("no route files in %s: the monkey taps where the routes would drag", routeFolder.c_str());
    Monkey monkey(seed, book);
    auto* director = engine::Director::getInstance();
    // Without a list, the single empty name stands for the scene already running. It is not looked
    // up, as the first entry is never created here.
    const std::vector<std::string> order = scenes.empty() ? std::vector<std::string>{""} : scenes;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) {
            director->replaceScene(engine::SceneRegistry::instance().create(order[i]));
            // The new scene gets a frame to take over before its class is read for the message.
            ScriptRunner::advanceFrames(1);
        }
        const std::string from = sceneClass(director->getRunningScene());
        if (!monkey.play(events)) {
            std::fprintf(stderr, "monkey: seed %u, %ld events from %s: %s\n", seed, events, from.c_str(),
                         monkey.failure().c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "monkey: seed %u, %ld events from each of %zu scene%s: nothing broke\n", seed, events,
                 order.size(), order.size() == 1 ? "" : "s");
    return 0;
}

}  // namespace platform
