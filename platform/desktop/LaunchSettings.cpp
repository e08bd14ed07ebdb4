/*
 * Holds back flushes until letGo(), remembering only that one was asked for, so repeated requests
 * become one.
 */
#include "platform/desktop/LaunchSettings.h"

#include <utility>

namespace shaadi::desktop {

void LaunchSettings::flush() {
    if (waiting_) {
        flushAsked_ = true;
        return;
    }
    store_.flush();
}

void LaunchSettings::letGo() {
    waiting_ = false;
    if (std::exchange(flushAsked_, false))
        store_.flush();
}

} // namespace shaadi::desktop
