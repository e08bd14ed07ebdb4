/*
 * Turns base64 text into bytes: six bits per accepted character go into an accumulator, and a byte
 * comes off whenever eight are waiting.
 */
#include "core/Base64.h"

#include <cctype>

namespace stage {
namespace {

int valueOf(char ch) {
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9')
        return ch - '0' + 52;
    if (ch == '+')
        return 62;
    if (ch == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char ch : text) {
        if (ch == '=')
            break;
        const int v = valueOf(ch);
        if (v < 0) {
            if (std::isspace(static_cast<unsigned char>(ch)))
                continue;
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            // For "TW", T is 19 and W is 22, so bits is 1238, count falls from 12 to 4, and 1238
            // >> 4 gives 77.
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xff));
        }
    }
    // Fewer than eight bits left over here are dropped.
    return out;
}

} // namespace stage
