#pragma once

#include "app/keepsakes/Look.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace shaadi::keepsakes {

// A look kept, or why not (in words a parent can read on the screen).
struct KeepResult {
    std::string id;
    std::string error;
    bool kept() const { return error.empty(); }
};

// Where kept looks live. The game reaches the one the platform installs
// (the desktop's folder of files, the browser's storage); until then, and in
// tests that install none, looks live in memory for the process.
class LookStore {
public:
    virtual ~LookStore() = default;

    // The kept looks, newest first, with their grid pictures but without
    // their full pictures (those are read when one is opened).
    virtual std::vector<Look> looks() = 0;
    // How many looks are kept (and in flight), without waiting for any.
    virtual size_t count() = 0;
    // A kept look's full picture; empty when it cannot be read.
    virtual stage::Image picture(const std::string& id) = 0;
    // Keeps the look under a new id, its pictures encoded and written off
    // the game's thread; `done` runs on the game's thread at a later frame.
    // A full lookbook refuses: the game asks first which look to let go.
    using Done = std::function<void(const KeepResult&)>;
    virtual void keep(Look look, Done done) = 0;
    virtual void remove(const std::string& id) = 0;
    // Returns once every keep and removal asked for is on disk (or failed):
    // for scripts, tests and the end of the run.
    virtual void finishWriting() = 0;
};

inline constexpr size_t kMostLooks = 60;
inline constexpr const char* kLookbookFull = "The lookbook is full: let one look go first.";

LookStore& lookStore();
// The platform's store; null puts the in-memory one back.
void installLookStore(LookStore* store);

// The looks of the process only: the store when no platform installed one.
class MemoryLookStore : public LookStore {
public:
    std::vector<Look> looks() override;
    size_t count() override { return looks_.size(); }
    stage::Image picture(const std::string& id) override;
    void keep(Look look, Done done) override;
    void remove(const std::string& id) override;
    void finishWriting() override {}

private:
    std::vector<Look> looks_; // newest first
    int counter_ = 0;
};

// A new look's id, unique within one store: the time it was kept and a count.
std::string newLookId(int64_t keptAt, int counter);

} // namespace shaadi::keepsakes
