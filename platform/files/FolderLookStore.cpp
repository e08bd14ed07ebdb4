/*
 * Keeps looks as files in one folder, with a list of them in memory that is read from the folder
 * on first use. A keep joins the list at once; its files are written by a queued job, on the
 * store's own thread or at a later frame, and the result goes back through
 * Director::runOnMainThread, where a failed keep leaves the list again. Pictures encoded elsewhere
 * skip the queue: the keep waits in encoding_ until both answers are in. The mutex guards what the
 * threads share, the jobs and the finished thumbnails; the list and encoding_ are used without it
 * and must stay on the game's thread.
 */
#include "platform/files/FolderLookStore.h"

#include "core/Log.h"
#include "runtime/Director.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shaadi::keepsakes {
namespace fs = std::filesystem;

namespace {

// A new activity has to be added here too: keep() does not ask this list, so its looks would be
// written and then left out as damaged at the next start.
bool knownActivity(const std::string& name) {
    static const std::array<const char*, 9> kKnown = {
        kBride, kGroom, kMehndiHand, kMehndiFoot, kHaldi, kGajra, kMandap, kInvitation, kSpaFace};
    return std::any_of(kKnown.begin(), kKnown.end(), [&](const char* k) { return name == k; });
}

} // namespace

// The id is not among the fields. readLook() takes it from the file's name, so a look's three
// files must go on sharing it.
nlohmann::json describe(const Look& look) {
    return {{"version", kDescriptionVersion},
            {"activity", look.activity},
            {"keptAt", look.keptAt},
            {"chosen", look.chosen}};
}

ReadDescription readDescription(const std::string& text) {
    ReadDescription read;
    // With exceptions switched off, bad JSON comes back as a discarded value instead of being
    // thrown.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        read.error = "not a description (damaged?)";
        return read;
    }
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer()) {
        read.error = "no version";
        return read;
    }
    // Judged before the other fields are looked at, so that a later format with different fields
    // counts as a later version and not as damage.
    if (version->get<int64_t>() > kDescriptionVersion) {
        read.fromTheFuture = true;
        read.error = "written by a later version of the game";
        return read;
    }
    const auto activity = j.find("activity");
    const auto keptAt = j.find("keptAt");
    const auto chosen = j.find("chosen");
    if (activity == j.end() || !activity->is_string() || !knownActivity(*activity) ||
        keptAt == j.end() || !keptAt->is_number_integer() || chosen == j.end() ||
        !chosen->is_object()) {
        read.error = "a field is missing or of the wrong kind";
        return read;
    }
    Look look;
    look.activity = activity->get<std::string>();
    look.keptAt = keptAt->get<int64_t>();
    for (const auto& [key, value] : chosen->items()) {
        if (!value.is_string()) {
            read.error = "the choice '" + key + "' is not a name";
            return read;
        }
        look.chosen[key] = value.get<std::string>();
    }
    // Set only once every choice has passed, so a caller never gets a look with half its choices.
    read.look = std::move(look);
    return read;
}

namespace {

// A description is a few hundred bytes; more is not one of ours.
constexpr size_t kLongestDescription = 64 * 1024;
// A frame of the largest window, as PNG, with room to spare.
constexpr size_t kLargestPicture = 64 * 1024 * 1024;
constexpr const char* kTemporary = ".tmp";
constexpr const char* kGridSuffix = "-grid";

fs::path pictureFile(const fs::path& folder, const std::string& id) {
    return folder / (id + ".png");
}
fs::path gridFile(const fs::path& folder, const std::string& id) {
    return folder / (id + kGridSuffix + ".png");
}
fs::path descriptionFile(const fs::path& folder, const std::string& id) {
    return folder / (id + ".json");
}

// Matches at position 0 only. Files without this prefix are neither listed nor cleared away,
// whatever else lies in the folder.
bool isOurs(const fs::path& file) {
    return file.filename().string().rfind("look-", 0) == 0;
}

// A regular file's bytes, at most `limit`; nothing for anything else.
std::optional<std::vector<uint8_t>> readWhole(const fs::path& file, size_t limit) {
    // O_NONBLOCK keeps the open from hanging on a pipe that nobody writes to; the fstat below then
    // turns it away as not a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= limit) {
        bytes.emplace();
        uint8_t buffer[16384];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            bytes->insert(bytes->end(), buffer, buffer + n);
        // A read error throws away the part already read. An empty file is no error and gives an
        // empty vector.
        if (n < 0)
            bytes.reset();
    }
    ::close(fd);
    return bytes;
}

// One write may take less than it was given: if 4096 of 10000 bytes go out, the next round offers
// the other 5904. A write that takes nothing counts as a failure, so the loop cannot spin. A size
// of 0 succeeds at once.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Renames and removals change the folder, not the file, so syncing a file does not put them on the
// disk. This is best effort: a failure goes unreported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The description first: without it the pictures are no look.
void removeLookFiles(const fs::path& folder, const std::string& id) {
    std::error_code ec;
    fs::remove(descriptionFile(folder, id), ec);
    fs::remove(pictureFile(folder, id), ec);
    fs::remove(gridFile(folder, id), ec);
    syncFolder(folder);
}

// The number after the last dash: "look-5-12" gives 12. Without a dash, or without digits after
// it, it is 0.
int counterOf(const std::string& id) {
    const size_t dash = id.rfind('-');
    return dash == std::string::npos ? 0 : std::atoi(id.c_str() + dash + 1);
}

// Looks kept at the same time are ordered by counter, as numbers: one ending in -10 comes before
// one ending in -9, which a comparison of text would turn round.
bool newerFirst(const Look& a, const Look& b) {
    if (a.keptAt != b.keptAt)
        return a.keptAt > b.keptAt;
    return counterOf(a.id) > counterOf(b.id);
}

std::string whyNotKept(int error) {
    if (error == ENOSPC || error == EDQUOT)
        return "The look could not be kept: the disk is full. Every older look is still there.";
    return std::string("The look could not be kept (") + std::strerror(error) +
           "). Every older look is still there.";
}

// The files of one keep, written one by one; the seam may stop or fail any
// step. Undoes what it made when a step fails.
class Writing {
public:
    // The seam is held by reference and must outlive this object.
    Writing(const fs::path& folder, const FolderLookStore::Seam& seam)
        : folder_(folder), seam_(seam) {}

    bool died() const { return died_; }
    int error() const { return error_; }

    bool file(const std::string& what, const fs::path& target, const std::vector<uint8_t>& bytes) {
        const fs::path temporary = target.string() + kTemporary;
        if (!step("write " + what))
            return false;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return fail(errno);
        made_.push_back(temporary);
        // Written in two parts so that the seam can stop in the middle of a file; 7 bytes go out
        // as 3 and then 4.
        const size_t half = bytes.size() / 2;
        bool ok = writeAll(fd, bytes.data(), half);
        if (ok && !step("half " + what)) {
            ::close(fd);
            return false;
        }
        // The bytes must be on the disk before the rename. Otherwise a power cut could leave the
        // final name on a file with missing content.
        ok = ok && writeAll(fd, bytes.data() + half, bytes.size() - half) && ::fsync(fd) == 0;
        // Saved now because close() may overwrite errno. A failed close is reported only if
        // nothing failed before it.
        const int failure = errno;
        if (::close(fd) != 0 && ok)
            return fail(errno);
        if (!ok)
            return fail(failure);
        if (!step("rename " + what))
            return false;
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            return fail(errno);
        // From here an undo must remove the finished file, not the temporary one. If the
        // description fails later, the picture and the grid picture already in place are removed
        // with it.
        made_.back() = target;
        return true;
    }

    bool finish() {
        if (!step("sync folder"))
            return false;
        syncFolder(folder_);
        return true;
    }

    // An error of 0 becomes EIO so that a failed keep always has a reason to show. It returns
    // false so that callers can pass it straight on.
    bool fail(int error) {
        error_ = error ? error : EIO;
        std::error_code ec;
        for (const fs::path& file : made_)
            fs::remove(file, ec);
        return false;
    }

private:
    // `die` leaves the files made so far where they are, as a kill would, for clearHalfMadeLooks()
    // to find. `diskFull` goes through the same undo as a real failure.
    bool step(const std::string& moment) {
        const auto at = seam_ ? seam_(moment) : FolderLookStore::AtMoment::go;
        if (at == FolderLookStore::AtMoment::die)
            died_ = true;
        else if (at == FolderLookStore::AtMoment::diskFull)
            fail(ENOSPC);
        return at == FolderLookStore::AtMoment::go;
    }

    fs::path folder_;
    const FolderLookStore::Seam& seam_;
    std::vector<fs::path> made_;
    bool died_ = false;
    int error_ = 0;
};

} // namespace

// These must match the words that file() and finish() build for the seam, in the order in which
// writeFiles() calls them.
const std::vector<std::string>& FolderLookStore::moments() {
    static const std::vector<std::string> kMoments = {
        "write picture",      "half picture", "rename picture",    "write grid",
        "half grid",          "rename grid",  "write description", "half description",
        "rename description", "sync folder"};
    return kMoments;
}

FolderLookStore::FolderLookStore(fs::path folder, Codec codec, Worker worker, Persist persist)
    : folder_(std::move(folder)), codec_(std::move(codec)), workerKind_(worker),
      persist_(std::move(persist)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        stage::log("lookbook: the folder '%s' cannot be made: %s", folder_.c_str(),
                   ec.message().c_str());
    // Done before any job can be queued, so a temporary file found here cannot belong to a keep
    // that is still being written.
    clearHalfMadeLooks();
    if (workerKind_ == Worker::ownThread)
        worker_ = std::thread([this] { work(); });
}

// Queued jobs are still carried out. At later frames their callbacks would find the store gone, so
// they run here; the store's own thread leaves work() only once its queue is empty, and join()
// waits for that.
FolderLookStore::~FolderLookStore() {
    if (workerKind_ == Worker::laterFrames) {
        runQueuedJobs();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// What a kill while keeping left: temporary files, and pictures whose
// description was never renamed into place.
void FolderLookStore::clearHalfMadeLooks() {
    std::error_code ec;
    // Collected first and removed afterwards, so that the folder does not change while it is being
    // walked.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const fs::path& file = entry.path();
        if (!isOurs(file))
            continue;
        std::string stem = file.stem().string();
        if (file.extension() == kTemporary) {
            leftovers.push_back(file);
        } else if (file.extension() == ".png") {
            // Both pictures lead to one description: "look-5-grid.png" and "look-5.png" each ask
            // for "look-5.json".
            if (stem.size() > std::strlen(kGridSuffix) && stem.ends_with(kGridSuffix))
                stem.resize(stem.size() - std::strlen(kGridSuffix));
            // Only the description's presence counts, not whether it can be read. That is how a
            // damaged look or one of a later version keeps its pictures.
            if (!fs::exists(descriptionFile(folder_, stem), ec))
                leftovers.push_back(file);
        }
    }
    for (const fs::path& file : leftovers)
        fs::remove(file, ec);
}

std::optional<Look> FolderLookStore::readLook(const fs::path& description) {
    const std::string id = description.stem().string();
    const auto text = readWhole(description, kLongestDescription);
    if (!text) {
        stage::log("lookbook: %s cannot be read; it is left out", id.c_str());
        return std::nullopt;
    }
    ReadDescription read = readDescription(std::string(text->begin(), text->end()));
    if (read.fromTheFuture) {
        stage::log("lookbook: %s was kept by a later version of the game; it is left as it is",
                   id.c_str());
        return std::nullopt;
    }
    if (!read.look) {
        stage::log("lookbook: %s is damaged (%s); it is left out", id.c_str(), read.error.c_str());
        return std::nullopt;
    }
    std::error_code ec;
    const auto grid = readWhole(gridFile(folder_, id), kLargestPicture);
    std::optional<stage::Image> thumbnail = grid ? codec_.decode(*grid) : std::nullopt;
    // The grid picture is decoded here, while the full one only has to exist; picture() reads it
    // when it is asked for.
    if (!thumbnail || thumbnail->empty() || !fs::is_regular_file(pictureFile(folder_, id), ec)) {
        stage::log("lookbook: %s has lost its picture; it is left out", id.c_str());
        return std::nullopt;
    }
    read.look->id = id;
    read.look->thumbnail = std::move(*thumbnail);
    return read.look;
}

void FolderLookStore::readFolder() {
    // Set before reading, so that a folder that cannot be read gives an empty list and is not
    // tried again at each call.
    listed_.emplace();
    std::error_code ec;
    std::vector<fs::path> descriptions;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (isOurs(entry.path()) && entry.path().extension() == ".json")
            descriptions.push_back(entry.path());
    for (const fs::path& file : descriptions)
        if (auto look = readLook(file))
            listed_->push_back(std::move(*look));
    std::sort(listed_->begin(), listed_->end(), newerFirst);
    // New ids continue after the highest counter listed: with looks ending in -3 and -8, the next
    // keep tries 9.
    for (const Look& look : *listed_)
        counter_ = std::max(counter_, counterOf(look.id));
}

std::vector<Look> FolderLookStore::looks() {
    if (!listed_)
        readFolder();
    // The grid pictures of keeps in flight are made on the writing thread:
    // the list waits for them, so it shows the same whenever writing ends.
    finishWriting();
    // Those encoded elsewhere cannot be waited for: theirs are made now.
    for (auto& [id, keep] : encoding_)
        makeGridPicture(*keep);
    // Taken only after the loop above, because makeGridPicture() locks the same mutex, which
    // cannot be locked twice by one thread.
    std::lock_guard lock(mutex_);
    for (Look& look : *listed_)
        if (auto made = madeThumbnails_.find(look.id); made != madeThumbnails_.end())
            look.thumbnail = std::move(made->second);
    madeThumbnails_.clear();
    return *listed_;
}

// Does not wait for writing: keeps in flight are counted already, and one that fails drops out
// later.
size_t FolderLookStore::count() {
    if (!listed_)
        readFolder();
    return listed_->size();
}

stage::Image FolderLookStore::picture(const std::string& id) {
    // A keep still being encoded has no file yet, so its frame in memory is the answer.
    if (const auto keep = encoding_.find(id); keep != encoding_.end())
        return *keep->second->frame;
    finishWriting();
    const auto bytes = readWhole(pictureFile(folder_, id), kLargestPicture);
    std::optional<stage::Image> image = bytes ? codec_.decode(*bytes) : std::nullopt;
    if (!image) {
        stage::log("lookbook: the picture of %s cannot be read", id.c_str());
        return {};
    }
    return std::move(*image);
}

void FolderLookStore::keep(Look look, Done done) {
    if (!listed_)
        readFolder();
    if (listed_->size() >= kMostLooks) {
        stage::Director::instance().runOnMainThread([done] { done({"", kLookbookFull}); });
        return;
    }
    std::error_code ec;
    // The counter knows only listed looks. Descriptions that were left out, such as those of a
    // later version, are still in the folder, and this check keeps a new look from being written
    // over them.
    do
        look.id = newLookId(look.keptAt, ++counter_);
    while (fs::exists(descriptionFile(folder_, look.id), ec));
    // Counted at once, so that keeps in flight fill the lookbook too.
    Look listed;
    // The listed copy carries no pictures; looks() adds the thumbnail once it has been made.
    listed.id = look.id;
    listed.keptAt = look.keptAt;
    listed.activity = look.activity;
    listed.chosen = look.chosen;
    listed_->insert(listed_->begin(), listed);
    if (encodesElsewhere()) {
        keepEncodedElsewhere(std::move(look), std::move(done));
        return;
    }
    post([this, look = std::move(look), done = std::move(done)]() mutable {
        const KeepResult result = write(look);
        finishKeep(look, result, std::move(done));
    });
}

// On the writing thread (or the game's, in a browser): the grid picture
// listed, and the answer at the game's next frame.
void FolderLookStore::finishKeep(Look& look, const KeepResult& result, Done done) {
    // After a `die` no answer is given, as a killed process would give none.
    if (dead_)
        return;
    // Stored before the answer is sent, so that a list asked for from within `done` already has
    // the picture.
    if (result.kept()) {
        std::lock_guard lock(mutex_);
        madeThumbnails_[look.id] = std::move(look.thumbnail);
    }
    stage::Director::instance().runOnMainThread(
        [this, alive = std::weak_ptr<int>(alive_), result, done = std::move(done)] {
            // With the store gone there is no list to correct, but the caller still hears how the
            // writing ended.
            if (alive.expired()) {
                if (done)
                    done(result);
            } else {
                settleKeep(result, done);
            }
        });
}

bool FolderLookStore::encodesElsewhere() const {
    return workerKind_ == Worker::laterFrames && codec_.encodeElsewhere != nullptr;
}

// The steps capture `this`; the check of alive_ drops them once the store is gone.
void FolderLookStore::atLaterFrame(std::function<void()> step) {
    stage::Director::instance().runOnMainThread(
        [alive = std::weak_ptr<int>(alive_), step = std::move(step)] {
            if (!alive.expired())
                step();
        });
}

// A band of the grid picture's rows a frame: well under a millisecond of
// a frame in a phone's browser, where the whole of it takes about five.
constexpr int kGridRowsAFrame = kThumbnailHeight / 8;

// Steps of a frame each: the grid picture made a band at a time, then it
// and the picture handed over (which the encoder may take in bands over
// the next frames); the files written once both are back.
void FolderLookStore::keepEncodedElsewhere(Look look, Done done) {
    auto keep = std::make_shared<Encoding>();
    // The picture must be moved out before the look is moved on the next line.
    keep->frame = std::make_shared<const stage::Image>(std::move(look.picture));
    keep->look = std::move(look);
    keep->done = std::move(done);
    // Entered before the first step runs, so that picture(), looks() and remove() find the keep
    // from the start.
    encoding_[keep->look.id] = keep;
    atLaterFrame([this, keep] {
        keep->gridMaking = startThumbnail(*keep->frame);
        makeGridRows(keep);
    });
}

void FolderLookStore::makeGridRows(const std::shared_ptr<Encoding>& keep) {
    // looks() may have made the thumbnail between two bands, which also lets go of gridMaking. The
    // thumbnail is therefore tested first.
    if (keep->look.thumbnail.empty() && !keep->gridMaking->makeRows(kGridRowsAFrame)) {
        atLaterFrame([this, keep] { makeGridRows(keep); });
        return;
    }
    makeGridPicture(*keep);
    handOver(keep, true);
    handOver(keep, false);
}

void FolderLookStore::makeGridPicture(Encoding& keep) {
    if (!keep.look.thumbnail.empty())
        return;
    // When looks() comes before the first band step there is no gridMaking yet, and the whole
    // picture is made at once.
    keep.look.thumbnail = keep.gridMaking ? keep.gridMaking->take() : thumbnailOf(*keep.frame);
    keep.gridMaking.reset();
    std::lock_guard lock(mutex_);
    // A copy, since handOver() still needs the thumbnail for encoding.
    madeThumbnails_[keep.look.id] = keep.look.thumbnail;
}

void FolderLookStore::handOver(const std::shared_ptr<Encoding>& keep, bool grid) {
    auto image = grid ? std::make_shared<const stage::Image>(keep->look.thumbnail) : keep->frame;
    codec_.encodeElsewhere(
        image, [this, alive = std::weak_ptr<int>(alive_), keep, image, grid](Bytes bytes) {
            if (alive.expired())
                return;
            const stage::Image& encoded = *image;
            // Not made elsewhere: made here, as where there is nowhere else.
            if (!bytes && !keep->letGo)
                bytes = codec_.encode(encoded);
            (grid ? keep->grid : keep->picture) = std::move(bytes);
            // The two answers may come in either order; the second one carries on with the
            // writing.
            if (++keep->answers < 2)
                return;
            // The callback's own share keeps the Encoding alive after this. A keep let go is
            // dropped here with no file written.
            encoding_.erase(keep->look.id);
            if (keep->letGo)
                return;
            const KeepResult result = writeFiles(keep->look, keep->picture, keep->grid);
            finishKeep(keep->look, result, std::move(keep->done));
        });
}

// On the game's thread: a keep that is in the folder is kept once the
// storage behind it has taken it too.
void FolderLookStore::settleKeep(KeepResult result, const Done& done) {
    // The look was listed before it was written, so a failure must take it out again, which also
    // frees its place in the lookbook.
    auto forgetUnkept = [this](const KeepResult& r) {
        if (!r.kept())
            std::erase_if(*listed_, [&](const Look& l) { return l.id == r.id; });
    };
    if (!result.kept() || !persist_) {
        forgetUnkept(result);
        if (done)
            done(result);
        return;
    }
    persist_([this, alive = std::weak_ptr<int>(alive_), result, done,
              forgetUnkept](bool stored) mutable {
        if (!stored && !alive.expired()) {
            removeLookFiles(folder_, result.id);
            // Set before forgetUnkept(), which acts only on a result that is not kept.
            result.error = kStorageRefused;
            stage::log("lookbook: %s", result.error.c_str());
            forgetUnkept(result);
        }
        if (done)
            done(result);
    });
}

KeepResult FolderLookStore::write(Look& look) {
    if (look.thumbnail.empty())
        look.thumbnail = thumbnailOf(look.picture);
    return writeFiles(look, codec_.encode(look.picture), codec_.encode(look.thumbnail));
}

KeepResult FolderLookStore::writeFiles(const Look& look, const Bytes& picture, const Bytes& grid) {
    KeepResult result{look.id, ""};
    // Checked before the folder is touched, so a picture that could not be encoded leaves nothing
    // to undo.
    if (!picture || !grid) {
        result.error = "The look could not be kept: its picture could not be made.";
        return result;
    }
    const std::string text = describe(look).dump(1);
    const std::vector<uint8_t> description(text.begin(), text.end());
    Writing writing(folder_, seam_);
    // The first step that fails ends the chain, so the description is never written without both
    // pictures in place.
    const bool whole =
        writing.file("picture", pictureFile(folder_, look.id), *picture) &&
        writing.file("grid", gridFile(folder_, look.id), *grid) &&
        writing.file("description", descriptionFile(folder_, look.id), description) &&
        writing.finish();
    if (writing.died()) {
        std::lock_guard lock(mutex_);
        dead_ = true;
    } else if (!whole) {
        result.error = whyNotKept(writing.error());
        stage::log("lookbook: %s", result.error.c_str());
    }
    return result;
}

// The look leaves the list at once and its files go by a job. Jobs run in order, so a keep queued
// earlier has been written by the time its files are removed.
void FolderLookStore::remove(const std::string& id) {
    if (listed_)
        std::erase_if(*listed_, [&](const Look& l) { return l.id == id; });
    // An encoding keep writes its files outside the queue, maybe after the removal job has run;
    // without this mark it would bring the look back.
    if (const auto keep = encoding_.find(id); keep != encoding_.end())
        keep->second->letGo = true;
    post([this, id] {
        removeLookFiles(folder_, id);
        if (persist_)
            stage::Director::instance().runOnMainThread([this, alive = std::weak_ptr<int>(alive_)] {
                if (!alive.expired())
                    persistRemoval();
            });
    });
}

void FolderLookStore::persistRemoval() {
    // A removal the storage refused comes back at the next start: the
    // lookbook is no worse than before.
    persist_([folder = folder_](bool stored) {
        if (!stored)
            stage::log("lookbook: the browser's storage did not take a look's removal");
    });
}

void FolderLookStore::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (dead_)
            return;
        jobs_.push_back(std::move(job));
    }
    if (workerKind_ == Worker::ownThread) {
        wake_.notify_one();
        return;
    }
    // Each job asks for a frame, but the first such frame empties the queue and the later ones
    // find nothing to do.
    stage::Director::instance().runOnMainThread([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired())
            runQueuedJobs();
    });
}

void FolderLookStore::runQueuedJobs() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty() || dead_) {
                jobs_.clear();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, because jobs take the mutex themselves, as finishKeep() does.
        job();
    }
}

void FolderLookStore::finishWriting() {
    if (workerKind_ == Worker::laterFrames) {
        runQueuedJobs();
        return;
    }
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job being run has already left it, and busy_ stands for
    // that one. dead_ ends the wait too, since nothing more will be written.
    idle_.wait(lock, [this] { return dead_ || (jobs_.empty() && !busy_); });
}

void FolderLookStore::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Reached when stopping with nothing left, or after a `die`, when the remaining jobs are
        // dropped. Whoever waits in finishWriting() is woken either way.
        if (jobs_.empty() || dead_) {
            jobs_.clear();
            idle_.notify_all();
            if (stopping_)
                return;
            continue;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so that finishWriting() cannot see an empty queue
        // and an idle thread while a job is about to start.
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace shaadi::keepsakes
