// Renders the sprites of a TCS archive, or an image file, as a PNG to look at the art.
//   contactsheet sheet.png archive.trs [first [count [zoom]]]   non-blank sprites on a grid
//   contactsheet sheet.png image.tga|image.sgi [zoom]           one image over a checkerboard
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/image.h"
#include "base/short.h"
#include "base/tcs.h"
#include "png.h"

namespace {

struct sheet {
    int w, h;
    std::vector<std::uint8_t> px;
    sheet(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4) {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                std::uint8_t v = ((x / 8 + y / 8) & 1) ? 90 : 70;  // checkerboard shows transparency
                std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = p[1] = v;
                p[2] = static_cast<std::uint8_t>(v + 12);
                p[3] = 255;
            }
    }
    // Blends an RGBA image (top row first) at (x, y), each pixel zoom x zoom.
    void put(const std::uint8_t* img, int iw, int ih, int x0, int y0, int zoom) {
        for (int y = 0; y < ih * zoom; y++)
            for (int x = 0; x < iw * zoom; x++) {
                int sx = x0 + x, sy = y0 + y;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                const std::uint8_t* s = img + (static_cast<size_t>(y / zoom) * iw + x / zoom) * 4;
                std::uint8_t* d = &px[(static_cast<size_t>(sy) * w + sx) * 4];
                for (int c = 0; c < 3; c++) d[c] = static_cast<std::uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s sheet.png archive.trs [first [count [zoom]]] | sheet.png image [zoom]\n", argv[0]);
        return 2;
    }
    std::string in = argv[2];
    if (in.size() < 4 || in.compare(in.size() - 4, 4, ".trs") != 0) {
        std::int32_t w = 0, h = 0;
        std::uint8_t* img = anyfile2rgba32(in.c_str(), &w, &h, argc > 4 ? atoi(argv[4]) : 0);
        if (!img) return 1;
        ymirror32(img, w, h);  // RGBA images start at the bottom
        int zoom = argc > 3 ? atoi(argv[3]) : 1;
        sheet s(w * zoom, h * zoom);
        s.put(img, w, h, 0, 0, zoom);
        myfree(img);
        return write_png(argv[1], s.px.data(), s.w, s.h) ? 0 : 1;
    }
    myblock trs(myloadmalloc("%s", in.c_str()));
    if (!CheckMirkFile(trs.p, LMlength)) return 1;
    int n = SprFileSize(trs.p);
    int first = argc > 3 ? atoi(argv[3]) : 0, count = argc > 4 ? atoi(argv[4]) : n;
    int zoom = argc > 5 ? atoi(argv[5]) : 2;
    // Shelf layout: sprites left to right in rows up to 1200 pixels wide, each row as high as its
    // tallest sprite, feet on a common line, so that sizes compare at a glance.
    struct placed {
        int nr, x, y;
    };
    std::vector<placed> shown;
    const int maxw = 1200, gap = 6;
    int x = 0, y = 0, rowh = 0, sheetw = 0;
    std::vector<size_t> rowstart{0};
    std::vector<int> rowheight;
    for (int i = first; i < n && i < first + count; i++) {
        if (IsMirkBlank(trs.p, i)) continue;
        int w = SprWidth(trs.p, i) * zoom + gap, h = SprHeight(trs.p, i) * zoom + gap;
        if (x > 0 && x + w > maxw) {
            rowheight.push_back(rowh);
            rowstart.push_back(shown.size());
            y += rowh, x = 0, rowh = 0;
        }
        shown.push_back({i, x, y});
        x += w, rowh = std::max(rowh, h), sheetw = std::max(sheetw, x);
    }
    rowheight.push_back(rowh);
    if (shown.empty()) return 1;
    sheet s(sheetw, y + rowh);
    size_t row = 0;
    for (size_t k = 0; k < shown.size(); k++) {
        while (row + 1 < rowstart.size() && k >= rowstart[row + 1]) row++;
        int nr = shown[k].nr, w = SprWidth(trs.p, nr), h = SprHeight(trs.p, nr);
        std::vector<std::uint8_t> img(static_cast<size_t>(w) * h * 4, 0);
        DrawMirkRGBA(trs.p, nr, img.data(), w, h);
        s.put(img.data(), w, h, shown[k].x + gap / 2, shown[k].y + rowheight[row] - gap / 2 - h * zoom, zoom);
        printf("sprite %d: %dx%d flags %d at %d,%d\n", nr, w, h, SprSpec(trs.p, nr), shown[k].x, shown[k].y);
    }
    return write_png(argv[1], s.px.data(), s.w, s.h) ? 0 : 1;
}
