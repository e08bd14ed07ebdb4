#pragma once

namespace shaadi {

// Reduced motion, the grown-ups' corner's choice, for every screen at once:
// while it is on, each action a screen runs is calmed before it runs.
//  - Endless swinging, pulsing and turning (a repeat for ever of moves,
//    scalings and turns) does not run: the node keeps its pose.
//  - A bouncy flight (an eased move) becomes a fade of the same length: a
//    node flying in from the edge fades in where it lands; one leaving
//    fades out where it is, then stands where it would have landed.
// Timings, call-backs and where everything ends are unchanged, so the rules
// of every screen stay as they are. Plain moves (a tool going back to its
// panel, a finger's drag) are left alone. The choice counts from the next
// action run: a screen built after it is changed shows it whole.
void installReducedMotion();

} // namespace shaadi
