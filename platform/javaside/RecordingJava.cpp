/*
 * Stands in for the Java side by logging: the constructor installs the object, each lookup yields
 * a method that carries its own path, name and signature, and calling that method appends to one
 * shared list of calls.
 */
#include "platform/javaside/RecordingJava.h"

#include "app/Bridge.h"
#include "app/GrownUps.h"

namespace shaadi::javaside {

// No grown-ups' gate: a test that wants one makes the stand-in, which
// installs its own.
RecordingJava::RecordingJava() {
    setJavaSide(this);
    setGrownUpsGate(nullptr);
}

RecordingJava::~RecordingJava() {
    // A side installed since then stays in place.
    if (javaSide() == this)
        setJavaSide(nullptr);
}

std::unique_ptr<JavaMethod> RecordingJava::findStaticMethod(const std::string& classPath,
                                                            const std::string& name,
                                                            const std::string& signature) {
    // Checked at lookup only: a method handed out before makeMissing keeps working.
    if (missing_.count(name) || missing_.count("*") ||
        javaEntryOf(classPath, name, signature) == JavaEntry::None)
        return nullptr;
    // The method holds a bare pointer to this recorder and must not be called after it is gone.
    return std::make_unique<FunctionMethod>(
        [this, call = JavaCall{classPath, name, signature, {}}](const std::vector<std::string>& a) {
            // Copied for each call, so arguments of one call don't leak into the next.
            JavaCall made = call;
            made.args = a;
            return record(std::move(made));
        });
}

std::string RecordingJava::record(JavaCall call) {
    // Read before the move below empties the call.
    const bool alert = call.method == "showNativeAlert";
    calls_.push_back(std::move(call));
    if (!alert)
        return "";
    // Ids count from one: with no alerts yet the size is 0, giving "alert-1", then "alert-2".
    alertIds_.push_back("alert-" + std::to_string(alertIds_.size() + 1));
    return alertIds_.back();
}

std::vector<std::string> RecordingJava::methodsCalled() const {
    std::vector<std::string> names;
    for (const JavaCall& c : calls_)
        names.push_back(c.method);
    return names;
}

void RecordingJava::finishVideo() const {
    VideoDone();
}

void RecordingJava::answer(const std::string& alertId, int buttonIndex) const {
    alertDidDismiss(alertId, buttonIndex);
}

} // namespace shaadi::javaside
