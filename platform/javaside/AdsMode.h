#pragma once

namespace shaadi::javaside {

// Who answers the game's ad calls where no ad network exists (--ads):
// Simulated shows pretend ads until they are closed, Instant finishes them
// at once, Off makes their methods not found (dialogs still work).
enum class AdsMode { Simulated, Instant, Off };

} // namespace shaadi::javaside
