#pragma once

// What the tests of the settings file share: a folder of their own, the
// bytes of a file, the log, and a strict XML parser (expat, as Android's
// own parser is strict) to judge what was written.
#include "core/Log.h"

#include <cstdlib>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace settings_test {

namespace fs = std::filesystem;

inline const std::string kHeader = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class LogCapture {
public:
    LogCapture()
        : id_(stage::addLogListener([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { stage::removeLogListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool contains(const std::string& part) const { return count(part) > 0; }
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : lines)
            n += line.find(part) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        return text;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

// Empty when expat accepts `xml` as a whole XML 1.0 document, else its reason.
inline std::string strictXmlError(const std::string& xml) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    std::string error;
    if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_ERROR)
        error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return error;
}

class FileSettingsTest : public ::testing::Test {
protected:
    FileSettingsTest() {
        std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        file = folder / "shaadi.xml";
    }
    ~FileSettingsTest() override {
        std::error_code ignored;
        fs::permissions(file, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    fs::path file;
};

} // namespace settings_test
