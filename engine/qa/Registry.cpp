/*
 * Looks up the commands and checks that the game has put into maps on one shared instance.
 */
#include "qa/Registry.h"

namespace stage::qa {

Registry& Registry::instance() {
    static Registry r;
    return r;
}

// The pointer leads into the map, so it must not be used after clear().
const Registry::Command* Registry::command(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::string Registry::check(const std::string& name, const std::vector<std::string>& args) const {
    auto it = checks_.find(name);
    // Calling an empty std::function throws, so a command added without a check passes here.
    return it == checks_.end() || !it->second ? std::string() : it->second(args);
}

void Registry::clear() {
    state_.clear();
    sections_.clear();
    commands_.clear();
    checks_.clear();
    sceneClasses_.clear();
}

} // namespace stage::qa
