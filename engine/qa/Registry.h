#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace stage::qa {

// Registration points that the game fills: its shared variables (the dump's
// `state` and `expect-state`), extra dump sections (`java`), extra script
// commands (`java ...`) and the class names of its screens (random play
// checks that one of them is running). The testing library knows nothing of
// them beforehand.
class Registry {
public:
    using StateGetter = std::function<nlohmann::json()>;
    using Section = std::function<nlohmann::json()>;
    // Returns an empty string on success, else the error message.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    // Whether a command's words make sense, judged when the script is read
    // (before any line runs): an empty string, else the error message.
    using Check = std::function<std::string(const std::vector<std::string>& args)>;

    static Registry& instance();

    void addState(const std::string& name, StateGetter getter) { state_[name] = std::move(getter); }
    void addSection(const std::string& name, Section s) { sections_[name] = std::move(s); }
    void addCommand(const std::string& name, Command c, Check check = {}) {
        commands_[name] = std::move(c);
        checks_[name] = std::move(check);
    }

    void addSceneClass(const std::string& className) { sceneClasses_.insert(className); }

    const std::map<std::string, StateGetter>& state() const { return state_; }
    const std::set<std::string>& sceneClasses() const { return sceneClasses_; }
    const std::map<std::string, Section>& sections() const { return sections_; }
    const Command* command(const std::string& name) const;
    // The command's own check of its words ("" when it has none).
    std::string check(const std::string& name, const std::vector<std::string>& args) const;
    void clear();

private:
    std::map<std::string, StateGetter> state_;
    std::map<std::string, Section> sections_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Check> checks_;
    std::set<std::string> sceneClasses_;
};

} // namespace stage::qa
