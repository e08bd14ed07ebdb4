#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace shaadi {

// Calls into the app's Java activity: the banner, full-screen ads and the
// rewarded video. A method the Java side does not have makes its call do
// nothing.
class CommonClass {
public:
    static void showAd();
    static void hideAd();
    static void FullAd();
    static void FullAd_FB_Charstboost();
    static void ShowRewardedVideo();
};

// The native alert dialog of the Java side, answered through a callback.
class NativeAlert {
public:
    enum ButtonType : int {
        BUTTON_CANCEL = -1, // the third text ("NO")
        BUTTON_OTHER = 0,   // any other answer, a dismissal included
        BUTTON_CONFIRM = 1, // the fourth text ("YES")
    };
    using Callback = std::function<void(int tag, ButtonType button)>;

    static void showWithCallback(const std::string& title, const std::string& message,
                                 const std::string& cancelText, const std::string& confirmText,
                                 const std::string& otherText, int32_t tag, Callback callback);

    // The answer of dialog `alertId`: what alertDidDismiss does on the main thread.
    static void dismissed(const std::string& alertId, int buttonIndex);
    // Dialogs shown with a callback and not answered yet.
    static size_t pendingCount();
    static bool isPending(const std::string& alertId);
    static void clearCallbacks();
};

// Native entry points the Java side calls, from any thread: each puts its
// work on the game's main thread itself (callers must not queue again).
void VideoDone();
void ScaleMyView(bool loaded);
void alertDidDismiss(const std::string& alertId, int buttonIndex);

} // namespace shaadi
