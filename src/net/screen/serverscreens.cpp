// The windowed game server's boxes.
#include "net/screen/serverscreens.h"

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "gui/boxitems.h"
#include "net/server.h"
#include "net/socket.h"
#include "world/players.h"
#include "world/state.h"

i32 askserverport() {
    const i32 v = boxvalue("Setup Server", "Port number (1024-65535, default 7272)");
    // Cancel (-1) and an empty answer (-2) must be sorted out before the range check, since both
    // lie below MINSERVERPORT and would be reported as bad numbers.
    if (v == -1) return -1;
    if (v == -2) return DEFAULTPORT;
    if (v < MINSERVERPORT || v > 65535) {
        boxmsg("Bad port number");
        return -1;
    }
    return v;
}

i32 askservergame() { return choicebox2("Setup Server", "New Game", "Load Game", 1); }

// Builds the box afresh on each call, so it shows the current connections and slots; serverpass
// calls it once per pass that does not end the loop.
void serverstatusbox(i32 mode, i32 waitfor) {
    ResetGUI();
    SetBoxTitle("Server (%s:%d)", switch_ipadr, myport);
    AddBoxMode(BOX_LEFTALIGN);
    AddBoxItem(0, "Connections: %d", sock_nbrofcons());
    if (dbglevel >= 1) {
        SetBoxSize(0.6f);
        AddBoxItem(0, "gamemode: %d  gameturn: %d  waitfor: %d", mode, gameturn, waitfor);
        SetBoxSize(1.0f);
    }
    AddBoxSpace(3.0f);
    SetBoxSize(0.8f);
    // Slots with any other controller get no line. A human slot whose connection was lost stays
    // listed, with connection -1, because forgetlostconnections resets only connbr.
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] == CONTROLLER_HUMAN)
            AddBoxItem(0, "Player %d, human controlled. Connection %d.", p, cult[p].connbr);
        else if (controller[p] == CONTROLLER_COMPUTER)
            AddBoxItem(0, "Player %d, AI controlled.", p);
        else if (controller[p] == CONTROLLER_OPEN)
            AddBoxItem(0, "Player %d, open.", p);
    }
    SetBoxSize(1.0f);
    AddBoxSpace(3.0f);
    AddBoxMode(BOX_CENTRE);
    // "Save Game" (mode 3) waits for the save screen.
    AddBoxItem(1, "Quit");
    CreateBox(-1, -1);
    // Only "Quit" carries the number 1; the status lines all carry 0, so they cannot end the
    // program.
    const i32 id = MainEvent(0, MODE_PLAIN);
    handlestandardevents();
    if (id == 1) bug("");
}
