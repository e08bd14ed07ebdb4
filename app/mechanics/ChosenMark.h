#pragma once

#include "scene/Node.h"

namespace shaadi {

// What the player picked shows at once on the panel: a small mark on the
// chosen thumbnail or button (the mehndi design, the gajra style, the
// groom's worn items, the mandap's object and the card's tool in hand), and
// on no other of its panel. The mark is a child of what it marks, at its
// bottom left (a finished thing's tick stands at the top right), so it
// hides with it on a page out of view; it holds no listener and no screen
// tests it.
inline constexpr const char* kChosenMarkName = "chosenMark";

// Marks `node` / takes its mark off; marking twice adds nothing.
void markChosen(stage::Node* node);
void unmarkChosen(stage::Node* node);
// `node` carries the mark.
bool isMarkedChosen(stage::Node* node);

// Marks `chosen` and takes the mark off the others of `among`.
template <class Nodes> void markChosenAmong(stage::Node* chosen, const Nodes& among) {
    for (stage::Node* node : among)
        if (node != chosen)
            unmarkChosen(node);
    markChosen(chosen);
}

} // namespace shaadi
