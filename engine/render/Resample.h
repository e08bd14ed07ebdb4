#pragma once

#include "services/Image.h"

#include <memory>

namespace stage {

// The picture made smaller (or kept as it is where a side would grow) to
// width x height by area averaging: each new pixel is the mean of the old
// pixels it covers, weighted by how much of each it covers. Pictures are
// made smaller once, to the pixels a point covers in the frame (0.70 x 0.94
// in the default window), so the GPU then copies them 1:1. For factors
// between one half and one this box filter uses every source pixel with its
// exact share: a bilinear filter (SDL_SoftStretchLinear) takes two taps
// wherever the new pixel falls, so a line one pixel thin would come and go
// along its length; wider kernels (Lanczos) ring around the hard edges of
// our flat-coloured art. Premultiplied colour averages correctly.
Image resampleArea(const Image& source, int width, int height);
// The same bytes, made in the picture's own memory: no second picture is
// held while a large one is made smaller for its upload.
Image resampleArea(Image&& source, int width, int height);

class Shrinking;
// The same bytes as resampleArea, made a few rows at a time, for a thread
// that may give it only a little of each frame. The source is held by
// reference until the result is taken.
class AreaShrink {
public:
    AreaShrink(const Image& source, int width, int height);
    ~AreaShrink();
    AreaShrink(const AreaShrink&) = delete;
    AreaShrink& operator=(const AreaShrink&) = delete;

    // Makes up to `count` more rows of the result; true once it is whole.
    bool makeRows(int count);
    bool done() const;
    // The result, its rows still to make made first.
    Image take();

private:
    const Image* source_;
    Image result_;
    std::unique_ptr<Shrinking> shrinking_;
};

} // namespace stage
