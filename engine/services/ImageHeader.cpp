/*
 * Finds the pixel size in the first bytes of a PNG or JPEG and decides from it whether the image
 * may be decoded. Files go through readUntilSize, which parses a growing prefix with
 * imageSizeFromHeader; bytes in memory go to that parser directly. The size then reaches
 * decodeRefusal, where an empty string means permission and anything else is the reason to log or
 * return.
 */
#include "services/ImageHeader.h"

#include "core/Log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace stage {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

unsigned bigEndian16(const uint8_t* p) {
    return (unsigned(p[0]) << 8) | p[1];
}

std::optional<Size> pngSize(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4). The size test comes first so that both comparisons stay within the data.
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

std::optional<Size> jpegSize(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8)
        return std::nullopt;
    size_t at = 2;
    // Each step needs four bytes: the marker pair and the two-byte length after it. A segment that
    // reaches past the data ends the loop with no size, which lets readUntilSize try again with
    // more bytes.
    while (at + 4 <= size) {
        if (data[at] != 0xff)
            return std::nullopt;
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        // Markers without a length: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        const size_t length = bigEndian16(data + at + 2);
        // The stored length counts its own two bytes, so a smaller value is malformed.
        if (length < 2)
            return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Marker (2), length (2), sample precision (1), height (2) and width (2) make nine
            // bytes. The height is stored before the width, hence offset 7 is read ahead of offset
            // 5.
            if (at + 9 > size)
                return std::nullopt;
            return Size(static_cast<float>(bigEndian16(data + at + 7)),
                        static_cast<float>(bigEndian16(data + at + 5)));
        }
        if (marker == 0xda || marker == 0xd9) // image data began before any frame header
            return std::nullopt;
        // The 2 is for the marker, which the length leaves out: a segment at 2 with length 16 is
        // followed by one at 20.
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

namespace {

// Reads the file from its start until its header's size is found: JPEG
// headers may carry large metadata (EXIF thumbnails) before the frame, so
// the reading grows, up to 4 MB. `bytes` holds what was read.
std::optional<Size> readUntilSize(std::ifstream& in, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // The prefix grows through 4096, 16384, 65536 and so on to 4194304 bytes, six passes at most.
    // Each pass reads just the new part but parses again from the first byte.
    for (size_t want = 4096; want <= (size_t(1) << 22); want *= 4) {
        const size_t had = bytes.size();
        bytes.resize(want);
        in.read(reinterpret_cast<char*>(bytes.data() + had),
                static_cast<std::streamsize>(want - had));
        // Cuts off the zero bytes that resize added beyond what the file really gave, so the
        // parser never sees them.
        bytes.resize(had + static_cast<size_t>(in.gcount()));
        if (auto size = imageSizeFromHeader(bytes.data(), bytes.size()))
            return size;
        // A short read means the file has ended, so another pass could add nothing. This comes
        // after the parse, since a small file can hold its whole header in one short read.
        if (bytes.size() < want)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> imageFileSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> head;
    return in ? readUntilSize(in, head) : std::nullopt;
}

ImageFile readImageFile(const std::filesystem::path& path) {
    ImageFile file;
    std::ifstream in(path, std::ios::binary);
    // The stream now stands right after the bytes already kept, so the loop below appends without
    // a gap or a repeat.
    const std::optional<Size> size = in ? readUntilSize(in, file.bytes) : std::nullopt;
    file.refusal = decodeRefusal(size);
    if (!file.refusal.empty()) {
        file.bytes.clear();
        return file;
    }
    // The rest of the file after its header, in the same reading.
    char chunk[1 << 16];
    // The last partial chunk makes read() fail yet leaves a count above zero, so the count must be
    // tested too or the file's tail would be lost.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        file.bytes.insert(file.bytes.end(), chunk, chunk + in.gcount());
    return file;
}

std::optional<std::vector<uint8_t>> readDecodableImage(const AssetFolders& folders,
                                                       const std::string& name) {
    const auto path = folders.find(name);
    if (!path)
        return std::nullopt;
    ImageFile file = readImageFile(*path);
    if (!file.refusal.empty()) {
        log("image '%s' is not decoded: %s", name.c_str(), file.refusal.c_str());
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so without std::move all the bytes would be
    // copied.
    return std::move(file.bytes);
}

std::string decodeRefusal(const std::optional<Size>& size) {
    if (!size)
        return "it is not a PNG or JPEG file";
    // A side of exactly 8192 passes; 8193 x 10 is refused for its width.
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
    if (const std::string reason = decodeRefusal(header); !reason.empty()) {
        log("image '%s' is not decoded: %s", name.c_str(), reason.c_str());
        return std::nullopt;
    }
    // An empty reason implies that the header held a size, so the dereference is valid. Callers
    // that need only the path may pass null.
    if (size)
        *size = *header;
    return path;
}

bool mayDecodeInMemory(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return false;
    const std::optional<Size> header = imageSizeFromHeader(data, size);
    // Returns before decodeRefusal, which would turn a missing size into a reason and log it.
    if (!header)
        return false;
    if (const std::string reason = decodeRefusal(header); !reason.empty()) {
        log("embedded image is not decoded: %s", reason.c_str());
        return false;
    }
    return true;
}

} // namespace stage
