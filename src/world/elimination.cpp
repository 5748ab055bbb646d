// Elimination and the winner.
#include "world/elimination.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/conquest.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/afterlife.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/worldrec.h"

// Decides who is still in the game, takes beaten players out of it and announces the outcome.
// removedeadplayers tests each playing slot for a living commander and a citadel and passes those
// that fail to therecanbeonlyone, which announces the loss, kills the slot's units and hands its
// squares on. Handing squares on can conquer them for others and so re-enter this code; a depth
// counter holds the winner message back until the outermost elimination ends. The loss records
// kept per slot must be filled before the announcement, which reads and clears them.
i32 gamewinner = GAMEWINNER_NONE;
commanderloss lastcommanderloss[MAXPLAYERS];

// Keeps just the latest loss per slot, stamped with the current turn. killunit records killer -1
// here, so a caller that knows the killer must call this after killunit, or its entry is
// overwritten.
void notecommanderloss(i32 owner, i32 killer, i32 inbattle) {
    if (owner < 0 || owner >= MAXPLAYERS) return;
    lastcommanderloss[owner] = {killer, inbattle, gameturn};
}

static bool slotok(i32 p) { return p >= 0 && p < MAXPLAYERS; }

// The recorded citadel first, then the map (x outer, y inner): a square owned by a slot that
// ownerok accepts and that counts as that owner's citadel.
template <class F>
static i32 findcastle(i32 p, F ownerok) {
    if (!slotok(p)) return 0;
    i32 cx = citadelx[p], cy = citadely[p];
    // The recorded position is trusted only if p still owns the square and it still counts as a
    // citadel; a stale record falls through to the full map scan.
    if (onmap(cx, cy) && getsquareowner(cx, cy) == p && isacitadel(p, cx, cy)) return 1;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            i32 o = square[x][y].owner;
            if (ownerok(o) && isacitadel(o, x, y)) return 1;
        }
    return 0;
}

i32 hasacastle(i32 p) {
    return findcastle(p, [p](i32 o) { return o == p; });
}

i32 allyhasacastle(i32 p) {
    return findcastle(p, [p](i32 o) { return sameteam(o, p) != 0; });
}

template <class F>
static i32 findcommander(F ownerok) {
    for (i32 c = 0; c <= lastcom(); c++) {
        i32 u = com[c].unr;
        // The hit point test matters because a commander record can still link to a dead body.
        if (u >= 0 && u < MAXUNITS && unit[u].hp > 0 && ownerok(unit[u].owner)) return 1;
    }
    return 0;
}

i32 hasacommander(i32 p) {
    return findcommander([p](i32 o) { return o == p; });
}

i32 allyhasacommander(i32 p) {
    return findcommander([p](i32 o) { return sameteam(o, p) != 0; });
}

i32 newsinabox() { return !switch_server && !hook_autorun() && !usebattlereports ? 1 : 0; }

void draw_playerout(i32 p) {
    i32 w = hook_battlewinner();
    Dbg_printf("dpo: player %d, fight_winner %d\n", p, w);
    // Both are read while p's units and land are still in place, so this must run before
    // therecanbeonlyone kills and hands on anything.
    i32 C = hasacommander(p), K = hasacastle(p);
    // The last citadel names whoever took it, not the winner of the last battle anywhere.
    citadelloss lost = slotok(p) ? lastcitadelloss[p] : citadelloss{};
    // Cleared ahead of the client return below, so a client uses up the records as well, though it
    // shows no text.
    if (slotok(p)) lastcitadelloss[p] = citadelloss{};
    // The last commander names whoever slew him this month, not the winner of the last battle.
    commanderloss fell = slotok(p) ? lastcommanderloss[p] : commanderloss{};
    if (slotok(p)) lastcommanderloss[p] = commanderloss{};
    // A loss noted in turn 7 names nobody in turn 8, and neither does a death by rule (killer -1)
    // or by a teammate.
    const bool slain = !C && fell.turn == gameturn && fell.killer >= 0 && !sameteam(fell.killer, p);
    if (switch_client) return;
    char text[400];
    const char* P = fullplayername(p);
    const bool taken = !K && lost.taker >= 0 && !sameteam(lost.taker, p);
    if (taken && lost.inbattle) {
        std::snprintf(text, sizeof text, "%s has been eliminated.\n\nThe last citadel was conquered by %s.", P,
                      fullplayername(lost.taker));
    } else if (taken) {
        std::snprintf(text, sizeof text,
                      "%s has been eliminated.\n\nThe last citadel was left undefended and taken by %s.", P,
                      fullplayername(lost.taker));
    } else if (slain && K) {
        std::snprintf(text, sizeof text, "%s has been eliminated.\n\nThe last commander was slain by %s.", P,
                      fullplayername(fell.killer));
    } else if (w >= 0 && !sameteam(w, p) && K && C) {
        std::snprintf(text, sizeof text, "%s has been eliminated due to unknown reasons", P);
    } else if (!K) {
        std::snprintf(text, sizeof text, "%s has been eliminated due to no citadel", P);
    } else if (C) {
        std::snprintf(text, sizeof text, "%s has been eliminated due to unknown reasons", P);
    } else {
        std::snprintf(text, sizeof text, "%s has been eliminated due to no commander left", P);
    }
    // Forgets the winner once used, so a later elimination cannot pick up this battle's result.
    hook_clearbattlewinner();
    if (newsinabox())
        boxmsg("%s", text);
    else
        hook_newmessage(-1, -2, -1, -1, 0, 0, "World News", text);
}

// Eliminations in progress: a conquest made while one player's land is handed on may eliminate
// another inside it. Only the outermost one posts the winner, once the whole chain is done.
static i32 eliminating = 0;

void therecanbeonlyone(i32 p) {
    if (!slotok(p)) return;
    eliminating++;
    draw_playerout(p);
    bool human = controller[p] == CONTROLLER_HUMAN;
    // Set before any unit dies or square changes hands: a nested removedeadplayers then skips p
    // instead of eliminating it a second time.
    controller[p] = CONTROLLER_OUT;
    if (human && (switch_server || usebattlereports)) {
        // A beaten human still counts as a human in removedeadplayers, but no longer as a player
        // in the game.
        controller[p] = CONTROLLER_BEATEN;
        Dbg_printf("player %d -> contr -3\n", p);
    }
    for (i32 u = lastunit(); u >= 0; u--) {
        if (unit[u].hp <= 0 || unit[u].owner != p) continue;
        // Saved first, because killunit sets the unit's position to -1.
        i32 x = unit[u].x, y = unit[u].y;
        killunit(u);
        // The dead leave the army cache right away: the squares handed on below read it.
        calcarmyhere(x, y);
    }
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            if (square[x][y].owner != p) continue;
            // Ownership leaves p before the conquest test, and all of p's units are already dead,
            // so only another army standing there can take the square.
            putsquareowner(x, y, PLAYER_INDEPENDENTS);
            maybeconqsquare(x, y);
        }
    setknownby(p);
    // If eliminating A brings down B, the counter goes 1, 2, 1, 0 and the winner is looked for
    // once, at 0.
    if (--eliminating == 0) sendwinnermessages();
}

// Tallies players and tells whether they share one team: t1 is the first player's team, t2 the
// first different one. Teams 3, 3, 5 give t1 = 3 and t2 = 5; teams 3, 3 leave t2 at -1.
struct playercount {
    i32 n = 0, humans = 0, computers = 0, t1 = -1, t2 = -1, last = GAMEWINNER_NOBODY;
    void add(i32 p, bool human) {
        n++;
        if (human)
            humans++;
        else
            computers++;
        i32 t = cult[p].team;
        if (n == 1)
            t1 = t;
        else if (t2 == -1 && t != t1)
            t2 = t;
    }
};

static bool inthegame(i16 c) { return c == CONTROLLER_HUMAN || c == CONTROLLER_COMPUTER || c == CONTROLLER_SLEEPING; }

void removedeadplayers() {
    Dbg_printf("remove dead players, turn %d\n", gameturn);
    bugcheck("rdp", dbglevel);
    if (gameturn < 0) return;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (!inthegame(controller[p])) continue;
        bool common = world.commoncause > 0;
        // Under a common cause the commander and the citadel may belong to different members of
        // the team; otherwise the player needs both himself.
        bool alive = common ? allyhasacommander(p) && allyhasacastle(p) : hasacommander(p) && hasacastle(p);
        if (alive) continue;
        Dbg_printf(common ? "removing player %d (commoncause)\n" : "removing player %d\n", p);
        therecanbeonlyone(p);
    }
    // Counted from the controllers as they stand after the pass: an elimination inside a conquest
    // inside this pass may have changed players already passed over.
    playercount c;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        i16 k = controller[p];
        if (!inthegame(k) && k != CONTROLLER_BEATEN) continue;
        c.add(p, k == CONTROLLER_HUMAN || k == CONTROLLER_BEATEN);
        // Beaten humans are counted but never become last, so if only one of them remains the
        // winner is GAMEWINNER_NOBODY.
        if (inthegame(k)) c.last = p;
    }
    Dbg_printf("hp %d, cp %d, teams %d %d\n", c.humans, c.computers, c.t1, c.t2);
    // When no branch applies, gamewinner keeps its earlier value. A winning team is represented by
    // its highest slot still playing.
    if (c.n == 1)
        gamewinner = c.last;
    else if (c.n == 0 || (c.humans == 0 && !hook_autorun()))
        gamewinner = GAMEWINNER_NOBODY;
    else if (c.t1 >= 0 && c.t2 == -1)
        gamewinner = c.last;
    bugcheck("rdp2", dbglevel);
}

// Unlike removedeadplayers, this leaves beaten humans out. With one beaten human and one computer
// left, n is 1 here and the computer wins, while the count there is 2.
i32 getgamewinner() {
    playercount c;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (!inthegame(controller[p])) continue;
        c.add(p, controller[p] == CONTROLLER_HUMAN);
        c.last = p;
    }
    Dbg_printf("hp %d, cp %d, teams %d %d\n", c.humans, c.computers, c.t1, c.t2);
    if (c.n == 1) return c.last;
    if (c.n == 0) return GAMEWINNER_NOBODY;
    if (c.humans > 0 || hook_autorun()) return c.t1 >= 0 && c.t2 == -1 ? c.last : GAMEWINNER_NONE;
    return GAMEWINNER_NOBODY;
}

void sendwinnermessages() {
    i32 w = getgamewinner();
    if (w < 0) return;
    char text[200];
    // GAMEWINNER_NOBODY is no player slot, so it must not index cult.
    i32 t = w == GAMEWINNER_NOBODY ? -1 : cult[w].team;
    if (w == GAMEWINNER_NOBODY || teammembers(t) < 2) {
        if (w == GAMEWINNER_NOBODY) {
            hook_newmessage(-1, -2, -1, -1, 0, 0, "Game Over", "Everyone was defeated");
            return;
        }
        std::snprintf(text, sizeof text, "%.47s has won the game", cult[w].name);
        hook_newmessage(-1, -2, -1, -1, 0, 0, "Winner", text);
        return;
    }
    std::snprintf(text, sizeof text, "Team %d has won the game", t);
    hook_newmessage(-1, -2, -1, -1, 0, 0, "Winner", text);
}

// Only a slot marked empty qualifies; one whose player was eliminated is not handed out again.
i32 freeplayer() {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == CONTROLLER_EMPTY) return p;
    return -1;
}
