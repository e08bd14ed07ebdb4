/*
 * Turns nested background holds into one enter and one leave call by counting them.
 */
#include "runtime/Application.h"

namespace stage {
namespace {
Application* current = nullptr;
} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this)
        current = nullptr;
}

Application* Application::instance() {
    return current;
}

void Application::backgroundBegins() {
    if (backgroundHolds_++ == 0)
        didEnterBackground();
}

void Application::backgroundEnds() {
    // An unmatched end is dropped; a negative count would make the next begin miss zero.
    if (backgroundHolds_ == 0)
        return;
    if (--backgroundHolds_ == 0)
        willEnterForeground();
}

} // namespace stage
