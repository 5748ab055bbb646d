// Operations on in-memory images: scaling, rectangle copies, colour filters, layout conversions,
// measurements, shifting and cropping. RGBA images have 4 bytes a pixel (R, G, B, A), RGB images
// 3, 16-bit images RGB565 in host order; row 0 is the first row in memory. A pixel is visible when
// its alpha is not 0. Every image is the caller's; any thread may work on images it alone touches.
#pragma once

#include <cstdint>

// Doubling into dst (room for 2w x 2h), optionally smoothed.
void ZoomUp32Copy(const std::uint8_t* src, std::int32_t w, std::int32_t h, std::uint8_t* dst, std::int32_t smooth);
// Halving into dst (room for (w/2) x (h/2)); an odd last row or column is dropped. dst may be src.
void ZoomDown32Copy(const std::uint8_t* src, std::int32_t w, std::int32_t h, std::uint8_t* dst);
void ZoomDown32(std::uint8_t* img, std::int32_t w, std::int32_t h);  // in place
// Nearest-neighbour rescale; nothing unless every size is above 0 and both pointers are set.
void VariableZoom32(const std::uint8_t* src, std::int32_t sw, std::int32_t sh, std::uint8_t* dst, std::int32_t dw,
                    std::int32_t dh);
// The source rectangle (sx, sy, srw, srh) scaled into the destination rectangle (dx, dy, w, h),
// clipped to both images; blend non-zero blends by source alpha and makes the result opaque.
void CopyRGBA(const std::uint8_t* src, std::int32_t sw, std::int32_t sh, std::int32_t sx, std::int32_t sy,
              std::int32_t srw, std::int32_t srh, std::uint8_t* dst, std::int32_t dw, std::int32_t dh, std::int32_t dx,
              std::int32_t dy, std::int32_t w, std::int32_t h, std::int32_t blend);
void SimpleCopyRGBA(const std::uint8_t* src, std::int32_t sw, std::int32_t sh, std::int32_t sx, std::int32_t sy,
                    std::int32_t w, std::int32_t h, std::uint8_t* dst, std::int32_t dw, std::int32_t dh,
                    std::int32_t dx, std::int32_t dy, std::int32_t blend);
// CopyRGBA smoothed by drawing at samples times the size and halving back (samples a power of 2).
void CopyRGBAMultisample(const std::uint8_t* src, std::int32_t sw, std::int32_t sh, std::int32_t sx, std::int32_t sy,
                         std::int32_t srw, std::int32_t srh, std::uint8_t* dst, std::int32_t dw, std::int32_t dh,
                         std::int32_t dx, std::int32_t dy, std::int32_t w, std::int32_t h, std::int32_t blend,
                         std::int32_t samples);
void TileImage32(std::uint8_t* img, std::int32_t w, std::int32_t h, const std::uint8_t* tile, std::int32_t tw,
                 std::int32_t th);

void BlendRGBA(std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t r, std::int32_t g, std::int32_t b);
void FilterRGBA(std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t r, std::int32_t g, std::int32_t b);
void RGBA2RGB(const std::uint8_t* src, std::uint8_t* dst, std::int32_t w, std::int32_t h);
void RGB2RGBA(const std::uint8_t* src, std::uint8_t* dst, std::int32_t w, std::int32_t h, std::int32_t key);
void RGBA_2_Raw16(const std::uint8_t* src, std::uint16_t* dst, std::int32_t w, std::int32_t h);
// Sprite transparency rules: magenta becomes half-transparent black, black transparent.
void Raw16_2_RGBA32(const std::uint16_t* src, std::uint8_t* dst, std::int32_t w, std::int32_t h);

// Bounding boxes; an image without such pixels keeps the starting values (w-1, 0, h-1, 0).
void GetImageDimensions(const std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t key, std::int32_t* minx,
                        std::int32_t* maxx, std::int32_t* miny, std::int32_t* maxy);
void GetImageDimensions32(const std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t* minx,
                          std::int32_t* maxx, std::int32_t* miny, std::int32_t* maxy);
// Mean colour of the visible pixels and mean alpha of all pixels.
void AvgCol32(const std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t* r, std::int32_t* g,
              std::int32_t* b, std::int32_t* a);
std::int32_t MinAlpha32(const std::uint8_t* img, std::int32_t w, std::int32_t h);     // 255 for an empty image
std::int32_t Transparent32(const std::uint8_t* img, std::int32_t w, std::int32_t h);  // 1 if any alpha < 255

void XScrollImage32(std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t dx);
void YScrollImage32(std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t dy);
// Crops in place to nw x nh (rows nw pixels long); columns beyond the old width come out empty.
void ShrinkImage32(std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t nw, std::int32_t nh);
