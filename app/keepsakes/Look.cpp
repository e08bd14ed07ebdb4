#include "app/keepsakes/Look.h"

#include "render/Resample.h"

#include <algorithm>
#include <array>

namespace shaadi::keepsakes {
namespace {

bool knownActivity(const std::string& name) {
    static const std::array<const char*, 9> kKnown = {
        kBride, kGroom, kMehndiHand, kMehndiFoot, kHaldi, kGajra, kMandap, kInvitation, kSpaFace};
    return std::any_of(kKnown.begin(), kKnown.end(), [&](const char* k) { return name == k; });
}

} // namespace

nlohmann::json describe(const Look& look) {
    return {{"version", kDescriptionVersion},
            {"activity", look.activity},
            {"keptAt", look.keptAt},
            {"chosen", look.chosen}};
}

ReadDescription readDescription(const std::string& text) {
    ReadDescription read;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        read.error = "not a description (damaged?)";
        return read;
    }
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer()) {
        read.error = "no version";
        return read;
    }
    if (version->get<int64_t>() > kDescriptionVersion) {
        read.fromTheFuture = true;
        read.error = "written by a later version of the game";
        return read;
    }
    const auto activity = j.find("activity");
    const auto keptAt = j.find("keptAt");
    const auto chosen = j.find("chosen");
    if (activity == j.end() || !activity->is_string() || !knownActivity(*activity) ||
        keptAt == j.end() || !keptAt->is_number_integer() || chosen == j.end() ||
        !chosen->is_object()) {
        read.error = "a field is missing or of the wrong kind";
        return read;
    }
    Look look;
    look.activity = activity->get<std::string>();
    look.keptAt = keptAt->get<int64_t>();
    for (const auto& [key, value] : chosen->items()) {
        if (!value.is_string()) {
            read.error = "the choice '" + key + "' is not a name";
            return read;
        }
        look.chosen[key] = value.get<std::string>();
    }
    read.look = std::move(look);
    return read;
}

stage::Image thumbnailOf(const stage::Image& picture) {
    if (picture.empty())
        return {};
    return stage::resampleArea(picture, kThumbnailWidth, kThumbnailHeight);
}

} // namespace shaadi::keepsakes
