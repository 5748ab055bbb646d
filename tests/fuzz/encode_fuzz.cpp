// The binary encodings' readers on a stream: each step a byte picks the next reader, as the saved
// games, turn files, replays and settings read field after field. Only the readers that report
// bad data are driven with outside data; the plain string readers stop the program by design.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/encode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!f) return 0;
    char s[300];
    std::int32_t ints[40];
    std::int16_t shorts[40];
    std::int8_t bytes[40];
    std::int64_t many[40];
    for (int step = 0; step < 1000; step++) {
        const int op = getbyte2(f);
        if (op == -1 && feof(f)) break;
        const std::int32_t n = (static_cast<std::uint8_t>(op) >> 4) * 2 + 1;  // 1 .. 31 elements or bytes
        std::int32_t v = 0;
        switch (static_cast<std::uint8_t>(op) & 15) {
            case 0:
                getbyte(f);
                getubyte(f);
                break;
            case 1:
                getshort(f);
                getushort(f);
                break;
            case 2:
                getint(f);
                getint64(f);
                break;
            case 3:
                getfloat(f);
                break;
            case 4:
                getdynint(f);
                break;
            case 5:
                getdynint_checked(&v, f);
                break;
            case 6:
                getstring_checked(s, n, f);
                break;
            case 7:
                getnstring_checked(s, f, n);
                break;
            case 8:
                getsparseints_checked(ints, n, f);
                break;
            case 9:
                getsparseshorts_checked(shorts, n, f);
                break;
            case 10:
                getsparsebytes_checked(bytes, n, f);
                break;
            case 11:
                getsparseints(ints, n, f);
                break;
            case 12:
                getsparseshorts(shorts, n, f);
                getsparsebytes(bytes, n, f);
                break;
            case 13:
                getmany_checked(many, 1 << (n % 4), n, f);
                break;
            case 14:
                getmany(many, 1 << (n % 4), n, f);
                break;
            default:
                getstring_checked(s, sizeof s, f);
                break;
        }
    }
    fclose(f);
    return 0;
}
