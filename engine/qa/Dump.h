#pragma once

#include <nlohmann/json.hpp>

namespace stage::qa {

class Harness;

// The QA dump: time, scene, transition, tree, settings, state, audio, the
// registered sections (java) and the URLs opened.
nlohmann::json dump(const Harness& harness);

} // namespace stage::qa
