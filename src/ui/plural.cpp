// English plurals of monster names, with the game's irregular words; the first rule that applies wins.
#include "ui/plural.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns a monster's name into the form that fits a count. plural returns the name as it is for
// one, splits a longer name at its first " of " and lets pluralword inflect only the part in
// front. pluralword tries whole-name exceptions, then endings from special to general. Results go
// to the caller's buffer through snprintf bounded by this size, so a long one is cut but still
// terminated.
constexpr int PLURALSIZE = 80;

// len must be strlen(s). The length test runs first, so a tail longer than s never puts the
// pointer before its start.
bool endswith(const char* s, size_t len, const char* tail) {
    size_t t = strlen(tail);
    return len >= t && strcmp(s + len - t, tail) == 0;
}

// The plural of a name that holds no " of ", into out (PLURALSIZE bytes).
void pluralword(const char* s, char* out) {
    static const char* const same[][2] = {
        {"...", "..."},           {"Shaman", "Shamans"},  {"Moose", "Moose"},     {"Sheep", "Sheep"},
        {"Batab", "Batabob"},     {"Ah Itz", "Ah Itzob"}, {"Chilan", "Chilanob"}, {"Ah Nakom", "Ah Nakomob"},
        {"Ah K'in", "Ah K'inob"}, {"Way", "Wayob"},
    };
    for (const auto& w : same) {
        if (strcmp(s, w[0]) == 0) {
            snprintf(out, PLURALSIZE, "%s", w[1]);
            return;
        }
    }
    size_t len = strlen(s);
    int l = static_cast<int>(len);
    // "less" must be tried before "ess", which it also ends in; such names stay unchanged.
    if (len > 4 && endswith(s, len, "less")) {
        snprintf(out, PLURALSIZE, "%s", s);
    } else if (len >= 4 && endswith(s, len, "ess")) {
        snprintf(out, PLURALSIZE, "%ses", s);
    } else if (len > 5 && endswith(s, len, "Child")) {
        snprintf(out, PLURALSIZE, "%.*sChildren", l - 5, s);
    } else if (len >= 4 && endswith(s, len, "man")) {
        // This rule is why "Shaman" stands in the table above: it would come out as "Shamen".
        snprintf(out, PLURALSIZE, "%.*smen", l - 3, s);
    } else if (len >= 4 && endswith(s, len, "Man")) {
        snprintf(out, PLURALSIZE, "%.*sMen", l - 3, s);
    } else if (len >= 3 && endswith(s, len, "lf")) {
        // "Wolf" has l = 4, so two characters are kept and "lves" makes "Wolves".
        snprintf(out, PLURALSIZE, "%.*slves", l - 2, s);
    } else if (len >= 3 && (endswith(s, len, "ey") || endswith(s, len, "ay") || endswith(s, len, "oy"))) {
        // Must come before the plain "y" rule, which would turn "Monkey" into "Monkies".
        snprintf(out, PLURALSIZE, "%ss", s);
    } else if (len >= 2 && endswith(s, len, "y")) {
        snprintf(out, PLURALSIZE, "%.*sies", l - 1, s);
    } else if (len > 2 && (endswith(s, len, "ch") || endswith(s, len, "ro") || endswith(s, len, "sh"))) {
        snprintf(out, PLURALSIZE, "%ses", s);
    } else if (len >= 2 && endswith(s, len, "s")) {
        snprintf(out, PLURALSIZE, "%s", s);
    } else {
        snprintf(out, PLURALSIZE, "%ss", s);
    }
}

}  // namespace

char* plural(i32 n, const char* name, char* out) {
    if (!name) name = "";
    // Only exactly 1 is singular; 0 and negative counts take the plural.
    if (n == 1) {
        snprintf(out, PLURALSIZE, "%s", name);
        return out;
    }
    // "Lord of War" gives the head "Lord", and of still points at " of War", so the result is
    // "Lords of War".
    const char* of = strstr(name, " of ");
    if (of) {
        char head[PLURALSIZE];
        snprintf(head, sizeof head, "%.*s", static_cast<int>(of - name), name);
        char headplural[PLURALSIZE];
        pluralword(head, headplural);
        snprintf(out, PLURALSIZE, "%s%s", headplural, of);
        return out;
    }
    pluralword(name, out);
    return out;
}
