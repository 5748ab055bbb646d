// Monthly income of squares and players: the base yield of a square, its yield for a player after
// season, snow, world events, mines and class effects (in hundredths), the players' monthly totals
// with their bonuses, the income cache, and the percentages by which computer players are credited.
#pragma once

#include "base/short.h"

// Extra income percent of a computer player by AI level 1..10 (index 0 unused), and the level names.
extern const i32 aibonustab[11];
extern const char* const ainame[11];

// Base yield of the square in whole units; p is not used.
i32 unmodifiedincome(i32 p, i32 x, i32 y, i32 kind);
// Yield of the square for player p in hundredths, never negative.
i32 modifiedincome(i32 p, i32 x, i32 y, i32 kind);

i32 terr_money(i32 p, i32 x, i32 y);
i32 terr_resources(i32 p, i32 x, i32 y);
i32 terr_herbs(i32 p, i32 x, i32 y);
i32 terr_fungus(i32 p, i32 x, i32 y);
i32 terr_sacr(i32 p, i32 x, i32 y);
i32 terr_hands(i32 p, i32 x, i32 y);
i32 terr_weed(i32 p, i32 x, i32 y);
i32 terr_gems(i32 p, i32 gem, i32 x, i32 y);  // gem 0..3 before the coordinates
i32 terr_trade(i32 p, i32 x, i32 y);
i32 terr_relics(i32 p, i32 x, i32 y);

// Percent bonus on gold, iron and trade: the player fx 200, 201, 202 plus 25 per owned square of
// the +25 terrains; 0 for p < 0.
i32 globalmoneybonus(i32 p);
i32 globalresbonus(i32 p);
i32 globaltradebonus(i32 p);

// While one lives, the totals below list each player's squares once (at the first total asked of
// it) and reuse the list and the unit index of its mines: no square may change owner, nor a unit
// move, inside it. Scopes nest; the outermost one drops the list.
struct incomescope {
    incomescope();
    ~incomescope();
    incomescope(const incomescope&) = delete;
    incomescope& operator=(const incomescope&) = delete;
};

// Monthly totals of player p in whole units, before the computer player's bonus. moneyincome puts
// the withheld tithe (whole gold) in *lost when lost is given; show non-zero keeps the status box
// alive once per column.
i32 moneyincome(i32 p, i32* lost, i32 show);
i32 resourceincome(i32 p);
i32 tradeincome(i32 p);
i32 herbincome(i32 p);
i32 fungusincome(i32 p);
i32 sacrincome(i32 p);
i32 handsincome(i32 p);
i32 weedincome(i32 p);
i32 relicincome(i32 p);
i32 gemincome(i32 gem, i32 p);  // gem 0..3 first
// The total of kind 0..12; 0 for any other kind.
i32 worldmodifiedincome(i32 p, i32 kind);
// worldmodifiedincome through the per-player cache; kind 14 the four gems; 0 for other kinds.
i32 cachedinc(i32 p, i32 kind);
// Marks every cached total of every slot stale.
void clearcachedinc();

// Percent at which a month's total of the kind is credited to p: 100 for everyone but computer
// players, who get 100 + aibonustab + b on the special kinds (every kind but gold, iron and trade)
// and 100 + aibonustab - b on gold, iron and trade, where b is a quarter of the bonus (not below 0)
// and applies to gold, iron and trade only when p uses a special kind.
i32 incomepercent(i32 p, i32 kind);
// A total credited at a percentage, rounded: (total x percent + 50) / 100.
i32 creditedincome(i32 total, i32 percent);
// The name of income kind 0..12 (the resource kinds, "Gold Income" .. "Relic Income"), 13 "Corpses"
// or 14 "Gem Income", as the score graphs and the treasury show it; "" for any other kind.
const char* incomename(i32 kind);
