// The player messages: the table, posting, merging, deleting, attachments and the message list.
#include "ui/messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/seams.h"
#include "ui/uibattle.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"

// Keeps a fixed table of short messages addressed to player slots and shows them in modal boxes. A
// new message takes the lowest free record, and highestmessage bounds the part of the table that
// is searched. newmessage leaves the index of what it stored in lastmessage, and attachreplay uses
// it to hand a battle's replay to its report, so the report has to be posted first. Attachments
// are heap blocks that are released when their record is freed or the attachment is replaced. To
// be played, a replay is written to a temporary file, checked, shown and removed.
messagerec message[MAXMESSAGES];
// Loops over the table stop here, but free records may lie below, so each loop still has to look
// at player.
i32 highestmessage = -1;
i32 lastmessage = -1;

namespace {

// The range is tested before the record is read, so any slot number may be passed.
bool inuse(i32 i) { return i >= 0 && i <= highestmessage && message[i].player >= 0; }

// Leaves a null pointer and length 0, so calling it again on the same record frees nothing twice.
void dropattachment(messagerec& m) {
    if (m.att) myfree(m.att);
    m.att = nullptr;
    m.attlen = 0;
}

// Stores one message for slot to by the posting rules; the record or -1.
i32 postone(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text) {
    // The cast turns a negative slot into a huge number, so one comparison rejects it along with
    // slots above 20.
    if (static_cast<u32>(to) > 20 || to >= MAXPLAYERS) return -1;
    if (controller[to] != CONTROLLER_HUMAN && controller[to] != CONTROLLER_BEATEN) return -1;
    // Holes are filled first: with records 0 to 2 stored and 1 freed, the search stops at 1 and
    // highestmessage stays 2. Without a hole it stops at highestmessage + 1, and reaching 1000
    // means the table is full.
    i32 i = 0;
    while (i <= highestmessage && message[i].player >= 0) i++;
    if (i >= MAXMESSAGES) return -1;
    if (i > highestmessage) highestmessage = i;
    messagerec& m = message[i];
    // A record above highestmessage counts as free whatever it held; an attachment it kept from
    // before (a table lowered without deleting) is released here, never leaked.
    if (m.att && m.attlen > 0) myfree(m.att);
    m.att = nullptr;
    m.attlen = 0;
    m.player = static_cast<i16>(to);
    m.from = static_cast<i16>(from);
    m.kind = static_cast<i16>(kind);
    m.x = x;
    m.y = y;
    m.link = link;
    text2message(i, "%s", text);
    snprintf(m.title, sizeof m.title, "%s", title ? title : "");
    return i;
}

}  // namespace

i32 newmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* fmt, ...) {
    // The text is formatted once and then copied to each recipient; whatever exceeds 2,047
    // characters is cut.
    char buf[MESSAGE_TEXTLEN];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // Reset before posting, so a refused post cannot leave an older report's index for
    // attachreplay to find.
    lastmessage = -1;
    if (to == -2) {
        // A broadcast leaves lastmessage at -1 even when it stored records, so no replay can be
        // attached after it.
        for (i32 p = 0; p <= 20 && p < MAXPLAYERS; p++) postone(from, p, x, y, kind, link, title, buf);
        return -1;
    }
    lastmessage = postone(from, to, x, y, kind, link, title, buf);
    return lastmessage;
}

void postmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text) {
    Dbg_printf2("message to %d: %s: %s\n", to, title, text);
    // The finished text is passed as an argument, so percent signs in it survive; a null text is
    // stored as an empty one.
    newmessage(from, to, x, y, kind, link, title, "%s", text ? text : "");
}

void text2message(i32 slot, const char* fmt, ...) {
    if (slot < 0) return;
    bug2(slot > MAXMESSAGES - 1, "t2m");
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(message[slot].text, sizeof message[slot].text, fmt, ap);
    va_end(ap);
}

// The first matching record absorbs the later ones in table order, which need not be the order of
// posting, since new messages reuse holes.
void mergemessages(i32 player, const char* title) {
    if (!title) return;
    for (i32 i = 0; i <= highestmessage; i++) {
        messagerec& m = message[i];
        if (m.player < 0 || (player != -1 && m.player != player) || strcmp(m.title, title) != 0) continue;
        for (i32 j = i + 1; j <= highestmessage; j++) {
            messagerec& n = message[j];
            // Recipients must match as well, so with player -1 each of them keeps a merged message
            // of his own.
            if (n.player != m.player || strcmp(n.title, m.title) != 0) continue;
            size_t len = strlen(m.text);
            // One byte is kept for the closing zero. At 2,046 characters the line break still fits
            // but nothing of n does; at 2,047 neither is added. What does not fit is lost, as n is
            // freed below.
            if (len + 1 < sizeof m.text) m.text[len++] = '\n';
            const size_t add = std::min(strlen(n.text), sizeof m.text - 1 - len);
            memcpy(m.text + len, n.text, add);
            m.text[len + add] = 0;
            n.player = -1;
            dropattachment(n);  // the merged record is free: its attachment would be lost
        }
    }
}

i32 countmessages(i32 player) {
    i32 n = 0;
    for (i32 i = 0; i <= highestmessage; i++)
        if (message[i].player == player) n++;
    return n;
}

// Because highestmessage stays put, a loop over the table can delete records as it goes.
void deletemsg(i32 slot) {
    if (slot < 0 || slot > highestmessage) return;
    message[slot].player = -1;
    dropattachment(message[slot]);
}

void deletemessages(i32 player) {
    // Only free records at the top are given up afterwards. Of records 0 to 2, deleting 1 and 2
    // lowers highestmessage to 0, while deleting 1 alone leaves it at 2.
    for (i32 i = 0; i <= highestmessage; i++)
        if (player == -1 || message[i].player == player) deletemsg(i);
    while (highestmessage >= 0 && message[highestmessage].player < 0) highestmessage--;
}

i32 attachbytes2message(i32 slot, const u8* bytes, i32 len) {
    if (slot < 0 || slot > highestmessage || !bytes || len < 1) return -1;
    messagerec& m = message[slot];
    // The old block is freed before the copy is made, so bytes must not point into this record's
    // own attachment.
    dropattachment(m);
    m.att = static_cast<u8*>(mymalloc(len));
    memcpy(m.att, bytes, static_cast<size_t>(len));
    m.attlen = len;
    return len;
}

i32 attachfile2message(i32 slot, const char* path) {
    // A missing file is refused while the old attachment is still in place; a load that fails
    // further down leaves the record with none.
    if (slot < 0 || slot > highestmessage || !path || !fileexist2(path)) return -1;
    messagerec& m = message[slot];
    dropattachment(m);
    m.att = static_cast<u8*>(myloadmalloc2(path));
    // The length comes from LMlength and not from the call's result, so no other load may come in
    // between.
    m.attlen = m.att ? LMlength : 0;
    if (!m.att) return -1;
    return m.attlen;
}

i32 attachment2file(i32 slot, const char* path) {
    if (slot < 0 || slot > highestmessage || !message[slot].att || message[slot].attlen < 1) return -1;
    return savefile(path, message[slot].att, message[slot].attlen) ? message[slot].attlen : -1;
}

void attachreplay(i32 to, const u8* bytes, i32 len) {
    // The bytes are dropped unless the last post stored a battle report for this same player. A
    // report that was refused thus loses its replay and does not pass it on to another message.
    if (lastmessage < 0 || !inuse(lastmessage) || message[lastmessage].player != to ||
        message[lastmessage].kind != MSG_BATTLE)
        return;
    attachbytes2message(lastmessage, bytes, len);
}

i32 playmessagereplay(i32 slot, char* err, i32 errlen) {
    // Puts the reason into err if there is room for one and yields 0, so each refusal is a single
    // return.
    auto refuse = [&](const char* why) {
        if (err && errlen > 0) snprintf(err, static_cast<size_t>(errlen), "%s", why);
        return 0;
    };
    if (err && errlen > 0) err[0] = 0;
    if (!inuse(slot) || message[slot].kind != MSG_BATTLE) return refuse("There is no battle to replay.");
    const messagerec& m = message[slot];
    if (!m.att || m.attlen < 1) return refuse("No replay of this battle was kept.");
    char path[FILEPATH_SIZE + 32];
    // snprintf returns the length it needed, so a result as large as the buffer means the path was
    // cut, and a cut path is refused.
    if (!filepath_temp[0] ||
        snprintf(path, sizeof path, "%s/tmp_shom.vcr", filepath_temp) >= static_cast<i32>(sizeof path))
        return refuse("The replay cannot be written: there is no temporary folder.");
    // A file left by an earlier replay must never be shown in place of this one.
    remove(path);
    // From here on every way out removes the file, whether the replay was shown or refused.
    if (attachment2file(slot, path) != m.attlen) {
        remove(path);
        return refuse("The replay cannot be written to the temporary folder.");
    }
    i32 seed = -1, rx = -1, ry = -1;
    if (!uibattle.replayheader || !uibattle.replayheader(path, &seed, &rx, &ry)) {
        remove(path);
        return refuse("The replay of this battle is damaged.");
    }
    // A report with a place must agree with the square in the replay's header: one about 12, 7
    // refuses a replay of 12, 8. A report without a place skips this comparison.
    if (m.x >= 0 && m.y >= 0 && (rx != m.x || ry != m.y)) {
        remove(path);
        return refuse("The replay attached to this report is of another battle.");
    }
    // The fade state is pushed here and popped after the replay, so no return may be put in
    // between.
    pushbackfade();
    resetbackfade();
    const i32 ok = uibattle.showreplay ? uibattle.showreplay(path) : 0;
    remove(path);
    popbackfade();
    return ok ? 1 : refuse("The replay of this battle could not be shown.");
}

void showmessages(i32 player) {
    FadeNow();
    for (;;) {
        ResetGUI();
        SetBoxTitle("Messages");
        SetMinBoxWidth(400);
        SetMaxBoxWidth(400);
        bool boundv = false;
        // Ids carry the record: 2000 + i plays the replay, 3000 + i centres the map and 4000 + i
        // may also select the commander. With 1000 records at most, the ranges cannot overlap.
        for (i32 i = 0; i <= highestmessage; i++) {
            const messagerec& m = message[i];
            if (m.player != player) continue;
            const bool place = m.x >= 0 && m.y >= 0;
            StartBoxEnclosure(1);
            StartBoxEnclosure(2);
            AddBoxMode(9);
            AddBoxItem(0, "%s", m.title);
            EndBoxEnclosure();
            AddBoxMode(8);
            AddBoxItem(0, "%s", m.text);
            AddBoxMode(9);
            if (m.kind == MSG_BATTLE) {
                if (place) {
                    SetBoxNewline(0);
                    AddBoxTab(140);
                    AddBoxItem(2000 + i, "<view>");
                    AddBoxPopup("View a replay of the battle");
                    AddBoxTab(230);
                    AddBoxItem(3000 + i, "<goto>");
                    AddBoxPopup("Centers the map on the relevant location");
                    SetBoxNewline(1);
                } else {
                    AddBoxItem(2000 + i, "<view>");
                }
                // Only the first battle report listed gets the v key.
                if (!boundv) AddShortcut(2000 + i, 'v');
                boundv = true;
            } else if (m.kind == MSG_COMMANDER) {
                AddBoxItem(4000 + i, "<goto>");
                AddBoxPopup("Selects commander if possible and centers the map on the relevant location");
            } else if (place) {
                AddBoxItem(3000 + i, "<goto>");
                AddBoxPopup("Centers the map on the relevant location");
            }
            EndBoxEnclosure();
        }
        AddBoxMode(9);
        AddBoxSpace(4);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        AddShortcut(1, 'm');
        // A benchmark run answers with Ok at once and does not wait for input.
        const i32 id = switch_benchmark >= 1 ? 1 : MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
        if (id >= 2000 && id < 3000) {
            char why[200];
            if (!playmessagereplay(id - 2000, why, sizeof why) && why[0]) boxmsg("%s", why);
            FadeNow();
            continue;
        }
        if (id >= 3000 && id < 5000) {
            // The remainder is the record in both ranges: 3017 and 4017 both give 17.
            const i32 i = id % 1000;
            if (i > highestmessage) continue;
            const messagerec& m = message[i];
            centerview(m.x, m.y);
            // The link is checked at the time of the click, since the commander may have died or
            // changed owner after the message was posted. In that case only the view moves.
            if (id >= 4000 && m.link >= 0 && m.link <= highestcommander && comowner(m.link) == player &&
                gethp(com2unit(m.link)) >= 1) {
                activecommander = m.link;
                activegroup = com[m.link].group;
            }
            return;
        }
    }
}

void showmessage(i32 slot) {
    // Tested once, before the loop, although the text is read on every pass, so the record has to
    // stay in use while the box is open.
    if (!inuse(slot)) return;
    FadeNow();
    for (;;) {
        ResetGUI();
        SetBoxTitle("A Message");
        SetMinBoxWidth(300);
        SetMaxBoxWidth(300);
        AddBoxMode(8);
        AddBoxItem(0, "%s", message[slot].text);
        AddBoxSpace(6);
        AddBoxMode(9);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
    }
}
