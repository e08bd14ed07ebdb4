#pragma once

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
};

// The language a POSIX locale names for messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, cut to its language part
// ("hi_IN.UTF-8" -> "hi"); empty when none is set or it is "C" or "POSIX".
std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

} // namespace stage
