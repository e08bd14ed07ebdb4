#include "services/Language.h"

#include <cctype>
#include <mutex>

namespace stage {
namespace {

std::mutex& languageMutex() {
    static std::mutex m;
    return m;
}

std::string& currentCode() {
    static std::string code = Language::kDefault;
    return code;
}

bool isSet(const char* value) {
    return value && *value;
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

std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : lang;
    if (!isSet(locale))
        return {};
    const std::string name(locale);
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
        return {};
    std::string code;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

} // namespace stage
