/*
 * Settles which language a launch uses and keeps the player's choice as a number. Codes are
 * translated through one list counted from 1, which leaves 0 free to mean both an unknown code and
 * no choice. The platform's request has to be set before settleLanguage reads it; chooseLanguage
 * later replaces both the stored number and the language in force.
 */
#include "app/GameLanguage.h"

#include "core/Log.h"
#include "services/Language.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <array>

namespace shaadi {
namespace {

// In the order of their stored numbers, from 1.
constexpr std::array<const char*, 2> kLanguages = {"en", "hi"};

// Lives inside the function so that it is built on first use, whichever caller comes first.
LanguageRequest& request() {
    static LanguageRequest r;
    return r;
}

std::function<void(const std::string&)>& whenChosen() {
    static std::function<void(const std::string&)> then;
    return then;
}

int numberOf(const std::string& code) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (code == kLanguages[i])
            return static_cast<int>(i) + 1;
    return 0;
}

void store(const std::string& code) {
    stage::Settings* s = stage::services().settings;
    s->setInt(kLanguageSetting, numberOf(code));
    s->flush();
}

} // namespace

bool isGameLanguage(const std::string& code) {
    return numberOf(code) != 0;
}

void setLanguageRequest(LanguageRequest r) {
    request() = std::move(r);
}

std::string firstGameLanguage(const std::string& browserLanguages) {
    // For "fr-FR,hi-IN,en" the first piece runs from 0 to 5 and gives "fr", which the game lacks;
    // the next runs from 6 to 11 and gives "hi", which is returned. The last piece has no comma,
    // so its end is the text's length and the next start lies past it, ending the loop.
    for (size_t start = 0; start < browserLanguages.size();) {
        size_t end = browserLanguages.find(',', start);
        if (end == std::string::npos)
            end = browserLanguages.size();
        const std::string code = stage::languageOfTag(browserLanguages.substr(start, end - start));
        if (isGameLanguage(code))
            return code;
        start = end + 1;
    }
    return {};
}

std::string storedLanguage() {
    const int n = stage::services().settings->getInt(kLanguageSetting);
    // A number outside the list, such as 3, reads as no choice. Reordering kLanguages would change
    // what numbers already stored mean.
    return n >= 1 && n <= static_cast<int>(kLanguages.size()) ? kLanguages[n - 1] : "";
}

std::string settleLanguage() {
    std::string code;
    if (isGameLanguage(request().asked)) {
        code = request().asked;
        // Skips the write and flush when the language asked for is already the stored one.
        if (storedLanguage() != code)
            store(code);
    } else if (std::string stored = storedLanguage(); !stored.empty()) {
        code = stored;
    } else if (isGameLanguage(request().system)) {
        code = request().system;
    } else {
        code = stage::Language::kDefault;
    }
    stage::Language::set(code);
    return code;
}

void chooseLanguage(const std::string& code) {
    // Refused before storing, because numberOf gives 0 for an unknown code and storing that would
    // erase the player's earlier choice.
    if (!isGameLanguage(code)) {
        stage::log("the game has no language '%s'", code.c_str());
        return;
    }
    store(code);
    stage::Language::set(code);
    // Called last, so the platform's callback finds the choice already stored and in force.
    if (whenChosen())
        whenChosen()(code);
}

void setWhenLanguageChosen(std::function<void(const std::string& code)> then) {
    whenChosen() = std::move(then);
}

} // namespace shaadi
