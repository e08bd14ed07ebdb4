#pragma once

#include "app/keepsakes/LookStore.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

namespace shaadi::keepsakes {

// The description file's version; a file of a later version is left as it
// is and out of the lookbook.
inline constexpr int kDescriptionVersion = 1;

inline constexpr const char* kStorageRefused =
    "The look could not be kept: the browser's storage for this game is full. Every older look "
    "is still there.";

nlohmann::json describe(const Look& look);

// A description read back: the look without its pictures, or why not.
struct ReadDescription {
    std::optional<Look> look;
    bool fromTheFuture = false;
    std::string error;
};
ReadDescription readDescription(const std::string& text);

// The lookbook as files in one folder (the desktop's beside the settings,
// the browser's kept in the site's IndexedDB): per look `<id>.png` (the frame), `<id>-grid.png`
// (the grid picture) and
// `<id>.json` (what was chosen). Each is written to `<name>.tmp` beside it,
// synced and renamed; the description goes last, so a look exists once its
// description does and a kill at any moment leaves whole looks only (the
// next start clears what a kill left half made). A description the game
// cannot read is left out with one log line; one of a later version is
// left out and left as it is, with its pictures.
class FolderLookStore : public LookStore {
public:
    // How pictures become PNG bytes and back (the platform's image library).
    using Bytes = std::optional<std::vector<uint8_t>>;
    struct Codec {
        std::function<Bytes(const stage::Image&)> encode;
        std::function<std::optional<stage::Image>(const std::vector<uint8_t>&)> decode;
        // Where the platform can encode off the game's thread although the
        // store has no thread of its own (a browser page's worker): takes
        // the picture's pixels at once and answers on the game's thread at
        // a later frame (it may take the pixels over a few frames; the
        // picture is shared with it until then). No bytes in the answer:
        // `encode` makes them then.
        std::function<void(std::shared_ptr<const stage::Image>, std::function<void(Bytes)> answer)>
            encodeElsewhere;
    };
    // The seam of the tests: called on the writing thread before each step
    // of a keep; `die` stops the writing there as a killed process would,
    // `diskFull` makes the step fail as a full disk does.
    enum class AtMoment { go, die, diskFull };
    using Seam = std::function<AtMoment(const std::string& moment)>;
    // Where the files are written: on a thread of the store's own, or, where
    // there is no other thread (a browser page), on the game's thread at a
    // later frame than the keep's; there the pictures are encoded by the
    // codec's `encodeElsewhere` where it has one, and each frame takes one
    // step of a keep at most.
    enum class Worker { ownThread, laterFrames };
    // For a folder that is a copy of the real storage (the browser's): told
    // on the game's thread once a keep or a removal is in the folder, it
    // answers, maybe frames later, whether the storage took it. A keep the
    // storage refused is taken out of the folder again and said so.
    using Persist = std::function<void(std::function<void(bool stored)> answer)>;

    FolderLookStore(std::filesystem::path folder, Codec codec, Worker worker = Worker::ownThread,
                    Persist persist = {});
    ~FolderLookStore() override;
    FolderLookStore(const FolderLookStore&) = delete;
    FolderLookStore& operator=(const FolderLookStore&) = delete;

    std::vector<Look> looks() override;
    size_t count() override;
    stage::Image picture(const std::string& id) override;
    void keep(Look look, Done done) override;
    void remove(const std::string& id) override;
    void finishWriting() override;

    const std::filesystem::path& folder() const { return folder_; }
    void setSeam(Seam seam) { seam_ = std::move(seam); }

    // The moments of a keep, in order, as the seam is told them.
    static const std::vector<std::string>& moments();

private:
    void clearHalfMadeLooks();
    void readFolder();
    std::optional<Look> readLook(const std::filesystem::path& description);
    void post(std::function<void()> job);
    void work();
    void runQueuedJobs();
    KeepResult write(Look& look);
    KeepResult writeFiles(const Look& look, const Bytes& picture, const Bytes& grid);
    void finishKeep(Look& look, const KeepResult& result, Done done);
    void settleKeep(KeepResult result, const Done& done);
    // A keep in a browser page whose worker encodes: the game's thread only
    // hands the pixels over and writes the bytes that come back.
    struct Encoding {
        Look look; // its picture moved to `frame`
        std::shared_ptr<const stage::Image> frame;
        Done done;
        Bytes picture, grid;
        std::unique_ptr<stage::AreaShrink> gridMaking;
        int answers = 0;
        bool letGo = false; // removed before it was written: nothing is
    };
    bool encodesElsewhere() const;
    void keepEncodedElsewhere(Look look, Done done);
    void makeGridRows(const std::shared_ptr<Encoding>& keep);
    void makeGridPicture(Encoding& keep);
    void handOver(const std::shared_ptr<Encoding>& keep, bool grid);
    void atLaterFrame(std::function<void()> step);
    void persistRemoval();

    std::filesystem::path folder_;
    Codec codec_;
    Worker workerKind_;
    Persist persist_;
    Seam seam_;
    std::optional<std::vector<Look>> listed_; // newest first, read once
    int counter_ = 0;
    // Answers that reach the game's thread after the store is gone leave
    // its list alone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::map<std::string, stage::Image> madeThumbnails_; // by id, made by the worker
    // Keeps whose pictures are being encoded elsewhere, by id.
    std::map<std::string, std::shared_ptr<Encoding>> encoding_;
    bool busy_ = false, stopping_ = false, dead_ = false;
    std::thread worker_;
};

} // namespace shaadi::keepsakes
