// Fonts through SDL_ttf, the text cache of rendered texts, measuring and line splitting.
#include "base/drawbatch.h"
#include "base/font.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "base/files.h"
#include "base/glstate.h"
#include "base/heap.h"
#include "base/image.h"
#include "base/platform.h"
#include "base/texture.h"

TTF_Font* ttfont[MAXFONTS];
i32 ttsize[MAXFONTS];
i32 ttmode[MAXFONTS];
char ttfilename[MAXFONTS][2500];
i32 highest_ttfont = -1;

u32 tchash[TEXTCACHE];
i32 tcfont[TEXTCACHE];
SDL_Surface* tcsurf[TEXTCACHE];
i32 tctex[TEXTCACHE];
char tctext[TEXTCACHE][TCTEXTLEN];
u32 tccheck[TEXTCACHE];
u8 tcrefused[TEXTCACHE];
i32 tcrenders = 0;

char split_text[SPLITLINES][SPLITLINELEN];
f32 split_width[SPLITLINES];

namespace {

constexpr i32 SLOTMASK = TEXTCACHE - 1;
constexpr int PROBES = 4;

inline u32 R(u32 v) { return ((v << 1) & 0xFFFE) | ((v >> 15) & 1); }
inline u32 bit(u32 v, int n) { return (v >> n) & 1; }

// The cache's key: the text hash, never 0 (0 marks a free slot).
u32 cachehash(i32 font, const char* text) {
    u32 h = text2hash(font, text);
    return h ? h : 1;
}

// FNV-1a of the whole text: tells apart texts of one hash that share their first 63 bytes.
u32 checkhash(const char* text) {
    u32 h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) h = (h ^ *p) * 16777619u;
    return h;
}

inline bool sametext(i32 slot, const char* text, u32 check) {
    return tccheck[slot] == check && strncmp(tctext[slot], text, TCTEXTLEN - 1) == 0;
}

// The slot of exactly this text of this font, or -1.
i32 findslot(i32 font, const char* text) {
    const u32 h = cachehash(font, text);
    const u32 check = checkhash(text);
    for (int k = 0; k < PROBES; k++) {
        const i32 s = static_cast<i32>((h + static_cast<u32>(k)) & SLOTMASK);
        if (tchash[s] == h && tcfont[s] == font && sametext(s, text, check)) return s;
    }
    return -1;
}

// The text atlas: every cached text up to ATLASMAXH rows high lies in one texture, so that texts
// of every font and size are drawn in one GL state; its white corner lets the draw queue put plain
// rectangles in that state too. Texts are packed in shelves of rows; when the atlas is full, the
// queue is sent and the atlas emptied, and each text is put back when next drawn. Its texels are
// sampled one to one (nearest filter, integer offsets), as a text's own texture would be.
constexpr i32 ATLASMAXH = 128;
constexpr i32 WHITE = 4;  // the white block in the corner, WHITE x WHITE texels
GLuint atlastex = 0;
i32 atlasedge = 0;
struct shelf {
    i32 y, h, x;  // first row, height and the next free column
};
std::vector<shelf> shelves;
i32 atlastop = 0;                      // first row above every shelf
i32 tcax[TEXTCACHE], tcay[TEXTCACHE];  // a slot's place in the atlas, when tctex is the atlas

bool inatlas(i32 s) { return atlastex != 0 && tctex[s] == static_cast<i32>(atlastex); }

void makeatlas() {
    atlasedge = opengl_maxtexsize < 2048 ? opengl_maxtexsize : 2048;
    glGenTextures(1, &atlastex);
    glBindTexture(GL_TEXTURE_2D, atlastex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    std::vector<u8> clear(static_cast<size_t>(atlasedge) * static_cast<size_t>(atlasedge) * 4, 0);
    for (i32 y = 0; y < WHITE; y++)
        memset(&clear[static_cast<size_t>(y) * static_cast<size_t>(atlasedge) * 4], 255, WHITE * 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasedge, atlasedge, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    ForgetGlStateTex();
    shelves.clear();
    atlastop = WHITE + 1;
    const f32 centre = (WHITE / 2 - 0.5f) / static_cast<f32>(atlasedge);
    BatchWhiteTexel(static_cast<i32>(atlastex), centre, centre);
}

// Empties the atlas: the queue may draw from it, so it is sent first.
void emptyatlas() {
    BatchFlush();
    ForgetGlStateTex();  // its texels are given to other texts
    for (i32 s = 0; s < TEXTCACHE; s++)
        if (inatlas(s)) tctex[s] = 0;
    shelves.clear();
    atlastop = WHITE + 1;
}

// A place for w x h texels with a free row and column around it; false when the atlas is full.
bool atlasplace(i32 w, i32 h, i32* x, i32* y) {
    const i32 pw = w + 1, ph = (h + 1 + 3) & ~3;
    for (shelf& sh : shelves) {
        if (sh.h < ph || sh.h > ph + 8 || sh.x + pw > atlasedge) continue;
        *x = sh.x, *y = sh.y;
        sh.x += pw;
        return true;
    }
    if (atlastop + ph > atlasedge) return false;
    shelves.push_back({atlastop, ph, pw});
    *x = 0, *y = atlastop;
    atlastop += ph;
    return true;
}

// The slot's texture: its place in the atlas, or a texture of its own when it is too big for one.
void maketexture(i32 s) {
    SDL_Surface* surf = tcsurf[s];
    if (atlastex != 0 && !glIsTexture(atlastex)) {
        // A new GL context without FlushPrint: the atlas and its places are gone with the old one.
        for (i32 k = 0; k < TEXTCACHE; k++)
            if (inatlas(k)) tctex[k] = 0;
        atlastex = 0;
        BatchWhiteTexel(0, 0, 0);
    }
    if (atlastex == 0 && opengl_maxtexsize >= 256) makeatlas();
    if (atlastex != 0 && surf->h <= ATLASMAXH && surf->w < atlasedge) {
        i32 x = 0, y = 0;
        if (!atlasplace(surf->w, surf->h, &x, &y)) {
            emptyatlas();
            atlasplace(surf->w, surf->h, &x, &y);
        }
        u8* pixels = static_cast<u8*>(surf->pixels);
        AlphaColor(surf->w, surf->h, pixels);
        glBindTexture(GL_TEXTURE_2D, atlastex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, surf->w, surf->h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        ForgetGlStateBinding();  // free room: no texel drawn before changes
        tcax[s] = x, tcay[s] = y;
        tctex[s] = static_cast<i32>(atlastex);
        return;
    }
    tctex[s] = RGBA2Texture2(surf->w, surf->h, static_cast<u8*>(surf->pixels), 1, 0, 0, 0, 0, 0, 0);
}

// A slot usable for drawing or measuring: a rendered text, or one refused from outside.
inline bool usable(i32 s) { return s >= 0 && (tcsurf[s] || tcrefused[s]); }

void copycut(char* dst, const char* src, int size) {
    int n = 0;
    while (src[n] && n < size - 1) n++;
    // Cut at a character boundary, not inside a UTF-8 sequence.
    if (src[n])
        while (n > 0 && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80) n--;
    memcpy(dst, src, static_cast<size_t>(n));
    dst[n] = 0;
}

f32 measure(i32 font, const char* text, i32 source) {
    i32 w = 0, h = 0;
    gettextsize(font, text, &w, &h, source);
    return static_cast<f32>(w);
}

// The greedy word-by-word split of SplitText.
struct Splitter {
    i32 font;
    const char* text;
    f32 maxw;
    i32 source;
    char L[500] = "";  // the line being built
    int Ln = 0;
    char P[500] = "";  // the last line that fitted, and the text position of the break after it
    f32 pw = 0;
    int brk = 0;
    int n = 0;  // lines emitted

    // Stores a line; true once 200 lines are full.
    bool emit(const char* line, f32 width) {
        if (n < SPLITLINES) {
            copycut(split_text[n], line, SPLITLINELEN);
            split_width[n] = width;
        }
        n++;
        if (n < SPLITLINES) {
            split_text[n][0] = 0;
            split_width[n] = 0;
        }
        return n >= SPLITLINES;
    }

    // L is one word alone that does not fit (or fills the buffer): emits its longest prefix that
    // fits, at least one character, and keeps the rest in L.
    bool breakword() {
        int bounds[500];
        int nb = 0;
        for (int b = 1; b <= Ln; b++)
            if (b == Ln || (static_cast<unsigned char>(L[b]) & 0xC0) != 0x80) bounds[nb++] = b;
        char tmp[500];
        auto prefixwidth = [&](int b) {
            memcpy(tmp, L, static_cast<size_t>(b));
            tmp[b] = 0;
            return measure(font, tmp, source);
        };
        int lo = 0, hi = nb - 1;  // bounds[lo] is taken even when it is too wide
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (prefixwidth(bounds[mid]) <= maxw)
                lo = mid;
            else
                hi = mid - 1;
        }
        const int k = bounds[lo];
        const f32 width = prefixwidth(k);
        if (emit(tmp, width)) return true;
        memmove(L, L + k, static_cast<size_t>(Ln - k + 1));
        Ln -= k;
        return false;
    }

    i32 run() {
        bool sep = false;           // the previous character was a separator
        bool afternewline = false;  // the last line emitted was ended by a newline
        for (int i = 0;;) {
            const char c = text[i];
            const bool separator = c == ' ' || c == '\n' || c == '\r' || c == 0;
            bool full = false;
            if (!separator) {
                if (Ln < static_cast<int>(sizeof L) - 1) {
                    L[Ln++] = c;
                    L[Ln] = 0;
                    sep = false;
                    i++;
                    continue;
                }
                full = true;  // a break is due before this character fits
            } else if ((c == ' ' || c == '\r') && sep) {
                i++;
                continue;
            }
            // The last line is measured without its trailing white space.
            if (c == 0) {
                striptrailingjunk(L);
                Ln = static_cast<int>(strlen(L));
            }
            const f32 lw = measure(font, L, source);
            if ((lw > maxw && Ln > 0) || full) {
                if (P[0]) {
                    // Back to the break after the last line that fitted; its words come again.
                    if (emit(P, pw)) return SPLITLINES;
                    L[0] = P[0] = 0;
                    Ln = 0;
                    pw = 0;
                    i = brk;
                    sep = true;
                } else if (breakword()) {
                    return SPLITLINES;
                }
                afternewline = false;
                continue;
            }
            if (c == 0) {
                if (L[0]) {
                    copycut(split_text[n], L, SPLITLINELEN);
                    split_width[n] = lw;
                    return n + 1;
                }
                // An empty last line counts only after a newline.
                return (n > 0 && !afternewline) ? n : n + 1;
            }
            if (c == '\n') {
                if (emit(L, lw)) return SPLITLINES;
                L[0] = P[0] = 0;
                Ln = 0;
                pw = 0;
                brk = i;
                afternewline = true;
            } else {
                memcpy(P, L, static_cast<size_t>(Ln) + 1);
                pw = lw;
                brk = i;
                if (Ln < static_cast<int>(sizeof L) - 1) {
                    L[Ln++] = ' ';
                    L[Ln] = 0;
                }
            }
            sep = true;
            i++;
        }
    }
};

}  // namespace

i32 fontfilematches(const char* file) {
    char dir[PATH_SHORT], name[PATH_SHORT], sums[2 * PATH_SHORT];
    stripfile(file, dir, sizeof dir);
    strippath(file, name, sizeof name);
    snprintf(sums, sizeof sums, "%s%s", dir, FONTSUMS_FILE);
    FILE* f = openregularfile(sums, 1 << 20);
    if (!f) return 1;
    long wantlen = -1;
    unsigned long wantcrc = 0;
    char line[PATH_SHORT + 64], listed[PATH_SHORT];
    while (fgets(line, sizeof line, f)) {
        long len = 0;
        unsigned long crc = 0;
        if (sscanf(line, "%2499s %ld %lu", listed, &len, &crc) == 3 && strcmp(listed, name) == 0) {
            wantlen = len;
            wantcrc = crc;
            break;
        }
    }
    fclose(f);
    if (wantlen < 0) {
        Dbg_printf0("Font %s is not listed in %s: refusing it\n", file, sums);
        return 0;
    }
    myblock data(myniceloadmalloc2(file));
    const i32 len = data.p ? LMlength : 0;
    const u32 crc = data.p ? datacrc(data.p, len) : 0;
    if (len != wantlen || crc != static_cast<u32>(wantcrc)) {
        Dbg_printf0("Font %s is damaged (%d bytes, checksum %u; %ld bytes, checksum %lu installed): refusing it\n",
                    file, len, crc, wantlen, wantcrc);
        return 0;
    }
    return 1;
}

i32 loadfont(const char* file, i32 size, i32 style) {
    for (i32 i = 0; i <= highest_ttfont; i++)
        if (ttsize[i] == size && ttmode[i] == style && strcmp(ttfilename[i], file) == 0) return i;
    Dbg_printf2("loadfont '%s' %d\n", file, size);
    if (highest_ttfont >= MAXFONTS - 1) {
        Dbg_printf("out of fonts\n");
        return -3;
    }
    if (!TTF_WasInit() && TTF_Init() < 0) {
        printf("TTF_Init: %s\n", TTF_GetError());
        return -1;
    }
    if (!fileexist2(file)) {
        Dbg_printf("%s\n", file);
        bug("font not found");
    }
    // A file already open at another size or style was checked when it was first opened.
    bool checked = false;
    for (i32 i = 0; i <= highest_ttfont && !checked; i++) checked = strcmp(ttfilename[i], file) == 0;
    if (!checked && !fontfilematches(file)) return -2;
    const i32 f = ++highest_ttfont;
    ttfont[f] = TTF_OpenFont(file, size);
    ttsize[f] = size;
    ttmode[f] = style;
    snprintf(ttfilename[f], sizeof ttfilename[f], "%s", file);
    if (!ttfont[f]) {
        printf("TTF_OpenFont: %s\n", TTF_GetError());
        highest_ttfont--;
        return -2;
    }
    if (style != 0)
        TTF_SetFontStyle(ttfont[f], ((style & 1) ? TTF_STYLE_BOLD : 0) | ((style & 2) ? TTF_STYLE_ITALIC : 0));
    return f;
}

u32 text2hash(i32 font, const char* text) {
    u32 a = 0, b = 0;
    for (const char* p = text; *p; p++) {
        const u32 c = static_cast<u32>(static_cast<i32>(static_cast<i8>(*p)));
        u32 t = R(R(R(a ^ c)));
        t ^= bit(t, 4);
        a = t ^ bit(t, 6);
        b = R(b ^ c) ^ (bit(a, 1) * 1024) ^ (bit(a, 3) * 4096) ^ (bit(a, 6) * 8192);
    }
    const u32 s = static_cast<u32>(font) * 4 + b;
    return (s + a) ^ (s * 65536);
}

i32 shorthash(u32 hash, i32 font) {
    for (int k = 0; k < PROBES; k++) {
        const i32 s = static_cast<i32>((hash + static_cast<u32>(k)) & SLOTMASK);
        if (tchash[s] == hash && tcfont[s] == font) return s;
    }
    return -1;
}

i32 freetc(i32 slot) {
    const i32 s = slot & SLOTMASK;
    i32 r = 0;
    if (tcsurf[s]) {
        SDL_FreeSurface(tcsurf[s]);
        tcsurf[s] = nullptr;
        r = 1;
    }
    if (inatlas(s)) {
        tctex[s] = 0;  // its place stays unused until the atlas is emptied
        r++;
    } else if (tctex[s]) {
        GLuint t = static_cast<GLuint>(tctex[s]);
        BatchFlush();  // queued text may use it
        glDeleteTextures(1, &t);
        ForgetGlStateTex();
        tctex[s] = 0;
        r++;
    }
    tctext[s][0] = 0;
    tchash[s] = 0;
    tccheck[s] = 0;
    tcrefused[s] = 0;
    return r;
}

// SDL_ttf's UTF-8 decoder takes a sequence's continuation bytes without looking for the string's
// end, so a text from outside that ends inside a sequence made it read past the end (and draw
// glyphs of whatever bytes lay there). It renders from a copy ending in enough zero bytes to end
// any sequence; a whole text renders as it is.
static SDL_Surface* renderpadded(TTF_Font* font, const char* text, SDL_Color colour) {
    static std::vector<char> padded;
    const size_t n = strlen(text);
    padded.assign(text, text + n);
    padded.resize(n + 8, 0);
    return TTF_RenderUTF8_Blended(font, padded.data(), colour);
}

void puttextincache(i32 font, const char* text, i32 source) {
    const SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* surf = renderpadded(ttfont[font], text, white);
    if (!surf && source != TEXT_FOREIGN) {
        Dbg_printf0("TTF_RenderUTF8_Blended: %s\n", TTF_GetError());
        bug("TTF1");
    }
    if (surf && (surf->format->BitsPerPixel != 32 || surf->pitch != surf->w * 4)) {
        Dbg_printf("ttf: bad bpp\n");
        bug("TTF2");
    }
    if (surf) tcrenders++;

    const u32 h = cachehash(font, text);
    const u32 check = checkhash(text);
    const i32 home = static_cast<i32>(h & SLOTMASK);
    i32 slot = -1;
    for (int k = 0; k < PROBES; k++) {
        const i32 s = (home + k) & SLOTMASK;
        // Only at a debug level: damaged outside text can make this line for every frame's text.
        if (dbglevel >= 1 && tchash[s] == h && tcfont[s] == font && !sametext(s, text, check))
            Dbg_printf0("*** same hash %d '%s' '%s'\n", static_cast<i32>(h), tctext[s], text);
        if (slot < 0 && tchash[s] == 0) slot = s;
    }
    if (slot < 0) {
        Dbg_printf3("print cache collision at %d '%s' vs '%s'\n", home, text, tctext[home]);
        for (int k = 1; k < PROBES; k++) freetc(home + k);
        slot = home;
    }
    freetc(slot);
    tchash[slot] = h;
    tccheck[slot] = check;
    tcfont[slot] = font;
    snprintf(tctext[slot], TCTEXTLEN, "%s", text);
    if (!surf) {
        // From outside: shown as nothing, and logged once, as long as the slot keeps it.
        Dbg_printf0("Text not drawn (%s): '%s'\n", TTF_GetError(), text);
        tcrefused[slot] = 1;
        return;
    }
    tcsurf[slot] = surf;
    ymirror32(static_cast<u8*>(surf->pixels), surf->w, surf->h);
}

i32 renderfromcache(i32 font, i32 x, i32 y, const char* text) {
    const i32 s = findslot(font, text);
    if (!usable(s)) return -1;
    if (tcrefused[s]) return s;
    SDL_Surface* surf = tcsurf[s];
    if (!tctex[s]) maketexture(s);
    SetGlState(tctex[s], 22);
    const f32 x0 = static_cast<f32>(x), y0 = static_cast<f32>(y);
    const f32 x1 = x0 + static_cast<f32>(surf->w), y1 = y0 + static_cast<f32>(surf->h);
    f32 s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (inatlas(s)) {
        const f32 e = static_cast<f32>(atlasedge);
        s0 = static_cast<f32>(tcax[s]) / e, s1 = static_cast<f32>(tcax[s] + surf->w) / e;
        t0 = static_cast<f32>(tcay[s]) / e, t1 = static_cast<f32>(tcay[s] + surf->h) / e;
    }
    if (BatchQueuing()) {
        const f32 qx[4] = {x0, x1, x1, x0}, qy[4] = {y0, y0, y1, y1};
        const f32 qs[4] = {s0, s1, s1, s0}, qt[4] = {t0, t0, t1, t1};
        BatchQuad(BATCH_QUAD, qx, qy, qs, qt);
        return s;
    }
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3f(x0, y0, 0);
    glTexCoord2f(s1, t0);
    glVertex3f(x1, y0, 0);
    glTexCoord2f(s1, t1);
    glVertex3f(x1, y1, 0);
    glTexCoord2f(s0, t1);
    glVertex3f(x0, y1, 0);
    glEnd();
    return s;
}

void rendertextpart(i32 font, i32 x, i32 y, const char* text, i32 source) {
    if (font < 0 || !text || !text[0]) return;
    if (renderfromcache(font, x, y, text) >= 0) return;
    puttextincache(font, text, source);
    if (renderfromcache(font, x, y, text) < 0) bug("rendertext");
}

i32 getsizefromcache(i32 font, const char* text, i32* w, i32* h) {
    const i32 s = findslot(font, text);
    if (!usable(s)) return -1;
    *w = tcsurf[s] ? tcsurf[s]->w : 0;
    *h = tcsurf[s] ? tcsurf[s]->h : 0;
    return s;
}

void gettextsize(i32 font, const char* text, i32* w, i32* h, i32 source) {
    *w = *h = 0;
    if (font < 0 || !text || !text[0]) return;
    if (getsizefromcache(font, text, w, h) >= 0) return;
    puttextincache(font, text, source);
    if (getsizefromcache(font, text, w, h) < 0) bug("gettextsize");
}

void RenderText(const char* fontfile, f32 x, f32 y, f32 size, i32 style, f32 r, f32 g, f32 b, f32 a, const char* text,
                i32 source) {
    const i32 f = loadfont(fontfile, static_cast<i32>(size), style);
    if (f < 0) {
        Dbg_printf("Loadfont failed %d\n", f);
        return;
    }
    DrawColor(r, g, b, a);
    rendertextpart(f, static_cast<i32>(x), static_cast<i32>(y), text, source);
}

f32 TextWidth(const char* fontfile, f32 size, i32 style, const char* text, i32 source) {
    const i32 f = loadfont(fontfile, static_cast<i32>(size), style);
    if (f < 0) {
        Dbg_printf("Loadfont failed %d\n", f);
        return 0;
    }
    return measure(f, text, source);
}

i32 SplitText(const char* fontfile, f32 size, i32 style, const char* text, f32 maxw, i32 source) {
    const i32 f = loadfont(fontfile, static_cast<i32>(size), style);
    if (f < 0) {
        Dbg_printf("Loadfont failed %d\n", f);
        return 0;
    }
    split_text[0][0] = 0;
    split_width[0] = 0;
    if (strlen(text) <= 200 && !strchr(text, '\n')) {
        const f32 w = measure(f, text, source);
        if (w <= maxw) {
            copycut(split_text[0], text, SPLITLINELEN);
            split_width[0] = w;
            return 1;
        }
    }
    Splitter s{f, text, maxw, source};
    return s.run();
}

void InitPrint() {
    static bool done = false;
    if (done) return;
    done = true;
    Dbg_printf("InitPrint\n");
    for (i32 s = 0; s < TEXTCACHE; s++) {
        tctext[s][0] = 0;
        tcsurf[s] = nullptr;
        tctex[s] = 0;
        tchash[s] = 0;
        tccheck[s] = 0;
        tcrefused[s] = 0;
    }
    split_text[0][0] = 0;
    split_width[0] = 0;
}

void FlushPrint() {
    BatchFlush();
    for (i32 s = 0; s < TEXTCACHE; s++) {
        if (!tctex[s]) continue;
        if (!inatlas(s)) {
            GLuint t = static_cast<GLuint>(tctex[s]);
            glDeleteTextures(1, &t);
        }
        tctex[s] = 0;
    }
    if (atlastex != 0) {
        BatchWhiteTexel(0, 0, 0);
        glDeleteTextures(1, &atlastex);
        atlastex = 0;
        shelves.clear();
    }
    ForgetGlStateTex();
}

void PrintCacheDump() {
    for (i32 s = 0; s < TEXTCACHE; s++)
        if (tchash[s])
            printf("%d, font%d, tex%d, %d '%s'\n", s, tcfont[s], tctex[s], static_cast<i32>(tchash[s]), tctext[s]);
}
