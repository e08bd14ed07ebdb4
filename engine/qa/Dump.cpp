/*
 * Takes a JSON snapshot of the running game for QA: the node tree, settings, sound, keyboard,
 * opened URLs and whatever the Registry supplies. The dump function gathers it from the Harness,
 * while the tree comes from the Director's running scene by a recursive walk.
 */
#include "qa/Dump.h"

#include "actions/ActionManager.h"
#include "qa/Harness.h"
#include "qa/Registry.h"
#include "runtime/Director.h"
#include "runtime/Transition.h"
#include "scene/Label.h"
#include "services/Audio.h"
#include "services/Settings.h"
#include "services/System.h"

namespace stage::qa {
namespace {

using nlohmann::json;

json nodeJson(Node* node) {
    json j;
    j["type"] = node->typeName();
    j["name"] = node->name();
    auto* sprite = dynamic_cast<Sprite*>(node);
    // Every node has an image entry, empty when it is not a sprite, whereas text appears for
    // labels alone.
    j["image"] = sprite ? sprite->imageName() : "";
    if (auto* label = dynamic_cast<Label*>(node))
        j["text"] = label->string();
    j["tag"] = node->tag();
    j["pos"] = {node->position().x, node->position().y};
    j["scale"] = {node->scaleX(), node->scaleY()};
    j["rotation"] = node->rotation();
    j["opacity"] = node->opacity();
    j["visible"] = node->isVisible();
    j["z"] = node->localZOrder();
    j["gz"] = node->globalZOrder();
    const Rect box = Harness::worldBox(node);
    j["world_box"] = {box.origin.x, box.origin.y, box.size.width, box.size.height};
    j["actions"] = node->numberOfRunningActions();
    // Starting from an explicit array makes a node without children give [] rather than null.
    json kids = json::array();
    for (auto& c : node->children())
        kids.push_back(nodeJson(c.get()));
    j["children"] = kids;
    return j;
}

json treeJson() {
    Scene* s = Director::instance().runningScene();
    // With no scene running, the tree is JSON null.
    if (!s)
        return nullptr;
    json j = nodeJson(s);
    if (auto* fade = dynamic_cast<TransitionFade*>(s)) {
        // A fade shows both scenes; they hang below it in the dump.
        for (Scene* part : {fade->outgoing(), fade->incoming()})
            if (part)
                j["children"].push_back(nodeJson(part));
    }
    return j;
}

json settingsJson(Settings& settings) {
    json j = json::object();
    // The visit hands over each value in its own type, so numbers, flags and strings are not
    // flattened into text.
    for (auto& e : settings.entries())
        std::visit([&](auto v) { j[e.key] = v; }, e.value);
    return j;
}

json audioJson(const AudioState& a) {
    json effects = json::array();
    // A braced list whose items are all pairs starting with a string becomes a JSON object; other
    // lists, such as the keyboard field's four numbers, become arrays.
    for (auto& e : a.effectsPlayed)
        effects.push_back({{"id", e.id}, {"file", e.file}, {"loop", e.loop}});
    return {{"music", a.musicFile},
            {"playing", a.musicPlaying},
            {"paused", a.musicPaused},
            {"music_volume", a.musicVolume},
            {"effects_volume", a.effectsVolume},
            {"effects", effects},
            {"stopped", a.effectsStopped}};
}

// Whether a field holds the keyboard, and where it is (design points).
json keyboardJson(const Harness& h) {
    const std::optional<Rect> field = h.keyboardField();
    if (!field)
        return {{"shown", false}};
    return {{"shown", true},
            {"field", {field->origin.x, field->origin.y, field->size.width, field->size.height}}};
}

} // namespace

json dump(const Harness& h) {
    json j;
    j["time"] = h.time();
    j["scene"] = h.sceneName();
    j["transition"] = h.inTransition();
    j["tree"] = treeJson();
    j["settings"] = settingsJson(h.settings());
    json state = json::object();
    // The getters run now, at the time of the dump, and their values are nested under state, while
    // the sections below go at the top level.
    for (auto& [name, getter] : Registry::instance().state())
        state[name] = getter();
    j["state"] = state;
    j["audio"] = audioJson(h.audio().state());
    j["keyboard"] = keyboardJson(h);
    // A section named like an entry written above replaces it, but urls is written afterwards and
    // so wins over a section of that name.
    for (auto& [name, section] : Registry::instance().sections())
        j[name] = section();
    // An empty object stands in when no section supplied java, so readers find the key either way.
    if (!j.contains("java"))
        j["java"] = json::object();
    j["urls"] = h.system().openedURLs();
    return j;
}

} // namespace stage::qa
