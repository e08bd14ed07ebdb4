// The floor of the suite: bare SDL2 programs, no engine. SDL picks its
// render driver and filtering by its own defaults, as a plain SDL program
// does.
//
//   sdl_peer sprites N FRAMES    N turning sprites, one SDL_RenderGeometry a frame, unpaced;
//                                prints the time and CPU of a frame
//   sdl_peer picture FILE SECS   one full-window picture a frame at 60 frames a second
//   sdl_peer startup FILE        window, renderer, the picture, one frame shown, exit
#include "SpriteField.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    explicit Window(bool vsync) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            std::exit(1);
        }
        window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  peers::kWindowWidth, peers::kWindowHeight, SDL_WINDOW_SHOWN);
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            std::exit(1);
        }
    }
    ~Window() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool closed() {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            quit = quit || e.type == SDL_QUIT;
        return quit;
    }
};

int sprites(int count, int frames) {
    Window w(false);
    const std::vector<uint8_t> pixels = peers::picture();
    SDL_Texture* texture =
        SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          peers::kPictureSize, peers::kPictureSize);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), peers::kPictureSize * 4);
    // The picture is premultiplied.
    SDL_SetTextureBlendMode(
        texture,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    std::vector<peers::Sprite> field = peers::field(count);
    std::vector<SDL_Vertex> vertices(field.size() * 4);
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(i * 4 + k);
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    auto frame = [&] {
        for (size_t i = 0; i < field.size(); ++i) {
            float at[8];
            uint8_t c[4];
            peers::turnOneFrame(field[i], at, c);
            for (int k = 0; k < 4; ++k)
                vertices[i * 4 + k] = {{at[2 * k], at[2 * k + 1]},
                                       {c[0], c[1], c[2], c[3]},
                                       {uv[2 * k], uv[2 * k + 1]}};
        }
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        SDL_RenderClear(w.renderer);
        SDL_RenderGeometry(w.renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(w.renderer);
    };
    peers::timeFrames(frame, frames);
    SDL_DestroyTexture(texture);
    return 0;
}

// As a game's loop idles: one picture a frame, paced by vsync or, where
// there is none, by sleeping until the next 1/60 s.
int picture(const char* file, double seconds) {
    Window w(true);
    SDL_Texture* texture = IMG_LoadTexture(w.renderer, file);
    if (!texture) {
        std::fprintf(stderr, "%s: %s\n", file, IMG_GetError());
        return 1;
    }
    const double start = peers::wallSeconds();
    double due = start;
    while (!w.closed() && (seconds <= 0 || peers::wallSeconds() - start < seconds)) {
        due += 1.0 / 60;
        const double wait = due - peers::wallSeconds();
        if (wait > 0.001)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        else if (wait < -1.0 / 60)
            due = peers::wallSeconds();
        SDL_RenderClear(w.renderer);
        SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
    }
    SDL_DestroyTexture(texture);
    return 0;
}

int startup(const char* file) {
    Window w(true);
    SDL_Texture* texture = IMG_LoadTexture(w.renderer, file);
    if (!texture) {
        std::fprintf(stderr, "%s: %s\n", file, IMG_GetError());
        return 1;
    }
    w.closed();
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
    SDL_DestroyTexture(texture);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "sprites" && argc == 4)
        return sprites(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "picture" && argc == 4)
        return picture(argv[2], std::atof(argv[3]));
    if (mode == "startup" && argc == 3)
        return startup(argv[2]);
    std::fprintf(stderr,
                 "usage: sdl_peer sprites N FRAMES | picture FILE SECONDS | startup FILE\n");
    return 2;
}
