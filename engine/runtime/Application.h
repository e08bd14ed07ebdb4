#pragma once

namespace stage {

// What the drawing surface is asked for, before the view is created.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisamplingCount = 0;
};

// The app's one application object: the platform calls it when the app has
// launched and each time it goes to the background or comes back.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;

    // The platform's way in. Several things can hold the app in the
    // background at once (a minimised window, a full-screen ad over the
    // game): it hears didEnterBackground when the first begins and
    // willEnterForeground only when the last has ended.
    void backgroundBegins();
    void backgroundEnds();

private:
    int backgroundHolds_ = 0;
};

} // namespace stage
