/*
 * Plays random input on a booted Harness until the event count is reached, a check fails or a quit
 * is asked for. For each event run calls playOne, which acts and lets a few frames pass, then
 * checks the scene, the node count and the lines logged meanwhile. The event and the scene name
 * are folded into a digest for comparing runs. Choices are drawn from the one generator rng_, so
 * adding, removing or reordering a draw changes what a given seed plays.
 */
#include "qa/Monkey.h"

#include "core/Hash.h"
#include "core/Log.h"
#include "qa/Harness.h"
#include "qa/Registry.h"
#include "runtime/Director.h"
#include "scene/DrawOrder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace stage::qa {
namespace {

constexpr Rect kDesignArea{0, 0, 768, 1024};
constexpr size_t kEventsKept = 20;

// Arguments arrive as doubles, so whole numbers need %.0f in the pattern, not %d. Text beyond 127
// characters is cut.
std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0,
                   double e = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
    return text;
}

// Each text ends in a byte no text holds, so "ab" then "c" is not "a" then "bc".
uint64_t mix(uint64_t digest, const std::string& text) {
    // Starts from the digest so far instead of the hash's initial value, which chains the texts
    // and makes their order count.
    Fnv1a h{digest};
    h.add(text.data(), text.size());
    h.add(uint8_t{0xff});
    return h.value;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.origin.x, b.origin.x);
    const float bottom = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that do not meet get size 0 instead of a negative one: spans 0 to 10 and 20 to 30
    // give left 20, right 10 and width 0.
    return Rect(left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom));
}

} // namespace

Monkey::Monkey(Harness& harness, MonkeyOptions options)
    : harness_(harness), options_(std::move(options)), rng_(options_.seed) {}

MonkeyReport Monkey::run() {
    // The report starts afresh but rng_ is not reseeded, so a second run on the same Monkey goes
    // on with new choices.
    report_ = MonkeyReport{};
    report_.digest = Fnv1a{}.value;
    std::vector<std::string> logged;
    // The listener refers to a local vector, so it has to be removed before this method returns;
    // both breaks in the loop lead to that call.
    const int listener = addLogListener([&logged](const std::string& l) { logged.push_back(l); });
    const auto start = std::chrono::steady_clock::now();
    const double startTime = harness_.time();
    scene_ = harness_.sceneName();
    // The starting scene is counted here because check counts only changes of name.
    if (!scene_.empty())
        report_.arrivals[scene_]++;
    for (uint64_t i = 0; i < options_.events; ++i) {
        const std::string event = playOne();
        report_.events = i + 1;
        report_.lastEvents.push_back(event);
        if (report_.lastEvents.size() > kEventsKept)
            report_.lastEvents.erase(report_.lastEvents.begin());
        // Read before check, so a quit from outside is reported as stopped and not as an error.
        // That last event is counted and listed but does not enter the digest.
        report_.stopped = harness_.quitWasAsked();
        if (report_.stopped)
            break;
        report_.error = check();
        // An error from check takes precedence; otherwise the first line that is not harmless
        // becomes the error.
        for (size_t l = 0; l < logged.size() && report_.error.empty(); ++l)
            if (!isHarmless(logged[l]))
                report_.error = "logged: " + logged[l];
        // Emptied after each event, so a line is blamed on the event during which it was logged.
        logged.clear();
        // Done before the error break, so the failing event is part of the digest too. check has
        // already brought scene_ up to date.
        report_.digest = mix(mix(report_.digest, event), scene_);
        if (!report_.error.empty())
            break;
        if (options_.onProgress && options_.progressEvery &&
            report_.events % options_.progressEvery == 0) {
            report_.gameSeconds = harness_.time() - startTime;
            options_.onProgress(report_, scene_);
        }
    }
    removeLogListener(listener);
    report_.gameSeconds = harness_.time() - startTime;
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report_;
}

std::string Monkey::playOne() {
    // The bounds below are cumulative, so an event's share is the gap to the bound before it: drag
    // has 60 - 42 = 18 in 100 and answer the last 8.
    const uint32_t roll = next() % 100;
    std::string event;
    if (roll < 34)
        event = tapOnShown();
    else if (roll < 42)
        event = tapAnywhere();
    else if (roll < 60)
        event = drag();
    else if (roll < 65)
        event = press();
    else if (roll < 81)
        event = wait(0.1, 2.0);
    else if (roll < 83)
        event = wait(4.0, 7.0); // long enough for a video to run out
    else if (roll < 89)
        event = key(KeyCode::Back, "key back");
    else if (roll < 90)
        event = key(KeyCode::Menu, "key menu");
    else if (roll < 92)
        event = background();
    else
        event = answer();
    // Input is delivered between frames: let the game take it in.
    harness_.frames(between(1, 3));
    return event;
}

std::vector<Node*> Monkey::stageNodes() const {
    std::vector<Node*> nodes = harness_.nodes();
    // The overlay is not reached through the running scene. Without this step its nodes would be
    // neither aimed at nor counted against the limit.
    if (Node* overlay = Director::instance().overlay())
        for (Node* n : drawOrder(overlay))
            nodes.push_back(n);
    return nodes;
}

// Matches by beginning, so an empty string in the list would make every line harmless.
bool Monkey::isHarmless(const std::string& line) const {
    return std::any_of(options_.harmless.begin(), options_.harmless.end(),
                       [&line](const std::string& start) { return line.rfind(start, 0) == 0; });
}

bool Monkey::allowed(Vec2 point) const {
    return !options_.forbidden || !options_.forbidden(point);
}

void Monkey::touched(Vec2 point) const {
    if (options_.onTouch)
        options_.onTouch(point);
}

// x runs from -20 to 788 and y from -20 to 1044; a unit of 0.5 for both gives the centre, (384,
// 512). Braces evaluate left to right, so x takes the first draw.
Vec2 Monkey::anywhere() {
    // A little beyond the edges too: touches that miss the game's frame.
    return {static_cast<float>(-20 + unit() * 808), static_cast<float>(-20 + unit() * 1064)};
}

// Picks among boxes, not by area, so a small button is as likely as a full-screen background. What
// covers a node is not considered. After eight refused points it gives up, leaving the last one in
// point.
bool Monkey::pointOnShown(Vec2& point) {
    std::vector<Rect> boxes;
    for (Node* n : stageNodes()) {
        if (!Harness::isShown(n))
            continue;
        // Clipped so that a node partly outside is aimed at where it lies within the design area;
        // one wholly outside is dropped.
        const Rect box = intersection(Harness::worldBox(n), kDesignArea);
        if (box.size.width > 0 && box.size.height > 0)
            boxes.push_back(box);
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (boxes.empty()) {
            point = anywhere();
        } else {
            const Rect& box = boxes[next() % boxes.size()];
            point = {static_cast<float>(box.origin.x + unit() * box.size.width),
                     static_cast<float>(box.origin.y + unit() * box.size.height)};
        }
        if (allowed(point))
            return true;
    }
    return false;
}

std::string Monkey::tapOnShown() {
    Vec2 p;
    // A wait stands in when no allowed point was found, so the event still takes game time and has
    // a description.
    return pointOnShown(p) ? tap(p) : wait(0.1, 0.5);
}

std::string Monkey::tapAnywhere() {
    const Vec2 p = anywhere();
    return allowed(p) ? tap(p) : wait(0.1, 0.5);
}

std::string Monkey::tap(Vec2 p) {
    touched(p);
    harness_.tap(p);
    return format("tap %.1f %.1f", p.x, p.y);
}

std::string Monkey::drag() {
    const int steps = between(2, 30);
    for (int attempt = 0; attempt < 5; ++attempt) {
        Vec2 from, to;
        if (!pointOnShown(from))
            continue;
        // Half the drags end anywhere, the others on a shown node if an allowed point turns up.
        // When the first test holds, pointOnShown is not called and draws nothing.
        if (next() % 2 == 0 || !pointOnShown(to))
            to = anywhere();
        bool clear = true;
        // Tests the same evenly spaced points that Harness::drag will visit, both ends included,
        // so a path crossing a forbidden area is refused even if its ends are allowed.
        for (int i = 0; i <= steps && clear; ++i)
            clear = allowed(from + (to - from) * (static_cast<float>(i) / steps));
        if (!clear)
            continue;
        touched(from);
        touched(to);
        harness_.drag(from, to, steps);
        return format("drag %.1f %.1f %.1f %.1f %.0f", from.x, from.y, to.x, to.y, steps);
    }
    return wait(0.1, 0.5);
}

std::string Monkey::press() {
    Vec2 p;
    if (!pointOnShown(p))
        return wait(0.1, 0.5);
    // Held still for at most 60 frames, one second of game time.
    const int frames = between(5, 60);
    touched(p);
    harness_.down(p);
    harness_.frames(frames);
    harness_.up(p);
    return format("down %.1f %.1f, %.0f frames, up", p.x, p.y, frames);
}

std::string Monkey::wait(double low, double high) {
    // unit() can return both 0 and 1, so both limits can come up. With limits 0.1 and 2.0, a unit
    // of 0.5 gives 1.05 s, or 63 frames.
    const double seconds = low + unit() * (high - low);
    harness_.advance(seconds);
    return format("wait %.2f", seconds);
}

std::string Monkey::key(KeyCode code, const char* event) {
    harness_.key(code);
    return event;
}

std::string Monkey::background() {
    const int frames = between(1, 120);
    harness_.background();
    harness_.frames(frames);
    // Restored within the same event, so the next one does not start in the background.
    harness_.foreground();
    return format("background, %.0f frames, foreground", frames);
}

std::string Monkey::answer() {
    if (options_.answers.empty())
        return wait(0.1, 0.5);
    const auto& words = options_.answers[next() % options_.answers.size()];
    std::string event;
    for (const auto& w : words)
        event += (event.empty() ? "" : " ") + w;
    if (words.empty())
        return event;
    // The first word names the command and the rest are its arguments. An unregistered name does
    // nothing, yet the event is still recorded.
    if (const Registry::Command* command = Registry::instance().command(words[0]))
        (*command)(std::vector<std::string>(words.begin() + 1, words.end()));
    return event;
}

std::string Monkey::check() {
    if (Director::instance().hasEnded())
        return "the game ended";
    const std::string name = harness_.sceneName();
    if (name.empty())
        return "no game scene is running";
    if (!Registry::instance().sceneClasses().contains(name))
        return "the running scene '" + name + "' is not one of the game's screens";
    // Compares class names, so a screen replaced by another of the same class is not a new
    // arrival.
    if (name != scene_) {
        scene_ = name;
        report_.arrivals[name]++;
    }
    // Hidden nodes count as well, and both scenes during a fade. The peak is updated before the
    // limit is tested, so the report holds the count that failed.
    const size_t nodes = stageNodes().size();
    report_.peakNodes = std::max(report_.peakNodes, nodes);
    if (nodes > options_.nodeLimit)
        return std::to_string(nodes) + " nodes on the stage, more than the limit of " +
               std::to_string(options_.nodeLimit);
    return "";
}

} // namespace stage::qa
