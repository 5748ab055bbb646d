// Every terrain by number, in the order of the terrain table: X(constant, display name) for terrain
// 0, 1, 2, ... The table checks at compile time that its row n carries entry n's name.
#pragma once

// clang-format off
#define DVH4_TERRAINS(X) \
    X(PLAIN,                      "Plain") /*   0 */                            \
    X(FORTIFIEDHOBURG,            "Fortified Hoburg") /*   1 */                 \
    X(FOREST,                     "Forest") /*   2 */                           \
    X(TEMPLECITY,                 "Temple City") /*   3 */                      \
    X(ANCIENTFOREST,              "Ancient Forest") /*   4 */                   \
    X(FARM,                       "Farm") /*   5 */                             \
    X(FARM2,                      "Farm") /*   6 */                             \
    X(HAMLET,                     "Hamlet") /*   7 */                           \
    X(HAMLET2,                    "Hamlet") /*   8 */                           \
    X(CITY,                       "City") /*   9 */                             \
    X(LAKE,                       "Lake") /*  10 */                             \
    X(LAKE2,                      "Lake") /*  11 */                             \
    X(MOUNTAINS,                  "Mountains") /*  12 */                        \
    X(MAGICLIBRARY,               "Magic Library") /*  13 */                    \
    X(IRONMINE,                   "Iron Mine") /*  14 */                        \
    X(SILVERMINE,                 "Silver Mine") /*  15 */                      \
    X(GRAVEYARD,                  "Graveyard") /*  16 */                        \
    X(TOWN,                       "Town") /*  17 */                             \
    X(VILLAGE,                    "Village") /*  18 */                          \
    X(OLDBATTLEFIELD,             "Old Battlefield") /*  19 */                  \
    X(GUARDTOWER,                 "Guard tower") /*  20 */                      \
    X(GUARDTOWER2,                "Guard tower") /*  21 */                      \
    X(CASTLE,                     "Castle") /*  22 */                           \
    X(CITADEL,                    "Citadel") /*  23 */                          \
    X(DARKCITADEL,                "Dark Citadel") /*  24 */                     \
    X(TEMPLEOFEL,                 "Temple of El") /*  25 */                     \
    X(TOWER,                      "Tower") /*  26 */                            \
    X(SEA,                        "Sea") /*  27 */                              \
    X(HUT,                        "Hut") /*  28 */                              \
    X(TOWEROFTHEELEMENTS,         "Tower of the Elements") /*  29 */            \
    X(BARONSCASTLE,               "Baron's Castle") /*  30 */                   \
    X(TEMPLEOFBAAL,               "Temple of Ba'al") /*  31 */                  \
    X(TROLLPIT,                   "Troll Pit") /*  32 */                        \
    X(GOLDSTREAM,                 "Gold Stream") /*  33 */                      \
    X(GOLDMINE,                   "Gold Mine") /*  34 */                        \
    X(UNUSED35,                   "?") /*  35 */                                \
    X(DEADFOREST,                 "Dead Forest") /*  36 */                      \
    X(SHADOWWOOD,                 "Shadow Wood") /*  37 */                      \
    X(OLDCASTLERUIN,              "Old Castle Ruin") /*  38 */                  \
    X(ANCIENTTEMPLE,              "Ancient Temple") /*  39 */                   \
    X(GEMDEPOSIT,                 "Gem Deposit") /*  40 */                      \
    X(GEMDEPOSIT2,                "Gem Deposit") /*  41 */                      \
    X(GEMDEPOSIT3,                "Gem Deposit") /*  42 */                      \
    X(GEMDEPOSIT4,                "Gem Deposit") /*  43 */                      \
    X(TUNDRA,                     "Tundra") /*  44 */                           \
    X(REDCORALS,                  "Red Corals") /*  45 */                       \
    X(WHITECORALS,                "White Corals") /*  46 */                     \
    X(ROCKGROUND,                 "Rock Ground") /*  47 */                      \
    X(BRIDGE,                     "Bridge") /*  48 */                           \
    X(BRIDGE2,                    "Bridge") /*  49 */                           \
    X(VOID,                       "Void") /*  50 */                             \
    X(CAVEWALL,                   "Cave Wall") /*  51 */                        \
    X(MAGMARIVER,                 "Magma River") /*  52 */                      \
    X(MAGMA,                      "Magma") /*  53 */                            \
    X(FROZENWASTE,                "Frozen Waste") /*  54 */                     \
    X(INFERNALWASTE,              "Infernal Waste") /*  55 */                   \
    X(ASHFIELD,                   "Ash Field") /*  56 */                        \
    X(INFERNALTOWER,              "Infernal Tower") /*  57 */                   \
    X(CITYOFSINNERS,              "City of Sinners") /*  58 */                  \
    X(VILLAGEOFTHEDAMNED,         "Village of the Damned") /*  59 */            \
    X(CITADELOFBELPHEGOR,         "Citadel of Belphegor") /*  60 */             \
    X(CITADELOFSIN,               "Citadel of Sin") /*  61 */                   \
    X(CITADELOFABADDON,           "Citadel of Abaddon") /*  62 */               \
    X(CITADELOFBUER,              "Citadel of Buer") /*  63 */                  \
    X(CITADELOFGERYON,            "Citadel of Geryon") /*  64 */                \
    X(CITADELOFTHEDEAD,           "Citadel of the Dead") /*  65 */              \
    X(HOTSEA,                     "Hot Sea") /*  66 */                          \
    X(RIVER,                      "River") /*  67 */                            \
    X(DEEPSEA,                    "Deep Sea") /*  68 */                         \
    X(SHALLOWSEA,                 "Shallow Sea") /*  69 */                      \
    X(HOBURGVILLAGE,              "Hoburg Village") /*  70 */                   \
    X(IMPASSABLEMOUNTAINS,        "Impassable Mountains") /*  71 */             \
    X(WATCHTOWER,                 "Watch Tower") /*  72 */                      \
    X(HILLS,                      "Hills") /*  73 */                            \
    X(HILLS2,                     "Hills") /*  74 */                            \
    X(FROZENRIVER,                "Frozen River") /*  75 */                     \
    X(SEAOFTHEDEAD,               "Sea of the Dead") /*  76 */                  \
    X(BLACKRIVER,                 "Black River") /*  77 */                      \
    X(COASTALHAMLET,              "Coastal Hamlet") /*  78 */                   \
    X(PORTEAST,                   "Port") /*  79 */                             \
    X(PORTWEST,                   "Port") /*  80 */                             \
    X(PORTSOUTH,                  "Port") /*  81 */                             \
    X(PORTNORTH,                  "Port") /*  82 */                             \
    X(CAPITOLIUM,                 "Capitolium") /*  83 */                       \
    X(SLUMS,                      "Slums") /*  84 */                            \
    X(TEMPLEDISTRICT,             "Temple District") /*  85 */                  \
    X(TRADEDISTRICT,              "Trade District") /*  86 */                   \
    X(HAUNTEDCITY,                "Haunted City") /*  87 */                     \
    X(ACADEMYOFHIGHERMAGIC,       "Academy of Higher Magic") /*  88 */          \
    X(MYSTICALCOLUMN,             "Mystical Column") /*  89 */                  \
    X(STONEHENGE,                 "Stonehenge") /*  90 */                       \
    X(SHIPSTONES,                 "Ship Stones") /*  91 */                      \
    X(TEMPLE,                     "Temple") /*  92 */                           \
    X(TEMPLEPYRAMID,              "Temple Pyramid") /*  93 */                   \
    X(COLOSSUS,                   "Colossus") /*  94 */                         \
    X(CRYSTALGLOBE,               "Crystal Globe") /*  95 */                    \
    X(FERRY,                      "Ferry") /*  96 */                            \
    X(IRONBOG,                    "Iron Bog") /*  97 */                         \
    X(OASIS,                      "Oasis") /*  98 */                            \
    X(PLACEHOLDER,                "??") /*  99 */                               \
    X(LABYRINTH,                  "Labyrinth") /* 100 */                        \
    X(CLOUDCASTLE,                "Cloud Castle") /* 101 */                     \
    X(VOLCANO,                    "Volcano") /* 102 */                          \
    X(CAVE,                       "Cave") /* 103 */                             \
    X(PIT,                        "Pit") /* 104 */                              \
    X(COALMINE,                   "Coal Mine") /* 105 */                        \
    X(BEHOLDERCAVE,               "Beholder Cave") /* 106 */                    \
    X(SWAMP,                      "Swamp") /* 107 */                            \
    X(MOUNTAINLAIR,               "Mountain Lair") /* 108 */                    \
    X(TENTVILLAGE,                "Tent Village") /* 109 */                     \
    X(CRYSTALTOWER,               "Crystal Tower") /* 110 */                    \
    X(PALACEOFTHEMOUNTAINLORD,    "Palace of the Mountain Lord") /* 111 */      \
    X(MOUNTAINSTRONGHOLD,         "Mountain Stronghold") /* 112 */              \
    X(BARBARIANCAMP,              "Barbarian Camp") /* 113 */                   \
    X(MAHARAJAPALACE,             "Maharaja Palace") /* 114 */                  \
    X(JUNGLE,                     "Jungle") /* 115 */                           \
    X(DESTROYEDJUNGLE,            "Destroyed Jungle") /* 116 */                 \
    X(DESERT,                     "Desert") /* 117 */                           \
    X(MONUMENTOFORDER,            "Monument of Order") /* 118 */                \
    X(SAVANNA,                    "Savanna") /* 119 */                          \
    X(RUINEDCITADEL,              "Ruined Citadel") /* 120 */                   \
    X(HUGECAVE,                   "Huge Cave") /* 121 */                        \
    X(IDYLL,                      "Idyll") /* 122 */                            \
    X(MESA,                       "Mesa") /* 123 */                             \
    X(KINGSCASTLE,                "King's Castle") /* 124 */                    \
    X(BRIGANDLAIR,                "Brigand Lair") /* 125 */                     \
    X(DWARVENCITY,                "Dwarven City") /* 126 */                     \
    X(ELVENFOREST,                "Elven Forest") /* 127 */                     \
    X(COLOSSALBASE,               "Colossal Base") /* 128 */                    \
    X(HOBURGMANUFACTURY,          "Hoburg Manufactury") /* 129 */               \
    X(TROLLFOREST,                "Troll Forest") /* 130 */                     \
    X(ANCIENTTROLLFOREST,         "Ancient Troll Forest") /* 131 */             \
    X(FROZENLAKE,                 "Frozen Lake") /* 132 */                      \
    X(FROZENLAKE2,                "Frozen Lake") /* 133 */                      \
    X(CRATER,                     "Crater") /* 134 */                           \
    X(HAUNTEDCAPITOLIUM,          "Haunted Capitolium") /* 135 */               \
    X(HAUNTEDSLUMS,               "Haunted Slums") /* 136 */                    \
    X(HAUNTEDTEMPLEDISTRICT,      "Haunted Temple District") /* 137 */          \
    X(HAUNTEDTRADEDISTRICT,       "Haunted Trade District") /* 138 */           \
    X(FIMBULFORTRESS,             "Fimbul Fortress") /* 139 */                  \
    X(INFERNALCAPITOLIUM,         "Infernal Capitolium") /* 140 */              \
    X(DISTRICTOFSIN,              "District of Sin") /* 141 */                  \
    X(DISTRICTOFBLASPHEMY,        "District of Blasphemy") /* 142 */            \
    X(DISTRICTOFFRAUD,            "District of Fraud") /* 143 */                \
    X(GHOSTFARM,                  "Ghost Farm") /* 144 */                       \
    X(GHOSTHAMLET,                "Ghost Hamlet") /* 145 */                     \
    X(GHOSTHAMLET2,               "Ghost Hamlet") /* 146 */                     \
    X(GHOSTVILLAGE,               "Ghost Village") /* 147 */                    \
    X(GHOSTTOWN,                  "Ghost Town") /* 148 */                       \
    X(CITYOFTHEDEAD,              "City of the Dead") /* 149 */                 \
    X(SHADELAND,                  "Shade Land") /* 150 */                       \
    X(DARKTOWER,                  "Dark Tower") /* 151 */                       \
    X(DARKCITADEL2,               "Dark Citadel") /* 152 */                     \
    X(GALLOWS,                    "Gallows") /* 153 */                          \
    X(OUTPOST,                    "Outpost") /* 154 */                          \
    X(FATAMORGANA,                "Fata Morgana") /* 155 */                     \
    X(CRYSTALPALACE,              "Crystal Palace") /* 156 */                   \
    X(SKULLCAVE,                  "Skull Cave") /* 157 */                       \
    X(LIONTRIBEVILLAGE,           "Lion Tribe Village") /* 158 */               \
    X(LIONSPRITE2,                "(Lion sprite 2)") /* 159 */                  \
    X(DESERTPALACE,               "Desert Palace") /* 160 */                    \
    X(DESERTEDPORT,               "Deserted Port") /* 161 */                    \
    X(DESERTEDPORT2,              "Deserted Port") /* 162 */                    \
    X(DESERTEDPORT3,              "Deserted Port") /* 163 */                    \
    X(DESERTEDPORT4,              "Deserted Port") /* 164 */                    \
    X(PYRAMIDS,                   "Pyramids") /* 165 */                         \
    X(SPHINX,                     "Sphinx") /* 166 */                           \
    X(ZIGGURAT,                   "Ziggurat") /* 167 */                         \
    X(TOWERBRIDGE,                "Tower Bridge") /* 168 */                     \
    X(TOWERBRIDGE2,               "Tower Bridge") /* 169 */                     \
    X(DEEPSEAGEMDEPOSIT,          "Deep Sea Gem Deposit") /* 170 */             \
    X(DEEPSEAGEMDEPOSIT2,         "Deep Sea Gem Deposit") /* 171 */             \
    X(DEEPSEAGEMDEPOSIT3,         "Deep Sea Gem Deposit") /* 172 */             \
    X(DEEPSEAGEMDEPOSIT4,         "Deep Sea Gem Deposit") /* 173 */             \
    X(DEEPEARTHGEMDEPOSIT,        "Deep Earth Gem Deposit") /* 174 */           \
    X(DEEPEARTHGEMDEPOSIT2,       "Deep Earth Gem Deposit") /* 175 */           \
    X(DEEPEARTHGEMDEPOSIT3,       "Deep Earth Gem Deposit") /* 176 */           \
    X(DEEPEARTHGEMDEPOSIT4,       "Deep Earth Gem Deposit") /* 177 */           \
    X(PEARLS,                     "Pearls") /* 178 */                           \
    X(DEEPEARTHGOLDDEPOSIT,       "Deep Earth Gold Deposit") /* 179 */          \
    X(GHOSTCAPITOLIUM,            "Ghost Capitolium") /* 180 */                 \
    X(GHOSTSLUMS,                 "Ghost Slums") /* 181 */                      \
    X(GHOSTTEMPLEDISTRICT,        "Ghost Temple District") /* 182 */            \
    X(GHOSTTRADEDISTRICT,         "Ghost Trade District") /* 183 */             \
    X(HOUSERUINS,                 "House Ruins") /* 184 */                      \
    X(TOWNRUINS,                  "Town Ruins") /* 185 */                       \
    X(DEEPEARTHSILVERDEPOSIT,     "Deep Earth Silver Deposit") /* 186 */        \
    X(DEEPEARTHIRONDEPOSIT,       "Deep Earth Iron Deposit") /* 187 */          \
    X(HYENATRIBEVILLAGE,          "Hyena Tribe Village") /* 188 */              \
    X(CAVERNGROUND,               "Rock Ground") /* 189 */                      \
    X(HOUSERUINS2,                "House Ruins") /* 190 */                      \
    X(HOUSERUINS3,                "House Ruins") /* 191 */                      \
    X(HOUSERUINS4,                "House Ruins") /* 192 */                      \
    X(HOUSERUINS5,                "House Ruins") /* 193 */                      \
    X(CLOUDS,                     "Clouds") /* 194 */                           \
    X(FUNGUSFOREST,               "Fungus Forest") /* 195 */                    \
    X(CRYSTALFOREST,              "Crystal Forest") /* 196 */                   \
    X(FAIRYCIRCLE,                "Fairy Circle") /* 197 */                     \
    X(FLAMES,                     "Flames") /* 198 */                           \
    X(MOTTEANDBAILEY,             "Motte and Bailey") /* 199 */                 \
    X(DESTROYEDGATEWAY,           "Destroyed Gateway") /* 200 */                \
    X(GATEWAYTOINFERNO,           "Gateway to Inferno") /* 201 */               \
    X(GATEWAYTOTHEREALMOFTHEDEAD, "Gateway to the Realm of the Dead") /* 202 */ \
    X(GATEWAYTOORVANDE,           "Gateway to Orvande") /* 203 */               \
    X(GATEWAY,                    "Gateway") /* 204 */                          \
    X(BOTTOMLESSPIT,              "Bottomless Pit") /* 205 */                   \
    X(MARKETVILLAGE,              "Market Village") /* 206 */                   \
    X(CAPITAL,                    "Capital") /* 207 */                          \
    X(CLOUDFOREST,                "Cloud Forest") /* 208 */                     \
    X(GRANITECITADEL,             "Granite Citadel") /* 209 */                  \
    X(GRANITECITADEL2,            "Granite Citadel") /* 210 */                  \
    X(GRANITECITADEL3,            "Granite Citadel") /* 211 */                  \
    X(FIRECITADEL,                "Fire Citadel") /* 212 */                     \
    X(FIRECITADEL2,               "Fire Citadel") /* 213 */                     \
    X(FIRECITADEL3,               "Fire Citadel") /* 214 */                     \
    X(CLOUDCITADEL,               "Cloud Citadel") /* 215 */                    \
    X(CLOUDCITADEL2,              "Cloud Citadel") /* 216 */                    \
    X(CLOUDCITADEL3,              "Cloud Citadel") /* 217 */                    \
    X(CORALCITADEL,               "Coral Citadel") /* 218 */                    \
    X(CORALCITADEL2,              "Coral Citadel") /* 219 */                    \
    X(CORALCITADEL3,              "Coral Citadel") /* 220 */                    \
    X(CORALTOWERS,                "Coral Towers") /* 221 */                     \
    X(SACREDSPRING,               "Sacred Spring") /* 222 */                    \
    X(NEXUS,                      "Nexus") /* 223 */                            \
    X(SHEOLTEMPLE,                "Sheol Temple") /* 224 */                     \
    X(SEALEDCHAMBER,              "Sealed Chamber") /* 225 */                   \
    X(UNSEALEDCHAMBER,            "Unsealed Chamber") /* 226 */

// clang-format on

namespace terrainnumber {
// Keeps only the constant of a row and drops the display name. The list ends each row without a
// separator, so the comma has to come from this macro, and likewise from the one for the names.
// The helper is undefined straight after its use, so it lives for one expansion only.
#define DVH4_TERRAIN_ENUM(id, name) id,
// No entry has an initialiser, so the position in the list alone gives the number: PLAIN is 0,
// FORTIFIEDHOBURG 1, RIVER 67, and UNSEALEDCHAMBER, the last row, 226. COUNT follows the last
// comma and so becomes 227. A row inserted or removed in the middle shifts every later number,
// which is why fillers such as UNUSED35 and PLACEHOLDER keep their places; the numbers in the row
// comments are plain text and do not move along. Constants must be unique even where display names
// repeat, hence FARM and FARM2, both shown as Farm.
enum : int { DVH4_TERRAINS(DVH4_TERRAIN_ENUM) COUNT };
#undef DVH4_TERRAIN_ENUM
// The counterpart for the text: it drops the constant and keeps the string literal. The comma left
// after the last row is allowed in a braced initialiser, so that row needs no special case.
#define DVH4_TERRAIN_NAME(id, name) name,
// Expanded from the same list as the enum, so index and number cannot drift apart: names[67] is
// River because RIVER is 67. Valid indices are 0 to COUNT - 1, that is 0 to 226, with no end
// marker behind them, so a terrain number has to be range-checked before it is used here. The way
// back from name to number is not unique: Hamlet stands at 7 and 8, Port at 79 to 82, and Rock
// Ground at both 47 and 189. Being inline constexpr, the table may sit in a header and can be read
// in compile-time checks.
inline constexpr const char* names[COUNT] = {DVH4_TERRAINS(DVH4_TERRAIN_NAME)};
#undef DVH4_TERRAIN_NAME
}  // namespace terrainnumber

// TERR_PLAIN, TERR_FOREST, ...: the terrain numbers as plain ints.
#define DVH4_TERRAIN_CONST(id, name) inline constexpr int TERR_##id = terrainnumber::id;
// Here each row becomes a whole declaration, so the macro supplies a semicolon instead of a comma
// and the list needs nothing after it. The row SEA, for instance, yields TERR_SEA with the value
// 27. The prefix keeps short words such as SEA, PIT or VOID out of the global scope, where the
// bare constants would clash easily. The values are ints rather than enumerators, so they compare
// directly with terrain numbers read from the map. Code may also test ranges of them: sealook
// takes TERR_PORTEAST to TERR_PORTNORTH, 79 to 82, as one block, so those four rows must stay
// adjacent and in this order.
DVH4_TERRAINS(DVH4_TERRAIN_CONST)
#undef DVH4_TERRAIN_CONST

inline constexpr int NUMTERRAINS = terrainnumber::COUNT;  // rows of the table before its end row
