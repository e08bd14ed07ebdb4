// The lookbook's folder of files: whole looks only, whatever stops a keep,
// and every older look kept whatever goes wrong with a new one.
#include "core/Log.h"
#include "platform/files/FolderLookStore.h"
#include "runtime/Director.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

using shaadi::keepsakes::FolderLookStore;
using shaadi::keepsakes::KeepResult;
using shaadi::keepsakes::Look;
namespace fs = std::filesystem;

// Pictures as their raw bytes behind a small header: the store's logic is
// under test here, not the image library's.
FolderLookStore::Codec rawCodec() {
    return {[](const stage::Image& image) {
                std::vector<uint8_t> bytes(8);
                std::memcpy(bytes.data(), &image.width, 4);
                std::memcpy(bytes.data() + 4, &image.height, 4);
                bytes.insert(bytes.end(), image.rgba.begin(), image.rgba.end());
                return std::optional(bytes);
            },
            [](const std::vector<uint8_t>& bytes) -> std::optional<stage::Image> {
                stage::Image image;
                if (bytes.size() < 8)
                    return std::nullopt;
                std::memcpy(&image.width, bytes.data(), 4);
                std::memcpy(&image.height, bytes.data() + 4, 4);
                image.rgba.assign(bytes.begin() + 8, bytes.end());
                if (image.width <= 0 || image.height <= 0 ||
                    image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
                    return std::nullopt;
                return image;
            },
            {}};
}

stage::Image frameOf(uint8_t shade) {
    stage::Image image{216, 384, {}};
    image.rgba.assign(static_cast<size_t>(216 * 384 * 4), shade);
    return image;
}

Look brideLook(int64_t keptAt, uint8_t shade, const std::string& dress) {
    Look look;
    look.activity = shaadi::keepsakes::kBride;
    look.keptAt = keptAt;
    look.chosen = {{"dress", dress}, {"hair", "Dressp_Hair_thumb_2"}};
    look.picture = frameOf(shade);
    return look;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class LookbookStoreTest : public ::testing::Test {
protected:
    LookbookStoreTest() {
        std::string pattern = (fs::temp_directory_path() / "lookbook-test-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        listener = stage::addLogListener([this](const std::string& line) {
            if (line.rfind("lookbook:", 0) == 0)
                logged.push_back(line);
        });
    }
    ~LookbookStoreTest() override {
        stage::removeLogListener(listener);
        stage::Director::reset();
        fs::remove_all(folder);
    }

    std::unique_ptr<FolderLookStore> open() {
        return std::make_unique<FolderLookStore>(folder, rawCodec());
    }
    // Keeps and waits for the answer, as the game's next frame gives it.
    KeepResult keep(FolderLookStore& store, Look look) {
        KeepResult answer{"", "no answer"};
        store.keep(std::move(look), [&](const KeepResult& r) { answer = r; });
        store.finishWriting();
        stage::Director::instance().mainLoop(1.0 / 60);
        return answer;
    }

    fs::path folder;
    std::vector<std::string> logged;
    int listener = 0;
};

TEST_F(LookbookStoreTest, AKeptLookComesBackAfterARestartNewestFirst) {
    {
        auto store = open();
        ASSERT_TRUE(keep(*store, brideLook(100, 10, "Dressp_Dress_thumb_7")).kept());
        ASSERT_TRUE(keep(*store, brideLook(200, 20, "Dressp_Dress_thumb_2")).kept());
        ASSERT_TRUE(keep(*store, brideLook(200, 30, "Dressp_Dress_thumb_5")).kept());
    }
    auto store = open();
    const std::vector<Look> looks = store->looks();
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[0].chosen.at("dress"), "Dressp_Dress_thumb_5"); // the same second: the later
    EXPECT_EQ(looks[1].chosen.at("dress"), "Dressp_Dress_thumb_2");
    EXPECT_EQ(looks[2].chosen.at("dress"), "Dressp_Dress_thumb_7");
    EXPECT_EQ(looks[2].activity, shaadi::keepsakes::kBride);
    EXPECT_EQ(looks[2].keptAt, 100);
    // The grid picture is made once, when kept; the full one read on opening.
    EXPECT_EQ(looks[0].thumbnail.width, shaadi::keepsakes::kThumbnailWidth);
    EXPECT_TRUE(looks[0].picture.empty());
    EXPECT_EQ(store->picture(looks[2].id).rgba, frameOf(10).rgba);
    // A new keep after the restart takes a name none of the old ones has.
    ASSERT_TRUE(keep(*store, brideLook(200, 40, "Dressp_Dress_thumb_1")).kept());
    EXPECT_EQ(open()->looks().size(), 4u);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// A kill at every moment of a keep: the next start finds the older look and
// either the whole new one or none of it, and nothing half made.
TEST_F(LookbookStoreTest, AKillAtAnyMomentLeavesWholeLooksOnly) {
    for (const std::string& moment : FolderLookStore::moments()) {
        SCOPED_TRACE(moment);
        fs::remove_all(folder);
        {
            auto store = open();
            ASSERT_TRUE(keep(*store, brideLook(100, 10, "Dressp_Dress_thumb_7")).kept());
            store->setSeam([&](const std::string& now) {
                return now == moment ? FolderLookStore::AtMoment::die
                                     : FolderLookStore::AtMoment::go;
            });
            store->keep(brideLook(200, 20, "Dressp_Dress_thumb_2"), {});
            store->finishWriting();
        }
        auto store = open();
        const std::vector<Look> looks = store->looks();
        ASSERT_GE(looks.size(), 1u);
        ASSERT_LE(looks.size(), 2u);
        EXPECT_EQ(looks.back().chosen.at("dress"), "Dressp_Dress_thumb_7");
        EXPECT_EQ(store->picture(looks.back().id).rgba, frameOf(10).rgba);
        // Only the renamed description makes the new look: after that, it is whole.
        const bool described = moment == "sync folder";
        EXPECT_EQ(looks.size(), described ? 2u : 1u);
        if (looks.size() == 2) {
            EXPECT_EQ(store->picture(looks.front().id).rgba, frameOf(20).rgba);
        }
        EXPECT_EQ(filesIn(folder).size(), looks.size() * 3);
    }
}

TEST_F(LookbookStoreTest, AFullDiskKeepsEveryOlderLookAndSaysSo) {
    for (const char* moment : {"write picture", "half grid", "rename description"}) {
        SCOPED_TRACE(moment);
        fs::remove_all(folder);
        auto store = open();
        ASSERT_TRUE(keep(*store, brideLook(100, 10, "Dressp_Dress_thumb_7")).kept());
        const auto before = filesIn(folder);
        store->setSeam([&](const std::string& now) {
            return now == moment ? FolderLookStore::AtMoment::diskFull
                                 : FolderLookStore::AtMoment::go;
        });
        const KeepResult result = keep(*store, brideLook(200, 20, "Dressp_Dress_thumb_2"));
        EXPECT_FALSE(result.kept());
        EXPECT_NE(result.error.find("the disk is full"), std::string::npos) << result.error;
        EXPECT_EQ(filesIn(folder), before);
        EXPECT_EQ(store->looks().size(), 1u);
        EXPECT_EQ(open()->looks().size(), 1u);
        // The disk has room again: the same keep goes through.
        store->setSeam({});
        EXPECT_TRUE(keep(*store, brideLook(300, 20, "Dressp_Dress_thumb_2")).kept());
        EXPECT_EQ(open()->looks().size(), 2u);
    }
}

// Damaged, missing and future files: each left out with one line, the
// others shown; a later version's files stay as they were.
TEST_F(LookbookStoreTest, LooksThatCannotBeReadAreLeftOutAndFutureOnesLeftAlone) {
    std::vector<std::string> ids;
    {
        auto store = open();
        for (int k = 0; k < 6; ++k)
            ids.push_back(keep(*store, brideLook(100 + k, 10, "Dressp_Dress_thumb_1")).id);
    }
    std::ofstream(folder / (ids[0] + ".json"), std::ios::trunc) << "{\"version\": 1, \"activ";
    std::ofstream(folder / (ids[1] + ".json"), std::ios::trunc)
        << R"({"version": 1, "activity": "dressup_bride", "keptAt": 1, "chosen": {"dress": 3}})";
    fs::remove(folder / (ids[2] + "-grid.png"));
    std::ofstream(folder / (ids[3] + "-grid.png"), std::ios::trunc) << "not a picture";
    const std::string future = R"({"version": 7, "activity": "henna_party", "sparkles": [1, 2]})";
    std::ofstream(folder / (ids[4] + ".json"), std::ios::trunc) << future;
    const auto filesBefore = filesIn(folder);

    for (int start = 0; start < 2; ++start) {
        logged.clear();
        auto store = open();
        const std::vector<Look> looks = store->looks();
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].id, ids[5]);
        ASSERT_EQ(logged.size(), 5u);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NE(logged[k].find("lookbook: look-"), std::string::npos) << logged[k];
        EXPECT_EQ(readText(folder / (ids[4] + ".json")), future);
        EXPECT_TRUE(fs::exists(folder / (ids[4] + ".png")));
        EXPECT_TRUE(fs::exists(folder / (ids[4] + "-grid.png")));
    }
    // Nothing but a kill's leftovers is ever cleared away.
    auto after = filesIn(folder);
    EXPECT_EQ(after, filesBefore);
}

TEST_F(LookbookStoreTest, AFullLookbookRefusesUntilALookIsLetGo) {
    auto store = open();
    for (size_t k = 0; k < shaadi::keepsakes::kMostLooks; ++k) {
        // Keeps in flight count at once.
        store->keep(brideLook(static_cast<int64_t>(k), 5, "Dressp_Dress_thumb_1"), {});
    }
    EXPECT_EQ(keep(*store, brideLook(1000, 5, "Dressp_Dress_thumb_1")).error,
              shaadi::keepsakes::kLookbookFull);
    EXPECT_EQ(open()->looks().size(), shaadi::keepsakes::kMostLooks);
    const std::string oldest = store->looks().back().id;
    store->remove(oldest);
    const KeepResult kept = keep(*store, brideLook(1001, 6, "Dressp_Dress_thumb_9"));
    ASSERT_TRUE(kept.kept());
    const std::vector<Look> reread = open()->looks();
    ASSERT_EQ(reread.size(), shaadi::keepsakes::kMostLooks);
    EXPECT_EQ(reread.front().id, kept.id);
    EXPECT_FALSE(fs::exists(folder / (oldest + ".json")));
    EXPECT_FALSE(fs::exists(folder / (oldest + ".png")));
}

TEST_F(LookbookStoreTest, FilesNotOfTheLookbookAreNeverTouched) {
    std::ofstream(folder / "notes.tmp") << "the player's own";
    std::ofstream(folder / "holiday.png") << "a photo";
    auto store = open();
    EXPECT_TRUE(store->looks().empty());
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"notes.tmp", "holiday.png"}));
}

// The browser's way: no thread of its own, so the files are written on the
// game's thread at a later frame than the keep's, and a look is kept only
// once the site's storage has taken the folder's copy.
class BrowserLookbookStoreTest : public LookbookStoreTest {
protected:
    std::unique_ptr<FolderLookStore> openInBrowser() {
        return std::make_unique<FolderLookStore>(
            folder, rawCodec(), FolderLookStore::Worker::laterFrames,
            [this](std::function<void(bool)> answer) { asked.push_back(std::move(answer)); });
    }
    void frame() { stage::Director::instance().mainLoop(1.0 / 60); }
    // The storage's answers come frames later, as IndexedDB's do.
    void answerAll(bool stored) {
        auto waiting = std::move(asked);
        asked.clear();
        for (auto& answer : waiting)
            answer(stored);
    }

    std::vector<std::function<void(bool)>> asked;
};

TEST_F(BrowserLookbookStoreTest, AKeepIsWrittenAtALaterFrameAndDoneWhenTheStorageHasIt) {
    auto store = openInBrowser();
    KeepResult answer{"", "no answer"};
    store->keep(brideLook(100, 10, "Dressp_Dress_thumb_7"),
                [&](const KeepResult& r) { answer = r; });
    EXPECT_TRUE(filesIn(folder).empty()); // nothing written in the keep's own frame
    frame();
    EXPECT_EQ(filesIn(folder).size(), 3u);
    frame();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(answer.error, "no answer");
    answerAll(true);
    EXPECT_TRUE(answer.kept()) << answer.error;
    EXPECT_EQ(store->looks().size(), 1u);
    // A removal is handed to the storage too.
    store->remove(answer.id);
    frame();
    frame();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(filesIn(folder).empty());
}

TEST_F(BrowserLookbookStoreTest, ARefusedQuotaKeepsEveryOlderLookAndSaysSo) {
    auto store = openInBrowser();
    store->keep(brideLook(100, 10, "Dressp_Dress_thumb_7"), {});
    store->finishWriting();
    frame();
    answerAll(true);
    const auto before = filesIn(folder);

    KeepResult answer{"", "no answer"};
    store->keep(brideLook(200, 20, "Dressp_Dress_thumb_2"),
                [&](const KeepResult& r) { answer = r; });
    store->finishWriting();
    frame();
    ASSERT_EQ(asked.size(), 1u);
    answerAll(false);
    EXPECT_EQ(answer.error, shaadi::keepsakes::kStorageRefused);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("storage for this game is full"), std::string::npos) << logged[0];
    // The folder is as the storage holds it: the older look alone.
    EXPECT_EQ(filesIn(folder), before);
    ASSERT_EQ(store->looks().size(), 1u);
    EXPECT_EQ(store->looks()[0].chosen.at("dress"), "Dressp_Dress_thumb_7");
    EXPECT_EQ(open()->looks().size(), 1u);
    // Room again: the same keep goes through.
    store->keep(brideLook(300, 20, "Dressp_Dress_thumb_2"),
                [&](const KeepResult& r) { answer = r; });
    store->finishWriting();
    frame();
    answerAll(true);
    EXPECT_TRUE(answer.kept());
    EXPECT_EQ(store->looks().size(), 2u);
}

// A page whose worker encodes the pictures: the game's thread hands the
// pixels over, one step a frame, and writes the bytes that come back.
class WorkerLookbookStoreTest : public BrowserLookbookStoreTest {
protected:
    struct Asked {
        stage::Image image;
        std::function<void(FolderLookStore::Bytes)> answer;
    };
    std::unique_ptr<FolderLookStore> openWithWorker() {
        FolderLookStore::Codec codec = rawCodec();
        encodeHere = codec.encode;
        codec.encode = [this](const stage::Image& image) {
            encodedOnTheGamesThread.push_back(image.width);
            return encodeHere(image);
        };
        codec.encodeElsewhere = [this](std::shared_ptr<const stage::Image> image,
                                       std::function<void(FolderLookStore::Bytes)> answer) {
            toWorker.push_back({*image, std::move(answer)});
        };
        return std::make_unique<FolderLookStore>(
            folder, codec, FolderLookStore::Worker::laterFrames,
            [this](std::function<void(bool)> answer) { asked.push_back(std::move(answer)); });
    }
    void framesUntilHandedOver(size_t pictures) {
        for (int i = 0; i < 60 && toWorker.size() < pictures; ++i)
            frame();
        ASSERT_EQ(toWorker.size(), pictures);
    }
    // The worker's answers, as the game's frame gets them.
    void workerAnswers(bool encoded) {
        auto waiting = std::move(toWorker);
        toWorker.clear();
        for (Asked& a : waiting)
            a.answer(encoded ? encodeHere(a.image) : std::nullopt);
    }

    std::function<FolderLookStore::Bytes(const stage::Image&)> encodeHere;
    std::vector<Asked> toWorker;
    std::vector<int> encodedOnTheGamesThread; // the widths
};

TEST_F(WorkerLookbookStoreTest, TheWorkerEncodesAndTheGameWritesWhatComesBack) {
    auto store = openWithWorker();
    KeepResult answer{"", "no answer"};
    store->keep(brideLook(100, 10, "Dressp_Dress_thumb_7"),
                [&](const KeepResult& r) { answer = r; });
    // The grid picture made a band of rows a frame, then it and the frame's
    // pixels handed over.
    int frames = 0;
    while (toWorker.empty() && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_GT(frames, 2);
    ASSERT_EQ(toWorker.size(), 2u);
    EXPECT_EQ(toWorker[0].image.width, shaadi::keepsakes::kThumbnailWidth);
    EXPECT_EQ(toWorker[1].image.rgba, frameOf(10).rgba);
    frame();
    EXPECT_TRUE(filesIn(folder).empty());
    // While the worker encodes, the lookbook shows the look and opens it.
    ASSERT_EQ(store->looks().size(), 1u);
    EXPECT_EQ(store->looks()[0].thumbnail.rgba, toWorker[0].image.rgba);
    const std::string id = store->looks()[0].id;
    EXPECT_EQ(store->picture(id).rgba, frameOf(10).rgba);
    const stage::Image grid = toWorker[0].image;
    workerAnswers(true);
    EXPECT_EQ(filesIn(folder).size(), 3u);
    frame();
    ASSERT_EQ(asked.size(), 1u);
    answerAll(true);
    EXPECT_TRUE(answer.kept()) << answer.error;
    EXPECT_TRUE(encodedOnTheGamesThread.empty());
    store.reset();
    auto reopened = open();
    ASSERT_EQ(reopened->looks().size(), 1u);
    EXPECT_EQ(reopened->picture(id).rgba, frameOf(10).rgba);
    EXPECT_EQ(reopened->looks()[0].thumbnail.rgba, grid.rgba);
}

// A worker that cannot encode leaves it to the game's thread, which keeps
// the look all the same; a look let go while the worker encodes is never
// written, and the look before it is untouched either way.
TEST_F(WorkerLookbookStoreTest, AFailingWorkerOrALookLetGoWhileEncoding) {
    struct Case {
        const char* what;
        bool encoded, letGo;
        size_t looksAfter;
        std::vector<int> encodedHere;
    };
    const Case cases[] = {
        {"the worker cannot encode", false, false, 2, {shaadi::keepsakes::kThumbnailWidth, 216}},
        {"let go while encoding", true, true, 1, {}},
        {"let go, and the worker cannot encode", false, true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        auto store = openWithWorker();
        store->keep(brideLook(100, 10, "Dressp_Dress_thumb_7"), {});
        framesUntilHandedOver(2);
        workerAnswers(true);
        frame();
        frame();
        answerAll(true);
        const auto before = filesIn(folder);
        encodedOnTheGamesThread.clear();

        KeepResult answer{"", "no answer"};
        store->keep(brideLook(200, 20, "Dressp_Dress_thumb_2"),
                    [&](const KeepResult& r) { answer = r; });
        framesUntilHandedOver(2);
        if (c.letGo)
            store->remove(store->looks()[0].id);
        workerAnswers(c.encoded);
        for (int i = 0; i < 3; ++i)
            frame();
        answerAll(true);
        EXPECT_EQ(encodedOnTheGamesThread, c.encodedHere);
        if (c.letGo) {
            EXPECT_EQ(filesIn(folder), before);
            EXPECT_EQ(answer.error, "no answer");
        } else {
            EXPECT_TRUE(answer.kept()) << answer.error;
        }
        store.reset();
        auto reopened = open();
        const std::vector<Look> looks = reopened->looks();
        ASSERT_EQ(looks.size(), c.looksAfter);
        EXPECT_EQ(looks.back().chosen.at("dress"), "Dressp_Dress_thumb_7");
        EXPECT_EQ(reopened->picture(looks.front().id).rgba, frameOf(c.letGo ? 10 : 20).rgba);
    }
}

} // namespace
