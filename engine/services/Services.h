#pragma once

namespace stage {

class Renderer;
class ImageLoader;
class Audio;
class Settings;
class System;
class Fonts;

// The services the framework and the game reach: installed by the platform
// (the desktop runtime, the test harness). The pointers are not owned here.
struct Services {
    Renderer* renderer = nullptr;
    ImageLoader* images = nullptr;
    Audio* audio = nullptr;
    Settings* settings = nullptr;
    System* system = nullptr;
    Fonts* fonts = nullptr;
};

Services& services();

} // namespace stage
