// The sixteen army archives ("army.trs", "army2.trs" ... "army15.trs"): army tokens of the map,
// one heraldic colour per archive.
#include "archives.h"

namespace {

constexpr rgba heraldry[16] = {hex(0xa8322a), hex(0x3e6ea8), hex(0x4f8a3c), hex(0xd0a030), hex(0x7a3e9a), hex(0x2a8a8a),
                               hex(0xc06020), hex(0x5a5a5a), hex(0x8a2050), hex(0x608030), hex(0x3a4a9a), hex(0xa07040),
                               hex(0x205a40), hex(0xb05070), hex(0x707a20), hex(0x404040)};

}  // namespace

void build_army(tcsarchive& a, int file) {
    rgba col = heraldry[(file - 11) & 15];
    canvas c(40, 48);  // a standard: pole, banner with a chevron, gold finial
    fill(
        c, [](float x, float y) { return sd_segment(x, y, 10, 6, 10, 46, 1.6f); },
        [](float, float) { return pal::wood; });
    std::vector<float> banner = {11, 8, 34, 8, 34, 30, 22.5f, 36, 11, 30};
    fill(
        c, [&](float x, float y) { return sd_polygon(x, y, banner); },
        [&](float x, float y) {
            float chev = std::fabs(x - 22.5f) * 0.6f + 14;
            bool band = y > chev && y < chev + 5;
            return scale(band ? pal::gold : col, 1.1f - 0.3f * (x - 11) / 23);
        });
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 10, 5, 2.8f); },
        [](float x, float y) { return litround(pal::gold, x, y, 10, 5, 2.8f); });
    putsprite(a, 0, finish_sprite(c));
}
