#pragma once

#include "app/keepsakes/Look.h"
#include "scene/Sprite.h"
#include "scenes/keepsakes/Keeping.h"

namespace shaadi {
class Dress_up_boy;
class GajaraView;
class MandapDecoration;
class Invitationview;
} // namespace shaadi

namespace shaadi::keepsakes {

// What each creation screen keeps, and how a kept look is put on again:
// through the screens' own state (the shared choices, or what a tap on a
// panel item does), so each screen behaves as it always does.

// The bride's six categories, from the shared choices ("dress":
// "Dressp_Dress_thumb_3"; a category with nothing worn is left out).
Keepable brideLook();
// The groom's three, from what his layers show.
Keepable groomLook(const Dress_up_boy& screen);
// The gajra worn, the mandap's five objects, the invitation's four tools,
// each by the name of the picture it shows ("card": "IV_CardUse_4").
Keepable gajraLook(const GajaraView& screen);
Keepable mandapLook(const MandapDecoration& screen);
Keepable invitationLook(const Invitationview& screen);
// A screen whose look is its picture alone (a painted limb, the face).
Keepable pictureOnly(const char* activity);

// The bride's shared choices set from the look (a name the game no longer
// has leaves its category bare, with a log line).
void wearBride(const Look& look);
// Puts each of the look's items on the groom, as a tap on it would.
void wearGroom(Dress_up_boy& screen, const Look& look);
// The gajra put on; each object or tool shown in its kept design, as its
// button's taps would show it.
void wearGajra(GajaraView& screen, const Look& look);
void wearMandap(MandapDecoration& screen, const Look& look);
void wearInvitation(Invitationview& screen, const Look& look);

// The kept look's activity opened with the look put on; for a look that is
// its picture alone, the picture over the screen as it was kept, painting
// starting afresh beneath. False when the look's activity cannot be worn.
bool wearAgain(const Look& look);
inline constexpr const char* kWornPictureName = "wornPicture";
inline constexpr double kWornPictureSeconds = 2.0;

} // namespace shaadi::keepsakes
