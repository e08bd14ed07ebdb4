#pragma once

#include <functional>
#include <string>

namespace shaadi {

// The language the player chose, stored under this key as its number in
// the game's list (1 English, 2 Hindi); 0, never written, follows the system.
inline constexpr const char* kLanguageSetting = "language";

// The languages the game's words come in.
bool isGameLanguage(const std::string& code);

// What the platform knows at launch: the language asked for on the command
// line (empty when none was) and the one the system prefers (the locale, the
// browser's languages; empty when unknown).
struct LanguageRequest {
    std::string asked;
    std::string system;
};
void setLanguageRequest(LanguageRequest request);

// The first of a browser's languages ("fr-FR,hi-IN,en") that the game has,
// by the language of each tag ("hi"); empty when it has none of them.
std::string firstGameLanguage(const std::string& browserLanguages);

// The language of this launch, put in force for the pictures: the one asked
// for (stored, so it stays), else the stored choice, else the system's where
// the game has it, else English. Safe to call more than once.
std::string settleLanguage();

// The language stored as the player's choice; empty when none is (the
// system's is followed).
std::string storedLanguage();

// The player's choice (the grown-ups' corner): stored and put in force; the
// pictures already on screen keep their language until they are loaded again.
void chooseLanguage(const std::string& code);

// What the platform does once the player has chosen a language (the web
// fetches the language's pictures); nothing by default.
void setWhenLanguageChosen(std::function<void(const std::string& code)> then);

} // namespace shaadi
