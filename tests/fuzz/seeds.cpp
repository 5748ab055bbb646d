// Writes the seed corpus of each fuzz target from a generated data directory:
//   fuzz_seeds DATADIR OUTDIR
// makes OUTDIR/<target>/ for every target: the TGA pictures, SGI files written from them by the
// program's own writer, the sprite archives, the sound files with the kind byte the sound target
// reads, streams of the binary encodings, the text files, battle replays and a settings file.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/encode.h"
#include "base/files.h"
#include "base/heap.h"
#include "base/image.h"
#include "base/paths.h"
#include "base/sgi.h"
#include "fuzzworld.h"
#include "game/settings.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"

namespace {

constexpr size_t MAXSEED = 1 << 20;  // the fuzzers' input limit

std::vector<std::string> listdir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        closedir(d);
    }
    return names;
}

bool endswith(const std::string& s, const char* tail) {
    const size_t n = strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::vector<unsigned char> readfile(const std::string& path) {
    std::vector<unsigned char> b;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        unsigned char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0 && b.size() < MAXSEED) b.insert(b.end(), buf, buf + n);
        fclose(f);
    }
    if (b.size() > MAXSEED) b.resize(MAXSEED);
    return b;
}

void writeseed(const std::string& path, const unsigned char* prefix, size_t np, const std::vector<unsigned char>& b) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fwrite(prefix, 1, np, f);
    fwrite(b.data(), 1, b.size() > MAXSEED - np ? MAXSEED - np : b.size(), f);
    fclose(f);
}

// A stream of each encoding, written by the program's own writers, with the selector bytes the
// encode target reads before each field.
void encodeseed(const std::string& path, int variant) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    std::int32_t ints[31] = {};
    std::int16_t shorts[31] = {};
    std::int8_t bytes[31] = {};
    std::int64_t wide[31] = {};
    for (int i = 0; i < 31; i += 3 + variant) {
        ints[i] = i * 1000 * (variant + 1) - 70000;
        shorts[i] = static_cast<std::int16_t>(-i * 200);
        bytes[i] = static_cast<std::int8_t>(i - 15);
        wide[i] = -(static_cast<std::int64_t>(i) << 40);
    }
    const std::int32_t n = 31;  // selector high nibble 15: 31 elements
    putbyte(0xF0, f), putbyte(-5, f), putbyte(200, f);
    putbyte(0xF1, f), putshort(-300, f), putshort(60000, f);
    putbyte(0xF2, f), putint(123456789, f), putint64(-5, f);
    putbyte(0xF3, f), putfloat(3.25f * (variant + 1), f);
    putbyte(0xF4, f), putdynint(-129, f);
    putbyte(0xF5, f), putdynint(100000, f);
    putbyte(0xF6, f), putstring("a name", f);
    putbyte(0xF7, f), putstring("a longer name than the buffer holds", f);
    putbyte(0xF8, f), putsparseints(ints, n, f);
    putbyte(0xF9, f), putsparseshorts(shorts, n, f);
    putbyte(0xFA, f), putsparsebytes(bytes, n, f);
    putbyte(0xFB, f), putsparseints(ints, n, f);
    putbyte(0xFC, f), putsparseshorts(shorts, n, f), putsparsebytes(bytes, n, f);
    putbyte(0xFD, f), putmany(wide, 8, n, f);  // 31 % 4 = 3: 8-byte elements
    putbyte(0xFF, f), putstring("settings", f);
    fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_seeds DATADIR OUTDIR\n");
        return 2;
    }
    const std::string data = argv[1], out = argv[2];
    for (const char* t : {"", "/tga", "/sgi", "/anyimage", "/trs", "/sound", "/encode", "/text", "/replay", "/settings",
                          "/packet", "/savegame", "/turnresult", "/unitfile", "/mod", "/map"})
        mkdir((out + t).c_str(), 0755);
    int seeds = 0;
    for (const std::string& name : listdir(data)) {
        const std::string path = data + "/" + name;
        const std::vector<unsigned char> b = readfile(path);
        if (b.empty()) continue;
        seeds++;
        if (endswith(name, ".tga")) {
            writeseed(out + "/tga/" + name, nullptr, 0, b);
            writeseed(out + "/anyimage/" + name, nullptr, 0, b);
            std::int32_t w = 0, h = 0;
            if (std::uint8_t* img = anyfile2rgba32(path.c_str(), &w, &h, 0)) {
                // Small pictures only: the seeds should be quick to run.
                if (static_cast<std::int64_t>(w) * h <= 256 * 256) {
                    for (int rle = 0; rle <= 1; rle++) {
                        const std::string sgi = out + "/sgi/" + name + (rle ? ".rle.sgi" : ".sgi");
                        rgba32_2_sgifile(img, w, h, sgi.c_str(), rle);
                        writeseed(out + "/anyimage/" + name + (rle ? ".rle.sgi" : ".sgi"), nullptr, 0, readfile(sgi));
                    }
                }
                myfree(img);
            }
        } else if (endswith(name, ".trs")) {
            writeseed(out + "/trs/" + name, nullptr, 0, b);
        } else if (endswith(name, ".txt")) {
            const unsigned char prefix[2] = {60, '"' ^ 0};
            writeseed(out + "/text/" + name, prefix, 2, b);
        } else {
            // The kind byte of the sound target: 0 .al2, 1 .al, 2 .wav 16-bit, 3 .wav 8-bit,
            // 4 .sw, 5 .smp (8-bit).
            int k = -1;
            if (endswith(name, ".al2")) k = 0;
            if (endswith(name, ".al")) k = 1;
            if (endswith(name, ".wav")) k = 2;
            if (endswith(name, ".sw")) k = 4;
            if (endswith(name, ".smp")) k = 5;
            if (k < 0) continue;
            // A-law music is streamed past 250,000 bytes; a shorter cut of it is loaded whole.
            std::vector<unsigned char> cut = b;
            if (k == 0 && cut.size() > 200000) cut.resize(200000);
            const unsigned char prefix[1] = {static_cast<unsigned char>(k)};
            writeseed(out + "/sound/" + name, prefix, 1, cut);
        }
    }
    for (int v = 0; v < 3; v++) encodeseed(out + "/encode/stream" + std::to_string(v), v);
    const std::string tags = "[Options]\nkey=\"value\"\nname=\"a \\\"quoted\\\" one\"\n[Other]\nkey=\"x\"\n";
    writeseed(out + "/text/tags", reinterpret_cast<const unsigned char*>("\x02\""), 2,
              std::vector<unsigned char>(tags.begin(), tags.end()));
    setenv("DVH4_DATA", data.c_str(), 1);  // the replays' world reads its figure sizes there
    for (int v = 0; v < 3; v++) fuzzreplayseed((out + "/replay/fight" + std::to_string(v)).c_str(), 4242 + v);
    // The settings file as the program writes it, at the start values.
    snprintf(filepath_save, sizeof filepath_save, "%s/settings", out.c_str());
    SaveSettings();
    // A small game of a commander with archers and a band of spearmen: saved, as player 0's turn
    // result (the player byte first), and as the temporary unit file.
    fuzzworld();
    const i32 archer = monname2nbr("Archer", 0), spearman = monname2nbr("Spearman", 0);
    if (archer >= 0 && spearman >= 0) {
        for (i32 k = 0; k < 9; k++) {
            resetunit(k);
            unit[k].mnr = static_cast<i16>(k < 5 ? archer : spearman);
            unit[k].owner = static_cast<i16>(k < 5 ? 0 : 1);
            unit[k].x = 2 + k % 3;
            unit[k].y = 3;
            unit[k].hp = mondata[unit[k].mnr].hp;
            unit[k].following = k > 0 && k < 5 ? 0 : -1;
            unit[k].spells[0] = unit[k].actspells[0] = -1;
        }
        highestunit = 8;
        std::memset(&com[0], 0, sizeof com[0]);
        snprintf(com[0].name, sizeof com[0].name, "%s", "Seed");
        com[0].unr = 0;
        com[0].reserved = -1;
        highestcommander = 0;
        recalcarmyhere();
        save((out + "/savegame/small").c_str(), "seed");
        const std::string turn2h = out + "/turnresult/raw";
        if (save2h(0, turn2h.c_str())) {
            const unsigned char player[1] = {0};
            writeseed(out + "/turnresult/player0", player, 1, readfile(turn2h));
        }
        remove(turn2h.c_str());
        snprintf(filepath_temp, sizeof filepath_temp, "%s/unitfile", out.c_str());
        saveunits();
        fuzzworld();
    }
    const std::string mod = "# a mod\nclass \"Warlock\"\n\tgold 200\nmonster 12\n\n" + std::string(300, 'x') + "\n";
    writeseed(out + "/mod/sample.d3m", nullptr, 0, std::vector<unsigned char>(mod.begin(), mod.end()));
    // The server's mode, then frames of requests.
    const std::vector<unsigned char> frames = {0, 'f', 'H', 1, 0, 0, 0, 37, 'e', 'f', 'H', 5, 0,   0,   0, 5, 0, 0, 5,
                                               0, 'f', 'H', 5, 0, 0, 0, 21, 0,   0,   'a', 0, 'f', 'H', 1, 0, 0, 0, 3};
    writeseed(out + "/packet/setup", nullptr, 0, frames);
    std::vector<unsigned char> turn = frames;
    turn[0] = 2;  // the same requests while a game runs
    writeseed(out + "/packet/turn", nullptr, 0, turn);
    // A small map with a command of every kind.
    const std::string map =
        "# seed\nmapsize 12 10\nterrainrow 0 0,2,12,69,67,48,0,0,0,0,0,0,\nterrainrow 1 5,5,5,\n"
        "squarename 1 1 \"Home\"\nsquareflag 2 2 256\nfixedplayer 1 2 1 1 5\nfixedstart 1 3 3\n"
        "commoncause 1\nplayername 2 \"Lord\"\nmapdescr \"A seed\"\nstartevent 5 -4 0 0 3 \"Spearman\"\n"
        "chainevent 3 0 0 0 0 \"Captain\"\nitemlocevent 1 1 -1 \"Dream Crystal\" 7 -1 0 0 0 \"Found\"\n"
        "comlocevent 2 2 -1 1 \"\" 8 -5 -5 2 0 \"\"\nclassterrevent \"Baron\" 2 50 -1 10 -1 5 0 0 \"\"\n"
        "turnevent -2 1 0 0 0 0 \"\"\naddfancyterrain\n";
    writeseed(out + "/map/seed.dvhm", nullptr, 0, std::vector<unsigned char>(map.begin(), map.end()));
    printf("fuzz_seeds: %d files of %s\n", seeds, data.c_str());
    return seeds > 0 ? 0 : 1;
}
