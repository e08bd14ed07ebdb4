/*
 * Carries calls between the game and its Java side in both directions. Outgoing calls look up a
 * static method through the installed JavaSide, call it and drop the handle; a failed lookup ends
 * the call quietly. Incoming calls are queued on the main thread, where they set shared state or
 * answer a dialog. Dialogs meet their answers in one table, keyed by the id the Java side returned
 * when it showed them.
 */
#include "app/Bridge.h"

#include "app/GameState.h"
#include "app/JavaSide.h"
#include "runtime/Director.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <unordered_map>

namespace shaadi {

namespace {
// Not owned: whoever installs it keeps it alive while it is set, and passes null to setJavaSide
// before destroying it.
JavaSide* currentJavaSide = nullptr;
} // namespace

void setJavaSide(JavaSide* side) {
    currentJavaSide = side;
}
JavaSide* javaSide() {
    return currentJavaSide;
}

namespace {

std::unique_ptr<shaadi::JavaMethod> findMethod(const char* classPath, const char* name,
                                               const char* signature) {
    shaadi::JavaSide* side = shaadi::javaSide();
    return side ? side->findStaticMethod(classPath, name, signature) : nullptr;
}

void callActivity(const char* name) {
    if (auto method = findMethod(shaadi::kActivityClassPath, name, shaadi::kVoidSignature))
        method->call({});
}

struct AlertEntry {
    int32_t tag = 0;
    NativeAlert::Callback callback;
};

// The table has no lock; alertDidDismiss queues its work so that answers reach it on the main
// thread.
std::unordered_map<std::string, AlertEntry>& alertCallbacks() {
    static std::unordered_map<std::string, AlertEntry> table;
    return table;
}

// The raw index must not be cast: -1 means confirm here, while the enum's own -1 is BUTTON_CANCEL.
// Index -2 becomes cancel, and 0 or -3 becomes BUTTON_OTHER.
NativeAlert::ButtonType buttonTypeOf(int buttonIndex) {
    switch (buttonIndex) {
    case -1:
        return NativeAlert::BUTTON_CONFIRM;
    case -2:
        return NativeAlert::BUTTON_CANCEL;
    default:
        return NativeAlert::BUTTON_OTHER;
    }
}

stage::Settings* settings() {
    return stage::services().settings;
}

} // namespace

void CommonClass::showAd() {
    callActivity("showAd");
}
void CommonClass::hideAd() {
    callActivity("hideAd");
}
void CommonClass::FullAd() {
    callActivity("displayInterstitial");
}
void CommonClass::FullAd_FB_Charstboost() {
    callActivity("FullAd_FB_Charstboost");
}

void CommonClass::ShowRewardedVideo() {
    // The Java side watches this flag while the video is open.
    settings()->setBool(shaadi::kIsVideoClosed, false);
    // Flushed before the call, so that a Java reader of the stored value does not meet the one
    // left by the previous video.
    settings()->flush();
    callActivity("ShowRewardedVideo");
}

void NativeAlert::showWithCallback(const std::string& title, const std::string& message,
                                   const std::string& cancelText, const std::string& confirmText,
                                   const std::string& otherText, int32_t tag, Callback callback) {
    auto method = findMethod(shaadi::kAlertHelperClassPath, "showNativeAlert",
                             shaadi::kShowNativeAlertSignature);
    if (!method)
        return;
    const std::string alertId = method->call({title, message, cancelText, confirmText, otherText});
    method.reset();
    // A dialog without a callback is shown but not entered here, so pendingCount leaves it out and
    // its answer does not even change isPopupTap.
    if (callback)
        alertCallbacks()[alertId] = AlertEntry{tag, std::move(callback)};
}

void NativeAlert::dismissed(const std::string& alertId, int buttonIndex) {
    auto& table = alertCallbacks();
    auto it = table.find(alertId);
    if (it == table.end())
        return; // not ours, or answered already
    // Copied: the callback may show a new dialog and so change the table.
    const AlertEntry entry = it->second;
    const ButtonType button = buttonTypeOf(buttonIndex);
    // Set before the callback, which may read it; BUTTON_OTHER leaves the previous answer
    // standing.
    if (button == BUTTON_CONFIRM)
        isPopupTap = true;
    else if (button == BUTTON_CANCEL)
        isPopupTap = false;
    entry.callback(entry.tag, button);
    // Erased by key, since inserts during the callback may rehash the table and invalidate the
    // iterator. Until here isPending still reports this dialog.
    table.erase(alertId);
}

size_t NativeAlert::pendingCount() {
    return alertCallbacks().size();
}
bool NativeAlert::isPending(const std::string& alertId) {
    return alertCallbacks().count(alertId) != 0;
}
void NativeAlert::clearCallbacks() {
    alertCallbacks().clear();
}

void VideoDone() {
    stage::Director::instance().runOnMainThread([] { VedioADShow = true; });
}

void ScaleMyView(bool loaded) {
    stage::Director::instance().runOnMainThread([loaded] {
        if (!loaded)
            return;
        settings()->setBool(shaadi::kIsAdLoaded, true);
    });
}

void alertDidDismiss(const std::string& alertId, int buttonIndex) {
    stage::Director::instance().runOnMainThread(
        [alertId, buttonIndex] { NativeAlert::dismissed(alertId, buttonIndex); });
}

} // namespace shaadi
