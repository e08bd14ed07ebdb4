#pragma once

#include <string>
#include <vector>

namespace shaadi {

// What a grown-up chooses in the grown-ups' corner, kept in the stored
// settings so that it holds from the next launch on. A choice never written
// is its default; a damaged one (stored with another type) is logged at
// launch and read as its default.
struct GrownUpsChoice {
    const char* key;
    const char* words; // as the corner names it
    bool fallback;
};

inline constexpr GrownUpsChoice kMusicChoice{"grownups_music", "Music", true};
inline constexpr GrownUpsChoice kSoundEffectsChoice{"grownups_sound_effects", "Sound effects",
                                                    true};
// The idle hints' own setting (guidance::kHintsSetting), which --hints and
// --no-hints already answer to.
inline constexpr GrownUpsChoice kHintsChoice{"hints", "Hints", true};
inline constexpr GrownUpsChoice kReducedMotionChoice{"grownups_reduced_motion", "Reduced motion",
                                                     false};
inline constexpr GrownUpsChoice kGrownUpsChoices[] = {kMusicChoice, kSoundEffectsChoice,
                                                      kHintsChoice, kReducedMotionChoice};

bool chosen(const GrownUpsChoice& choice);
// Stored and flushed at once, and in effect at once.
void choose(const GrownUpsChoice& choice, bool on);

// The volumes: the title screen's sound button (`Music`) on top of the
// corner's music and sound-effect choices.
void applySoundChoices();
// At launch: logs damaged choices, then sets the volumes.
void applyGrownUpsChoicesAtLaunch();

// The player's progress: the finished activities (their done badges) and
// the levels unlocked by a video.
std::vector<std::string> progressKeys();
// Start over: every progress key cleared (read as never written), flushed;
// the corner's choices stay.
void startOver();

} // namespace shaadi
