#include "app/GameApplication.h"
#include "platform/desktop/DesktopJava.h"
#include "platform/desktop/Launch.h"

namespace shaadi::desktop {

std::unique_ptr<stage::Application> makeGameApplication(AdsMode ads) {
    // The Java side's stand-in lives as long as the process, like the real one.
    static DesktopJava java(ads);
    java.attach(); // the director is new: draw into its overlay
    return shaadi::newGameProcess();
}

} // namespace shaadi::desktop
