// The player messages: a mailbox of short texts for the players who read them at this machine
// (world news, battle reports with their replay attached, offers, heroes, losses). Any part of the
// game posts with newmessage (the rules reach it through their message hook); the human turn shows
// a player's messages at the start of his turn; the turn driver deletes them after his slot.
#pragma once

#include "base/dbg.h"
#include "base/short.h"

inline constexpr i32 MAXMESSAGES = 1000;
inline constexpr i32 MESSAGE_TITLELEN = 100;
inline constexpr i32 MESSAGE_TEXTLEN = 2048;

// Message kinds: what the list offers beside the text.
enum messagekind : i16 {
    MSG_PLAIN = 0,      // "<goto>" when it has a place
    MSG_COMMANDER = 1,  // "<goto>" that also selects the commander link
    MSG_UNIT = 2,       // as plain
    MSG_BATTLE = 3,     // a battle report; the attachment is the battle's replay
    MSG_LOSS = 4,       // units killed or drowned; as plain
};

struct messagerec {
    i16 player;                    // recipient slot 0..20; -1 a free record
    i16 from;                      // sending slot, -1 none; saved, never shown
    i16 kind;                      // messagekind
    char title[MESSAGE_TITLELEN];  // at most 99 characters
    char text[MESSAGE_TEXTLEN];    // at most 2,047 characters, may hold line breaks
    i32 x, y;                      // the square it is about; -1 in either: no place
    i32 link;                      // commander (kind 1) or unit (kind 2); else not read
    i32 attlen;                    // attachment bytes, 0 none
    u8* att;                       // guarded-heap block owned by the record; null when attlen is 0
};

extern messagerec message[MAXMESSAGES];
extern i32 highestmessage;  // highest record that may be in use, -1 none

// Posts a message to slot to (-2: each slot 0..20 in order, returning -1); the record, or -1 when
// the recipient reads no messages (controller neither 0 nor -3) or the table is full.
i32 newmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* fmt, ...)
    DVH4_PRINTF(8, 9);
// The rules' message hook: newmessage with the text as it stands.
void postmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text);
// Formats into the text of record slot; a negative slot does nothing, above 999 is fatal ("t2m").
void text2message(i32 slot, const char* fmt, ...) DVH4_PRINTF(2, 3);
// Joins the later messages of each recipient (player -1: every one) with that title to its first.
void mergemessages(i32 player, const char* title);
i32 countmessages(i32 player);  // records 0..highestmessage addressed to player
void deletemsg(i32 slot);       // frees one record (its attachment too); highestmessage is kept
// Frees every message of player (-1: every record) and lowers highestmessage.
void deletemessages(i32 player);
// The file as record slot's attachment: its length, or -1 (bad slot, file unreadable).
i32 attachfile2message(i32 slot, const char* path);
// The bytes as record slot's attachment (copied): len, or -1 (bad slot, no bytes).
i32 attachbytes2message(i32 slot, const u8* bytes, i32 len);
// Writes record slot's attachment to path: the bytes written, or -1 (bad slot, none, unwritable).
i32 attachment2file(i32 slot, const char* path);
// The battle's report hook: the replay bytes go to the report just posted to player to.
void attachreplay(i32 to, const u8* bytes, i32 len);
// The record newmessage filled last, -1 when its last call stored nothing.
extern i32 lastmessage;

// Plays the replay attached to battle report slot through "tmp_shom.vcr" in the temporary folder
// (a stale file there is removed first). A missing, damaged or other battle's replay is refused
// with the reason in err. 1 played; 0 refused.
i32 playmessagereplay(i32 slot, char* err, i32 errlen);
// The message list of one player (modal), and one message's text alone in a box (modal).
void showmessages(i32 player);
void showmessage(i32 slot);
