#pragma once

#include "core/Math.h"
#include "services/AssetFolders.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// What every image loader reads before it decodes: the size in a PNG or
// JPEG header, and whether that size may be decoded at all.

// The largest side of an image that is decoded. Desktop GL renderers and
// WebGL hold textures of at least this size; a header claiming more is
// refused, before a decoder that believed it would ask for gigabytes.
inline constexpr int kMaxImageSide = 8192;

// The size stored in the header of PNG (IHDR) or JPEG (SOF) bytes; nothing
// for other formats or a header cut short.
std::optional<Size> imageSizeFromHeader(const uint8_t* data, size_t size);

// The header's size of an image file, read without decoding it; nothing
// when the file cannot be read or is neither PNG nor JPEG.
std::optional<Size> imageFileSize(const std::filesystem::path& path);

// An image file read from one opening of it: all its bytes when its header
// allows decoding, else why not (see decodeRefusal) and no bytes.
struct ImageFile {
    std::vector<uint8_t> bytes;
    std::string refusal;
};
ImageFile readImageFile(const std::filesystem::path& path);

// The bytes of `name`'s file in the folders when its header allows decoding;
// a refusal is logged by name, a missing file is not.
std::optional<std::vector<uint8_t>> readDecodableImage(const AssetFolders& folders,
                                                       const std::string& name);

// Why an image whose header gives `size` is not decoded ("it is not a PNG or
// JPEG file", "20000 x 20000 is more than 8192 pixels on a side"); empty
// when it may be. Only sizes known before decoding are trusted.
std::string decodeRefusal(const std::optional<Size>& size);

// The file of `name` in the folders when its header allows decoding, and
// its size; a refusal is logged by name ("image 'X' is not decoded: ...").
std::optional<std::filesystem::path> findDecodableImage(const AssetFolders& folders,
                                                        const std::string& name, Size* size);

// Whether image bytes held in memory may be decoded; a refusal of a PNG or
// JPEG header is logged, bytes of no image are refused quietly.
bool mayDecodeInMemory(const uint8_t* data, size_t size);

} // namespace stage
