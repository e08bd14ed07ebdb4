#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace stage {

// The bytes of base64 text (RFC 4648's alphabet). White space is skipped
// (files wrap it in lines) and the first '=' ends it; any other character
// outside the alphabet means the text is not base64 (nullopt).
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

} // namespace stage
