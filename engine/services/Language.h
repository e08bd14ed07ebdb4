#pragma once

#include "services/AssetFolders.h"

#include <string>

namespace stage {

// The language the game shows its words in, as a two-letter code. The
// pictures drawn in a language other than the default sit in a folder of its
// code inside each asset folder ("hi/title.png" beside "title.png"), listed
// in that folder's index.txt; AssetFolders tries them first.
class Language {
public:
    static constexpr const char* kDefault = "en";

    static std::string current();
    static void set(std::string code);
    static bool isDefault() { return current() == kDefault; }

    // The words drawn at run time, in the language: its folder's words.tsv
    // (each line an English text, a tab, its translation), read from these
    // folders once per language.
    static void setWordsFolders(AssetFolders folders);
    // The translation of a text, found whole; else with its numbers taken
    // out ("Please wait 3 s" by the line "Please wait {n} s") and put back;
    // else, a list ("one, five"), item by item. A text the table lacks
    // stays as it is.
    static std::string words(const std::string& text);
};

// The language a POSIX locale names for messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, cut to its language part
// ("hi_IN.UTF-8" -> "hi"); empty when none is set or it is "C" or "POSIX".
std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The language a browser's language tag names, lower case: its part before
// the first '-' ("hi-IN" -> "hi", "EN" -> "en"); empty for an empty tag.
std::string languageOfTag(const std::string& tag);

} // namespace stage
