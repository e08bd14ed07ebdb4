/*
 * Maps a class, method name and JNI signature to the JavaEntry that answers it, and turns a
 * recorded call into JSON for the dump.
 */
#include "platform/javaside/JavaCalls.h"

namespace shaadi::javaside {

nlohmann::json toJson(const JavaCall& call) {
    return {{"class", call.classPath},
            {"method", call.method},
            {"signature", call.signature},
            {"args", call.args}};
}

JavaEntry javaEntryOf(const std::string& classPath, const std::string& name,
                      const std::string& signature) {
    if (classPath == kAlertHelperClassPath)
        return name == "showNativeAlert" && signature == kShowNativeAlertSignature
                   ? JavaEntry::Alert
                   : JavaEntry::None;
    // Past this point the name alone decides, since each activity method shares the one class and
    // signature; showAd with another signature gives None.
    if (classPath != kActivityClassPath || signature != kVoidSignature)
        return JavaEntry::None;
    if (name == "showAd")
        return JavaEntry::ShowAd;
    if (name == "hideAd")
        return JavaEntry::HideAd;
    if (name == "displayInterstitial")
        return JavaEntry::Interstitial;
    if (name == "FullAd_FB_Charstboost")
        return JavaEntry::FullAdChartboost;
    if (name == "ShowRewardedVideo")
        return JavaEntry::RewardedVideo;
    return JavaEntry::None;
}

// Alert is left out so that dialogs still work when ads are off.
bool isAdEntry(JavaEntry entry) {
    return entry != JavaEntry::None && entry != JavaEntry::Alert;
}

} // namespace shaadi::javaside
