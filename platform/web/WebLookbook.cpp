#include "platform/web/WebLookbook.h"

#include "app/keepsakes/LookExport.h"
#include "backends/stb/StbPng.h"
#include "core/Log.h"
#include "platform/web/WorkerPng.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <ctime>
#include <emscripten.h>
#include <functional>
#include <map>
#include <string>

namespace shaadi::web {
namespace {

// The pushes' answers, by ticket, until IndexedDB gives them.
std::map<int, std::function<void(bool)>>& waitingAnswers() {
    static std::map<int, std::function<void(bool)>> answers;
    return answers;
}

// clang-format off
EM_JS(int, shaadi_lookbook_opened, (), {
    return Module.shaadiLookbook && Module.shaadiLookbook.opened ? 1 : 0;
});
EM_JS(void, shaadi_lookbook_push, (int ticket), {
    Module.shaadiLookbook.push(ticket);
});
// The browser saves the bytes where its downloads go, under the name.
EM_JS(int, shaadi_lookbook_download, (const uint8_t* png, int size, const char* name), {
    try {
        var blob = new Blob([HEAPU8.slice(png, png + size)], {type: 'image/png'});
        var url = URL.createObjectURL(blob);
        var link = document.createElement('a');
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

void pushToStorage(std::function<void(bool)> answer) {
    static int lastTicket = 0;
    const int ticket = ++lastTicket;
    waitingAnswers()[ticket] = std::move(answer);
    shaadi_lookbook_push(ticket);
}

// The pictures are encoded by the page's worker where it can start one,
// by stb_image_write on the game's thread where it cannot (or fails).
keepsakes::FolderLookStore::Codec pngCodec() {
    keepsakes::FolderLookStore::Codec codec{
        [](const stage::Image& image) { return stage::encodePngStb(image); },
        [](const std::vector<uint8_t>& bytes) {
            return stage::services().images->decodeMemory(bytes.data(), bytes.size());
        },
        {}};
    if (pngWorkerAvailable())
        codec.encodeElsewhere = encodePngInWorker;
    else
        stage::log("lookbook: this browser has no worker for the pictures; the game encodes them");
    return codec;
}

// "Shaadi Prep 2027-01-03 10-15-00.png", as the desktop names its photos.
std::string downloadName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "Shaadi Prep %Y-%m-%d %H-%M-%S.png", &local);
    return name;
}

keepsakes::ExportResult offerAsDownload(const stage::Image& picture) {
    const auto png = stage::encodePngStb(picture);
    if (!png)
        return {keepsakes::kNotExportedText, "the picture cannot be made into a PNG"};
    if (!shaadi_lookbook_download(png->data(), static_cast<int>(png->size()),
                                  downloadName().c_str()))
        return {keepsakes::kNotExportedText, "the browser refused the download"};
    return {"The picture is in your downloads.", ""};
}

} // namespace

WebLookbook::WebLookbook() {
    keepsakes::setPictureExport(offerAsDownload);
    using Store = keepsakes::FolderLookStore;
    if (!shaadi_lookbook_opened()) {
        // Why, for the curious: Module.shaadiLookbook.problem in the console.
        stage::log("lookbook: the browser's storage cannot be opened; looks last as long as the "
                   "page");
        return;
    }
    store_ =
        std::make_unique<Store>("/lookbook", pngCodec(), Store::Worker::laterFrames, pushToStorage);
    keepsakes::installLookStore(store_.get());
}

WebLookbook::~WebLookbook() {
    keepsakes::setPictureExport({});
    if (store_)
        keepsakes::installLookStore(nullptr);
}

} // namespace shaadi::web

// IndexedDB's answer to a push: whether it stored the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void shaadi_lookbook_stored(int ticket, int stored) {
    auto& answers = shaadi::web::waitingAnswers();
    const auto found = answers.find(ticket);
    if (found == answers.end())
        return;
    auto answer = std::move(found->second);
    answers.erase(found);
    answer(stored != 0);
}

// How many looks the lookbook holds: for the browser test and the curious,
// as Module._shaadi_web_looks() in the page's console.
extern "C" EMSCRIPTEN_KEEPALIVE int shaadi_web_looks() {
    return static_cast<int>(shaadi::keepsakes::lookStore().count());
}
