// A 64-bit FNV-1a digest of bytes and plain values, for tests that compare whole worlds or boards
// made from fixed seeds against the digests they have always had.
#pragma once

#include <cstddef>

#include "base/short.h"

struct digest {
    u64 h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};
