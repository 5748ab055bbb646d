// Sprite decoding and image scaling: the per-texture costs of the sprite store and the loaders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/rgba.h"
#include "base/short.h"
#include "base/tcs.h"
#include "tcswrite.h"

namespace {

// A 256 x 256 sprite shaped like a disc with a hole, rings of shadow and a gradient: many runs per
// row, negative column steps, transparent gaps.
std::vector<std::uint8_t> packedarchive() {
    tcssprite s;
    s.w = s.h = 256;
    s.px.resize(256 * 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            // The centre lies between pixels, so the rings come out symmetric; r runs from about
            // 0.7 to about 180 in the corners.
            float r = std::hypot(x - 127.5f, y - 127.5f);
            std::uint16_t c = 0;
            // Radii 46, 69, 92 and 115 fail the remainder test and stay 0, cutting one-pixel gaps
            // into the disc. The largest colour, 2113 + 255 * 97 + 255 * 13 = 30163, still fits 16
            // bits.
            if (r < 127 && r > 30 && static_cast<int>(r) % 23 != 0)
                c = static_cast<std::uint16_t>(0x0841 + x * 97 + y * 13);
            // Set after the colour so that it wins over it. It ignores the disc's limits, so
            // shadow rings also fall in the hole (radii 1 and 24) and in the corners (139 and
            // 162).
            if (static_cast<int>(r) % 23 == 1) c = TCS_SHADOW;
            s.px[static_cast<size_t>(y) * 256 + x] = c;
        }
    tcsarchive a;
    a.sprites = {s};
    return tcs_encode(a);
}

std::vector<std::uint8_t> picture(int w, int h) {
    std::vector<std::uint8_t> p(static_cast<size_t>(w) * h * 4);
    // The sum wraps to a byte, so the same size gives the same bytes in every run: i = 10 gives
    // 310 + 1 = 311, stored as 55. Alpha bytes vary too.
    for (size_t i = 0; i < p.size(); i++) p[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
    return p;
}

void BM_DecodePackedSprite256(benchmark::State& state) {
    std::vector<std::uint8_t> trs = packedarchive();
    std::vector<std::uint8_t> dst(256 * 256 * 4);
    for (auto _ : state) {
        DrawMirkRGBA(trs.data(), 0, dst.data(), 256, 256);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 256 * 256 * 4);
}
BENCHMARK(BM_DecodePackedSprite256);

void BM_HalveInPlace1024(benchmark::State& state) {
    const std::vector<std::uint8_t> src = picture(1024, 1024);
    std::vector<std::uint8_t> img(src.size());
    for (auto _ : state) {
        state.PauseTiming();
        // The halving works in the buffer it reads, so each pass needs the full picture back; the
        // copy stays outside the clock.
        memcpy(img.data(), src.data(), src.size());
        state.ResumeTiming();
        ZoomDown32(img.data(), 1024, 1024);
        benchmark::DoNotOptimize(img.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(BM_HalveInPlace1024);

void BM_VariableZoom1024To600(benchmark::State& state) {
    const std::vector<std::uint8_t> src = picture(1024, 1024);
    std::vector<std::uint8_t> dst(600 * 600 * 4);
    for (auto _ : state) {
        VariableZoom32(src.data(), 1024, 1024, dst.data(), 600, 600);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_VariableZoom1024To600);

void BM_CopyRGBABlendScaled512To300(benchmark::State& state) {
    const std::vector<std::uint8_t> src = picture(512, 512);
    // Filled once and not reset, so later passes start from the previous result.
    std::vector<std::uint8_t> dst(512 * 512 * 4, 128);
    for (auto _ : state) {
        CopyRGBA(src.data(), 512, 512, 0, 0, 512, 512, dst.data(), 512, 512, 100, 100, 300, 300, 1);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_CopyRGBABlendScaled512To300);

void BM_DoubleSmooth256(benchmark::State& state) {
    const std::vector<std::uint8_t> src = picture(256, 256);
    std::vector<std::uint8_t> dst(512 * 512 * 4);
    for (auto _ : state) {
        ZoomUp32Copy(src.data(), 256, 256, dst.data(), 1);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_DoubleSmooth256);

}  // namespace
