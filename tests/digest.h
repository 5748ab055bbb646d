// A 64-bit FNV-1a digest of bytes and plain values, for tests that compare whole worlds, boards or
// new games made from fixed seeds against the digests they have always had.
#pragma once

#include <cstddef>
#include <cstring>

#include "base/short.h"
#include "world/squares.h"
#include "world/unit.h"
#include "worldgen/plane.h"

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

// The world's size, every square, the planes and every unit record.
inline void addworld(digest& d) {
    d.add(worldxsize);
    d.add(worldysize);
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) addsquare(d, square[x][y]);
    d.add(highestplane);
    for (i32 p = 0; p <= highestplane; p++) {
        d.bytes(plane[p].name, strlen(plane[p].name));
        d.add(plane[p].x);
        d.add(plane[p].y);
        d.add(plane[p].w);
        d.add(plane[p].h);
    }
    d.add(highestunit);
    for (i32 u = 0; u <= lastunit(); u++) d.bytes(&unit[u], sizeof unit[u]);
}
