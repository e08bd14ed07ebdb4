/*
 * Draws go through drawTriangles, which stores a copy of the call and then forwards it, so the
 * picture still appears as usual. Replay later walks the stored batches in order and issues them
 * with bare SDL calls, while triangles counts them. Clears and clip rectangles are forwarded but
 * not stored, so a replay draws over whatever the targets hold by then.
 */
#pragma once

// A renderer that passes everything on to the SDL renderer and keeps the
// batches it was given, with the SDL textures, targets and blend modes they
// went to, so that a floor can send exactly the same ones straight to SDL.
#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <vector>

// The texture pointers are borrowed: nothing here keeps the textures alive, so they must outlast
// the last replay. Vertices and indices are copies, free of the caller's arrays.
struct RecordedBatch {
    SDL_Texture* target;
    SDL_Texture* texture;
    SDL_BlendMode blend;
    SDL_ScaleMode scale;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

class Recorder : public stage::Renderer {
public:
    explicit Recorder(stage::SdlRenderer& r) : r_(r) {}
    std::shared_ptr<stage::GpuTexture> createTexture(const stage::Image& i) override {
        return r_.createTexture(i);
    }
    std::shared_ptr<stage::GpuTexture> createTarget(int w, int h) override {
        return r_.createTarget(w, h);
    }
    bool owns(const stage::GpuTexture* t) const override { return r_.owns(t); }
    void setTarget(stage::GpuTexture* t) override { r_.setTarget(t); }
    stage::GpuTexture* target() const override { return r_.target(); }
    stage::Size outputSize() const override { return r_.outputSize(); }
    void setClipRect(std::optional<stage::PixelRect> rect) override { r_.setClipRect(rect); }
    void clear(stage::Color4B c) override { r_.clear(c); }
    void clearRect(const stage::PixelRect& rect, stage::Color4B c) override {
        r_.clearRect(rect, c);
    }
    void drawTriangles(stage::GpuTexture* t, const stage::Vertex* v, size_t n, const int* idx,
                       size_t ni, stage::BlendFunc b, stage::TextureFilter f) override {
        // The target is read at the moment of the draw, since a later setTarget would change it.
        // The index range is copied as ni values from idx.
        RecordedBatch batch{r_.sdlTexture(r_.target()),
                            r_.sdlTexture(t),
                            static_cast<SDL_BlendMode>(r_.sdlBlendMode(b)),
                            f == stage::TextureFilter::Nearest ? SDL_ScaleModeNearest
                                                               : SDL_ScaleModeLinear,
                            {},
                            {idx, idx + ni}};
        // Vertices keep their order, so the copied indices still point at the right ones.
        for (size_t i = 0; i < n; ++i)
            batch.vertices.push_back({{v[i].position.x, v[i].position.y},
                                      {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a},
                                      {v[i].uv.x, v[i].uv.y}});
        batches.push_back(std::move(batch));
        r_.drawTriangles(t, v, n, idx, ni, b, f);
    }
    stage::Image readPixels(const stage::PixelRect& rect) override { return r_.readPixels(rect); }
    std::unique_ptr<stage::PendingPixels> readPixelsLater(std::shared_ptr<stage::GpuTexture> t,
                                                          const stage::PixelRect& rect) override {
        return r_.readPixelsLater(std::move(t), rect);
    }
    // Not forwarded: a frame drawn through the recorder is not shown by this call.
    void present() override {}

    // Sends the recorded batches straight to SDL, each into its target.
    void replay() const {
        SDL_Renderer* sdl = r_.sdl();
        // Remembered because the loop changes the target, and put back at the end.
        SDL_Texture* shown = SDL_GetRenderTarget(sdl);
        for (const RecordedBatch& b : batches) {
            SDL_SetRenderTarget(sdl, b.target);
            if (b.texture) {
                // SDL keeps blend and scale modes on the texture itself, so two batches sharing a
                // texture may need different ones; untextured geometry takes the renderer's draw
                // blend mode instead.
                SDL_SetTextureBlendMode(b.texture, b.blend);
                SDL_SetTextureScaleMode(b.texture, b.scale);
            } else {
                SDL_SetRenderDrawBlendMode(sdl, b.blend);
            }
            SDL_RenderGeometry(sdl, b.texture, b.vertices.data(),
                               static_cast<int>(b.vertices.size()), b.indices.data(),
                               static_cast<int>(b.indices.size()));
        }
        SDL_SetRenderTarget(sdl, shown);
    }
    // All the triangles, in one list (for batches of one texture).
    size_t triangles() const {
        size_t n = 0;
        // Three indices make a triangle: batches of 6 and 12 indices give 2 + 4 = 6.
        for (const RecordedBatch& b : batches)
            n += b.indices.size() / 3;
        return n;
    }

    // Grows with every draw; replay leaves it unchanged, so it can be repeated.
    std::vector<RecordedBatch> batches;

private:
    stage::SdlRenderer& r_;
};
