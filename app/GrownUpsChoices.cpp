/*
 * Reads and writes the yes-or-no choices and the progress flags in the stored settings, and turns
 * the sound choices into volumes. Launch and every later choice end in the same applySoundChoices,
 * so the volumes follow from the settings and `Music` alone and have no state of their own here.
 */
#include "app/GrownUpsChoices.h"

#include "app/GameState.h"
#include "app/guidance/Progress.h"
#include "core/Log.h"
#include "services/Audio.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <algorithm>
#include <variant>

namespace shaadi {
namespace {

stage::Settings* settings() {
    return stage::services().settings;
}

// Stored, but not as the yes-or-no it must be.
bool isDamaged(const GrownUpsChoice& choice) {
    // Looks at the raw entries because getBool with a fallback would not tell a damaged value from
    // a missing one.
    const auto entries = settings()->entries();
    return std::any_of(entries.begin(), entries.end(), [&](const stage::Settings::Entry& e) {
        return e.key == choice.key && !std::holds_alternative<bool>(e.value);
    });
}

// startOver clears the done badges of these activities; one left out of the list would keep its
// badge.
constexpr const guidance::Activity* kActivities[] = {
    &guidance::kSpa,          &guidance::kMehndiHand,   &guidance::kMehndiFoot, &guidance::kHaldi,
    &guidance::kDressupBride, &guidance::kDressupGroom, &guidance::kRings,      &guidance::kGajra,
    &guidance::kMandap,       &guidance::kInvitation};
constexpr int kLevels = 8;

} // namespace

bool chosen(const GrownUpsChoice& choice) {
    return settings()->getBool(choice.key, choice.fallback);
}

void choose(const GrownUpsChoice& choice, bool on) {
    settings()->setBool(choice.key, on);
    settings()->flush();
    // Runs for any choice, not just the sound ones; for the others it sets the same volumes again.
    applySoundChoices();
}

void applySoundChoices() {
    stage::Audio* audio = stage::services().audio;
    // Both switches must be on. With `Music` on and just kMusicChoice off, music gets 0 and
    // effects 1; with `Music` off both get 0.
    audio->setMusicVolume(Music && chosen(kMusicChoice) ? 1.0f : 0.0f);
    audio->setEffectsVolume(Music && chosen(kSoundEffectsChoice) ? 1.0f : 0.0f);
}

void applyGrownUpsChoicesAtLaunch() {
    for (const GrownUpsChoice& choice : kGrownUpsChoices)
        if (isDamaged(choice))
            stage::log("grown-ups' corner: the stored '%s' is not on or off; it is %s, its default",
                       choice.key, choice.fallback ? "on" : "off");
    applySoundChoices();
}

std::vector<std::string> progressKeys() {
    std::vector<std::string> keys;
    for (const guidance::Activity* activity : kActivities)
        keys.emplace_back(activity->doneKey);
    for (int level = 1; level <= kLevels; ++level)
        keys.push_back(videoUnlockKey(level));
    return keys;
}

void startOver() {
    // Writes false instead of removing the keys, and flushes once after the whole list.
    for (const std::string& key : progressKeys())
        settings()->setBool(key, false);
    settings()->flush();
}

} // namespace shaadi
