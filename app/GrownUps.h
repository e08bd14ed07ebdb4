#pragma once

#include <functional>
#include <string>

namespace shaadi {

// What a grown-up is asked before: a page that leaves the game (a store
// link, and anything later that opens a page or shares), something the
// child made taken out of the game (a kept look saved as a picture), or the
// grown-ups' corner.
enum class GrownUpsPurpose { LeaveGame, TakeOut, Corner };

// The platform's grown-ups' gate: a task a child cannot pass by chance. The
// game asks and goes on only when a grown-up has passed; a cancel leaves
// the game as it was and calls nothing. Whether a purpose needs the task at
// all is the platform's answer (pretend ads open links at once, as before).
class GrownUpsGate {
public:
    virtual ~GrownUpsGate() = default;
    virtual void ask(GrownUpsPurpose purpose, std::function<void()> passed) = 0;
};

// The gate in use (not owned). None (the tests' recording Java side): every
// question passes at once.
void setGrownUpsGate(GrownUpsGate* gate);
GrownUpsGate* grownUpsGate();
void askGrownUps(GrownUpsPurpose purpose, std::function<void()> passed);

// Opens a page outside the game in the browser or store, once the gate has
// let it through.
void openLinkForGrownUps(const std::string& url);

} // namespace shaadi
