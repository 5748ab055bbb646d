// The 36 sprite archives of the data directory. Each archive's pictures live in their own source
// file (spr_<name>.cpp; the sixteen army archives share spr_army.cpp), whose builder fills the
// archive; later art goes beside the pictures already there.
#pragma once

#include <cstdint>

#include "art.h"
#include "tcswrite.h"

inline constexpr int ARCHIVE_COUNT = 36;

struct archivedef {
    const char* file;  // name in the data directory
    void (*build)(tcsarchive& a, int file);
};
// Indexed by sprite file number: 0 "guistuff.trs" ... 35 "walls.trs".
extern const archivedef archivedefs[ARCHIVE_COUNT];

// Puts a sprite at number nr; numbers skipped on the way hold blank sprites (one empty run).
void putsprite(tcsarchive& a, int nr, tcssprite s);
// Makes the archive hold at least n sprites, padding with blank ones.
void reservesprites(tcsarchive& a, int n);
tcssprite blanksprite();
// Puts a sprite at number nr that is painted later on the worker threads (the slot is reserved
// now and holds a blank until then); a later call for the same number replaces the earlier one.
void paintlater(tcsarchive& a, int nr, std::function<tcssprite()> paint);

// The builders, one per source file.
void build_guistuff(tcsarchive& a, int file);
void build_mapstuff(tcsarchive& a, int file);
void build_item(tcsarchive& a, int file);
void build_blast(tcsarchive& a, int file);
void build_tree(tcsarchive& a, int file);
void build_build(tcsarchive& a, int file);
void build_ship(tcsarchive& a, int file);
void build_debris(tcsarchive& a, int file);
void build_flag(tcsarchive& a, int file);
void build_bullets(tcsarchive& a, int file);
void build_res(tcsarchive& a, int file);
void build_army(tcsarchive& a, int file);  // files 11 to 25
void build_mineral(tcsarchive& a, int file);
void build_misc(tcsarchive& a, int file);
void build_panelicons(tcsarchive& a);  // the map screen panels' icons, into "misc.trs"
void build_misc2(tcsarchive& a, int file);
void build_unit1(tcsarchive& a, int file);
void build_trade1(tcsarchive& a, int file);
void build_weapon(tcsarchive& a, int file);
void build_terrain(tcsarchive& a, int file);
void build_monster(tcsarchive& a, int file);
void build_ground(tcsarchive& a, int file);
void build_walls(tcsarchive& a, int file);
// The unit information screen's icons (spr_abilities.cpp): the ability, movement, benefit,
// affliction and damage-type badges into "res.trs", the empty item-slot marks into "misc.trs".
void paint_abilityicons(tcsarchive& a);
void paint_slotmarks(tcsarchive& a);

// The figure of the unit archive: a standing person of the given size
// with a cloak colour, holding a sword; strike leans into the blow.
void paint_figure(canvas& c, rgba cloak, rgba skin, bool strike);
