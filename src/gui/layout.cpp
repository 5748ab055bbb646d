// The box layout engine: windows, placement, the look around a box, the line flow of its items,
// the scrollbar of window 0 and the finishing steps.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/maths.h"
#include "base/platform.h"
#include "gui/layout.h"

boxlayoutsettings windowsettings[MAXWINDOWS];
i32 gui_keeplayout = 1;
#ifdef NDEBUG
i32 gui_checkkeptlayout = 0;
#else
i32 gui_checkkeptlayout = 1;
#endif

namespace {

boxlayoutsettings currentsettings() {
    return {setshades, boxbreak, boxexitbutt, boxsize, minboxwidth, maxboxwidth, maxboxheight};
}

// A re-layout runs with the settings its window was made with, not with those the last box left.
void applysettings(const boxlayoutsettings& s) {
    setshades = s.setshades;
    boxbreak = s.boxbreak;
    boxexitbutt = s.boxexitbutt;
    boxsize = s.boxsize;
    minboxwidth = s.minboxwidth;
    maxboxwidth = s.maxboxwidth;
    maxboxheight = s.maxboxheight;
}

// std::nearbyint in the default rounding mode (halves to even) without the library call, which
// would also make the line flow keep its floats on the stack: adding 2^23 to a float below 2^23
// and taking it away again rounds it to a whole number; larger ones are whole already.
f32 round_even(f32 v) {
    const f32 m = std::fabs(v);
    if (!(m < 8388608.0f)) return v;  // whole, infinite or not a number
    return std::copysign((m + 8388608.0f) - 8388608.0f, v);
}

// Left edge of a box boxwidth wide asked at x.
f32 placeleft(f32 x) {
    f32 gx = static_cast<f32>(gui_xres);
    if (x == -1) return gx / 2 - boxwidth / 2;
    if (x == -2) {
        f32 l = static_cast<f32>(xres > 0 ? boxmousex * gui_xres / xres : 0) - boxwidth / 2;
        if (l > gx - boxwidth - 25) l = gx - boxwidth - 25;
        if (l < 25) l = 25;
        return l;
    }
    if (x < -2) return x + gx - boxwidth;
    return x;
}

// Top edge of a box h high asked at y.
f32 placetop(f32 y, f32 h) {
    f32 gy = static_cast<f32>(gui_yres);
    if (y == -1) {
        f32 t = (gy + h) / 2 + 40;  // a centred box sits 40 pixels above the middle
        return t < gy - 32 ? t : gy - 32;
    }
    if (y == -2) {
        f32 t = h / 2 + static_cast<f32>(yres > 0 ? boxmousey * gui_yres / yres : 0);
        if (t > gy - 25) t = gy - 25;
        if (t < h + 25) t = h + 25;
        return t;
    }
    if (y < -2) return h - y;
    return y;
}

void shadedlook(windowrec& w, f32 L, f32 B, f32 h) {
    SetActiveGUIBorderTexture(guistandardtexture);
    CreateShade2(L - 2, B, boxwidth + 4, h - 3, 1);
    if (!w.title[0]) return;
    f32 tw = StrLength2(w.title, guititlesize, guifontfile1);
    i32 e = maketemptex(guititletexture, 0, 0);
    f32 a = guicol[3];
    if (a > 0.7f) a = 0.7f + (a - 0.7f) * 2.5f;
    if (a > 1) a = 1;
    f32 d = a < gui_deltafade ? a : gui_deltafade;
    if (fadestarttime != 0) {
        d -= 0.00075f * static_cast<f32>(Timer() - fadestarttime);
        if (d < 0) d = 0;
    }
    f32 tx = w.x + w.w / 2 - tw / 2;
    f32 ty = w.y + w.h + guititleyoffs;
    if (e >= 0 && temptex[e] != 0) {
        AddGUIFramedTex(temptex[e], tx - 10, ty, tw + 20, guititlesize - 2, 0.25f, 0, 10, 0, a - d, a, a - d, a);
    }
    AddGUIColTextFancy(0, tx, ty, guititlesize, w.titlecol[0], w.titlecol[1], w.titlecol[2], w.titlecol[3], "%s",
                       w.title);
}

void plainlook(const windowrec& w, f32 L, f32 T, f32 B, f32 h) {
    if (w.title[0]) {
        f32 tw = StrLength2(w.title, default_boxsize, guifontfile1);
        f32 a2 = guicol[3] * 2 > 1 ? 1 : guicol[3] * 2;
        AddGUIRect(0, L - 2, T + 1.5f, tw + 4, default_boxsize, guicol[0] / 2, guicol[1] / 2, guicol[2] / 2, a2);
        AddGUIFrame(L - 2, T + 1.5f, tw + 4, default_boxsize, 1.5f, 0, 0, 0, 1);
        AddGUIColTextFancy(0, L - 1, T + 2, default_boxsize, w.titlecol[0], w.titlecol[1], w.titlecol[2], w.titlecol[3],
                           "%s", w.title);
    }
    AddGUIRect(0, L - 2, B, boxwidth + 4, h, guicol[0], guicol[1], guicol[2], guicol[3]);
    AddGUIFrame(L - 2, B, boxwidth + 4, h, 1.5f, 0, 0, 0, 1);
}

// The run of a background colour marker: an area made at its start that becomes a rectangle over
// the box width when a marker of alpha 0 ends it.
struct bgrun {
    bool open = false;
    i32 area = -1;
    i32 start = -1;
    f32 top = 0;
};

void backgroundmarker(const boxitemrec& it, i32 i, bgrun& run, f32 cursor, f32 L) {
    if (!run.open || it.a != 0) {
        run.open = true;
        run.start = i;
        run.top = cursor;
        if (run.area < 0) {
            run.area = NewGUIArea();
            if (run.area >= 0) {
                guiarearec& g = guiarea[run.area];
                g.type = BOX_BG;
                g.id = it.id;
                g.x = L;
                g.y = cursor;
                g.w = boxwidth;
            }
        }
        return;
    }
    if (run.area >= 0 && guiarea[run.area].type == BOX_BG) {
        const boxitemrec& s = boxitem[run.start];
        guiarearec& g = guiarea[run.area];
        g.type = GUI_RECT;
        g.x = L;
        g.y = cursor;
        g.w = boxwidth;
        g.h = run.top - cursor;
        g.r = s.r, g.g = s.g, g.b = s.b, g.a = s.a;
        g.basealpha = s.a;
    }
    run = bgrun{};
}

// The area of item it at (x, y), every field written once: what NewGUIArea clears the slot to,
// overwritten by the item's own fields. trackx and the padding are left as they are.
void flowarea(guiarearec& g, const boxitemrec& it, f32 x, f32 y) {
    g.id = it.popup >= 0 && it.id == 0 ? GUIID_HOVER : it.id;
    g.priority = 0;
    g.type = it.type;
    g.x = x;
    g.y = y;
    g.w = it.w;
    g.h = it.h;
    g.r = it.r, g.g = it.g, g.b = it.b, g.a = it.a;
    g.value = it.value;
    g.value2 = it.value2;
    g.value3 = 0;
    g.basealpha = g.targetalpha = 0;
    g.layer = 0;
    g.value4 = 0;
    g.subtype = it.subtype;
    g.sprfile = it.sprfile;
    g.sprnr = it.sprnr;
    g.alphamode = it.alphamode;
    g.viseffect = it.viseffect;
    g.texture = it.texture;
    g.min = -1;
    g.max = it.max;
    g.popup = it.popup;
    g.var = it.var;
    g.callback = it.callback;
    g.text = it.text;  // the item outlives its area
}

// The layout walks the items and fills the areas in order (records of 384 and 128 bytes): asking for
// the lines some records ahead keeps it from waiting on memory at every item.
constexpr i32 PREFETCHAHEAD = 16;
void prefetchahead(i32 i) {
    if (i + PREFETCHAHEAD < MAXBOXITEMS) {
        const char* b = reinterpret_cast<const char*>(&boxitem[i + PREFETCHAHEAD]);
        __builtin_prefetch(b);
        __builtin_prefetch(b + 64);
    }
    const i32 a = highestguiarea + PREFETCHAHEAD;
    if (a >= 0 && a < MAXGUIAREAS) {
        const char* g = reinterpret_cast<const char*>(&guiarea[a]);
        __builtin_prefetch(g, 1);
        __builtin_prefetch(g + 64, 1);
    }
}

// Whether the areas an item of this type becomes follow from the item and the window's frame
// alone: not from the caller's variables, sprite or font sizes, textures or switches.
bool selfcontained(i16 type) {
    switch (type) {
        case BOX_INTSLIDER:
        case BOX_FLOATSLIDER:
        case BOX_INPUTBOX:
        case BOX_SPRITESIZE:
        case BOX_SPRITESIZECENT:
        case BOX_SPRITEBAR:
        case BOX_SPRITEBARS:
        case BOX_ENCLOSURE:
            return false;
        default:
            return true;
    }
}

// What a line flow made: whether every item it placed was self-contained, and the highest slot
// it wrote (areas above the final counter were dropped again but keep what was written).
struct flowresult {
    bool selfcontained = true;
    i32 highest = -1;
};

// The items of window w, line by line, from the top edge T down to the bottom edge B.
flowresult lineflow(windowrec& w, f32 L, f32 T, f32 B, f32 h) {
    flowresult made;
    made.highest = highestguiarea;
    boxframe f{L, B, h, boxwidth, std::trunc(boxwidth), 0};
    f32 cursor = T + (boxbreak < 0 ? static_cast<f32>(w.scroll) : 0);
    f32 nextx = -1;
    f32 lastx = L, lasty = cursor;
    f32 backx = -1, backy = cursor;
    bgrun run;
    // How many slots from highestguiarea down are known to be in use, as the flow made them: with
    // eleven or more, TakeGUIAreaSlot's look at the last eleven slots would find none free. Anything
    // but the flow's own plain areas may change slots and sets it back to 0.
    i32 knownused = 0;
    for (i32 i = w.first; i <= w.last; i++) {
        if (cursor < B) break;  // items under the visible box get no areas
        const boxitemrec& it = boxitem[i];
        prefetchahead(i);
        if (highestguiarea > made.highest) made.highest = highestguiarea;
        if (!selfcontained(it.type)) made.selfcontained = false;
        if (boxbreak >= 0 && i - 1 == boxbreak) {
            // The fixed head ends here: what follows is clipped below it and scrolls.
            AddGUIClipping(0, B, static_cast<f32>(gui_xres), cursor - B);
            cursor += static_cast<f32>(w.scroll);
        }
        bool marker = false;
        switch (it.type) {
            case BOX_LEFTALIGN:
                f.leftalign = 1;
                marker = true;
                break;
            case BOX_CENTRE:
                f.leftalign = 0;
                marker = true;
                break;
            case BOX_VSPACE:
                marker = true;
                break;
            case BOX_BACK:
                backx = nextx;
                backy = cursor;
                nextx = nextx + (lastx - nextx) * it.value;
                cursor = lasty;
                continue;
            case BOX_FORWARD:
                nextx = backx;
                cursor = backy;
                continue;
            case BOX_BG:
                knownused = 0;
                backgroundmarker(it, i, run, cursor, L);
                marker = true;
                break;
            default:
                break;
        }
        if (marker) {
            if (it.newline) {
                lastx = nextx;
                lasty = cursor;
                nextx = -1;
                cursor -= 1.1f * it.h;
            }
            continue;
        }

        const i32 top = highestguiarea;
        i32 a;
        if (knownused >= 11 && top >= 10 && top < MAXGUIAREAS - 1) {
            a = highestguiarea = top + 1;  // what TakeGUIAreaSlot would hand out
            GUIAreaChanged(a);
        } else {
            a = TakeGUIAreaSlot();
        }
        if (a < 0) continue;  // no room: the item is skipped and the cursor stays
        guiarearec& g = guiarea[a];
        f32 x = nextx == -1 ? (f.leftalign ? L : L + f.width / 2 - it.w / 2) : nextx;
        flowarea(g, it, x, round_even(cursor - 1.1f * it.h));
        bool plain = true;  // the area as made, the only one made
        if (it.type == BOX_RECT) {
            ConvertBoxRect(g, it);
        } else if (!ConvertedAsMade(it.type)) {
            ConvertBoxArea(a, it, f);  // it may make and change other areas
            plain = false;
        }
        if (!plain || a != top + 1 || top < 10 || g.h == 0.0f) {
            knownused = 0;
        } else {
            // A new top slot with none free in the eleven below it (else TakeGUIAreaSlot would
            // have handed out that one), itself in use.
            knownused = (knownused > 11 ? knownused : 11) + 1;
            if (knownused > 1000) knownused = 1000;
        }

        f32 began = cursor;
        if (it.type == BOX_TAB && !it.newline) {
            nextx = L + it.w;
        } else if (it.type < 100 && it.newline) {
            nextx = -1;
            cursor -= 1.1f * it.h;
        } else if (it.type < 100) {
            nextx = x + it.w + 0.1f * it.h;
        }
        lastx = x;
        lasty = began;
        if (highestguiarea > made.highest) made.highest = highestguiarea;
        const i32 beforedrop = highestguiarea;
        OptimizeHighestGuiarea();
        OptimizeHighestGuiarea();
        knownused -= beforedrop - highestguiarea;  // a dropped top slot leaves the count
        if (knownused < 0) knownused = 0;
    }
    if (highestguiarea > made.highest) made.highest = highestguiarea;
    return made;
}

// A window's line flow kept for the next layout of the window: while every input of the flow is
// the same and none of its areas was handed out or changed since, the next flow is the areas as
// they are (the same slots, the same contents) instead of being made again.
struct flowkey {
    u32 itemgen;  // boxitemgen
    i32 first, last, boxbreak, scroll;
    i32 guix, guiy, radiow;
    i32 start;  // highestguiarea before the flow
    f32 left, top, bottom, height, width;
};
static_assert(sizeof(flowkey) == 14 * 4, "no padding: keys are compared as bytes");

// An area as a flow left it, with a copy of its own text when it has one: the slot's text buffer
// may be written again before the area is put back or compared.
struct savedarea {
    guiarearec rec;
    bool own = false;  // rec.text is its slot's own text, copied in owntext
    std::string owntext;
};

savedarea savearea(i32 a) {
    savedarea s{guiarea[a], guiarea[a].text == guiareatext[a], {}};
    if (s.own) s.owntext.assign(guiareatext[a], strnlen(guiareatext[a], GUIAREATEXT));
    return s;
}

void restorearea(i32 a, const savedarea& s) {
    guiarea[a] = s.rec;
    if (s.own) memcpy(GUIAreaOwnText(a), s.owntext.c_str(), s.owntext.size() + 1);
}

// Areas from..to as they are.
std::vector<savedarea> saveareas(i32 from, i32 to) {
    std::vector<savedarea> v;
    for (i32 a = from; a <= to; a++) v.push_back(savearea(a));
    return v;
}

struct keptflow {
    bool valid = false;
    flowkey key;
    i32 end = -1;                   // highestguiarea after the flow
    std::vector<savedarea> beyond;  // the slots above end that the flow wrote, as it wrote them
};
keptflow kept[MAXWINDOWS];

// The range NewGUIArea and GUIAreaChanged look at: from the lowest to the highest kept area.
void countkept() {
    keptareaslo = MAXGUIAREAS;
    keptareashi = -1;
    for (const keptflow& k : kept) {
        if (!k.valid) continue;
        keptareaslo = k.key.start + 1 < keptareaslo ? k.key.start + 1 : keptareaslo;
        keptareashi = k.end > keptareashi ? k.end : keptareashi;
    }
}

void forgetflow(i32 win) {
    kept[win].valid = false;
    countkept();
}

// Whether the eleven slots up to a (those NewGUIArea looks at) are all in use.
bool nofreeslotsupto(i32 a) {
    for (i32 i = a - 10 < 0 ? 0 : a - 10; i <= a; i++) {
        if (guiarea[i].h == 0.0f) return false;
    }
    return true;
}

// Checking builds make every kept flow again and compare: a difference is an input the key
// misses or an area changed without GUIAreaChanged.
bool samearea(const savedarea& saved, const guiarearec& b) {
    const guiarearec& a = saved.rec;
    const char* atext = saved.own ? saved.owntext.c_str() : a.text;
    return a.id == b.id && a.priority == b.priority && a.type == b.type && !memcmp(&a.x, &b.x, 4 * sizeof(f32)) &&
           !memcmp(&a.r, &b.r, 4 * sizeof(f32)) && !memcmp(&a.value, &b.value, 3 * sizeof(f32)) &&
           !memcmp(&a.basealpha, &b.basealpha, sizeof(f32)) && !memcmp(&a.targetalpha, &b.targetalpha, sizeof(f32)) &&
           a.layer == b.layer && !memcmp(&a.value4, &b.value4, sizeof(f32)) &&
           !memcmp(&a.trackx, &b.trackx, sizeof(f32)) && a.subtype == b.subtype && a.sprfile == b.sprfile &&
           a.sprnr == b.sprnr && a.alphamode == b.alphamode && a.viseffect == b.viseffect && a.texture == b.texture &&
           a.min == b.min && a.max == b.max && a.popup == b.popup && a.var == b.var && a.callback == b.callback &&
           strncmp(atext, b.text, GUIAREATEXT) == 0;
}

// The line flow of window win, kept or made.
void keptlineflow(i32 win, windowrec& w, f32 L, f32 T, f32 B, f32 h) {
    flowkey key;
    memset(&key, 0, sizeof key);
    key.itemgen = boxitemgen;
    key.first = w.first, key.last = w.last, key.boxbreak = boxbreak, key.scroll = w.scroll;
    key.guix = gui_xres, key.guiy = gui_yres, key.radiow = radiow;
    key.start = highestguiarea;
    key.left = L, key.top = T, key.bottom = B, key.height = h, key.width = boxwidth;
    keptflow& k = kept[win];
    const bool same =
        gui_keeplayout != 0 && k.valid && memcmp(&key, &k.key, sizeof key) == 0 && nofreeslotsupto(key.start);
    if (same && gui_checkkeptlayout == 0) {
        // The slots above the flow's areas get what the flow wrote there, as a new flow would:
        // a later window kept over them is made again.
        for (size_t i = 0; i < k.beyond.size(); i++) {
            const i32 a = k.end + 1 + static_cast<i32>(i);
            GUIAreaChanged(a);
            restorearea(a, k.beyond[i]);
        }
        highestguiarea = k.end;
        return;
    }
    std::vector<savedarea> before;
    if (same) {
        before = saveareas(key.start + 1, k.end);
        before.insert(before.end(), k.beyond.begin(), k.beyond.end());
    }
    const i32 keptend = k.end;
    forgetflow(win);
    const flowresult made = lineflow(w, L, T, B, h);
    if (same) {
        bug2(highestguiarea != keptend || made.highest - key.start != static_cast<i32>(before.size()),
             "kept layout: other areas");
        for (size_t i = 0; i < before.size(); i++) {
            bug2(!samearea(before[i], guiarea[key.start + 1 + static_cast<i32>(i)]), "kept layout: an area differs");
        }
    }
    // A flow that reused a free slot below its start wrote outside its own range: not kept.
    if (gui_keeplayout == 0 || !made.selfcontained || !nofreeslotsupto(key.start) || highestguiarea < key.start) {
        return;
    }
    k.key = key;
    k.end = highestguiarea;
    k.beyond = saveareas(k.end + 1, made.highest);
    k.valid = true;
    countkept();
}

// Window 0 gets a scrollbar when its content is higher than the box may be.
void scrollbar(windowrec& w, f32 L, f32 h) {
    scrollbargui = -1;
    gui_scrollbarinuse = 0;
    if (!(w.contenth > maxboxheight && gui_scrollbar_enabled == 1)) {
        grabbedscrollbar = -1;
        return;
    }
    gui_scrollbarinuse = 1;
    w.tracktop -= 10;
    if (w.knoby == -999) w.knoby = w.tracktop;
    w.tracklen = h - 20;
    // The range is that of this window's own items, so that a dialog queued after it changes nothing.
    f32 range = w.contenth - maxboxheight;
    i32 max = range > 0 ? static_cast<i32>(range) : 0;
    if (w.scroll > max) w.scroll = max;
    if (w.scroll < 0) w.scroll = 0;
    i32 a = NewGUIArea();
    if (a < 0) return;
    guiarearec& g = guiarea[a];
    g.id = GUIID_SLIDER;
    g.type = GUI_SCROLLBAR;
    g.x = L + boxwidth + 5;
    g.w = 7;
    g.y = w.knoby - boxsize / 2;
    g.h = boxsize;
    g.r = guitextcol[0], g.g = guitextcol[1], g.b = guitextcol[2], g.a = guitextcol[3];
    g.text = "-";
    g.min = 0;
    g.max = max;
    g.var = &w.scroll;
    scrollbargui = a;
    if (grabbedscrollbar >= 0) grabbedscrollbar = a;
}

}  // namespace

void forgetkeptareas(i32 a) {
    for (i32 win = 0; win < MAXWINDOWS; win++) {
        if (kept[win].valid && a > kept[win].key.start && a <= kept[win].end) forgetflow(win);
    }
}

i32 CreateBox(f32 x, f32 y) { return CreateBox2(-1, x, y); }

i32 CreateBoxNoShades(f32 x, f32 y) {
    setshades = 0;
    i32 r = CreateBox2(-1, x, y);
    setshades = 1;
    return r;
}

i32 CreateBox2(i32 win, f32 x, f32 y) {
    if (win < 0) {
        win = NewWindow(boxtitle);
        if (win < 0) return -1;
        // Two enclosures still open: a little room below the inner one, added once with the box.
        if (highestenclosure == 1) AddBoxSpace(4);
        windowrec& nw = window[win];
        nw.askx = x;
        nw.asky = y;
        nw.first = win == 0 ? 0 : window[win - 1].last + 1;
        nw.last = highestboxitem;
        windowsettings[win] = currentsettings();
    } else {
        if (win > highestwindow) return -1;
        applysettings(windowsettings[win]);
        boxwidth = window[win].w;
    }
    windowrec& w = window[win];

    if (w.contenth == 0) w.contenth = BoxHeight(w.first, w.last, 0);
    f32 h = w.contenth < maxboxheight ? w.contenth : maxboxheight;
    if (w.knoby == -999) {
        if (boxwidth < minboxwidth) boxwidth = minboxwidth;
        if (boxwidth > maxboxwidth) boxwidth = maxboxwidth;
        if (win == 0 && w.contenth > maxboxheight && gui_scrollbar_enabled == 1 && usesavedscrollbar >= 0 &&
            usesavedscrollbar <= 4) {
            w.scroll = saved_scrollbarvalue[usesavedscrollbar];
            w.knoby = saved_scrollbary[usesavedscrollbar];
            usesavedscrollbar = -1;
        }
    }

    f32 L = placeleft(w.askx);
    f32 T = placetop(w.asky, h);
    f32 B = T - h;
    // Every look stores the placed edges, so that the mouse tests of the window use the right place.
    w.x = L;
    w.y = B;
    w.w = boxwidth;
    w.h = h;
    w.tracktop = T;

    f32 gx = static_cast<f32>(gui_xres), gy = static_cast<f32>(gui_yres);
    AddGUIClipping(0, 0, gx, gy);
    if (setshades == 1) {
        if (guiactivetexture[0]) {
            shadedlook(w, L, B, h);
        } else {
            plainlook(w, L, T, B, h);
        }
    }
    AddGUIClipping(0, B, gx, h);

    keptlineflow(win, w, L, T, B, h);
    if (win == 0) scrollbar(w, L, h);

    for (i32 i = 0; i <= highestboxcallback && i < MAXBOXCALLBACKS; i++) {
        if (boxcallback[i].function) boxcallback[i].function(boxcallback[i].a, boxcallback[i].b, boxcallback[i].n);
    }
    if (gui_defaultbutt != 0) {
        i32 a = AddGUIButtAreaLowPri(gui_defaultbutt, 0, 0, gx, gy);
        (void)a;
    }
    AddGUIClipping(0, 0, gx, gy);
    ResetBox();
    return win;
}

void RecreateBoxes() {
    for (i32 i = 0; i <= highestwindow; i++) CreateBox2(i, window[i].askx, window[i].asky);
}
