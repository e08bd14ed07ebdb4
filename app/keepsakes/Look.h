#pragma once

#include "render/Resample.h"
#include "services/Image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace shaadi::keepsakes {

// One kept creation: which activity made it, what was chosen there by the
// items' own names (the file stem of an item's thumbnail, never its page or
// slot, so a look survives a reordered panel) and what was written on it
// (the invitation's names, as typed), and its picture at the
// frame's pixels with a grid-sized copy made once when it is kept.
struct Look {
    std::string id;       // given by the store when kept
    int64_t keptAt = 0;   // seconds since 1970, for newest-first order
    std::string activity; // one of the kActivity names below
    std::map<std::string, std::string> chosen;
    stage::Image picture;
    stage::Image thumbnail;
};

inline constexpr const char* kBride = "dressup_bride";
inline constexpr const char* kGroom = "dressup_groom";
inline constexpr const char* kMehndiHand = "mehndi_hand";
inline constexpr const char* kMehndiFoot = "mehndi_foot";
inline constexpr const char* kHaldi = "haldi";
inline constexpr const char* kGajra = "gajra";
inline constexpr const char* kMandap = "mandap";
inline constexpr const char* kInvitation = "invitation";
inline constexpr const char* kSpaFace = "spa";

// What the player wrote on the invitation, kept beside its choices under
// these keys (a look without them, kept before there were names, is whole).
inline constexpr const char* kBrideNameKey = "bride_name";
inline constexpr const char* kGroomNameKey = "groom_name";
inline constexpr const char* kDateKey = "date";

// The grid picture's size in pixels (a 9:16 frame, as the lookbook's grid
// cell shows it).
inline constexpr int kThumbnailWidth = 108;
inline constexpr int kThumbnailHeight = 192;

// The grid picture of a frame: made smaller to the grid's pixels.
stage::Image thumbnailOf(const stage::Image& picture);
// The same, made a band of rows at a time (the picture held until taken).
std::unique_ptr<stage::AreaShrink> startThumbnail(const stage::Image& picture);

} // namespace shaadi::keepsakes
