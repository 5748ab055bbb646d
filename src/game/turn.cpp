// The turn driver. After each slot the player's wanderers and standing rituals move and the due
// battles are fought; after slot 20 the month is closed.
#include "game/turn.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "base/dbg.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/driver.h"
#include "battle/strength.h"
#include "game/ai/aiturn.h"
#include "game/newgamesetup.h"
#include "game/turnrules.h"
#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "gui/mainevent.h"
#include "gui/view.h"
#include "magic/castcheck.h"
#include "magic/independents.h"
#include "mapview/seams.h"
#include "net/reserve.h"
#include "net/seams.h"
#include "persist/mapevents.h"
#include "persist/seams.h"
#include "ui/seams.h"
#include "base/soundcues.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/bugcheck.h"
#include "world/temperature.h"
#include "world/unitslots.h"
#include "world/elimination.h"
#include "world/immortals.h"
#include "world/income.h"
#include "world/terrainchange.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"

const char* playerclassname(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return "?";
    i32 c = playerclass[p];
    return c >= 0 && c <= highestclass && c < MAXCLASSES ? classdata[c].name : "?";
}

i32 firstcontroller(i32 c) {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == c) return p;
    return -1;
}

i32 singlecontroller(i32 c) { return countcontrollers(c) == 1 ? firstcontroller(c) : -1; }

namespace {

// Says once why the game log stopped and stops it: the game goes on without a log rather than
// with one cut off in the middle of a record.
i32 stopgamelog(const char* what, int err) {
    fprintf(stderr, "%s: %s (%s); no more game log entries are written.\n", what, switch_gamelog, strerror(err));
    switch_gamelog[0] = 0;
    return 0;
}

}  // namespace

i32 updategamelog() {
    if (switch_padmode || switch_client > 0 || !switch_gamelog[0]) return 0;
    // The record is made in memory and appended with one write, so that a write that fails can
    // be taken back: the log always ends with a whole record.
    char* text = nullptr;
    size_t len = 0;
    FILE* m = open_memstream(&text, &len);
    if (!m) return stopgamelog("Failed to write gamelog", errno);
    fprintf(m, "turn: %d, season %d\n", gameturn, season);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        i32 c = controller[p];
        if (c != CONTROLLER_HUMAN && c != CONTROLLER_COMPUTER && c != CONTROLLER_BEATEN && c != CONTROLLER_OUT)
            continue;
        const char* kind = c == CONTROLLER_COMPUTER ? "AI" : c == CONTROLLER_HUMAN ? "Human" : "Dead";
        if (playerclass[p] < 0) {
            fclose(m);
            free(text);
            bug("ugl: bad class");
        }
        const i32* r = cult[p].res;
        fprintf(m,
                "Player %d, Name %s, %s, Class %s, Units %d, Army strength %d, Citadels %d, Commanders %d, Gold %d, "
                "Iron %d, Herbs %d, Weed %d, Sacrifices %d, Hands %d, Rubies %d, Sapphires %d, Diamonds %d, "
                "Emeralds %d, Gold inc %d, Iron inc %d, Trade %d\n",
                p, cult[p].name, kind, playerclassname(p), countarmy(p, -1, -1, -1, 0), playerstrength(p),
                countcitadels(p), nbrofcommanders(p), r[0], r[1], r[2], r[6], r[4], r[5], r[7], r[8], r[9], r[10],
                moneyincome(p, nullptr, 0), resourceincome(p), tradeincome(p));
    }
    fprintf(m, "\n");
    const bool made = fclose(m) == 0;
    std::unique_ptr<char, decltype(&free)> record(text, free);
    if (!made) return stopgamelog("Failed to write gamelog", errno);

    const int fd = open(switch_gamelog, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return stopgamelog("Failed to open gamelog", errno);
    const off_t before = lseek(fd, 0, SEEK_END);
    size_t done = 0;
    int err = 0;
    while (done < len) {
        const ssize_t n = write(fd, record.get() + done, len - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (err && before >= 0 && ftruncate(fd, before) != 0) Dbg_printf("gamelog: the cut record stays\n");
    if (close(fd) != 0 && !err) err = errno;
    if (err) return stopgamelog("Failed to write gamelog", err);
    return 1;
}

void printgamestats() {
    if (gameturn % 10 != 0) return;
    printf("turn: %d (%d %d)\n", gameturn, highestunit, highestcommander);
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == CONTROLLER_COMPUTER) printf("%20s %6d\n", playerclassname(p), playerstrength(p));
    printf("\n");
}

i32 autosavegame() {
    static i32 firstfailure = 1;
    Dbg_printf("autosave %d\n", switch_autosave);
    if (!switch_autosave || switch_client > 0) return 0;
    char path[FILEPATH_SIZE + 16], name[64];
    snprintf(path, sizeof path, "%s/autosave", filepath_savegames);
    snprintf(name, sizeof name, "autosave (turn %d)", gameturn);
    if (save(path, name) < 1 && firstfailure) {
        firstfailure = 0;
        boxmsg("Autosave failed. No space left?");
    }
    return 1;
}

namespace {

// The month's end, when the slot counter has passed slot 20.
// Tops up every player's reserved records, the free records found through the slot index: at the
// game's start that saves a scan of the unit array for each of the thousands made.
static void topupreserves() {
    unitslotscope slots;
    reserveunitsforall();
}

void closemonth(i32* grace) {
    bulletin2(0, "Prepare New Month");
    laddat_global = 0;
    gameturn++;
    updategamelog();
    bulletin2(0, "Update Statistics");
    updatestatistics();
    bulletin2(0, "Random Events");
    runallevents();
    aftergameturn();
    activeplayer = 0;
    if (switch_autorun) {
        printgamestats();
        if (gameturn > 199) gamewinner = strongestplayer();
    }
    bulletin2(0, "New Month");
    topupreserves();
    // Without a human slot (an autorun game) the autosave is made at each month's start.
    if (countcontrollers(CONTROLLER_HUMAN) == 0) autosavegame();
    if (usebattlereports && gamewinner >= 0) (*grace)++;
}

// Turn starts on a server: the first slot of a team starts the turns of the whole team.
void humanturnstart(i32 p) {
    if (switch_server > 0) {
        if (p > 0 && sameteam(p - 1, p)) return;
        beforeturn(p, 0);
        for (i32 q = p + 1; q < MAXPLAYERS && sameteam(q, q - 1); q++) beforeturn(q, 0);
    } else {
        beforeturn(p, 0);
    }
}

void maybeshowtip() {
    if (switch_tips > 0 && gameturn > 11) ActivateTip();
}

// The autorun result on the standard output, and the winner's line in "autostats.txt".
void autorunreport() {
    if (gamewinner >= 0 && gamewinner < MAXPLAYERS) {
        const cultrec& w = cult[gamewinner];
        printf("winner: %s\n", playerclassname(gamewinner));
        printf("gold %d, iron %d, herbs %d, fungus %d, sacr %d, hands %d\n", w.res[0], w.res[1], w.res[2], w.res[3],
               w.res[4], w.res[5]);
        printf("ailevel %d, maincom '%s', aiplan %s\n", w.ailevel, fullcomname(w.maincom), aiplanstr(w.maincom));
        FILE* f = fopen("autostats.txt", "ab");
        bool ok = f != nullptr;
        if (f) {
            fprintf(f, "# %s\n", playerclassname(gamewinner));
            fprintf(f, "%d %d\n", gameturn, playerclass[gamewinner]);
            ok = fclose(f) == 0 && ok;
        }
        // The game is over and reported above; a statistics file that cannot grow is only noted.
        if (!ok) fprintf(stderr, "Could not append the result to autostats.txt.\n");
    } else {
        printf("winner: unknown\n");
    }
    printf("highestunit %d (%d), highestcom %d (%d)\n", highestunit, MAXUNITS, highestcommander, MAXCOMMANDERS);
    if (gamewinner >= 0 && gamewinner < MAXPLAYERS && highestmonster >= 0) {
        // The winner's living units by type, counted in one pass over the units.
        const i32 types = std::min(highestmonster, MAXMONSTERS - 1) + 1;
        std::vector<i32> n(static_cast<size_t>(types), 0);
        for (i32 u = 0; u <= lastunit(); u++) {
            const unitrec& r = unit[u];
            if (r.hp > 0 && r.owner == gamewinner && r.mnr >= 0 && r.mnr < types) n[static_cast<size_t>(r.mnr)]++;
        }
        for (i32 m = 0; m < types; m++)
            if (n[static_cast<size_t>(m)] > 0) printf("%5d %s\n", n[static_cast<size_t>(m)], monname(m));
        countplayermonsters2(gamewinner, types - 1);  // the count's globals as the last count per type left them
    }
}

}  // namespace

i32 start(i32 server) {
    Dbg_printf("start: server %d, laddat %d\n", server, laddat_global);
    // The screen's and the music's set-up draws from the system generator, which also seeds the
    // battles: a loaded game goes on from the generator's state as it was saved.
    const sysrandstate saved = sysrand;
    gamewinner = -1;
    clearbackground();
    if (!laddat_global && !server) {
        activeplayer = 999;
        gameturn = -1;
        checkturn = 0;
        if (!chooseyourgame(0)) return 0;
    }
    bugcheck("start", 100);
    StopIntro();
    viewx = viewy = 1.0f;
    if (!laddat_global) {
        gameturn = -1;
        runallevents();
        gameturn = 0;
        updategamelog();
        updatestatistics();
        temperaturecachescope sources;  // both passes ask every square's temperature sources
        tempchangeterrain();
        updateground();
    }
    topupreserves();
    if (switch_server <= 0) maybestarttune(tune_morvek52, 1);

    const i32 watcher = !switch_client && !switch_server ? singlecontroller(CONTROLLER_HUMAN) : -1;
    loadbgdata();
    initsprinkles();
    if (laddat_global) sysrand = saved;
    i32 first = 1, grace = 0;

    for (;;) {
        if (activeplayer < 0) activeplayer = 0;
        if (activeplayer >= MAXPLAYERS) closemonth(&grace);
        const i32 p = activeplayer;
        const i32 c = controller[p];
        if (c >= 0 || c == CONTROLLER_BEATEN) {
            Dbg_printf("--- gameturn %d, player %d, cont %d ---\n", gameturn, p, c);
            bool played = true;
            if (c == CONTROLLER_HUMAN || c == CONTROLLER_BEATEN) {
                output_bool = 1;
                delay = 400000;
                DeactivateTip();
                if (!laddat_global) {
                    clearalteredsquares();
                    humanturnstart(p);
                }
                if (server == 1) {
                    Dbg_printf("Send turn file %d to connbr %d\n", p, cult[p].connbr);
                    serverscreen(3, p);
                } else {
                    if (!laddat_global && world.singlehuman < 0) draw_nextcharacter();
                    autosavegame();
                    runhumanplayer(p);
                    if (switch_benchmark) return 0;
                }
                first = 1;
            } else if (c == CONTROLLER_COMPUTER) {
                Dbg_printf("Moving AI %d (%s)\n", p, cult[p].name);
                maybeshowtip();
                i32 show = 0;
                if (first) {
                    first = 0;
                    SetMainEventMode(10);
                    bulletin2(0, "Computer Moving");
                    show = 1;
                }
                output_bool = 0;
                beforeturn(p, show);
                view_byplayer = watcher;
                runaiplayer(p);
            } else if (c == CONTROLLER_SPECIAL) {
                Dbg_printf("Moving %d (%s)\n", p, cult[p].name);
                maybeshowtip();
                i32 show = 0;
                if (first || !switch_showindeps) {
                    SetMainEventMode(10);
                    show = 1;
                }
                bulletin2(0, "%s Moving", cult[p].name);
                output_bool = 0;
                beforeturn(p, show);
                view_byplayer = watcher;
                first = 0;
                if (p == PLAYER_INFERNO)
                    runinfernoplayer(p);
                else if (p == PLAYER_HADES)
                    runhadesplayer(p);
                else
                    moveallindependents(p);
            } else {
                played = false;  // fixed, sleeping and network-marked slots get no turn
            }
            if (played && controller[p] == CONTROLLER_BEATEN) {
                controller[p] = CONTROLLER_OUT;
                Dbg_printf("cont -3 -> -4 for p %d\n", p);
            }

            slotturnend(p);
            laddat_global = 0;
        }

        activeplayer++;
        Dbg_printf("start: net %d, gamewinner %d, ubr %d, dw %d\n", server, gamewinner, usebattlereports, grace);
        if (gamewinner >= 0) {
            opengl_quitdisabled = 0;
            if (!usebattlereports || grace > 1) break;
        }
    }

    Dbg_printf("***** start exit: net %d, gamewinner %d, ubr %d, dw %d\n", server, gamewinner, usebattlereports, grace);
    if (!switch_autorun) {
        draw_victory(gamewinner);
        return 1;
    }
    autorunreport();
    return 1;
}
