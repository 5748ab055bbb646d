// The terrain table against its fixed rows: names, the fully given rows, the packed rows and the
// three bit tables must agree with every row of the table; then the start-up pass and the look-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "base/scratch.h"
#include "base/paths.h"
#include "world/square.h"
#include "world/tcsfixture.h"
#include "world/terrain.h"
#include "world/worldfixture.h"

namespace {

// Each entry is a number, a space and a quoted name. The test finds names by their quotes, so
// digits, commas or brackets inside a name do no harm, but a double quote would end it early. The
// pieces are joined into one string, so the blank at the end of a piece is part of the format.
const char* const terrainnames =
    "0 \"Plain\", 1 \"Fortified Hoburg\", 2 \"Forest\", 3 \"Temple City\", 4 \"Ancient Forest\", 5 \"Farm\", 6 "
    "\"Farm\", 7 \"Hamlet\", 8 \"Hamlet\", 9 \"City\", 10 \"Lake\", 11 \"Lake\", 12 \"Mountains\", 13 \"Magic "
    "Library\", "
    "14 \"Iron Mine\", 15 \"Silver Mine\", 16 \"Graveyard\", 17 \"Town\", 18 \"Village\", 19 \"Old Battlefield\", 20 "
    "\"Guard tower\", 21 \"Guard tower\", 22 \"Castle\", 23 \"Citadel\", 24 \"Dark Citadel\", 25 \"Temple of El\", 26 "
    "\"Tower\", 27 \"Sea\", 28 \"Hut\", 29 \"Tower of the Elements\", 30 \"Baron's Castle\", 31 \"Temple of Ba'al\", "
    "32 \"Troll Pit\", 33 \"Gold Stream\", 34 \"Gold Mine\", 35 \"?\", 36 \"Dead Forest\", 37 \"Shadow Wood\", 38 "
    "\"Old Castle Ruin\", 39 \"Ancient Temple\", 40 \"Gem Deposit\", 41 \"Gem Deposit\", 42 \"Gem Deposit\", 43 "
    "\"Gem Deposit\", 44 \"Tundra\", 45 \"Red Corals\", 46 \"White Corals\", 47 \"Rock Ground\", 48 \"Bridge\", 49 "
    "\"Bridge\", 50 \"Void\", 51 \"Cave Wall\", 52 \"Magma River\", 53 \"Magma\", 54 \"Frozen Waste\", 55 \"Infernal "
    "Waste\", 56 \"Ash Field\", 57 \"Infernal Tower\", 58 \"City of Sinners\", 59 \"Village of the Damned\", 60 "
    "\"Citadel of Belphegor\", 61 \"Citadel of Sin\", 62 \"Citadel of Abaddon\", 63 \"Citadel of Buer\", 64 "
    "\"Citadel of Geryon\", 65 \"Citadel of the Dead\", 66 \"Hot Sea\", 67 \"River\", 68 \"Deep Sea\", 69 \"Shallow "
    "Sea\", 70 \"Hoburg Village\", 71 \"Impassable Mountains\", 72 \"Watch Tower\", 73 \"Hills\", 74 \"Hills\", 75 "
    "\"Frozen River\", 76 \"Sea of the Dead\", 77 \"Black River\", 78 \"Coastal Hamlet\", 79 \"Port\", 80 \"Port\", "
    "81 \"Port\", 82 \"Port\", 83 \"Capitolium\", 84 \"Slums\", 85 \"Temple District\", 86 \"Trade District\", 87 "
    "\"Haunted City\", 88 \"Academy of Higher Magic\", 89 \"Mystical Column\", 90 \"Stonehenge\", 91 \"Ship "
    "Stones\", 92 \"Temple\", 93 \"Temple Pyramid\", 94 \"Colossus\", 95 \"Crystal Globe\", 96 \"Ferry\", 97 \"Iron "
    "Bog\", 98 \"Oasis\", 99 \"??\", 100 \"Labyrinth\", 101 \"Cloud Castle\", 102 \"Volcano\", 103 \"Cave\", 104 "
    "\"Pit\", 105 \"Coal Mine\", 106 \"Beholder Cave\", 107 \"Swamp\", 108 \"Mountain Lair\", 109 \"Tent Village\", "
    "110 \"Crystal Tower\", 111 \"Palace of the Mountain Lord\", 112 \"Mountain Stronghold\", 113 \"Barbarian "
    "Camp\", 114 \"Maharaja Palace\", 115 \"Jungle\", 116 \"Destroyed Jungle\", 117 \"Desert\", 118 \"Monument of "
    "Order\", 119 \"Savanna\", 120 \"Ruined Citadel\", 121 \"Huge Cave\", 122 \"Idyll\", 123 \"Mesa\", 124 \"King's "
    "Castle\", 125 \"Brigand Lair\", 126 \"Dwarven City\", 127 \"Elven Forest\", 128 \"Colossal Base\", 129 "
    "\"Hoburg Manufactury\", 130 \"Troll Forest\", 131 \"Ancient Troll Forest\", 132 \"Frozen Lake\", 133 \"Frozen "
    "Lake\", 134 \"Crater\", 135 \"Haunted Capitolium\", 136 \"Haunted Slums\", 137 \"Haunted Temple District\", "
    "138 \"Haunted Trade District\", 139 \"Fimbul Fortress\", 140 \"Infernal Capitolium\", 141 \"District of "
    "Sin\", 142 \"District of Blasphemy\", 143 \"District of Fraud\", 144 \"Ghost Farm\", 145 \"Ghost Hamlet\", "
    "146 \"Ghost Hamlet\", 147 \"Ghost Village\", 148 \"Ghost Town\", 149 \"City of the Dead\", 150 \"Shade Land\", "
    "151 \"Dark Tower\", 152 \"Dark Citadel\", 153 \"Gallows\", 154 \"Outpost\", 155 \"Fata Morgana\", 156 \"Crystal "
    "Palace\", 157 \"Skull Cave\", 158 \"Lion Tribe Village\", 159 \"(Lion sprite 2)\", 160 \"Desert Palace\", 161 "
    "\"Deserted Port\", 162 \"Deserted Port\", 163 \"Deserted Port\", 164 \"Deserted Port\", 165 \"Pyramids\", 166 "
    "\"Sphinx\", 167 \"Ziggurat\", 168 \"Tower Bridge\", 169 \"Tower Bridge\", 170 \"Deep Sea Gem Deposit\", 171 "
    "\"Deep Sea Gem Deposit\", 172 \"Deep Sea Gem Deposit\", 173 \"Deep Sea Gem Deposit\", 174 \"Deep Earth Gem "
    "Deposit\", 175 \"Deep Earth Gem Deposit\", 176 \"Deep Earth Gem Deposit\", 177 \"Deep Earth Gem Deposit\", "
    "178 \"Pearls\", 179 \"Deep Earth Gold Deposit\", 180 \"Ghost Capitolium\", 181 \"Ghost Slums\", 182 \"Ghost "
    "Temple District\", 183 \"Ghost Trade District\", 184 \"House Ruins\", 185 \"Town Ruins\", 186 \"Deep Earth "
    "Silver Deposit\", 187 \"Deep Earth Iron Deposit\", 188 \"Hyena Tribe Village\", 189 \"Rock Ground\", 190 "
    "\"House Ruins\", 191 \"House Ruins\", 192 \"House Ruins\", 193 \"House Ruins\", 194 \"Clouds\", 195 \"Fungus "
    "Forest\", 196 \"Crystal Forest\", 197 \"Fairy Circle\", 198 \"Flames\", 199 \"Motte and Bailey\", 200 "
    "\"Destroyed Gateway\", 201 \"Gateway to Inferno\", 202 \"Gateway to the Realm of the Dead\", 203 \"Gateway "
    "to Orvande\", 204 \"Gateway\", 205 \"Bottomless Pit\", 206 \"Market Village\", 207 \"Capital\", 208 \"Cloud "
    "Forest\", 209 \"Granite Citadel\", 210 \"Granite Citadel\", 211 \"Granite Citadel\", 212 \"Fire Citadel\", "
    "213 \"Fire Citadel\", 214 \"Fire Citadel\", 215 \"Cloud Citadel\", 216 \"Cloud Citadel\", 217 \"Cloud "
    "Citadel\", 218 \"Coral Citadel\", 219 \"Coral Citadel\", 220 \"Coral Citadel\", 221 \"Coral Towers\", 222 "
    "\"Sacred Spring\", 223 \"Nexus\", 224 \"Sheol Temple\", 225 \"Sealed Chamber\", 226 \"Unsealed Chamber\"";

// Every row that is not given in full: gold, iron, trade, herbs, fungus, weed, sacrifices, dead,
// hands, congregation, move cost, and after a slash the fort word when it is not 0.
const char* const packedrows =
    "1: 2 0 1 0 0 1 0 1 0 0 1 / 0x9; 3: 3 0 1 0 0 0 3 10 2 50 1 / 0x10d; 6: 1 0 0 0 0 0 0 1 0 5 1; 8: 2 0 "
    "0 0 0 0 1 2 0 10 1; 11: 0 0 0 0 0 0 0 0 0 0 2; 15: 5 1 0 0 1 0 0 1 0 0 3; 19: 0 0 0 0 0 0 0 12 0 0 "
    "1; 20: 0 0 0 0 0 0 0 1 0 1 1 / 0x9; 21: 0 0 0 0 0 0 0 1 0 0 1 / 0x9; 24: 0 0 0 0 0 0 0 0 0 0 1 / "
    "0x53; 26: 0 0 0 0 2 0 0 1 0 0 1 / 0xb; 28: 0 0 0 2 0 0 0 0 0 0 2; 29: 2 0 0 0 2 0 0 0 0 0 1 / 0x17; "
    "30: 2 0 0 0 0 0 0 3 0 0 1 / 0x57; 31: 2 0 0 0 0 0 0 21 0 0 1 / 0xd; 32: 0 0 0 2 7 0 0 4 0 0 2; 33: 4 "
    "0 0 0 0 0 0 1 0 0 3; 35: 0 0 0 0 0 0 0 0 0 0 0; 39: 0 0 0 0 0 0 0 2 0 20 1; 40: 2 0 0 0 0 0 0 1 0 0 "
    "2; 41: 2 0 0 0 0 0 0 1 0 0 2; 42: 2 0 0 0 0 0 0 1 0 0 2; 43: 2 0 0 0 0 0 0 1 0 0 2; 44: 0 0 0 0 0 0 "
    "0 0 0 0 1; 45: 2 0 0 0 0 0 0 0 0 0 2; 46: 1 0 0 0 0 0 0 0 0 0 2; 49: 1 0 0 0 0 0 0 0 0 0 1; 52: 0 0 "
    "0 0 0 0 0 0 0 0 3; 54: 0 0 0 0 0 0 0 0 0 0 1; 55: 0 0 0 0 0 0 0 0 0 0 1; 56: 0 0 0 0 0 0 0 0 0 0 1; "
    "57: 1 0 0 0 0 0 0 1 0 1 1 / 0x13; 58: 5 0 2 0 0 0 0 5 4 50 1 / 0x10d; 59: 3 0 0 0 0 0 0 3 1 20 1; "
    "60: 3 0 0 0 0 0 0 5 0 0 1 / 0x67; 61: 3 0 0 0 0 0 0 5 0 0 1 / 0x67; 62: 3 0 0 0 0 0 0 5 0 0 1 / "
    "0x67; 63: 3 0 0 0 0 0 0 5 0 0 1 / 0x67; 64: 3 0 0 0 0 0 0 5 0 0 1 / 0x67; 66: 0 0 0 0 0 0 0 0 0 0 2; "
    "70: 3 0 0 1 0 2 0 2 0 5 1; 72: 0 0 0 0 0 0 0 1 0 1 1 / 0x9; 73: 0 0 0 0 0 0 0 0 0 0 2; 74: 0 0 0 0 0 "
    "0 0 0 0 0 2; 76: 0 0 0 0 0 0 0 0 0 0 2; 77: 0 0 0 0 0 0 0 0 0 0 2; 78: 2 0 0 0 0 0 1 2 0 8 1; 80: 4 "
    "0 2 0 0 0 3 4 2 30 1 / 0x109; 81: 4 0 2 0 0 0 3 4 2 30 1 / 0x109; 82: 4 0 2 0 0 0 3 4 2 30 1 / "
    "0x109; 86: 4 0 3 0 0 0 3 7 2 30 1 / 0x10d; 87: 1 0 0 0 0 0 0 10 2 0 1 / 0x105; 92: 1 0 0 0 0 0 0 1 0 "
    "60 1; 94: 0 0 0 0 0 0 0 0 0 0 1; 96: 0 0 0 0 0 0 0 0 0 0 1; 97: 0 1 0 1 2 0 0 0 0 0 3; 98: 1 0 1 0 0 "
    "0 0 0 0 0 2; 99: 0 0 0 0 0 0 0 0 0 0 0; 103: 4 0 0 0 1 0 0 0 0 0 2; 105: 1 1 0 0 0 0 0 1 0 0 2; 106: "
    "3 0 0 0 2 0 0 0 0 0 2; 108: 0 0 0 0 1 0 0 0 0 0 3; 109: 2 0 0 0 0 0 1 2 0 8 1; 110: 2 0 0 0 0 0 0 2 "
    "0 0 1 / 0x53; 111: 2 5 0 0 0 0 0 0 0 0 3 / 0x11; 112: 1 0 0 0 2 0 0 4 0 0 3 / 0x9; 113: 1 0 0 0 0 0 "
    "1 1 0 5 1; 114: 3 0 0 0 1 0 0 4 0 0 2 / 0x9; 116: 0 0 0 0 0 0 0 0 0 0 2; 118: 0 0 0 0 0 0 0 0 0 0 1; "
    "120: 0 0 0 0 0 0 0 4 0 0 2 / 0x1; 122: 0 0 0 0 0 0 0 0 0 0 2; 123: 0 0 0 0 0 0 0 0 0 0 2; 127: 0 0 0 "
    "0 3 0 0 0 0 0 3; 128: 0 0 0 0 0 0 0 0 0 0 1; 129: 2 10 0 0 0 0 0 3 0 0 3; 130: 0 0 0 0 1 0 0 0 0 0 "
    "2; 131: 0 0 0 3 6 2 0 0 0 0 3; 133: 0 0 0 0 0 0 0 0 0 0 1; 134: 0 0 0 0 0 0 0 0 0 0 2; 135: 1 0 0 0 "
    "0 0 0 6 1 0 1 / 0x145; 136: 0 0 0 0 0 0 0 6 1 0 1 / 0x101; 137: 1 0 0 0 0 0 0 5 3 0 1 / 0x105; 138: "
    "2 0 0 0 0 0 0 8 1 0 1 / 0x105; 140: 4 0 1 0 0 0 0 5 4 30 1 / 0x155; 141: 2 0 0 0 0 0 0 5 5 40 1 / "
    "0x111; 142: 4 0 2 0 0 0 0 4 3 30 1 / 0x115; 143: 4 0 3 0 0 0 0 7 3 30 1 / 0x115; 144: 1 0 0 0 0 0 0 "
    "0 0 5 2; 145: 2 0 0 0 0 0 0 0 0 10 1; 146: 2 0 0 0 0 0 0 0 0 10 1; 147: 3 0 0 0 0 0 0 0 0 20 1; 148: "
    "4 0 0 0 0 0 0 0 0 35 1; 149: 5 0 0 0 0 0 0 0 0 50 1 / 0x10d; 150: 0 0 0 0 0 0 0 0 0 0 1; 151: 1 0 0 "
    "0 0 0 0 1 0 1 1 / 0x53; 152: 3 0 0 0 0 0 0 0 0 0 1 / 0x53; 154: 2 0 0 0 0 0 0 3 0 2 1 / 0x9; 155: 0 "
    "0 0 0 0 0 0 0 0 0 1; 156: 4 0 0 0 0 0 0 0 0 0 1 / 0x53; 157: 1 0 0 0 2 0 1 1 0 3 3; 158: 2 0 0 2 1 0 "
    "1 2 0 7 3; 159: 2 0 0 2 1 0 1 2 0 7 3; 160: 3 0 0 0 0 0 0 2 0 5 1 / 0x9; 162: 1 0 2 0 0 0 1 8 1 10 1 "
    "/ 0x9; 163: 1 0 2 0 0 0 1 8 1 10 1 / 0x9; 164: 1 0 2 0 0 0 1 8 1 10 1 / 0x9; 166: 0 0 0 0 0 0 0 1 0 "
    "20 2; 167: 1 0 0 0 0 0 1 4 0 40 1; 168: 1 0 0 0 0 0 0 1 0 0 1 / 0x9; 169: 1 0 0 0 0 0 0 1 0 0 1 / "
    "0x9; 170: 2 0 0 0 0 0 0 0 0 0 2; 171: 2 0 0 0 0 0 0 0 0 0 2; 172: 2 0 0 0 0 0 0 0 0 0 2; 173: 2 0 0 "
    "0 0 0 0 0 0 0 2; 174: 2 0 0 0 0 0 0 0 0 0 2; 175: 2 0 0 0 0 0 0 0 0 0 2; 176: 2 0 0 0 0 0 0 0 0 0 2; "
    "177: 2 0 0 0 0 0 0 0 0 0 2; 178: 2 0 0 0 0 0 0 0 0 0 2; 179: 5 0 0 0 0 0 0 0 0 0 2; 180: 1 0 0 0 0 0 "
    "0 6 0 0 1 / 0x155; 181: 0 0 0 0 0 0 0 6 0 0 1 / 0x109; 182: 1 0 0 0 0 0 0 5 0 0 1 / 0x115; 183: 2 0 "
    "0 0 0 0 0 8 0 0 1 / 0x10d; 186: 4 0 0 0 0 0 0 0 0 0 2; 187: 1 2 0 0 0 0 0 0 0 0 2; 188: 2 0 0 0 0 0 "
    "1 5 0 7 1; 189: 0 0 0 0 0 0 0 0 0 0 1; 190: 0 0 0 0 0 0 0 3 0 0 1; 191: 0 0 0 0 0 0 0 3 0 0 1; 192: "
    "0 0 0 0 0 0 0 3 0 0 1; 193: 0 0 0 0 0 0 0 3 0 0 1; 194: 0 0 0 0 0 0 0 0 0 0 2; 195: 0 0 0 0 3 0 0 0 "
    "0 0 2; 196: 1 0 0 0 0 0 0 0 0 0 2; 197: 0 0 0 0 2 0 0 0 0 0 1; 198: 0 0 0 0 0 0 0 0 0 0 1; 199: 3 0 "
    "0 0 0 0 2 3 1 20 1 / 0x9; 200: 0 0 0 0 0 0 0 0 0 0 1; 201: 0 0 0 0 0 0 0 4 0 0 1; 202: 0 0 0 0 0 0 0 "
    "4 0 0 1; 203: 0 0 0 0 0 0 0 4 0 0 1; 205: 0 0 0 0 1 0 0 0 0 0 2; 206: 3 0 1 0 0 0 2 3 1 20 1; 208: 0 "
    "0 0 0 0 0 0 0 0 0 4; 210: 3 0 0 0 0 0 0 5 0 0 1 / 0x57; 211: 3 0 0 0 0 0 0 5 0 0 1 / 0x57; 213: 3 0 "
    "0 0 0 0 0 5 0 0 1 / 0x57; 214: 3 0 0 0 0 0 0 5 0 0 1 / 0x57; 216: 3 0 0 0 0 0 0 5 0 0 1 / 0x4f; 217: "
    "3 0 0 0 0 0 0 5 0 0 1 / 0x4f; 219: 3 0 0 0 0 0 0 5 0 0 1 / 0x57; 220: 3 0 0 0 0 0 0 5 0 0 1 / 0x57; "
    "224: 2 0 0 0 0 0 0 0 0 0 1 / 0xd; 226: 0 0 0 0 0 0 0 0 0 0 1 / 0x35";

// A full row carries the name and both flag words, which a packed row lacks. The order of the last
// three fields matters when a row is added: fort, then flags2, then flags. All three are u32, so
// two swapped values would compile and only fail in the test.
struct FullRow {
    int nr;
    const char* name;
    int v[11];  // gold, iron, trade, herbs, fungus, weed, sacrifices, dead, hands, congregation, move cost
    u32 fort, flags2, flags;
};
// These 71 rows and the packed ones must together give 227 different row numbers. A row moved from
// one list to the other has to be deleted from its old place, or the test reports it as a
// duplicate.
const FullRow fullrows[] = {
    {0, "Plain", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x1000},
    {2, "Forest", {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x2003002},
    {4, "Ancient Forest", {0, 0, 0, 6, 3, 3, 0, 0, 0, 0, 3}, 0x0, 0x0, 0x2143002},
    {5, "Farm", {1, 0, 0, 0, 0, 0, 0, 1, 0, 5, 1}, 0x0, 0x0, 0x880},
    {7, "Hamlet", {2, 0, 0, 0, 0, 0, 1, 2, 0, 10, 1}, 0x0, 0x1, 0x80},
    {9, "City", {5, 0, 2, 0, 0, 0, 4, 5, 3, 50, 1}, 0x10d, 0x5, 0x9},
    {10, "Lake", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x4},
    {12, "Mountains", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0x0, 0x0, 0x11000},
    {13, "Magic Library", {1, 0, 0, 0, 0, 0, 0, 2, 0, 5, 1}, 0x9, 0x8, 0x1008},
    {14, "Iron Mine", {2, 2, 0, 0, 1, 0, 0, 1, 0, 0, 3}, 0x0, 0x20, 0x810010},
    {16, "Graveyard", {0, 0, 0, 0, 0, 0, 0, 10, 1, 16, 1}, 0x0, 0x0, 0x1040},
    {17, "Town", {4, 0, 1, 0, 0, 0, 3, 4, 2, 35, 1}, 0x109, 0x1, 0x1008},
    {18, "Village", {3, 0, 0, 0, 0, 0, 2, 3, 1, 20, 1}, 0x0, 0x1, 0x0},
    {22, "Castle", {2, 0, 0, 0, 0, 0, 0, 2, 0, 2, 1}, 0x55, 0x0, 0x1001009},
    {23, "Citadel", {2, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}, 0x53, 0x0, 0x1000009},
    {25, "Temple of El", {2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1}, 0x9, 0x0, 0x84000009},
    {27, "Sea", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x1004},
    {34, "Gold Mine", {15, 3, 0, 0, 1, 0, 0, 3, 0, 0, 3}, 0x0, 0x20, 0x850010},
    {36, "Dead Forest", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x2001000},
    {37, "Shadow Wood", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x2001000},
    {38, "Old Castle Ruin", {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 1}, 0x1, 0x0, 0x1001009},
    {47, "Rock Ground", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x1000},
    {48, "Bridge", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x40000},
    {50, "Void", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x1000},
    {51, "Cave Wall", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99}, 0x0, 0x0, 0x41000},
    {53, "Magma", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0x0, 0x0, 0x41080},
    {65, "Citadel of the Dead", {3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}, 0x67, 0xc, 0x1000009},
    {67, "River", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x41004},
    {68, "Deep Sea", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x1004},
    {69, "Shallow Sea", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x1004},
    {71, "Impassable Mountains", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99}, 0x0, 0x0, 0x11000},
    {75, "Frozen River", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x61000},
    {79, "Port", {4, 0, 2, 0, 0, 0, 3, 4, 2, 30, 1}, 0x109, 0x1, 0x8008},
    {83, "Capitolium", {4, 0, 1, 0, 0, 0, 3, 5, 3, 30, 1}, 0x155, 0x1, 0x20040009},
    {84, "Slums", {2, 0, 0, 0, 0, 0, 5, 5, 4, 40, 1}, 0x109, 0x1, 0x40040008},
    {85, "Temple District", {4, 0, 2, 0, 0, 0, 3, 4, 2, 30, 1}, 0x10d, 0x5, 0xc040008},
    {88, "Academy of Higher Magic", {2, 0, 0, 0, 2, 0, 1, 3, 0, 0, 1}, 0x63, 0xc, 0x1400009},
    {89, "Mystical Column", {0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 3}, 0x0, 0x82, 0x401000},
    {90, "Stonehenge", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x2, 0x601040},
    {91, "Ship Stones", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x2, 0x600040},
    {93, "Temple Pyramid", {1, 0, 0, 0, 1, 0, 5, 10, 0, 0, 2}, 0x0, 0x2, 0x46000c0},
    {95, "Crystal Globe", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x2, 0x600000},
    {100, "Labyrinth", {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 9}, 0x0, 0x0, 0x401000},
    {101, "Cloud Castle", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0x43, 0x400, 0x400009},
    {102, "Volcano", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 0x0, 0x1000, 0x410080},
    {104, "Pit", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x0},
    {107, "Swamp", {0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 3}, 0x0, 0x0, 0x2001000},
    {115, "Jungle", {0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 3}, 0x0, 0x0, 0x2003002},
    {117, "Desert", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 0x0, 0x0, 0x1000},
    {119, "Savanna", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x1000},
    {121, "Huge Cave", {1, 1, 0, 0, 2, 0, 0, 0, 0, 0, 3}, 0x200, 0x20, 0x10011},
    {124, "King's Castle", {3, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1}, 0x53, 0x4, 0x40109},
    {125, "Brigand Lair", {0, 0, 0, 1, 1, 0, 0, 2, 1, 2, 2}, 0x0, 0x0, 0x200020c0},
    {126, "Dwarven City", {3, 3, 0, 0, 0, 0, 0, 3, 0, 0, 3}, 0x11, 0x20, 0x810019},
    {132, "Frozen Lake", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x0, 0x20000},
    {139, "Fimbul Fortress", {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1}, 0x13, 0x100, 0x1000009},
    {153, "Gallows", {0, 0, 0, 0, 0, 0, 0, 5, 3, 0, 1}, 0x0, 0x40, 0x60000000},
    {161, "Deserted Port", {1, 0, 2, 0, 0, 0, 1, 8, 1, 10, 1}, 0x9, 0x1, 0xc009},
    {165, "Pyramids", {0, 0, 0, 0, 0, 0, 0, 2, 0, 25, 2}, 0x0, 0x2, 0x1000},
    {184, "House Ruins", {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1}, 0x0, 0x0, 0x40000},
    {185, "Town Ruins", {0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 1}, 0x0, 0x0, 0x40000},
    {204, "Gateway", {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 1}, 0x0, 0x0, 0x40000},
    {207, "Capital", {5, 0, 3, 0, 0, 0, 4, 5, 3, 50, 1}, 0x115, 0x5, 0x9},
    {209, "Granite Citadel", {3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}, 0x57, 0x200, 0x1000009},
    {212, "Fire Citadel", {3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}, 0x57, 0x0, 0x1000009},
    {215, "Cloud Citadel", {3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}, 0x4f, 0x0, 0x1001009},
    {218, "Coral Citadel", {3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1}, 0x57, 0x0, 0x1000009},
    {221, "Coral Towers", {2, 0, 0, 1, 0, 0, 0, 3, 0, 0, 1}, 0x9, 0x800, 0x1000009},
    {222, "Sacred Spring", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x0, 0x2, 0x10401000},
    {223, "Nexus", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1}, 0x17, 0x0, 0x1000009},
    {225, "Sealed Chamber", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x35, 0x0, 0x210019},
};

// Turns the table on its side: instead of the bits of one row, the rows of one bit. The rows stay
// text and are read by parserows, so ranges include both ends.
struct BitRows {
    u32 bit;
    const char* rows;  // "1, 3, 9, 20-26, ..." or "none"
};
// All 32 bits have an entry, those without a row as "none". Row 4, for example, is listed under
// 0x2, 0x1000, 0x2000, 0x40000, 0x100000 and 0x2000000, which add up to the 0x2143002 of its full
// row. A changed flag therefore has to be changed here as well, and in fullrows if the row is
// given there.
const BitRows flagbits[] = {
    {0x1,
     "1, 3, 9, 20-26, 28-32, 38, 57, 58, 60-65, 83, 88, 101, 106, 110-114, 121, 124, 126, 127, 129, 139, 140, 149, "
     "151, 152, 154, 156, 160-164, 168, 169, 207, 209-221, 223-226"},
    {0x2, "2, 4, 115, 127, 130, 131"},
    {0x4, "10, 11, 27, 45, 46, 66-69, 76, 77, 170-173, 178"},
    {0x8,
     "1, 3, 9, 13, 17, 20-26, 29-31, 38, 57, 58, 60-65, 72, 79-88, 101, 110-112, 114, 124, 126, 135-143, 148, 149, "
     "151, 152, 154, 156, 160-164, 168, 169, 180-183, 199, 207, 209-221, 223-226"},
    {0x10, "14, 15, 33, 34, 108, 112, 121, 126, 129, 225, 226"},
    {0x20, "none"},
    {0x40, "16, 72, 87, 90, 91, 93, 108, 118, 125, 136, 181, 199"},
    {0x80, "3, 5-8, 52, 53, 66, 78, 93, 97, 102, 105, 111, 125, 129, 134, 145-147, 190-194, 196, 198, 205, 208"},
    {0x100, "118, 124"},
    {0x200, "111"},
    {0x400, "none"},
    {0x800, "5, 6, 70"},
    {0x1000,
     "0, 2, 4, 12, 13, 16, 17, 20-22, 26-28, 32, 36-39, 44, 47, 50-56, 67-69, 71, 73-77, 89, 90, 92, 94, 100, 107, "
     "110, 113, 115-117, 119, 130, 131, 150, 157-159, 165, 188, 189, 194-199, 208, 215-217, 222"},
    {0x2000, "2, 4, 32, 115, 125, 127, 130, 131, 157-159"},
    {0x4000, "161"},
    {0x8000, "78-82, 161-164"},
    {0x10000, "12, 14, 15, 33, 34, 71, 102, 108, 111, 112, 121, 126, 129, 225, 226"},
    {0x20000, "75, 132, 133"},
    {0x40000, "4, 34, 45, 46, 48, 49, 51-53, 67, 75, 77, 83-86, 124, 135-138, 140-143, 168-187, 200-204"},
    {0x80000, "72, 199"},
    {0x100000, "4, 131"},
    {0x200000, "90, 91, 93-95, 225"},
    {0x400000, "87-91, 93-95, 100-102, 222"},
    {0x800000, "14, 15, 33, 34, 105, 126"},
    {0x1000000, "20-24, 26, 29-31, 38, 57, 60-65, 72, 88, 110, 139, 151, 152, 156, 209-221, 223, 224"},
    {0x2000000, "2, 4, 36, 37, 107, 115, 116"},
    {0x4000000, "3, 25, 31, 39, 85, 92, 93, 137, 142, 167, 182, 224"},
    {0x8000000, "85, 87, 142"},
    {0x10000000, "222"},
    {0x20000000, "83, 125, 140, 153"},
    {0x40000000, "84, 141, 153"},
    {0x80000000, "25"},
};
// Bits above 0x1000 have no entry, so wordfrom can't produce them and a row that has one in flags2
// fails. Row 89 is listed under 0x2 and 0x80, giving 0x82.
const BitRows flag2bits[] = {
    {0x1, "7-9, 17, 18, 58, 59, 78-86, 109, 140-143, 158, 159, 161-164, 188, 199, 206, 207"},
    {0x2, "89-91, 93, 95, 165, 222"},
    {0x4, "9, 58, 65, 85, 87, 88, 124, 137, 142, 149, 182, 207"},
    {0x8, "13, 65, 88"},
    {0x10, "1, 70, 129"},
    {0x20, "14, 15, 33, 34, 105, 108, 112, 121, 126, 129, 196"},
    {0x40, "40-43, 72, 153"},
    {0x80, "89"},
    {0x100, "139"},
    {0x200, "209"},
    {0x400, "101"},
    {0x800, "221"},
    {0x1000, "102"},
};
// The fort words are checked twice, from here and from the row lists. Row 65 stands under 0x1,
// 0x2, 0x4, 0x20 and 0x40, which gives the 0x67 of its full row; row 121 stands under 0x200 alone.
const BitRows fortbits[] = {
    {0x1,
     "1, 3, 9, 13, 17, 20-26, 29-31, 38, 57, 58, 60-65, 72, 79-88, 101, 110-112, 114, 120, 124, 126, 135-143, 149, "
     "151, 152, 154, 156, 160-164, 168, 169, 180-183, 199, 207, 209-221, 223-226"},
    {0x2, "23, 24, 26, 29, 30, 57, 60-65, 88, 101, 110, 124, 139, 151, 152, 156, 209-220, 223"},
    {0x4,
     "3, 9, 22, 29-31, 58, 60-65, 83, 85-87, 135, 137, 138, 140, 142, 143, 149, 180, 182, 183, 207, 209-220, 223-226"},
    {0x8,
     "1, 3, 9, 13, 17, 20, 21, 25, 26, 31, 58, 72, 79-82, 84-86, 112, 114, 149, 154, 160-164, 168, 169, 181, 183, 199, "
     "215-217, 221, 224"},
    {0x10,
     "22-24, 29, 30, 57, 83, 110, 111, 124, 126, 139-143, 151, 152, 156, 180, 182, 207, 209-214, 218-220, 223, 225, "
     "226"},
    {0x20, "60-65, 88, 225, 226"},
    {0x40, "22-24, 30, 60-65, 83, 88, 101, 110, 124, 135, 140, 151, 152, 156, 180, 209-220"},
    {0x80, "none"},
    {0x100, "3, 9, 17, 58, 79-87, 135-138, 140-143, 149, 180-183, 207"},
    {0x200, "121"},
};

// Splits the text at commas and adds each number or range to a set, so the order of the numbers
// doesn't matter and a repeated number counts once. The numbers can't be negative, because a minus
// sign is read as the dash of a range.
std::set<int> parserows(const char* text) {
    std::set<int> rows;
    // Has to come before the loop: std::stoi throws on a word without digits.
    if (strcmp(text, "none") == 0) return rows;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        size_t dash = part.find('-');
        // "20-26" gives a = 20 and b = 26, thus seven rows. A lone "9" has no dash; substr then
        // takes the whole part and b becomes a. The blank after each comma needs no care, as
        // std::stoi skips leading white space.
        int a = std::stoi(part.substr(0, dash));
        int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int r = a; r <= b; r++) rows.insert(r);
    }
    return rows;
}

// Builds the word a row should have by joining the bits of all entries that list it. Row 25 is
// found under 0x1, 0x8, 0x4000000 and 0x80000000 of flagbits, which gives 0x84000009. A row that
// no entry lists gets 0. The texts are parsed anew on each call, which is slow but keeps the
// tables plain text.
u32 wordfrom(const BitRows* table, size_t n, int row) {
    u32 w = 0;
    for (size_t i = 0; i < n; i++)
        if (parserows(table[i].rows).count(row)) w |= table[i].bit;
    return w;
}

// Compares the eleven number columns shared by full and packed rows. The parameter is really a
// pointer, so the compiler doesn't check its length and the caller must pass eleven values.
void expectvalues(int nr, const int v[11]) {
    const terrrec& r = terrdata[nr];
    // This order ties the columns of both row lists to the record's fields, with iron held in res.
    // The three orders must stay the same, or values are compared with the wrong field.
    const i16 got[11] = {r.gold, r.res,  r.trade, r.herbs,        r.fungus,  r.weed,
                         r.sacr, r.dead, r.hands, r.congregation, r.movecost};
    for (int i = 0; i < 11; i++) EXPECT_EQ(got[i], v[i]) << "row " << nr << " column " << i;
}

// Adds no plane, because the table itself needs none; the tests that look at squares set up a
// plane or a world size of their own.
struct TerrainTest : WorldTest {};

// The table is compared with sources that overlap on purpose: names with the name list and the
// full rows, fort words with the row lists and the bit table. A deliberate change of a terrain row
// thus needs the same change in every list that states the value.
TEST_F(TerrainTest, TheTableAgreesWithItsNamesRowsAndBitTables) {
    // Collects the row numbers of both row lists, to show at the end that no row was left out.
    std::set<int> seen;
    // Names.
    std::string names(terrainnames);
    size_t at = 0;
    int count = 0;
    // Walks from quote to quote. In the first entry the quotes are at 2 and 8, the number is the
    // text before 2, and the search from 9 skips the comma and the blank to reach the 1 of the
    // next entry at 11. After the last name the search finds nothing and returns npos, which is
    // beyond the size and ends the loop.
    while (at < names.size()) {
        size_t q1 = names.find('"', at), q2 = names.find('"', q1 + 1);
        int nr = std::stoi(names.substr(at, q1 - at));
        // Names must come in order without gaps. With the final count of 227 this means that rows
        // 0..226 are each named once.
        EXPECT_EQ(nr, count);
        EXPECT_STREQ(terrdata[nr].name, names.substr(q1 + 1, q2 - q1 - 1).c_str());
        count++;
        at = names.find_first_not_of(", ", q2 + 1);
    }
    EXPECT_EQ(count, 227);
    // Rows given in full, flag words included.
    for (const FullRow& f : fullrows) {
        EXPECT_STREQ(terrdata[f.nr].name, f.name);
        expectvalues(f.nr, f.v);
        EXPECT_EQ(terrdata[f.nr].fort, f.fort) << f.nr;
        EXPECT_EQ(terrdata[f.nr].flags2, f.flags2) << f.nr;
        EXPECT_EQ(terrdata[f.nr].flags, f.flags) << f.nr;
        seen.insert(f.nr);
    }
    // Packed rows.
    std::stringstream in(packedrows);
    std::string entry;
    // Entries end at semicolons, and line breaks of the source play no part because the pieces are
    // already joined.
    while (std::getline(in, entry, ';')) {
        int nr, v[11];
        // Set anew for each entry: without a slash part sscanf leaves it alone, and the row must
        // then have fort word 0.
        unsigned fort = 0;
        // The result is 12 for an entry without a fort word, the row number and eleven values, and
        // 13 with one. The %x conversion accepts the 0x in front, so "/ 0x9" gives 9.
        int n = sscanf(entry.c_str(), " %d: %d %d %d %d %d %d %d %d %d %d %d / %x", &nr, &v[0], &v[1], &v[2], &v[3],
                       &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &fort);
        // An assertion that ends the test, since after a short read nr and part of v would be
        // uninitialised and nr is used as an index next.
        ASSERT_GE(n, 12) << entry;
        expectvalues(nr, v);
        EXPECT_EQ(terrdata[nr].fort, fort) << nr;
        // insert reports false for a number already in the set, which catches a row given twice in
        // the packed text as well as one that is also given in full.
        EXPECT_TRUE(seen.insert(nr).second) << nr;
    }
    EXPECT_EQ(seen.size(), 227u);
    // Every flag word bit by bit.
    for (int nr = 0; nr < 227; nr++) {
        // For the packed rows this is the only check of flags and flags2, as their text holds just
        // the fort word. Comparing whole words also catches a bit that is set in the table but
        // listed nowhere.
        EXPECT_EQ(terrdata[nr].flags, wordfrom(flagbits, std::size(flagbits), nr)) << nr;
        EXPECT_EQ(terrdata[nr].flags2, wordfrom(flag2bits, std::size(flag2bits), nr)) << nr;
        EXPECT_EQ(terrdata[nr].fort, wordfrom(fortbits, std::size(fortbits), nr)) << nr;
    }
    // The end row and the empty slots behind it.
    const terrrec& end = terrdata[227];
    // The row after the last terrain ends the table. It has a name but is no terrain: initterrain
    // must leave it out of highestterr, which the next test expects to be 226.
    EXPECT_STREQ(end.name, "end");
    EXPECT_EQ(end.gold, TERRAIN_END);
    EXPECT_EQ(end.res, -1);
    EXPECT_EQ(end.movecost, -1);
    EXPECT_EQ(end.fort, 0xffffffffu);
    for (int nr = 228; nr < MAXTERRAIN; nr++) {
        // Slots behind the end row have no name at all, so code that walks up to MAXTERRAIN can't
        // print a name without a check.
        EXPECT_EQ(terrdata[nr].name, nullptr);
        EXPECT_EQ(terrdata[nr].gold, 0);
    }
}

TEST_F(TerrainTest, InitterrainCountsTheRowsAndMarksBlankSprites) {
    ScratchDir dir;
    // One sprite for each terrain row, as sprite t decides the blank mark of terrain t.
    std::vector<tcssprite> sprites(227);
    for (tcssprite& s : sprites) s = {1, 1, {0x1234}, {}};
    // A sprite whose only pixel is 0 counts as blank; the others hold 0x1234 and don't. Two rows
    // far apart show that the mark goes to the right terrain number.
    sprites[3].unpacked = {0};
    sprites[50].unpacked = {0};
    writetcs(dir / "terrain.trs", 2, sprites, {});
    // initterrain looks for its sprites under this global path, so it has to be set before the
    // call.
    snprintf(filepath_data, sizeof filepath_data, "%s", dir.path.c_str());
    // With -1 as the highest terrain each number is too large, so putterrain refuses even the
    // valid terrain 2.
    highestterr = -1;
    putterrain(0, 0, 2);  // before the table is counted nothing is stored
    // Now (0, 0) is on the map, so that only the uncounted table can be the reason for refusing
    // the second store.
    worldxsize = worldysize = 1;
    putterrain(0, 0, 2);
    EXPECT_EQ(getterrain(0, 0), 0);
    initterrain();
    // The path is shared by the whole program while the scratch directory belongs to this test, so
    // it is cleared as soon as the sprites are loaded.
    filepath_data[0] = 0;
    // The last of the 227 rows has number 226; the end row isn't counted.
    EXPECT_EQ(highestterr, 226);
    for (int t = 0; t <= 226; t++) {
        // The conditional binds weaker than the two comparisons, so this expects 1 for terrains 3
        // and 50 and 0 for the rest.
        EXPECT_EQ(terrsprisblank[t], t == 3 || t == 50 ? 1 : 0) << t;
        EXPECT_EQ(terrdata[t].smokepts[0], -2);
    }
    // The same store as before now succeeds, which shows that the count was what held it back.
    putterrain(0, 0, 2);
    EXPECT_EQ(getterrain(0, 0), 2);
}

TEST_F(TerrainTest, LookupsByTerrainNumber) {
    // ruin is the terrain a destroyed place turns into: 185 is Town Ruins, 184 House Ruins, 38 Old
    // Castle Ruin, and -1 means none. In these cases the blessable terrains are the ones with a
    // congregation above 0, such as Desert Palace with 5, while Citadel has 0. The last two cases
    // are the numbers just outside the table, which must give the empty answers.
    struct Case {
        int t;
        int blessable, ruin, relics;
    } cases[] = {
        {0, 0, -1, 0},    // Plain: never blessable
        {9, 1, 185, 3},   // City: a settlement with 4 sacrifices; 3 hands
        {23, 0, 38, 0},   // Citadel: no congregation
        {79, 1, 185, 2},  // Port: 3 sacrifices
        {7, 1, 184, 0},   // Hamlet: 1 sacrifice
        {78, 1, 184, 0},  // Coastal Hamlet always gives House Ruins
        {12, 0, -1, 0},   // Mountains
        {160, 1, 38, 0},  // Desert Palace
        {153, 0, -1, 0},  // Gallows: max(0, 3) - 1 - 2
        {85, 1, 185, 3},  // Temple District: 1 + max(2, 2)
        {222, 0, -1, 2},  // Sacred Spring: 0 + 0 + 2
        {-1, 0, -1, 0},  {MAXTERRAIN, 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terrisblessable(c.t), c.blessable) << c.t;
        EXPECT_EQ(ruinshape(c.t), c.ruin) << c.t;
        EXPECT_EQ(terrrelics(c.t), c.relics) << c.t;
    }
}

TEST_F(TerrainTest, LookupsBySquare) {
    addtestplane("Orvande", 10, 10);
    // type is the basic terrain under a special one: Coal Mine (105) counts as Hills (73), Silver
    // Mine (15) as Mountains (12), Maharaja Palace (114) as Jungle (115) and Ancient Forest (4) as
    // Forest (2). The other cases from 2 on are terrains that are their own type.
    struct Case {
        int t;
        int type;
    } cases[] = {{105, 73}, {15, 12}, {114, 115}, {159, 115}, {4, 2}, {2, 2}, {12, 12}, {7, 7}, {0, 0}};
    for (const Case& c : cases) {
        // Written straight into the record, so the look-ups are tested without the checks of
        // putterrain; the values -1 and 300 further down could not be stored through it.
        square[1][1].tnr = static_cast<i16>(c.t);
        EXPECT_EQ(getterraintype(1, 1), c.type) << c.t;
        EXPECT_EQ(getterrspec(1, 1), terrdata[c.t].flags);
        EXPECT_STREQ(getterrname(1, 1), terrdata[c.t].name);
    }
    // A square on the map without terrain gives the same three answers as a square off the map.
    square[1][1].tnr = -1;
    EXPECT_EQ(getterraintype(1, 1), -1);
    EXPECT_STREQ(getterrname(1, 1), "no terrain");
    EXPECT_EQ(getterrspec(1, 1), 0u);
    square[1][1].tnr = 300;  // a corrupt terrain number reads as none
    EXPECT_STREQ(getterrname(1, 1), "no terrain");
    EXPECT_EQ(getterrspec(1, 1), 0u);
    // One square past each edge of the 10 by 10 plane. The element type is deduced from the first
    // pair, which is why only that one is spelled out.
    for (auto [x, y] : {std::pair{-1, 0}, {10, 0}, {0, 10}, {0, -1}}) {
        EXPECT_STREQ(getterrname(x, y), "no terrain");
        EXPECT_EQ(getterraintype(x, y), -1);
        EXPECT_EQ(getterrspec(x, y), 0u);
    }
}

TEST_F(TerrainTest, BadTerrainNameIsLoggedOnlyAtDebugLevelThree) {
    // The message includes the world size, so it is fixed here to make the expected "(1*1)"
    // certain.
    worldxsize = worldysize = 1;
    // dbglevel is global and must be put back for later tests. The checks in between are EXPECTs,
    // which carry on after a failure, so the restoring line at the end is reached.
    i32 saved = dbglevel;
    dbglevel = 2;
    testing::internal::CaptureStdout();
    getterrname(-1, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    dbglevel = 3;
    // Reading the captured text ended the first capture, so the second call needs a new one.
    testing::internal::CaptureStdout();
    getterrname(-1, 0);
    // Searches for the message instead of comparing the whole output, so a prefix or a line end
    // around it doesn't matter.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("bad terrname at -1,0 (1*1)"), std::string::npos);
    dbglevel = saved;
}

}  // namespace
