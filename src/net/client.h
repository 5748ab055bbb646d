// The network client's side of a game: the relays the server sends of other players' changes,
// the polls that apply them during a turn, the choice of the turn file to ask for, and the
// client's fatal end. The screens of the connection and the turn loop are net/screen/clientscreens.h.
#pragma once

#include "base/short.h"

// Longest wait on the server before the player is asked to wait on or leave (ms); tests lower it.
extern i32 serverwait_ms;

// The state of the client turn loop that decides which turn file to request (see turntorequest).
struct clientturnrec {
    i32 waitingon = -1;    // the slot the server waits on, from the last game status; -1 none yet
    i32 requested = -1;    // waitingon when the last turn file was requested; -1 none outstanding
    i32 servergt = -1;     // game turn of the last game status; -1 before the first
    i32 lastgt = -1;       // game turn of the last turn file played
    i32 lastplayed = -1;   // own slot played last; -1 none
    i32 pending2h = -1;    // own slot whose turn-result file is still to be sent; -1 none
    i32 disconnected = 0;  // 1: the awaited player has no connection
};

// The lowest own slot (controller 5) not below waitingon (any own slot when waitingon < 0); -1.
i32 mineslot(i32 waitingon);
// The slot whose turn file to ask for now, -1 none: mine when the server waits on mine or on a
// team-mate of mine, unless a request is outstanding, mine's result is still to be sent, or mine
// was played already in this game turn.
i32 turntorequest(const clientturnrec& s, i32 mine);

// The relayed packets; each reads the rest of the current packet (its number already read).
void handlepacket28(i32 p);
void handlepacket32(i32 p);
void handlepacket36(i32 p);
void handlepacket40(i32 p);
void handlepacket42(i32 p);
void handlepacket52(i32 p);
void handlepacket58(i32 p);
// Applies relay nr (28 and 32 given p, the others activeplayer); 1 when nr is a relay.
i32 applyrelay(i32 nr, i32 p);

// The current packet from the server, as tcp_anypacket: 1 with a packet current, 0 none waiting.
// A bad frame from the server ends the client (clientfatal); a lost connection gives -1.
i32 clientpoll();

// Applies relays until packet number arrives (1, its fields left to read) or, with number -1,
// until none is waiting (0). 0 at once when not a client. A wait for a real number that hears
// nothing for serverwait_ms asks the player to wait on or leave (leaving disconnects and ends the
// program normally); a lost server gives 0.
i32 waitfornetworkevent(i32 p, i32 number);
// Applies every relay waiting; nothing unless a network client.
void checknetworkevents(i32 p);

// The client's terrain change (packets 33 and 34): 1 granted, 0 refused or unanswered, -1 when
// not a network client (registered as the world's askserverterrain hook).
i32 askserverterrain(i32 p, i32 x, i32 y, i32 from, i32 from2, i32 to);

// Leaves the server (packet 49), closes the transport and the socket layer and clears
// switch_client; nothing unless a network client.
void disconnectfromserver();

// Ends the client: the message in the debug log, on standard error and (with a window) in a box,
// then the clean-up and exit status 1.
[[noreturn]] void clientfatal(const char* fmt, ...) DVH4_PRINTF(1, 2);

// Asked when the server has not answered for serverwait_ms: 1 "Wait On", 0 "Leave Game"
// (net/screen/clientscreens.cpp; text-only never reaches it).
i32 askwaiton(const char* what);
