// The start-up check of the host byte order against the configured one.
#include <cstring>

#include "base/short.h"

int short_byteordercheck() {
    std::uint16_t v = 0x1234;
    unsigned char first;
    memcpy(&first, &v, 1);
    return first == (short_bigendian ? 0x12 : 0x34);
}
