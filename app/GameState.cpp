/*
 * Holds the variables that screens share and the tables that let code treat them as groups. The
 * tables pair each name with the variable's address, so resets and tools work on the live values.
 * The bride's look starts at 0, goes to -1 when launch clears it, and then takes what the screens
 * choose.
 */
#include "app/GameState.h"

#include "app/Bridge.h"

#include <cstdio>

namespace shaadi {

bool Music = true;
bool choise_mhedi_View = true;
bool isIphone5 = false;
int32_t i5_Height = 0;
bool isPopupTap = false;
bool ismainscreen = false;
bool VedioADShow = false;
int32_t Dressup_boy = 0;
int32_t Neckless_boy = 0;
int32_t Shafa_boy = 0;

int32_t Dress_M = 0;
int32_t Nose_Ring = 0;
int32_t Eye_Ring = 0;
int32_t Blush = 0;
int32_t Eye_Sahdow = 0;
int32_t eye_ball = 0;
int32_t Eye_Lash = 0;
int32_t lips_stick = 0;
int32_t Neck_Less = 0;
int32_t Tikoo = 0;
int32_t Hair = 0;

const std::array<std::string, 3> str = {"Boy_Dress_Thmub_", "Boy_Necklace_Thmub_",
                                        "Boy_Sehra_Thmub_"};
const std::array<std::string, 6> strThumb = {"Dressp_Bindi_thumb_",    "Dressp_Dress_thumb_",
                                             "Dressp_Earring_thumb_",  "Dressp_Hair_thumb_",
                                             "Dressp_Nexklace_thumb_", "Dressp_NoseRing_thumb_"};

namespace {

struct BoolVar {
    const char* name;
    bool* value;
};
struct IntVar {
    const char* name;
    int32_t* value;
};

constexpr BoolVar kBools[] = {
    {"Music", &Music},
    {"choise_mhedi_View", &choise_mhedi_View},
    {"isIphone5", &isIphone5},
    {"isPopupTap", &isPopupTap},
    {"ismainscreen", &ismainscreen},
    {"VedioADShow", &VedioADShow},
};

// A category listed here is covered by the reset, the launch clearing and the named list at once.
// The other two tables feed only sharedVariables, so a variable added there needs its own line in
// resetSharedStateToProcessStart.
constexpr IntVar kBrideLook[] = {
    {"Dress_M", &Dress_M},
    {"Nose_Ring", &Nose_Ring},
    {"Eye_Ring", &Eye_Ring},
    {"Blush", &Blush},
    {"Eye_Sahdow", &Eye_Sahdow},
    {"eye_ball", &eye_ball},
    {"Eye_Lash", &Eye_Lash},
    {"lips_stick", &lips_stick},
    {"Neck_Less", &Neck_Less},
    {"Tikoo", &Tikoo},
    {"Hair", &Hair},
};

constexpr IntVar kOtherInts[] = {
    {"i5_Height", &i5_Height},
    {"Dressup_boy", &Dressup_boy},
    {"Neckless_boy", &Neckless_boy},
    {"Shafa_boy", &Shafa_boy},
};

} // namespace

std::string videoUnlockKey(int level) {
    // Level 3 gives "isVideoAdShow3". The prefix takes 13 characters and an int at most 11, so any
    // level fits with its ending zero.
    char key[32];
    std::snprintf(key, sizeof key, "isVideoAdShow%d", level);
    return key;
}

void resetSharedStateToProcessStart() {
    Music = true;
    choise_mhedi_View = true;
    isIphone5 = false;
    i5_Height = 0;
    isPopupTap = false;
    ismainscreen = false;
    VedioADShow = false;
    Dressup_boy = Neckless_boy = Shafa_boy = 0;
    // Zero, not the -1 of clearBrideLook: this is the state before launch, and didFinishLaunching
    // sets -1 again.
    for (const IntVar& v : kBrideLook)
        *v.value = 0;
    // A late answer to a dialog from before the restart then finds no entry and is ignored.
    NativeAlert::clearCallbacks();
}

void applyTallScreenLayout() {
    isIphone5 = true;
    i5_Height = 120;
}

void clearBrideLook() {
    for (const IntVar& v : kBrideLook)
        *v.value = -1;
}

const std::vector<SharedVariable>& sharedVariables() {
    // Built once, on first use; the entries point at globals, so the list never needs refreshing.
    static const std::vector<SharedVariable> all = [] {
        std::vector<SharedVariable> v;
        for (const BoolVar& b : kBools)
            v.push_back({b.name, b.value});
        for (const IntVar& i : kBrideLook)
            v.push_back({i.name, i.value});
        for (const IntVar& i : kOtherInts)
            v.push_back({i.name, i.value});
        return v;
    }();
    return all;
}

} // namespace shaadi
