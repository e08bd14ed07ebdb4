#include "scene/ParticleFile.h"

#include "core/Base64.h"
#include "core/Log.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <zlib.h>

namespace stage {
namespace {

AssetFolders& particleFolders() {
    static AssetFolders folders;
    return folders;
}

// What goes wrong while loading, with the reason for the log line.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Dictionary = std::map<std::string, std::string>;

// The top dictionary of a property list: every key with its value as text
// (<true/> and <false/> as "1" and "0").
Dictionary parseDictionary(const std::string& text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed)
        throw LoadError(std::string("not a property list (") + parsed.description() + ")");
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict)
        dict = doc.child("dict");
    if (!dict)
        throw LoadError("no dictionary in the property list");
    Dictionary out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value)
            break;
        const std::string_view type = value.name();
        const char* text = type == "true" ? "1" : type == "false" ? "0" : value.text().get();
        out.insert_or_assign(std::string(key.text().get()), std::string(text));
    }
    return out;
}

// What a damaged file may hold is brought into these ranges (and logged), so
// that no count or size can exhaust the game and every conversion to a
// whole number is defined. Real effects stay far inside them.
struct Range {
    float min, max;
};
constexpr Range kCount{0, 10000};          // maxParticles
constexpr Range kSize{-4096, 4096};        // particle sizes and their variances, in points
constexpr Range kLength{-100000, 100000};  // positions and radii, in points
constexpr Range kOther{-1000000, 1000000}; // times, angles, speeds, colours
// Codes (emitter, position and blend types) are checked against their
// values instead.
constexpr Range kCode{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

// The numbers of one file, read with the file's name for the log.
class Reader {
public:
    Reader(const Dictionary& d, const std::string& fileName) : d_(d), fileName_(fileName) {}

    bool has(const char* key) const { return d_.contains(key); }

    // Not finite (nan, inf, beyond a float) is a broken file; a finite value
    // outside `range` is clamped into it, with a log line.
    float number(const char* key, Range range = kOther, float fallback = 0) const {
        auto it = d_.find(key);
        if (it == d_.end() || it->second.empty())
            return fallback;
        char* end = nullptr;
        const float v = std::strtof(it->second.c_str(), &end);
        if (end == it->second.c_str())
            throw LoadError(std::string("'") + key + "' is not a number");
        if (!std::isfinite(v))
            throw LoadError(std::string("'") + key + "' is not a finite number");
        const float clamped = std::clamp(v, range.min, range.max);
        if (clamped != v)
            log("particle file '%s': '%s' %s is beyond %.0f: %.0f used", fileName_.c_str(), key,
                it->second.c_str(), static_cast<double>(clamped), static_cast<double>(clamped));
        return clamped;
    }

    Color4F color(const std::string& prefix) const {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str())};
    }

    BlendFactor blendFactor(const char* key, BlendFactor fallback) const {
        if (!has(key))
            return fallback;
        const float v = number(key, kCode);
        // Checked as a float first: only then is the conversion defined.
        if (v < 0 || v > 0xffff || !isBlendFactor(static_cast<uint32_t>(v)))
            throw LoadError(std::string("'") + key + "' is not a blend factor");
        return static_cast<BlendFactor>(static_cast<uint32_t>(v));
    }

private:
    const Dictionary& d_;
    const std::string& fileName_;
};

std::string text(const Dictionary& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? std::string() : it->second;
}

ParticleConfig configFrom(const Reader& r) {
    ParticleConfig c;
    c.maxParticles = static_cast<int>(r.number("maxParticles", kCount));
    c.duration = r.number("duration", kOther, -1);
    c.emitter = r.number("emitterType", kCode) == 1 ? ParticleConfig::Emitter::Radius
                                                    : ParticleConfig::Emitter::Gravity;
    c.life = r.number("particleLifespan");
    c.lifeVar = r.number("particleLifespanVariance");
    c.angle = r.number("angle");
    c.angleVar = r.number("angleVariance");
    c.sourcePosition = {r.number("sourcePositionx", kLength), r.number("sourcePositiony", kLength)};
    c.sourcePositionVar = {r.number("sourcePositionVariancex", kLength),
                           r.number("sourcePositionVariancey", kLength)};
    c.speed = r.number("speed");
    c.speedVar = r.number("speedVariance");
    c.gravity = {r.number("gravityx"), r.number("gravityy")};
    c.radialAccel = r.number("radialAcceleration");
    c.radialAccelVar = r.number("radialAccelVariance");
    c.tangentialAccel = r.number("tangentialAcceleration");
    c.tangentialAccelVar = r.number("tangentialAccelVariance");
    c.maxRadius = r.number("maxRadius", kLength);
    c.maxRadiusVar = r.number("maxRadiusVariance", kLength);
    c.minRadius = r.number("minRadius", kLength);
    c.minRadiusVar = r.number("minRadiusVariance", kLength);
    c.rotatePerSecond = r.number("rotatePerSecond");
    c.rotatePerSecondVar = r.number("rotatePerSecondVariance");
    c.startSize = r.number("startParticleSize", kSize);
    c.startSizeVar = r.number("startParticleSizeVariance", kSize);
    c.finishSize = r.number("finishParticleSize", kSize, -1);
    c.finishSizeVar = r.number("finishParticleSizeVariance", kSize);
    c.rotationStart = r.number("rotationStart");
    c.rotationStartVar = r.number("rotationStartVariance");
    c.rotationEnd = r.number("rotationEnd");
    c.rotationEndVar = r.number("rotationEndVariance");
    c.startColor = r.color("startColor");
    c.startColorVar = r.color("startColorVariance");
    c.finishColor = r.color("finishColor");
    c.finishColorVar = r.color("finishColorVariance");
    const BlendFactor src = r.blendFactor("blendFuncSource", BlendFactor::SrcAlpha);
    const BlendFactor dst = r.blendFactor("blendFuncDestination", BlendFactor::OneMinusSrcAlpha);
    c.blend = BlendFunc::of(src, dst);
    // Compared as a float: a fraction counts by its whole part, anything
    // else is the default.
    const float type = std::trunc(r.number("positionType", kCode));
    c.positionType = type == 1   ? ParticleConfig::PositionType::Relative
                     : type == 2 ? ParticleConfig::PositionType::Grouped
                                 : ParticleConfig::PositionType::Free;
    return c;
}

// An embedded picture is a small PNG; more than this once inflated is a
// damaged file (or a compression bomb), not a texture.
constexpr size_t kMaxEmbeddedBytes = size_t(16) << 20;

// A particle file is a few kilobytes (an embedded texture makes it tens);
// a damaged install's file of gigabytes is not read.
constexpr uintmax_t kMaxParticleFileBytes = uintmax_t(32) << 20;

// Embedded pictures are gzipped (or zlib-wrapped) more often than not.
std::vector<uint8_t> inflateIfCompressed(std::vector<uint8_t> data) {
    const bool gzip = data.size() > 2 && data[0] == 0x1f && data[1] == 0x8b;
    const bool zlib = data.size() > 2 && data[0] == 0x78 && ((data[0] << 8) | data[1]) % 31 == 0;
    if (!gzip && !zlib)
        return data;
    z_stream z{};
    if (inflateInit2(&z, 32 + MAX_WBITS) != Z_OK)
        throw LoadError("cannot start zlib");
    z.next_in = data.data();
    z.avail_in = static_cast<uInt>(data.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (out.size() > kMaxEmbeddedBytes) {
            inflateEnd(&z);
            throw LoadError("textureImageData inflates to more than 16 MB");
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        throw LoadError("textureImageData cannot be inflated");
    return out;
}

// A particle file names a picture of the game's own: an absolute path or a
// step up (`..`) would reach any file on the machine.
bool leavesAssetFolders(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path())
        return true;
    for (const auto& part : path)
        if (part == "..")
            return true;
    return false;
}

std::vector<uint8_t> embeddedBytes(const std::string& text) {
    std::optional<std::vector<uint8_t>> bytes = decodeBase64(text);
    if (!bytes)
        throw LoadError("textureImageData is not base64");
    return std::move(*bytes);
}

TexturePtr textureFrom(const Dictionary& d, const std::string& fileName) {
    const std::string embedded = text(d, "textureImageData");
    if (!embedded.empty()) {
        const std::vector<uint8_t> bytes = inflateIfCompressed(embeddedBytes(embedded));
        std::optional<Image> image = services().images->decodeMemory(bytes.data(), bytes.size());
        if (!image || image->empty())
            throw LoadError("textureImageData is not an image");
        return TextureCache::instance().fromImage("particle texture of " + fileName,
                                                  std::move(*image));
    }
    const std::string name = text(d, "textureFileName");
    if (name.empty())
        throw LoadError("no texture");
    if (leavesAssetFolders(name))
        throw LoadError("texture name '" + name + "' leaves the asset folders");
    TexturePtr texture = TextureCache::instance().get(name);
    if (!texture)
        throw LoadError("missing texture '" + name + "'");
    return texture;
}

} // namespace

void ParticleFile::setAssetFolders(AssetFolders folders) {
    particleFolders() = std::move(folders);
}

std::optional<std::string> ParticleFile::read(const std::string& fileName) {
    const auto path = particleFolders().find(fileName);
    std::ifstream in;
    std::error_code error;
    if (path && std::filesystem::file_size(*path, error) > kMaxParticleFileBytes) {
        log("particle file '%s': larger than 32 MB", fileName.c_str());
        return std::nullopt;
    }
    if (path)
        in.open(*path, std::ios::binary);
    if (!path || !in.is_open()) {
        log("particle file '%s': cannot be read", fileName.c_str());
        return std::nullopt;
    }
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::optional<ParticleEffect> ParticleFile::parse(const std::string& name,
                                                  const std::string& plist) {
    try {
        const Dictionary d = parseDictionary(plist);
        ParticleConfig config = configFrom(Reader(d, name));
        return ParticleEffect{config, textureFrom(d, name)};
    } catch (const LoadError& e) {
        log("particle file '%s': %s", name.c_str(), e.what());
        return std::nullopt;
    }
}

} // namespace stage
