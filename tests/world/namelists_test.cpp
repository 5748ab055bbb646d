// The random name lists as the naming rules read them: counted up to "end", every name fit to copy.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "world/namelists.h"

namespace {

// Counts a list the way the naming rules do: names before "end" among the first entries; 0 without "end".
int countlist(int list) {
    // The list number is used unchecked, so callers must stay within 0 to nofnamelists - 1.
    const char* const* names = randomnamedata[list];
    for (int i = 0; i < maxnamesperlist; i++) {
        // The index of the closing entry is also the number of names before it: "end" at index 3
        // gives 3, and at index 0 gives 0. The match is exact, so "End" would count as a name.
        if (strcmp(names[i], "end") == 0) return i;
    }
    return 0;
}

TEST(NameListTest, EveryListIsClosedAndCleanlyNamed) {
    for (int list = 0; list < nofnamelists; list++) {
        SCOPED_TRACE(list);
        int n = countlist(list);
        // An unclosed list counts as 0 just like an empty one, so the comparison with
        // namelistcount is what exposes it. ASSERT leaves the whole test at the first mismatch,
        // because the checks below rely on n.
        ASSERT_EQ(n, namelistcount[list]);
        // The set is new for each list, so a name may stand in two lists, as "Goliath" does in 48
        // and 49, but not twice in one.
        std::set<std::string> seen;
        for (int i = 0; i < n; i++) {
            const char* name = randomnamedata[list][i];
            size_t len = strlen(name);
            EXPECT_GT(len, 0u);
            EXPECT_LE(len, 47u) << name;  // the copy holds 47 characters and the terminator
            // Only the ends are tested, since inner spaces are allowed, as in "Yad Yith". The
            // casts matter because the ctype functions are undefined for negative char values.
            EXPECT_FALSE(isspace(static_cast<unsigned char>(name[0])) ||
                         isspace(static_cast<unsigned char>(name[len - 1])))
                << "'" << name << "'";
            for (size_t k = 0; k < len; k++) {
                EXPECT_TRUE(isprint(static_cast<unsigned char>(name[k]))) << name;
            }
            std::string key(name);
            // Folding the copy to lower case makes names that differ only in case collide in the
            // set; the name itself stays as it is for the message.
            for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(key).second) << "repeated: " << name;
        }
    }
    // These three numbers have no row in quotednames, since an empty list has no name to quote.
    for (int empty : {27, 28, 38}) EXPECT_EQ(namelistcount[empty], 0);
    // Adding or removing a name in list 29 means changing this number too.
    EXPECT_EQ(namelistcount[29], 1421);
}

struct quoted {
    int list;
    // Give exactly three names: a shorter row would leave null pointers, which strcmp cannot take.
    const char* names[3];
};

// The names each list is known by.
const quoted quotednames[] = {
    {0, {"Morael", "Elohar", "Grafe"}},
    {1, {"Anbegor", "Abogol", "Anog"}},
    {2, {"Chelmeric", "Arthur", "Theoderic"}},
    {3, {"Wilmia", "Morgana", "Wulfhilde"}},
    {4, {"Karl", "Erkeborn", "Henric"}},
    {5, {"Allator", "Ashem", "Antema"}},
    {6, {"Lycurgus", "Augustus", "Dementius"}},
    {7, {"Denetheus", "Aeneas", "Demagon"}},
    {8, {"Helena", "Pallas", "Mellia"}},
    {9, {"Chronos", "Chtonios", "Catoblephon"}},
    {10, {"Kore", "Sophia", "Parmacede"}},
    {11, {"Ailo", "Anyc", "Talion"}},
    {12, {"Aila", "Alalia", "Aoila"}},
    {13, {"Dheem", "Cthees", "Adheem"}},
    {14, {"Carlos", "Defranc", "Guiseppe"}},
    {15, {"Andre", "Aurgelmer", "Anborn"}},
    {16, {"Hymla", "Ambla", "Embla"}},
    {17, {"Xithoph", "Yad Yith", "Chtogul"}},
    {18, {"Ceres", "Camena", "Camilla"}},
    {19, {"Anne", "Aceline", "Alia"}},
    {20, {"Aia", "Allatu", "Asariluhi"}},
    {21, {"KanXi", "Haoxian", "Yazi"}},
    {22, {"Zhi-ni", "Tian-mu", "Tian Hou"}},
    {23, {"Acolmiztli", "Acolnahuacatl", "Amimitl"}},
    {24, {"Acolmiztlia", "Acuecucyoticihuati", "Atlacamani"}},
    {25, {"Adong", "Aisha", "Amina"}},
    {26, {"Abeid", "Alimayu", "Ato"}},
    {29, {"Aanand", "Abala", "Abayankara"}},
    {30, {"Aanchal", "Aarthika", "Aarti"}},
    {31, {"Abelard", "Adalbert", "Adalbrecht"}},
    {32, {"Ada", "Adala", "Adalberta"}},
    {33, {"Ai", "Aiko", "Akane"}},
    {34, {"Akeno", "Akifusa", "Akihide"}},
    {35, {"Hippolyte", "Alysia", "Ariah"}},
    {36, {"Anacharsis", "Papaeus", "Oricus"}},
    {37, {"Orgetorix", "Vercingetorix", "Catamantaledes"}},
    {39, {"Abdiel", "Adnachiel", "Afriel"}},
    {40, {"Aamon", "Abalam", "Abalim"}},
    {41, {"Adlartok", "Aga", "Aglakti"}},
    {42, {"Fionn", "Cumhal", "Goll"}},
    {43, {"Grainne", "Aife", "Aclitenis"}},
    {44, {"Wind Dancer", "Summerwind", "Rage"}},
    {45, {"Thistle", "Barkheart", "Barksong"}},
    {46, {"Ivan", "Afanasi", "Agafi"}},
    {47, {"Ivana", "Agafya", "Aglaya"}},
    {48, {"Goliath", "Abiah", "Ahia"}},
    {49, {"Goliath", "Ebrium", "Ibbi-Sipish"}},
    {50, {"Shekinah", "Baalat", "Anat"}},
    {51, {"Stalagmite", "Stalactite", "Basalt"}},
    {52, {"Rubyheart", "Emeraldheart", "Saphireheart"}},
};

// Lists are chosen by number elsewhere, so this catches a list that has moved to another number.
// Position within the list is not checked.
TEST(NameListTest, ListsHoldTheirKnownNames) {
    for (const quoted& q : quotednames) {
        for (const char* name : q.names) {
            bool found = false;
            // Stopping at the first hit also keeps a later entry from setting found back to false.
            for (int i = 0; i < namelistcount[q.list] && !found; i++)
                found = strcmp(randomnamedata[q.list][i], name) == 0;
            EXPECT_TRUE(found) << name << " in list " << q.list;
        }
    }
}

}  // namespace
