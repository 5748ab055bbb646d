// A 64-bit FNV-1a digest of bytes and plain values, for tests that compare whole worlds, boards or
// new games made from fixed seeds against the digests they have always had.
#pragma once

#include <cstddef>

#include "base/short.h"
#include "world/squares.h"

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

// A square field by field, so that the padding of the record never counts.
inline void addsquare(digest& d, const squarerec& s) {
    d.bytes(s.name, sizeof s.name);
    d.add(s.tnr);
    d.add(s.ground);
    d.add(s.burn);
    d.add(s.basetemp);
    d.add(s.tempmod);
    d.add(s.dead);
    d.add(s.defender);
    d.add(s.attacker);
    d.add(s.portal);
    d.add(s.owner);
    d.add(s.knownby);
    d.add(s.hasowned);
    d.add(s.gems);
    d.add(s.spec);
    d.add(s.oldstr);
    d.add(s.highlight);
    d.add(s.miu);
}
