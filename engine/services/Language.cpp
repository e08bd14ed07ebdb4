/*
 * Holds the process-wide language code with a table of translated words, and looks up run-time
 * text in that table. One mutex guards both. Changing the language alters just the code; the next
 * call to words() sees that the table belongs to another code and reads the file again. The locale
 * and tag functions at the end touch none of this state.
 */
#include "services/Language.h"

#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

namespace stage {
namespace {

// The mutex is not recursive: code running under it must not call Language::current(), set() or
// words(), or it would lock twice.
std::mutex& languageMutex() {
    static std::mutex m;
    return m;
}

// Returns a reference to shared state, so callers hold languageMutex() for as long as they use it.
std::string& currentCode() {
    static std::string code = Language::kDefault;
    return code;
}

bool isSet(const char* value) {
    return value && *value;
}

struct WordsTable {
    AssetFolders folders;
    std::string code; // the language the table was read for
    std::map<std::string, std::string> words;
};

WordsTable& wordsTable() {
    static WordsTable table;
    return table;
}

std::map<std::string, std::string> readWords(const AssetFolders& folders, const std::string& code) {
    std::map<std::string, std::string> words;
    // Straight from the folders: a lookup through the language would ask
    // for the language again, under the lock held here.
    std::ifstream in;
    // The first folder that has the file supplies the whole table; later folders are not merged
    // in. When none has it, the stream stays closed and the table comes out empty.
    for (const auto& folder : folders.folders()) {
        in.open(folder / code / "words.tsv");
        if (in.is_open())
            break;
    }
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        const size_t end = line.find('\t', tab + 1);
        // emplace keeps the first translation of a repeated text. Anything after a second tab is
        // dropped; without one, the count is huge and substr stops at the end of the line.
        words.emplace(line.substr(0, tab), line.substr(tab + 1, end - tab - 1));
    }
    return words;
}

const std::string* lookUp(const std::map<std::string, std::string>& words,
                          const std::string& text) {
    const auto found = words.find(text);
    return found == words.end() ? nullptr : &found->second;
}

// The text with each run of digits as "{n}", and the runs taken out.
std::string withoutNumbers(const std::string& text, std::vector<std::string>& numbers) {
    std::string pattern;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            pattern += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // "Level 12 of 30" becomes "Level {n} of {n}" with the numbers "12" and "30", kept as text
        // so that leading zeros survive.
        numbers.push_back(text.substr(i, end - i));
        pattern += "{n}";
        i = end;
    }
    return pattern;
}

std::string withNumbers(const std::string& pattern, const std::vector<std::string>& numbers) {
    std::string text;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size();) {
        // Numbers go back in the order they were taken, so a translation cannot swap them. A "{n}"
        // beyond the last number stays as written.
        if (pattern.compare(i, 3, "{n}") == 0 && next < numbers.size()) {
            text += numbers[next++];
            i += 3;
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

std::string translated(const std::map<std::string, std::string>& words, const std::string& text) {
    if (const std::string* whole = lookUp(words, text))
        return *whole;
    std::vector<std::string> numbers;
    const std::string pattern = withoutNumbers(text, numbers);
    if (!numbers.empty())
        if (const std::string* found = lookUp(words, pattern))
            return withNumbers(*found, numbers);
    if (text.find(", ") == std::string::npos)
        return text;
    std::string list;
    // For "one, five" the items start at 0 and 5; the last one ends at 9, which moves start to 11
    // and stops the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(", ", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const std::string* found = lookUp(words, item);
        // One unknown item leaves the entire text untranslated, so a list is never shown half in
        // each language.
        if (!found)
            return text;
        list += (start > 0 ? ", " : "") + *found;
        start = end + 2;
    }
    return list;
}

} // namespace

std::string Language::current() {
    std::lock_guard lock(languageMutex());
    return currentCode();
}

void Language::set(std::string code) {
    std::lock_guard lock(languageMutex());
    currentCode() = code.empty() ? std::string(kDefault) : std::move(code);
}

void Language::setWordsFolders(AssetFolders folders) {
    std::lock_guard lock(languageMutex());
    // The current code is never empty, so an empty table code makes the next lookup in a
    // non-default language read the new folders.
    wordsTable() = WordsTable{std::move(folders), "", {}};
}

std::string Language::words(const std::string& text) {
    std::lock_guard lock(languageMutex());
    const std::string& code = currentCode();
    if (code == kDefault || text.empty())
        return text;
    WordsTable& table = wordsTable();
    // The code is stored even when no file was found, so a missing table is not searched for again
    // on each call.
    if (table.code != code) {
        table.words = readWords(table.folders, code);
        table.code = code;
    }
    return translated(table.words, text);
}

namespace {

// The letters a locale name or a language tag begins with, lower case.
std::string leadingLetters(const std::string& name) {
    std::string code;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

} // namespace

std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : lang;
    if (!isSet(locale))
        return {};
    const std::string name(locale);
    // These names mean no particular language. Without the test, "C.UTF-8" would come out as the
    // language "c".
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
        return {};
    return leadingLetters(name);
}

std::string languageOfTag(const std::string& tag) {
    return leadingLetters(tag);
}

} // namespace stage
