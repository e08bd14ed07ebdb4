#pragma once

#include "scene/ParticleConfig.h"
#include "scene/Texture.h"
#include "services/AssetFolders.h"

#include <optional>
#include <string>

namespace stage {

// What a particle file describes: the effect's settings and its picture.
struct ParticleEffect {
    ParticleConfig config;
    TexturePtr texture;
};

// Particle Designer property lists, read apart from the node that shows
// them. A file that cannot be read or parsed, or lacks its texture, is
// logged ("particle file 'X': reason") and gives nothing.
//
// A damaged file cannot exhaust the game: a number that is not finite makes
// the file unusable, and finite ones out of all proportion are clamped, with
// a log line: at most 10,000 particles, sizes within +-4096 points, positions
// and radii within +-100,000 points, every other value within +-1,000,000.
// A file over 32 MB is not read, an embedded texture (base64, often
// gzipped) inflates to at most 16 MB, and a texture name stays inside the
// asset folders (no absolute path, no `..`).
class ParticleFile {
public:
    // Where particle files are looked up by name.
    static void setAssetFolders(AssetFolders folders);

    // The text of the file of that name in the asset folders.
    static std::optional<std::string> read(const std::string& fileName);
    // The effect property-list text describes (`name` for messages and the
    // embedded texture's key).
    static std::optional<ParticleEffect> parse(const std::string& name, const std::string& plist);
};

} // namespace stage
