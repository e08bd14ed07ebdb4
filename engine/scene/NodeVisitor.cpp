/*
 * Supplies the default visits: each casts its node to the direct base class and dispatches again,
 * so a visitor overriding only visit(Node&) still receives all these types. A ColorLayer passes
 * through visit(Layer&) first; without the cast an overload would call itself endlessly.
 */
#include "scene/NodeVisitor.h"

#include "scene/Canvas.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressBar.h"
#include "scene/Sprite.h"
#include "scene/TransitionScene.h"

namespace stage {

void NodeVisitor::visit(Sprite& s) {
    visit(static_cast<Node&>(s));
}
void NodeVisitor::visit(Layer& l) {
    visit(static_cast<Node&>(l));
}
void NodeVisitor::visit(ColorLayer& c) {
    visit(static_cast<Layer&>(c));
}
void NodeVisitor::visit(Scene& s) {
    visit(static_cast<Node&>(s));
}
void NodeVisitor::visit(TransitionScene& t) {
    visit(static_cast<Scene&>(t));
}
void NodeVisitor::visit(ProgressBar& p) {
    visit(static_cast<Node&>(p));
}
void NodeVisitor::visit(Canvas& c) {
    visit(static_cast<Node&>(c));
}
void NodeVisitor::visit(ParticleSystem& p) {
    visit(static_cast<Node&>(p));
}
void NodeVisitor::visit(Label& l) {
    visit(static_cast<Node&>(l));
}

} // namespace stage
