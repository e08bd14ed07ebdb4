#pragma once

#include "platform/javaside/JavaCalls.h"

#include <set>

namespace shaadi::javaside {

// The Java side of the game's tests: answers every method the game uses,
// records each call in order, shows nothing, is not modal and asks no
// grown-up (every question of the game passes at once). A test plays
// the Java side's part through it: a finished video, the answer to a dialog.
class RecordingJava : public JavaSide {
public:
    RecordingJava();
    ~RecordingJava() override;

    std::unique_ptr<JavaMethod> findStaticMethod(const std::string& classPath,
                                                 const std::string& name,
                                                 const std::string& signature) override;

    // Lookups of this method fail from now on (all of them with "*").
    void makeMissing(const std::string& name) { missing_.insert(name); }

    const std::vector<JavaCall>& calls() const { return calls_; }
    std::vector<std::string> methodsCalled() const;
    // The dialogs shown, by id, in order.
    const std::vector<std::string>& alertIds() const { return alertIds_; }

    // The Java side's reports, through the game's entry points.
    void finishVideo() const;
    void answer(const std::string& alertId, int buttonIndex) const;

private:
    std::string record(JavaCall call);

    std::vector<JavaCall> calls_;
    std::vector<std::string> alertIds_;
    std::set<std::string> missing_;
};

} // namespace shaadi::javaside
