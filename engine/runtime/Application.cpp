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

} // namespace stage
