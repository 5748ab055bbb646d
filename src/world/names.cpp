// Names of units, commanders and players, the commanders' name lists and the unit's sprite.
#include "world/names.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "world/classes.h"
#include "world/players.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/namelists.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/planes.h"

namespace {

// Five buffers handed out in turn.
struct namering {
    char buf[NAMEBUFFERS][NAMELEN];
    int next = 0;
    char* take() {
        char* b = buf[next];
        // The index wraps from 4 back to 0, so a sixth take returns the first buffer again and
        // overwrites the text an earlier caller may still hold.
        next = (next + 1) % NAMEBUFFERS;
        return b;
    }
};

// Each naming function has its own ring, so composing one kind of name does not use up another's
// buffers. The exception is unitnames: fullcomname calls unitname for the type, so each full name
// of a commander in use also ages the results callers hold from unitname.
namering unitnames, comnames, fullcomnames, fullplayernames;

// Formats into a name buffer; a text longer than the buffer is cut.
DVH4_PRINTF(2, 3) void formatname(char* b, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(b, NAMELEN, fmt, ap);
    va_end(ap);
}

const char* put(namering& r, const char* text) {
    char* b = r.take();
    // The text goes through "%s" and is never itself the format, so a percent sign inside a name
    // is printed as it stands.
    formatname(b, "%s", text);
    return b;
}

// The commander's own name as a terminated text (the field may be full).
const char* ownname(const comrec& c, char (&out)[sizeof(comrec::name) + 1]) {
    // The whole field is copied whatever it holds, and the extra byte of out takes the terminator.
    // A name that fills its field therefore still ends properly, and a shorter one ends at its own
    // zero.
    memcpy(out, c.name, sizeof c.name);
    out[sizeof c.name] = 0;
    return out;
}

}  // namespace

const char* unitname(i32 unr) {
    // The range test must come first, because it keeps the read of unit[unr] inside the array.
    if (!unitinuse(unr) || unit[unr].mnr < 0) return put(unitnames, "No one");
    return put(unitnames, monname(unit[unr].mnr));
}

const char* comname(i32 cnr) {
    if (!cominuse(cnr)) return put(comnames, "John Doe");
    char name[sizeof(comrec::name) + 1];
    return put(comnames, ownname(com[cnr], name));
}

const char* fullcomname(i32 cnr) {
    if (!cominuse(cnr)) return put(fullcomnames, "John Doe");
    char name[sizeof(comrec::name) + 1];
    char* b = fullcomnames.take();
    formatname(b, "%s the %s", ownname(com[cnr], name), unitname(com[cnr].unr));
    return b;
}

const char* fullunitname(i32 unr) {
    i32 c = unit2com(unr);
    return c >= 0 ? fullcomname(c) : unitname(unr);
}

const char* playername(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return "No Player";
    // Unlike the other name functions this returns the record's own field, not a ring buffer: the
    // text changes whenever the record does and is not cut or terminated here.
    return cult[p].name;
}

const char* fullplayername(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return put(fullplayernames, "John the Doe");
    char* b = fullplayernames.take();
    // The name is read up to its field's end even when a damaged record lacks the terminator.
    const char* name = cult[p].name;
    int n = static_cast<int>(sizeof cult[p].name) - 1;
    // The special slots leave before playerclass is read, since they are shown without a class.
    if (p >= NOFWARLORDS) {
        formatname(b, "%.*s", n, name);
        return b;
    }
    i32 c = playerclass[p];
    // A class number outside the table has no name to show either.
    if (c < 0 || c > highestclass || c >= MAXCLASSES)
        formatname(b, "%.*s the ???", n, name);
    else
        formatname(b, "%.*s the %.63s", n, name, classdata[c].name);
    return b;
}

// Names before "end" in each list, counted on first use.
static i32 listcount(i32 list) {
    static i32 count[nofnamelists];
    static bool counted = false;
    if (!counted) {
        for (i32 l = 0; l < nofnamelists; l++) {
            count[l] = 0;
            for (i32 i = 0; i < maxnamesperlist && randomnamedata[l][i]; i++)
                if (strcmp(randomnamedata[l][i], "end") == 0) {
                    // The index of "end" equals the number of names before it: with "end" at index
                    // 3 the names are 0, 1 and 2. A list whose "end" is not found before a null
                    // entry or the size limit keeps the count 0.
                    count[l] = i;
                    break;
                }
        }
        counted = true;
    }
    return count[list];
}

void randomname(i32 list, char* out) {
    out[0] = 0;
    if (list < 0 || list >= nofnamelists) return;
    i32 n = listcount(list);
    // The draw is bounded by the count without "end", so a list with names does not yield its
    // marker. A name longer than 47 characters is cut to fit out.
    snprintf(out, RANDOMNAMELEN, "%s", randomnamedata[list][realrand(n)]);
}

// Codes mon2nametype asks.
static constexpr i32 SCHOOL_RAINTEMPLE = 512;  // tlaloque and toad priests
static constexpr i32 SCHOOL_DEEP = 523;        // the cults of the deep
static constexpr i32 SCHOOL_STARS = 524;

static bool contains(const char* name, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (strstr(name, p)) return true;
    return false;
}

// The tests run from the most specific to the most general and the first hit decides, so their
// order is part of the result. Name parts match anywhere in the type name and respect case: a type
// called "Spirit Giant" would get list 15 or 16, not 31 or 32.
i32 mon2nametype(i32 mnr) {
    if (mnr < 0) return 0;
    bug2v(mnr >= MAXMONSTERS, "m2nt mnr %d", mnr);
    const monrec& m = mondata[mnr];
    const char* name = m.name;
    bool female = getmonres(mnr) & RES_FEMALE;
    i32 list = getmonfx(mnr, fx_namelist);
    // An explicit list is stored with 100 added, so 135 means list 35 and 100 means list 0. Values
    // up to 99 are ignored and the tests below decide.
    if (list > 99) return list - 100;
    if (contains(name, {"Troll", "Giant", "Dwarf", "Goblin"})) return female ? 16 : 15;
    if (contains(name, {"Oni", "Tengu", "Bakemono"})) return female ? 33 : 34;
    if (contains(name, {"Hoburg", "Hobmark", "Hog", "Burgmeister"})) return female ? 32 : 4;
    if (contains(name, {"Pale", "Olm", "Oracle"})) return female ? 52 : 51;
    if (female && contains(name, {"Crystal", "Garnet", "Onyx", "Jade"})) return 35;
    if (getmonfx(mnr, SCHOOL_RAINTEMPLE) > 0 || getmonfx(mnr, fx_slavehunter) > 0 ||
        contains(name, {"Rain", "Toad", "Tlaloque"}))
        return female ? 24 : 23;
    if (contains(name, {"Barbarian", "Mounted", "Sooth", "Totem", "Tribe", "Spirit", "Enarie"}))
        return female ? 32 : 31;
    if (getmonfx(mnr, SCHOOL_DEEP) > 0 || getmonfx(mnr, SCHOOL_STARS) > 0) return 17;
    // Sex is tested before the demon, undead and amphibious traits, so a female demon gets 19 and
    // not 40; the three lists below are reached only by types that are not female.
    if (female) return 19;
    if (getmonres(mnr) & RES_DEMON) return 40;
    if (getmonres(mnr) & RES_UNDEAD) return 5;
    if (getmonmt(mnr) & MT_AMPHIBIOUS) return 17;
    return 0;
}

namespace {

struct uniquename {
    const char* type;
    const char* name;
};

constexpr uniquename uniquenames[] = {
    {"Duke of Hell", "Asmodeus"},       {"Prince of Death", "Orcus"},
    {"Lord of Corruption", "Belial"},   {"Goat Sun", "Buer"},
    {"Demon Lord", "Belphegor"},        {"Arch Devil", "Abaddon"},
    {"Monster of Fraud", "Geryon"},     {"Teteo Inan", "Coatlique"},
    {"Teotl of the Night", "Camazotz"}, {"God", "Baal"},
    {"King of Mountains", "Oreigenes"}, {"King of Deeper Earth", "Barathrus"},
    {"King of Earth", "Pedoseion"},     {"Queen of Storms", "Aella"},
    {"Queen of Thunder", "Thuella"},    {"Queen of Clouds", "Nephele"},
    {"King of Flames", "Pyriphlogos"},  {"King of Fire", "Catharsis"},
    {"King of Magma", "Rhuax"},         {"Queen of the Sea", "Thalassa"},
    {"Queen of the Lake", "Limne"},     {"Queen of the Deeps", "Bathusma"},
};

}  // namespace

void setuniquename(i32 cnr) {
    if (!cominuse(cnr)) return;
    i32 u = com[cnr].unr;
    if (u < 0 || u >= MAXUNITS) return;
    const char* type = monname(unit[u].mnr);
    // The whole type name must match, unlike the partial matches in mon2nametype. Without a match
    // the commander keeps the name it had.
    for (const uniquename& n : uniquenames)
        if (strcmp(type, n.type) == 0) {
            snprintf(com[cnr].name, sizeof com[cnr].name, "%s", n.name);
            return;
        }
}

static i32 typesprite(i32 t) { return t >= 0 && t < MAXMONSTERS ? mondata[t].spr : 0; }

i32 unit2spr(i32 unr, i32 disguised) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].mnr < 0) return 0;
    i32 t = unit[unr].mnr;
    i32 img = unit[unr].imageof;
    // Only one step is followed: if the copied unit is itself an image, its own type is used. From
    // here on t is the copied type, so the disguise looked up below is the copied unit's, while
    // the plane tested is that of unr.
    if (img >= 0 && img < MAXUNITS && unit[img].mnr >= 0) t = unit[img].mnr;
    if (!disguised) return typesprite(t);
    i32 d = getmonfx(t, fx_disguise);
    if (d == 0) return typesprite(t);
    // The disguise is an offset from the type's own number: type 200 with the value -3 is drawn as
    // type 197. An offset leading outside the monster table gives sprite 0, not the undisguised
    // sprite.
    i32 form = t + d;
    if (form < 0 || form > highestmonster) return 0;
    i32 p = getmonfx(t, fx_undisguisedplane);
    // Zero means that no plane lifts the disguise, so plane 0 cannot be named as the undisguised
    // one.
    if (p != 0 && unit2plane(unr) == p) return typesprite(t);
    return typesprite(form);
}
