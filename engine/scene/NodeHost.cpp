#include "scene/NodeHost.h"

#include "core/Log.h"

namespace stage {
namespace {

class NoHost final : public NodeHost {
public:
    void runAction(const RefPtr<Action>&, Node*, bool) override { dropped("an action"); }
    // Silent, unlike runAction: no action was kept, so stopping one is already done.
    void stopAction(Action*) override {}
    void stopAllActions(Node*) override {}
    void stopActionsByTag(Node*, int) override {}
    size_t runningActions(const Node*) const override { return 0; }

    void scheduleUpdate(Node*, bool) override { dropped("a per-frame update"); }
    void unscheduleUpdate(Node*) override {}
    void schedule(std::function<void(float)>, Node*, const std::string&, float, unsigned, float,
                  bool) override {
        dropped("a timer");
    }
    void unschedule(const Node*, const std::string&) override {}
    bool isScheduled(const Node*, const std::string&) const override { return false; }
    void unscheduleAll(Node*) override {}

    void resumeWork(Node*) override {}
    void pauseWork(Node*) override {}
    void forgetListenersOf(Node*) override {}

    Size visibleSize() const override { return kDefaultDesignSize; }
    Vec2 framePixelsPerPoint() const override { return {1, 1}; }

private:
    static void dropped(const char* what) {
        log("%s was given to a node with no runtime to run it: dropped", what);
    }
};

NoHost noHost;
// Not owned: setNodeHost only swaps the pointer, so a host has to be uninstalled before it is
// destroyed.
NodeHost* installed = nullptr;

} // namespace

NodeHost& nodeHost() {
    return installed ? *installed : noHost;
}

void setNodeHost(NodeHost* host) {
    installed = host;
}

} // namespace stage
