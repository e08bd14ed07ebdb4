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
};

} // namespace stage
