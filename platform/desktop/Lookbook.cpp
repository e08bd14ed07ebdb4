/*
 * Connects the game's kept looks to a folder on disk, to PNG export and to the QA commands.
 * lookbookFolder() picks the folder from the options, and DesktopLookbook keeps a store on it
 * installed for as long as it lives. The commands go through keepsakes::lookStore() each time they
 * run, and they number looks from 1 in the order looks() returns them.
 */
#include "platform/desktop/Lookbook.h"

#include "app/keepsakes/LookExport.h"
#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"
#include "platform/desktop/Photo.h"
#include "platform/desktop/TemporaryFolder.h"
#include "qa/Registry.h"
#include "runtime/Director.h"
#include "scenes/keepsakes/Keeping.h"
#include "scenes/keepsakes/LookbookScreen.h"
#include "scenes/keepsakes/Looks.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <string>

namespace shaadi::desktop {
namespace {

std::filesystem::path freshTemporaryFolder() {
    TemporaryFolder made = makeTemporaryFolder("shaadi-lookbook");
    if (made.path.empty())
        stage::log("lookbook: no temporary folder can be made (%s); looks live in memory",
                   made.error.c_str());
    return made.path;
}

// The decoder fetches the image loader at each call, so the codec can be built before
// services().images is set, as the window launch does; it must be set by the first decode.
keepsakes::FolderLookStore::Codec sdlCodec() {
    return {[](const stage::Image& image) { return stage::encodePng(image); },
            [](const std::vector<uint8_t>& bytes) {
                return stage::services().images->decodeMemory(bytes.data(), bytes.size());
            },
            {}};
}

// A look's picture out of the game: a PNG where the photos go.
keepsakes::ExportResult exportToPictures(const stage::Image& picture) {
    const PhotoResult photo = savePictureAsPhoto(picture);
    if (!photo.saved())
        return {keepsakes::kNotExportedText, photo.error};
    return {"Saved in your pictures folder.", ""};
}

nlohmann::json listed(const keepsakes::Look& look) {
    return {{"id", look.id},
            {"activity", look.activity},
            {"keptAt", look.keptAt},
            {"chosen", look.chosen}};
}

std::string keepCommand(const std::vector<std::string>&) {
    if (!keepsakes::keepRunningScreen())
        return "keep: this screen has no keep button";
    // The keep is completed before the store's writing is waited for; the other way round, its
    // look could still be unwritten when the command returns.
    keepsakes::finishKeeping();
    keepsakes::lookStore().finishWriting();
    return "";
}

// Returns an empty string for a good argument. The digit and length tests come before std::stoi,
// so it cannot throw: "12" passes, while "0", "-1" and "1000" are refused.
std::string checkWear(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() ||
        args[0].find_first_not_of("0123456789") != std::string::npos || args[0].size() > 3 ||
        std::stoi(args[0]) < 1)
        return "the place of a look, newest first, from 1";
    return "";
}

std::string wearCommand(const std::vector<std::string>& args) {
    keepsakes::LookStore& store = keepsakes::lookStore();
    store.finishWriting();
    const auto looks = store.looks();
    const auto n = static_cast<size_t>(std::stoi(args[0]));
    if (n > looks.size())
        return "wear " + args[0] + ": the lookbook holds " + std::to_string(looks.size()) +
               " looks";
    if (!keepsakes::wearAgain(looks[n - 1]))
        return "wear " + args[0] + ": its activity cannot be worn again";
    return "";
}

// The lookbook opened, with the Nth newest look large when N is given.
std::string openCommand(const std::vector<std::string>& args) {
    if (!args.empty() && static_cast<size_t>(std::stoi(args[0])) > keepsakes::lookStore().count())
        return "open " + args[0] + ": the lookbook holds " +
               std::to_string(keepsakes::lookStore().count()) + " looks";
    auto scene = LookbookScreen::createScene();
    // The cast is unchecked: it relies on the screen being the first child of the scene that
    // createScene() returns.
    auto* screen = static_cast<LookbookScreen*>(scene->children().front().get());
    if (!args.empty())
        screen->book->openLook(static_cast<size_t>(std::stoi(args[0])) - 1);
    stage::Director::instance().replaceScene(scene);
    return "";
}

} // namespace

void registerLookbookForQa() {
    auto& registry = stage::qa::Registry::instance();
    registry.addSection("lookbook", [] {
        nlohmann::json list = nlohmann::json::array();
        for (const keepsakes::Look& look : keepsakes::lookStore().looks())
            list.push_back(listed(look));
        return list;
    });
    registry.addCommand("keep", keepCommand);
    registry.addCommand("wear", wearCommand, checkWear);
    registry.addCommand("open", openCommand, [](const std::vector<std::string>& args) {
        return args.empty() ? "" : checkWear(args);
    });
}

LookbookFolder lookbookFolder(const Options& o, const std::filesystem::path& settingsFile) {
    if (!o.lookbook.empty())
        return {o.lookbook};
    // Random play keeps its looks apart, and each run of a seed plays the same.
    if (o.monkey)
        return {freshTemporaryFolder(), true};
    // A named settings file gets its own lasting lookbook, also in a scripted run: "qa/a.xml"
    // gives "qa/a-lookbook". This test must stay ahead of the script's, which would choose a
    // temporary folder.
    if (!o.settings.empty())
        return {o.settings.parent_path() / (o.settings.stem().string() + "-lookbook")};
    if (!o.script.empty() || settingsFile.empty())
        return {freshTemporaryFolder(), true};
    return {settingsFile.parent_path() / "lookbook"};
}

DesktopLookbook::DesktopLookbook(const std::filesystem::path& folder, bool temporary)
    : temporary_(temporary) {
    // With no folder, neither store nor export is installed, and the destructor has nothing to
    // undo.
    if (folder.empty())
        return;
    store_ = std::make_unique<keepsakes::FolderLookStore>(folder, sdlCodec());
    keepsakes::installLookStore(store_.get());
    keepsakes::setPictureExport(exportToPictures);
}

DesktopLookbook::~DesktopLookbook() {
    if (!store_)
        return;
    // Pending writes end first, then the store is uninstalled before it is destroyed, so
    // lookStore() is not left with a dangling pointer. The path is copied because the store goes
    // before its folder does.
    store_->finishWriting();
    keepsakes::installLookStore(nullptr);
    keepsakes::setPictureExport({});
    const std::filesystem::path folder = store_->folder();
    store_.reset();
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    if (temporary_)
        std::filesystem::remove_all(folder, ec);
}

} // namespace shaadi::desktop
