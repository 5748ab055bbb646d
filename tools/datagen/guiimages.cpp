// The GUI images of the data directory: box and pop-up borders (512 x 512, frames of 15 and 17
// texels), the title plate, enclosure borders, the bar and scrollbar frames (quadrant frames on
// white, loaded with alpha mode 1), the bar filling (alpha from brightness), the backdrop beam,
// the two logos, the particle textures, and the window icons.
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "base/short.h"
#include "datagen.h"
#include "png.h"

namespace {

std::string fontpath;  // the decorative GUI font, copied into the data directory by the fonts step

// Distance inside from the outer edge of a w x h image whose corners are rounded by r.
inline float inset(float x, float y, float w, float h, float r) {
    return -sd_box(x, y, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, r);
}

// Every pixel of the canvas from a function of its centre.
template <typename F>
void paintall(canvas& c, F f) {
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) c.at(x, y) = f(x + 0.5f, y + 0.5f);
}

// Bronze bevel across a frame band: t is the depth into the band (0 outside .. 1 inside), lit
// from the upper left.
rgba bevel(float t, bool lit) {
    rgba c = t < 0.1f    ? pal::ink
             : t < 0.35f ? mix(pal::goldlight, pal::bronze, (t - 0.1f) / 0.25f)
             : t < 0.62f ? mix(pal::bronze, pal::bronzedark, (t - 0.35f) / 0.27f)
             : t < 0.75f ? pal::gold
             : t < 0.88f ? pal::bronzedark
                         : pal::ink;
    return scale(c, lit ? 1.08f : 0.86f);
}

// A box border: a bronze frame of `band` texels around a translucent dark centre.
canvas border(int band, float round, bool rivets, bool thin) {
    canvas c(512, 512);
    paintall(c, [&](float x, float y) {
        float d = inset(x, y, 512, 512, round);
        if (d < 0) return rgba{};
        bool lit = y < 512 - x;  // the upper-left half catches the light
        if (thin) {
            if (d < 9) return rgba{0, 0, 0, 0.45f * smooth01(0, 9, d)};  // soft drop shadow
            if (d < 17) return bevel((d - 9) / 8, lit);
        } else if (d < band) {
            return bevel(d / band, lit);
        }
        float v = y / 512;
        rgba inner = mix(pal::slate, pal::slatedark, v);
        float glow = std::exp(-(d - band) / 6.0f) * 0.25f;  // light inside the frame
        return withalpha(mix(inner, pal::bronze, glow), 0.92f);
    });
    if (rivets) {
        for (float cx : {7.5f, 504.5f})
            for (float cy : {7.5f, 504.5f})
                fill(
                    c, [=](float x, float y) { return sd_circle(x, y, cx, cy, 4.2f); },
                    [=](float x, float y) { return litround(pal::gold, x, y, cx, cy, 4.2f); });
    }
    return c;
}

// The title plate: round ends in the outer quarters, a straight middle.
canvas titleplate() {
    canvas c(256, 64);
    auto plate = [](float x, float y) { return sd_box(x, y, 128, 32, 126, 29, 29); };
    fill(c, plate, [&](float x, float y) {
        float d = -plate(x, y);
        if (d < 2) return pal::ink;
        if (d < 6) return mix(pal::goldlight, pal::gold, (d - 2) / 4);
        if (d < 8) return pal::bronzedark;
        return mix(scale(pal::bronze, 0.8f), pal::wooddark, clamp01((y - 8) / 50));
    });
    return c;
}

// Enclosure borders: look 1 is a light parchment panel (dark text on it), look 2 a dark inset
// (light text); their frames are 5 % of the width, shown 4 pixels thick.
canvas enclosure(bool light) {
    canvas c(256, 256);
    paintall(c, [&](float x, float y) {
        float d = inset(x, y, 256, 256, 10);
        if (d < 0) return rgba{};
        if (d < 13) {
            float t = d / 13;
            rgba rim = light ? bevel(t, y < 256 - x) : (t < 0.3f ? pal::ink : t < 0.55f ? pal::gold : pal::slatedark);
            return rim;
        }
        float v = y / 256;
        return light ? withalpha(mix(pal::parchment, pal::parchmentdark, v * 0.6f), 0.9f)
                     : withalpha(mix(pal::slatedark, pal::slate, v * 0.5f), 0.85f);
    });
    return c;
}

// The highlight behind the active tab.
canvas tabglow() {
    canvas c(128, 32);
    paintall(c, [](float x, float y) {
        float d = inset(x, y, 128, 32, 12);
        if (d < 0) return rgba{};
        return withalpha(mix(pal::goldlight, pal::gold, y / 32), 0.55f * smooth01(0, 6, d));
    });
    return c;
}

// Quadrant frames for bars and sliders (alpha mode 1: pure white is transparent). Each quadrant
// is one corner; the middle row and column are the edges that stretch.
canvas ring(rgba metal, bool filled) {
    canvas c(64, 64);
    auto outer = [](float x, float y) { return sd_box(x, y, 32, 32, 30, 30, 16); };
    auto inner = [](float x, float y) { return sd_box(x, y, 32, 32, 23, 23, 10); };
    paintall(c, [&](float x, float y) {
        if (outer(x, y) > 0) return pal::white;
        if (inner(x, y) < 0) {
            if (!filled) return pal::white;
            // The scrollbar's groove: pale enough that the track stands out beside the box's border
            // and the bronze knob stands out on it.
            return mix(mix(pal::slate, pal::white, 0.45f), pal::slate, clamp01(y / 64));
        }
        float t = clamp01(-outer(x, y) / 7.5f);
        bool lit = y < 64 - x;
        rgba m = t < 0.15f ? pal::ink : t > 0.85f ? scale(metal, 0.5f) : scale(metal, lit ? 1.15f - 0.3f * t : 0.8f);
        return withalpha(m, 1);
    });
    return c;
}

// The bar filling: brightness becomes alpha (mode 2), so a glossy grey profile.
canvas hbar() {
    canvas c(64, 16);
    paintall(c, [](float, float y) {
        float v = y < 3 ? 0.95f : y < 5 ? 1.0f : 0.9f - 0.35f * (y - 5) / 11;
        return rgba{v, v, v, 1};
    });
    return c;
}

// The backdrop beam: white, soft across and at both ends (tinted by each line's colour).
canvas beam() {
    canvas c(32, 256);
    paintall(c, [](float x, float y) {
        float across = std::exp(-std::pow((x - 16) / 7.0f, 2.0f));
        float along = smooth01(0, 40, y) * smooth01(0, 40, 256 - y);
        return rgba{1, 1, 1, across * along};
    });
    return c;
}

// Particles (alpha mode 2: brightness is alpha): a bright flash and a puff of smoke.
canvas flash() {
    canvas c(64, 64);
    paintall(c, [](float x, float y) {
        float r = std::hypot(x - 32, y - 32);
        // A wide glow that fades out before the edge: a small particle still shows a body of light.
        float v = clamp01(std::exp(-r * r / 420.0f) + 0.6f * std::exp(-r * r / 40.0f)) * smooth01(31, 22, r);
        return rgba{v, v, v, 1};
    });
    return c;
}

canvas smoke() {
    canvas c(64, 64);
    const float puffs[6][3] = {{32, 32, 14}, {22, 28, 10}, {42, 27, 11}, {28, 42, 10}, {40, 40, 9}, {32, 21, 9}};
    paintall(c, [&](float x, float y) {
        float v = 0;
        for (const auto& p : puffs)
            v += std::exp(-(std::pow(x - p[0], 2.0f) + std::pow(y - p[1], 2.0f)) / (p[2] * p[2]));
        v = clamp01(v * 0.55f) * smooth01(31, 18, std::hypot(x - 32, y - 32));
        return rgba{v * 0.85f, v * 0.85f, v * 0.85f, 1};
    });
    return c;
}

// Paints a text mask onto the canvas centred at (cx, cy) with a dark outline of o pixels, a drop
// shadow and a vertical gradient from top to bottom colour.
void title(canvas& c, const char* text, int size, float cx, float cy, rgba top, rgba bottom, int o) {
    int tw = 0, th = 0;
    std::vector<float> m = textmask(fontpath, text, size, &tw, &th);
    if (m.empty()) return;
    int x0 = static_cast<int>(cx - tw / 2.0f), y0 = static_cast<int>(cy - th / 2.0f);
    auto mask = [&](int x, int y) {
        int mx = x - x0, my = y - y0;
        return mx < 0 || my < 0 || mx >= tw || my >= th ? 0.0f : m[static_cast<size_t>(my) * tw + mx];
    };
    for (int y = std::max(0, y0 - o - 8); y < std::min(c.h, y0 + th + o + 8); y++)
        for (int x = std::max(0, x0 - o - 8); x < std::min(c.w, x0 + tw + o + 8); x++) {
            float sh = mask(x - o, y - o);  // drop shadow down and right
            if (sh > 0) c.over(x, y, rgba{0, 0, 0, 0.55f}, sh);
            float ring = 0;
            for (int dy = -o; dy <= o; dy++)
                for (int dx = -o; dx <= o; dx++)
                    if (dx * dx + dy * dy <= o * o) ring = std::max(ring, mask(x + dx, y + dy));
            if (ring > 0) c.over(x, y, pal::ink, ring);
            float f = mask(x, y);
            if (f > 0) {
                float t = clamp01(static_cast<float>(y - y0) / th);
                rgba col = mix(top, bottom, t);
                if (t > 0.45f && t < 0.52f) col = mix(col, pal::goldlight, 0.5f);  // a bright band
                c.over(x, y, col, f);
            }
        }
}

// The project's emblem: a raven with spread wings over a tower, inside a gold seal, against a
// dusk sky.
void emblem(canvas& c, float cx, float cy, float r) {
    auto seal = [=](float x, float y) { return sd_circle(x, y, cx, cy, r); };
    const float k = r / 100;
    fill(c, seal, [=](float x, float y) {
        float d = -seal(x, y);
        if (d < 3 * k) return pal::ink;
        if (d < 12 * k) return litround(pal::gold, x, y, cx, cy, r);
        if (d < 15 * k) return pal::bronzedark;
        return mix(hex(0x4a5a78), hex(0xd2a060), smooth01(cy - 70 * k, cy + 80 * k, y));
    });
    auto inside = [=](float x, float y) { return seal(x, y) + 15 * k; };
    // The tower: a keep with battlements, a gate and an arrow slit.
    auto tower = [=](float x, float y) {
        float d = sd_box(x, y, cx, cy + 30 * k, 24 * k, 40 * k);
        for (float mx : {-18.0f, 0.0f, 18.0f}) d = std::min(d, sd_box(x, y, cx + mx * k, cy - 14 * k, 6 * k, 6 * k));
        d = std::max(d, -sd_box(x, y, cx, cy + 58 * k, 9 * k, 15 * k, 8 * k));
        return std::max(d, -sd_box(x, y, cx, cy + 14 * k, 2 * k, 7 * k));
    };
    fill(
        c, [&](float x, float y) { return std::max(tower(x, y), inside(x, y)); },
        [=](float x, float) { return scale(pal::stone, 1.15f - 0.45f * (x - cx + 24 * k) / (48 * k)); });
    // The raven above the battlements.
    auto wing = [=](float s) {
        std::vector<float> w = {cx + s * 6 * k,  cy - 48 * k,     cx + s * 30 * k, cy - 66 * k,     cx + s * 62 * k,
                                cy - 60 * k,     cx + s * 54 * k, cy - 52 * k,     cx + s * 60 * k, cy - 46 * k,
                                cx + s * 48 * k, cy - 41 * k,     cx + s * 52 * k, cy - 35 * k,     cx + s * 36 * k,
                                cy - 33 * k,     cx + s * 8 * k,  cy - 36 * k};
        if (s < 0)  // keep the outline counter-clockwise in both wings
            for (size_t i = 0; i + 1 < w.size() / 2; i++)
                std::swap(w[2 * i], w[w.size() - 2 - 2 * i]), std::swap(w[2 * i + 1], w[w.size() - 1 - 2 * i]);
        return w;
    };
    std::vector<float> lw = wing(-1), rw = wing(1);
    std::vector<float> tail = {cx - 7 * k,  cy - 34 * k, cx + 7 * k,  cy - 34 * k,
                               cx + 10 * k, cy - 20 * k, cx - 10 * k, cy - 20 * k};
    std::vector<float> beak = {cx + 5 * k, cy - 55 * k, cx + 16 * k, cy - 52 * k, cx + 5 * k, cy - 49 * k};
    auto raven = [&](float x, float y) {
        float d = std::min(sd_polygon(x, y, lw), sd_polygon(x, y, rw));
        d = std::min(d, sd_ellipse(x, y, cx, cy - 42 * k, 9 * k, 13 * k));
        d = std::min(d, sd_circle(x, y, cx + 1 * k, cy - 53 * k, 6.5f * k));
        d = std::min(d, std::min(sd_polygon(x, y, tail), sd_polygon(x, y, beak)));
        return std::max(d, inside(x, y));
    };
    fill(c, raven, [=](float x, float y) {
        float sheen = std::fabs(x - cx) / (60 * k);
        return mix(hex(0x0e0c16), hex(0x3c3a5c), clamp01(sheen * 0.8f - (y - cy + 40 * k) / (80 * k)));
    });
    fillc(
        c, [=](float x, float y) { return sd_circle(x, y, cx + 3 * k, cy - 55 * k, 1.6f * k); }, pal::gold);
}

canvas logo() {
    canvas c(1024, 512);
    // A dark banner behind the name, fading out at its ends.
    paintall(c, [](float x, float y) {
        float across = smooth01(0, 220, x) * smooth01(0, 220, 1024 - x);
        float band = smooth01(150, 200, y) * smooth01(0, 50, 380 - y);
        return withalpha(mix(pal::slatedark, pal::slate, y / 512), 0.55f * across * band);
    });
    for (float y : {186.0f, 372.0f})
        fill(
            c, [=](float x, float yy) { return sd_box(x, yy, 512, y, 380, 1.5f); },
            [](float x, float) { return withalpha(pal::gold, smooth01(132, 300, x) * smooth01(132, 300, 1024 - x)); });
    title(c, "Dravenholt", 150, 512, 262, pal::goldlight, pal::bronze, 5);
    emblem(c, 512, 96, 72);
    fill(
        c, [](float x, float y) { return sd_circle(x, y, 512, 440, 46); },
        [](float x, float y) { return litround(pal::red, x, y, 512, 440, 46); });
    stroke(
        c, [](float x, float y) { return sd_circle(x, y, 512, 440, 46); }, 6, pal::gold);
    title(c, "4", 72, 512, 436, pal::white, pal::goldlight, 3);
    return c;
}

// The maker's logo. The menu draws the image 400 pixels wide from 280 pixels left of the screen's
// right edge, so only its left 358 columns are ever on screen: everything lies left of column 340.
canvas grnlogo() {
    canvas c(512, 256);
    emblem(c, 76, 128, 66);
    title(c, "Dravenholt", 34, 244, 112, pal::goldlight, pal::bronze, 3);
    fill(
        c, [](float x, float y) { return sd_box(x, y, 244, 138, 88, 1.5f); }, [](float, float) { return pal::gold; });
    title(c, "free strategy", 22, 244, 164, pal::parchment, pal::parchmentdark, 2);
    return c;
}

// The window icon: a red shield with a gold rim and a white 4.
canvas icon() {
    canvas c(32, 32);
    auto shield = [](float x, float y) {
        std::vector<float> s = {3, 3, 29, 3, 29, 15, 16, 30, 3, 15};
        return sd_polygon(x, y, s);
    };
    fill(c, shield, [&](float x, float y) {
        float d = -shield(x, y);
        if (d < 1.2f) return pal::ink;
        if (d < 3.2f) return pal::gold;
        return scale(pal::red, 1.1f - 0.3f * y / 32);
    });
    title(c, "4", 20, 16, 15, hex(0xfafafa), pal::parchment, 1);
    return c;
}

int save_bmp24(const canvas& c, const std::string& path) {
    // White is the transparent colour of the icon; opaque pixels are kept just off white.
    std::vector<std::uint8_t> rgb = to_rgb8(c, pal::white);
    for (size_t i = 0; i < c.px.size(); i++) {
        if (c.px[i].a < 0.5f) {
            rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = 255;
        } else {
            rgba p = c.px[i];
            rgb[3 * i] = static_cast<std::uint8_t>(std::lround(clamp01(p.r) * 250));
            rgb[3 * i + 1] = static_cast<std::uint8_t>(std::lround(clamp01(p.g) * 250));
            rgb[3 * i + 2] = static_cast<std::uint8_t>(std::lround(clamp01(p.b) * 250));
        }
    }
    const int rowbytes = (c.w * 3 + 3) & ~3;
    std::vector<std::uint8_t> f(54 + static_cast<size_t>(rowbytes) * c.h, 0);
    auto le32 = [&](size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; k++) f[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    f[0] = 'B';
    f[1] = 'M';
    le32(2, static_cast<std::uint32_t>(f.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, static_cast<std::uint32_t>(c.w));
    le32(22, static_cast<std::uint32_t>(c.h));
    f[26] = 1;
    f[28] = 24;
    le32(34, static_cast<std::uint32_t>(rowbytes * c.h));
    for (int y = 0; y < c.h; y++) {  // rows bottom up, pixels B, G, R
        std::uint8_t* row = f.data() + 54 + static_cast<size_t>(c.h - 1 - y) * rowbytes;
        for (int x = 0; x < c.w; x++) {
            const std::uint8_t* p = &rgb[3 * (static_cast<size_t>(y) * c.w + x)];
            row[3 * x] = p[2];
            row[3 * x + 1] = p[1];
            row[3 * x + 2] = p[0];
        }
    }
    return savefile(path.c_str(), f.data(), static_cast<std::int32_t>(f.size()));
}

// Pure white is the transparent colour of the frames loaded in alpha mode 1; keep every other
// pixel clear of it and give the edges no half-white fringe.
canvas harden(canvas c) {
    for (rgba& p : c.px) p.a = p.a >= 0.5f ? 1.0f : 0.0f;
    return c;
}

struct imagejob {
    const char* file;
    int (*make)(const std::string& path);
};

const imagejob jobs[] = {
    {"guiborder.tga", [](const std::string& p) { return save_tga32(border(15, 12, true, false), p); }},
    {"guiborder_thin.tga", [](const std::string& p) { return save_tga32(border(17, 14, false, true), p); }},
    {"guiborder_square.tga", [](const std::string& p) { return save_tga32(border(15, 0, false, false), p); }},
    {"guititle.tga", [](const std::string& p) { return save_tga32(titleplate(), p); }},
    {"guiborder2.tga", [](const std::string& p) { return save_tga32(enclosure(true), p); }},
    {"guiborder3.tga", [](const std::string& p) { return save_tga32(enclosure(false), p); }},
    {"guiborder4.tga", [](const std::string& p) { return save_tga32(tabglow(), p); }},
    {"guibar.tga", [](const std::string& p) { return save_tga24(harden(ring(pal::bronze, false)), p, pal::white); }},
    {"guisbar.tga", [](const std::string& p) { return save_tga24(harden(ring(pal::bronze, true)), p, pal::white); }},
    {"guibar_dark.tga",
     [](const std::string& p) { return save_tga24(harden(ring(pal::bronzedark, false)), p, pal::white); }},
    {"guihbar.tga", [](const std::string& p) { return save_tga24(hbar(), p, rgba{}); }},
    {"vbar.tga", [](const std::string& p) { return save_tga32(beam(), p); }},
    {"logo.tga", [](const std::string& p) { return save_tga32(logo(), p); }},
    {"grn_logo.tga", [](const std::string& p) { return save_tga32(grnlogo(), p); }},
    {"expl_white.tga", [](const std::string& p) { return save_tga24(flash(), p, rgba{}); }},
    {"smoke_white.tga", [](const std::string& p) { return save_tga24(smoke(), p, rgba{}); }},
    {"dvh4icon.bmp", [](const std::string& p) { return save_bmp24(icon(), p); }},
    {"dvh4icon32.png",
     [](const std::string& p) {
         canvas c = icon();
         std::vector<std::uint8_t> px = to_rgba8(c);
         return write_png(p, px.data(), c.w, c.h);
     }},
};

}  // namespace

int gen_guiimages(const char* outdir) {
    fontpath = std::string(outdir) + "/guifont_fancy.ttf";
    constexpr size_t n = sizeof jobs / sizeof jobs[0];
    int ok[n];
    int err[n];
    std::vector<std::thread> pool;
    for (size_t i = 0; i < n; i++)
        pool.emplace_back([&, i] {
            errno = 0;
            ok[i] = jobs[i].make(std::string(outdir) + "/" + jobs[i].file);
            err[i] = errno;
        });
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < n; i++)
        if (!ok[i]) {
            fprintf(stderr, "datagen: cannot write %s/%s: %s\n", outdir, jobs[i].file,
                    err[i] ? strerror(err[i]) : "no system error");
            return 0;
        }
    return 1;
}
