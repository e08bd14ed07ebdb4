#include "platform/web/WorkerPng.h"

#include "runtime/Director.h"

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
EM_JS(int, shaadi_png_worker_encode, (int ticket, const uint8_t* pixels, int size, int width,
                                      int height), {
    return Module.shaadiPng.encode(ticket, pixels, size, width, height) ? 1 : 0;
});
// clang-format on

} // namespace

bool pngWorkerAvailable() {
    return shaadi_png_worker_available() != 0;
}

void encodePngInWorker(const stage::Image& image, PngAnswer answer) {
    static int lastTicket = 0;
    const int ticket = ++lastTicket;
    waiting()[ticket] = {std::move(answer), {}};
    if (image.empty() ||
        !shaadi_png_worker_encode(ticket, image.rgba.data(), static_cast<int>(image.rgba.size()),
                                  image.width, image.height)) {
        PngAnswer refused = std::move(waiting()[ticket].answer);
        waiting().erase(ticket);
        stage::Director::instance().runOnMainThread([refused] { refused(std::nullopt); });
    }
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
