/*
 * Reads an image's width and height from its first bytes and decides from them whether decoding
 * may go ahead. The PNG parser is tried first, then the JPEG one, both working on a plain byte
 * range. Files are fed to them as growing prefixes, memory blocks directly. Either way the size
 * then goes through decodeRefusal, whose empty string means yes and whose text is the reason that
 * gets logged.
 */
#include "services/ImageHeader.h"

#include "core/Log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace stage {
namespace {

// The bytes are widened to unsigned before shifting, since a first byte of 0x80 or more would
// overflow a signed int; 00 00 02 00 gives 512.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

unsigned bigEndian16(const uint8_t* p) {
    return (unsigned(p[0]) << 8) | p[1];
}

std::optional<Size> pngSize(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4). The size test must stay first, as the comparisons after it read up to byte 15.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4))
        return std::nullopt;
    return Size(static_cast<float>(bigEndian32(data + 16)),
                static_cast<float>(bigEndian32(data + 20)));
}

// SOF0..SOF15 carry the frame size; C4 (Huffman tables), C8 (reserved) and
// CC (arithmetic coding) share the range but are not frames.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments from just after the start marker until a frame header turns up, touching no
// compressed data.
std::optional<Size> jpegSize(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xff)
            return std::nullopt;
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) { // fill byte
            // Moves one byte only, so the second 0xff can serve as the prefix of the real marker.
            ++at;
            continue;
        }
        // Markers without a length: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        const size_t length = bigEndian16(data + at + 2);
        // The length field counts its own two bytes, so a smaller value is malformed.
        if (length < 2)
            return std::nullopt;
        if (isStartOfFrame(marker)) {
            // The frame header holds marker (2), length (2), precision (1), height (2) and width
            // (2), with height stored before width. The loop condition vouches for just the first
            // four bytes.
            if (at + 9 > size)
                return std::nullopt;
            return Size(static_cast<float>(bigEndian16(data + at + 7)),
                        static_cast<float>(bigEndian16(data + at + 5)));
        }
        if (marker == 0xda || marker == 0xd9) // image data began before any frame header
            return std::nullopt;
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> imageSizeFromHeader(const uint8_t* data, size_t size) {
    if (auto png = pngSize(data, size))
        return png;
    return jpegSize(data, size);
}

// JPEG headers may carry large metadata (EXIF thumbnails) before the frame,
// so the reading grows until the size is found.
std::optional<Size> imageFileSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> head;
    // Tries prefixes of 4 KB, 16 KB and so on up to 4 MB inclusive, then gives up.
    for (size_t want = 4096; want <= (size_t(1) << 22); want *= 4) {
        head.resize(want);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(want));
        const size_t got = static_cast<size_t>(in.gcount());
        head.resize(got);
        if (auto size = imageSizeFromHeader(head.data(), head.size()))
            return size;
        // A short read means the whole file has been seen, so a larger prefix cannot help.
        if (got < want)
            return std::nullopt;
        in.clear();
        // The parser keeps no position between rounds, so the next prefix starts again at the
        // first byte.
        in.seekg(0);
    }
    return std::nullopt;
}

std::string decodeRefusal(const std::optional<Size>& size) {
    if (!size)
        return "it is not a PNG or JPEG file";
    // The limit itself passes: 8192 is accepted, 8193 refused.
    if (size->width > kMaxImageSide || size->height > kMaxImageSide) {
        char text[96];
        std::snprintf(text, sizeof text, "%.0f x %.0f is more than %d pixels on a side",
                      static_cast<double>(size->width), static_cast<double>(size->height),
                      kMaxImageSide);
        return text;
    }
    return "";
}

std::optional<std::filesystem::path> findDecodableImage(const AssetFolders& folders,
                                                        const std::string& name, Size* size) {
    const auto path = folders.find(name);
    if (!path)
        return std::nullopt;
    const std::optional<Size> header = imageFileSize(*path);
    // A missing header always yields a reason, so past this check the header holds a value and can
    // be dereferenced.
    if (const std::string reason = decodeRefusal(header); !reason.empty()) {
        log("image '%s' is not decoded: %s", name.c_str(), reason.c_str());
        return std::nullopt;
    }
    if (size)
        *size = *header;
    return path;
}

bool mayDecodeInMemory(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return false;
    const std::optional<Size> header = imageSizeFromHeader(data, size);
    if (!header)
        return false;
    if (const std::string reason = decodeRefusal(header); !reason.empty()) {
        log("embedded image is not decoded: %s", reason.c_str());
        return false;
    }
    return true;
}

} // namespace stage
