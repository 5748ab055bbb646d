// The painting kit of the generator.
#include "art.h"

#include <SDL/SDL_ttf.h>

#include <mutex>

#include "base/image.h"
#include "base/short.h"

// Does the heavier work of the painting kit: polygon distance, compositing, sphere lighting, text
// masks and the way from a float canvas to sprites and TGA files. Shapes reach a canvas through
// over, which keeps colours not multiplied by alpha; finish_sprite and the save functions then
// reduce the result to 8 bits through to_rgba8 or to_rgb8. The functions work on their arguments
// alone, except textmask, which holds a static lock and starts SDL_ttf when needed.
float sd_polygon(float x, float y, const std::vector<float>& p) {
    size_t n = p.size() / 2;
    float d = 1e30f, s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * j], by = p[2 * j + 1];
        float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        // Position of the nearest point along the edge, 0 to 1; the lower bound on the divisor
        // covers two equal corners.
        float t = clamp01((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey));
        float qx = wx - ex * t, qy = wy - ey * t;
        d = std::min(d, qx * qx + qy * qy);
        bool c1 = y >= ay, c2 = y<by, c3 = ex * wy> ey * wx;
        // Flips once for an edge crossed by a horizontal ray from the point, so an odd number of
        // crossings leaves s at -1, inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

void canvas::over(int x, int y, rgba c, float cover) {
    rgba& d = at(x, y);
    float a = clamp01(c.a * cover);
    float out = a + d.a * (1 - a);
    // Leaves before the divisions by out below.
    if (out <= 0) {
        d = rgba{};
        return;
    }
    // The weighted sum is divided by out because colours are stored unmultiplied: white at half
    // cover over opaque black gives out 1 and 0.5 in each channel.
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

rgba litround(rgba base, float x, float y, float cx, float cy, float r) {
    float nx = (x - cx) / r, ny = (y - cy) / r;
    // Beyond the radius the root is held at 0, which avoids a NaN.
    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    float lambert = clamp01(-0.45f * nx - 0.55f * ny + 0.7f * nz);
    float shine = std::pow(clamp01(-0.4f * nx - 0.5f * ny + 0.77f * nz), 18.0f);
    rgba c = scale(base, 0.45f + 0.75f * lambert);
    return mix(c, withalpha(pal::white, base.a), shine * 0.55f);
}

std::vector<float> textmask(const std::string& fontpath, const char* text, int size, int* w, int* h) {
    static std::mutex lock;  // SDL_ttf is not thread-safe
    std::lock_guard<std::mutex> guard(lock);
    *w = *h = 0;
    if (!TTF_WasInit() && TTF_Init() != 0) return {};
    TTF_Font* font = TTF_OpenFont(fontpath.c_str(), size);
    if (!font) return {};
    SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, white);
    TTF_CloseFont(font);
    if (!s) return {};
    std::vector<float> mask(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; y++) {
        // Rows are stepped by pitch, since a surface row may be longer than its pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            Uint32 p = row[x];
            mask[static_cast<size_t>(y) * s->w + x] = static_cast<float>((p & f->Amask) >> f->Ashift) / 255.0f;
        }
    }
    SDL_UnlockSurface(s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    return mask;
}

tcssprite finish_sprite(const canvas& c, bool outline, std::uint16_t flags) {
    canvas o = c;
    // Tests the untouched canvas c, not o; ink already laid would otherwise count as solid and the
    // outline would spread.
    auto solid = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= c.w || y >= c.h) return false;
        const rgba& p = c.at(x, y);
        // A ground shadow of alpha 0.6 passes the 0.5 test, so it is excluded here and gets no
        // outline.
        bool shadow = p.a < 0.75f && p.r + p.g + p.b < 0.2f;
        return p.a >= 0.5f && !shadow;
    };
    if (outline) {
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                if (solid(x, y)) continue;
                // Diagonal neighbours do not count, and ink needs a pixel inside the canvas, so a
                // shape touching the border stays open there.
                if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
                    o.at(x, y) = withalpha(pal::ink, 1.0f);
            }
    }
    std::vector<std::uint8_t> px = to_rgba8(o);
    return tcs_fromrgba(px.data(), c.w, c.h, flags);
}

std::vector<std::uint8_t> to_rgba8(const canvas& c) {
    std::vector<std::uint8_t> out(static_cast<size_t>(c.w) * c.h * 4);
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < c.px.size(); i++) {
        out[4 * i] = q(c.px[i].r);
        out[4 * i + 1] = q(c.px[i].g);
        out[4 * i + 2] = q(c.px[i].b);
        out[4 * i + 3] = q(c.px[i].a);
    }
    return out;
}

std::vector<std::uint8_t> to_rgb8(const canvas& c, rgba bg) {
    std::vector<std::uint8_t> out(static_cast<size_t>(c.w) * c.h * 3);
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < c.px.size(); i++) {
        // Mixing by the pixel's own alpha leaves pure background where the canvas is empty.
        rgba p = mix(bg, c.px[i], c.px[i].a);
        out[3 * i] = q(p.r);
        out[3 * i + 1] = q(p.g);
        out[3 * i + 2] = q(p.b);
    }
    return out;
}

int save_tga32(const canvas& c, const std::string& path) {
    std::vector<std::uint8_t> px = to_rgba8(c);
    return rgba32_2_tgafile(px.data(), c.w, c.h, path.c_str()) == 1;
}

int save_tga24(const canvas& c, const std::string& path, rgba bg) {
    std::vector<std::uint8_t> px = to_rgb8(c, bg);
    return rgb24_2_tgafile(px.data(), c.w, c.h, path.c_str()) == 1;
}
