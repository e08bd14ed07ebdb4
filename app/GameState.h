#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace shaadi {

// The game's cross-scene state: plain process-wide variables that screens
// hand on to one another, and the keys of the stored settings. Nothing here
// is saved; only the stored settings survive a restart.

extern bool Music;             // sound on (music and effects at volume 1)
extern bool choise_mhedi_View; // mehndi level: true the hand, false the foot
extern bool isIphone5;         // tall-screen layout flag, set at launch
extern int32_t i5_Height;      // extra height of tall-screen layouts, set at launch
extern bool isPopupTap;        // last answer of the exit dialog: true after "YES"
extern bool ismainscreen;      // the level select was entered from the title screen
extern bool VedioADShow;       // the Java side reported a finished rewarded video
extern int32_t Dressup_boy;    // the groom's saved dress, necklace and sehra
extern int32_t Neckless_boy;
extern int32_t Shafa_boy;

// The bride's look: the 1-based item chosen in each category, -1 for none.
extern int32_t Dress_M;
extern int32_t Nose_Ring;
extern int32_t Eye_Ring;
extern int32_t Blush;
extern int32_t Eye_Sahdow;
extern int32_t eye_ball;
extern int32_t Eye_Lash;
extern int32_t lips_stick;
extern int32_t Neck_Less;
extern int32_t Tikoo;
extern int32_t Hair;

// File-name prefixes of the dress-up thumbnails (a number and ".png" follow).
extern const std::array<std::string, 3> str;      // the groom's categories
extern const std::array<std::string, 6> strThumb; // the bride's categories

// Stored-settings keys shared with the Java side.
inline constexpr const char* kPosterNo = "PosterNo";
inline constexpr const char* kAdScaleRatio = "AdScaleRatio";
inline constexpr const char* kIsAdLoaded = "isAdLoaded";
inline constexpr const char* kIsVideoClosed = "isVideoClosed";
// "isVideoAdShow%d" for level n (1 to 8): unlocked by a rewarded video.
std::string videoUnlockKey(int level);

// Every shared variable back to its value at process start (a restart in
// tests is a new process as far as the game can tell).
void resetSharedStateToProcessStart();

// The launch values, each in its place among the launch steps: the
// tall-screen layout, then (after the view is set up) the bride's look cleared.
void applyTallScreenLayout();
void clearBrideLook();

// A shared variable by name, for tools that show the game's state (the
// desktop program puts them in its QA dump); the game itself needs no names.
struct SharedVariable {
    const char* name;
    std::variant<bool*, int32_t*> value;
};
const std::vector<SharedVariable>& sharedVariables();

} // namespace shaadi
