#include "render/NodeVisitor.h"

#include "runtime/Transition.h"
#include "scene/Sprite.h"

namespace stage {

void NodeVisitor::visit(Sprite& s) { visit(static_cast<Node&>(s)); }
void NodeVisitor::visit(Layer& l) { visit(static_cast<Node&>(l)); }
void NodeVisitor::visit(ColorLayer& c) { visit(static_cast<Layer&>(c)); }
void NodeVisitor::visit(Scene& s) { visit(static_cast<Node&>(s)); }
void NodeVisitor::visit(TransitionFade& t) { visit(static_cast<Scene&>(t)); }
// The media node types (their headers come with the media code) fall back
// to nothing until a visitor handles them.
void NodeVisitor::visit(ProgressBar&) {}
void NodeVisitor::visit(Canvas&) {}
void NodeVisitor::visit(ParticleSystem&) {}
void NodeVisitor::visit(Label&) {}

} // namespace stage
