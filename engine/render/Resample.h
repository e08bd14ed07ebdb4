#pragma once

#include "services/Image.h"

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

} // namespace stage
