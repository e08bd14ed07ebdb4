#pragma once

namespace stage {

class Node;
class Sprite;
class Layer;
class ColorLayer;
class Scene;
class TransitionScene;
class ProgressBar;
class Canvas;
class ParticleSystem;
class Label;

// Double dispatch on node types, so that the code that draws (or dumps)
// nodes lives apart from the nodes, which only describe. Each visit falls
// back to the more general type by default.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;
    virtual void visit(Node&) {}
    virtual void visit(Sprite& s);
    virtual void visit(Layer& l);
    virtual void visit(ColorLayer& c);
    virtual void visit(Scene& s);
    virtual void visit(TransitionScene& t);
    virtual void visit(ProgressBar& p);
    virtual void visit(Canvas& c);
    virtual void visit(ParticleSystem& p);
    virtual void visit(Label& l);
};

} // namespace stage
