/*
 * Creates the shared generator on the first call, with its default seed.
 */
#include "core/Random.h"

namespace stage {

Random& random() {
    static Random source;
    return source;
}

} // namespace stage
