// Sprite store: archive buffers, per-sprite sizes and texture slots, replacements and pixel queries.
#include "base/drawbatch.h"
#include "base/sprites.h"

#include <GL/gl.h>

#include <cstring>

#include "base/glstate.h"
#include "base/image.h"
#include "base/paths.h"
#include "base/tcs.h"

// Keeps the sprite archives in memory, along with the sizes and textures of fetched sprites and
// the pictures that replace single sprites. A sprite is named by a file number, its row in this
// table, and a number within that file. InitSprites sets the directory, after which CacheTRSFile
// loads an archive the first time it is needed. The fetch in spritedraw.cpp fills the sizes and
// texture slots, and a width of 0 marks a sprite not fetched. Archives and textures live apart:
// freeing an archive leaves its textures, and FlushSprites drops the textures but keeps the
// archives.
const char* const trsfilename[SPRFILES] = {
    "guistuff.trs", "mapstuff.trs", "item.trs",    "blast.trs", "tree.trs",   "build.trs",  "ship.trs",   "debris.trs",
    "flag.trs",     "bullets.trs",  "res.trs",     "army.trs",  "army2.trs",  "army3.trs",  "army4.trs",  "army5.trs",
    "army6.trs",    "army7.trs",    "army8.trs",   "army9.trs", "army10.trs", "army11.trs", "army12.trs", "army13.trs",
    "army14.trs",   "army15.trs",   "mineral.trs", "misc.trs",  "misc2.trs",  "unit1.trs",  "trade1.trs", "weapon.trs",
    "terrain.trs",  "monster.trs",  "ground.trs",  "walls.trs"};

i16 spritewidth[SPRFILES * SPRPERFILE];
i16 spriteheight[SPRFILES * SPRPERFILE];
// One block of texture names for each file, null until the first texture of that file is stored; a
// name of 0 is an empty slot.
u32* spritetex[SPRFILES];
// Means something only while the slot holds a texture: a flush empties the slots but leaves these
// bytes as they were.
u8 spritealphamode[SPRFILES * SPRPERFILE][SPRSLOTS];

char sprdatapath[2500] = "";
void* trsdata[SPRFILES];
i32 sprites_texcompression = 0;

// The four arrays form one table, an entry being one index across them. repfile -1 marks a free
// entry.
i32 repfile[MAXREPLACEMENTS];
i32 repspr[MAXREPLACEMENTS];
i32 repspec[MAXREPLACEMENTS];
char* reppic[MAXREPLACEMENTS];
// Last entry in use or once used; free entries may lie below it, so every walk up to it has to
// allow for -1.
i32 highestrep = -1;

namespace {

i32 inited = 0;

inline i32 sprindex(i32 file, i32 nr) { return file * SPRPERFILE + nr; }
inline bool goodsprite(i32 file, i32 nr) { return file >= 0 && file < SPRFILES && nr >= 0 && nr < SPRPERFILE; }

// The loaded archive of file with nr checked against its sprite count.
const void* archivesprite(i32 file, i32 nr, const char* toohigh) {
    CacheTRSFile(file);
    const void* trs = trsdata[file];
    bug2(nr >= SprFileSize(trs), toohigh);
    return trs;
}

}  // namespace

void InitSprites(const char* path) {
    // Only the first call clears the tables. A later one changes the directory, while archives
    // already loaded stay as they are.
    if (!inited) {
        for (i32 f = 0; f < SPRFILES; f++) {
            trsdata[f] = nullptr;
            spritetex[f] = nullptr;
        }
        // 0 is a valid file number, so free entries need -1 and not the zero that globals start
        // with.
        for (i32 i = 0; i < MAXREPLACEMENTS; i++) repfile[i] = -1;
    }
    snprintf(sprdatapath, sizeof sprdatapath, "%s", path);
    inited = 1;
}

void CacheTRSFile(i32 file) {
    if (file < 0) return;
    bug2(file >= SPRFILES, "CTF: bad filenbr");
    if (trsdata[file]) return;
    bug2(!sprdatapath[0], "sprdatapath not set");
    Dbg_printf2("Loading %d (%s/%s)\n", file, sprdatapath, trsfilename[file]);
    void* trs = myloadmalloc("%s/%s", sprdatapath, trsfilename[file]);
    // The single-sprite readers trust the directory's offsets; a damaged archive stops here.
    if (!CheckMirkFile(trs, LMlength)) {
        printf("%s/%s\n", sprdatapath, trsfilename[file]);
        bug("CTF: damaged sprite file");
    }
    // Entered only after the check, so the readers never find a damaged archive here.
    trsdata[file] = trs;
}

// Does not load: null means out of range or not in memory. The pointer goes stale when FreeTRSFile
// frees the archive.
void* TRSAddress(i32 file) {
    if (file < 0 || file >= SPRFILES) return nullptr;
    return trsdata[file];
}

void FreeTRSFile(i32 file) {
    if (!inited || file < 0 || file >= SPRFILES || !trsdata[file]) return;
    myfree(trsdata[file]);
    trsdata[file] = nullptr;
}

void SpritesFreeMemory() {
    for (i32 f = 0; f < SPRFILES; f++) FreeTRSFile(f);
}

u32 GetSpriteTex(i32 file, i32 nr, i32 slot) {
    bug2(!goodsprite(file, nr) || slot < 0 || slot >= SPRSLOTS, "GST: bad sprite");
    if (!spritetex[file]) return 0;
    // The slots of one sprite lie side by side: with 4 slots, slot 2 of sprite 10 is entry 42.
    return spritetex[file][nr * SPRSLOTS + slot];
}

void PutSpriteTex(i32 file, i32 nr, i32 slot, u32 tex) {
    bug2(!goodsprite(file, nr) || slot < 0 || slot >= SPRSLOTS, "PST: bad sprite");
    if (!spritetex[file]) {
        spritetex[file] = static_cast<u32*>(mymalloc(SPRPERFILE * SPRSLOTS * static_cast<i32>(sizeof(u32))));
        // The block must start as zeros, or GetSpriteTex would report textures that were never
        // made.
        memset(spritetex[file], 0, SPRPERFILE * SPRSLOTS * sizeof(u32));
    }
    spritetex[file][nr * SPRSLOTS + slot] = tex;
}

void SpriteDim(i32 file, i32 nr, i32* w, i32* h) {
    if (!goodsprite(file, nr)) bugv("SD: bad sprnbr %d %d", file, nr);
    const i32 i = sprindex(file, nr);
    bug2(spritewidth[i] == 0, "spritedim: unfetched spr");
    *w = spritewidth[i];
    *h = spriteheight[i];
}

i32 SpriteWidth(i32 file, i32 nr) {
    bug2(!goodsprite(file, nr), "spritewidth: bad sprite");
    const i32 i = sprindex(file, nr);
    bug2(spritewidth[i] == 0, "spritewidth: unfetched spr");
    return spritewidth[i];
}

// Gives 0 for a sprite not yet fetched, where SpriteWidth stops the program.
i32 SpriteHeight(i32 file, i32 nr) {
    bug2(!goodsprite(file, nr), "spriteheight: bad sprite");
    return spriteheight[sprindex(file, nr)];
}

i32 findreplacement(i32 file, i32 nr) {
    for (i32 i = 0; i <= highestrep; i++)
        if (repspr[i] == nr && repfile[i] == file) return i;
    return -1;
}

// Answers without a fetch and gives the stored size: double-size art 128 wide reads as 128 here,
// while SpriteDim says 64 after a fetch.
void ReadSpriteDimensions(i32 file, i32 nr, i32* w, i32* h) {
    bug2(!goodsprite(file, nr), "RSD: bad sprite");
    const i32 rep = findreplacement(file, nr);
    if (rep >= 0) {
        bug2(tgafileinfo(reppic[rep], w, h) < 0, "FSA: Bad tga file");
        return;
    }
    const void* trs = archivesprite(file, nr, "RSD: sprnbr too high for this file");
    *w = SprWidth(trs, nr);
    *h = SprHeight(trs, nr);
}

// Measures the visible part of a sprite. The height runs from the bottom edge to the highest
// visible row, and the width is the narrowest span about the middle that the column scan allows; a
// blank sprite gives 0 for both.
void RealSpriteDim(i32 file, i32 nr, i32* w, i32* h) {
    if (!goodsprite(file, nr)) bugv("RSD: bad sprnbr %d %d", file, nr);
    const i32 rep = findreplacement(file, nr);
    i32 W = 0, H = 0;
    const void* trs = nullptr;
    const char* pic = nullptr;
    // Double-size sprites are scanned at their stored size and measured in shown units.
    bool halve = false;
    if (rep >= 0) {
        pic = reppic[rep];
        bug2(tgafileinfo(pic, &W, &H) < 0, "rsprdim: Bad tga file");
        halve = (repspec[rep] & 1) != 0;
    } else {
        bug2(spritewidth[sprindex(file, nr)] == 0, "rsprdim: unfetched spr");
        trs = archivesprite(file, nr, "rsprdim: sprnbr too high for this file");
        W = SprWidth(trs, nr);
        H = SprHeight(trs, nr);
        halve = (SprSpec(trs, nr) & 1) != 0;
    }
    // Visible pixels of the rectangle, rows counted from the top in both sources.
    auto visible = [&](i32 x0, i32 y0, i32 x1, i32 y1) {
        if (trs) return GetMirkPixels(trs, nr, x0, y0, x1, y1) > 0;
        // Only replacement pictures get here. Pure black counts as invisible whatever its alpha,
        // and with H = 64 the top row y = 0 is row 63 of the image.
        for (i32 y = y0; y <= y1; y++) {
            for (i32 x = x0; x <= x1; x++) {
                i32 r, g, b, a;
                // The RGBA image of the file starts with its bottom row.
                if (getimagefilepix(pic, x, H - 1 - y, &r, &g, &b, &a) && a != 0 && (r | g | b) != 0) return true;
            }
        }
        return false;
    };
    *h = 0;
    // With H = 64 and the first visible row at y = 10 the height is 54; empty rows below the
    // picture still count.
    for (i32 y = 0; y < H; y++) {
        if (visible(0, y, W - 1, y)) {
            *h = H - y;
            break;
        }
    }
    *w = 0;
    // Tests columns in pairs from both edges inwards, so the result stays centred: W = 64 with the
    // first hit at i = 5 gives 54, even if only one side is visible there.
    for (i32 i = 0; i < W / 2; i++) {
        if (visible(i, 0, i, H - 1) || visible(W - 1 - i, 0, W - 1 - i, H - 1)) {
            *w = W - 2 * i;
            break;
        }
    }
    if (halve) {
        *w /= 2;
        *h /= 2;
    }
}

// This and the queries after it read the archive and pass over replacements, so a replaced sprite
// still answers with its archive pixels.
i32 GetSpritePix(i32 file, i32 nr, i32 x, i32 y) {
    bug2(!goodsprite(file, nr), "GetSpritePix: bad sprite");
    CacheTRSFile(file);
    bug2(!trsdata[file], "GetSpritePix, weird");
    return GetMirkPix(trsdata[file], nr, x, y);
}

i32 SpriteIsBlank(i32 file, i32 nr) {
    bug2(!goodsprite(file, nr), "SpriteIsBlank: bad sprite");
    CacheTRSFile(file);
    bug2(!trsdata[file], "SpriteIsBlank, weird");
    return IsMirkBlank(trsdata[file], nr);
}

// On 1 the caller owns the pixel buffer, which comes from mymalloc; on 0 the outputs are
// untouched. The size is the stored one, not halved for double-size art.
i32 Sprite2RGBA(i32 file, i32 nr, i32 ignored, u8** pixels, i32* w, i32* h) {
    (void)ignored;
    if (!goodsprite(file, nr)) return 0;
    CacheTRSFile(file);
    const void* trs = trsdata[file];
    if (!trs || nr >= SprFileSize(trs)) return 0;
    *w = SprWidth(trs, nr);
    *h = SprHeight(trs, nr);
    *pixels = static_cast<u8*>(mymalloc(*w * *h * 4));
    memset(*pixels, 0, static_cast<size_t>(*w) * *h * 4);
    DrawMirkRGBA(trs, nr, *pixels, *w, *h);
    return 1;
}

i32 ExportSprite(i32 file, i32 nr, i32 ignored, const char* path) {
    (void)ignored;
    if (!goodsprite(file, nr)) return 0;
    CacheTRSFile(file);
    bug2(!trsdata[file], "ES failed");
    return MirkExportFile(trsdata[file], nr, path, filepath_temp) ? 1 : 0;
}

i32 ReplaceSprite(i32 file, i32 nr, i32 flags, const char* path) {
    Dbg_printf2("Replacing sprite %d(%d) %d(%d)\n", file, SPRFILES, nr, SPRPERFILE);
    Dbg_printf2("   replacing spr %d(%d) %d(%d)\n", file, SPRFILES, nr, SPRPERFILE);
    if (!goodsprite(file, nr)) {
        Dbg_printf("*** Warning: failed to replace sprite (%s)(%d)\n", path ? path : "(null)", highestrep);
        return -1;
    }
    i32 e = findreplacement(file, nr);
    // A sprite already replaced keeps its entry. Otherwise the first free one is taken: with
    // highestrep 4 and entry 2 cleared, that is 2, and with no gap it is 5. A full table gives -1
    // before anything changes.
    if (e < 0) {
        for (i32 i = 0; i <= highestrep && e < 0; i++)
            if (repfile[i] == -1) e = i;
        if (e < 0) e = highestrep + 1;
        if (e >= MAXREPLACEMENTS) return -1;
    }
    // The old path is freed before the new one is copied, so path must not point at the entry's
    // own string.
    if (e <= highestrep && repfile[e] != -1 && reppic[e]) {
        myfree(reppic[e]);
        reppic[e] = nullptr;
    }
    if (path) {
        const i32 n = static_cast<i32>(strlen(path)) + 1;
        char* copy = static_cast<char*>(mynicemalloc(n));
        bug2(copy == nullptr, "RS: out of mem");
        memcpy(copy, path, static_cast<size_t>(n));
        repfile[e] = file;
        repspr[e] = nr;
        repspec[e] = flags;
        reppic[e] = copy;
        if (e > highestrep) highestrep = e;
    } else if (e <= highestrep) {
        repfile[e] = -1;
        reppic[e] = nullptr;
    }
    // Cached textures may show the former picture, so all are dropped and the next fetch makes
    // them anew.
    FlushSprites();
    return e;
}

void ClearReplacements() {
    Dbg_printf("Clearing replacment sprites\n");
    bool any = false;
    for (i32 i = 0; i <= highestrep; i++) {
        if (repfile[i] == -1) continue;
        any = true;
        if (reppic[i]) myfree(reppic[i]);
        reppic[i] = nullptr;
        repfile[i] = -1;
    }
    highestrep = -1;
    // Skipped when no entry was in use, as a flush costs every cached texture.
    if (any) FlushSprites();
}

// Goes up on every FlushSprites call, even before InitSprites; a changed value means that slots
// and texture names obtained earlier no longer hold.
u32 sprites_flushes = 0;

void FlushSprites() {
    sprites_flushes++;
    if (!inited) return;
    for (i32 f = 0; f < SPRFILES; f++) {
        u32* t = spritetex[f];
        if (!t) continue;
        for (i32 nr = 0; nr < SPRPERFILE; nr++) {
            for (i32 s = 0; s < SPRSLOTS; s++) {
                GLuint tex = t[nr * SPRSLOTS + s];
                if (!tex) continue;
                BatchFlush();  // queued draws may use it
                glDeleteTextures(1, &tex);
                ForgetGlStateTex();
                t[nr * SPRSLOTS + s] = 0;
                // Marks the sprite as unfetched again, so the size queries that test the width
                // stop until the next fetch. The name block itself stays allocated for reuse.
                spritewidth[sprindex(f, nr)] = 0;
                spriteheight[sprindex(f, nr)] = 0;
            }
        }
    }
}
