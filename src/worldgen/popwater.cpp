// Populators of the main world's waters and of the Void squares that ring it. Open water and the
// Void let their creatures roam; corals and sea deposits hold their guardians.
#include "world/nearby.h"
#include "worldgen/popkit.h"
#include "worldgen/populators.h"

using namespace popkit;

// Chooses the creatures of one water or Void square and asks for them through a placer made for
// that square. Each function sets the placer to roam or hold before its first placement; the lake
// then has a single fixed request, while the others pick one group by a switch. Counts come from s
// by whole division, so a small s can round down to nothing unless a + 1 or max1 is applied: the
// lake's s / 4 + 1 asks for 1 troll at s = 3 and 3 at s = 8. The functions share no state and do
// not call each other.
void populatelake(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    p("Lake Troll"_mon, s / 4 + 1);
}

void populatesea(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    // Tested first, so a square that fails here leaves before r() and G() are called and gets
    // nothing from this function.
    if (landnearby(x, y, 1) < 1) return;
    if (r() > 74) return;
    // Paired labels give a group two values of the switch, so the Bishop Fish band, alone on 8,
    // has half the values of the Sea Dogs. The default takes whatever is not listed.
    switch (G(12)) {
        case 0:
        case 1:
            p("Sea Dog"_mon, s);
            break;
        case 2:
        case 3:
            // Whole division: s = 17 gives 2, and s = 5 gives 0 before max1 is applied.
            p("Giant Crab"_mon, max1(s / 6));
            break;
        case 4:
        case 5:
            // The numbers stand inside the text, so s has no influence on this band, nor on the
            // other two summoned by text.
            p.str("Ichtyid Captain & 1d4+1*Ichtyid Raider"_summon);
            break;
        case 6:
        case 7:
            p.str("Ichtyid Captain & 1d3+1*Ichtyid Warrior"_summon);
            break;
        case 8:
            p.str("Bishop Fish & Ichtyid Captain & 1d6*Ichtyid Warrior & 1d6*Ichtyid Raider"_summon);
            break;
        case 9:
        case 10:
            p("Kraken"_mon, max1(s / 3));
            break;
        default:
            p("Siren"_mon, max1(s / 5));
            break;
    }
}

// Unlike the shallower sea there is no early return, so each run makes exactly one placement
// request.
void populatedeepsea(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    switch (G(11)) {
        case 0:
        case 1:
            p("Triton"_mon, s);
            break;
        case 2:
        case 3:
            p("Lobster"_mon, s);
            break;
        case 4:
            p("Great Shark"_mon, max1(s / 4));
            break;
        case 5:
            p("Monster Fish"_mon, max1(s / 8));
            break;
        case 6:
            p("Hippocampus"_mon, max1(s / 3));
            break;
        case 7:
            p("Sea Stag"_mon, max1(s / 2));
            break;
        case 8:
            p("Asp Turtle"_mon, 1);
            break;
        case 9:
            p("Leocampus"_mon, max1(s / 3));
            break;
        default:
            p("Sea Dragon"_mon, 1);
            break;
    }
}

void populatecoral(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    // Shared by cases 1 to 3. Warriors are half the raiders, rounded down: s = 5 asks for 2 and 5,
    // s = 1 for 0 and 1, always beside one captain.
    auto ichtyids = [&] {
        p("Ichtyid Captain"_mon, 1);
        p("Ichtyid Warrior"_mon, s / 2);
        p("Ichtyid Raider"_mon, s);
    };
    switch (G(7)) {
        case 0:
            // Neither count has a minimum here: s = 2 asks for 1 Triton and 0 Troopers.
            p("Triton"_mon, s / 2);
            p("Triton Trooper"_mon, s / 3);
            break;
        case 1:
            p("Bishop Fish"_mon, 1);
            ichtyids();
            break;
        case 2:
        case 3:
            ichtyids();
            break;
        case 4:
            p("Undine"_mon, 1);
            p("Small Shark"_mon, s);
            break;
        case 5:
            p("Undine"_mon, 1);
            p("Hippocampus"_mon, max1(s / 3));
            break;
        default:
            p("Undine"_mon, 1);
            p("Sea Stag"_mon, max1(s / 2));
            break;
    }
}

// Ichtyid bands are stronger than on corals: warriors come at full s, so s = 6 asks for 6 where a
// coral asks for 3.
void populateseadeposit(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    switch (G(13)) {
        case 0:
        case 1:
            p("Triton"_mon, s);
            p("Triton Trooper"_mon, s);
            break;
        case 2:
            p("Triton King"_mon, 1);
            p("Triton"_mon, s);
            p("Triton Trooper"_mon, s);
            // No minimum, unlike the Hippocampus group of case 8: with s = 2 the king's court asks
            // for none.
            p("Hippocampus"_mon, s / 3);
            break;
        case 3:
            p("Bishop Fish"_mon, 1);
            p("Ichtyid Captain"_mon, 1);
            p("Ichtyid Warrior"_mon, s);
            p("Ichtyid Raider"_mon, s);
            break;
        case 4:
        case 5:
            p("Ichtyid Captain"_mon, 1);
            p("Ichtyid Warrior"_mon, s);
            p("Ichtyid Raider"_mon, s);
            break;
        case 6:
            p("Champion of Waves"_mon, 1);
            p("Undine"_mon, s / 3);
            p("Small Shark"_mon, s);
            p("Great Shark"_mon, s / 3);
            break;
        case 7:
            p("Monster Fish"_mon, max1(s / 8));
            break;
        case 8:
            p("Undine"_mon, 1);
            p("Hippocampus"_mon, max1(s / 3));
            break;
        case 9:
            p("Undine"_mon, 1);
            p("Sea Stag"_mon, max1(s / 2));
            break;
        case 10:
            p("Asp Turtle"_mon, 1);
            break;
        case 11:
            p("Leocampus"_mon, max1(s / 3));
            break;
        default:
            p("Sea Dragon"_mon, 1);
            break;
    }
}

void populateorvandevoid(i32 x, i32 y, i32 s) {
    placer p(x, y);
    // A second placer for the same square carries the horrors' owner. One case runs, so the square
    // gets either the jellyfish through p or one kind of horror through h.
    placer h(x, y, OWNER_HORRORS);
    p.unhold();
    switch (G(4)) {
        case 0:
        case 1:
            p("Giant Jellyfish"_mon, 1);
            break;
        case 2:
            h("Float Cat Horror"_mon, max1(s / 3));
            break;
        default:
            h("Mind Slime Horror"_mon, max1(s / 4));
            break;
    }
}
