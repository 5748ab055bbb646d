// The looks of the monster types: read from each row's name, family, movement and ability sets,
// hit points and weapons. The rules go from the particular to the general: objects and named
// creatures first, then the kinds of people, then whatever the ability bits say.
#include "monsterlooks.h"

#include <string>
#include <string_view>

#include "world/weapon.h"
#include "world/battlesize.h"
#include "world/unitbits.h"

namespace {

// Whether name n holds w: a word in capitals starts a word of the name (and a short one of three
// letters or less is a whole word, so that a Rock Troll is no Roc); a word in small letters may
// stand anywhere ("ess" finds the Princess and the Sorceress).
bool has(std::string_view n, std::string_view w) {
    // The case of the first letter picks the rule for the whole search. The comparison minds case,
    // so Bow is not found inside Longbow or Crossbow, and callers need not order their tests to
    // guard against that.
    bool capital = !w.empty() && w[0] >= 'A' && w[0] <= 'Z';
    for (size_t at = n.find(w); at != std::string_view::npos; at = n.find(w, at + 1)) {
        if (!capital) return true;
        // A capital word may follow the start of the name, a space, a hyphen or an apostrophe.
        // Other marks do not count as a break, so a new kind of separator in the names has to be
        // added both here and in the test for the end of the word.
        bool start = at == 0 || n[at - 1] == ' ' || n[at - 1] == '-' || n[at - 1] == '\'';
        size_t end = at + w.size();
        bool whole = end == n.size() || n[end] == ' ' || n[end] == '\'' || n[end] == '-';
        // Four letters or more match as a prefix, so Dwar finds Dwarf and Dwarven alike. A hit
        // that fails does not end the search: for Ant in "Antler Ant" the hit at 0 is followed by
        // an l and is passed over, then the one at 7 ends the name and counts.
        if (start && (w.size() > 3 || whole)) return true;
    }
    return false;
}
bool anyof(std::string_view n, std::initializer_list<std::string_view> ws) {
    // The order of the words does not matter here, unlike in pick, and an empty list gives false.
    for (std::string_view w : ws)
        if (has(n, w)) return true;
    return false;
}

// The colour of the first row whose word the name holds, else otherwise.
rgba pick(std::string_view n, std::initializer_list<std::pair<std::string_view, rgba>> rows, rgba otherwise) {
    // Row order is the priority. A name that holds the words of two rows takes the colour of the
    // upper one, so a narrow word belongs above a broad one.
    for (const auto& row : rows)
        if (has(n, row.first)) return row.second;
    return otherwise;
}

// The sizes of these two tables are repeated as bare moduli where they are indexed, so a new entry
// needs those places changed too. Some entries are also picked by index: skin 2 for the jungle
// peoples and some gods, skins 0 and 3 for the hoburgs.
constexpr rgba skintones[4] = {hex(0xe8bd96), hex(0xd0a078), hex(0x9a6a44), hex(0xf2d4b4)};
// person draws from all five, while dwarf beards and the hair of bareheaded casters take a
// remainder by 4 and so leave out the last one.
constexpr rgba hairs[5] = {hex(0x4a2f1a), hex(0x24180e), hex(0xb08850), hex(0x8a3a1a), hex(0x8a8a88)};

// Colour words in a name, first match: main, second and trim colours.
bool namecolours(std::string_view n, rgba* main, rgba* second, rgba* magic) {
    struct cw {
        std::string_view word;
        std::uint32_t m, s, g;
    };
    // The upper row wins when a name holds two of these words: "Black Serpent" takes 0x1c1a20 from
    // Black, not the green of Serpent. Stems such as Necro, Alchem and Enchant rely on the prefix
    // rule of has, while Ice, Sea, Air, Sky, Sun and Red have three letters and must be whole
    // words.
    static constexpr cw table[] = {
        {"Fire", 0xb83a1a, 0xe8a030, 0xff8020},     {"Flame", 0xc0401a, 0xe8a030, 0xff8020},
        {"Pyro", 0xb83a1a, 0xe8a030, 0xff8020},     {"Furnace", 0x8a3418, 0xd07020, 0xff8020},
        {"Magma", 0x6a2a18, 0xd05018, 0xff6010},    {"Rhuax", 0x6a2a18, 0xd05018, 0xff6010},
        {"Ice", 0xa8d0e8, 0xe8f4ff, 0x9fe8ff},      {"Frost", 0x90b8d8, 0xe8f4ff, 0x9fe8ff},
        {"Rime", 0x80a8c8, 0xdceef8, 0x9fe8ff},     {"Winter", 0xa8c8e0, 0xffffff, 0x9fe8ff},
        {"Snow", 0xdce8f0, 0xffffff, 0x9fe8ff},     {"Sea", 0x2a6a8a, 0x60b0b0, 0x60e0ff},
        {"Water", 0x2a5a9a, 0x60a0d0, 0x60c0ff},    {"Wave", 0x2a6a9a, 0x70c0d0, 0x60e0ff},
        {"Lake", 0x3a7aa0, 0x80c0c0, 0x60e0ff},     {"Apsu", 0x2a5a9a, 0x60a0d0, 0x60c0ff},
        {"Storm", 0x505a78, 0xc8d0e0, 0xfff080},    {"Thunder", 0x404a70, 0xe8d040, 0xfff080},
        {"Sky", 0x4a80c0, 0xf0f0f0, 0xa0d8ff},      {"Cloud", 0xb8c8d8, 0xffffff, 0xe0f0ff},
        {"Air", 0xa8c0d8, 0xf0f8ff, 0xe0f0ff},      {"Earth", 0x6a5438, 0xa08858, 0xa0ff60},
        {"Mountain", 0x6a6458, 0xa09a88, 0xa0ff60}, {"Granite", 0x787068, 0xa8a098, 0xa0ff60},
        {"Stone", 0x807868, 0xa8a090, 0xa0ff60},    {"Death", 0x2a2430, 0x8a8a9a, 0x80ff90},
        {"Dead", 0x3a3440, 0x9a9aa8, 0x80ff90},     {"Dark", 0x241c30, 0x5a4a70, 0xb060ff},
        {"Shadow", 0x201c28, 0x4a4458, 0xa080ff},   {"Black", 0x1c1a20, 0x4a4048, 0xc040ff},
        {"Night", 0x1c2040, 0x4a5088, 0x90a0ff},    {"Moon", 0x5a6890, 0xd0d8f0, 0xd0e0ff},
        {"Sun", 0xd8a020, 0xf8e8a0, 0xfff0a0},      {"Solaris", 0xd8a020, 0xf8e8a0, 0xfff0a0},
        {"Golden", 0xc89a28, 0xf0d878, 0xfff0a0},   {"Gold", 0xc89a28, 0xf0d878, 0xfff0a0},
        {"Silver", 0xa8b0b8, 0xe8ecf0, 0xe0f0ff},   {"Iron", 0x585e66, 0x8a9098, 0xff9040},
        {"Blood", 0x7a1418, 0xb02a2a, 0xff3030},    {"Scarlet", 0xa01820, 0xe05040, 0xff5050},
        {"Bloody", 0x7a1418, 0xb02a2a, 0xff3030},   {"Red", 0xa82a20, 0xe06040, 0xff6040},
        {"Green", 0x3a7a30, 0x90c060, 0x80ff80},    {"Jade", 0x2a8a60, 0x90d0a0, 0x80ffc0},
        {"Emerald", 0x1a8a4a, 0x70d090, 0x60ff90},  {"Crystal", 0x90c8d8, 0xe0f4ff, 0xc0f0ff},
        {"Diamond", 0xc8e0f0, 0xffffff, 0xe0f8ff},  {"Garnet", 0x8a1830, 0xd04060, 0xff4070},
        {"Ruby", 0xa01828, 0xe03048, 0xff3050},     {"Sapphire", 0x1a3a9a, 0x4a70d0, 0x6090ff},
        {"Onyx", 0x202024, 0x505058, 0xc0c0ff},     {"White", 0xe8e8e0, 0xc8a040, 0xffffe0},
        {"Rain", 0x3a6aa0, 0x70b0d0, 0x80d0ff},     {"Pale", 0xd8d4cc, 0xa8a49c, 0xd0e0ff},
        {"Enchant", 0x5a3a9a, 0xc0a0e0, 0xc090ff},  {"Illusion", 0x7a4aa8, 0xd0b0f0, 0xc890ff},
        {"Astrolog", 0x1c2858, 0xd8c060, 0xfff0a0}, {"Alchem", 0x6a4a2a, 0xc0a040, 0x80ff80},
        {"Animist", 0x5a6a2a, 0xa0a050, 0xa0ff60},  {"Druid", 0x3a6a2a, 0xe0e0d0, 0xa0ff60},
        {"Witch", 0x2a2a1a, 0x5a5a30, 0x90ff60},    {"Necro", 0x1c1a22, 0x5a5060, 0x80ff90},
        {"Nekro", 0x1c1a22, 0x5a5060, 0x80ff90},    {"Serpent", 0x3a6a2a, 0xc8b048, 0x80ff60},
    };
    for (const cw& c : table)
        if (has(n, c.word)) {
            *main = hex(c.m), *second = hex(c.s), *magic = hex(c.g);
            return true;
        }
    // The three outputs are left untouched when no word is found, so the result has to be kept
    // beside them. The kinds of look get it as id.coloured and test it before they use the main
    // colour.
    return false;
}

// The weapon a type is drawn with: its first ranged weapon, else its first melee weapon, named
// by the weapon table. *caster is set when it casts spells.
wpn weaponof(const monsrc& r, bool* caster) {
    *caster = false;
    // Both slots are filled in one pass and the choice between them is made at the end, because a
    // ranged weapon may stand later in the attack list than a melee one.
    wpn melee = wpn::none, ranged = wpn::none;
    for (const monattack& a : r.att) {
        // A kind of zero or less ends the list, so entries behind it are not looked at.
        if (a.kind <= 0) break;
        // A spell marks the type as a caster but gives it no weapon to hold. The loop goes on,
        // because a later attack may still name a real one.
        if (weapontypeisspell(static_cast<i32>(a.kind))) {
            *caster = true;
            continue;
        }
        // The index comes from the row's data and is checked before it is used on the weapon
        // table. An attack with an index outside the table is passed over, and the attacks after
        // it still count.
        if (a.weapon < 0 || a.weapon >= maxweapons) continue;
        std::string_view w = weapon[static_cast<size_t>(a.weapon)].name;
        wpn k = wpn::none;
        // The first test that fits names the weapon, so the narrow ones stand first: a "Two-Handed
        // Sword" holds both Two-Hand and Sword and becomes a greatsword because that test is
        // higher. A name that fits none of them leaves k at none.
        if (anyof(w, {"Longbow", "Giant Arrow"}))
            k = wpn::longbow;
        else if (anyof(w, {"Crossbow", "Arbalest"}))
            k = wpn::crossbow;
        else if (has(w, "Bow"))
            k = wpn::bow;
        else if (has(w, "Sling"))
            k = wpn::sling;
        else if (has(w, "Javelin"))
            k = wpn::javelin;
        else if (anyof(w, {"Throw Rock", "Boulder"}))
            k = wpn::rock;
        else if (anyof(w, {"Greatsword", "Zweih", "Two-Hand"}))
            k = wpn::greatsword;
        else if (anyof(w, {"Sword", "Blade", "Katana", "Sabre", "Scimitar"}))
            k = wpn::sword;
        else if (has(w, "Pike"))
            k = wpn::pike;
        else if (has(w, "Halberd"))
            k = wpn::halberd;
        else if (has(w, "Trident"))
            k = wpn::trident;
        else if (has(w, "Lance"))
            k = wpn::lance;
        else if (anyof(w, {"Spear", "Yari", "Naginata"}))
            k = wpn::spear;
        else if (has(w, "Axe"))
            k = wpn::axe;
        else if (has(w, "Hammer"))
            k = wpn::hammer;
        else if (anyof(w, {"Mace", "Morningstar"}))
            k = wpn::mace;
        else if (has(w, "Club"))
            k = wpn::club;
        else if (has(w, "Flail"))
            k = wpn::flail;
        else if (has(w, "Staff"))
            k = wpn::staff;
        else if (anyof(w, {"Dagger", "Kryss", "Knife", "Athame"}))
            k = wpn::dagger;
        else if (has(w, "Scythe"))
            k = wpn::scythe;
        else if (has(w, "Sickle"))
            k = wpn::sickle;
        else if (has(w, "Whip"))
            k = wpn::whip;
        else if (has(w, "Torch"))
            k = wpn::torch;
        else if (has(w, "Pitchfork"))
            k = wpn::pitchfork;
        else if (anyof(w, {"Claw", "Talon"}))
            k = wpn::claws;
        // A slot is taken by the first attack whose name was recognised, since k may still be none
        // and then leaves the slot open. With a melee Fist, a melee Short Sword and a ranged
        // Javelin, the fist fills nothing, the sword fills melee, the javelin fills ranged, and
        // the javelin is returned.
        if (weapontypeisranged(static_cast<i32>(a.kind))) {
            if (ranged == wpn::none) ranged = k;
        } else if (melee == wpn::none) {
            melee = k;
        }
    }
    // When neither slot was filled this gives none. lookof then puts a staff in a caster's hand,
    // and several of the kinds fill in claws, a club or an axe for the others.
    return ranged != wpn::none ? ranged : melee;
}

// Compares whole names exactly and returns the first row that fits, so of several rows sharing a
// name the one with the lowest place in the tables is meant. The pointer leads into the table
// itself and nothing has to be freed.
const monsrc* findname(std::string_view name) {
    for (std::span<const monsrc> fam : monsterrows)
        for (const monsrc& r : fam)
            if (name == r.name) return &r;
    return nullptr;
}

// The creature an illusion copies, or nullptr: "Wolf Illusion" and "Phantasmal Wolf" copy a wolf.
const monsrc* illusionbase(std::string_view n, bool* phantasm) {
    // The suffix is 9 characters long with its space and the prefix is 11 with its space. "Wolf
    // Illusion" has 13 characters, so the first 4 are kept. A name that is nothing but the suffix
    // fails the length test, and *phantasm is written only when one of the two forms fits.
    std::string base;
    if (n.size() > 9 && n.substr(n.size() - 9) == " Illusion")
        base = n.substr(0, n.size() - 9), *phantasm = false;
    else if (n.substr(0, 11) == "Phantasmal ")
        base = n.substr(11), *phantasm = true;
    else
        return nullptr;
    // kinds that no single row is named after stand for a typical member
    static constexpr std::pair<std::string_view, std::string_view> standin[] = {
        {"Fiend", "Fiend of Darkness"},
        {"Demon", "Lesser Demon"},
        {"Insect", "Scorpion"},
        {"Bug", "Beetle"},
        {"Ant", "Fire Ant"},
        {"Cat", "Black Cat Familiar"},
        {"Monster", "Monster Toad"},
        {"Horror", "Horror Mantis"},
        {"Great Horror", "Gore Tide Horror"},
        {"Drake", "Frost Drake"},
        {"Giant", "Hill Giant"},
        {"Zweihander", "Zweihander"},
    };
    for (const auto& [k, v] : standin)
        if (base == k) base = v;
    // Gives nullptr when no row has that name. The callers then treat the illusion as an ordinary
    // type, judged by its own name, hit points and abilities.
    return findname(base);
}

// Builds the starting figure that the kinds of look then paint over. All variation comes from the
// type's number, not from a random source, so a type gets the same skin and hair in each run.
look person(const monsrc& r, int fam) {
    look L;
    // Unsigned arithmetic wraps at 32 bits, which is wanted here: it scatters neighbouring
    // numbers. Number 1 gives 2654435778, shifted right by 7 that is 20737779, whose remainder by
    // 4 is 3, so skin 3. Shifted by 3 more it is 2592222, whose remainder by 5 is 2, so hair 2.
    L.seed = static_cast<std::uint32_t>(r.nr) * 2654435761u + 17;
    std::uint32_t h = L.seed >> 7;
    L.skin = skintones[h % 4];
    if (fam == 14 && r.nr >= 978) L.skin = skintones[2];  // the jungle peoples
    // The shift by 3 takes the hair from other bits than the skin, so the two do not change in
    // step.
    L.hatcol = hairs[(h >> 3) % 5];
    // The main and second colours are defaults, which lookof replaces when the name holds a colour
    // word. The trim is left empty, and a colour word does not fill it.
    L.main = hex(0x5a6a8a);
    L.second = hex(0x8a3a2a);
    L.trim = rgba{};
    L.headwear = hat::hair;
    return L;
}

// Dresses a fighter from the row's armour value, shield abilities and name. L.weapon must already
// be set, because the last steps take shield and armour away to suit the weapon. Riders, hoburgs,
// the pale ones and warriorlook call it first and paint their own colours and exceptions over the
// result.
void soldierlook(look& L, std::string_view n, const monsrc& r) {
    // Squeezes the armour value into four grades: 0 stays 0, 1 stays 1, 2 and 3 become 2, and 4 or
    // more becomes 3. The headwear below follows the grade, with a cap for grade 0.
    L.armour = r.armor >= 4 ? 3 : r.armor >= 2 ? 2 : r.armor >= 1 ? 1 : 0;
    L.headwear = L.armour >= 3 ? hat::greathelm : L.armour >= 1 ? hat::helm : hat::cap;
    // A name can lift the armour but not lower it. A Heavy type whose armour value is only 2 is
    // still drawn at grade 3 with a great helm.
    if (anyof(n, {"Heavy", "Guard", "Knight", "Templar", "Paladin", "Crusader", "Praetorian", "Defender", "Legion"}))
        L.armour = std::max(L.armour, 3), L.headwear = hat::greathelm;
    if (anyof(n, {"Captain", "Commander", "Centurion", "Lord", "Hero", "Chief", "General"})) L.cape = true;
    // The abilities decide before the name does. Without either bit, a "Praetorian Guard" passes
    // the outer list by Guard and then gets the large shield by Praetorian, while a plain
    // Swordsman gets the small one.
    if (r.res & RES_LARGESHIELD)
        L.shield = 2;
    else if (r.res & RES_SHIELD)
        L.shield = 1;
    else if (anyof(n, {"Infantry", "Guard", "Defender", "Hastatus", "Princeps", "Triarius", "Templar", "Paladin",
                       "Crusader", "Swordsman", "Soldier", "Warrior", "Knight", "Legion"}))
        L.shield = anyof(n, {"Hastatus", "Princeps", "Triarius", "Praetorian", "Tower"}) ? 2 : 1;
    // Has to follow the choice of shield, since it overrules even the shield abilities: these
    // weapons need both hands. The lance, the staff and the javelin are not listed and leave the
    // shield as it is.
    if (L.weapon == wpn::pike || L.weapon == wpn::halberd || L.weapon == wpn::greatsword || L.weapon == wpn::bow ||
        L.weapon == wpn::longbow || L.weapon == wpn::crossbow || L.weapon == wpn::sling)
        L.shield = 0;
    // Runs after the name has had its say, so an archer of the Guard drops from grade 3 back to 1.
    // The headwear picked above stays, and the crossbow is not held to light armour.
    if (L.weapon == wpn::bow || L.weapon == wpn::longbow || L.weapon == wpn::sling) L.armour = std::min(L.armour, 1);
}

// Puts the figure in a robe and strips armour and shield, undoing what soldierlook may have set. A
// caller that wants armour over the robe, such as the Arch types in divinelook, has to set it
// after this call.
void robed(look& L, rgba col, hat h) {
    L.robe = true;
    L.main = col;
    // The hat takes the colour of the robe, but for bare hair the field is the hair colour and is
    // kept. Callers that want another hat or hair colour must set it afterwards.
    L.hatcol = h == hat::hair ? L.hatcol : col;
    L.headwear = h;
    L.armour = 0;
    L.shield = 0;
}

// Gives the common demon shape, from which demonkindlook then adds and takes away. It sets bare
// skin and no headwear, so crowns, armour and clothing have to come after it.
void demonlook(look& L, rgba skin) {
    L.skin = skin, L.skinmat = mat::skin;
    L.horns = true, L.tail = true, L.glowingeyes = true, L.pointyears = true;
    L.magic = hex(0xffb030);
    L.headwear = hat::none;
    L.bare = true;
    L.main = scale(skin, 0.55f);
    // Claws stand in only for an empty hand. demonkindlook later reads them as the sign that
    // nothing better was known, and hands the oni a club instead.
    L.weapon = L.weapon == wpn::none ? wpn::claws : L.weapon;
}

// Turns the figure into bones without touching weapon, armour or shield. It takes away headwear,
// robe and cape, so callers that want a crown, a cloak or a mage's robe must set them after the
// call.
void skeletonlook(look& L) {
    L.skeletal = true, L.head = headkind::skull, L.headwear = hat::none, L.skin = hex(0xe6dcc2), L.skinmat = mat::bone;
    L.robe = false, L.cape = false;
    L.glowingeyes = true, L.magic = hex(0x80ffa0);
}

// Makes a floating, hooded shade whose robe, hood, skin and glow all derive from one colour.
// Armour and shield are cleared, and the caller gives a ghostly warrior his helmet and armour back
// afterwards.
void ghostlook(look& L, rgba col) {
    L.ghostly = true, L.robe = true, L.floating = true;
    L.headwear = hat::hood, L.hatcol = scale(col, 0.8f), L.main = col, L.skin = mix(col, pal::white, 0.4f);
    L.head = headkind::skull, L.glowingeyes = true, L.magic = col;
    L.shield = 0, L.armour = 0;
}

// Switches the body to four legs and sets the coat. Since it empties the second colour, a caller
// that needs one for wings or a shell must assign it after this call, as the turtle and the winged
// lions do.
void beastlook(look& L, beast b, rgba col, mat m = mat::fur) {
    L.body = plan::quadruped, L.animal = b, L.skin = col, L.skinmat = m;
    L.second = rgba{};  // manes and crests in a darker shade of the coat
}

// Clothes a humanoid figure in the stuff of its element. Magma and earth both fall through to
// stone, and air and storm share one material. It resets the headwear, so the crown or helm of the
// lord is put on after the call.
void elementlord(look& L, element e, rgba col, rgba magic) {
    L.skin = col;
    L.skinmat = e == element::fire                         ? mat::fire
                : e == element::water                      ? mat::water
                : e == element::ice                        ? mat::ice
                : e == element::air || e == element::storm ? mat::air
                                                           : mat::stone;
    L.main = col, L.bodymat = L.skinmat, L.bare = true, L.headwear = hat::none, L.glowingeyes = true, L.magic = magic;
    if (e == element::fire) L.head = headkind::flame;
    // Assigns both ways, so a robe set earlier is also taken off for fire, magma, earth and ice.
    L.robe = e == element::air || e == element::water || e == element::storm;
}

}  // namespace

// Finds a row by its number, or gives nullptr when no family covers it. dragonlook leans on that
// nullptr to stop when it walks back past the start of the tables.
const monsrc* monsterrow(int nr) {
    // The row is found by subtraction and not by search, so the numbers in a family must rise by
    // one without gaps. In a family that runs from 100 to 149, number 120 is at index 20. The test
    // for an empty family has to come first, as front and back need at least one row.
    for (std::span<const monsrc> fam : monsterrows)
        if (!fam.empty() && nr >= fam.front().nr && nr <= fam.back().nr)
            return &fam[static_cast<size_t>(nr - fam.front().nr)];
    return nullptr;
}

// Gives the index of the family in monfamilies, or -1 when the number lies in none. The range is
// half open: a family with first 100 and count 50 holds 100 to 149. The kinds compare this index
// with bare numbers, so the order of monfamilies matters to them.
int familyof(int nr) {
    for (size_t i = 0; i < monfamilies.size(); i++)
        if (nr >= monfamilies[i].first && nr < monfamilies[i].first + monfamilies[i].count) return static_cast<int>(i);
    return -1;
}

// Gives a size from 1 to 3. The size bits win over everything, then the giant bit, and only then
// does an illusion take the size of the creature it copies. Hit points are the last resort.
int creatureclass(const monsrc& r) {
    if (r.res & RES_SIZE1) return 1;
    if (r.res & RES_SIZE2) return 2;
    if (r.mt & MT_GIANT) return 3;
    bool phantasm;
    // The illusion's own hit points are not asked here, because they would say nothing about the
    // size of what it shows. The recursion goes to the copied row, and the phantasm flag is not
    // needed.
    if (const monsrc* b = illusionbase(r.name, &phantasm)) return creatureclass(*b);
    // Between 100 and 199 hit points the humanoid bit decides: at 120 a humanoid is size 2 and a
    // beast size 3. From 200 on both are size 3, and below 30 both are size 1.
    if (r.hp >= 200 || (r.hp >= 100 && !(r.res & RES_HUMANOID))) return 3;
    if (r.hp >= 30) return 2;
    return 1;
}

namespace {

// What every kind reads of a type: its row and name, its family and what its row says.
struct who {
    // A reference to the caller's row, so a who must not outlive the call to lookof that builds
    // it.
    const monsrc& r;
    std::string_view n;
    int fam;
    bool caster;      // it casts spells
    bool coloured;    // its name holds a colour word: cm, cs, cg
    rgba cm, cs, cg;  // main, second and magic colours of that word
    bool undead, demon, animal, lifeless, ethereal, female, flying, floating;
};

// The kinds of look, each of which draws a type when its name or abilities fit, else returns false.
// Objects and things that are not creatures: gates, engines, mirrors, totems, plants.
bool objectlook(look& L, const who& id) {
    const std::string_view n = id.n;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    const rgba cg = id.cg;
    // The first matching test wins and returns at once, so a name holding several of the words
    // below is drawn by the uppermost. These tests come before those of people and beasts, which
    // lets odd names be caught here.
    if (has(n, "Gate")) {
        L.body = plan::gate, L.variant = has(n, "Iron") ? 1 : has(n, "Enchanted") ? 2 : 0;
        return true;
    }
    if (anyof(n, {"Ballista", "Catapult", "Trebuchet"})) {
        L.body = plan::engine, L.variant = has(n, "Catapult") ? 1 : has(n, "Trebuchet") ? 2 : 0;
        // The engine is tinted first and the dwarven colours are laid over it, so a dwarven engine
        // keeps its bronze trim even when its name also holds a colour word. The glow of the
        // colour word stays.
        if (coloured) L.trim = cm, L.magic = cg;
        if (has(n, "Dwarven")) L.main = hex(0x6a4a2a), L.trim = pal::bronze;
        return true;
    }
    // "Mirror Image" is left out because it is a figure and not a looking glass. It is drawn in
    // undeadlook.
    if (has(n, "Mirror") && !has(n, "Mirror Image")) {
        L.body = plan::mirror;
        L.trim = pick(n, {{"Silver", hex(0xc8ccd4)}, {"Golden", pal::gold}, {"Smoking", hex(0x2a2a2e)}}, pal::bronze);
        L.magic = pick(n, {{"Smoking", hex(0x3a3a48)}, {"Dread", hex(0x805060)}}, hex(0xb8d8f0));
        // This loop has no break, so of two words in one name the later row sets the variant, the
        // reverse of pick. A mirror with none of the words keeps the variant it came with.
        const std::pair<std::string_view, int> kinds[] = {{"Soldier", 1},   {"Animal", 2},      {"Dread", 3},
                                                          {"Confusion", 4}, {"Many Colors", 5}, {"Unearthly", 6},
                                                          {"Swarm", 7},     {"Monster", 8}};
        for (const auto& [w, v] : kinds)
            if (has(n, w)) L.variant = v;
        return true;
    }
    if (has(n, "Totem")) {
        L.body = plan::totem, L.variant = 0, L.main = pal::wood, L.bodymat = mat::wood;
        L.second =
            pick(n, {{"Thunder", hex(0x3a6ab0)}, {"Beast", hex(0x6a8a30)}, {"Maladies", hex(0x6a8a20)}}, pal::red);
        L.trim = has(n, "Warrior") ? hex(0xd0a030) : hex(0xe8e0d0);
        // The colour word of the name gives the glow, and an alpha of zero in cg stands for no
        // such word. A "Thunder Totem" glows 0xfff080, while a totem without a colour word gets
        // 0xffd060.
        L.magic = cg.a > 0 ? cg : hex(0xffd060);
        return true;
    }
    // The comma operator runs the assignments from left to right and the function returns the last
    // operand, true. The same form is used throughout the kinds of look, so true must stay at the
    // end.
    if (has(n, "Effigy")) return L.body = plan::totem, L.variant = 1, L.magic = hex(0xff9030), true;
    if (has(n, "Monument")) {
        L.body = plan::totem, L.variant = has(n, "Unfinished") ? 4 : 2,
        L.main = has(n, "Hades") ? hex(0x4a4650) : pal::stone;
        L.bodymat = mat::stone, L.magic = hex(0x90ffb0);
        return true;
    }
    // A Sentinel shares variant 2 with the finished monument, while a Pillar has variant 3 of its
    // own. Depths changes both the stone and the glow.
    if (anyof(n, {"Pillar", "Sentinel"})) {
        L.body = plan::totem, L.variant = has(n, "Pillar") ? 3 : 2, L.bodymat = mat::stone;
        L.main = has(n, "Depths") ? hex(0x3a5a5a) : hex(0x9a948a),
        L.magic = has(n, "Depths") ? hex(0x60ffd0) : hex(0xffe080);
        return true;
    }
    // The whole name is compared, because Crystal as a word also begins the names of golems and
    // other things that have their own look further on.
    if (n == "Crystal") return L.body = plan::crystal, L.skin = hex(0xb0e0f0), L.magic = hex(0xe0f8ff), true;
    if (has(n, "Dancing Sword")) return L.body = plan::weaponthing, L.variant = 0, true;
    if (has(n, "Living Bow")) return L.body = plan::weaponthing, L.variant = 1, true;
    if (has(n, "Wheel")) {
        L.body = plan::wheel;
        if (has(n, "Storm"))
            L.skin = hex(0x8a8478), L.second = hex(0xc8d8f0), L.skinmat = mat::air;
        else
            L.skin = hex(0xb0e0f8), L.second = hex(0xf07818), L.skinmat = mat::fire;
        return true;
    }
    if (has(n, "Ophan"))
        return L.body = plan::wheel, L.skin = pal::gold, L.second = hex(0xfff0c0), L.skinmat = mat::air, true;
    if (has(n, "God Vessel")) return L.body = plan::vessel, L.main = pal::gold, L.magic = hex(0xfff0a0), true;
    if (has(n, "Venus Trap")) return L.body = plan::flytrap, L.skin = hex(0x5a9a3a), true;
    // "Blue Giant" is a mushroom in spite of its name. It must be caught here by its full name,
    // before peopleslook sees the word Giant, and the Blue row below gives it its colour.
    if (anyof(n, {"Fungus", "Mushroom"}) || n == "Blue Giant") {
        L.body = plan::mushroom;
        L.skin = pick(n,
                      {{"Death", hex(0x9aa088)},
                       {"Blood", hex(0xa01c20)},
                       {"Devil", hex(0x7a1a4a)},
                       {"Snow", hex(0xe0ecf4)},
                       {"Blue", hex(0x3a5ab8)}},
                      hex(0xb04828));
        L.spots = !has(n, "Death");
        L.glowingeyes = has(n, "Blue") || has(n, "Devil"), L.magic = hex(0xffe060);
        return true;
    }
    // Lays down bark and leaf colours for all three plant shapes before any of them is chosen,
    // replacing what a colour word may have set and clearing the glow. The branches below then
    // change single colours, so this must stay above them.
    if (anyof(n, {"Tree", "Heart of the Forest", "Ent", "Forest Shepherd", "Woodman", "Ivy King", "Rootmonster",
                  "Creeping Doom"}))
        L.main = pal::wood, L.second = hex(0x4e8a34), L.trim = rgba{}, L.magic = rgba{};
    if (anyof(n, {"Tree", "Heart of the Forest"})) {
        L.body = plan::tree, L.variant = 0;
        // The three words are tested one after the other and may add up. Where two of them set the
        // same colour, the later line wins.
        if (has(n, "Shadow"))
            L.main = hex(0x2a2230), L.second = hex(0x3a2a50), L.glowingeyes = true, L.magic = hex(0xb080ff);
        if (has(n, "Crows")) L.skinmat = mat::bone, L.trim = hex(0x202024), L.main = hex(0x4a3a30);
        if (has(n, "Heart")) L.magic = hex(0xa0ff80), L.second = hex(0x3a8a30);
        return true;
    }
    // Ent has three letters and so must be a whole word. The test therefore does not catch words
    // that only begin that way.
    if (anyof(n, {"Ent", "Forest Shepherd", "Woodman"}) && !has(n, "Enchant")) {
        L.body = plan::tree, L.variant = 1;
        if (has(n, "Woodman")) L.second = hex(0x6a9a3a);
        return true;
    }
    if (anyof(n, {"Ivy King", "Rootmonster", "Creeping Doom"})) {
        L.body = plan::tree, L.variant = 2;
        L.second = has(n, "Doom") ? hex(0x3a4a20) : hex(0x3a7a2a);
        L.magic = has(n, "Ivy") ? hex(0xc0ff60) : rgba{};
        return true;
    }
    // Mind turns the slime violet and gives it glowing eyes. The magic colour is set for both
    // sorts.
    if (anyof(n, {"Slime", "Mold"}))
        return L.body = plan::blob, L.skin = has(n, "Mind") ? hex(0xb060c0) : hex(0x6a9a2a),
               L.glowingeyes = has(n, "Mind"), L.magic = hex(0xffe0ff), true;
    if (has(n, "Gelatinous Cube")) return L.body = plan::blob, L.variant = 1, L.skin = hex(0x70c8a0), true;
    if (n == "Will o'the Wisp") return L.body = plan::wisp, L.magic = hex(0xa0ffd0), true;
    if (has(n, "Beholder") || has(n, "Eye Tyrant"))
        return L.body = plan::eye, L.variant = 1, L.skin = has(n, "Elder") ? hex(0x6a4a7a) : hex(0x8a5a6a),
               L.skinmat = mat::skin, true;
    if (has(n, "Floating Eye"))
        return L.body = plan::eye, L.variant = 0, L.skin = hex(0xc8a0b0), L.magic = hex(0x8040c0), true;
    return false;
}

// Elementals, their lords and their kin.
bool elementallook(look& L, const who& id) {
    const std::string_view n = id.n;
    const rgba cg = id.cg;
    struct elemname {
        std::string_view word;
        element e;
    };
    // These names lead to a body made wholly of the element, so only the body and the element are
    // set and the colours stay as lookof left them. The first row that fits wins.
    static constexpr elemname raw[] = {{"Fire Elemental", element::fire},       {"Lesser Fire", element::fire},
                                       {"Flame Spirit", element::fire},         {"Child of Catharsis", element::fire},
                                       {"Child of Pyriphlogos", element::fire}, {"Child of Rhuax", element::magma},
                                       {"Magma Child", element::magma},         {"Air Elemental", element::air},
                                       {"Cloud Elemental", element::air},       {"Child of Aella", element::air},
                                       {"Child of Nephele", element::air},      {"Child of Thuella", element::storm},
                                       {"Water Elemental", element::water},     {"Lesser Water", element::water},
                                       {"Child of Thalassa", element::water},   {"Child of Limne", element::water},
                                       {"Child of Bathusma", element::water},   {"Earth Elemental", element::earth},
                                       {"Lesser Earth", element::earth},        {"Child of Oreigenes", element::earth},
                                       {"Child of Barathrus", element::earth},  {"Child of Pedoseion", element::earth},
                                       {"Earth Gnome", element::earth}};
    for (const elemname& e : raw)
        if (has(n, e.word)) return L.body = plan::elemental, L.elem = e.e, true;
    // Writes *e only when it returns true. Of the sky words Thunder alone gives storm, while
    // Storms and Clouds give air. Earth is not matched by a plain "of Earth" but needs one of the
    // longer phrases.
    auto lordelement = [&](element* e) {
        if (anyof(n, {"of Fire", "of Flames", "of Magma"}))
            *e = has(n, "Magma") ? element::magma : element::fire;
        else if (anyof(n, {"of Storms", "of Thunder", "of Clouds"}))
            *e = has(n, "Thunder") ? element::storm : element::air;
        else if (anyof(n, {"of the Sea", "of the Lake", "of the Deeps", "of Waves"}))
            *e = element::water;
        else if (anyof(n, {"of Mountains", "Deeper Earth", "King of Earth"}))
            *e = element::earth;
        else
            return false;
        return true;
    };
    // Left without a value on purpose of order: the && below runs lordelement only for a royal or
    // champion's name, and the block is entered only when it returned true and so has written le.
    element le;
    if (anyof(n, {"King of", "Queen of", "Champion of"}) && lordelement(&le)) {
        rgba col = le == element::fire    ? hex(0xe07020)
                   : le == element::magma ? hex(0x5a3a30)
                   : le == element::water ? hex(0x3a80c0)
                   : le == element::earth ? hex(0x8a7458)
                   : le == element::storm ? hex(0x6a7898)
                                          : hex(0xc8d8e8);
        // elementlord clears the headwear and may add a robe, so it comes before the two branches.
        // The champion then takes the robe off again and gets helm, armour and shield, while a
        // king or queen gets a crown and a half-clear aura.
        elementlord(L, le, col, cg.a > 0 ? cg : hex(0xffe080));
        if (has(n, "Champion"))
            L.armour = 3, L.headwear = hat::greathelm, L.trim = scale(col, 1.2f), L.shield = 1, L.robe = false;
        else
            L.headwear = hat::crown, L.aura = true, L.magic = withalpha(L.magic, 0.6f);
        // Fills an empty hand only. A lord who casts has already been given a staff by lookof and
        // keeps it.
        if (L.weapon == wpn::none) L.weapon = wpn::claws;
        return true;
    }
    if (has(n, "Phoenix"))
        return L.body = plan::bird, L.skin = hex(0xe86018), L.second = hex(0xf8c030), L.skinmat = mat::fire,
               L.magic = hex(0xffd040), L.mane = true, L.trim = hex(0xffe080), true;
    if (has(n, "Thunderbird"))
        return L.body = plan::bird, L.skin = hex(0x3a4a80), L.second = hex(0xe8d040), L.magic = hex(0xfff080),
               L.glowingeyes = true, true;
    // beastlook comes first because it sets the coat and empties the second colour. The glow is
    // added afterwards and replaces the one a colour word gave.
    if (has(n, "Salamander"))
        return beastlook(L, beast::lizard, hex(0xe05818), mat::fire), L.glowingeyes = true, L.magic = hex(0xfff080),
                                                                      true;
    // robed is called with hat::hair, which leaves the hair colour alone, so the pale hair can be
    // set right after it. The call also takes away armour and shield.
    if (has(n, "Sylph"))
        return L.skin = hex(0xd8e8f8), L.skinmat = mat::air, L.wings = 3, L.female = true, L.floating = true,
               robed(L, hex(0xc8dcf0), hat::hair), L.hatcol = hex(0xf0f0ff), true;
    if (has(n, "Undine"))
        return L.skin = hex(0x70b0e0), L.skinmat = mat::water, L.female = true, L.fishtail = true,
               L.second = hex(0x3a7ab0), L.headwear = hat::hair, L.hatcol = hex(0x2a5a9a), L.bare = true,
               L.main = hex(0x3a7ab0), true;
    // The yeti keeps the two-legged body and is made from the ape's head, fur and a stoop. The
    // apes in fourleggedlook are built the same way.
    if (has(n, "Yeti"))
        return L.skin = hex(0xe8ecf0), L.skinmat = mat::fur, L.main = hex(0xe0e4e8), L.bodymat = mat::fur,
               L.bare = true, L.hunched = true, L.headwear = hat::none, L.head = headkind::beast,
               L.headbeast = beast::ape, L.weapon = wpn::claws, L.girth = 1.3f, true;
    return false;
}

// Dragons, hydras and the great reptiles.
bool dragonlook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    const rgba cs = id.cs;
    // Dragon matches as a prefix and would also take a Dragonfly. Since this kind is asked before
    // the insects, the exception has to stand here.
    if (anyof(n, {"Dragon", "Drake", "Wyvern", "Dracolich", "Sirrush", "Amphiptere"}) && !has(n, "Dragonfly")) {
        L.body = plan::dragon;
        L.wings = has(n, "Sirrush") ? 0 : 2;
        L.skinmat = mat::scale;
        // The colour word gives the scales, so a "Red Dragon" is 0xa82a20 with a belly of
        // 0xe06040. The chain below overrules this for certain names, and only a dragon without
        // any colour word falls to its last branch.
        L.skin = coloured ? cm : hex(0x3a7a3a);
        L.second = coloured ? cs : hex(0xd8c870);
        if (has(n, "Frost"))
            L.skin = hex(0x8ab8d8), L.second = hex(0xe8f4ff), L.magic = hex(0xc0f0ff);
        else if (has(n, "Stone"))
            L.skin = hex(0x7a746a), L.second = hex(0xa8a090), L.skinmat = mat::stone;
        else if (has(n, "Swamp"))
            L.skin = hex(0x4a5a2a), L.second = hex(0x8a8a40), L.magic = hex(0x90ff40);
        else if (has(n, "Sea"))
            L.skin = hex(0x2a6a8a), L.second = hex(0x80c8c0), L.magic = hex(0x80e0ff);
        else if (has(n, "Sirrush"))
            L.skin = hex(0x3a5a9a), L.second = hex(0xd8b040);
        else if (has(n, "Dracolich"))
            L.skin = hex(0xd8d0b8), L.skinmat = mat::bone, L.second = hex(0x4a4450), L.skeletal = true,
            L.glowingeyes = true, L.magic = hex(0x80ff90);
        else if (has(n, "Iron")) {
            L.skinmat = mat::metal, L.skin = hex(0x6a7078), L.glowingeyes = true;
            // For iron dragons the gem in the name gives the second colour, and green is used when
            // none of the three is named. The glow is a brighter shade of the same colour.
            L.second = pick(n, {{"Ruby", hex(0xc01830)}, {"Sapphire", hex(0x2a4ac0)}, {"Diamond", hex(0xe0f0ff)}},
                            hex(0x20a050));
            L.magic = scale(L.second, 1.3f);
        } else if (has(n, "Elder"))
            L.skin = hex(0x8a2a1a), L.second = hex(0xe8b040), L.magic = hex(0xff8020);
        else if (!coloured)
            L.skin = hex(0xa03020), L.second = hex(0xe8c060), L.magic = hex(0xff9030);
        // Dragons that still have no magic colour get the fiery default. A hatchling without one
        // stays without. Those with a colour word already had theirs set in lookof, and this line
        // leaves it alone.
        if (L.magic.a <= 0 && !has(n, "Hatchling")) L.magic = hex(0xff9030);
        L.variant = anyof(n, {"Wyvern", "Amphiptere"}) ? 1 : 0;
        L.horns = true;
        return true;
    }
    // A name with the word Skin beside Hydra is not the beast itself and goes on to the later
    // kinds.
    if (has(n, "Hydra") && !has(n, "Skin")) {
        L.body = plan::dragon, L.wings = 0, L.skinmat = mat::scale, L.skin = hex(0x4a7a3a), L.second = hex(0xc8c070);
        // Rows of the same name that follow one another are one hydra losing its heads. The loop
        // walks back to the first of them, and the distance is taken from the base of 9, 7 or 3.
        // If the rows named "Hydra" began at 300, number 300 would have 7 heads and 302 would have
        // 5.
        int first = r.nr, base = has(n, "Ancient") ? 9 : has(n, "Hatchling") ? 3 : 7;
        while (const monsrc* p = monsterrow(first - 1)) {
            if (std::string_view(p->name) != n) break;
            first--;
        }
        // The floor of 1 keeps a long run of rows from reaching zero heads or fewer.
        L.heads = std::max(1, base - (r.nr - first));
        if (has(n, "Ancient")) L.skin = hex(0x3a5a4a);
        L.magic = hex(0x90ff60);
        return true;
    }
    return false;
}

// Serpents and worms.
bool serpentlook(look& L, const who& id) {
    const std::string_view n = id.n;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    // The second list holds people who only carry the serpent in their title. A Serpent Priest
    // goes on to casterlook, and a Serpent Fiend that is a demon gets its snake's tail in
    // demonkindlook.
    if (anyof(n, {"Snake", "Serpent", "Coatl", "Wyrm", "Worm", "Cave Grub"}) &&
        !anyof(n, {"Charmer", "Acolyte", "Priest", "Pontifex", "Fiend"})) {
        L.body = plan::serpent, L.skinmat = mat::scale, L.skin = coloured ? cm : hex(0x4a7a2a),
        L.second = hex(0xd8c870);
        // Worms and grubs replace scales and colour set just above, including one from a colour
        // word. Wyrm and the plumed serpents come after and again replace the colours.
        if (anyof(n, {"Worm", "Grub"}))
            L.variant = 1, L.skinmat = mat::slime,
            L.skin = pick(n, {{"Purple", hex(0x7a3a8a)}, {"Grub", hex(0xe8dcc8)}}, hex(0x7a6040));
        if (has(n, "Wyrm")) L.skin = hex(0x6a3a2a), L.second = hex(0xc89040), L.horns = true;
        if (anyof(n, {"Plumed", "Coatl"}))
            L.skin = hex(0x2a9a6a), L.second = hex(0xe83030), L.trim = hex(0xf0d040), L.mane = true, L.wings = 1;
        return true;
    }
    return false;
}

// Birds and bats.
bool birdlook(look& L, const who& id) {
    const std::string_view n = id.n;
    // Bat, Roc, Ziz and Uba have three letters and must be whole words. The dark colours below are
    // the common ground, also for names with a colour word, and the lines after it repaint single
    // birds.
    if (anyof(n, {"Raven", "Crows", "Roc", "Ziz", "Macaw", "Cockatrice", "Turkey", "Bat", "Uba"}) &&
        !has(n, "Battle")) {
        L.body = plan::bird, L.skin = hex(0x2a2a30), L.second = hex(0x3a3a44), L.skinmat = mat::fur;
        if (has(n, "Roc")) L.skin = hex(0x8a6a40), L.second = hex(0xa88050);
        if (has(n, "Ziz")) L.skin = hex(0x6a5a8a), L.second = hex(0xc0a0e0), L.mane = true, L.trim = hex(0xe8d040);
        if (has(n, "Macaw"))
            L.skin = hex(0xd83020), L.second = hex(0x2a60c0), L.trim = hex(0xf0d040), L.mane = true, L.variant = 1;
        if (has(n, "Cockatrice"))
            L.skin = hex(0xc8a040), L.second = hex(0x3a7a3a), L.mane = true, L.trim = hex(0xd02020), L.wings = 0;
        if (has(n, "Turkey"))
            L.skin = hex(0x5a3a2a), L.second = hex(0x8a5a3a), L.mane = true, L.trim = hex(0xc02020), L.ghostly = true,
            L.magic = hex(0xf0e0a0);
        if (has(n, "Uba")) L.skin = hex(0xe8e8e0), L.second = hex(0xd0d0d8), L.variant = 2;
        if (has(n, "Bat"))
            L.wings = 2, L.skin = hex(0x3a2a28), L.second = hex(0x4a3630);
        else
            L.wings = 1;
        return true;
    }
    return false;
}

// Insects and spiders.
bool insectlook(look& L, const who& id) {
    const std::string_view n = id.n;
    struct insectname {
        std::string_view word;
        int kind;
    };
    static constexpr insectname insects[] = {{"Spider", 0}, {"Scorpion", 1}, {"Ant", 2},       {"Beetle", 3},
                                             {"Mantis", 4}, {"Fly", 5},      {"Dragonfly", 6}, {"Locust", 7}};
    for (const insectname& in : insects) {
        // Prefix matching makes these words too greedy, so the exceptions are names that merely
        // begin or combine with them. The Scorpion Man is a person and is drawn in peopleslook.
        bool word = has(n, in.word) &&
                    !anyof(n, {"Scorpion Man", "Giant Illusion", "Phantom", "Ancestral", "Ancient", "Infant"});
        // For Ant and Fly the general test is thrown away and the full name must fit. Other ants
        // and flies have to be added here by name, a new row in the table is not enough.
        if (in.word == "Ant") word = n == "Fire Ant" || n == "Giant Ant" || n == "Iron Ant";
        if (in.word == "Fly") word = n == "Iron Fly";
        if (!word) continue;
        L.body = plan::insect, L.insectkind = in.kind, L.skinmat = mat::metal;
        // Words in the name come before the colour of the kind: an Iron Scorpion is grey 0x6a7078,
        // a Giant Scorpion falls through to kind 1 and is 0x8a5a2a. Kinds without a colour of
        // their own get the dark brown at the end.
        L.skin = has(n, "Iron")     ? hex(0x6a7078)
                 : has(n, "Fire")   ? hex(0xb83a18)
                 : has(n, "Phase")  ? hex(0x7a5ab0)
                 : has(n, "Horror") ? hex(0x8a3a6a)
                 : in.kind == 1     ? hex(0x8a5a2a)
                 : in.kind == 6     ? hex(0x2a8aa0)
                 : in.kind == 7     ? hex(0x7a2a1a)
                 : in.kind == 4     ? hex(0x5a9a3a)
                                    : hex(0x3a3030);
        L.spots = in.kind == 0 && !has(n, "Iron");
        if (has(n, "Phase")) L.illusion = false, L.glowingeyes = true;
        return true;
    }
    return false;
}

// Sea creatures, frogs, snails and the horrors from beyond.
bool sealook(look& L, const who& id) {
    const std::string_view n = id.n;
    // "King Of The Deep" is matched whole, so other kings are not drawn with tentacles. In the
    // colour list its row is found by King.
    if (anyof(n, {"Kraken", "Jellyfish"}) || n == "King Of The Deep")
        return L.body = plan::tentacled, L.variant = has(n, "Jellyfish") ? 1 : 0, L.skinmat = mat::slime,
               L.skin = pick(n, {{"Jellyfish", hex(0xc890e0)}, {"King", hex(0x3a5a4a)}}, hex(0x8a3a3a)),
               L.magic = hex(0xe0a0ff), true;
    if (anyof(n, {"Shark", "Monster Fish", "Monster of the Deep", "Angler"}))
        return L.body = plan::fish,
               L.variant = has(n, "Angler")                    ? 2
                           : has(n, "Shark") || has(n, "Deep") ? 1
                                                               : 0,
               L.skinmat = mat::scale,
               L.skin = pick(n, {{"Angler", hex(0x3a4a3a)}, {"Shark", hex(0x6a7a8a)}, {"Deep", hex(0x6a7a8a)}},
                             hex(0x4a7a6a)),
               L.magic = hex(0xb0ffd0), true;
    if (anyof(n, {"Crab", "Lobster"}))
        return L.body = plan::crab, L.variant = has(n, "Lobster") ? 1 : 0, L.skin = hex(0xb8401c), true;
    if (has(n, "Turtle")) return beastlook(L, beast::turtle, hex(0x6a8a4a), mat::scale), L.second = hex(0x4a6a3a), true;
    // Toad warriors and priests are people with a frog's head and are left for peopleslook. Spots
    // are given to all frogs drawn here.
    if (anyof(n, {"Frog", "Toad"}) && !anyof(n, {"Warrior", "Priest", "Necro"}))
        return L.body = plan::frog, L.skin = has(n, "Monster") || has(n, "Giant") ? hex(0x6a7a3a) : hex(0x4a9a3a),
               L.spots = true, true;
    if (has(n, "Necrotod")) return L.body = plan::frog, L.skin = hex(0x8a9070), L.spots = true, true;
    if (has(n, "Snail")) return L.body = plan::snail, L.skin = hex(0x9a8a6a), L.second = hex(0xb07840), true;
    // Horror alone is enough, but the mantis, the clockwork and the helmet of that name are kept
    // out. "Gore Tide Horror" passes, takes 0x8a2020 from the Gore row and glows 0xffe040.
    if (anyof(n, {"Shambler", "Starspawn", "Void Lord", "Ancient Presence"}) ||
        (has(n, "Horror") && !anyof(n, {"Mantis", "Clockwork", "Helmet"})) ||
        anyof(n, {"Maker of Ruins", "Slave to Unreason", "Hunter of Gods"})) {
        L.body = plan::tentacled, L.variant = 2, L.skinmat = mat::slime;
        // Star is a prefix here, which is how Starspawn gets its colour. The rows above it win
        // when a name holds two of the words.
        L.skin = pick(n,
                      {{"Void", hex(0x3a2a4a)},
                       {"Hunter", hex(0x3a2a4a)},
                       {"Brass", hex(0xb08a40)},
                       {"Gore", hex(0x8a2020)},
                       {"Moon", hex(0x8a90b0)},
                       {"Dream", hex(0x8a6ab0)},
                       {"Olm", hex(0xe0b0b0)},
                       {"Presence", hex(0x3a4a2a)},
                       {"Star", hex(0x4a6a6a)}},
                      hex(0x5a6a4a));
        L.magic = has(n, "Gore") ? hex(0xffe040) : hex(0xd0ff80);
        return true;
    }
    return false;
}

// Beasts that walk on four legs, and the apes.
bool fourleggedlook(look& L, const who& id) {
    const std::string_view n = id.n;
    const bool demon = id.demon;
    const bool animal = id.animal;
    struct beastname {
        std::string_view word;
        beast b;
        std::uint32_t col;
    };
    // The search below takes the first row that fits, so a row for a longer name has an effect
    // only above the shorter word it holds. Dire Wolf and Winter Wolf stand above Wolf, and
    // Celestial Lion above Lion, for that reason.
    static constexpr beastname beasts[] = {
        {"War Dog", beast::dog, 0x8a6a4a},
        {"Hellhound", beast::wolf, 0x5a1a14},
        {"Winter Wolf", beast::wolf, 0xe0e8f0},
        {"Dire Wolf", beast::wolf, 0x5a5858},
        {"Shade Beast", beast::wolf, 0x2a2430},
        {"Wolf", beast::wolf, 0x7a7470},
        {"Dog", beast::dog, 0x9a7a50},
        {"Sea Dog", beast::dog, 0x4a7a9a},
        {"Celestial Lion", beast::lion, 0xe8c060},
        {"Leocampus", beast::lion, 0x5a9ab0},
        {"Manticore", beast::lion, 0xb06a3a},
        {"Sphinx", beast::lion, 0xd8b070},
        {"Chimaera", beast::lion, 0xb08040},
        {"Leogryph", beast::lion, 0xc09050},
        {"Gryphon", beast::lion, 0xb08a50},
        {"Dracolion", beast::lion, 0xa05030},
        {"Lion", beast::lion, 0xc8a060},
        {"Tiger", beast::tiger, 0xd8801c},
        {"Jaguar", beast::tiger, 0xd8a030},
        {"Ozelotl", beast::tiger, 0xd8a030},
        {"Balam", beast::tiger, 0xc89030},
        {"Displacer", beast::tiger, 0x2a2a3a},
        {"Black Cat", beast::cat, 0x1c1c20},
        {"Ghost Cat", beast::cat, 0xd0e0e0},
        {"Bear", beast::bear, 0x6a4a2a},
        {"Mujina", beast::bear, 0x6a6258},
        {"Horse", beast::horse, 0x7a5030},
        {"Donkey", beast::horse, 0x8a8078},
        {"Hippocampus", beast::horse, 0x4a8aa0},
        {"Sea Stag", beast::deer, 0x4a8aa0},
        {"Deer", beast::deer, 0xa0703a},
        {"Moose", beast::moose, 0x5a3e28},
        {"Boar", beast::boar, 0x5a4030},
        {"Nushi", beast::boar, 0xe8e4dc},
        {"Elephant", beast::elephant, 0x8a8680},
        {"Camel", beast::camel, 0xc8a070},
        {"Goat", beast::goat, 0xe0d8c8},
        {"Rabbit", beast::rabbit, 0xb09070},
        {"Crocodile", beast::crocodile, 0x4a6a2a},
        {"Catoblepas", beast::bull, 0x5a5a48},
        {"Cave Cow", beast::bull, 0xd8d0c8},
        {"Kitsune", beast::fox, 0xe08030},
        {"Fox Spirit", beast::fox, 0xf0e8e0},
        {"Olm", beast::lizard, 0xf0c8c0},
        {"Longdead Animal", beast::wolf, 0xe6dcc2},
        {"Longdead Beast", beast::bear, 0xe6dcc2},
        {"Carrion Beast", beast::bear, 0x8a6a5a},
    };
    // Keeps out people named after a beast, such as the tribes, riders and beast warriors, who are
    // drawn by later kinds. A demon named after a beast is kept out too, unless it also has the
    // animal ability.
    if (!anyof(n, {"Tribe", "Warrior", "Knight", "Sage", "Farseer", "Kin", "Rider", "Cavalry", "Hussar", "King",
                   "Charmer", "Horseman", "Lancer", "Scorpion Man"}) &&
        !(demon && !animal)) {
        for (const beastname& b : beasts) {
            // An Olm is the animal only when that is the whole name. The Olm Sage and the Olm
            // Farseer are people.
            if (!has(n, b.word) || (b.word == "Olm" && n != "Olm")) continue;
            // The coat comes from the table and replaces a colour word from the name. The call
            // also empties the second colour, so the wings below must be coloured after it.
            beastlook(L, b.b, hex(b.col), b.b == beast::crocodile || b.b == beast::lizard ? mat::scale : mat::fur);
            if (anyof(n, {"Manticore", "Sphinx"})) L.humanface = true;
            // The first set of wings takes a darker shade of the coat, at 0.7 of its brightness.
            // The next line gives the feathered ones wing type 1 and a fixed colour instead.
            if (anyof(n, {"Manticore", "Chimaera", "Dracolion"})) L.wings = 2, L.second = scale(hex(b.col), 0.7f);
            if (anyof(n, {"Leogryph", "Gryphon", "Sphinx", "Celestial"}))
                L.wings = 1, L.second = has(n, "Celestial") ? hex(0xfff8e0) : hex(0xa07040);
            // Several spotted cats share the tiger's body. A Jaguar has no Tiger in its name and
            // gets spots, while a Tiger gets stripes.
            if (b.b == beast::tiger && !has(n, "Tiger"))
                L.spots = true;
            else if (b.b == beast::tiger && !has(n, "Displacer"))
                L.stripes = true;
            if (anyof(n, {"Hellhound", "Dire Wolf", "Shade", "Displacer"}))
                L.glowingeyes = true, L.magic = has(n, "Hell") ? hex(0xff6010) : hex(0xa0ffa0);
            // Skeletal animals are dressed here and never reach undeadlook, which would put them
            // on two legs.
            if (has(n, "Longdead")) L.skinmat = mat::bone, L.glowingeyes = true, L.magic = hex(0x80ffa0);
            if (has(n, "Ghost")) L.ghostly = true, L.magic = hex(0xc0f0f0);
            if (anyof(n, {"Kitsune", "Fox Spirit"}))
                L.glowingeyes = true, L.magic = hex(0xffe080), L.aura = has(n, "Spirit");
            if (has(n, "Nushi")) L.glowingeyes = true, L.magic = hex(0xff4020);
            return true;
        }
    }
    // Ape must be a whole word. The body is left as lookof has it, and the animal shows in the
    // head, the fur and the stoop.
    if (anyof(n, {"Monkey", "Ape"}) && !has(n, "Grape")) {
        L.skin = has(n, "Great") ? hex(0x3a3430) : hex(0x6a4a30), L.skinmat = mat::fur, L.bodymat = mat::fur,
        L.main = L.skin;
        L.bare = true, L.hunched = true, L.headwear = hat::none, L.head = headkind::beast, L.headbeast = beast::ape,
        L.weapon = wpn::claws;
        L.height = has(n, "Monkey") ? 0.7f : 1.0f, L.girth = has(n, "Great") ? 1.35f : 1.15f;
        if (has(n, "Winged")) L.wings = 1, L.second = hex(0x4a6ab0);
        return true;
    }
    return false;
}

// Mounted troops.
bool riderlook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    // Speed alone does not make a rider. The type must be humanoid and fast and bear one of these
    // words, so a Knight on foot goes on to the later kinds. A "Wolf Kin Reaver" is kept out to be
    // put on a wolf further down.
    if ((r.mt & MT_FAST) && (r.res & RES_HUMANOID) && !anyof(n, {"Scout", "Wolf Kin Reaver"}) &&
        anyof(n, {"Cavalry", "Knight", "Lancer", "Mounted", "Hussar", "Rider", "Cavalryman", "Horseman", "Chief"})) {
        L.body = plan::rider;
        L.animal = anyof(n, {"Hog"}) ? beast::boar : has(n, "Beast") ? beast::bear : beast::horse;
        // For riders the second colour is the coat of the mount and not cloth, so the later lines
        // must not use it for a cape.
        L.second = has(n, "Unicorn") ? hex(0xf0f0f0) : hex(0x6a4a2a);
        // Called after the mount is chosen and before the exceptions, because it sets armour,
        // headwear and shield anew. Someone with a bow loses his shield here and does not get it
        // back below.
        soldierlook(L, n, r);
        // A mounted knight is drawn with a lance although his row says sword. The shield is
        // settled three lines on, after this swap: a "Knight" with a sword ends with armour 3, a
        // great helm, a lance and a small shield.
        if (L.weapon == wpn::sword && anyof(n, {"Knight", "Lancer", "Cavalryman", "Hussar"})) L.weapon = wpn::lance;
        if (has(n, "Hog")) L.height = 0.75f, L.second = hex(0x8a6a5a);
        if (anyof(n, {"Barbarian", "Mounted", "Androphag"})) L.armour = 1, L.headwear = hat::hornhelm, L.bare = true;
        L.shield = L.weapon == wpn::lance ? 1 : L.shield;
        L.main = pick(n, {{"Unicorn", hex(0x3a5aa0)}, {"Androphag", hex(0x6a3a2a)}}, hex(0x8a2a2a));
        L.trim = has(n, "Knight") ? hex(0xc8ccd4) : rgba{};
        return true;
    }
    if (has(n, "Apocalyptic Rider") || has(n, "Spectral Horseman") || has(n, "Ancestral Lancer")) {
        L.body = plan::rider, L.animal = beast::horse;
        const rgba horses[4] = {hex(0xf0f0e8), hex(0xa02020), hex(0x1c1c20), hex(0xc8d0b0)};
        // The mask keeps the index between 0 and 3 for any number. Numbers 177 to 180 take the
        // four coats in order, white, red, black and pale, so the order of the array is tied to
        // the order of the rows.
        L.second = has(n, "Apocalyptic") ? horses[(r.nr - 177) & 3] : hex(0xc8e0e0);
        // Must come before the next line, because it removes the cape and the headwear that the
        // rider then gets.
        skeletonlook(L);
        // The parity of the number picks the weapon: 177 is odd and carries a scythe, 178 a sword.
        // The ghostly riders lose either again two lines on and get a lance.
        L.cape = true, L.armour = 2, L.headwear = hat::crown, L.weapon = r.nr % 2 ? wpn::scythe : wpn::sword;
        L.magic = has(n, "Apocalyptic") ? hex(0xff4030) : hex(0xc0f0f0);
        L.skinmat = mat::bone;
        if (!has(n, "Apocalyptic")) L.ghostly = true, L.weapon = wpn::lance;
        return true;
    }
    // No test for speed or the humanoid bit is made here, so this also takes the wolf riders that
    // the first block left out.
    if (has(n, "Wolf Kin")) {
        L.body = plan::rider, L.animal = beast::wolf, L.second = hex(0x6a6460);
        L.skin = hex(0x7a9a4a), L.height = 0.75f, L.pointyears = true, L.headwear = hat::helm, L.armour = 1;
        return true;
    }
    return false;
}

// Mirror images and the undead.
bool undeadlook(look& L, const who& id) {
    const std::string_view n = id.n;
    const bool undead = id.undead;
    const bool ethereal = id.ethereal;
    const bool floating = id.floating;
    // Asked before the undead test, since an image need not be undead. The object kinds have
    // passed it over on purpose.
    if (has(n, "Mirror Image"))
        return L.illusion = true, L.main = hex(0xc8ccd8), L.headwear = hat::helm, L.armour = 2, L.weapon = wpn::sword,
               true;
    // Each path in this block returns true, so an undead type never reaches the kinds after this
    // one. Undead beasts and riders have been drawn by the earlier kinds.
    if (undead) {
        if (anyof(n, {"Longdead", "Bane-Bones", "Unfrozen", "Dust Walker", "Little Longdead"})) {
            skeletonlook(L);
            if (has(n, "Unfrozen")) L.skin = hex(0xc8e0f0), L.magic = hex(0x9fe8ff);
            // The lines from here on refine the skeleton in turn. An armoured archer first gets a
            // shield and then loses it, and a Lord has his helm replaced by a crown, so the order
            // matters.
            if (anyof(n, {"Armored", "Hastatus", "Principe", "Triarius", "Warrior", "Lord"}))
                L.armour = 2, L.headwear = hat::helm, L.shield = 1;
            if (anyof(n, {"Velite", "Archer"})) L.shield = 0;
            if (has(n, "Lord")) L.headwear = hat::crown;
            // The robe is set back on after skeletonlook has removed it.
            if (has(n, "Mage")) L.robe = true, L.main = hex(0x3a4a5a);
            if (has(n, "Little")) L.height = 0.72f;
            if (has(n, "Dust")) L.skin = hex(0xd8c8a0);
            return true;
        }
        if (anyof(n, {"Soulless", "Ghoul", "Abomination", "Carrion"})) {
            L.skin = pick(n, {{"Ghoul", hex(0x8a9080)}, {"Carrion", hex(0x9a7a70)}, {"Abomination", hex(0x9a7a70)}},
                          hex(0x8a9a78));
            L.main = hex(0x4a4438), L.hunched = true, L.glowingeyes = !has(n, "Soulless"), L.magic = hex(0xd0ff60),
            L.headwear = hat::none;
            if (anyof(n, {"Armored", "Soldier"})) L.armour = 2, L.headwear = hat::helm;
            if (anyof(n, {"Abomination", "Carrion"})) L.girth = 1.4f, L.bare = true, L.weapon = wpn::claws;
            // A ghoul keeps a weapon it has and gets claws only for an empty hand, while the
            // abominations above are given claws in place of any weapon.
            if (has(n, "Ghoul")) L.weapon = L.weapon == wpn::none ? wpn::claws : L.weapon, L.bare = true;
            // Has to follow the ghoul's line: a "Ghoul Baron" is made bare there and clothed again
            // here.
            if (has(n, "Baron")) L.cape = true, L.headwear = hat::crown, L.bare = false, L.main = hex(0x4a2a3a);
            if (has(n, "Little")) L.height = 0.72f;
            return true;
        }
        if (has(n, "Mummy"))
            return L.skin = hex(0xd8ccaa), L.main = hex(0xd8ccaa), L.bare = true, L.head = headkind::blank,
                   L.headwear = hat::none, L.glowingeyes = true, L.magic = hex(0x60ff90), L.weapon = wpn::claws, true;
        if (has(n, "Vampire"))
            return L.skin = hex(0xe8e4e0), L.main = hex(0x1c1a22), L.second = hex(0x8a1020), L.cape = true,
                   L.hatcol = hex(0x101014), L.glowingeyes = true, L.magic = hex(0xff2020),
                   L.headwear = has(n, "Count") ? hat::crown : hat::hair, true;
        if (anyof(n, {"Lich", "Demilich"})) {
            skeletonlook(L);
            // The lich keeps the skull, the bone material and the glow of skeletonlook, but the
            // skeletal flag is taken back because a robe covers the body. The staff replaces
            // whatever weapon the row gave.
            L.skeletal = false, L.robe = true, L.main = hex(0x2a2440), L.headwear = hat::crown, L.magic = hex(0x80ffa0),
            L.caster = true, L.weapon = wpn::staff;
            if (has(n, "Demi")) L.aura = true, L.magic = withalpha(hex(0x80ffa0), 0.6f);
            return true;
        }
        // A Death Knight that is also fast and humanoid has already been taken by riderlook, so
        // this draws the ones on foot.
        if (has(n, "Death Knight"))
            return L.main = hex(0x2a2830), L.trim = hex(0x3a3a44), L.armour = 3, L.headwear = hat::greathelm,
                   L.glowingeyes = true, L.magic = hex(0xff3030), L.shield = 1, L.second = hex(0x5a1a1a), L.cape = true,
                   true;
        // Reached only by undead without one of the names above, so an ethereal ghoul is still
        // drawn as a ghoul. Names not in the colour list get the pale green at the end.
        if (ethereal || floating) {
            rgba gc = pick(n,
                           {{"Shade", hex(0x5a5470)},
                            {"Umbral", hex(0x5a5470)},
                            {"Penumbral", hex(0x5a5470)},
                            {"Dusk", hex(0x5a5470)},
                            {"Stygian", hex(0x5a80c0)},
                            {"Wraith", hex(0x4a4858)},
                            {"Swamp", hex(0x90b070)},
                            {"Oni", hex(0xa0c0e0)},
                            {"Tzitzimitl", hex(0xc0d8a0)},
                            {"Onaqui", hex(0xc0d8a0)},
                            {"Civateteo", hex(0xc0d8a0)},
                            {"Bolon", hex(0xc0d8a0)}},
                           hex(0xc0e8e0));
            ghostlook(L, gc);
            if (anyof(n, {"King", "Lord"})) L.headwear = hat::crown, L.hatcol = pal::gold;
            // ghostlook has just cleared the armour and put on a hood, so both are set anew here.
            // The helm takes the ghost's own colour, unlike the golden crown above.
            if (anyof(n, {"Warrior", "Captain", "Hero", "Chief"})) L.headwear = hat::helm, L.armour = 2, L.hatcol = gc;
            if (has(n, "Oni")) L.horns = true;
            if (anyof(n, {"Tzitzimitl", "Onaqui", "Civateteo", "Bolon"}))
                L.headwear = hat::feathers, L.second = hex(0x40a070), L.hatcol = hex(0xe0c040);
            if (has(n, "Small")) L.height = 0.72f;
            return true;
        }
        if (anyof(n, {"Wight", "Bane", "Mound", "Tomb"})) {
            L.skin = hex(0xb8c0b8), L.head = headkind::skull, L.glowingeyes = true,
            L.magic = has(n, "Bane") ? hex(0x60ff60) : hex(0x80c0ff);
            // A shield goes with a sword and with nothing else. The casters two lines on then lose
            // armour and shield and get a hood.
            L.main = hex(0x3a3e44), L.armour = 2, L.headwear = anyof(n, {"King", "Lord"}) ? hat::crown : hat::helm,
            L.shield = L.weapon == wpn::sword ? 1 : 0;
            if (anyof(n, {"Mage", "Nekromant", "Oracle"}))
                L.robe = true, L.armour = 0, L.shield = 0, L.headwear = hat::hood, L.hatcol = hex(0x2a2e34);
            return true;
        }
        // The last resort for undead whose name says nothing: a plain skeleton with the weapon
        // that lookof found.
        skeletonlook(L);
        return true;
    }
    return false;
}

// Demons, devils and the oni.
bool demonkindlook(look& L, const who& id) {
    const std::string_view n = id.n;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    const bool demon = id.demon;
    // Some creatures of legend are drawn as demons by name even when their row lacks the demon
    // ability. Since undeadlook comes first, an undead one does not arrive here.
    if (demon ||
        anyof(n, {"Rakshasa", "Oni", "Hannya", "Shuten", "Mezu", "Gozu", "Shikome", "Gargoyle", "Harlequin"})) {
        // The colour starts from the name's colour word, else red, and each later line that fits
        // replaces it. The Imp's line gives way to a colour word, the others do not.
        rgba dc = coloured ? cm : hex(0xb02a1c);
        if (anyof(n, {"Ao Oni"})) dc = hex(0x3a6ab0);
        if (anyof(n, {"Kuro Oni"})) dc = hex(0x2a2a30);
        if (anyof(n, {"Imp"}) && !coloured) dc = hex(0xc03a20);
        if (has(n, "Bone")) dc = hex(0xd8d0b8);
        if (has(n, "Disease")) dc = hex(0x7a8a3a);
        if (has(n, "Succubus") || has(n, "Lilot")) dc = hex(0xc86a7a);
        if (has(n, "Se'ir") || has(n, "Goat")) dc = hex(0x6a4a3a);
        if (has(n, "Gargoyle")) dc = hex(0x7a7870);
        if (has(n, "Desert Sun")) dc = hex(0xd89a30);
        if (has(n, "Heliophagus")) dc = hex(0x3a2a1a);
        // The colour must be final before this call, because the clothing is derived from it. What
        // follows corrects the common shape, so nothing below may be moved above it.
        demonlook(L, dc);
        if (has(n, "Gargoyle")) L.skinmat = mat::stone, L.wings = 2, L.hunched = true, L.magic = hex(0xffe080);
        if (anyof(n, {"Imp"})) L.height = 0.62f, L.wings = 2;
        if (anyof(n, {"Devil", "Lord", "Duke", "Prince", "Succubus", "Lilot", "Storm"})) L.wings = 2;
        if (anyof(n, {"Greater", "Lord", "Duke", "Prince", "Arch", "Dai", "Goat Sun", "Fraud", "Corruption"}))
            L.girth = 1.25f;
        // Rank shows as a crown and an aura, and the aura is the magic colour made partly clear. A
        // later Frost or Ice line replaces that colour with an opaque one.
        if (anyof(n, {"Lord", "Duke", "Prince", "Arch Devil", "Goat Sun", "Fraud", "Corruption"}))
            L.headwear = hat::crown, L.aura = true, L.magic = withalpha(hex(0xff5020), 0.55f);
        if (has(n, "Knight"))
            L.armour = 3, L.bare = false, L.main = hex(0x3a1a1a), L.trim = hex(0x5a3a3a), L.shield = 1;
        // The snake's tail stands in place of the demon's tail that demonlook gave.
        if (has(n, "Serpent")) L.snaketail = true, L.tail = false;
        if (has(n, "Se'ir") || has(n, "Goat Sun"))
            L.head = headkind::beast, L.headbeast = beast::goat, L.goatlegs = true;
        // The horse's and the bull's heads bring their own outline, so the demon's horns and tail
        // are taken off again.
        if (has(n, "Mezu")) L.head = headkind::beast, L.headbeast = beast::horse, L.tail = false, L.horns = false;
        if (has(n, "Gozu")) L.head = headkind::beast, L.headbeast = beast::bull, L.tail = false, L.horns = false;
        if (has(n, "Rakshasa") || has(n, "Lammashta"))
            L.head = headkind::beast, L.headbeast = has(n, "Rakshasa") ? beast::tiger : beast::lion, L.mane = true,
            L.skin = hex(0xd88a30), L.stripes = true;
        // Claws here mean that the row named no weapon, since demonlook filled them in. The weapon
        // goes from none to claws to club, while a sword stays a sword.
        if (anyof(n, {"Oni", "Shuten", "Hannya"}))
            L.tail = false, L.tusks = true, L.weapon = L.weapon == wpn::claws ? wpn::club : L.weapon,
            L.main = hex(0xd8b040);
        if (has(n, "Harlequin"))
            L.bare = false, L.main = hex(0x8a2a8a), L.second = hex(0xe8d040), L.headwear = hat::cap,
            L.hatcol = hex(0x2a2a2a);
        // Asks L.female, which lookof sets from the name as well as from the ability. A crown
        // given above is kept, and only a bare head gets hair.
        if (L.female)
            L.headwear = L.headwear == hat::none ? hat::hair : L.headwear, L.hatcol = hex(0x1a1014), L.bare = false,
            L.main = scale(dc, 0.5f);
        if (has(n, "Frost") || has(n, "Ice")) L.magic = hex(0x9fe8ff);
        return true;
    }
    return false;
}

// Golems, statues and other lifeless guardians.
bool golemlook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    const rgba cs = id.cs;
    const bool lifeless = id.lifeless;
    // The name alone is not enough, as living guardians exist too. A lifeless type with the
    // humanoid ability is also passed on, to be drawn as a person.
    if (lifeless && !(r.res & RES_HUMANOID) &&
        anyof(n, {"Golem", "Statue", "Guardian", "Armor", "Clockwork", "Terracotta", "Colossus", "Swamp Thing"})) {
        L.headwear = hat::none, L.bare = true, L.head = headkind::blank, L.glowingeyes = true, L.magic = hex(0x80e0ff);
        rgba gc = coloured ? cm : hex(0x8a8478);
        mat gm = mat::stone;
        // From here on the material and colour are settled line by line, and a later match
        // replaces an earlier one. A Gold golem is first metal and ends as gold, so that line has
        // to stay below this one.
        if (anyof(n, {"Iron", "Silver", "Gold", "Clockwork", "Armor"})) gm = mat::metal;
        if (anyof(n, {"Wood", "Oak"})) gm = mat::wood, gc = has(n, "Oak") ? hex(0x6a4a28) : pal::wood;
        if (has(n, "Clay") || has(n, "Terracotta")) gc = hex(0xb06a40);
        if (has(n, "Flesh") || has(n, "Ghoul")) gm = mat::skin, gc = hex(0xb08a80), L.hunched = true;
        if (has(n, "Ice") || has(n, "Crystal")) gm = mat::ice;
        if (has(n, "Swamp Thing")) gm = mat::leaf, gc = hex(0x4a6a2a), L.hunched = true;
        if (has(n, "Gold")) gm = mat::gold;
        // Skin and body get the same stuff, as a golem is one piece. It must come after the last
        // change to gc and gm, and before the lines that set girth and bulk back for slimmer
        // shapes.
        L.skin = gc, L.skinmat = gm, L.main = gc, L.bodymat = gm, L.girth = 1.35f;
        L.bulk = 1.7f;
        // Statues of soldiers are man-sized, so the golem's girth of 1.35 and bulk of 1.7 are
        // returned to 1, and the blank head becomes a human one.
        if (has(n, "Terracotta"))
            L.girth = 1.0f, L.bulk = 1.0f, L.armour = 1, L.headwear = hat::helm, L.trim = hex(0xa86a40),
            L.head = headkind::human;
        if (has(n, "Armor"))
            L.armour = 3, L.headwear = hat::greathelm, L.trim = pal::steel, L.girth = 1.0f, L.bulk = 1.0f, L.shield = 1;
        if (has(n, "Clockwork"))
            L.trim = cs, L.armour = 3, L.girth = has(n, "Horror") ? 1.4f : 1.0f, L.head = headkind::insect,
            L.skin = pal::steel, L.hunched = has(n, "Horror"), L.bulk = has(n, "Horror") ? 1.5f : 1.0f;
        if (has(n, "Clockwork Horror")) L.weapon = wpn::claws;
        if (has(n, "Statue"))
            L.head = headkind::human, L.headwear = hat::helm, L.trim = gc, L.girth = 1.1f, L.skin = gc;
        if (L.weapon == wpn::none) L.weapon = has(n, "Clockwork") ? wpn::claws : wpn::none;
        return true;
    }
    return false;
}

// The named peoples: beast-headed folk, giants and trolls, dwarves, goblins, hoburgs.
bool peopleslook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const int fam = id.fam;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    // The flags are worked out together, but a name may raise more than one. The order of the
    // blocks below then decides: giants and trolls, dwarves, goblins, family 12, hoburgs, and last
    // the pale ones.
    const bool dwarf = anyof(n, {"Dwar", "Dval", "Rune Smith", "Rime", "Furnace", "Flame Brand", "Council", "Queen's",
                                 "Defender of the Halls", "Chosen of"});
    // A whole family counts as hoburg whatever its names say. The number is an index into
    // monfamilies and shifts if a family is put in front of it.
    const bool hoburg = fam == 13 || anyof(n, {"Hoburg", "Hobmark"});
    const bool goblin = has(n, "Goblin");
    const bool troll = has(n, "Troll");
    // The ability or the name is enough. Minotaur stands in this list too, but it is drawn by the
    // beast-headed block, which comes before the giants.
    const bool giant = (r.mt & MT_GIANT) || anyof(n, {"Ogre", "Ettin", "Giant", "Titan", "Minotaur"});
    const bool pale = anyof(n, {"Pale One", "Cavern Guard", "Ancient Commander", "Ancient Pale", "Seal Guard",
                                "Ancient Hurler", "Earth Reader", "Earth Mind", "Oracle"});

    if (anyof(n, {"Werewolf", "Werebear"})) {
        // The small letters matter: bear is found inside Werebear, where the capitalised word
        // would have to start a word.
        L.skin = has(n, "bear") ? hex(0x6a4a2a) : hex(0x6a6460), L.skinmat = mat::fur, L.bodymat = mat::fur,
        L.main = L.skin, L.bare = true;
        L.head = headkind::beast, L.headbeast = has(n, "bear") ? beast::bear : beast::wolf, L.headwear = hat::none,
        L.hunched = true;
        L.weapon = wpn::claws, L.glowingeyes = true, L.magic = hex(0xffe040), L.girth = 1.25f;
        return true;
    }
    // This list is the door to the block, and the tests inside are separate ifs that can add up. A
    // new people needs its name here as well as a branch of its own, or the branch is not reached.
    if (anyof(n, {"Medusa",       "Gorgon",       "Mother of Monsters", "Erinye",         "Siren",
                  "Triton",       "Ichtyid",      "Bishop Fish",        "Deep One",       "Hybrid",
                  "Kappa",        "Toad Warrior", "Toad Priest",        "Satyr",          "Minotaur",
                  "Tengu",        "Troglodyte",   "Olm Sage",           "Olm Farseer",    "Lion Tribe",
                  "Lion King",    "Hyena",        "Boar Warrior",       "Jaguar Warrior", "Eagle Warrior",
                  "Scorpion Man", "Horned God",   "Lord of the Hunt",   "Swamp God",      "Doppel"})) {
        if (anyof(n, {"Medusa", "Gorgon", "Mother of Monsters"})) {
            L.female = true, L.snakehair = true, L.headwear = hat::none, L.skin = hex(0x9ab07a),
            L.snaketail = !has(n, "Gorgon");
            L.main = hex(0x3a6a3a), L.glowingeyes = true, L.magic = hex(0xe0ff60), L.bare = true;
            if (has(n, "Gorgon")) L.wings = 2, L.skin = hex(0xb89a5a), L.second = hex(0x8a6a3a), L.armour = 1;
        }
        if (has(n, "Erinye"))
            L.female = true, L.wings = 2, L.skin = hex(0xb09090), L.main = hex(0x2a1a1a), L.weapon = wpn::whip,
            L.hatcol = hex(0x1a1010), L.glowingeyes = true, L.magic = hex(0xff4040);
        if (has(n, "Siren"))
            L.female = true, L.fishtail = true, L.second = hex(0x3a9a8a), L.bare = true, L.main = hex(0x3a9a8a),
            L.hatcol = hex(0xd8b050);
        if (has(n, "Triton"))
            L.fishtail = true, L.second = hex(0x3a8a9a), L.skin = hex(0x9ac0b0), L.bare = true, L.main = hex(0x3a8a9a),
            L.weapon = wpn::trident, L.headwear = has(n, "King") ? hat::crown : hat::helm, L.beard = true;
        if (anyof(n, {"Ichtyid", "Deep One", "Hybrid", "Bishop Fish"})) {
            L.head = headkind::fish, L.skin = anyof(n, {"Deep One"}) ? hex(0x4a7a5a) : hex(0x7a9a8a),
            L.skinmat = mat::scale, L.second = hex(0x3a6a6a);
            L.main = has(n, "Bishop") ? hex(0xe8e0d0) : hex(0x4a5a4a), L.headwear = hat::none;
            if (has(n, "Bishop")) L.robe = true, L.headwear = hat::mitre, L.hatcol = hex(0xe8e0d0);
            // Runs after the fish head has been set, and gives cultists and fishermen a human face
            // with greyish skin and a hood.
            if (anyof(n, {"Cultist", "Fisherman"}))
                L.head = headkind::human, L.skin = hex(0xa8b8a0), L.headwear = hat::hood, L.hatcol = hex(0x3a5a4a);
            if (has(n, "Captain")) L.cape = true;
        }
        if (anyof(n, {"Kappa", "Toad"}))
            L.head = headkind::frog, L.skin = has(n, "Kappa") ? hex(0x5a9a4a) : hex(0x6a8a3a), L.skinmat = mat::slime,
            L.headwear = hat::none, L.height = has(n, "Kappa") ? 0.8f : 1.0f, L.main = hex(0x6a5a30);
        if (has(n, "Satyr")) L.goatlegs = true, L.horns = true, L.bare = true, L.headwear = hat::hair, L.beard = true;
        // The axe is only for a minotaur whose row names no weapon. The skin and the body colour
        // are the same, so the fur looks like one coat.
        if (has(n, "Minotaur"))
            L.head = headkind::beast, L.headbeast = beast::bull, L.skin = hex(0x5a3a24), L.skinmat = mat::fur,
            L.bare = true, L.girth = 1.3f, L.headwear = hat::none, L.main = hex(0x5a3a24),
            L.weapon = L.weapon == wpn::none ? wpn::axe : L.weapon;
        if (has(n, "Tengu"))
            L.head = headkind::bird, L.skin = has(n, "Karasu") ? hex(0x2a2a30) : hex(0xc04030), L.wings = 1,
            L.second = hex(0x2a2a30), L.headwear = hat::none, L.main = hex(0x3a3a5a);
        if (has(n, "Troglodyte"))
            L.head = headkind::beast, L.headbeast = beast::crocodile, L.skin = hex(0x6a7a4a), L.skinmat = mat::scale,
            L.bare = true, L.headwear = hat::none;
        if (has(n, "Olm"))
            L.head = headkind::beast, L.headbeast = beast::lizard, L.skin = hex(0xf0c8c0), L.skinmat = mat::slime,
            L.robe = true, L.main = hex(0x7a6a8a), L.headwear = hat::none, L.caster = true;
        if (anyof(n, {"Lion Tribe", "Lion King"}))
            L.head = headkind::beast, L.headbeast = beast::lion, L.mane = true, L.skin = hex(0xc89a58),
            L.skinmat = mat::fur, L.bare = true, L.headwear = has(n, "King") ? hat::crown : hat::none,
            L.main = hex(0xb0702a);
        if (has(n, "Hyena"))
            L.head = headkind::beast, L.headbeast = beast::dog, L.skin = hex(0xa08a60), L.skinmat = mat::fur,
            L.bare = true, L.spots = true, L.headwear = hat::none, L.main = hex(0x7a5a3a);
        if (has(n, "Boar Warrior"))
            L.head = headkind::beast, L.headbeast = beast::boar, L.skin = hex(0x5a4030), L.skinmat = mat::fur,
            L.headwear = hat::none, L.bare = true, L.main = hex(0x4a5a8a);
        if (has(n, "Jaguar Warrior"))
            L.head = headkind::beast, L.headbeast = beast::cat, L.skin = hex(0xd8a030), L.skinmat = mat::fur,
            L.headwear = hat::none, L.main = hex(0xd8a030), L.second = hex(0xd03030), L.bare = true;
        if (has(n, "Eagle Warrior"))
            L.head = headkind::bird, L.skin = hex(0x8a6a40), L.headwear = hat::none, L.main = hex(0xe8e0d0),
            L.bare = true, L.second = hex(0x8a6a40);
        if (has(n, "Scorpion Man")) L.tail = true, L.skin = hex(0xb07a40), L.armour = 2, L.headwear = hat::helm;
        if (anyof(n, {"Horned God", "Lord of the Hunt"}))
            L.horns = true, L.bare = true, L.skin = hex(0xa07a50), L.aura = true,
            L.magic = withalpha(hex(0xa0ff60), 0.5f), L.headwear = hat::hair, L.beard = true, L.main = hex(0x4a6a2a),
            L.weapon = has(n, "Hunt") ? wpn::spear : wpn::staff;
        if (has(n, "Swamp God"))
            L.head = headkind::frog, L.skin = hex(0x4a6a3a), L.skinmat = mat::slime, L.bare = true, L.aura = true,
            L.magic = withalpha(hex(0x90ff60), 0.5f), L.girth = 1.4f, L.headwear = hat::crown;
        if (has(n, "Doppel"))
            L.head = headkind::blank, L.skin = hex(0xb8b8c0), L.bare = true, L.main = hex(0xa8a8b0),
            L.headwear = hat::none, L.height = has(n, "Spawn") ? 0.75f : 1.0f, L.glowingeyes = true,
            L.magic = hex(0xffffff);
        // Comes last so that it covers any of the peoples above. The armour is raised to 1 and not
        // lowered, so a Scorpion Man keeps his 2, while the shield is set anew: one with a spear
        // or sword, none otherwise.
        if (anyof(n, {"Warrior", "Soldier", "Spearman", "Raider", "Trooper"}))
            L.armour = std::max(L.armour, 1), L.shield = L.weapon == wpn::spear || L.weapon == wpn::sword ? 1 : 0;
        return true;
    }
    if (giant || troll) {
        L.hunched = troll || anyof(n, {"Ogre", "Ettin"});
        // Ogres, ettins and trolls are broad and stooped, other giants are closer to a large man.
        L.bulk = troll || anyof(n, {"Ogre", "Ettin"}) ? 1.35f : 1.15f;
        L.girth = troll ? 1.3f : 1.25f;
        L.headwear = hat::hair;
        // A troll gets its colour from the place it lives in, while a giant keeps the human tone
        // from person at this point.
        L.skin = troll ? (pick(n, {{"Rock", hex(0x8a8478)}, {"Lake", hex(0x5a8a8a)}, {"Forest", hex(0x6a7a3a)}},
                               hex(0x7a8a5a)))
                       : L.skin;
        // The words from here on replace the skin for giants and trolls alike. They are tested in
        // turn, so of two words in one name the later one sets the colours.
        if (has(n, "Fire")) L.skin = hex(0xc86a40), L.hatcol = hex(0xe84010), L.main = hex(0x6a2a1a);
        if (has(n, "Frost")) L.skin = hex(0xc8dcec), L.hatcol = hex(0xf0f8ff), L.main = hex(0x5a7a9a);
        if (has(n, "Storm")) L.skin = hex(0x9aa8c0), L.hatcol = hex(0x404a60), L.main = hex(0x3a4a7a);
        if (has(n, "Sea")) L.skin = hex(0x7ab0b0), L.hatcol = hex(0x2a6a6a), L.main = hex(0x2a5a7a);
        if (anyof(n, {"Mountain", "Chtonian", "Hill"})) L.skin = hex(0xa08a70), L.main = hex(0x5a4a3a);
        if (has(n, "Forest")) L.main = hex(0x3a5a2a);
        if (anyof(n, {"Ogre"})) L.skin = hex(0xa09060), L.tusks = true, L.main = hex(0x6a5030);
        // Trolls are laid over the element colours: the skin of the lines above stays, the
        // clothing is replaced and the hair is taken away.
        if (troll) L.tusks = true, L.pointyears = true, L.bare = true, L.main = hex(0x5a4a30), L.headwear = hat::none;
        if (has(n, "Ettin")) L.heads = 2, L.skin = hex(0x9a8a6a), L.tusks = true;
        if (anyof(n, {"Titan"}))
            L.armour = 3, L.headwear = hat::crown, L.cape = true, L.second = scale(L.main, 0.7f);
        else if (!troll)
            L.armour = 1, L.beard = true;
        // Stands after the troll's line, which clears the headwear, so that a troll king has his
        // crown.
        if (anyof(n, {"King", "Chief"})) L.headwear = hat::crown;
        if (has(n, "Shaman") || has(n, "Witch Doctor")) L.robe = true, L.headwear = hat::feathers, L.hunched = troll;
        // Giants without a known weapon get a club. A giant who casts already holds a staff.
        if (L.weapon == wpn::none) L.weapon = wpn::club;
        return true;
    }
    if (dwarf) {
        L.height = 0.76f, L.girth = 1.25f, L.beard = !L.female, L.headwear = hat::helm, L.armour = 2, L.shield = 1;
        // Maps the four remainders 0, 1, 2 and 3 to the hair colours 0, 3, 2 and 3. The darkest
        // brown is thus never used and the red-brown comes up twice as often. It also replaces the
        // white beard that lookof gives to elders.
        L.beardcol = hairs[(L.seed >> 4) % 4 == 1 ? 3 : (L.seed >> 4) % 4];
        L.hatcol = hex(0x8a4a1a);
        L.main = coloured ? cm : hex(0x6a4a2a),
        L.trim = pick(n, {{"Rime", hex(0xb8d8f0)}, {"Furnace", hex(0xe08040)}, {"Flame", hex(0xe08040)}}, pal::steel);
        // Undoes helm, armour and shield for women, but the lines after this one still apply, so a
        // female Guard gets armour 3 and a great helm again.
        if (L.female)
            L.headwear = hat::hair, L.hatcol = hex(0xb05a20), L.armour = 1, L.shield = 0, L.main = hex(0x7a3a5a);
        if (anyof(n, {"Worker"})) L.armour = 0, L.shield = 0, L.headwear = hat::cap, L.weapon = wpn::hammer;
        if (anyof(n, {"Rune Smith"}))
            L.armour = 1, L.shield = 0, L.weapon = wpn::hammer, L.caster = true, L.magic = hex(0x80c0ff);
        if (anyof(n, {"Arbalest"})) L.shield = 0;
        if (anyof(n, {"Guard", "Best", "Chosen", "Defender", "Commander"})) L.armour = 3, L.headwear = hat::greathelm;
        // Last among the dwarves, so that a councillor's robe wins over the armour that words such
        // as Guard or Chosen gave a moment before.
        if (anyof(n, {"Councilor", "Queen's Councilor"}))
            L.robe = true, L.armour = 0, L.shield = 0, L.headwear = hat::hair;
        return true;
    }
    if (goblin) {
        L.height = 0.72f, L.skin = hex(0x7a9a4a), L.pointyears = true, L.headwear = hat::helm, L.armour = 1,
        L.main = hex(0x6a4a2a);
        // A chief is a little taller than the 0.72 of a common goblin. The shaman's line comes
        // after it and would replace the crown with feathers.
        if (anyof(n, {"King", "Chieftain", "Hero"}))
            L.headwear = hat::crown, L.cape = true, L.second = hex(0x8a2a2a), L.height = 0.8f;
        if (anyof(n, {"Shaman", "Witch Doctor"}))
            L.robe = true, L.armour = 0, L.headwear = hat::feathers, L.hatcol = hex(0xc04020), L.second = hex(0xe0d040);
        if (has(n, "Murderer")) L.headwear = hat::hood, L.hatcol = hex(0x2a2a2a), L.weapon = wpn::dagger;
        return true;
    }
    if (fam == 12) {  // bakemono
        L.height = has(n, "Dai") || has(n, "Legion") ? 0.95f : 0.8f, L.skin = hex(0xb87a50), L.pointyears = true,
        L.tusks = !has(n, "Legion");
        L.main = hex(0x8a2a2a), L.trim = hex(0x3a3a40), L.armour = 2, L.headwear = hat::kabuto;
        if (anyof(n, {"Sorceror", "Shaman", "Witch"})) L.robe = true, L.armour = 0, L.headwear = hat::none;
        if (anyof(n, {"Kunshu", "General", "Sho"})) L.cape = true, L.second = hex(0xd8b040);
        // Types of this family with Legion in their name are changed back into tall, golden human
        // soldiers: skin, tusks and ears set above are all reversed.
        if (has(n, "Legion"))
            L.armour = 3, L.trim = pal::gold, L.main = hex(0xd8b040), L.aura = true,
            L.magic = withalpha(hex(0xfff0a0), 0.55f), L.skin = skintones[0], L.tusks = false, L.pointyears = false;
        // The two-handed sword is the sword of this family. soldierlook is not called for it, so
        // no shield is set that would have to be taken away.
        if (L.weapon == wpn::sword) L.weapon = wpn::greatsword;
        return true;
    }
    if (hoburg) {
        // One bit of the seed chooses between the two lightest skins, so the tone picked in person
        // does not count for hoburgs.
        L.height = 0.7f, L.girth = 1.15f, L.skin = skintones[(L.seed >> 5) % 2 ? 0 : 3];
        L.main = has(n, "Hobmark") || has(n, "Mark") || has(n, "Malefic") ? hex(0x4a3a5a) : hex(0x4a7a3a);
        // Gives the common soldier's kit first. The offices below then trim it, and robed takes
        // armour and shield away altogether for the casters and the gardeners.
        soldierlook(L, n, r);
        if (anyof(n, {"Militia", "Thrall"})) L.headwear = hat::cap, L.armour = 0;
        if (anyof(n, {"Burgmeister", "Markgraf", "Hogmeister", "Markmeister", "Councilor", "Ghoulgraf"}))
            L.cape = true, L.headwear = hat::crown, L.hatcol = pal::gold, L.second = hex(0x8a2a2a),
            L.armour = std::min(L.armour, 2);
        if (anyof(n, {"Horticulturist", "Garden"})) robed(L, hex(0x5a8a3a), hat::hair), L.magic = hex(0xa0ff60);
        if (has(n, "Horologist")) robed(L, hex(0x6a5a3a), hat::cap), L.magic = hex(0xe0c060);
        if (anyof(n, {"Nekromant", "Malefic Master"})) robed(L, hex(0x2a2430), hat::hood), L.magic = hex(0x80ff90);
        if (has(n, "Corpse")) L.skin = hex(0xa8a890);
        if (has(n, "Clockwork Master"))
            L.armour = 3, L.head = headkind::insect, L.skin = pal::gold, L.main = pal::bronze, L.height = 1.0f,
            L.girth = 1.5f;
        return true;
    }
    if (pale) {
        L.skin = hex(0xe8e4e0), L.height = 0.85f, L.glowingeyes = false, L.hatcol = hex(0xf0f0f0),
        L.main = hex(0x8a8a98);
        // The oracle is a caster in a hood and skips soldierlook, the rest are dressed as
        // fighters. The stone names after it change skin and clothing in both cases.
        if (has(n, "Oracle"))
            robed(L, coloured ? cm : hex(0x6a6a7a), hat::hood);
        else
            soldierlook(L, n, r), L.trim = hex(0xc0c0d0);
        if (has(n, "Marble")) L.skin = hex(0xf4f0ec), L.main = hex(0xe0dcd8);
        if (has(n, "Onyx")) L.skin = hex(0x3a3a40), L.main = hex(0x202024);
        return true;
    }
    if (anyof(n, {"Basalt"}))
        return L.skin = hex(0x3a3a3c), L.skinmat = mat::stone, L.main = hex(0x2a2a2c), L.headwear = hat::crown,
               L.robe = true, L.glowingeyes = true, L.magic = hex(0xff8040), true;
    if (anyof(n, {"Star Child"}))
        return L.skin = hex(0xd8e8f0), L.main = hex(0x5a6aa0), L.robe = true, L.headwear = hat::none,
               L.glowingeyes = true, L.magic = hex(0xc0f0ff), L.aura = true, L.magic = withalpha(hex(0xc0f0ff), 0.5f),
               true;
    if (anyof(n, {"Ether", "Soultorn"}))
        return L.main = hex(0x6a7ac0), L.skin = hex(0xb0c0f0), L.armour = has(n, "Ether") ? 3 : 0,
               L.trim = hex(0xa0b0f0), L.headwear = has(n, "Ether") ? hat::greathelm : hat::none, L.glowingeyes = true,
               L.magic = hex(0xc0d0ff), L.ghostly = has(n, "Soultorn"), true;
    return false;
}

// Angels and the divine.
bool divinelook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const bool caster = id.caster;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    const rgba cg = id.cg;
    const bool flying = id.flying;
    // Holiness together with flight is enough for an angel, and the names serve those that are
    // sacred but have no wings in their row.
    if ((r.res & RES_SACRED) && (flying || anyof(n, {"Angel", "Seraph", "Harbinger", "Watcher"}))) {
        robed(L, hex(0xf4f2ea), hat::hair);
        L.wings = 1, L.halo = true, L.hatcol = hex(0xe8c870), L.trim = pal::gold, L.second = rgba{};
        // robed has just taken the armour off, so the Arch types get it back here, after the call,
        // and lose the robe.
        if (has(n, "Arch"))
            L.armour = 3, L.robe = false, L.trim = pal::gold, L.main = hex(0xe8e8f0), L.headwear = hat::helm;
        if (has(n, "Seraph")) L.second = hex(0xf08030), L.magic = hex(0xffc040), L.glowingeyes = true;
        if (has(n, "Harbinger")) L.weapon = wpn::banner, L.second = hex(0xe8c040);
        // An angel with empty or clawed hands gets a sword. The Harbinger's banner is already set
        // and is not touched.
        if (L.weapon == wpn::none || L.weapon == wpn::claws) L.weapon = wpn::sword;
        return true;
    }
    // A sacred Watcher was drawn as an angel above, so this one is without the blessing: grey
    // wings, light armour and no halo.
    if (anyof(n, {"Watcher", "Nephil"}))
        return L.wings = 1, L.second = hex(0x8a8a98), L.main = hex(0x5a5a6a), L.armour = 1,
               L.girth = has(n, "Nephil") ? 1.2f : 1.0f, true;
    // At 60 hit points or more a sacred type counts as a god, below that it goes on to the casters
    // and soldiers. A sacred type with 59 is still drawn as one of the priests or warriors.
    if ((r.res & RES_SACRED) && r.hp >= 60) {  // gods and god-kings
        L.aura = true, L.magic = withalpha(cg.a > 0 ? cg : hex(0xfff0a0), 0.55f), L.headwear = hat::crown,
        L.cape = true;
        L.main = coloured ? cm : hex(0x7a2a8a), L.second = hex(0xd8b040), L.trim = pal::gold;
        // The feathered crown replaces the royal one set above. The rain gods are blue, the others
        // take the tone of the jungle peoples.
        if (anyof(n, {"Teotl", "Chaac", "Tlaloque", "Teteo"}))
            L.headwear = hat::feathers, L.hatcol = hex(0x30a070), L.second = hex(0xe0c040),
            L.skin = anyof(n, {"Chaac", "Tlaloque", "Rain"}) ? hex(0x4a7ab0) : skintones[2], L.bare = true;
        if (has(n, "Underworld") || has(n, "Night")) L.head = headkind::skull, L.skin = hex(0xe0d8c0);
        if (has(n, "Legion")) L.armour = 3;
        // An empty hand or claws become a staff for a caster and a spear for the rest. Any other
        // weapon from the row is kept.
        if (L.weapon == wpn::none || L.weapon == wpn::claws) L.weapon = caster ? wpn::staff : wpn::spear;
        return true;
    }
    return false;
}

// Casters, priests and the people of the courts.
bool casterlook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const bool caster = id.caster;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    // Casting alone does not put a type in a robe. Its rank must be below zero or its name hold
    // one of the words, otherwise a fighter who knows a spell goes on and is dressed as a soldier.
    // Sorcer is a stem for both Sorcerer and Sorceress.
    bool mage =
        caster &&
        (r.rank < 0 || anyof(n, {"Mage",    "Magus",        "Wizard",      "Sorcer",    "Warlock",     "Witch",
                                 "Hag",     "Enchant",      "Illusionist", "Druid",     "Shaman",      "Priest",
                                 "Oracle",  "Alchemist",    "Astrologer",  "Monk",      "Necromancer", "Cultist",
                                 "Master",  "Adept",        "Initiate",    "Nahualli",  "Soothsayer",  "Spirit Guide",
                                 "Animist", "Enarie",       "Fakir",       "Charmer",   "Flamen",      "Augur",
                                 "Goetic",  "Demonologist", "Gutuater",    "Vergobret", "Archmage",    "Sage"}));
    // The names of the clergy count even when the type casts nothing.
    if (mage || anyof(n, {"Priest", "Bishop", "Cardinal", "Pontiff", "Pontifex", "Monk", "Pilgrim", "Saint",
                          "Hierodule", "Attendant", "Inquisitor", "Flagellant"})) {
        rgba rc = coloured ? cm : hex(0x3a4a8a);
        hat h = hat::hood;
        // Hat and robe colour are gathered in h and rc, and each later line that fits replaces
        // them. A Witch Doctor gets the wizard's hat by Witch here and ends with feathers six
        // lines on. The figure itself is not changed until robed is called.
        if (anyof(n, {"Wizard", "Magus", "Mage", "Archmage", "Warlock", "Astrologer", "Witch", "Sorcerer"}))
            h = hat::wizard;
        if (anyof(n, {"Sorceress", "Enchantress", "Priestess", "Sister", "Mother", "Queen"})) h = hat::hair;
        if (anyof(n, {"Pontiff", "Bishop", "Cardinal", "Pontifex"}))
            h = hat::mitre, rc = has(n, "Cardinal") ? hex(0xa01818) : hex(0xf0ece0);
        if (anyof(n, {"Druid", "Animist", "Gutuater", "Vergobret"})) h = hat::hood, rc = coloured ? cm : hex(0xe8e4d8);
        if (anyof(n, {"Shaman", "Witch Doctor", "Soothsayer", "Spirit Guide", "Nahualli", "Enarie"})) h = hat::feathers;
        if (anyof(n, {"Fakir", "Snake Charmer"})) h = hat::turban, rc = hex(0xe8dcc0);
        if (anyof(n, {"Monk", "Pilgrim", "Flagellant"})) h = hat::hood, rc = hex(0x6a4a2a);
        if (anyof(n, {"Inquisitor"})) rc = hex(0x2a1a1a), L.second = hex(0xa01818);
        if (anyof(n, {"Hag", "Witch"}) && !coloured) rc = hex(0x2a2a22);
        if (has(n, "Cultist") && !coloured) rc = has(n, "Deep") ? hex(0x2a4a4a) : hex(0x5a1010);
        if (anyof(n, {"Necromancer", "Corpse", "Goetic", "Demonologist"}))
            rc = hex(0x1c1a22), h = hat::hood, L.magic = hex(0x80ff90);
        // Applied once, after the last change to h and rc. It writes the hat colour too, so the
        // two exceptions for hair and for the witch's black hat have to follow it.
        robed(L, rc, h);
        // Replaces the colour chosen in person. The shift by 9 takes other bits of the seed, and
        // the remainder by 4 leaves out the grey.
        if (h == hat::hair) L.hatcol = hairs[(L.seed >> 9) % 4];
        if (h == hat::wizard && has(n, "Witch")) L.hatcol = hex(0x1c1c1c);
        if (anyof(n, {"High", "Grand", "Great", "Master", "Elder", "Arch", "Mother Superior", "Pontiff"}))
            L.cape = true, L.second = scale(rc, 0.6f), L.trim = pal::gold;
        if (has(n, "Hag")) L.hunched = true, L.skin = hex(0xa8b090);
        // Comes after the line for high ranks, so an apprentice whose title also holds Master or
        // Great still goes without a cape.
        if (has(n, "Apprentice") || has(n, "Initiate")) L.cape = false, L.height = 0.9f;
        // Priests who cast nothing also get a staff for an empty hand, while a mace or a dagger
        // from the row is kept.
        if (L.weapon == wpn::none || L.weapon == wpn::claws) L.weapon = wpn::staff;
        if (!caster && L.weapon == wpn::staff) L.caster = false;
        return true;
    }
    return false;
}

// The rulers and the courts.
bool courtlook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    // Guards and warriors of a king carry his title but are soldiers, and are left to warriorlook.
    if (anyof(n, {"King", "Emperor", "Empress", "Princess", "Queen", "Lord", "Baron", "Senator", "Merchant", "Peddlar",
                  "Bard", "Councilor", "Sinner"}) &&
        !anyof(n, {"Guard", "Warrior"})) {
        // A colour word comes first, then the purple of emperors, then the common red. The trades
        // and the senator below set their own colours over this.
        L.main = coloured ? cm : has(n, "Emperor") || has(n, "Empress") ? hex(0x6a1a6a) : hex(0x8a1a24);
        L.second = hex(0xd8b040), L.trim = pal::gold, L.cape = true;
        L.headwear = anyof(n, {"King", "Emperor", "Empress", "Princess", "Queen", "Lord"}) ? hat::crown : hat::hair;
        if (anyof(n, {"Senator"})) L.robe = true, L.main = hex(0xf0ece0), L.second = hex(0xa01818), L.cape = false;
        if (anyof(n, {"Merchant", "Peddlar"}))
            L.main = hex(0x6a4a2a), L.second = hex(0x3a6a3a), L.cape = false,
            L.headwear = has(n, "Peddlar") ? hat::hood : hat::turban, L.hatcol = hex(0xc09040);
        if (has(n, "Bard"))
            L.main = hex(0x3a6a3a), L.headwear = hat::feathers, L.hatcol = hex(0xc02020), L.cape = false;
        if (has(n, "Sinner")) L.main = hex(0x6a5a4a), L.cape = false, L.headwear = hat::none, L.bare = true;
        if (L.female) L.robe = true;
        // The court wears no armour unless the row has an armour value of 3 or more. The helmet is
        // not set, so the crown stays.
        if (r.armor >= 3) L.armour = 2;
        return true;
    }
    return false;
}

// Soldiers and warriors by their people: the last kind, it draws every type.
bool warriorlook(look& L, const who& id) {
    const monsrc& r = id.r;
    const std::string_view n = id.n;
    const int fam = id.fam;
    const bool coloured = id.coloured;
    const rgba cm = id.cm;
    const bool animal = id.animal;
    // Goes first because it fixes armour, headwear and shield, which the peoples below then
    // change. Types of a family without a branch here keep this kit as it is.
    soldierlook(L, n, r);
    // Bowmen in light leather under a green hood, spear and pike men in a dark red tunic: the
    // common kinds read apart at the battle scale, on either owner's token. Peoples with their own
    // colours (below) paint over it.
    if (L.weapon == wpn::bow || L.weapon == wpn::longbow || L.weapon == wpn::sling)
        L.main = hex(0xb09050), L.headwear = hat::hood, L.hatcol = hex(0x2f5a26);
    else if (L.weapon == wpn::spear || L.weapon == wpn::pike || L.weapon == wpn::halberd)
        L.main = hex(0x8a3a26);
    // Family 1 holds two peoples, split by number: rows before 118 are barbarians and the rest
    // belong to the empire. Rows added at the front would move this border.
    if (fam == 1 && r.nr < 118) {  // barbarians
        L.bare = true, L.armour = std::min(L.armour, 1),
        L.headwear = anyof(n, {"Leader", "Chief"}) ? hat::hornhelm : hat::hair;
        L.main = hex(0x6a4a2a), L.hatcol = hex(0xb08850), L.beard = true;
        if (has(n, "Wolf Tribe")) L.headwear = hat::hood, L.hatcol = hex(0x7a7470);
        if (has(n, "Deer Tribe")) L.headwear = hat::hood, L.hatcol = hex(0xa0703a), L.horns = true;
    } else if (fam == 1) {  // the empire
        L.main = hex(0xa01c1c), L.trim = hex(0xd8b040);
        // Legion names are raised to armour 2 at least and always show the open helm, also when
        // soldierlook had chosen the great helm.
        if (anyof(n, {"Centurion", "Hastatus", "Princeps", "Triarius", "Praetorian", "Legion"}))
            L.headwear = hat::helm, L.armour = std::max(L.armour, 2);
        if (has(n, "Veles")) L.headwear = hat::hood, L.hatcol = hex(0x6a5030);
        if (has(n, "Gladiator")) L.bare = true, L.armour = 1, L.headwear = hat::greathelm;
        // The net fighter is stripped of what soldierlook gave him and always gets the trident,
        // whatever his row says.
        if (has(n, "Retiarius"))
            L.bare = true, L.armour = 0, L.headwear = hat::none, L.weapon = wpn::trident, L.shield = 0;
        if (has(n, "Standard")) L.weapon = wpn::banner, L.shield = 0, L.second = hex(0xa01c1c);
        if (has(n, "Solaris")) L.main = hex(0xd8a020);
        if (anyof(n, {"Reveler", "Maenad", "Hamadryad", "Leo", "Heliodromus", "Renat"}))
            L.armour = 0, L.shield = 0, L.headwear = hat::hair,
            L.main = has(n, "Hamadryad") ? hex(0x4a8a3a) : hex(0xb04a6a);
    } else if (fam == 2) {  // the holy orders and the Ba'alites
        // The border between the two peoples of this family is again a number in the rows, 182.
        if (r.nr < 182)
            L.main = hex(0xe8e4dc), L.trim = hex(0xa01818), L.second = hex(0xe8e4dc);
        else
            L.main = hex(0x5a2a6a), L.trim = pal::bronze, L.skin = skintones[1], L.beard = true;
        if (anyof(n, {"Gibbor", "Anakite", "Zamzummite", "Rephaite"})) L.girth = 1.2f, L.height = 1.05f;
    } else if (fam == 8) {  // the tribes of the forests
        // Only some of these warriors go bare, and the flag is assigned both ways. The painted
        // skin is for the Barechested alone, the others keep the tone from person.
        L.bare = anyof(n, {"Barechested", "Warrior", "Hornblower", "Chieftain"}),
        L.skin = has(n, "Barechested") ? hex(0x9ab0d8) : L.skin;
        // The armour is capped at 1 rather than set, so a type without any stays at 0. The hair or
        // the horned helm replaces the helmet that went with a higher grade.
        L.main = hex(0x4a6a3a), L.armour = std::min(L.armour, 1), L.beard = true,
        L.headwear = has(n, "Chieftain") ? hat::hornhelm : hat::hair;
        if (has(n, "Hornblower")) L.weapon = wpn::banner, L.second = hex(0x3a6a2a);
    } else if (fam == 14) {  // amazons and the jungle
        if (has(n, "Amazon"))
            L.female = true, L.armour = 1, L.headwear = hat::hair, L.main = coloured ? cm : hex(0x8a4a2a), L.shield = 1;
        else
            L.bare = true, L.armour = 0, L.headwear = hat::feathers, L.hatcol = hex(0x30a070), L.second = hex(0xe8c040),
            L.main = coloured ? cm : hex(0xd8c8a0);
        // Follows the split between amazons and jungle peoples, so a ruler of either has a crown
        // in place of hair or feathers.
        if (anyof(n, {"Queen", "King"})) L.headwear = hat::crown;
        if (anyof(n, {"Slave", "Pygmy"})) L.headwear = hat::hair, L.height = has(n, "Pygmy") ? 0.7f : 1.0f;
    } else if (fam == 7) {  // the swamp's people
        L.main = hex(0x5a4a2a);
        if (has(n, "Androphag"))
            L.bare = true, L.main = hex(0x6a3a2a), L.headwear = hat::hood, L.hatcol = hex(0x5a4a3a);
        if (has(n, "Manflayer"))
            L.bare = true, L.skin = hex(0xb87060), L.weapon = wpn::flail, L.girth = 1.3f, L.headwear = hat::hood,
            L.hatcol = hex(0x4a1a1a);
        if (has(n, "Bog Beast") || has(n, "Swamp Monster"))
            L.skin = hex(0x5a6a3a), L.skinmat = mat::leaf, L.bare = true, L.hunched = true, L.headwear = hat::none,
            L.weapon = wpn::claws, L.main = hex(0x4a5a2a);
    } else if (fam == 0 || fam == 3) {  // the kingdoms
        // A trade in the name decides the colour of the clothes. Without one the main colour stays
        // as it was, be it the bowman's, the spearman's or that of a colour word.
        L.main = has(n, "Assassin")                                         ? hex(0x1c1c20)
                 : has(n, "Brigand") || has(n, "Bandit")                    ? hex(0x5a4a30)
                 : has(n, "Scout")                                          ? hex(0x3a5a2a)
                 : has(n, "Peasant") || has(n, "Levy") || has(n, "Militia") ? hex(0x8a7050)
                                                                            : L.main;
        // The hood takes the colour of the clothes, so this must follow the choice of the main
        // colour above.
        if (anyof(n, {"Assassin", "Scout", "Brigand", "Bandit"})) L.headwear = hat::hood, L.hatcol = L.main;
        if (has(n, "Assassin")) L.weapon = wpn::dagger;
        if (anyof(n, {"Levy", "Militia", "Peasant", "Caravan"})) L.headwear = hat::cap, L.hatcol = hex(0x8a6a40);
        if (anyof(n, {"Hero", "Heroine", "Weapon Master", "Unexpected"}))
            L.cape = true, L.second = hex(0x2a4a8a), L.headwear = hat::hair, L.trim = pal::gold;
    }
    // The bitwise and binds tighter than the logical one, so this reads as: it flies and has no
    // wings yet. Flying types that no other kind claimed get feathered wings here.
    if (r.mt & MT_FLYING && !L.wings) L.wings = 1, L.second = hex(0xe8e4dc);
    // An animal that no beast table knew is still on two legs at this point, and the stoop sets it
    // apart from a person.
    if (animal && L.body == plan::humanoid) L.hunched = true;
    // Always true, so the loop in lookof ends here with a drawn type. A kind put behind this one
    // would not be asked.
    return true;
}

// The order is part of the rules. undeadlook keeps whatever undead it is given, so the beasts and
// riders must be asked before it, and the dragons ahead of the insects explain the exception for
// the Dragonfly. A kind moved up or down can take types from another.
constexpr bool (*kinds[])(look&, const who&) = {
    objectlook, elementallook, dragonlook, serpentlook, birdlook,   insectlook, sealook,   fourleggedlook, riderlook,
    undeadlook, demonkindlook, golemlook,  peopleslook, divinelook, casterlook, courtlook, warriorlook,
};

}  // namespace

// Builds the look in layers: the figure from person, then weapon and colour word, then sex and
// beard, and at last the one kind that fits and paints over them. Later layers read the earlier
// ones, so the steps cannot be swapped freely.
look lookof(const monsrc& r, int fam) {
    std::string_view n = r.name;
    bool phantasm = false;
    if (const monsrc* b = illusionbase(n, &phantasm)) {
        // An illusion is drawn as the creature it copies, with that creature's row and family.
        // "Wolf Illusion" gives the look of Wolf, marked as illusion, and "Phantasmal Wolf" the
        // same look marked as phantasm. The two marks exclude each other.
        look L = lookof(*b, familyof(b->nr));
        // Ghostliness of the copied creature is dropped, so that the mark of the illusion or
        // phantasm stands alone.
        L.illusion = !phantasm, L.phantasm = phantasm, L.ghostly = false;
        L.size = creatureclass(r);
        // Mixes in the illusion's own number, so details still to be drawn from the seed can
        // differ from the original. The skin and hair chosen from the seed above are already fixed
        // and stay the same.
        L.seed ^= static_cast<std::uint32_t>(r.nr);
        return L;
    }
    look L = person(r, fam);
    L.size = creatureclass(r);
    bool caster = false;
    // Has to come before the kinds run, as soldierlook and others decide shield, armour and
    // clothing by the weapon.
    L.weapon = weaponof(r, &caster);
    L.caster = caster;
    rgba cm, cs, cg;
    bool coloured = namecolours(n, &cm, &cs, &cg);
    // The colour word replaces the defaults of person for any sort of creature. Many kinds then
    // set fixed colours, and those that want the word's colour read it again from the who.
    if (coloured) L.main = cm, L.second = cs, L.magic = cg;
    // A caster without a magic colour gets a pale blue one. Kinds that test the alpha of L.magic
    // therefore see a colour for each caster.
    if (caster && L.magic.a <= 0) L.magic = hex(0x9fd4ff);
    // Each masked value is turned straight into a bool, so any bit that is set counts as true,
    // wherever in the ability set it stands.
    const bool undead = r.res & RES_UNDEAD, demon = r.res & RES_DEMON, animal = r.res & RES_ANIMAL;
    const bool lifeless = r.res & RES_LIFELESS, ethereal = r.res & RES_ETHEREAL,
               female = r.res & HI(6);  // the female ability
    const bool flying = r.mt & MT_FLYING, floating = r.mt & MT_FLOATING;
    // The ability or a word in the name is enough. The kinds read this field and may set it to
    // true themselves, as for the Sylph, the Undine and the amazons.
    L.female =
        female || anyof(n, {"ess",    "Queen",    "Witch",   "Hag",       "Sister",    "Mother",     "Daughter",
                            "Dvala",  "Amazon",   "Maenad",  "Nymph",     "Siren",     "Medusa",     "Gorgon",
                            "Erinye", "Succubus", "Lilot",   "Heroine",   "Renata",    "Hierodule",  "Undine",
                            "Sylph",  "Hannya",   "Empress", "Hamadryad", "Civateteo", "Teteo Inan", "Lammashta"});
    // Needs L.female to be settled first. "Old " carries a space to make four characters, so it
    // matches only where another word follows, and then by the prefix rule.
    L.beard = anyof(n, {"King", "Lord", "Wizard", "Magus", "Master", "Elder", "Father", "Old ", "Sage", "Pontiff",
                        "Patriarch", "Dwarf", "Rune", "Chieftain", "Dvalin"}) &&
              !L.female;
    // Sets the colour whether or not there is a beard, since a later kind may still add one, as
    // the giants do. Dwarves choose their own colour over it.
    if (anyof(n, {"Old", "Elder", "Grand", "Arch", "High", "Father", "Sage", "Patriarch", "Pontiff"}))
        L.beardcol = hex(0xe8e8e0);
    // A caster with an empty hand gets a staff, one with a sword keeps it. Because this runs
    // before the kinds, their tests for wpn::none, which hand out claws, clubs and axes, do not
    // apply to casters.
    if (caster) L.weapon = L.weapon == wpn::none || L.weapon == wpn::staff ? wpn::staff : L.weapon;

    // The kinds from the particular to the general: the first that fits draws the type.
    const who id{r,      n,     fam,    caster,   coloured, cm,     cs,     cg,
                 undead, demon, animal, lifeless, ethereal, female, flying, floating};
    // Stops at the first kind that returns true. Each kind writes straight into L, so a kind must
    // not change the look before it is sure that the type is its own.
    for (bool (*kind)(look&, const who&) : kinds)
        if (kind(L, id)) break;
    return L;
}
