#pragma once

namespace stage {

class Renderer;
class ImageLoader;
class Audio;
class Settings;
class System;
class Fonts;
class Keyboard;

// The do-nothing service of each kind: a renderer that draws nothing, images
// that are all missing (the texture cache logs each name), sound that plays
// nothing but keeps its logical state, settings in memory, a system that
// opens and records nothing, fonts that render no text, a keyboard that
// never shows.
template <typename T> T& doNothing();
template <> Renderer& doNothing<Renderer>();
template <> ImageLoader& doNothing<ImageLoader>();
template <> Audio& doNothing<Audio>();
template <> Settings& doNothing<Settings>();
template <> System& doNothing<System>();
template <> Fonts& doNothing<Fonts>();
template <> Keyboard& doNothing<Keyboard>();

// One service as installed, never null: until the platform installs its own,
// and again once it takes it away (by assigning null), the do-nothing one
// serves. So neither the framework nor the game checks for a missing
// service. The platform owns what it installs.
template <typename T> class ServiceSlot {
public:
    ServiceSlot() = default;
    ServiceSlot(T* service) { *this = service; }
    ServiceSlot& operator=(T* service) {
        service_ = service ? service : &doNothing<T>();
        return *this;
    }
    T* get() const { return service_; }
    T* operator->() const { return service_; }
    T& operator*() const { return *service_; }
    operator T*() const { return service_; }

private:
    T* service_ = &doNothing<T>();
};

// The services the framework and the game reach: installed by the platform
// (the desktop runtime, the test harness). Assigning Services{} puts the
// do-nothing ones back.
struct Services {
    ServiceSlot<Renderer> renderer;
    ServiceSlot<ImageLoader> images;
    ServiceSlot<Audio> audio;
    ServiceSlot<Settings> settings;
    ServiceSlot<System> system;
    ServiceSlot<Fonts> fonts;
    ServiceSlot<Keyboard> keyboard;
};

Services& services();

} // namespace stage
