// Creature painting for "monster.trs": a look (body plan, materials, gear and colours) says what a
// monster type's picture shows, and paint_creature draws it at rest or in its strike pose. Looks
// are chosen from the monster table in monsterlooks.cpp; the painters here know nothing of it.
#pragma once

#include <cstdint>

#include "paint.h"

// Body plans.
enum class plan : std::uint8_t {
    humanoid,   // people, demons, undead, golems, elemental lords: two legs, two arms
    rider,      // a humanoid on a beast
    quadruped,  // four-legged beasts
    dragon,     // four legs, wings, long neck and tail; hydras have many heads and no wings
    serpent,    // snakes, worms, wyrms and feathered serpents
    bird,       // winged and feathered or leathery flyers
    insect,     // spiders, scorpions, ants, beetles, mantises, flies
    fish,       // fish and sharks
    tentacled,  // krakens, jellyfish and the horrors of the void
    crab,       // crabs and lobsters
    frog,       // frogs and toads
    snail,
    blob,       // slimes, cubes and formless things
    elemental,  // a being made of its element
    wisp,       // a floating light
    eye,        // beholders and floating eyes
    tree,       // trees and tree folk
    mushroom,
    flytrap,
    mirror,
    gate,
    engine,       // siege engines
    totem,        // carved poles, effigies, monuments, pillars, statues on plinths
    weaponthing,  // dancing swords and living bows
    crystal,
    wheel,
    vessel,  // urns that hold a god
};

// What a figure holds.
enum class wpn : std::uint8_t {
    none,
    sword,
    greatsword,
    spear,
    pike,
    halberd,
    axe,
    hammer,
    mace,
    club,
    flail,
    staff,
    dagger,
    bow,
    longbow,
    crossbow,
    sling,
    javelin,
    trident,
    scythe,
    sickle,
    whip,
    lance,
    torch,
    pitchfork,
    banner,
    claws,
    rock
};
enum class hat : std::uint8_t {
    none,
    hair,
    hood,
    cap,
    helm,
    greathelm,
    hornhelm,
    wizard,
    crown,
    mitre,
    turban,
    feathers,
    veil,
    kabuto,
    skullcap
};
// Beast shapes (also the mount of a rider and the head of an animal-headed humanoid).
enum class beast : std::uint8_t {
    dog,
    wolf,
    lion,
    tiger,
    bear,
    horse,
    deer,
    moose,
    boar,
    elephant,
    camel,
    goat,
    cat,
    rabbit,
    bull,
    ape,
    crocodile,
    turtle,
    lizard,
    fox,
    none
};
// Heads of humanoids.
enum class headkind : std::uint8_t { human, skull, beast, bird, fish, frog, insect, blank, flame };

// Elements of elementals.
enum class element : std::uint8_t { fire, water, air, earth, magma, ice, storm };

struct look {
    plan body = plan::humanoid;
    int size = 1;                           // 1 man-sized, 2 large, 3 huge: the sprite's size class
    std::uint32_t seed = 0;                 // varies details
    rgba main{}, second{}, trim{}, skin{};  // clothing or body, second colour, trim and metal, skin or fur
    mat bodymat = mat::cloth, skinmat = mat::skin;
    // Humanoids and riders.
    float height = 1.0f, girth = 1.0f;  // body height and width relative to a man
    float bulk = 1.0f;                  // thickness of arms and legs (golems and brutes above 1)
    headkind head = headkind::human;
    beast headbeast = beast::none;  // the head of an animal-headed humanoid
    hat headwear = hat::hair;
    rgba hatcol{};
    rgba beardcol{};  // beard colour; the hair's when unset
    wpn weapon = wpn::none;
    int shield = 0;  // 0 none, 1 round, 2 tower
    int armour = 0;  // 0 none, 1 leather, 2 mail, 3 plate
    bool robe = false, cape = false, beard = false, female = false, bare = false;
    bool horns = false, tail = false, pointyears = false, skeletal = false, glowingeyes = false;
    bool fishtail = false, snaketail = false, snakehair = false, goatlegs = false, hunched = false, tusks = false;
    int wings = 0;  // 0 none, 1 feathered, 2 leathery, 3 insect
    bool halo = false;
    bool caster = false;  // a staff with a glowing orb, and spell light when striking
    rgba magic{};         // colour of spells and glows
    // Beasts, dragons, riders.
    beast animal = beast::dog;
    bool stripes = false, spots = false, mane = false;
    bool humanface = false;  // a beast with a man's face (manticores, sphinxes)
    int heads = 1;           // hydras, ettins
    int insectkind = 0;      // 0 spider, 1 scorpion, 2 ant, 3 beetle, 4 mantis, 5 fly, 6 dragonfly, 7 locust
    element elem = element::fire;
    int variant = 0;  // small per-plan choices (mirror kinds, engine kinds, gate kinds ...)
    // Overlays.
    bool ghostly = false;   // pale and wispy, fading into the ground
    bool illusion = false;  // drawn in shimmering violet
    bool phantasm = false;  // drawn in cold blue
    bool aura = false;      // a ring of the magic colour behind the figure
    bool floating = false;  // hovers above the ground
};

// Canvas size of a look: width and height in pixels (the size class decides the range).
void creature_canvas(const look& lk, int* w, int* h);
// Paints the look on a canvas of creature_canvas's size: the creature stands on the bottom edge,
// faces right, and leans into its blow when strike is set.
void paint_creature(canvas& c, const look& lk, bool strike);
// The finished sprite: painted, mirrored to face left as the battle expects, outlined.
tcssprite creature_sprite(const look& lk, bool strike);
