// Chief header of the engine base: the fixed-width number types, the byte order the build is
// configured for, and the utility layer every subsystem uses.
#pragma once

#include <cstddef>
#include <cstdint>

using i8 = std::int8_t;
using u8 = std::uint8_t;
using i16 = std::int16_t;
using u16 = std::uint16_t;
using i32 = std::int32_t;
using u32 = std::uint32_t;
using i64 = std::int64_t;
using u64 = std::uint64_t;
using f32 = float;
using f64 = double;

// Byte order the program is built for: 1 when the host stores the most significant byte first.
// CMake sets DVH4_BIG_ENDIAN from the target; start-up checks the real host against it.
#ifndef DVH4_BIG_ENDIAN
#define DVH4_BIG_ENDIAN 0
#endif
inline constexpr int short_bigendian = DVH4_BIG_ENDIAN;

// 1 when the host's byte order matches the configured one (the 16-bit value 0x1234 is stored
// with 0x12 first on a big-endian host, 0x34 first on a little-endian one).
int short_byteordercheck();

#include "base/dbg.h"
#include "base/encode.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/maths.h"
#include "base/random.h"
#include "base/textutil.h"
