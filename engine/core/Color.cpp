/*
 * Tells whether a raw number matches one of BlendFactor's values.
 */
#include "core/Color.h"

namespace stage {

bool isBlendFactor(uint32_t v) {
    return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308);
}

} // namespace stage
