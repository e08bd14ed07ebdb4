#pragma once

#include "app/JavaSide.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace shaadi::javaside {

// One call the game made to the Java side.
struct JavaCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<std::string> args;
};

nlohmann::json toJson(const JavaCall& call);

// A static method answered by a function of the stand-ins.
class FunctionMethod : public JavaMethod {
public:
    using Body = std::function<std::string(const std::vector<std::string>&)>;
    explicit FunctionMethod(Body body) : body_(std::move(body)) {}
    std::string call(const std::vector<std::string>& args) override { return body_(args); }

private:
    Body body_;
};

// The static methods the game looks up, by class, name and signature.
enum class JavaEntry { None, ShowAd, HideAd, Interstitial, FullAdChartboost, RewardedVideo, Alert };
JavaEntry javaEntryOf(const std::string& classPath, const std::string& name,
                      const std::string& signature);
bool isAdEntry(JavaEntry entry);

// The index the alert helper reports for a dialog's buttons (the platform's
// dialog convention) and for a dismissal without a button.
inline constexpr int kPositiveButton = -1; // the fourth text
inline constexpr int kNegativeButton = -2; // the third text
inline constexpr int kNeutralButton = -3;  // the fifth text, or a dismissal

} // namespace shaadi::javaside
