#pragma once

namespace stage {

// What a renderer makes of a texture; defined by each renderer backend.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;
};

} // namespace stage
