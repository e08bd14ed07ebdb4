#pragma once

#include "qa/Monkey.h"

#include <cstdint>
#include <string>

namespace stage::qa {
class Harness;
}

namespace shaadi::desktop {

// What random play needs to know of the desktop game: the stand-in's
// answers (never the exit dialog's yes, which would end the run), the yes
// button it must not touch, and the lines the game logs in normal play.
stage::qa::MonkeyOptions randomPlayOptions(uint64_t events, uint32_t seed);

// The process's resident size now, in MB (what random play reports as it goes).
double residentMegabytes();

// The heap in use and the blocks mapped apart (glibc), as " (heap in use
// N MB, mapped blocks N MB)", to tell live memory from what the allocator
// holds; empty elsewhere.
std::string heapFigures();

// `shaadi --monkey N`: plays, prints the report on standard output and
// returns the exit code (0, or 3 when a check failed).
int playRandomly(stage::qa::Harness& harness, uint64_t events, uint32_t seed);

} // namespace shaadi::desktop
