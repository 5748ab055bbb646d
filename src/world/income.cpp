// Square and player income. Yields are worked in hundredths of a unit per square and divided by
// 100 only in the player totals, so fractional yields add up.
#include "world/enchkinds.h"
#include "world/income.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/dbg.h"
#include "gui/dialogs.h"
#include "world/classes.h"
#include "world/fx.h"
#include "world/afterlife.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unitplaces.h"
#include "world/worldevents.h"
#include "world/planes.h"

// Turns terrain, gems, effects, season and events into yields per square, and those into totals
// per player. unmodifiedincome gives the bare figure, modifiedincome scales it to hundredths and
// applies the modifiers, and the player functions sum it through forowned. worldmodifiedincome
// picks the right total for a kind, and cachedinc keeps it until clearcachedinc. An incomescope
// lets several totals share one list of owned squares, so owners must not change while one is
// open. The computer players' percentage stays outside the totals, in incomepercent and
// creditedincome.
const i32 aibonustab[11] = {0, -25, 0, 25, 50, 75, 100, 133, 166, 220, 300};
const char* const ainame[11] = {"<nil ai level>", "Piss Boy", "Jester", "Butler", "Knight", "Baron",
                                "Count",          "Marquis",  "Duke",   "King",   "Emperor"};

// Effect codes of income.
inline constexpr i32 fx_goldpct = 200;
inline constexpr i32 fx_ironpct = 201;
inline constexpr i32 fx_tradepct = 202;
inline constexpr i32 fx_minepct = 216;
inline constexpr i32 fx_squareincome = 217;
inline constexpr i32 fx_mineiron = 136;
inline constexpr i32 fx_minegold = 137;
inline constexpr i32 fx_ironincome = 167;
inline constexpr i32 fx_relicincome = 168;
inline constexpr i32 fx_handsincome = 169;
inline constexpr i32 fx_fungusincome = 170;
inline constexpr i32 fx_herbincome = 171;
inline constexpr i32 fx_weedincome = 172;

// Null off the map or for an invalid terrain number; the callers take that as no yield or no flag.
static const terrrec* squareterrain(i32 x, i32 y) {
    if (!onmap(x, y)) return nullptr;
    i32 t = square[x][y].tnr;
    return validterrain(t) ? &terrdata[t] : nullptr;
}

i32 unmodifiedincome(i32 p, i32 x, i32 y, i32 kind) {
    (void)p;
    const terrrec* T = squareterrain(x, y);
    if (!T) return 0;
    switch (kind) {
        case RES_GOLD:
            return T->gold;
        case RES_IRON:
            return T->res;
        case RES_HERBS:
            return T->herbs;
        case RES_FUNGUS:
            return T->fungus;
        case RES_SACRIFICES:
            return T->sacr;
        case RES_HANDS:
            return T->hands;
        case RES_WEED:
            return T->weed;
        // Kinds 7 to 10 are the four gems, index 0 to 3 of the square's own gems array, not of the
        // terrain record.
        case 7:
        case 8:
        case 9:
        case 10:
            return square[x][y].gems[kind - 7];
        case RES_TRADE:
            return T->trade;
        case RES_RELICS: {
            i32 r = T->hands;
            // The temple minimum comes before the relic flags: a temple with hands 0 and TF_RELIC1
            // gives 3, and with TF_RELICMINUS2 it gives 0.
            if ((T->flags & TF_TEMPLE) && r < 2) r = 2;
            if (T->flags & TF_RELIC1) r += 1;
            if (T->flags & TF_RELIC2) r += 2;
            if (T->flags & TF_RELICMINUS1) r -= 1;
            if (T->flags & TF_RELICMINUS2) r -= 2;
            return r < 0 ? 0 : r;
        }
        default:
            return 0;
    }
}

// Works in hundredths, and the order of steps matters. Gold 3 on a snowy square that is no mine
// goes 300, 150, and a class fx_squareincome of 1 makes it 250. A mine with iron 4, fx_mineiron 50
// and a class fx_minepct of 20 goes 400, 600, 720.
i32 modifiedincome(i32 p, i32 x, i32 y, i32 kind) {
    const terrrec* T = squareterrain(x, y);
    if (!T) return 0;
    i32 fx217 = 0, fx216 = 0;
    // For the other kinds both effects stay 0, which makes the class steps at the end leave the
    // yield as it is.
    if (p >= 0 && (kind == RES_GOLD || kind == RES_IRON)) {
        i32 cls = p < MAXPLAYERS ? playerclass[p] : -1;
        fx217 = getclassfx(cls, fx_squareincome);
        fx216 = getclassfx(cls, fx_minepct);
    }
    i64 Y = static_cast<i64>(unmodifiedincome(p, x, y, kind)) * 100;
    if (((season == 0 && kind == RES_HERBS) || (season == 1 && kind == RES_FUNGUS)) &&
        coord2plane(x, y) == PLANE_ORVANDE)
        Y *= 2;
    bool snowkind = kind == RES_GOLD || kind == RES_HERBS || kind == RES_FUNGUS || kind == RES_WEED;
    // issnowy looks at the neighbourhood; halving nothing needs no answer.
    if (snowkind && Y != 0 && !(T->flags2 & TF2_SNOWPROOF) && issnowy(x, y)) Y /= 2;
    bool farm = (T->flags & TF_FARM) != 0;
    if (event_bumperharvest > 0 && farm) Y *= 2;
    // Comes after the harvest doubling, so a farm yields 0 when both events run.
    if (event_draught > 0 && farm) Y = 0;
    if (event_eviltimes > 0 && kind == RES_HANDS) Y *= 2;
    if (event_draught > 0 && (kind == RES_HERBS || kind == RES_WEED || kind == RES_FUNGUS)) Y /= 4;
    if (event_fungusyear > 0 && kind == RES_FUNGUS) Y *= 2;
    if (T->flags & TF_MINE) {
        // The test for 0 spares the query of the square's effects where a percentage could change
        // nothing.
        if (kind == RES_GOLD && Y != 0) Y = Y * (100 + getsquarefx(p, x, y, fx_minegold, 1)) / 100;
        if (kind == RES_IRON && Y != 0) Y = Y * (100 + getsquarefx(p, x, y, fx_mineiron, 1)) / 100;
        Y = (100 + fx216) * Y / 100;
    } else {
        // Added after snow and events, which therefore do not reduce it; even a square whose yield
        // came to 0 receives it.
        Y += 100 * static_cast<i64>(fx217);
    }
    // Negative effects can bring a yield down to 0 but never below, so one square cannot eat into
    // the others' sum.
    return static_cast<i32>(std::clamp<i64>(Y, 0, INT32_MAX));
}

i32 terr_money(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_GOLD); }
i32 terr_resources(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_IRON); }
i32 terr_herbs(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_HERBS); }
i32 terr_fungus(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_FUNGUS); }
i32 terr_sacr(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_SACRIFICES); }
i32 terr_hands(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_HANDS); }
i32 terr_weed(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_WEED); }
// gem is 0 to 3; the offset matches the kinds 7 to 10 of unmodifiedincome.
i32 terr_gems(i32 p, i32 gem, i32 x, i32 y) { return modifiedincome(p, x, y, 7 + gem); }
i32 terr_trade(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_TRADE); }
i32 terr_relics(i32 p, i32 x, i32 y) { return modifiedincome(p, x, y, RES_RELICS); }

// An exclusive bound, one past the last column, cut to the size of the square array.
static i32 lastx() { return std::min(worldxsize, MAXWORLDX); }
static i32 lasty() { return std::min(worldysize, MAXWORLDY); }

static bool minesquare(i32 x, i32 y) {
    const terrrec* T = squareterrain(x, y);
    return T && (T->flags & TF_MINE);
}

// The squares of one player, listed once inside an incomescope in the order the scans visit them
// (column by column, each column downwards), so that the month's totals of a player walk its own
// squares instead of the whole world, one walk per kind. The unit index the mines' yields ask is
// opened once for the scope too.
namespace {
struct ownedsq {
    i16 x, y;
};
// Number of incomescopes now open; nested ones share one list and one unit index.
i32 incomedepth = 0;
i32 ownedfor = -1;  // player whose squares are listed, -1 none
std::vector<ownedsq> owned;
std::optional<unitplacescope> ownedplaces;  // opened at the listing when one of the squares is a mine

// One walk over the whole grid, replacing the list of any earlier player. Alternating between
// players inside a scope therefore costs a full walk at each change.
void listowned(i32 p) {
    owned.clear();
    bool mine = false;
    for (i32 x = 0; x < lastx(); x++)
        for (i32 y = 0; y < lasty(); y++)
            if (square[x][y].owner == p) {
                owned.push_back({static_cast<i16>(x), static_cast<i16>(y)});
                mine = mine || minesquare(x, y);
            }
    ownedfor = p;
    // An index opened for an earlier player in the same scope is kept, not opened again.
    if (mine && !ownedplaces) ownedplaces.emplace();
}

// Calls f(x, y) for every square p owns, column by column; inside an incomescope from the list.
template <class F>
void forowned(i32 p, F&& f) {
    if (incomedepth > 0) {
        // Only a change of player leads to a new listing; a change of owner on the map is not
        // noticed here.
        if (ownedfor != p) listowned(p);
#ifndef NDEBUG
        // Debug builds walk the grid beside the list and demand the same squares in the same
        // order, with none left over.
        std::size_t k = 0;
        for (i32 x = 0; x < lastx(); x++)
            for (i32 y = 0; y < lasty(); y++)
                if (square[x][y].owner == p)
                    bug2v(k >= owned.size() || owned[k].x != x || owned[k++].y != y,
                          "the income list of player %d misses %d,%d: an owner changed inside an incomescope", p, x, y);
        bug2v(k != owned.size(), "the income list of player %d holds a square it lost", p);
#endif
        // f must not ask for another player's squares, as the new listing would clear owned under
        // this loop.
        for (const ownedsq& s : owned) f(s.x, s.y);
        return;
    }
    for (i32 x = 0; x < lastx(); x++)
        for (i32 y = 0; y < lasty(); y++)
            if (square[x][y].owner == p) f(x, y);
}
}  // namespace

// Only counts; the listing waits for the first forowned, so a scope that asks nothing costs no
// walk.
incomescope::incomescope() { incomedepth++; }

// The outermost scope alone ends the sharing. Setting ownedfor to -1 makes the next scope list
// afresh, so owners may change between scopes.
incomescope::~incomescope() {
    if (--incomedepth > 0) return;
    ownedfor = -1;
    ownedplaces.reset();
}

// Sum of one kind's yield (hundredths) over the squares p owns.
static i64 ownedsum(i32 p, i32 kind) {
    i64 s = 0;
    forowned(p, [&](i32 x, i32 y) { s += modifiedincome(p, x, y, kind); });
    return s;
}

static i32 clamp32(i64 v) { return static_cast<i32>(std::clamp<i64>(v, INT32_MIN, INT32_MAX)); }

// fx 200/201/202 plus 25 per owned square whose terrain has the flag.
static i32 globalbonus(i32 p, i32 code, u32 flag) {
    if (p < 0) return 0;
    // Flagged squares add up without a limit: an effect of 10 and two such squares give 60.
    i64 b = getplayerfx(p, code, 1);
    forowned(p, [&](i32 x, i32 y) {
        const terrrec* T = squareterrain(x, y);
        if (T && (T->flags & flag)) b += 25;
    });
    return clamp32(b);
}

i32 globalmoneybonus(i32 p) { return globalbonus(p, fx_goldpct, TF_GOLD25); }
i32 globalresbonus(i32 p) { return globalbonus(p, fx_ironpct, TF_IRON25); }
i32 globaltradebonus(i32 p) { return globalbonus(p, fx_tradepct, TF_TRADE25); }

// Bonus, sum S and blessed share W come from one pass. With bonus 50 and S 1000, of which 300 lies
// on a blessed square, W is 100, gross 1500, net 14 and *lost 1. A negative p returns early and
// leaves *lost unwritten.
i32 moneyincome(i32 p, i32* lost, i32 show) {
    if (p < 0) return 0;
    std::optional<unitplacescope> places;  // built at the first mine, whose yield asks its units
    i64 S = 0, W = 0;
    i64 bonus = getplayerfx(p, fx_goldpct, 1);  // globalmoneybonus, counted in the same pass
    auto add = [&](i32 x, i32 y) {
        const terrrec* T = squareterrain(x, y);
        // Counted before the return for a yield of 0, so the terrain raises the bonus even where
        // it gives no gold itself.
        if (T && (T->flags & TF_GOLD25)) bonus += 25;
        if (!places && minesquare(x, y)) places.emplace();
        i32 G = terr_money(p, x, y);
        if (G == 0) return;
        S += G;
        // The third is taken from the yield before the percentage bonus, so W does not grow with
        // it.
        if (square[x][y].spec & SPEC_BLESSED) W += G / 3;
    };
    if (show) {
        // The status box is kept alive once per column.
        for (i32 x = 0; x < lastx(); x++) {
            bulletin2(-1, "%s", "");
            for (i32 y = 0; y < lasty(); y++)
                if (square[x][y].owner == p) add(x, y);
        }
    } else {
        forowned(p, add);
    }
    // Still hundredths after this division, which only removes the percent; the step to whole
    // units follows with net.
    i64 gross = (100 + static_cast<i64>(clamp32(bonus))) * S / 100;
    i64 net = (gross - W) / 100;
    // Taken as a difference of rounded values, so that net and *lost add up to the whole units of
    // gross.
    if (lost) *lost = clamp32(gross / 100 - net);
    // The flat effect is in whole units and joins last, untouched by the bonus or the blessed
    // share.
    return clamp32(net + getplayerfx(p, fx_goldincome, 1));
}

// (100 + bonus) x S / 100 / 100 + the player's flat fx.
static i32 bonusincome(i32 p, i32 kind, i32 bonus, i32 flatfx) {
    if (p < 0) return 0;
    i64 S = ownedsum(p, kind);
    // Bonus 25 on a sum of 450 gives 562 hundredths, thus 5 whole units before the flat effect.
    return clamp32((100 + static_cast<i64>(bonus)) * S / 100 / 100 + getplayerfx(p, flatfx, 1));
}

i32 resourceincome(i32 p) {
    if (p < 0) return 0;
    // bonusincome with globalresbonus counted in the same pass over the squares.
    std::optional<unitplacescope> places;  // built at the first mine, whose yield asks its units
    i64 bonus = getplayerfx(p, fx_ironpct, 1), S = 0;
    forowned(p, [&](i32 x, i32 y) {
        const terrrec* T = squareterrain(x, y);
        if (T && (T->flags & TF_IRON25)) bonus += 25;
        if (!places && minesquare(x, y)) places.emplace();
        S += modifiedincome(p, x, y, RES_IRON);
    });
    // bonus is clamped first, as globalresbonus would return it, so both ways to the total agree.
    return clamp32((100 + static_cast<i64>(clamp32(bonus))) * S / 100 / 100 + getplayerfx(p, fx_ironincome, 1));
}
// Walks the squares twice, once for the bonus and once for the sum.
i32 tradeincome(i32 p) { return bonusincome(p, RES_TRADE, globaltradebonus(p), fx_tradeincome); }

// (sum + the player's fx in hundredths) / 100 when p uses the kind.
static i32 specialincome(i32 p, i32 kind, i32 (*uses)(i32), i32 code) {
    if (p < 0 || !uses(p)) return 0;
    i64 s = ownedsum(p, kind);
    // Joins before the division, so hundredths from squares and effects combine: 350 and 50 make
    // 4. Code 0 means the kind has no such effect.
    if (code) s += getplayerfx(p, code, 1);
    return clamp32(s / 100);
}

i32 herbincome(i32 p) { return specialincome(p, RES_HERBS, usesherbs, fx_herbincome); }
i32 fungusincome(i32 p) { return specialincome(p, RES_FUNGUS, usesfungus, fx_fungusincome); }
i32 weedincome(i32 p) { return specialincome(p, RES_WEED, usesweed, fx_weedincome); }
i32 handsincome(i32 p) { return specialincome(p, RES_HANDS, useshands, fx_handsincome); }
i32 relicincome(i32 p) { return specialincome(p, RES_RELICS, usesrelics, fx_relicincome); }
i32 sacrincome(i32 p) { return specialincome(p, RES_SACRIFICES, usessacr, 0); }

i32 gemincome(i32 gem, i32 p) {
    if (p < 0 || gem < 0 || gem > 3) return 0;
    // Either kind of gem use is enough, and then any of the four gems is counted, not just the
    // ones a class needs.
    if (!usesgems(p) && !usesanygems(p)) return 0;
    i64 n = 0;
    forowned(p, [&](i32 x, i32 y) {
        // Gems are read raw as whole units, without modifiedincome, which is why the total is not
        // divided by 100.
        if (square[x][y].gems[gem] > 0) n += square[x][y].gems[gem];
        // 8 for the square however many pyres burn there, credited to gem 0 alone.
        if (gem == 0 && hook_countsquareench(-1, ENCH_ETERNALPYRE, x, y) > 0) n += 8;
    });
    return clamp32(n);
}

// Only the gold, iron and trade totals carry a percentage bonus; a kind without a case gives 0.
i32 worldmodifiedincome(i32 p, i32 kind) {
    switch (kind) {
        case RES_GOLD:
            return moneyincome(p, nullptr, 0);
        case RES_IRON:
            return resourceincome(p);
        case RES_HERBS:
            return herbincome(p);
        case RES_FUNGUS:
            return fungusincome(p);
        case RES_SACRIFICES:
            return sacrincome(p);
        case RES_HANDS:
            return handsincome(p);
        case RES_WEED:
            return weedincome(p);
        case 7:
        case 8:
        case 9:
        case 10:
            return gemincome(kind - 7, p);
        case RES_TRADE:
            return tradeincome(p);
        case RES_RELICS:
            return relicincome(p);
        default:
            return 0;
    }
}

i32 cachedinc(i32 p, i32 kind) {
    if (p < 0 || p >= MAXPLAYERS || kind < 0) return 0;
    // The sum of four cached kinds, with no cache entry of its own; RES_ANYGEMS is handled before
    // the range test below.
    if (kind == RES_ANYGEMS) return cachedinc(p, 7) + cachedinc(p, 8) + cachedinc(p, 9) + cachedinc(p, 10);
    if (kind >= RES_KINDS) return 0;
    i32& c = cult[p].inccache[kind];
    // A negative entry means not yet counted, so an income that is itself negative is worked out
    // again at each call.
    if (c < 0) c = worldmodifiedincome(p, kind);
    return c;
}

// Must run after a change to anything the totals depend on, because cachedinc does not notice such
// changes.
void clearcachedinc() {
    for (auto& c : cult)
        for (i32& v : c.inccache) v = -1;
}

static i32 usesspecialkind(i32 p) {
    return usesfungus(p) || usesherbs(p) || usesweed(p) || usessacr(p) || useshands(p) || usesrelics(p) ||
           usesgems(p) || usesanygems(p);
}

// At level 4 the bonus is 50 and b is 12: special kinds get 162, common ones 138, or 150 if the
// player uses no special kind. At level 1 the bonus is -25 and b stays 0, so every kind gets 75.
i32 incomepercent(i32 p, i32 kind) {
    if (p < 0 || p >= MAXPLAYERS || controller[p] != CONTROLLER_COMPUTER) return 100;
    // Keeps the index within the table and off entry 0.
    i32 level = std::clamp<i32>(cult[p].ailevel, 1, 10);
    i32 bonus = aibonustab[level];
    i32 b = std::max(0, bonus / 4);
    bool common = kind == RES_GOLD || kind == RES_IRON || kind == RES_TRADE;
    if (!common) return 100 + bonus + b;
    return 100 + bonus - (usesspecialkind(p) ? b : 0);
}

// Adding 50 rounds a positive total to the nearest unit: 7 at 138 percent is 9.66 and credits 10.
i32 creditedincome(i32 total, i32 percent) { return clamp32((static_cast<i64>(total) * percent + 50) / 100); }

const char* incomename(i32 kind) {
    static const char* const names[15] = {
        "Gold Income",           "Iron Income", "Herb Income",  "Fungus Income",   "Sacrifice Income",
        "Hands of Glory Income", "Weed Income", "Ruby Income",  "Sapphire Income", "Diamond Income",
        "Emerald Income",        "Trade",       "Relic Income", "Corpses",         "Gem Income"};
    // The names are indexed by kind, so their order must follow the kind numbers, with the four
    // gems at 7 to 10.
    return kind >= 0 && kind < 15 ? names[kind] : "";
}
