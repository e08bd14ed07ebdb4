#include "scene/ParticleSystem.h"

#include "core/Log.h"
#include "core/Random.h"
#include "scene/NodeVisitor.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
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

std::vector<uint8_t> base64Decode(const std::string& in) {
    auto value = [](char ch) -> int {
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
    };
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char ch : in) {
        if (ch == '=')
            break;
        const int v = value(ch);
        if (v < 0) {
            if (std::isspace(static_cast<unsigned char>(ch)))
                continue;
            throw LoadError("textureImageData is not base64");
        }
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xff));
        }
    }
    return out;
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

TexturePtr textureFrom(const Dictionary& d, const std::string& fileName) {
    const std::string embedded = text(d, "textureImageData");
    if (!embedded.empty()) {
        const std::vector<uint8_t> bytes = inflateIfCompressed(base64Decode(embedded));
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

Color4F varied(const Color4F& value, const Color4F& variance) {
    auto channel = [](float v, float var) { return std::clamp(random().vary(v, var), 0.f, 1.f); };
    const float r = channel(value.r, variance.r);
    const float g = channel(value.g, variance.g);
    const float b = channel(value.b, variance.b);
    const float a = channel(value.a, variance.a);
    return {r, g, b, a};
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::setAssetFolders(AssetFolders folders) {
    particleFolders() = std::move(folders);
}

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& fileName) {
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    system->fileName_ = fileName;
    const auto path = particleFolders().find(fileName);
    std::ifstream in;
    std::error_code error;
    if (path && std::filesystem::file_size(*path, error) > kMaxParticleFileBytes) {
        log("particle file '%s': larger than 32 MB", fileName.c_str());
        return system;
    }
    if (path)
        in.open(*path, std::ios::binary);
    if (!path || !in.is_open()) {
        log("particle file '%s': cannot be read", fileName.c_str());
        return system;
    }
    std::stringstream content;
    content << in.rdbuf();
    system->load(fileName, content.str());
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::createFromText(const std::string& name,
                                                      const std::string& plist) {
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    system->fileName_ = name;
    system->load(name, plist);
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config, TexturePtr texture) {
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    system->config_ = config;
    system->texture_ = std::move(texture);
    system->loaded_ = true;
    system->setPosition(config.sourcePosition);
    return system;
}

void ParticleSystem::load(const std::string& name, const std::string& plist) {
    try {
        const Dictionary d = parseDictionary(plist);
        ParticleConfig config = configFrom(Reader(d, name));
        texture_ = textureFrom(d, name);
        config_ = config;
        loaded_ = true;
        // The file's source position is a default only: the game places
        // the emitter by the node's position.
        setPosition(config_.sourcePosition);
    } catch (const LoadError& e) {
        log("particle file '%s': %s", name.c_str(), e.what());
        config_ = ParticleConfig{};
        texture_.reset();
        loaded_ = false;
        active_ = false;
    }
}

void ParticleSystem::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (config_.positionType) {
    case ParticleConfig::PositionType::Free:
        return nodeToWorldTransform().apply({0, 0});
    case ParticleConfig::PositionType::Relative:
        return position();
    case ParticleConfig::PositionType::Grouped:
        break;
    }
    return {0, 0};
}

Vec2 ParticleSystem::particlePosition(const Particle& p) const {
    // Free particles stay where they were emitted in the world, relative
    // ones in the parent's space; grouped ones move with the emitter.
    switch (config_.positionType) {
    case ParticleConfig::PositionType::Free:
        return worldToNodeTransform().apply(p.origin) + p.position;
    case ParticleConfig::PositionType::Relative:
        return nodeToParentTransform().inverse().apply(p.origin) + p.position;
    case ParticleConfig::PositionType::Grouped:
        break;
    }
    return p.position;
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Random& rng = random();
    Particle p;
    p.timeToLive = rng.vary(c.life, c.lifeVar);
    if (!(p.timeToLive > 0))
        return;
    p.origin = emitterOrigin();
    p.position = {rng.vary(0, c.sourcePositionVar.x), rng.vary(0, c.sourcePositionVar.y)};
    const float angle = rng.vary(c.angle, c.angleVar);
    if (c.emitter == ParticleConfig::Emitter::Gravity) {
        const float speed = rng.vary(c.speed, c.speedVar);
        p.direction = Vec2(std::cos(radians(angle)), std::sin(radians(angle))) * speed;
        p.radialAccel = rng.vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = rng.vary(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        const float startRadius = rng.vary(c.maxRadius, c.maxRadiusVar);
        const float endRadius = rng.vary(c.minRadius, c.minRadiusVar);
        p.angle = angle;
        p.radius = startRadius;
        p.radiusDelta = (endRadius - startRadius) / p.timeToLive;
        p.degreesPerSecond = rng.vary(c.rotatePerSecond, c.rotatePerSecondVar);
        p.position = Vec2(std::cos(radians(angle)), std::sin(radians(angle))) * p.radius;
    }
    const float startSize = std::max(0.f, rng.vary(c.startSize, c.startSizeVar));
    const float finishSize =
        c.finishSize == -1 ? startSize : std::max(0.f, rng.vary(c.finishSize, c.finishSizeVar));
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) / p.timeToLive;
    const float rotationStart = rng.vary(c.rotationStart, c.rotationStartVar);
    const float rotationEnd = rng.vary(c.rotationEnd, c.rotationEndVar);
    p.rotation = rotationStart;
    p.rotationDelta = (rotationEnd - rotationStart) / p.timeToLive;
    p.color = varied(c.startColor, c.startColorVar);
    const Color4F finish = varied(c.finishColor, c.finishColorVar);
    p.colorDelta = {(finish.r - p.color.r) / p.timeToLive, (finish.g - p.color.g) / p.timeToLive,
                    (finish.b - p.color.b) / p.timeToLive, (finish.a - p.color.a) / p.timeToLive};
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) {
    if (config_.emitter == ParticleConfig::Emitter::Gravity) {
        Vec2 radial;
        if (p.position.x != 0 || p.position.y != 0)
            radial = p.position / p.position.length();
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 acceleration = radial * p.radialAccel + tangential + config_.gravity;
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.radiusDelta * dt;
        p.position = Vec2(std::cos(radians(p.angle)), std::sin(radians(p.angle))) * p.radius;
    }
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    p.size = std::max(0.f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::update(float dt) {
    if (!loaded_)
        return;
    const size_t max = static_cast<size_t>(config_.maxParticles);
    if (active_ && config_.life > 0 && max > 0) {
        const double interval = config_.life / static_cast<double>(max);
        emitCounter_ += dt;
        while (particles_.size() < max && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // A full effect does not save up births for a burst later.
        if (particles_.size() >= max)
            emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (config_.duration != -1 && elapsed_ > config_.duration)
            stopSystem();
    }
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0)
            step(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return !(p.timeToLive > 0); });
    if (!active_ && particles_.empty() && autoRemove_ && config_.duration != -1 && parent())
        removeFromParent();
}

} // namespace stage
