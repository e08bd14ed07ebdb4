/*
 * Holds the one registry of the process; looking up an unknown command gives null, and clear
 * empties its three collections.
 */
#include "testing/Registry.h"

namespace stage::testing {

Registry& Registry::instance() {
    static Registry r;
    return r;
}

const Registry::Command* Registry::command(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

void Registry::clear() {
    state_.clear();
    sections_.clear();
    commands_.clear();
}

} // namespace stage::testing
