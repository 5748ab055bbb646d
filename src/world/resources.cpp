// Resource stocks and the monthly trade. Every change of a stock goes through addresources, which
// floors it at 0.
#include "world/resources.h"

#include <algorithm>

#include "base/dbg.h"
#include "base/random.h"
#include "world/players.h"

// Keeps the players' stocks within 0 and INT32_MAX and turns trade points into bought or sold
// goods. settrade stores an order once tradecheck has passed it; usetrade later reads that order,
// works out how many units the points allow, limits them by gold or stock, and books both sides
// through addresources. Gem changes and trade rounding draw from GFARAND, so adding, dropping or
// reordering draws changes later results for the same random sequence.
const char* const resourcename[RES_KINDS] = {"Gold",          "Iron",           "Herbs",  "Fungus",    "Sacrifices",
                                             "Hand of Glory", "Enchanted Weed", "Rubies", "Sapphires", "Diamonds",
                                             "Emeralds",      "Trade",          "Relics"};
const char* const gemname[4] = {"Ruby", "Sapphire", "Diamond", "Emerald"};

static bool slotok(i32 p) { return p >= 0 && p < MAXPLAYERS; }
// n units at the price, held below the stock limit.
static i32 cost(i32 n, i32 price) { return static_cast<i32>(std::min<i64>(static_cast<i64>(n) * price, INT32_MAX)); }

i32 getresources(i32 p, i32 kind) {
    if (!slotok(p)) return 0;
    if (kind >= 0 && kind < RES_KINDS) return cult[p].res[kind];
    if (kind == RES_ANYGEMS) return cult[p].res[7] + cult[p].res[8] + cult[p].res[9] + cult[p].res[10];
    return 0;
}

// An unknown kind or bad slot counts as a stock of 0, so the answer is still 1 when n is 0 or
// less.
i32 hasresources(i32 p, i32 kind, i32 n) { return getresources(p, kind) >= n ? 1 : 0; }

i32 addresources(i32 p, i32 kind, i32 n) {
    if (!slotok(p)) return 0;
    i32* res = cult[p].res;
    if (kind >= 0 && kind < RES_KINDS) {
        i64 v = static_cast<i64>(res[kind]) + n;  // wide, so a huge gain or loss cannot wrap
        // A loss larger than the stock is not refused: 3 units with n = -5 become 0. Callers that
        // need full payment must test first.
        res[kind] = static_cast<i32>(std::clamp<i64>(v, 0, INT32_MAX));
        return res[kind];
    }
    if (kind != RES_ANYGEMS || n == 0) return 0;
    if (n < 0) {
        i64 want = -static_cast<i64>(n), taken = 0;
        // A draw that hits an empty kind also uses up a try, and the limit ends the loop when
        // fewer gems exist than are wanted.
        for (i32 tries = 0; tries < 5000 && taken < want; tries++) {
            i32 g = RES_RUBIES + GFARAND(4);
            if (res[g] > 0) {
                res[g]--;
                taken++;
            }
        }
        return 0;
    }
    for (i32 i = 0; i < n; i++) {
        i32 g = RES_RUBIES + GFARAND(4);
        // A gem drawn for a kind already at the limit is dropped, not moved to another kind.
        if (res[g] < INT32_MAX) res[g]++;
    }
    return 0;
}

struct tradeorder {
    i32 kind;   // -1 none; 7 stands for the gems of orders 23 and 24
    i32 price;  // gold per unit
};

// Indexed by (order + 1) / 2 for orders 1..24: the buy and the sell order of a pair share a row.
static constexpr tradeorder tradetable[13] = {
    /*  0 none       */ {-1, 1},
    /*  1 /  2 iron  */ {RES_IRON, 1},
    /*  3 /  4 sacr. */ {RES_SACRIFICES, 2},
    /*  5 /  6 hands */ {RES_HANDS, 3},
    /*  7 /  8 herbs */ {RES_HERBS, 1},
    /*  9 / 10 fung. */ {RES_FUNGUS, 1},
    /* 11 / 12 weed  */ {RES_WEED, 2},
    /* 13 / 14 rub.  */ {7, 2},
    /* 15 / 16 sapph.*/ {8, 2},
    /* 17 / 18 diam. */ {9, 2},
    /* 19 / 20 emer. */ {10, 2},
    /* 21 / 22 relic */ {RES_RELICS, 3},
    /* 23 / 24 gems  */ {7, 2},
};

const char* tradecheck(i32 p, i32 t) {
    if (p < 0 || p >= MAXPLAYERS || t < 0 || t > 24) return "Not possible right now";
    return nullptr;
}

i32 settrade(i32 p, i32 t) {
    if (tradecheck(p, t)) return 0;
    cult[p].trade = static_cast<i16>(t);
    return 1;
}

void usetrade(i32 p) {
    if (!slotok(p)) return;
    cultrec& c = cult[p];
    i32 points = c.res[RES_TRADE];
    if (points < 1) return;
    i32 order = c.trade;
    bool known = order >= 1 && order <= 24;
    // Orders 5 and 6 both give row 3; the odd one buys and the even one sells.
    tradeorder row = known ? tradetable[(order + 1) / 2] : tradetable[0];
    i32 price = row.price;
    // Keeps the single price as divisor, because price may be doubled further down.
    i32 d = price;
    bool buying = known && (order & 1) == 1;
    bool over = c.overprice >= 2 && buying;
    if (over) points = points > INT32_MAX / 2 ? INT32_MAX : points * 2;
    // The draw rounds the remainder up by chance: 5 points at price 2 give (5 + 0 or 1) / 2, so 2
    // or 3 units. When over is set, the 5 points count as 10 and buy 5 units, each at 4 gold. The
    // i64 sum keeps points at INT32_MAX from overflowing.
    i32 units = static_cast<i32>((static_cast<i64>(points) + GFARAND(price)) / d);
    if (over) price *= 2;
    Dbg_printf("Trade player %d, type %d, points %d, units %d, price/unit %d\n", p, order, points, units, price);
    if (!known) return;
    if (order == 24) {
        // Sells in fixed order from kind 7 to 10 until the units run out: with 5 units and stocks
        // of 3, 0, 4 and 2, it sells 3 of kind 7 and 2 of kind 9.
        for (i32 g = 7; g <= 10 && units > 0; g++) {
            i32 n = std::min(units, c.res[g]);
            if (n <= 0) continue;
            addresources(p, RES_GOLD, cost(n, price));
            addresources(p, g, -n);
            addresources(p, RES_TRADE, -n);
            units -= n;
        }
        return;
    }
    if (buying) {
        // Uses the price actually charged, doubled or not, so the cost cannot exceed the gold at
        // hand.
        units = std::min(units, c.res[RES_GOLD] / price);
        addresources(p, RES_GOLD, -cost(units, price));
        // One draw picks the kind for the whole purchase, unlike RES_ANYGEMS in addresources,
        // which draws for each gem.
        i32 kind = order == 23 ? 7 + GFARAND(4) : row.kind;
        addresources(p, kind, units);
    } else {
        units = std::min(units, c.res[row.kind]);
        addresources(p, RES_GOLD, cost(units, price));
        addresources(p, row.kind, -units);
    }
    addresources(p, RES_TRADE, -units);
}
