/*
 * Keeps the one gate pointer and runs a guarded action through that gate or, with none set,
 * straight away.
 */
#include "app/GrownUps.h"

#include "services/Services.h"
#include "services/System.h"

namespace shaadi {
namespace {

GrownUpsGate* gGate = nullptr;

} // namespace

void setGrownUpsGate(GrownUpsGate* gate) {
    gGate = gate;
}

GrownUpsGate* grownUpsGate() {
    return gGate;
}

void askGrownUps(GrownUpsPurpose purpose, std::function<void()> passed) {
    if (gGate)
        gGate->ask(purpose, std::move(passed));
    else if (passed)
        passed();
}

void openLinkForGrownUps(const std::string& url) {
    // The address is captured by value because the gate may call back after this function has
    // returned.
    askGrownUps(GrownUpsPurpose::LeaveGame, [url] { stage::services().system->openURL(url); });
}

} // namespace shaadi
