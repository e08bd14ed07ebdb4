// The behaviour every ImageLoader shares, run against the test loader,
// SDL2_image and stb_image (the web build's) over a tiny fixture PNG; then
// what only the files can show.
#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlImageLoader.h"
#include "backends/sdl/SdlSurface.h"
#include "backends/stb/StbImageLoader.h"
#include "backends/stb/StbPng.h"
#include "core/Log.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using stage::Image;
using stage::ImageLoader;
using stage::Size;

const fs::path kFixtures = SHAADI_TEST_FIXTURE_DIR;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tiny.png is 3 x 2: red, green at alpha 128, white at alpha 0; blue, white
// at alpha 64, black. Decoded, the colour is premultiplied by alpha.
Image tinyPremultiplied() {
    // Each colour byte is colour * alpha / 255: green 255 at alpha 128 becomes 128, white at alpha
    // 64 becomes 64, and white at alpha 0 loses its colour altogether and is four zeros.
    return {3, 2, {255, 0, 0,   255, 0,  128, 0,  128, 0, 0, 0, 0, //
                   0,   0, 255, 255, 64, 64,  64, 64,  0, 0, 0, 255}};
}

// This loader reads no files of its own, so it is told both answers beforehand: the pixels for the
// name, and the same pixels for the encoded bytes that decodeMemory will be handed.
struct Memory {
    std::unique_ptr<ImageLoader> make() {
        auto loader = std::make_unique<stage::MemoryImageLoader>();
        loader->add("tiny.png", tinyPremultiplied());
        loader->addEncoded(readBytes(kFixtures / "tiny.png"), tinyPremultiplied());
        return loader;
    }
};

struct Sdl {
    std::unique_ptr<ImageLoader> make(std::vector<fs::path> folders = {kFixtures}) {
        return std::make_unique<stage::SdlImageLoader>(stage::AssetFolders(std::move(folders)));
    }
};

struct Stb {
    std::unique_ptr<ImageLoader> make(std::vector<fs::path> folders = {kFixtures}) {
        return std::make_unique<stage::StbImageLoader>(stage::AssetFolders(std::move(folders)));
    }
};

// Runs each test below once per Kind, with a fresh loader made through the Kind's default make().
template <typename Kind> class ImageLoaderContract : public ::testing::Test {
protected:
    // Has to stay above loader, whose initialiser calls kind.make(): members are initialised in
    // the order they are declared.
    Kind kind;
    std::unique_ptr<ImageLoader> loader = kind.make();
};

using Kinds = ::testing::Types<Memory, Sdl, Stb>;
TYPED_TEST_SUITE(ImageLoaderContract, Kinds);

// A failed ASSERT leaves this helper only, not the calling test; it is there to keep the
// dereferences below from touching an empty optional.
void expectTinyPixels(const std::optional<Image>& image) {
    ASSERT_TRUE(image);
    const Image expected = tinyPremultiplied();
    EXPECT_EQ(image->width, expected.width);
    EXPECT_EQ(image->height, expected.height);
    EXPECT_EQ(image->rgba, expected.rgba);
}

TYPED_TEST(ImageLoaderContract, AKnownImageHasItsSizeAndPremultipliedPixels) {
    EXPECT_EQ(this->loader->probe("tiny.png"), Size(3, 2));
    expectTinyPixels(this->loader->decode("tiny.png"));
}

TYPED_TEST(ImageLoaderContract, AnUnknownNameIsMissing) {
    // The empty name and the name without its extension must miss too: a loader may neither take
    // the folder for a picture nor guess an ending.
    for (const char* name : {"no-such-image.png", "", "tiny"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(this->loader->probe(name));
        EXPECT_FALSE(this->loader->decode(name));
    }
}

// Prefetching (the desktop decodes the first screen's pictures while its
// window opens) changes nothing that decode gives, the second time included.
TYPED_TEST(ImageLoaderContract, APrefetchedPictureDecodesAsItWouldHave) {
    // The list holds an unknown name and a duplicate, and neither may disturb the rest. Decoding
    // twice afterwards shows that handing out a prefetched picture does not use up the name.
    this->loader->prefetch({"tiny.png", "no-such-image.png", "tiny.png"});
    expectTinyPixels(this->loader->decode("tiny.png"));
    expectTinyPixels(this->loader->decode("tiny.png"));
    EXPECT_FALSE(this->loader->decode("no-such-image.png"));
}

TYPED_TEST(ImageLoaderContract, EncodedBytesInMemoryDecodeLikeTheFile) {
    const std::vector<uint8_t> png = readBytes(kFixtures / "tiny.png");
    expectTinyPixels(this->loader->decodeMemory(png.data(), png.size()));
}

TYPED_TEST(ImageLoaderContract, BytesThatAreNoImageDecodeToNothing) {
    const std::vector<uint8_t> png = readBytes(kFixtures / "tiny.png");
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'};
    EXPECT_FALSE(this->loader->decodeMemory(garbage.data(), garbage.size()));
    EXPECT_FALSE(this->loader->decodeMemory(png.data(), 20)); // cut inside the header
    // A null pointer with length 0 is a valid call and gives nothing.
    EXPECT_FALSE(this->loader->decodeMemory(nullptr, 0));
}

// A folder of its own for one test, removed with everything in it when the object goes out of
// scope.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "images-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// What loaders of files share (SDL2_image on the desktop, stb_image on the web).
template <typename Kind> class FileImageLoader : public ::testing::Test {
protected:
    // No loader is made ahead here, because the tests pass make() their own folders or rely on its
    // default.
    Kind kind;
};

using FileKinds = ::testing::Types<Sdl, Stb>;
TYPED_TEST_SUITE(FileImageLoader, FileKinds);

TYPED_TEST(FileImageLoader, AssetFoldersAreSearchedInOrder) {
    TempFolder first, second;
    // Both folders hold a "picture", and the sizes tell which one was found: 5 x 3 is the JPEG in
    // the first, 3 x 2 the PNG in the second. The name has no extension, so the format has to be
    // told from the content.
    fs::copy_file(kFixtures / "tiny.jpg", first.path / "picture");
    fs::copy_file(kFixtures / "tiny.png", second.path / "picture");
    fs::copy_file(kFixtures / "tiny.png", second.path / "only-here.png");
    const auto loader = this->kind.make({first.path, second.path});
    EXPECT_EQ(loader->probe("picture"), Size(5, 3));
    EXPECT_EQ(loader->probe("only-here.png"), Size(3, 2));
}

// A name is judged by where it leads, not by how it is spelled: a link in
// the asset folder to a file elsewhere is not read, a link within it is.
TYPED_TEST(FileImageLoader, ALinkLeadingOutOfTheAssetFolderIsNotRead) {
    TempFolder assets, elsewhere;
    fs::copy_file(kFixtures / "tiny.png", assets.path / "inside.png");
    fs::copy_file(kFixtures / "tiny.png", elsewhere.path / "secret.png");
    fs::create_directories(assets.path / "art");
    fs::create_symlink("../inside.png", assets.path / "art" / "also-inside.png");
    fs::create_symlink(elsewhere.path / "secret.png", assets.path / "out.png");
    fs::create_symlink("../" + elsewhere.path.filename().string() + "/secret.png",
                       assets.path / "out-relative.png");
    fs::create_symlink(elsewhere.path, assets.path / "linked-folder");
    const auto loader = this->kind.make({assets.path});
    EXPECT_EQ(loader->probe("inside.png"), Size(3, 2));
    EXPECT_EQ(loader->probe("art/also-inside.png"), Size(3, 2));
    const std::string outside[] = {"out.png", "out-relative.png", "linked-folder/secret.png",
                                   "../" + elsewhere.path.filename().string() + "/secret.png"};
    for (const std::string& name : outside) {
        SCOPED_TRACE(name);
        std::string said;
        const int id = stage::addLogListener([&](const std::string& l) { said += l + "\n"; });
        EXPECT_FALSE(loader->probe(name));
        EXPECT_FALSE(loader->decode(name));
        stage::removeLogListener(id);
        EXPECT_NE(said.find("'" + name + "' leads outside the asset folder"), std::string::npos)
            << said;
    }
}

TYPED_TEST(FileImageLoader, AJpegHasItsSizeAndOpaquePixels) {
    const auto loader = this->kind.make();
    EXPECT_EQ(loader->probe("tiny.jpg"), Size(5, 3));
    const auto image = loader->decode("tiny.jpg");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    // Starts at the first alpha byte and steps a whole pixel: 3, 7, 11 and so on, 15 bytes for 5 x
    // 3 pixels.
    for (size_t i = 3; i < image->rgba.size(); i += 4)
        EXPECT_EQ(image->rgba[i], 255);
}

// What the game writes (a kept look's picture, by SDL2_image on the desktop
// and stb_image_write in the browser) comes back pixel for pixel.
TYPED_TEST(FileImageLoader, AFrameTheGameWroteComesBackPixelForPixel) {
    Image frame{54, 96, {}};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.rgba.insert(frame.rgba.end(),
                              {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 2),
                               static_cast<uint8_t>((x * y) % 251), 255});
    const struct {
        const char* writer;
        std::optional<std::vector<uint8_t>> bytes;
    } written[] = {{"SDL2_image", stage::encodePng(frame)}, {"stb", stage::encodePngStb(frame)}};
    for (const auto& w : written) {
        SCOPED_TRACE(w.writer);
        ASSERT_TRUE(w.bytes);
        // An opaque frame goes without its alpha channel (PNG colour type 2:
        // a tenth smaller), and comes back opaque all the same.
        ASSERT_GT(w.bytes->size(), 25u);
        EXPECT_EQ((*w.bytes)[25], 2);
        const auto back = this->kind.make()->decodeMemory(w.bytes->data(), w.bytes->size());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, frame.width);
        EXPECT_EQ(back->rgba, frame.rgba);
    }
    EXPECT_FALSE(stage::encodePngStb(Image{}));
    // A picture with any alpha to keep keeps the channel (colour type 6).
    Image seeThrough = frame;
    seeThrough.rgba[3] = 0;
    for (const auto& bytes : {stage::encodePng(seeThrough), stage::encodePngStb(seeThrough)}) {
        ASSERT_TRUE(bytes);
        EXPECT_EQ((*bytes)[25], 6);
    }
}

TEST(SdlImageLoader, HeaderSizesComeWithoutDecoding) {
    const std::vector<uint8_t> png = readBytes(kFixtures / "tiny.png");
    const std::vector<uint8_t> jpeg = readBytes(kFixtures / "tiny.jpg");
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        std::optional<Size> size;
    };
    // Twenty bytes of a PNG are the signature (8), the chunk length (4), its type (4) and the
    // width (4), so the height is missing and no size may be given. The last case has a signature
    // that is neither PNG nor JPEG.
    const std::vector<Case> cases = {
        {"png", png, Size(3, 2)},
        {"png cut before its size", {png.begin(), png.begin() + 20}, std::nullopt},
        {"jpeg", jpeg, Size(5, 3)},
        {"jpeg cut before its frame", {jpeg.begin(), jpeg.begin() + 30}, std::nullopt},
        {"neither", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(stage::imageSizeFromHeader(c.bytes.data(), c.bytes.size()), c.size);
    }
}

TYPED_TEST(FileImageLoader, AFileWithAGoodHeaderAndBrokenPixelsIsLoggedByName) {
    TempFolder folder;
    std::vector<uint8_t> broken = readBytes(kFixtures / "tiny.png");
    // The signature takes 8 bytes and the IHDR chunk 25, so 33 of the 40 are a complete header and
    // the other 7 only begin the next chunk.
    broken.resize(40); // the header survives, the pixel data does not
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a loader opens the file.
    std::ofstream(folder.path / "broken.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(broken.data()),
               static_cast<std::streamsize>(broken.size()));
    std::vector<std::string> lines;
    const int listener = stage::addLogListener([&](const std::string& l) { lines.push_back(l); });
    const auto loader = this->kind.make({folder.path});
    EXPECT_EQ(loader->probe("broken.png"), Size(3, 2));
    EXPECT_FALSE(loader->decode("broken.png"));
    // Removed before the ASSERT below, which returns on failure and would leave the listener with
    // a reference to a dead vector.
    stage::removeLogListener(listener);
    // One line for the probe and the decode together: a probe that succeeds adds nothing to the
    // log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'broken.png'"), std::string::npos);
}

// A PNG signature and IHDR chunk claiming `width` x `height`, with its CRC,
// and no pixel data: a decoder that believed it would ask for w x h x 4 bytes.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    // The signature, then the chunk length, big-endian: 13 is 4 bytes of width, 4 of height and
    // the 5 below.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    // The checksum starts here, at the chunk type: it covers type and data (17 bytes) but not the
    // length before them.
    const size_t chunk = bytes.size();
    for (char c : std::string("IHDR"))
        bytes.push_back(static_cast<uint8_t>(c));
    // Highest byte first: 20000 is 0x4e20 and is written as 00 00 4e 20.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(v >> shift));
    for (uint8_t b : {8, 6, 0, 0, 0}) // 8-bit RGBA
        bytes.push_back(b);
    const uLong crc = crc32(0, bytes.data() + chunk, static_cast<uInt>(bytes.size() - chunk));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(crc >> shift));
    return bytes;
}

// A JPEG start and baseline frame header claiming `width` x `height`.
std::vector<uint8_t> jpegHeader(uint16_t width, uint16_t height) {
    // The segment length 11 counts its own 2 bytes, 1 for the sample precision (8), 4 for the
    // sides, 1 for the component count and 3 for the one component.
    std::vector<uint8_t> bytes = {0xff, 0xd8, 0xff, 0xc0, 0, 11, 8};
    // A JPEG frame header has the height before the width, the other way round from PNG.
    for (uint16_t v : {height, width}) {
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        bytes.push_back(static_cast<uint8_t>(v));
    }
    for (uint8_t b : {1, 1, 0x11, 0}) // one component
        bytes.push_back(b);
    return bytes;
}

// A whole PNG file of `width` x `height` in one colour type and bit depth:
// its rows (each without its filter byte) and the chunks that come between
// the header and the pixels (a palette, a transparency).
struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> pngFile(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                             const std::vector<std::vector<uint8_t>>& rows,
                             const std::vector<PngChunk>& between = {}) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto big32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(v >> shift));
    };
    auto chunk = [&](const std::string& type, const std::vector<uint8_t>& data) {
        big32(bytes, static_cast<uint32_t>(data.size()));
        const size_t start = bytes.size();
        bytes.insert(bytes.end(), type.begin(), type.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        big32(bytes, static_cast<uint32_t>(
                         crc32(0, bytes.data() + start, static_cast<uInt>(bytes.size() - start))));
    };
    std::vector<uint8_t> header;
    big32(header, width);
    big32(header, height);
    header.insert(header.end(), {depth, colourType, 0, 0, 0});
    chunk("IHDR", header);
    for (const PngChunk& c : between)
        chunk(c.type, c.data);
    std::vector<uint8_t> raw;
    for (const auto& row : rows) {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return bytes;
}

// Every way a PNG may store a picture gives the same premultiplied RGBA: the
// layouts SDL can write straight into RGBA rows (RGB, RGBA), those it
// converts through a copy (a palette, grey, a colour key) and those the
// decoder reduces first (16 bits a channel).
TYPED_TEST(FileImageLoader, EveryPixelLayoutOfAPngDecodesToTheSamePremultipliedPixels) {
    using Pixels = std::vector<std::array<uint8_t, 4>>; // straight RGBA, row by row
    const Pixels picture = {
        {200, 100, 50, 255}, {10, 20, 30, 128}, {255, 255, 255, 0}, {90, 160, 220, 64}};
    const Pixels opaque = {
        {200, 100, 50, 255}, {10, 20, 30, 255}, {255, 255, 255, 255}, {90, 160, 220, 255}};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        Pixels expected;
    };
    const std::vector<Case> cases = {
        {"rgba.png",
         pngFile(2, 2, 8, 6,
                 {{200, 100, 50, 255, 10, 20, 30, 128}, {255, 255, 255, 0, 90, 160, 220, 64}}),
         picture},
        {"rgb.png",
         pngFile(2, 2, 8, 2, {{200, 100, 50, 10, 20, 30}, {255, 255, 255, 90, 160, 220}}), opaque},
        {"palette.png",
         pngFile(2, 2, 8, 3, {{0, 1}, {2, 3}},
                 {{"PLTE", {200, 100, 50, 10, 20, 30, 255, 255, 255, 90, 160, 220}},
                  {"tRNS", {255, 128, 0, 64}}}),
         picture},
        {"grey.png",
         pngFile(2, 2, 8, 0, {{200, 10}, {255, 90}}),
         {{200, 200, 200, 255}, {10, 10, 10, 255}, {255, 255, 255, 255}, {90, 90, 90, 255}}},
        {"grey-alpha.png",
         pngFile(2, 2, 8, 4, {{200, 255, 10, 128}, {255, 0, 90, 64}}),
         {{200, 200, 200, 255}, {10, 10, 10, 128}, {255, 255, 255, 0}, {90, 90, 90, 64}}},
        {"rgb-keyed.png",
         pngFile(2, 2, 8, 2, {{200, 100, 50, 10, 20, 30}, {255, 255, 255, 90, 160, 220}},
                 {{"tRNS", {0, 255, 0, 255, 0, 255}}}),
         {{200, 100, 50, 255}, {10, 20, 30, 255}, {255, 255, 255, 0}, {90, 160, 220, 255}}},
        {"rgba16.png",
         pngFile(2, 2, 16, 6,
                 {{200, 200, 100, 100, 50, 50, 255, 255, 10, 10, 20, 20, 30, 30, 128, 128},
                  {255, 255, 255, 255, 255, 255, 0, 0, 90, 90, 160, 160, 220, 220, 64, 64}}),
         picture},
    };
    TempFolder folder;
    for (const Case& c : cases)
        std::ofstream(folder.path / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.file.data()),
                   static_cast<std::streamsize>(c.file.size()));
    const auto loader = this->kind.make({folder.path});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> expected;
        for (const auto& p : c.expected)
            for (int k = 0; k < 4; ++k)
                expected.push_back(
                    k == 3 ? p[3]
                           : static_cast<uint8_t>((p[static_cast<size_t>(k)] * p[3] + 127) / 255));
        const auto image = loader->decode(c.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->rgba, expected);
    }
}

TYPED_TEST(FileImageLoader, AHeaderClaimingMoreThan8192OnASideIsRefusedBeforeDecoding) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // 20000 x 20000 would take 1.6 billion bytes. 8193 x 1 is tiny, so the limit must hold for
    // each side and not for the area. 4294967295 becomes -1 in a signed 32-bit integer and would
    // slip under a plain "greater than 8192" check.
    const Case cases[] = {
        {"huge.png", pngHeader(20000, 20000)},
        {"wide.png", pngHeader(8193, 1)},
        {"tall.png", pngHeader(1, 4294967295u)},
        {"huge.jpg", jpegHeader(60000, 60000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder.path / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        std::vector<std::string> lines;
        const int listener =
            stage::addLogListener([&](const std::string& l) { lines.push_back(l); });
        const auto loader = this->kind.make({folder.path});
        ASSERT_FALSE(loader->probe(c.name));
        EXPECT_FALSE(loader->decode(c.name));
        EXPECT_FALSE(loader->decodeMemory(c.bytes.data(), c.bytes.size()));
        stage::removeLogListener(listener);
        ASSERT_EQ(lines.size(), 3u); // one for each of the three asks
        // The first line comes from the probe, which knows the file name; bytes given to
        // decodeMemory have none, so the name is not asked of every line.
        EXPECT_NE(lines[0].find(std::string("'") + c.name + "'"), std::string::npos) << lines[0];
        for (const auto& line : lines)
            EXPECT_NE(line.find("more than 8192 pixels on a side"), std::string::npos) << line;
    }
    // At the limit the size still comes from the header.
    const std::vector<uint8_t> largest = pngHeader(8192, 8192);
    // The limit itself is allowed, and the 33 bytes of header are enough to give the size.
    EXPECT_EQ(stage::imageSizeFromHeader(largest.data(), largest.size()), Size(8192, 8192));
}

} // namespace
