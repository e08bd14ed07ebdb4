// A damaged install: particle files and images whose numbers are out of all
// proportion must be refused or brought into range, never hang or exhaust
// the game (and never reach a float-to-int conversion that is undefined).
#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlImageLoader.h"
#include "core/Log.h"
#include "core/Random.h"
#include "runtime/Director.h"
#include "scene/ParticleSystem.h"
#include "services/Services.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <zlib.h>

using namespace stage;

namespace {

// Gathers the log lines written during its lifetime. The listener captures `this`, so an instance
// must stay where it was built: a copy would get no lines of its own, and both destructors would
// remove the same id.
class LogLines {
public:
    LogLines() : id_(addLogListener([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogLines() { removeLogListener(id_); }
    bool contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    // Declared after `lines`, so the vector already exists when the constructor registers the
    // listener that fills it.
    int id_;
};

// A steady effect of 100 particles over 2 s; `changes` replace or add keys
// (the value is the whole element, e.g. "<real>1e30</real>").
std::string plist(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> keys = {
        {"maxParticles", "<integer>100</integer>"},
        {"duration", "<real>-1</real>"},
        {"particleLifespan", "<real>2</real>"},
        {"startParticleSize", "<real>8</real>"},
        {"finishParticleSize", "<real>-1</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"textureFileName", "<string>spark.png</string>"},
    };
    // A key already present has its element replaced and a new one is added. The text goes in
    // unescaped, so a caller can write any element, valid or not.
    for (const auto& [key, value] : changes)
        keys[key] = value;
    std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys)
        text += "<key>" + key + "</key>" + value + "\n";
    return text + "</dict></plist>\n";
}

class DamagedParticleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        images_.add("spark.png", Size(8, 8));
        services().images = &images_;
        // A fixed seed makes the random spread of particles the same on each run.
        stage::random().seed(7);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().mainLoop(1.0 / 60);
    }
    void TearDown() override {
        scene_.reset();
        Director::reset();
        // The pointer refers to a member of this fixture, so it is cleared before that member is
        // destroyed.
        services().images = nullptr;
    }
    // The effect joins the scene even when its file was refused, so callers check isLoaded()
    // themselves, and tests that loop over cases remove it before the next one.
    RefPtr<ParticleSystem> effect(const std::map<std::string, std::string>& changes) {
        auto e = ParticleSystem::createFromText("damaged.plist", plist(changes));
        scene_->addChild(e);
        return e;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::instance().mainLoop(1.0 / 60);
    }

    MemoryImageLoader images_;
    ScenePtr scene_;
};

TEST_F(DamagedParticleFiles, CountsAndSizesAreBroughtIntoTheirRangesAndTheLogSaysSo) {
    struct Case {
        const char* key;
        const char* value;
        float expected;
        const char* says; // empty: no line
    };
    // Values past a limit stop at the nearer end, so -5 gives 0 and -1e9 gives -4096. 250.7 lies
    // inside the range: it loses its fraction without a log line, and rounding to 251 would fail.
    const Case cases[] = {
        {"maxParticles", "<real>1e30</real>", 10000, "'maxParticles' 1e30 is beyond 10000"},
        {"maxParticles", "<integer>2147483647</integer>", 10000, "is beyond 10000"},
        {"maxParticles", "<integer>-5</integer>", 0, "'maxParticles' -5 is beyond 0"},
        {"maxParticles", "<real>250.7</real>", 250, ""},
        {"startParticleSize", "<real>1e30</real>", 4096, "'startParticleSize' 1e30 is beyond 4096"},
        {"finishParticleSizeVariance", "<real>-1e9</real>", -4096, "is beyond -4096"},
        {"maxRadius", "<real>3e38</real>", 100000, "is beyond 100000"},
        {"speed", "<real>-1e20</real>", -1000000, "is beyond -1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        LogLines log;
        auto e = effect({{c.key, c.value}});
        ASSERT_TRUE(e->isLoaded());
        const ParticleConfig& config = e->config();
        // Maps each file key to the field it is read into. A case with a key missing here makes
        // at() throw, so a new key needs an entry too.
        const std::map<std::string, float> read = {
            {"maxParticles", static_cast<float>(config.maxParticles)},
            {"startParticleSize", config.startSize},
            {"finishParticleSizeVariance", config.finishSizeVar},
            {"maxRadius", config.maxRadius},
            {"speed", config.speed},
        };
        // Exact comparison works because the expected values are whole numbers of at most 1000000
        // in size, which a float holds without rounding.
        EXPECT_EQ(read.at(c.key), c.expected);
        // The file prefix and the message are searched for separately, so they need not be on one
        // line. A case with no message demands that nothing at all was logged.
        if (*c.says)
            EXPECT_TRUE(log.contains("particle file 'damaged.plist': '") && log.contains(c.says))
                << (log.lines.empty() ? "no log line" : log.lines.front());
        else
            EXPECT_TRUE(log.lines.empty());
        e->removeFromParent();
    }
}

TEST_F(DamagedParticleFiles, AHugeCountEmitsNoMoreThanTheLimit) {
    auto e =
        effect({{"maxParticles", "<real>1e30</real>"}, {"particleLifespan", "<real>1</real>"}});
    size_t most = 0;
    // 120 frames of 1/60 s make 2 s, twice the lifespan, so the count has time to level off;
    // `most` keeps its peak.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        most = std::max(most, e->particleCount());
    }
    EXPECT_EQ(e->config().maxParticles, 10000);
    // Without this lower bound, an effect that emitted nothing would pass the check of the limit
    // below.
    EXPECT_GT(most, 9000u);
    EXPECT_LE(most, 10000u);
}

TEST_F(DamagedParticleFiles, WholeNumbersOutOfRangeAreRefusedOrReadAsTheDefault) {
    struct Case {
        const char* key;
        const char* value;
        const char* says; // empty: loads, with the default
    };
    // A bad blend factor refuses the whole file, while a bad position or emitter type falls back
    // to the default. 1e999 exceeds the largest double, about 1.8e308, and counts as not finite
    // like nan and inf; 1e30 is finite and merely out of range.
    const Case cases[] = {
        {"blendFuncSource", "<real>1e30</real>", "'blendFuncSource' is not a blend factor"},
        {"blendFuncDestination", "<integer>-2147483648</integer>", "is not a blend factor"},
        {"positionType", "<real>1e30</real>", ""},
        {"positionType", "<integer>2147483647</integer>", ""},
        {"emitterType", "<real>-1e30</real>", ""},
        {"maxParticles", "<real>nan</real>", "'maxParticles' is not a finite number"},
        {"speed", "<real>1e999</real>", "'speed' is not a finite number"},
        {"duration", "<real>inf</real>", "'duration' is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        LogLines log;
        auto e = effect({{c.key, c.value}});
        EXPECT_EQ(e->isLoaded(), *c.says == 0);
        if (*c.says) {
            EXPECT_TRUE(log.contains(c.says)) << (log.lines.empty() ? "" : log.lines.front());
        } else {
            // Both fields are checked in each loading case: the one not under test is absent from
            // the file, so it has its default as well.
            EXPECT_EQ(e->config().positionType, ParticleConfig::PositionType::Free);
            EXPECT_EQ(e->config().emitter, ParticleConfig::Emitter::Gravity);
        }
        // Refused effects go through these frames too, since a failed one may sit in a running
        // scene.
        frames(2);
        e->removeFromParent();
    }
}

// Turns each three bytes into four digits of six bits. 0x89 'P' 'N' is 0x89504E, split into 34,
// 21, 1 and 14, giving "iVBO". Missing bytes at the end count as zero and their digits become '=':
// a single byte 1 gives "AQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t a = bytes[i];
        const uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t bits = (a << 16) | (b << 8) | c;
        out += digits[(bits >> 18) & 63];
        out += digits[(bits >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(bits >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[bits & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // completes the stream and no loop is needed. It has to follow deflateInit2, whose settings it
    // takes into account.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<uint8_t*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST_F(DamagedParticleFiles, AnEmbeddedTextureInflatesToAtMost16MB) {
    SdlImageLoader loader;
    services().images = &loader;
    // Zeros shrink about a thousandfold, so the particle file stays small and only the inflated
    // size passes the 16 MB limit.
    const std::vector<uint8_t> bomb = gzip(std::vector<uint8_t>(24u << 20, 0)); // 24 MB of zeros
    LogLines log;
    auto e = effect({{"textureImageData", "<string>" + base64(bomb) + "</string>"}});
    EXPECT_FALSE(e->isLoaded());
    EXPECT_TRUE(log.contains("'damaged.plist': textureImageData inflates to more than 16 MB"))
        << (log.lines.empty() ? "no log line" : log.lines.front());
}

TEST_F(DamagedParticleFiles, AnEmbeddedTextureClaimingMoreThan8192OnASideIsNotDecoded) {
    SdlImageLoader loader;
    services().images = &loader;
    // A PNG signature and the start of an IHDR claiming 40000 x 40000.
    const std::vector<uint8_t> header = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                         13,   'I',  'H', 'D', 'R',  0,    0,    0x9c, 0x40, 0, 0,
                                         0x9c, 0x40, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    LogLines log;
    auto e = effect({{"textureImageData", "<string>" + base64(header) + "</string>"}});
    EXPECT_FALSE(e->isLoaded());
    // 0x9c40 is 40000. No pixel data follows the header, so the message has to come from the
    // claimed size alone.
    EXPECT_TRUE(log.contains("40000 x 40000 is more than 8192 pixels on a side"));
}

TEST_F(DamagedParticleFiles, ATextureNameStaysInsideTheAssetFolders) {
    // The third name goes down one folder and up two, so it ends outside despite its harmless
    // start. The last ends at the asset folder itself and is refused as well.
    const char* outside[] = {"/usr/share/spark.png", "../spark.png", "effects/../../spark.png",
                             "effects/.."};
    for (const char* name : outside) {
        SCOPED_TRACE(name);
        images_.add(name, Size(8, 8)); // a loader that would find it
        LogLines log;
        auto e = effect({{"textureFileName", std::string("<string>") + name + "</string>"}});
        EXPECT_FALSE(e->isLoaded());
        EXPECT_TRUE(
            log.contains(std::string("texture name '") + name + "' leaves the asset folders"));
        e->removeFromParent();
    }
    // The counterpart: a plain subfolder must still load, so a check that refused every slash
    // would fail here.
    images_.add("effects/spark.png", Size(8, 8));
    EXPECT_TRUE(effect({{"textureFileName", "<string>effects/spark.png</string>"}})->isLoaded());
}

TEST_F(DamagedParticleFiles, AParticleFileOver32MBIsNotRead) {
    // mkdtemp writes the folder's final name over the X's, hence a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "particles-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is resized.
    std::ofstream(folder / "huge.plist") << plist({});
    // Stretches a valid file with zero bytes to one byte past 32 MB, so it is just over the limit.
    std::filesystem::resize_file(folder / "huge.plist", (32u << 20) + 1);
    ParticleFile::setAssetFolders(AssetFolders({folder}));
    LogLines log;
    EXPECT_FALSE(ParticleSystem::create("huge.plist")->isLoaded());
    EXPECT_TRUE(log.contains("particle file 'huge.plist': larger than 32 MB")) << log.lines.size();
    // The folders are shared by all particle files, so they are put back before this one is
    // deleted. The checks above are EXPECT rather than ASSERT, so a failure still reaches this
    // cleanup.
    ParticleFile::setAssetFolders(AssetFolders());
    std::filesystem::remove_all(folder);
}

} // namespace
