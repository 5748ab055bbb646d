// The network client's screens and its turn loop.
#include "net/screen/clientscreens.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/hittest.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "gui/boxitems.h"
#include "gui/tips.h"
#include "mapview/seams.h"
#include "net/client.h"
#include "net/netfile.h"
#include "net/packet.h"
#include "net/server.h"
#include "net/socket.h"
#include "net/transport.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"
#include "ui/help.h"
#include "ui/screens.h"
#include "ui/seams.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/players.h"
#include "world/seasons.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/worldrec.h"

namespace {

// Takes a player from the network menu into a running game and then through its turns. startclient
// settles address and port, opens the socket layer and runs connecttoserver and pingserver; the
// game status fetched there chooses netentergame or netchooseplayer, and success leads to
// waitforturns. The screens rebuild their box, poll for a packet and send requests frame by frame,
// so an answer is usually handled in a later frame than its request. They share the slot arrays
// controller, playerclass and cult, which packet 4 refreshes; CONTROLLER_CLIENT marks the slots
// played on this machine.
constexpr i32 SPRFILE_GUI = 27;
// The address handed to socket_connect: the result of the name lookup, or a copy of switch_ipadr
// when that starts with a digit. waitbox shows it beside the typed name when the two differ.
char realipadr[50];

// Sizes are cut to whole numbers after scaling: 25 at zoom 1.5 is 37.5 and becomes 37.
f32 zoomed(f32 v) { return static_cast<f32>(static_cast<i32>(v * global_zoomfactor)); }
bool isslot(i32 p) { return p >= 0 && p < MAXPLAYERS; }

// A question with a text and two buttons (Esc the second): 1 or 2.
i32 twobuttons(const char* title, const char* text, const char* b1, const char* b2) {
    FadeNow();
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", title);
        SetBoxWidth(zoomed(340));
        AddBoxMode(BOX_LEFTALIGN);
        AddBoxItemStatic(0, zoomed(340), text);
        AddBoxSpace(3);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "%s", b1);
        AddBoxItem(2, "%s", b2);
        AddShortcut(1, 13);
        AddShortcut(2, ogl_esc);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        // Other ids leave the question standing, so the caller gets a definite 1 or 2.
        if (id == 1 || id == 2) return id;
    }
}

// The box of the connection's waits: a title, a small line, the address and the port, "Cancel".
void waitbox(const char* title, const char* line) {
    ResetGUI();
    SetBoxTitle("%s", title);
    SetMinBoxWidth(300);
    AddBoxMode(BOX_CENTRE);
    SetBoxSize(0.85f);
    AddBoxItem(0, "%s", line);
    if (strcmp(switch_ipadr, realipadr) != 0)
        AddBoxItem(0, "IP address: %s (%s)", switch_ipadr, realipadr);
    else
        AddBoxItem(0, "IP address: %s", switch_ipadr);
    AddBoxItem(0, "Port number: %d", switch_port);
    SetBoxSize(1.0f);
    AddBoxSpace(3);
    AddBoxItem(1, "Cancel");
    AddShortcut(1, ogl_esc);
    CreateBox(-1, -1);
}

// The player list (packet 4) into the local arrays; at most 100 entries, ended by a negative slot.
void readplayerlist(bool verbose) {
    i32 n = 0;
    for (i32 k = 0; k < 100; k++) {
        const i32 p = static_cast<i16>(tcp_getshort());
        if (p < 0) break;
        // The initialisers of one declaration run left to right, which keeps these five reads in
        // the packet's order. Written as arguments of a single call they would have no fixed
        // order.
        const i32 c = tcp_getshort(), cl = tcp_getshort(), t = tcp_getshort(), ai = tcp_getshort(),
                  cn = static_cast<i16>(tcp_getshort());
        if (verbose) Dbg_printf("  cult info %d %d %d %d\n", p, c, cl, t);
        // An unknown slot is dropped after its five fields are consumed, so the next entry still
        // starts at its slot number.
        if (p >= MAXPLAYERS) continue;
        controller[p] = static_cast<i16>(c);
        playerclass[p] = static_cast<i16>(cl);
        cult[p].team = static_cast<i16>(t);
        cult[p].ailevel = static_cast<i16>(ai);
        cult[p].connbr = cn;
        n++;
    }
    // This byte follows the list's end marker, so it comes out right only after the entries have
    // been read in full.
    netunique = tcp_getbyte();
    if (verbose) Dbg_printf("got cult info for %d cults\n", n);
}

// The answers are packets 2 (status) and 4 (player list), picked up by the calling screen's own
// clientpoll.
void askstatusandlist() {
    tcp_startpacket();
    tcp_putbyte(1);
    tcp_sendpacket(-1);
    tcp_startpacket();
    tcp_putbyte(3);
    tcp_sendpacket(-1);
}

// Carries the set-up changes as a slot and its new value under packet number nr: 5 for the
// controller, 7 for the class, 15 for the team and 19 for the AI level.
void sendshorts(i32 nr, i32 a, i32 b) {
    tcp_startpacket();
    tcp_putbyte(nr);
    tcp_putshort(a);
    tcp_putshort(b);
    tcp_sendpacket(-1);
}

// The slots the set-up screens list.
bool listedslot(i32 p) {
    const i32 c = controller[p];
    return c != CONTROLLER_SPECIAL && c != CONTROLLER_NOTURN && c != CONTROLLER_EMPTY && c != CONTROLLER_CLIENT2;
}

void controllertext(i32 id, i32 c) {
    switch (c) {
        case CONTROLLER_HUMAN:
            AddBoxItem(id, "Another Player");
            break;
        case CONTROLLER_COMPUTER:
            AddBoxItem(id, "AI");
            break;
        case CONTROLLER_CLIENT:
            AddBoxItem(id, "Me");
            break;
        case CONTROLLER_OPEN:
            AddBoxItem(id, "Open");
            break;
        case CONTROLLER_BEATEN:
        case CONTROLLER_OUT:
            AddBoxItem(id, "Defeated");
            break;
        default:
            AddBoxItem(id, "?%d", c);
            break;
    }
}

void classtext(i32 id, i32 cl) {
    // Real classes run from 1 to highestclass. Anything else shows as random, which also keeps
    // classdata from being indexed outside that range.
    if (cl < 1 || cl > highestclass)
        AddBoxItem(id, "Random");
    else
        AddBoxItem(id, "%s", classdata[cl].name);
}

// Levels outside 1..10 fall back to entry 0: 7 gives ainame[7], 12 gives ainame[0].
const char* ainameof(i32 l) { return ainame[l >= 1 && l <= 10 ? l : 0]; }

// Packet 2 of the set-up screens: the mode, and in mode 3 the rest is left.
i32 readmode() { return tcp_getbyte(); }

// The wait on the server has gone on too long: 1 wait on, 0 leave.
bool stillwaiting(u32* since, const char* what) {
    // The unsigned difference survives a wrap of the timer: a start of 4294967000 and a Timer() of
    // 704 give 1000 ms. Choosing to wait on moves the start to now, so the player gets a whole new
    // period before the next question.
    if (static_cast<i32>(Timer() - *since) <= serverwait_ms) return true;
    if (!askwaiton(what)) return false;
    *since = Timer();
    return true;
}

void serverlost() {
    Dbg_printf("the connection to the game server was lost\n");
    boxmsg("The connection to the game server was lost.");
}

}  // namespace

i32 askwaiton(const char* what) {
    Dbg_printf("no answer from the server: %s\n", what);
    // Without a window nobody can press a button, so the wait counts as given up.
    if (switch_textonly || !ogl_sdlinited) return 0;
    char text[400];
    snprintf(text, sizeof text, "%s You can wait on, or leave the game.", what);
    return twobuttons("No Answer", text, "Wait On", "Leave Game") == 1 ? 1 : 0;
}

void networkscreen() {
    FadeNow();
    for (;;) {
        ResetGUI();
        SetBoxTitle("Network");
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Start Game Server");
        AddBoxItem(2, "Connect to a Game Server");
        AddBoxSpace(4.0f);
        AddBoxItem(999, "Cancel");
        AddShortcut(999, ogl_esc);
        AddShortcut(999, 13);
        CreateBox(-1, -1);
        const i32 id = MainEvent(0, MODE_MENU);
        handlestandardevents();
        if (id == 1) {
            // switch_server is raised just for the length of the call, while usebattlereports
            // stays set after it.
            switch_server = 1;
            usebattlereports = 1;
            startserver();
            switch_server = 0;
            FadeNow();
        } else if (id == 2) {
            switch_client = 1;
            startclient();
            switch_client = 0;
            FadeNow();
        } else if (id == 999) {
            return;
        }
    }
}

// Gives 0 for a text-only run or for an out-of-range port that was set beforehand. A cancelled
// box, a bad port typed here, a failed connection and a finished game all give 1, so the result
// does not tell whether a game was played.
i32 startclient() {
    if (switch_textonly) {
        fprintf(stderr, "The network client needs a window; --client cannot be used with --textonly.\n");
        return 0;
    }
    if (nethook.initvars) nethook.initvars();
    SetMainEventMode(MODE_MENU);
    i32 result = 1;
    if (!switch_ipadr[0]) {
        // The address used last time becomes the default of the input box; with no such file the
        // box starts empty.
        if (FILE* f = fopen(filename_oldipadr, "r")) {
            char line[SWITCH_IPADRSIZE] = {};
            if (fgets(line, sizeof line, f)) {
                // fgets keeps the line end, which would otherwise become part of the address.
                line[strcspn(line, "\r\n")] = 0;
                snprintf(switch_ipadr, SWITCH_IPADRSIZE, "%s", line);
            }
            fclose(f);
        }
        char typed[76];
        strncpy(typed, switch_ipadr, sizeof typed - 1);
        typed[sizeof typed - 1] = 0;
        if (!inputbox("Enter IP-Adr of game server", typed, sizeof typed, 1)) return result;
        snprintf(switch_ipadr, SWITCH_IPADRSIZE, "%s", typed);
        if (switch_ipadr[0])
            if (FILE* f = fopen(filename_oldipadr, "w")) {
                fprintf(f, "%s\n", switch_ipadr);
                fclose(f);
            }
    }
    // An empty address and a port below 1 are the conditions under which the boxes above and below
    // ask, so clearing both makes the next call ask again instead of reusing the old server.
    auto forget = [] {
        switch_port = 0;
        switch_ipadr[0] = 0;
    };
    if (!switch_ipadr[0]) return result;
    if (switch_port < 1) {
        const i32 v = boxvalue("Connect", "Enter port number (default 7272)");
        if (v == -1) {
            forget();
            return result;
        }
        // boxvalue's -1 has already left the function, and -2 stands for the default port, so the
        // range test must let -2 through. Numbers outside MINSERVERPORT..65535 are refused.
        if (v != -2 && (v < MINSERVERPORT || v > 65535)) {
            boxmsg("Bad port number");
            forget();
            return result;
        }
        switch_port = v == -2 ? DEFAULTPORT : v;
    }
    // A port set before the call skips the box and its range test, so it is tested here before the
    // socket layer sees it.
    if (switch_port < MINSERVERPORT || switch_port > 65535) {
        boxmsg("Bad port number");
        forget();
        return 0;
    }
    if (!socket_init(switch_port, 0, 0)) {
        fprintf(stderr, "Socket init failed (port %d)\n", switch_port);
        clientfatal("Socket init failed (port %d)", switch_port);
    }
    tcp_init(1);
    // The first character decides: a digit means a numeric address, copied as it is, and anything
    // else is resolved by name. Either way realipadr must be filled before connecttoserver uses
    // it.
    if (switch_ipadr[0] < '0' || switch_ipadr[0] > '9') {
        Dbg_printf("Performing namelookup...\n");
        const i32 r = socket_namelookup(switch_ipadr, realipadr, sizeof realipadr);
        Dbg_printf("namelookup %s = %d (%s)\n", switch_ipadr, r, r ? realipadr : "");
        if (!r) {
            // Torn down in the reverse order of the set-up, the transport first and then the
            // sockets below it.
            tcp_deinit();
            socket_deinit();
            boxmsg("%s could not be found. Make sure you entered the correct address", switch_ipadr);
            forget();
            return result;
        }
    } else {
        strncpy(realipadr, switch_ipadr, sizeof realipadr - 1);
        realipadr[sizeof realipadr - 1] = 0;
    }
    if (connecttoserver() == 1) {
        Dbg_printf("Connected!\n");
        if (pingserver() == 1) {
            Dbg_printf("Pinged!\n");
            // pingserver has stored the server's mode in gamestatus. A game already being played
            // offers its unoccupied human slots; in the other modes the player joins the set-up
            // screen.
            const i32 r = gamestatus == SMODE_PLAYING ? netentergame() : netchooseplayer();
            if (r == 1) {
                Dbg_printf("Start Playing!\n");
                waitforturns();
            }
        }
        // Reached after a failed ping as well, since the connection already exists by then.
        disconnectfromserver();
    } else {
        tcp_deinit();
        socket_deinit();
    }
    // A client left through a failed connection or ping still holds the socket layer.
    if (inited) {
        tcp_deinit();
        socket_deinit();
    }
    forget();
    return result;
}

// Tries once per frame until socket_connect succeeds (1) or the player gives up (-1). The box goes
// up before the first attempt, and the time limit is judged after the Cancel button, so a cancel
// is not followed by the failure question.
i32 connecttoserver() {
    FadeNow();
    u32 start = Timer();
    for (;;) {
        waitbox("Connecting to Server", "This might take some time...");
        if (socket_connect(realipadr, switch_port)) return 1;
        const i32 id = MainEvent(0, 0);
        handlestandardevents();
        if (id == 1) return -1;
        if (static_cast<i32>(Timer() - start) > serverwait_ms) {
            char text[600];
            snprintf(text, sizeof text,
                     "The game server or your connection to the internet might be down. Also make sure you "
                     "entered the correct ip-address (%s) and port number (%d).",
                     switch_ipadr, switch_port);
            if (twobuttons("Connection Failed", text, "Retry", "Cancel") != 1) return -1;
            start = Timer();
        }
    }
}

// Sends packet 37, waits for 38 with the server's version string, then fetches the game status for
// startclient. The order matters: no other packet is interpreted until both sides are known to
// speak the same version. Gives 1 when gamestatus is set, -1 on cancel, loss or timeout.
i32 pingserver() {
    FadeNow();
    u32 start = Timer();
    tcp_startpacket();
    tcp_putbyte(37);
    tcp_sendpacket(-1);
    for (;;) {
        waitbox("Pinging Server", "This should not take long...");
        const i32 id = MainEvent(0, 0);
        handlestandardevents();
        if (id == 1) return -1;
        const i32 r = clientpoll();
        // A packet of another type is passed over and the loop goes on waiting for 38.
        if (r > 0 && tcp_getbyte() == 38) break;
        if (r < 0) {
            serverlost();
            return -1;
        }
        if (static_cast<i32>(Timer() - start) > serverwait_ms) {
            char text[600];
            snprintf(text, sizeof text,
                     "The game server is not responding. Make sure you entered the correct ip-address (%s) and "
                     "port number (%d) and that the game server is ok and not firewalled.",
                     switch_ipadr, switch_port);
            if (twobuttons("Ping Failed", text, "Retry", "Cancel") != 1) return -1;
            // Retry sends a fresh request, so a lost or ignored one does not leave the loop
            // waiting for nothing.
            tcp_startpacket();
            tcp_putbyte(37);
            tcp_sendpacket(-1);
            start = Timer();
        }
    }
    char version[256];
    // Packet 38 is still the current packet with its type byte read, so the version string is the
    // next field. Polling again before this would lose it.
    tcp_getstr(version, sizeof version);
    if (strcmp(version, NETVERSION) != 0) {
        Dbg_printf("incompatible versions server:%s client:%s\n", version, NETVERSION);
        // Another version's packets cannot be read: the client ends here, as a failure.
        clientfatal("Incompatible Versions\n\nServer: %s\n\nClient: %s", version, NETVERSION);
    }
    tcp_startpacket();
    tcp_putbyte(1);
    tcp_sendpacket(-1);
    if (!waitforpacket(2, "Waiting for game status")) return -1;
    // waitforpacket consumed the type byte, which leaves the mode as the next byte of packet 2.
    gamestatus = tcp_getbyte();
    return 1;
}

// On success the wanted packet stays current, with the read position just after its type byte, for
// the caller to go on reading. The text "silent" runs without window events and sleeps 10 ms per
// pass; an empty text draws no box but still handles events.
i32 waitforpacket(i32 number, const char* text) {
    const bool silent = strcmp(text, "silent") == 0;
    u32 since = Timer();
    for (;;) {
        if (silent) {
            SLEEP(10);
        } else {
            ResetGUI();
            if (text[0]) {
                AddBoxMode(BOX_CENTRE);
                AddBoxItem(0, "%s", text);
                CreateBox(-1, -1);
            }
            MainEvent(0, 0);
            handlestandardevents();
        }
        const i32 r = clientpoll();
        if (r > 0) {
            const i32 nr = tcp_getbyte();
            Dbg_printf("wfp %d\n", nr);
            if (nr == number) {
                Dbg_printf("  wfp %d done\n", nr);
                return 1;
            }
            // A packet of another type is discarded, yet it shows that the server is alive, so the
            // waiting period starts afresh.
            since = Timer();
            continue;
        }
        if (r < 0) {
            serverlost();
            return 0;
        }
        if (!stillwaiting(&since, "The game server has not answered.")) return 0;
    }
}

namespace {

// Fixed buttons stay below 100 because the slot items use hundreds plus the slot: 100 class, 200
// controller, 300 delete, 400 AI level, 500 team. The item with id 203 is thus the controller of
// slot 3. This leaves room for at most 100 slots per group.
constexpr i32 NCP_NEWPLAYER = 2, NCP_UNIQUE = 3, NCP_START = 4, NCP_QUIT = 5;

void buildsetupbox(i32 mode) {
    ResetGUI();
    SetBoxTitle("Setup Participants");
    SetBoxWidth(zoomed(410));
    AddBoxMode(BOX_LEFTALIGN);
    SetBoxNewline(0);
    AddBoxTab(zoomed(25));
    AddBoxItem(0, "Class");
    AddBoxTab(zoomed(120));
    AddBoxItem(0, "Controller");
    AddBoxTab(zoomed(200));
    AddBoxItem(0, "Difficulty");
    AddBoxTab(zoomed(276));
    AddBoxItem(0, "Team");
    SetBoxNewline(1);
    // Outside set-up most slot items get id 0, which netchooseplayer does not act on, so they
    // serve as plain text.
    const bool edit = mode == SMODE_SETUP;
    i32 shade = 1;
    bool empty = false;
    for (i32 k = 0; k < MAXPLAYERS; k++) {
        // Tested before listedslot, which skips empty slots; the other way round no room for a new
        // player would be found.
        if (controller[k] == CONTROLLER_EMPTY) empty = true;
        if (!listedslot(k)) continue;
        StartBoxEnclosure(shade);
        // Alternates 1, 2, 1, 2 over the listed slots, so skipped slots do not disturb the
        // stripes.
        shade = 3 - shade;
        SetBoxNewline(0);
        const f32* c = cult[k].color;
        AddBoxSpriteColShrink(0, SPRFILE_GUI, 16, 4, c[0], c[1], c[2], 1.0f, 0.85f);
        AddBoxTab(zoomed(25));
        classtext(edit ? 100 + k : 0, playerclass[k]);
        AddBoxTab(zoomed(120));
        // The controller keeps its id in each mode, because netchooseplayer lets a slot be claimed
        // or released after set-up editing has ended.
        controllertext(200 + k, controller[k]);
        if (controller[k] == CONTROLLER_COMPUTER) {
            AddBoxTab(zoomed(200));
            AddBoxItem(edit ? 400 + k : 0, "%s", ainameof(cult[k].ailevel));
        }
        AddBoxTab(zoomed(276));
        if (cult[k].team < 0)
            AddBoxItem(edit ? 500 + k : 0, "None");
        else
            AddBoxItem(edit ? 500 + k : 0, "%d", cult[k].team);
        if (edit) {
            AddBoxTab(zoomed(330));
            AddBoxItem(300 + k, "<del>");
        }
        SetBoxNewline(1);
        EndBoxEnclosure();
    }
    if (edit) {
        if (!empty) {
            AddBoxItemDark(0, "<new player>");
        } else {
            AddBoxItem(NCP_NEWPLAYER, "<new player>");
            AddShortcut(NCP_NEWPLAYER, 'n');
        }
        if (!world.fixedplayers) {
            AddBoxToggle(NCP_UNIQUE, &netunique, "unique random players");
            AddBoxPopup(
                "Enable this to make sure that the random players do not get the same class as any other player.");
        }
    }
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(NCP_START, "Start Game");
    AddBoxItem(NCP_QUIT, "Quit");
    AddShortcut(NCP_QUIT, ogl_esc);
    CreateBox(-1, -1);
}

// The names of this client's slots, asked once when the server enters mode 4.
void asknames() {
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] != CONTROLLER_CLIENT) continue;
        char name[48] = {};
        inputbox("Enter Name", name, sizeof name, 0);
        sanitizename(name);
        // Tested after sanitizename, so a name which that call leaves empty gets a random one,
        // just like a box left blank.
        if (!name[0]) randomname(0, name);
        snprintf(cult[p].name, sizeof cult[p].name, "%s", name);
        tcp_startpacket();
        tcp_putbyte(21);
        tcp_putshort(p);
        // Sends the stored copy, already cut to the size of cult's name field, so client and
        // server hold the same text.
        tcp_putstr(cult[p].name);
        tcp_sendpacket(-1);
    }
}

}  // namespace

// Each pass draws the box, handles one poll, then acts on the pressed item and asks for fresh
// status when due. Edits change the local arrays at once or go out as requests, and the server's
// next player list overwrites what is shown. Gives 1 when the server reports SMODE_PLAYING, and -1
// when the player quits, the connection fails or the game has ended.
i32 netchooseplayer() {
    FadeNow();
    i32 mode = SMODE_SETUP;
    // Set a second back so that the first status and list request goes out almost at once instead
    // of after a second's wait.
    u32 refresh = Timer() - 1000;
    u32 heard = Timer();
    bool named = false;
    for (;;) {
        i32 id = 0;
        if (mode != SMODE_NAMES) {
            buildsetupbox(mode);
            id = MainEvent(0, 0);
            handlestandardevents();
        } else {
            bulletin2(-1, "Waiting for player names...");
        }
        const i32 r = clientpoll();
        if (r < 0) {
            serverlost();
            return -1;
        }
        if (r > 0) {
            heard = Timer();
            Dbg_printf("ncp: got new packet\n");
            const i32 nr = tcp_getbyte();
            Dbg_printf("ncp: got packet type %d\n", nr);
            if (nr == 2) {
                mode = readmode();
                if (mode == SMODE_PLAYING) {
                    bulletin2(0, "Waiting...");
                    return 1;
                }
                // The status is fetched about once a second and keeps reporting this mode, so
                // named holds the name boxes to a single round.
                if (mode == SMODE_NAMES && !named) {
                    asknames();
                    named = true;
                }
            } else if (nr == 4) {
                Dbg_printf("got cult info B\n");
                readplayerlist(false);
            } else {
                Dbg_printf("ncp got unknown packet %d\n", nr);
            }
        }
        bool sent = true;
        const i32 s = id % 100;
        // Checked before s indexes the slot arrays below. The id 503 splits into group 5 and slot
        // 3, and its tag would be tags[503 / 100 - 1], the fifth. Ids under 100 also get a value
        // in s, but their branches do not use it.
        if (id >= 100 && id < 600 && s >= MAXPLAYERS) {
            static const char* const tags[] = {"ncp100", "ncp200", "ncp300", "ncp400", "ncp500"};
            clientfatal("%s", tags[id / 100 - 1]);
        }
        if (id == NCP_NEWPLAYER && mode == SMODE_SETUP) {
            tcp_startpacket();
            tcp_putbyte(17);
            tcp_sendpacket(-1);
        } else if (id == NCP_UNIQUE && mode == SMODE_SETUP) {
            tcp_startpacket();
            tcp_putbyte(53);
            tcp_putbyte(netunique);
            tcp_sendpacket(-1);
        } else if (id >= 100 && id < 200 && mode == SMODE_SETUP && nethook.chooseclass) {
            playerclass[s] = static_cast<i16>(nethook.chooseclass());
            // The choice shows in the next frame without waiting for the server, and the same
            // value goes out so that both agree.
            sendshorts(7, s, playerclass[s]);
        } else if (id >= 200 && id < 300) {
            i16& c = controller[s];
            if (mode == SMODE_SETUP) {
                // One click steps round a ring: own or another's slot to AI, AI to open, open to
                // own. Other controller values stay as they are, though the packet below is sent
                // for them too.
                if (c == CONTROLLER_CLIENT || c == CONTROLLER_HUMAN)
                    c = CONTROLLER_COMPUTER;
                else if (c == CONTROLLER_COMPUTER)
                    c = CONTROLLER_OPEN;
                else if (c == CONTROLLER_OPEN)
                    c = CONTROLLER_CLIENT;
            } else {
                // Once set-up is over a click just swaps between own and open; slots of the AI or
                // of other players keep their value.
                if (c == CONTROLLER_CLIENT)
                    c = CONTROLLER_OPEN;
                else if (c == CONTROLLER_OPEN)
                    c = CONTROLLER_CLIENT;
            }
            sendshorts(5, s, c);
        } else if (id >= 300 && id < 400 && mode == SMODE_SETUP) {
            controller[s] = CONTROLLER_EMPTY;
            sendshorts(5, s, CONTROLLER_EMPTY);
        } else if (id >= 400 && id < 500 && mode == SMODE_SETUP && nethook.chooseailevel) {
            const i32 l = nethook.chooseailevel();
            // A result below 1 means that no level was chosen. A chosen one is not stored here; it
            // appears once the server's list brings it back.
            if (l >= 1) sendshorts(19, s, l);
            sent = l >= 1;
        } else if (id >= 500 && id < 600 && mode == SMODE_SETUP) {
            i16& t = cult[s].team;
            // Steps from none (-1) to 1, then up to 6 and back to none: 3 becomes 4, 6 becomes -1.
            t = static_cast<i16>(t < 0 ? 1 : t >= 6 ? -1 : t + 1);
            sendshorts(15, s, t);
        } else if (id == NCP_START) {
            // Team order is tested on the client before asking for the start, so a refusal can be
            // explained at once in a box and no packet 9 goes out.
            if (simulpossible()) {
                tcp_startpacket();
                tcp_putbyte(9);
                tcp_sendpacket(-1);
            } else {
                boxmsg("Members of the same team must be right after each other when playing a network game.");
            }
            sent = false;
        } else if (id == NCP_QUIT) {
            return -1;
        } else {
            sent = false;
        }
        // Puts the last refresh ten seconds back, which makes the test below true in this same
        // pass. The server's view is thus requested right behind the change, on the same
        // connection, instead of up to a second later.
        if (sent) refresh = Timer() - 10000;
        if (static_cast<i32>(Timer() - refresh) > 1000) {
            askstatusandlist();
            refresh = Timer();
        }
        // heard moves with each packet of whatever type, so the question appears after real
        // silence and not merely after a long set-up.
        if (!stillwaiting(&heard, "The game server has not answered.")) return -1;
        if (mode == SMODE_OVER) {
            boxmsg("This game has ended");
            return -1;
        }
    }
}

// Lets the player mark one or more open slots of a running game and then claim them together with
// packet 25. The marks live in taken until Enter Game is pressed, so the server knows nothing of
// them before. Gives 1 after sending the claim, without waiting for a reply, and -1 on quitting or
// a lost server.
i32 netentergame() {
    FadeNow();
    i32 mode = SMODE_SETUP;
    u32 refresh = Timer() - 1000;
    u32 heard = Timer();
    bool taken[MAXPLAYERS] = {};
    for (;;) {
        if (mode == SMODE_NAMES) clientfatal("netentergame, wrong mode 4");
        ResetGUI();
        SetBoxTitle("Enter Ongoing Game");
        SetBoxWidth(410);
        AddBoxMode(BOX_LEFTALIGN);
        SetBoxNewline(0);
        AddBoxItem(0, "Class");
        AddBoxTab(120);
        AddBoxItem(0, "Controller");
        AddBoxTab(200);
        AddBoxItem(0, "Difficulty");
        AddBoxTab(280);
        AddBoxItem(0, "Team");
        SetBoxNewline(1);
        bool any = false;
        for (i32 k = 0; k < MAXPLAYERS; k++) {
            if (!listedslot(k)) continue;
            SetBoxNewline(0);
            classtext(0, playerclass[k]);
            AddBoxTab(120);
            const i32 c = controller[k];
            // A human slot without a connection is one whose player is absent, and such slots get
            // a clickable id. The rest are shown as text with id 0.
            if (c == CONTROLLER_HUMAN && cult[k].connbr < 0)
                AddBoxItem(200 + k, "%s", taken[k] ? "Me" : "Open");
            else if (c == CONTROLLER_HUMAN)
                AddBoxItem(0, "Another Player");
            else if (c == CONTROLLER_COMPUTER)
                AddBoxItem(0, "AI");
            else if (c == CONTROLLER_BEATEN || c == CONTROLLER_OUT)
                AddBoxItem(0, "Defeated");
            else
                AddBoxItem(0, "?%d", c);
            if (c == CONTROLLER_COMPUTER) {
                AddBoxTab(200);
                AddBoxItem(0, "%s", ainameof(cult[k].ailevel));
            }
            AddBoxTab(280);
            if (cult[k].team < 0)
                AddBoxItem(0, "None");
            else
                AddBoxItem(0, "%d", cult[k].team);
            SetBoxNewline(1);
            any = any || taken[k];
        }
        AddBoxMode(BOX_CENTRE);
        // Without a marked slot the button has id 0 and no action, so an empty claim cannot be
        // sent from here.
        if (!any) {
            AddBoxItemDark(0, "Enter Game");
            AddBoxPopup("You must select your character before entering the game");
        } else {
            AddBoxItem(1, "Enter Game");
        }
        AddBoxItem(2, "Quit");
        AddShortcut(2, ogl_esc);
        CreateBox(-1, -1);
        const i32 id = MainEvent(0, 0);
        handlestandardevents();
        const i32 r = clientpoll();
        if (r < 0) {
            serverlost();
            return -1;
        }
        if (r > 0) {
            heard = Timer();
            const i32 nr = tcp_getbyte();
            if (nr == 2)
                mode = readmode();
            else if (nr == 4)
                readplayerlist(true);
            else
                Dbg_printf("ncp got unknown packet %d\n", nr);
        }
        if (id >= 200 && id < 300) {
            const i32 s = id - 200;
            if (s >= MAXPLAYERS) clientfatal("ncp200");
            // Tested again although the item was clickable when drawn: the poll just above may
            // have brought a new list in which someone else holds the slot. In that case the mark
            // is cleared, not toggled.
            if (controller[s] == CONTROLLER_HUMAN && cult[s].connbr < 0)
                taken[s] = !taken[s];
            else
                taken[s] = false;
            Dbg_printf("cc p%d ctrl%d connbr%d taken%d\n", s, controller[s], cult[s].connbr, taken[s] ? 1 : 0);
        } else if (id == 1) {
            tcp_startpacket();
            tcp_putbyte(25);
            for (i32 k = 0; k < MAXPLAYERS; k++)
                if (taken[k]) tcp_putshort(k + 1);
            tcp_putshort(-1);
            tcp_sendpacket(-1);
            for (i32 k = 0; k < MAXPLAYERS; k++)
                if (taken[k]) controller[k] = CONTROLLER_CLIENT;
            return 1;
        } else if (id == 2) {
            return -1;
        }
        if (static_cast<i32>(Timer() - refresh) > 1000) {
            askstatusandlist();
            refresh = Timer();
        }
        if (!stillwaiting(&heard, "The game server has not answered.")) return -1;
    }
}

namespace {

constexpr i32 WFT_QUIT = 1, WFT_TURNINTOAI = 2, WFT_GRAPHS = 3;

// What the waiting screen remembers between frames, apart from the turn state kept in
// clientturnrec. vx and vy matter while view is 2 and are set together with it.
struct waitview {
    i32 view = 0;  // 0 the waiting box, 1 the score graphs, 2 the army view of (vx, vy)
    i32 vx = -1, vy = -1;
    char tip[2000] = {};
    // Result of MouseOverButt from the last frame, 0 when the mouse was over no item.
    i32 hovered = 0;
};

void newtip(waitview& w) {
    if (switch_tips > 0) randomtip(w.tip, sizeof w.tip);
}

// One frame of the waiting box over the world map; the id pressed.
i32 waitingframe(const clientturnrec& s, waitview& w) {
    ResetGUI();
    // The popup is made before the box exists, so it relies on last frame's hovered value: terrain
    // is described while the pointer is on the map and not on a button.
    if (w.hovered == 0 && me_worldx >= 0 && me_worldy >= 0) createterrainpopup(activeplayer, me_worldx, me_worldy);
    SetBoxTitle("Waiting for your turn");
    SetBoxWidth(340);
    AddBoxMode(BOX_LEFTALIGN);
    const i32 wo = s.waitingon;
    // Negative until the first status arrives, and again after each played turn, because playturn
    // resets it.
    if (wo < 0) {
        AddBoxItem(0, "Please Wait...");
        if (dbglevel >= 2) {
            SetBoxSize(0.75f);
            AddBoxItem(0, "waitingon %d", wo);
            SetBoxSize(1.0f);
        }
    } else if (isslot(wo) && controller[wo] == CONTROLLER_CLIENT) {
        AddBoxItem(0, "Waiting for turn data...");
    } else if (s.disconnected == 0) {
        SetBoxNewline(0);
        // A slot without a name, or a number outside the table, is shown by its number instead.
        if (isslot(wo) && cult[wo].name[0])
            AddBoxItem(0, "%s is playing", cult[wo].name);
        else
            AddBoxItem(0, "Player %d is playing", wo);
        AddBoxTab(315);
        AddBoxSprite30(0, SPRFILE_GUI, 39 + season, 0);
        AddBoxPopup("%s", seasonname());
        SetBoxNewline(1);
    } else if (s.disconnected == 1) {
        AddBoxItem(0, "Waiting for %s who has disconnected (player %d)", isslot(wo) ? cult[wo].name : "", wo);
        if (switch_turnintoai) AddBoxItem(WFT_TURNINTOAI, "Turn into AI player");
    } else {
        AddBoxItem(0, "Waiting on something");
    }
    if (w.tip[0] && switch_tips > 0) {
        char line[2100];
        snprintf(line, sizeof line, "Tip of the turn: %s", w.tip);
        SetBoxSize(0.85f);
        AddBoxItemStatic(0, 330, line);
        SetBoxSize(1.0f);
    }
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(WFT_QUIT, "Quit Game");
    AddShortcut(WFT_QUIT, 'q');
    AddShortcut(WFT_GRAPHS, ogl_f5);
    CreateBox(-1, static_cast<f32>(gui_yres - 40));
    const i32 id = MainEvent(0, MODE_MAP);
    handlestandardevents();
    // Read after MainEvent, when this frame's box is laid out, and used by the next frame.
    w.hovered = MouseOverButt();
    return id;
}

// The turn file of packet 12 loaded and played; false when it was not for an own slot.
void playturn(clientturnrec& s, waitview& w) {
    bugcheck("cli, before got trn", dbglevel);
    // The packet holds the slot first and the turn file after it, so the slot has to be read
    // before tcp_getfile2 takes the rest. A slot not played here ends the client, since loading
    // another player's turn would replace the local world with it.
    const i32 p = tcp_getshort();
    Dbg_printf("received turn file for p%d (Time %d)\n", p, static_cast<i32>(Timer()));
    if (!isslot(p) || controller[p] != CONTROLLER_CLIENT) clientfatal("wrong turn file");
    char path[FILEPATH_SIZE + 20];
    snprintf(path, sizeof path, "%s/tmp_myturn", filepath_temp);
    if (tcp_getfile2(path) != 1) clientfatal("Bad turn file from server.");
    // The packet goes through a temporary file because load takes a path. From here on the local
    // world is the server's, and gameturn read below is the loaded one.
    if (load(path, 1) < 1) clientfatal("Bad turn file from server: %s", loaderror());
    bugcheck("cli, after got trn", dbglevel);
    activeplayer = p;
    s.lastgt = gameturn;
    runhumanplayer(p);
    remove(path);  // the exit's clean-up does not know this name
    SetMainEventMode(MODE_MAP);
    newtip(w);
    // Forgets what was known before the turn was played. The next status has to name the awaited
    // player afresh, so an old value cannot set off a request or an upload.
    s.waitingon = s.requested = -1;
    w.view = 0;
    // The finished turn is not sent from here. pending2h tells waitforturns to upload it once the
    // server's status says that it is waiting for this very slot.
    s.lastplayed = s.pending2h = p;
}

}  // namespace

// Each frame shows the current view, asks for the status when due, uploads a finished turn,
// requests the next turn file and then handles one poll. Everything hinges on the status in s:
// waitingon decides whether to upload, to request or just to wait. Every way out gives -1, whether
// by game over, a lost server or the player's choice.
i32 waitforturns() {
    FadeNow();
    maybestarttune(130, 1);
    clientturnrec s;
    waitview w;
    newtip(w);
    i32 reqtime = 1;
    u32 asked = 0;  // Timer() of the outstanding status request, 0 none
    for (;;) {
        bool own = false;
        // Recounted each frame; with no slot left to this machine there is no turn to wait for.
        for (i32 p = 0; p < MAXPLAYERS; p++) own = own || controller[p] == CONTROLLER_CLIENT;
        if (!own) {
            Dbg_printf("game over: mycults==0\n");
            boxmsg("Game Over");
            return -1;
        }
        const i32 mine = mineslot(s.waitingon);
        i32 id = 0;
        // While graphs or the army view are open, id stays 0 and no button of the waiting box can
        // act. Polling below goes on, so a turn that arrives is still played and brings the box
        // back.
        if (w.view == 1) {
            if (viewgraphs(1) == -1) w.view = 0;
        } else if (w.view == 2) {
            if (viewarmy(activeplayer, w.vx, w.vy, 1) == -1) w.view = 0;
        } else {
            id = waitingframe(s, w);
        }
        if (reqtime > 0) {
            // Counts down by the time of the last frame, or by 5 when that is not positive, so it
            // cannot stand still. Starting from 1 it drops below 1 in the first frame and sends
            // one request. It then stays at or below 0, which blocks further requests until an
            // answer sets it again.
            reqtime -= mainevent_dt > 0 ? mainevent_dt : 5;
            if (reqtime < 1) {
                tcp_startpacket();
                tcp_putbyte(1);
                tcp_sendpacket(-1);
                asked = Timer();
            }
        }
        if (s.pending2h >= 0 && s.pending2h == s.waitingon) {
            const i32 p = s.pending2h;
            // Cleared before the upload so that the same turn goes out once, even if the next
            // status still names this slot.
            s.pending2h = -1;
            Dbg_printf("sending 2h file for %d\n", p);
            char path[FILEPATH_SIZE + 20];
            snprintf(path, sizeof path, "%s/tmp_my2h", filepath_temp);
            save2h(p, path);
            tcp_startpacket();
            tcp_putbyte(13);
            // Slot first, then the file, the same layout as the turn file of packet 12 that
            // playturn reads.
            tcp_putshort(p);
            tcp_putfile2(path);
            tcp_sendpacket(-1);
        }
        const i32 want = turntorequest(s, mine);
        if (want >= 0) {
            Dbg_printf("Requesting turn file for player %d (waitingon %d, lastord %d, gt %d, lgt %d, sameteam %d)\n",
                       want, s.waitingon, s.lastplayed, s.servergt, s.lastgt, sameteam(s.waitingon, want));
            tcp_startpacket();
            tcp_putbyte(11);
            tcp_putshort(want);
            tcp_sendpacket(-1);
            // Noted as the awaited player, not as the slot asked for; the two can differ, as the
            // debug line above shows. turntorequest gets it with s in the next frame.
            s.requested = s.waitingon;
            asked = Timer();
        }
        const i32 r = clientpoll();
        if (r < 0) {
            serverlost();
            return -1;
        }
        if (r > 0) {
            const i32 nr = tcp_getbyte();
            Dbg_printf2("wft: got packet type %d\n", nr);
            // Only the answers end the wait on a request: a relay, or a late answer to a request
            // of the set-up screens, says nothing of the request outstanding.
            if (nr == 2 || nr == 12) asked = 0;
            if (nr == 2) {
                const i32 m = tcp_getbyte();
                if (m == SMODE_OVER) {
                    Dbg_printf("game over: gamemode==5\n");
                    boxmsg("Game Over");
                    return -1;
                }
                if (m != SMODE_PLAYING) clientfatal("Server in bad gamemode state");
                s.waitingon = static_cast<i16>(tcp_getshort());
                s.servergt = static_cast<i16>(tcp_getshort());
                s.disconnected = tcp_getshort();
                // The name is read just for a valid slot, which also keeps cult from being indexed
                // by a negative number. It is the last field used, so leaving it unread in the
                // other case disturbs nothing.
                if (isslot(s.waitingon)) tcp_getstr(cult[s.waitingon].name, 48);
                // Schedules the next status request, which thus follows an answer and not a fixed
                // clock.
                reqtime = 250;
                Dbg_printf2("waitingforturn gamestatus %d %d %d\n", s.waitingon, s.servergt, s.disconnected);
            } else if (nr == 12) {
                playturn(s, w);
                // Makes the next frame ask for the status, whose answer is what releases the
                // upload of the turn just played.
                reqtime = 1;
            } else if (!applyrelay(nr, activeplayer)) {
                Dbg_printf("Client got unknown packet %d\n", nr);
            }
        }
        // A request unanswered too long: the player may wait on or leave.
        if (asked != 0 && static_cast<i32>(Timer() - asked) > serverwait_ms) {
            if (!askwaiton("The game server has not answered.")) return -1;
            // Starts a new waiting period without sending the request again; the first one is
            // still outstanding.
            asked = Timer();
        }
        if (id == WFT_QUIT) {
            if (confirmchoice("Are you sure you want to exit the game?")) return -1;
        } else if (id == WFT_TURNINTOAI) {
            if (confirmchoice("Are you sure? Turning a player into AI is irreversible.")) {
                tcp_startpacket();
                tcp_putbyte(23);
                // The slot given over to the AI is the one being waited for, whose disconnection
                // made the waiting box offer this button.
                tcp_putshort(s.waitingon);
                tcp_sendpacket(-1);
            }
        } else if (id == WFT_GRAPHS) {
            if (world.scoregraphs) w.view = 1;
        } else if (w.view == 0 && (mousekey & 2) && me_worldx >= 0 && me_worldy >= 0 && isslot(activeplayer) &&
                   square[me_worldx][me_worldy].knownby[activeplayer] > 1 &&
                   canseearmy(activeplayer, me_worldx, me_worldy)) {
            // Reached by a mouse press on a map square that the active player knows well enough
            // and whose army can be seen. The square is stored because the pointer may move on
            // while the army view is open.
            w.view = 2;
            w.vx = me_worldx;
            w.vy = me_worldy;
        }
    }
}
