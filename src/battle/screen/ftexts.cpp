// Floating texts over the battlefield: damage numbers that rise and fade.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "battle/show.h"
#include "gui/primitives.h"
#include "world/battlesize.h"

ftextrec ftext[MAXFTEXTS];
i32 highestftext = -1;

i32 newftext(const char* text, f32 size, f32 x, f32 y, f32 r, f32 g, f32 b, f32 a) {
    i32 i = 0;
    while (i < MAXFTEXTS && i <= highestftext && ftext[i].text[0]) i++;
    if (i >= MAXFTEXTS) return -1;
    ftextrec& t = ftext[i];
    std::snprintf(t.text, sizeof t.text, "%s", text);
    if (!t.text[0]) std::snprintf(t.text, sizeof t.text, " ");  // an empty text would read as a free slot
    t.size = size;
    t.dsize = 0;
    t.x = x;
    t.y = y;
    t.dx = 0;
    t.dy = 10;
    t.r = r;
    t.g = g;
    t.b = b;
    t.a = a;
    t.fade = 0.5f;
    if (i > highestftext) highestftext = i;
    return i;
}

void updateallftexts(f32 dt) {
    for (i32 i = 0; i <= highestftext; i++) {
        ftextrec& t = ftext[i];
        if (!t.text[0]) continue;
        t.a -= dt * t.fade;
        t.size += dt * t.dsize;
        if (t.a < 0 || t.size < 0) {
            t.text[0] = 0;
            continue;
        }
        t.x += dt * t.dx;
        t.y += dt * t.dy;
    }
    while (highestftext >= 0 && !ftext[highestftext].text[0]) highestftext--;
}

void drawallftexts() {
    for (i32 i = 0; i <= highestftext; i++) {
        const ftextrec& t = ftext[i];
        if (!t.text[0]) continue;
        // Each text bounded on its own: a window left as it was draws again only where they lay.
        battleoverdraw();
        // A dark edge under the number keeps it readable on any ground (red on grass is not).
        const f32 edge = std::max(1.0f, t.size * 0.08f);
        static constexpr f32 around[4][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
        for (const auto& d : around)
            DrawColText(t.x + d[0] * edge, t.y + d[1] * edge, t.size, t.text, 0, 0, 0, 0.7f * t.a);
        DrawColText(t.x, t.y, t.size, t.text, t.r, t.g, t.b, t.a);
        battleoverdraw();
    }
}

void translateallftext(f32 dx, f32 dy) {
    for (i32 i = 0; i <= highestftext; i++) {
        ftext[i].x += dx;
        ftext[i].y += dy;
    }
}

void resetftexts() {
    highestftext = -1;
    for (ftextrec& t : ftext) t.text[0] = 0;  // slots above highestftext count as free whatever they hold
}

i32 damagetext(i32 unr, f32 r, f32 g, f32 b, const char* fmt, ...) {
    if (!output_bool || unr < 0 || !fight_active) return -1;
    char buf[101];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    f32 x, y;
    unit2screencoord(unr, &x, &y);
    const f32 s = fightscale;
    y += s * static_cast<f32>(unitheight(unr)) * 0.25f;
    x += static_cast<f32>(unitwidth(unr)) * s * 0.5f - 0.2f * s;
    x += s * (vfxfrand() - 0.5f) * 0.2f;
    y += s * (vfxfrand() - 0.5f) * 0.1f;
    if (x < 0) return -1;
    return newftext(buf, 0.7f * s, x, y, r, g, b, 1);
}

i32 damagetext2(i32 x, i32 y, f32 r, f32 g, f32 b, const char* fmt, ...) {
    if (!output_bool || x < 0 || y < 0 || x >= bgwidth || y >= bgheight) return -1;
    char buf[101];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    f32 sx, sy;
    armypos2screencoord(x, y, &sx, &sy);
    const f32 s = fightscale;
    sx += s * 0.5f + (vfxfrand() - 0.5f) * s * 0.5f;
    return newftext(buf, s, sx, sy, r, g, b, 1);
}
