#pragma once

namespace shaadi::javaside {

// Who answers the game's ad calls where no ad network exists (--ads).
// Family, a player's default: no banner drawn, no full-screen ad, a
// rewarded video watched at once, and a grown-up asked before a link leaves
// the game. Simulated shows pretend ads until they are closed (the QA runs'
// default), Instant finishes them at once, Off makes their methods not
// found (dialogs still work). Whatever answers, the game makes the same
// calls in the same order.
enum class AdsMode { Family, Simulated, Instant, Off };

} // namespace shaadi::javaside
