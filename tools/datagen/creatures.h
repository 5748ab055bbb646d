// Creature painting for "monster.trs": a look (body plan, materials, gear and colours) says what a
// monster type's picture shows, and paint_creature draws it at rest or in its strike pose. Looks
// are chosen from the monster table in spr_monster.cpp; the painters here know nothing of it.
#pragma once

#include <cstdint>

#include "art.h"

// Body plans.
enum class plan : std::uint8_t {
    humanoid,   // people, demons, undead, golems: two legs, two arms
    ghost,      // a humanoid whose body ends in a wisp
    quadruped,  // four-legged beasts, with or without a rider
    dragon,     // four legs, wings, long neck and tail; hydras have many heads and no wings
    serpent,    // snakes, worms and wyrms
    bird,       // winged and feathered or leathery flyers
    insect,     // spiders, scorpions, ants, beetles, mantises, flies
    fish,       // fish, sharks and the sea beasts with fish tails
    tentacled,  // krakens and jellyfish
    crab,       // crabs and lobsters
    frog,       // frogs and toads
    snail,
    blob,       // slimes, cubes and formless horrors
    elemental,  // a being made of its element
    wisp,       // a floating light
    eye,        // beholders and floating eyes
    tree,       // trees and tree folk
    mushroom,
    flytrap,
    mirror,
    gate,
    engine,  // siege engines
    totem,   // carved poles, effigies, monuments, obelisks
    weaponthing,  // dancing swords and living bows
    crystal,
    wheel,
    vessel,  // urns that hold a god
    banner,
};

// Surface materials.
enum class mat : std::uint8_t { cloth, skin, fur, scale, metal, bone, stone, wood, fire, water, air, ice, crystal, slime, shadow, glow };

// What a figure holds or wears.
enum class wpn : std::uint8_t {
    none, sword, greatsword, spear, pike, halberd, axe, hammer, mace, club, flail, staff, dagger, bow, longbow, crossbow,
    sling, javelin, trident, scythe, sickle, whip, lance, torch, pitchfork, net, blowgun, claws
};
enum class hat : std::uint8_t {
    none, hair, hood, cap, helm, greathelm, hornhelm, wizard, crown, mitre, turban, feathers, halo, veil, kabuto
};
enum class beast : std::uint8_t {
    dog, wolf, lion, tiger, bear, horse, deer, moose, boar, elephant, camel, goat, cat, rabbit, bull, ape, crocodile,
    turtle, lizard
};
enum class headkind : std::uint8_t { human, skull, wolf, lion, bull, horse, boar, frog, bird, fish, goat, cat, hyena, insect, none };

struct look {
    plan body = plan::humanoid;
    int size = 1;               // 1 man-sized, 2 large, 3 huge (the sprite's size class)
    std::uint32_t seed = 0;     // varies details
    rgba main{}, second{}, trim{};  // body or clothing, second colour, trim and metal
    rgba skin{};
    mat skinmat = mat::skin, bodymat = mat::cloth;
    // Humanoids and riders.
    float height = 1.0f, girth = 1.0f;  // body scale and width
    headkind head = headkind::human;
    hat headwear = hat::hair;
    rgba hatcol{};
    wpn weapon = wpn::none;
    int shield = 0;          // 0 none, 1 round or kite, 2 tower
    int armour = 0;          // 0 none, 1 leather, 2 mail, 3 plate
    bool robe = false, cape = false, beard = false, female = false;
    bool horns = false, tail = false, pointyears = false, skeletal = false, glowingeyes = false;
    int wings = 0;           // 0 none, 1 feathered, 2 leathery, 3 insect
    bool caster = false;     // holds a staff with a glowing orb
    rgba magic{};            // colour of spells and glows
    // Beasts, dragons and riders.
    beast animal = beast::dog;
    bool rider = false;      // a humanoid sits on the beast
    bool stripes = false, spots = false, mane = false, humanface = false;
    int heads = 1;           // hydras
    float length = 1.0f;     // body length factor
    // Overlays.
    bool illusion = false, phantasm = false;  // drawn as a shimmer of violet or blue
    bool aura = false;       // a ring of the magic colour behind the figure
};

// Paints the look over the whole canvas: the creature stands on the bottom edge, faces right, and
// leans into its blow when strike is set.
void paint_creature(canvas& c, const look& lk, bool strike);
