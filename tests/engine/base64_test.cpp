/*
 * Checks the bytes `decodeBase64` gives for text it accepts, and that it gives no value for text
 * it refuses.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>
#include <string>

using namespace stage;

namespace {

// Keeps refused text apart from empty text, which decodes to an empty string.
std::optional<std::string> decoded(const char* text) {
    auto bytes = decodeBase64(text);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

// Embedded particle pictures come as base64 wrapped in lines, padded or not.
TEST(Base64, DecodesPaddedUnpaddedAndWrappedText) {
    // In the last row + is 62 and / is 63, so the bits 111110 111111 111110 111111 regroup into fb
    // ff bf.
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWE", "Ma"},
        {"TW\nFu\r\n TWE=", "ManMa"},
        {"TWE=TWFu", "Ma"}, // the first '=' ends the text
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.text), std::string(c.bytes)) << '"' << c.text << '"';
}

// `-` and `_` belong to the URL-safe alphabet, which is refused too.
TEST(Base64, ACharacterOutsideTheAlphabetIsNotBase64) {
    for (const char* text : {"TW-u", "TWFu!", "TW_u", "\x80TWFu"})
        EXPECT_EQ(decodeBase64(text), std::nullopt) << '"' << text << '"';
}
