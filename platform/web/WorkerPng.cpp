#include "platform/web/WorkerPng.h"

#include "runtime/Director.h"

#include <algorithm>
#include <emscripten.h>
#include <map>
#include <utility>

namespace shaadi::web {
namespace {

struct Waiting {
    PngAnswer answer;
    std::vector<uint8_t> bytes;
};

// The encodings asked for, by ticket, until the worker's answer.
std::map<int, Waiting>& waiting() {
    static std::map<int, Waiting> all;
    return all;
}

// clang-format off
EM_JS(int, shaadi_png_worker_available, (), {
    return Module.shaadiPng && Module.shaadiPng.available() ? 1 : 0;
});
EM_JS(int, shaadi_png_worker_begin, (int ticket, int width, int height, int size), {
    return Module.shaadiPng.begin(ticket, width, height, size) ? 1 : 0;
});
EM_JS(int, shaadi_png_worker_band, (int ticket, const uint8_t* bytes, int size), {
    return Module.shaadiPng.band(ticket, bytes, size) ? 1 : 0;
});
// clang-format on

// About 0.7 ms of a frame to copy out, in Chromium on this machine.
constexpr size_t kBandBytes = 1 << 20;

void refuse(int ticket) {
    const auto found = waiting().find(ticket);
    if (found == waiting().end())
        return;
    PngAnswer refused = std::move(found->second.answer);
    waiting().erase(found);
    stage::Director::instance().runOnMainThread([refused] { refused(std::nullopt); });
}

// One band now, the next at the next frame; none once the ticket is
// answered (a worker that failed).
void sendBands(int ticket, std::shared_ptr<const stage::Image> image, size_t from) {
    if (!waiting().count(ticket))
        return;
    const size_t size = std::min(kBandBytes, image->rgba.size() - from);
    if (!shaadi_png_worker_band(ticket, image->rgba.data() + from, static_cast<int>(size))) {
        refuse(ticket);
        return;
    }
    if (from + size < image->rgba.size())
        stage::Director::instance().runOnMainThread(
            [ticket, image, next = from + size] { sendBands(ticket, image, next); });
}

} // namespace

bool pngWorkerAvailable() {
    return shaadi_png_worker_available() != 0;
}

void encodePngInWorker(std::shared_ptr<const stage::Image> image, PngAnswer answer) {
    static int lastTicket = 0;
    const int ticket = ++lastTicket;
    waiting()[ticket] = {std::move(answer), {}};
    if (!image || image->empty() ||
        !shaadi_png_worker_begin(ticket, image->width, image->height,
                                 static_cast<int>(image->rgba.size()))) {
        refuse(ticket);
        return;
    }
    sendBands(ticket, std::move(image), 0);
}

} // namespace shaadi::web

// Room in the game's memory for the worker's bytes of a ticket.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* shaadi_png_room(int ticket, int size) {
    const auto found = shaadi::web::waiting().find(ticket);
    if (found == shaadi::web::waiting().end() || size <= 0)
        return nullptr;
    found->second.bytes.resize(static_cast<size_t>(size));
    return found->second.bytes.data();
}

// The worker's answer, in the room: told to the game at its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void shaadi_png_made(int ticket, int made) {
    auto& all = shaadi::web::waiting();
    const auto found = all.find(ticket);
    if (found == all.end())
        return;
    shaadi::web::Waiting done = std::move(found->second);
    all.erase(found);
    std::optional<std::vector<uint8_t>> bytes;
    if (made)
        bytes = std::move(done.bytes);
    stage::Director::instance().runOnMainThread(
        [answer = std::move(done.answer), bytes = std::move(bytes)]() mutable {
            answer(std::move(bytes));
        });
}
