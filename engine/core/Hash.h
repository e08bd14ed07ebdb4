#pragma once

#include <cstddef>
#include <cstdint>

namespace stage {

// FNV-1a, 64 bits: the same value on every machine for the same bytes, so a
// hash may be compared across frames and a digest across runs.
struct Fnv1a {
    uint64_t value = 14695981039346656037ull;

    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    // The bytes of a plain value: no struct with padding (its padding would count).
    template <class T> void add(const T& v) { add(&v, sizeof v); }
};

} // namespace stage
