// An unattended year of a fixed-seed game whose human slots read their messages: every message the
// rules post is stored, and every battle report carries the replay of its own battle, which fights
// again to the same result. The replay is played from a report through the message list's path,
// and a replay of another battle is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/replay.h"
#include "game/ai/aiturn.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "mapview/statistics.h"
#include "ui/messages.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"
#include "textgame.h"

namespace {

struct report {
    i32 x, y;
    std::vector<u8> bytes;
    u32 digest;
    i32 winner;
};

struct yearcounts {
    i32 atonce = 0, offers = 0, heroes = 0, heroesposted = 0, battles = 0, replays = 0, seasons = 0, events = 0,
        other = 0;
};
yearcounts counts;
std::vector<report> reports;

i32 inuse() {
    i32 n = 0;
    for (i32 i = 0; i <= highestmessage; i++) n += message[i].player >= 0 ? 1 : 0;
    return n;
}

// Counts what the message table stored of each posting, by its kind and title.
void countingpost(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text) {
    const i32 before = inuse();
    postmessage(from, to, x, y, kind, link, title, text);
    const i32 stored = inuse() - before;
    const std::string t = title, s = text;
    // Heroes are rare (about one a player in 500 months: only one class has a hero of its own, and
    // the others' village and farm arrivals need a Hamlet or Farm): those posted to any slot are
    // counted too, so that the year shows that they reach the message hook.
    const bool hero = t == "A Hero" || (kind == MSG_COMMANDER && s.find(" arrived ") != std::string::npos);
    if (hero) counts.heroesposted++;
    if (stored <= 0) return;
    if (t == "Recruitment Offer")
        counts.offers += stored;
    else if (hero)
        counts.heroes += stored;
    else if (kind == MSG_BATTLE)
        counts.battles += stored;
    else if (t == "World News" && s.rfind("The ", 0) == 0 && s.size() > 8 && s.substr(s.size() - 8) == " is here")
        counts.seasons += stored;
    else if (t == "World News")
        counts.events += stored;
    else
        counts.other += stored;
}

// The battle's replay goes to its report as the game sends it; the result it fought to is noted.
void notingattach(i32 to, const u8* bytes, i32 len) {
    attachreplay(to, bytes, len);
    if (len <= 0 || lastmessage < 0 || message[lastmessage].attlen != len) return;
    if (!reports.empty() && reports.back().bytes.size() == static_cast<size_t>(len) &&
        memcmp(reports.back().bytes.data(), bytes, static_cast<size_t>(len)) == 0)
        return;  // the same battle's report to another reader
    counts.replays++;
    // Fought again at once, from the bytes the report carries, with the game's generators kept:
    // the replay gives this battle's result.
    {
        const std::string path = std::string(filepath_temp) + "/atonce.vcr";
        const u32 digest = fightdigest();
        const i32 winner = fight_winner;
        const i32 tp = randtabpos, ts = randshift;
        const u32 tx = randxor;
        const sysrandstate sr = sysrand;
        char err[200] = "";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(len));
        if (replayfight(path.c_str(), 0, err, sizeof err) == 1 && replaydigest == digest && replaywinner == winner)
            counts.atonce++;
        randtabpos = tp, randshift = ts, randxor = tx;
        sysrand = sr;
        fight_winner = winner;
    }
    reports.push_back({fight_xpos, fight_ypos, std::vector<u8>(bytes, bytes + len), fightdigest(), fight_winner});
}

// The computer plays every slot until the last year of the game, so that the armies have met by
// then; from then on up to eight of the slots still in the game are readers at this machine, whose turns
// the computer plays (below). The month's statistics, taken right after the month advanced, are
// the moment to hand them over.
constexpr i32 READERSFROM = 188;
i32 readers[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
i32 (*gamecitadels)(i32) = nullptr;
i32 handingover(i32 p) {
    if (gameturn >= READERSFROM && readers[0] < 0)
        for (i32 q = 0, n = 0; q < MAXPLAYERS && n < 8; q++)
            if (controller[q] == CONTROLLER_COMPUTER) {
                controller[q] = CONTROLLER_HUMAN;
                readers[n++] = q;
            }
    return gamecitadels(p);
}

bool writefile(const std::string& path, const std::vector<u8>& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

i32 field(const std::string& text, const char* name) {
    const size_t at = text.find(std::string(name) + " ");
    return at == std::string::npos ? -1 : atoi(text.c_str() + at + strlen(name) + 1);
}

}  // namespace

// The turn driver's human turn, linked in place of the map screen's: the computer plays it, as
// unseen as its own slots (the driver has begun the turn already).
extern "C" void __wrap__Z14runhumanplayeri(i32 p) {
    output_bool = 0;
    runaiplayer(p);
}

TEST(MessagesGameTest, AYearPostsEveryKindAndEachReportsReplayFightsAgainTheSame) {
    if (!datadirset()) GTEST_SKIP() << "the battles read the figure sizes of the data directory";
    ScratchDir scratch;
    const std::string dir = scratch.path.string();
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0 || !freopen("report.txt", "w", stdout)) _exit(98);
        dup2(fileno(stdout), fileno(stderr));
        snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
        snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
        snprintf(sprdatapath, sizeof sprdatapath, "%s", datadir().c_str());  // the figures' sizes
        textgame::begin();
        switch_autorunplayers = 12;
        if (!textgame::setupautorun(40, 30, 2029)) _exit(97);
        usebattlereports = 1;
        gamecitadels = stathook.countcitadels;
        stathook.countcitadels = handingover;
        worldhook.newmessage = countingpost;
        battle_attachreplay = notingattach;
        // The driver plays the last 24 months before the month limit: twelve of the computer alone,
        // then the readers' year (a longer game can end in a winner before the readers come).
        if (textgame::playfrom(176) != 1) _exit(96);
        worldhook.newmessage = postmessage;
        battle_attachreplay = attachreplay;
        stathook.countcitadels = gamecitadels;
        i32 same = 0, samewinner = 0;
        char differ[2000] = "";
        for (const report& r : reports) {
            const std::string path = dir + "/again.vcr";
            char err[200] = "";
            if (writefile(path, r.bytes) && replayfight(path.c_str(), 0, err, sizeof err) == 1 &&
                replaywinner == r.winner)
                samewinner++;
            if (replaydigest == r.digest)
                same++;
            else
                snprintf(differ + strlen(differ), sizeof differ - strlen(differ),
                         "replay of (%d, %d): digest %08x winner %d, fought %08x winner %d %s\n", r.x, r.y,
                         replaydigest, replaywinner, r.digest, r.winner, err);
        }
        // The list's path: a report of the first battle plays; one placed on another square is
        // refused and shows nothing; and so is one whose replay was damaged.
        i32 played = -1, other = -1, damaged = -1, stale = -1;
        if (!reports.empty()) {
            controller[0] = CONTROLLER_HUMAN;  // a reader for the list's replays
            const report& r = reports[0];
            char why[200];
            i32 m = newmessage(-1, 0, r.x, r.y, MSG_BATTLE, -1, "Battle Report", "again");
            attachbytes2message(m, r.bytes.data(), static_cast<i32>(r.bytes.size()));
            replaydigest = 0;
            played = playmessagereplay(m, why, sizeof why) == 1 && replaydigest == r.digest ? 1 : 0;
            m = newmessage(-1, 0, r.x == 1 ? 2 : 1, r.y, MSG_BATTLE, -1, "Battle Report", "elsewhere");
            attachbytes2message(m, r.bytes.data(), static_cast<i32>(r.bytes.size()));
            replaydigest = 0;
            other = playmessagereplay(m, why, sizeof why) == 0 && strstr(why, "another battle") && replaydigest == 0;
            // A replay file of this battle left in the temporary folder is never shown in place of
            // a damaged attachment.
            writefile(dir + "/tmp_shom.vcr", r.bytes);
            std::vector<u8> bad(r.bytes.begin(), r.bytes.begin() + 40);
            m = newmessage(-1, 0, r.x, r.y, MSG_BATTLE, -1, "Battle Report", "damaged");
            attachbytes2message(m, bad.data(), static_cast<i32>(bad.size()));
            damaged = playmessagereplay(m, why, sizeof why) == 0 && replaydigest == 0 ? 1 : 0;
            stale = std::filesystem::exists(dir + "/tmp_shom.vcr") ? 0 : 1;
        }
        printf("ended %d, readers", gameturn);
        for (i32 r : readers) printf(" %d:%d", r, r >= 0 ? controller[r] : 0);
        printf("\n%s", differ);
        printf(
            "offers %d heroes %d heroesposted %d battles %d replays %d seasons %d events %d other %d atonce %d same %d "
            "winner %d played %d refused %d damaged %d stale %d\n",
            counts.offers, counts.heroes, counts.heroesposted, counts.battles, counts.replays, counts.seasons,
            counts.events, counts.other, counts.atonce, same, samewinner, played, other, damaged, stale);
        fflush(stdout);
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string out = slurp(dir + "/report.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    const size_t at = out.rfind("ended ");
    ASSERT_NE(at, std::string::npos) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    SCOPED_TRACE(out.substr(at));
    const size_t counted = out.rfind("offers ");
    ASSERT_NE(counted, std::string::npos);
    const std::string line = out.substr(counted);
    // Four readers over twelve months: offers every month, seasons four times a year to each.
    EXPECT_GE(field(line, "offers"), 24);
    // Heroes are rare (seeds 2029 to 2058 posted 11 in their 24 months); this seed's readers meet them.
    EXPECT_GE(field(line, "heroes"), 1);
    EXPECT_GE(field(line, "battles"), 5);
    EXPECT_GE(field(line, "seasons"), 12);
    EXPECT_GE(field(line, "events"), 4);
    EXPECT_GE(field(line, "replays"), 5);
    EXPECT_EQ(field(line, "atonce"), field(line, "replays")) << "every replay fights again to its battle's result";
    // Months later the world around the battle has changed (what the replay does not carry: the
    // players' blessings and effects): the same side still wins each.
    EXPECT_EQ(field(line, "winner"), field(line, "replays"));
    EXPECT_EQ(field(line, "played"), 1);
    EXPECT_EQ(field(line, "refused"), 1);
    EXPECT_EQ(field(line, "damaged"), 1);
    EXPECT_EQ(field(line, "stale"), 1);
}
