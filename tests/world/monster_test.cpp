// The monster type table: the shipped rows against the fixed list of types, the rows and values the
// rules rely on, the consistency rules every type must meet, the name look-ups and the start-up
// translation of sprite labels.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/random.h"
#include "base/heap.h"
#include "base/scratch.h"
#include "base/tcs.h"
#include "base/paths.h"
#include "mapview/mapcache.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/monstertable.h"
#include "world/tcsfixture.h"
#include "world/worldfixture.h"

namespace {

// Every shipped type by number.
const char* const shippedtypes =
    "0 Baron; 1 High Lord; 2 King; 3 Princess; 4 Court Mage; 5 Magus; 6 High Magus; 7 Alchemist; 8 Master "
    "Alchemist; 9 Monk; 10 Captain; 11 Spearman; 12 Archer; 13 Swordsman; 14 Pikeneer; 15 Halberdier; 16 "
    "Zweihander; 17 Longbowman; 18 Crossbowman; 19 Heavy Infantry; 20 Cavalryman; 21 Tower Guard; 22 "
    "Knight; 23 Unicorn Knight; 24 War Dog; 25 Levy; 26 Levy; 27 Militia; 28 Slinger; 29 Brigand; 30 "
    "Bandit; 31 Angry Peasant; 32 Caravan Guard; 33 Bard; 34 Scout; 35 Unexpected Hero; 36 Hero; 37 "
    "Heroine; 38 Old Weapon Master; 39 Old Wizard; 40 Dark Wizard; 41 Master of Darkness; 42 Pyromancer; "
    "43 Adept of Pyriphlegeton; 44 Animist; 45 Master Animist; 46 Ice Druid; 47 Frost Father; 48 Sea "
    "Father; 49 Grandfather of the Sea; 50 Ice Witch; 51 Frost Hag; 52 Sorceress; 53 Great Sorceress; 54 "
    "Black Sorceress; 55 Mother Superior; 56 Green Enchantress; 57 High Enchantress; 58 Scarlet Sister; "
    "59 Scarlet Mother; 60 Moon Mage; 61 Moon Master; 62 Astrologer; 63 High Astrologer; 64 White Wizard; "
    "65 Grand Wizard; 66 Golden Wizard; 67 Master Arch Wizard; 68 Initiate of the Metal Orders; 69 Adept "
    "of the Silver Order; 70 Adept of the Golden Order; 71 Adept of the Iron Order; 72 Master of the "
    "Silver Order; 73 Master of the Golden Order; 74 Master of the Iron Order; 75 Hedge Wizard; 76 "
    "Archmage; 77 Assassin; 78 Assassin; 79 Assassin; 80 Assassin; 81 Merchant; 82 Peddlar; 83 Unknown "
    "Priest; 84 Ballista; 85 Catapult; 86 Trebuchet; 87 Wooden Gate; 88 Iron Gate; 89 Enchanted Gate; 90 "
    "Small Wooden Gate; 91 Small Iron Gate; 92 Small Enchanted Gate; 93 Barbarian Leader; 94 Mounted "
    "Chief; 95 Barbarian Lancer; 96 Barbarian Cavalry; 97 Barbarian Warrior; 98 Barbarian Swordsman; 99 "
    "Barbarian Bowman; 100 Barbarian Werebear; 101 Barbarian Warrior; 102 Mounted Scout; 103 Elder "
    "Enarie; 104 Enarie; 105 Spirit Guide; 106 Soothsayer; 107 Effigy; 108 Thunder Totem; 109 Beast "
    "Totem; 110 Warrior Totem; 111 Totem of Maladies; 112 Wolf Tribe Shaman; 113 Wolf Tribe Warrior; 114 "
    "Wolf Tribe Bowman; 115 Deer Tribe Shaman; 116 Deer Tribe Warrior; 117 Deer Tribe Bowman; 118 "
    "Senator; 119 Emperor; 120 Empress; 121 God Emperor; 122 God Empress; 123 Centurion; 124 Leo; 125 "
    "Heliodromus; 126 Renata; 127 Renatus; 128 Serpent Acolyte; 129 Serpent Priest; 130 Pontifex "
    "Serpentis; 131 Reveler; 132 Satyr; 133 Maenad; 134 Hamadryad; 135 Flamen; 136 Augur; 137 Veles; 138 "
    "Hastatus; 139 Princeps; 140 Triarius; 141 Standard; 142 Gladiator; 143 Retiarius; 144 Praetorian "
    "Guard; 145 Princeps Solaris; 146 Imperial Statue; 147 War Elephant; 148 Fakir; 149 Snake Charmer; "
    "150 Rakshasa; 151 Winged Monkey; 152 Mirror Image; 153 Mirror Image; 154 Mirror Image; 155 Pontiff; "
    "156 Cardinal; 157 Arch Bishop; 158 Bishop; 159 Grand Master; 160 High Inquisitor; 161 Inquisitor; "
    "162 Saint; 163 Pilgrim; 164 Paladin; 165 Paladin; 166 Paladin; 167 Templar; 168 Temple Guard; 169 "
    "Flagellant; 170 Crusader; 171 Angel; 172 Harbinger; 173 Arch Angel; 174 Seraph; 175 Ophan; 176 "
    "Celestial Lion; 177 Apocalyptic Rider; 178 Apocalyptic Rider; 179 Apocalyptic Rider; 180 Apocalyptic "
    "Rider; 181 God; 182 Anointed Priestess; 183 High Priestess; 184 Hierodule; 185 Ba'alite Spearman; "
    "186 Ba'alite Archer; 187 Ba'alite Zealot; 188 Ba'alite Heavy Infantry; 189 Gibbor; 190 Anakite; 191 "
    "Anakite Captain; 192 Adon; 193 Zamzummite; 194 Rephaite; 195 Melqart; 196 Ditanu; 197 Malik; 198 "
    "Watcher; 199 Nephil; 200 Large Spider Familiar; 201 Small Spider; 202 Large Spider; 203 Giant "
    "Spider; 204 Scorpion; 205 Giant Scorpion; 206 Scorpion Beast; 207 Mazzik; 208 Se'ir; 209 Shed; 210 "
    "Lilot; 211 Lammashta; 212 Manticore; 213 Sirrush; 214 Desert Sun; 215 Scorpion Man; 216 Goetic "
    "Master; 217 Demonologist; 218 Cultist; 219 Imp; 220 Imp Familiar; 221 Harlequin; 222 Shadow Imp; 223 "
    "Fiery Imp; 224 Ice Imp; 225 Bone Imp; 226 Imp Messenger; 227 Demonic Locust; 228 Serpent Fiend; 229 "
    "Lesser Demon; 230 Bone Devil; 231 Spine Devil; 232 Fiend of Darkness; 233 Frost Fiend; 234 "
    "Bloodsworn; 235 Demon Knight; 236 Disease Demon; 237 Storm Demon; 238 Devil; 239 Hellhound; 240 "
    "Succubus; 241 Greater Demon; 242 Ice Devil; 243 Greater Devil; 244 Heliophagus; 245 Demon Lord; 246 "
    "Arch Devil; 247 Duke of Hell; 248 Prince of Death; 249 Goat Sun; 250 Monster of Fraud; 251 Lord of "
    "Corruption; 252 Captain; 253 Sinner; 254 Damned Merchant; 255 Damned Merchant; 256 Grand "
    "Necromancer; 257 Necromancer; 258 Necromancer's Apprentice; 259 Raven Familiar; 260 Raven Spy; 261 "
    "Longdead; 262 Longdead; 263 Longdead; 264 Longdead; 265 Longdead; 266 Longdead; 267 Longdead; 268 "
    "Longdead; 269 Longdead; 270 Longdead; 271 Armored Longdead; 272 Bane Fire Archer; 273 Bane-Bones; "
    "274 Mound King; 275 Longdead Velite; 276 Longdead Hastatus; 277 Longdead Principe; 278 Longdead "
    "Triarius; 279 Soulless; 280 Soulless Soldier; 281 Armored Soulless; 282 Mummy; 283 Ghoul; 284 Wight; "
    "285 Bane; 286 Bane Lord; 287 Corpse Mage; 288 Wight Mage; 289 Wight King; 290 Ghost; 291 Ghost Mage; "
    "292 Ghost King; 293 Ancestral Archer; 294 Ancestral Warrior; 295 Ghost Captain; 296 Ghost Warrior; "
    "297 Spectral Archer; 298 Spectral Horseman; 299 Shade Beast; 300 Dire Wolf; 301 Abomination; 302 "
    "Wraith; 303 Wraith Lord; 304 Wraith King; 305 Stygian Ghost; 306 Stygian King; 307 Unfinished "
    "Monument; 308 Monument of Hades; 309 Banshee; 310 Carrion; 311 Death Knight; 312 Vampire; 313 "
    "Vampire Count; 314 Lich; 315 Demilich; 316 Dracolich; 317 Tartarian Spirit; 318 Ziz; 319 Shade; 320 "
    "Shade Lord; 321 Shade Mage; 322 Dusk Elder; 323 Dispossessed Spirit; 324 Ancestor Spirit; 325 "
    "Ancestral Archer; 326 Ancestral Warrior; 327 Ancestral Hero; 328 Ancestor Guide; 329 Ancestral "
    "Shaman; 330 Ancestral Chief; 331 Ancestral Lancer; 332 Wight Lord; 333 Dust Walker; 334 Dust King; "
    "335 Dust Priest; 336 Unfrozen; 337 Unfrozen Warrior; 338 Unfrozen Lord; 339 Unfrozen Mage; 340 "
    "Longdead Animal; 341 Longdead Beast; 342 Carrion Beast; 343 Carrion Stalker; 344 Carrion Manikin; "
    "345 Great Enchanter; 346 Enchanter; 347 Enchanter's Apprentice; 348 Terracotta Soldier; 349 "
    "Gargoyle; 350 Animated Statue; 351 Guardian; 352 Dancing Sword; 353 Living Bow; 354 Animated Armor; "
    "355 Necrotod; 356 Flesh Golem; 357 Wood Golem; 358 Stone Golem; 359 Iron Golem; 360 Oak Golem; 361 "
    "Ice Golem; 362 Clay Golem; 363 Onyx Golem; 364 Crystal Golem; 365 Crystal; 366 Silver Golem; 367 "
    "Gold Golem; 368 Colossus; 369 Warlock's Apprentice; 370 Warlock of Fire; 371 Great Warlock of Fire; "
    "372 Warlock of Water; 373 Great Warlock of Water; 374 Warlock of Air; 375 Great Warlock of Air; 376 "
    "Warlock of Earth; 377 Great Warlock of Earth; 378 Fire Elemental; 379 Lesser Fire; 380 Champion of "
    "Flames; 381 Phoenix; 382 Salamander; 383 Flame Spirit; 384 Wheel of Storm and Stone; 385 Wheel of "
    "Frost and Flames; 386 King of Fire; 387 Child of Catharsis; 388 King of Magma; 389 Child of Rhuax; "
    "390 King of Flames; 391 Child of Pyriphlogos; 392 Fire Giant; 393 Fire Titan; 394 Air Elemental; 395 "
    "Cloud Elemental; 396 Champion of Storms; 397 Thunderbird; 398 Sylph; 399 Queen of Storms; 400 Child "
    "of Aella; 401 Queen of Thunder; 402 Child of Thuella; 403 Queen of Clouds; 404 Child of Nephele; 405 "
    "Storm Giant; 406 Storm Titan; 407 Water Elemental; 408 Lesser Water; 409 Lake Troll King; 410 Lake "
    "Troll Warrior; 411 Lake Troll; 412 Champion of Waves; 413 Frost Drake; 414 Yeti; 415 Winter Wolf; "
    "416 Undine; 417 Queen of the Sea; 418 Child of Thalassa; 419 Queen of the Lake; 420 Child of Limne; "
    "421 Queen of the Deeps; 422 Child of Bathusma; 423 Frost Giant; 424 Frost Titan; 425 Sea Giant; 426 "
    "Sea Titan; 427 Earth Elemental; 428 Lesser Earth; 429 Champion of Mountains; 430 Stone Drake; 431 "
    "Purple Worm; 432 Earth Gnome; 433 King of Mountains; 434 Child of Oreigenes; 435 King of Deeper "
    "Earth; 436 Child of Barathrus; 437 King of Earth; 438 Child of Pedoseion; 439 Mountain Giant; 440 "
    "Chtonian Titan; 441 Hag; 442 Witch; 443 Witch's Apprentice; 444 Bog Witch; 445 Black Cat Familiar; "
    "446 Frog Familiar; 447 Frog; 448 Dragonfly; 449 Monster Toad; 450 Giant Toad; 451 Giant Snail; 452 "
    "Crocodile; 453 Giant Crocodile; 454 Marsh Worm; 455 Swamp Thing; 456 Slime Mold; 457 Swamp Monster; "
    "458 Bog Beast; 459 Swamp Ghost; 460 Gelatinous Cube; 461 Swamp Drake; 462 Rootmonster; 463 Creeping "
    "Doom; 464 Will o'the Wisp; 465 Ancient Presence; 466 Swamp God; 467 Wyrm; 468 Ancient Hydra; 469 "
    "Ancient Hydra; 470 Ancient Hydra; 471 Ancient Hydra; 472 Ancient Hydra; 473 Ancient Hydra; 474 "
    "Ancient Hydra; 475 Ancient Hydra; 476 Hydra; 477 Hydra; 478 Hydra; 479 Hydra; 480 Hydra; 481 Hydra "
    "Hatchling; 482 Hydra Hatchling; 483 Hydra Hatchling; 484 Catoblepas; 485 Dracolion; 486 Mother of "
    "Monsters; 487 Medusa; 488 Gorgon; 489 Erinye; 490 Manflayer; 491 Androphag Lord; 492 Androphag "
    "Cavalry; 493 Androphag Spearman; 494 Androphag Archer; 495 Doppelganger; 496 Doppel Spawn; 497 "
    "Androphag Spearman; 498 Doppelganger Captain; 499 Doppel Spawn; 500 Androphag Archer; 501 Elder "
    "Druid; 502 Druid; 503 Druid's Apprentice; 504 Vergobret; 505 Gutuater; 506 Barechested Scout; 507 "
    "Barechested Warrior; 508 Barechested Slinger; 509 Barechested Swordsman; 510 Hornblower; 511 "
    "Chieftain; 512 Boar Warrior; 513 Beast Cavalry; 514 Snake Familiar; 515 Rabbit Familiar; 516 Wolf; "
    "517 Deer; 518 Rabbit; 519 Murder Of Crows; 520 Messenger Crows; 521 Moose; 522 Giant Moose; 523 "
    "Bear; 524 Serpent; 525 Snake; 526 Beetle; 527 Fire Ant; 528 Giant Ant; 529 Giant Mantis; 530 Monkey; "
    "531 Ape; 532 Great Ape; 533 Lion; 534 Tiger; 535 Elephant; 536 Goat; 537 Donkey; 538 Horse; 539 "
    "Camel; 540 Dog; 541 Boar; 542 Great Boar; 543 Monster Boar; 544 Sacred Moose; 545 Leogryph; 546 "
    "Wyvern; 547 Amphiptere; 548 Nymph; 549 Gryphon; 550 Sphinx; 551 Chimaera; 552 Cockatrice; 553 Roc; "
    "554 Beholder; 555 Beholder; 556 Elder Beholder; 557 Eye Tyrant; 558 Horned God; 559 Lord of the "
    "Hunt; 560 Monster Fish; 561 Monster of the Deep; 562 Asp Turtle; 563 Lobster; 564 Giant Crab; 565 "
    "Small Shark; 566 Great Shark; 567 Ichtyid Raider; 568 Ichtyid Warrior; 569 Ichtyid Captain; 570 "
    "Bishop Fish; 571 Triton; 572 Triton; 573 Triton Trooper; 574 Triton King; 575 Siren; 576 Siren; 577 "
    "Hippocampus; 578 Sea Stag; 579 Sea Dog; 580 Leocampus; 581 Kraken; 582 Giant Jellyfish; 583 Sea "
    "Dragon; 584 Venus Trap; 585 Woodman; 586 Forest Shepherd; 587 Ivy King; 588 Ent; 589 Giant Mushroom; "
    "590 Blue Giant; 591 Death Fungus; 592 Blood Fungus; 593 Devil Fungus; 594 Snow Fungus; 595 Shadow "
    "Tree; 596 Tree of Crows; 597 Heart of the Forest; 598 Tree; 599 High Cultist; 600 Cultist of the "
    "Deep; 601 Hybrid Cultist; 602 Star Child; 603 Insane Fisherman; 604 Hybrid Fisherman; 605 Hybrid "
    "Spearman; 606 Hybrid Soldier; 607 Angler Spawn; 608 Angler of the Depths; 609 Pillar of the Depths; "
    "610 Basalt Queen; 611 Basalt King; 612 Deep One; 613 Deep One Warrior; 614 Shambler; 615 War "
    "Shambler; 616 Shambler Prince; 617 Starspawn; 618 Elder Starspawn; 619 Angler Queen; 620 Void Lord; "
    "621 Master Illusionist; 622 Illusionist; 623 Illusionist's Apprentice; 624 Floating Eye; 625 Mirror; "
    "626 Silver Mirror; 627 Large Mirror; 628 Golden Mirror; 629 Soldier Mirror; 630 Animal Mirror; 631 "
    "Mirror of Dread; 632 Mirror of Confusion; 633 Mirror of Many Colors; 634 Silver Soldier Mirror; 635 "
    "Silver Animal Mirror; 636 Silver Mirror of Dread; 637 Silver Mirror of Confusion; 638 Silver Mirror "
    "of Many Colors; 639 Large Soldier Mirror; 640 Large Animal Mirror; 641 Large Unearthly Mirror; 642 "
    "Large Swarm Mirror; 643 Large Monster Mirror; 644 Large Mirror of Dread; 645 Large Mirror of "
    "Confusion; 646 Large Mirror of Many Colors; 647 Golden Soldier Mirror; 648 Golden Animal Mirror; 649 "
    "Golden Unearthly Mirror; 650 Golden Swarm Mirror; 651 Golden Monster Mirror; 652 Golden Mirror of "
    "Dread; 653 Golden Mirror of Confusion; 654 Golden Mirror of Many Colors; 655 Archer Illusion; 656 "
    "Spearman Illusion; 657 Swordsman Illusion; 658 Halberdier Illusion; 659 Pikeneer Illusion; 660 "
    "Zweihander Illusion; 661 Captain Illusion; 662 Knight Illusion; 663 Wolf Illusion; 664 Deer "
    "Illusion; 665 Moose Illusion; 666 Bear Illusion; 667 Boar Illusion; 668 Lion Illusion; 669 Fiend "
    "Illusion; 670 Demon Illusion; 671 Devil Illusion; 672 Greater Devil Illusion; 673 Angel Illusion; "
    "674 Arch Angel Illusion; 675 Horror Illusion; 676 Great Horror Illusion; 677 Insect Illusion; 678 "
    "Bug Illusion; 679 Ant Illusion; 680 Cat Illusion; 681 Rabbit Illusion; 682 Frog Illusion; 683 Snake "
    "Illusion; 684 Troll Illusion; 685 Giant Illusion; 686 Drake Illusion; 687 Monster Illusion; 688 "
    "Hydra Illusion; 689 Chimaera Illusion; 690 Manticore Illusion; 691 Dragon Illusion; 692 Sirrush "
    "Illusion; 693 Roc Illusion; 694 Beholder Illusion; 695 Phantasmal Archer; 696 Phantasmal Spearman; "
    "697 Phantasmal Swordsman; 698 Phantasmal Halberdier; 699 Phantasmal Pikeneer; 700 Phantasmal "
    "Zweihander; 701 Phantasmal Captain; 702 Phantasmal Knight; 703 Phantasmal Wolf; 704 Phantasmal Deer; "
    "705 Phantasmal Moose; 706 Phantasmal Bear; 707 Phantasmal Boar; 708 Phantasmal Lion; 709 Phantasmal "
    "Fiend; 710 Phantasmal Demon; 711 Phantasmal Devil; 712 Phantasmal Greater Devil; 713 Phantasmal "
    "Angel; 714 Phantasmal Arch Angel; 715 Phantasmal Horror; 716 Phantasmal Great Horror; 717 Phantasmal "
    "Insect; 718 Phantasmal Bug; 719 Phantasmal Ant; 720 Phantasmal Cat; 721 Phantasmal Rabbit; 722 "
    "Phantasmal Frog; 723 Phantasmal Snake; 724 Phantasmal Troll; 725 Phantasmal Giant; 726 Phantasmal "
    "Drake; 727 Phantasmal Monster; 728 Phantasmal Hydra; 729 Phantasmal Chimaera; 730 Phantasmal "
    "Manticore; 731 Phantasmal Dragon; 732 Phantasmal Sirrush; 733 Phantasmal Roc; 734 Phantasmal "
    "Beholder; 735 Phase Spider; 736 Displacer Beast; 737 Ether Warrior; 738 Ether Lord; 739 Horror "
    "Mantis; 740 Float Cat Horror; 741 Spine Membrane Horror; 742 Soultorn; 743 Brass Claw Horror; 744 "
    "Mind Slime Horror; 745 Gore Tide Horror; 746 Moon Horror; 747 Dream Horror; 748 Horror Olm; 749 "
    "Maker of Ruins; 750 Slave to Unreason; 751 Hunter of Gods; 752 Hunter of Gods; 753 Hunter of Gods; "
    "754 Young Dvala; 755 Dvala; 756 Daughter of Dvalin; 757 Dwarf Worker; 758 Rune Smith; 759 Elder Rune "
    "Smith; 760 Outdoor Dwarf; 761 Dwarf Arbalest; 762 Dwarf; 763 Dwarf Warrior; 764 Dwarf Guard; 765 "
    "Dwarf Commander; 766 Queen's Councilor; 767 Dwarven Ballista; 768 Rime Warrior; 769 Rime Guard; 770 "
    "Rime Brand Warrior; 771 Rime Brand Guard; 772 Rime Branded Arbalest; 773 Rime Branded Ballista; 774 "
    "Furnace Warrior; 775 Furnace Guard; 776 Flame Brand Warrior; 777 Flame Brand Guard; 778 Flame "
    "Branded Arbalest; 779 Flame Branded Ballista; 780 Dvalin's Warrior; 781 Council Guard; 782 Dvalin's "
    "Best; 783 Queen's Guard; 784 Defender of the Halls; 785 Earth Branded Ballista; 786 Chosen of "
    "Dvalin; 787 Chosen of Dvalin; 788 Troll King; 789 Troll; 790 Forest Troll; 791 Rock Troll; 792 Old "
    "Troll; 793 Ancient Troll; 794 Troll Shaman; 795 Troll Witch Doctor; 796 Elder Troll Shaman; 797 "
    "Forest Giant; 798 Hill Giant; 799 Ettin; 800 Ogre; 801 Ogre Chief; 802 Goblin King; 803 Goblin Hero; "
    "804 Wolf Kin Reaver; 805 Goblin Chieftain; 806 Goblin; 807 Goblin Spearman; 808 Goblin Archer; 809 "
    "Goblin Shaman; 810 Goblin Witch Doctor; 811 Wolf Kin; 812 Goblin Murderer; 813 Elder Dragon; 814 "
    "Dragon; 815 Dragon Hatchling; 816 King Of The Deep; 817 Pale One; 818 Pale One Scout; 819 Pale One "
    "Soldier; 820 Cavern Guard; 821 Pale One Commander; 822 Ancient Commander; 823 Ancient Pale One; 824 "
    "Seal Guard; 825 Ancient Hurler; 826 Earth Reader; 827 Earth Mind; 828 Oracle of Subterranean Fires; "
    "829 Oracle of Rhuax; 830 Oracle of Subterranean Waters; 831 Oracle of Apsu; 832 Oracle of the Dead; "
    "833 Oracle of Allatu; 834 Troglodyte; 835 Penumbral; 836 Umbral; 837 Sentinel; 838 Granite Guardian; "
    "839 Marble Oracle; 840 Onyx Oracle; 841 Cavern Wight; 842 Sepulchral; 843 Tomb Oracle; 844 Olm; 845 "
    "Olm Sage; 846 Olm Farseer; 847 Cave Grub; 848 Cave Cow; 849 Magma Child; 850 God Vessel; 851 God "
    "Vessel; 852 Penumbral; 853 God Vessel; 854 Legion of Gods; 855 Dai Bakemono; 856 Bakemono General; "
    "857 Dai Bakemono Archer; 858 Bakemono Sorceror; 859 Bakemono Great Sorceror; 860 Bakemono Kunshu; "
    "861 Bakemono O Kunshu; 862 O Bakemono; 863 Bakemono Sho; 864 Bakemono Spearman; 865 Bakemono Bowman; "
    "866 Bakemono Soldier; 867 Bakemono Swordsman; 868 Bakemono Archer; 869 Bakemono Shaman; 870 Bakemono "
    "Witch Doctor; 871 Shuten Doji; 872 Uba; 873 Ghost Cat; 874 Kappa; 875 Kappa Shaman; 876 Mezu; 877 "
    "Gozu; 878 Karasu Tengu; 879 Konoha Tengu; 880 Tengu Warrior; 881 Dai Tengu; 882 Tengu Weapon Master; "
    "883 Mujina; 884 Shikome; 885 Kitsune; 886 Fox Spirit; 887 Nushi; 888 Hannya; 889 Ao Oni; 890 "
    "Spectral Oni; 891 Aka Oni; 892 Spectral Oni; 893 Kuro Oni; 894 Spectral Oni General; 895 Dai Oni; "
    "896 Spectral Oni King; 897 Burgmeister; 898 Horticulturist; 899 Garden Master; 900 Horologist; 901 "
    "Clockwork Master Crafter; 902 Hoburg Militia; 903 Hoburg Slinger; 904 Hoburg Soldier; 905 Hoburg "
    "Defender; 906 Hoburg Crossbow; 907 Hoburg Pikeneer; 908 Burgmeister Guard; 909 Hog Knight; 910 "
    "Hogmeister; 911 Ruby Clockwork Soldier; 912 Sapphire Clockwork Soldier; 913 Diamond Clockwork "
    "Soldier; 914 Emerald Clockwork Soldier; 915 Ruby Clockwork Horror; 916 Sapphire Clockwork Horror; "
    "917 Diamond Clockwork Horror; 918 Emerald Clockwork Horror; 919 Ruby Iron Dragon; 920 Sapphire Iron "
    "Dragon; 921 Diamond Iron Dragon; 922 Emerald Iron Dragon; 923 Iron Spider; 924 Iron Fly; 925 Iron "
    "Ant; 926 Iron Scorpion; 927 Markgraf; 928 Malefic Markgraf; 929 Malefic Master; 930 Malefic "
    "Markmeister; 931 Ghoul Baron; 932 Ghoulgraf; 933 Nekromant; 934 Grand Nekromant; 935 Corpse "
    "Nekromant; 936 Wight Nekromant; 937 Small Ghost; 938 Ghost Nekromant; 939 Hoburg Thrall; 940 Hobmark "
    "Soldier; 941 Hobmark Defender; 942 Hobmark Crossbow; 943 Hobmark Hammerer; 944 Hobmark Pikeneer; 945 "
    "Markgraf Guard; 946 Hog Hussar; 947 Markmeister; 948 Little Longdead; 949 Little Longdead; 950 "
    "Little Longdead; 951 Little Soulless; 952 Little Ghoul; 953 Ghoul Guardian; 954 Councilor; 955 "
    "Werewolf; 956 Spearman; 957 Werebear; 958 Levy; 959 Minotaur; 960 Witch Doctor; 961 Tribal Queen; "
    "962 Lion King; 963 Lion Tribe Warrior; 964 Hyena Tribe Warrior; 965 Pygmy; 966 Crystal Sorceress; "
    "967 Crystal Priestess; 968 Crystal Amazon; 969 Garnet Sorceress; 970 Garnet Priestess; 971 Garnet "
    "Amazon; 972 Jade Sorceress; 973 Jade Priestess; 974 Jade Amazon; 975 Onyx Sorceress; 976 Onyx "
    "Priestess; 977 Onyx Amazon; 978 Nahualli; 979 Old Nahualli; 980 Smoking Mirror; 981 Sun Temple "
    "Attendant; 982 Priest King; 983 High Priest of the Sun; 984 Blood Temple Attendant; 985 Priest of "
    "the Bloody Mother; 986 High Priest of the Bloody Mother; 987 Sky Temple Attendant; 988 Sky Priest; "
    "989 High Priest of the Sky; 990 Rain Temple Attendant; 991 Rain Priest; 992 High Priest of the Rain; "
    "993 Moon Temple Attendant; 994 Moon Priest; 995 High Priest of the Night; 996 Death Temple "
    "Attendant; 997 Priest of the Dead; 998 High Priest of the Dead; 999 Tribal King; 1000 Slave; 1001 "
    "Tribal Warrior; 1002 Jungle Warrior; 1003 Feathered Warrior; 1004 Jaguar Warrior; 1005 Eagle "
    "Warrior; 1006 Moon Warrior; 1007 Sun Warrior; 1008 Jaguar; 1009 Ozelotl; 1010 Balam; 1011 Teotl of "
    "War; 1012 Tlahuelpuchi; 1013 Plumed Serpent; 1014 Teteo Inan; 1015 Turkey Spirit Double; 1016 Coatl; "
    "1017 Great Macaw; 1018 Chaac of the East; 1019 Chaac of the South; 1020 Chaac of the West; 1021 "
    "Chaac of the North; 1022 Teotl of the Sky; 1023 Toad Warrior; 1024 Toad Warrior; 1025 Rain Warrior; "
    "1026 Toad Priest; 1027 King of Rain; 1028 Tlaloque of the East; 1029 Tlaloque of the South; 1030 "
    "Tlaloque of the West; 1031 Tlaloque of the North; 1032 Teotl of Rain; 1033 Beast Bat; 1034 "
    "Tzitzimitl; 1035 Onaqui; 1036 Teotl of the Night; 1037 Civateteo; 1038 Bolon-Ti-Ku; 1039 Teotl of "
    "the Underworld; 1040 Debug Sensei";

// Fixture that gives each test a freshly rebuilt monster table. The tests write straight into the
// global mondata, so both ends of a test run the same pair of calls: restoremonsters brings the
// shipped rows back and initmonsters then works on them.
struct MonsterTest : ::testing::Test {
    void SetUp() override {
        // The switch is set before initmonsters runs, so the set-up happens in text-only mode.
        // restoremonsters has to come first, because initmonsters translates sprite labels once
        // per restored table and leaves already translated rows alone.
        switch_textonly = 1;
        restoremonsters();
        initmonsters();
    }
    // Undoes whatever the test wrote to the table, sprite numbers and name index included, then
    // leaves switch_textonly at 0, since that global outlives the fixture and other suites in the
    // same program would otherwise inherit text-only mode.
    void TearDown() override {
        switch_textonly = 1;
        restoremonsters();
        initmonsters();
        switch_textonly = 0;
    }
};

// Walks the list of names in number order and compares it with the table, so an inserted, dropped
// or swapped row shows up at the first number where the two differ. A deliberate change to the
// table needs the same change in shippedtypes and in the counts below.
TEST_F(MonsterTest, TheTableHoldsEveryShippedTypeByNumberAndEndsWithTheEndRecord) {
    std::stringstream in(shippedtypes);
    std::string entry;
    int expect = 0;
    // Entries are cut at the semicolons, so all but the first begin with a blank. For " 1 High
    // Lord" start is 1 and space is 2, which gives the number 1 and the name "High Lord"; later
    // blanks stay part of the name.
    while (std::getline(in, entry, ';')) {
        size_t start = entry.find_first_not_of(' ');
        size_t space = entry.find(' ', start);
        int nr = std::stoi(entry.substr(start, space - start));
        // Stops the test at once on a wrong number, because nr is the index into mondata on the
        // next line and a gap in the list would make every later comparison meaningless.
        ASSERT_EQ(nr, expect);
        EXPECT_STREQ(mondata[nr].name, entry.substr(space + 1).c_str()) << nr;
        expect++;
    }
    // The list runs from 0 to 1040, so expect has been raised 1041 times by now. The count of
    // types is thus one more than highestmonster, which is the number of the last type.
    EXPECT_EQ(expect, SHIPPEDMONSTERS);
    EXPECT_EQ(highestmonster, 1040);
    // The record after the last type closes the table. Its negative sprite number is what
    // initmonsters counts up to, so a new type must go before it and the record must move along.
    EXPECT_STREQ(mondata[1041].name, "end");
    EXPECT_EQ(mondata[1041].spr, -1);
}

// The checks the consistency check makes of every type, and the sanity of the values.
TEST_F(MonsterTest, EveryTypeMeetsTheConsistencyRules) {
    // The bound is inclusive because highestmonster is itself a real type. The end record after it
    // is left out; its sprite of -1 would fail the first check.
    for (i32 m = 0; m <= highestmonster; m++) {
        SCOPED_TRACE(mondata[m].name);
        const monrec& r = mondata[m];
        // SetUp has already run initmonsters, so these are sprite numbers after translation and
        // not label forms. The upper bound 16383 is the largest value that fits in 14 bits.
        EXPECT_GE(r.spr, 0);
        EXPECT_LE(r.spr, 16383);
        // A rank is one of three values. The fixed rows further down show them all: 1 for the
        // Spearman, 0 for the Archer and -1 for the Demon Lord.
        EXPECT_GE(r.rank, -1);
        EXPECT_LE(r.rank, 1);
        EXPECT_GE(r.hp, 1);
        // Counts the pairs in front of the first code 0. The bound is tested before the array is
        // read, so a row with no closing pair ends the count at MONFX instead of running into the
        // next field.
        int fxend = 0;
        while (fxend < MONFX && r.fx[fxend].code != 0) fxend++;
        // Reaching MONFX means that no closing pair was found. A row may therefore hold at most
        // MONFX - 1 real pairs, as one slot is needed for the closing zero.
        ASSERT_LT(fxend, MONFX) << "fx not 0 term";
        for (int i = 0; i < fxend; i++) {
            i32 code = r.fx[i].code, v = r.fx[i].value;
            // getmonfx answers 0 for a code the row lacks, so a pair with the value 0 could not be
            // told from no pair at all and would just use up a slot.
            EXPECT_NE(v, 0) << "pointless fx " << code;
            // Written as "another code, or a good value", so rows without the code pass. The
            // Baron's pair {39, 102} passes since 102 is above 99, while {39, 99} would fail.
            EXPECT_TRUE(code != 39 || v > 99) << "bad fx_nametype";
            EXPECT_TRUE(code != 811 || (v >= -30 && v <= 30)) << "bad fx_mastery";
            // None of these codes may appear in a row, whatever its value. Adding one of them to a
            // type fails here even if the pair is otherwise well formed.
            for (i32 bad : {180, 83, 84, 133, 153}) EXPECT_NE(code, bad);
            // These codes work as plain marks: a type has one with the value 1 or does not have
            // it. A 2 is refused, as is a negative value.
            for (i32 one : {233, 150, 178, 90}) {
                if (code == one) {
                    EXPECT_EQ(v, 1) << code;
                }
            }
        }
        // The same count for the attack list, which ends at the first kind of 0. The Ancient Hydra
        // has eight attacks, so MONATTACKS must be at least 9 for its closing record to fit.
        int attend = 0;
        while (attend < MONATTACKS && r.att[attend].kind != 0) attend++;
        ASSERT_LT(attend, MONATTACKS) << "weapons not 0 term";
        for (int i = 0; i < attend; i++) {
            EXPECT_GE(r.att[i].weapon, 0);
            // A spell attack uses the weapon and bonus fields for other things than a weapon does,
            // so the loose lower bound of 0 above is not enough. Path 0 and level 0 are both
            // refused, and so is a level of 4.
            if (r.att[i].kind == ATTACK_SPELL) {
                EXPECT_GE(r.att[i].weapon, 1);  // a magic path
                EXPECT_LE(r.att[i].weapon, 61);
                EXPECT_GE(r.att[i].bonus, 1);  // its level
                EXPECT_LE(r.att[i].bonus, 3);
            }
        }
    }
}

// Expected contents of one table row. The rows are filled by position, so the order of the members
// matters: {0, "Baron", 0, 3, 17, 6, 7, 0, 6} reads as number 0, sprite 0, armor 3, hp 17, str 6,
// mor 7, rank 0 and mr 6.
struct FixedRow {
    i32 nr;
    const char* name;
    i32 spr;  // in text-only mode a label form is its offset
    i16 armor, hp, str, mor, rank, mr;
    // The two lists are written without their closing zero entry; the comparing loops supply it.
    // An empty list therefore means that the very first slot of the row must be the end mark.
    std::vector<monattack> att;
    std::vector<monfxpair> fx;
};

// Compares whole rows field by field, picked to cover different shapes: a row with no effects, one
// with several spell and weapon attacks, a long attack list, a disguiser, and the first and last
// types of the table.
TEST_F(MonsterTest, TheTellingRowsHoldTheirFixedValues) {
    // One attack with weapon 41 and seven with weapon 43 make the eight attacks of record 469,
    // built in a loop so that the row below stays readable.
    std::vector<monattack> hydra = {{1, 41, 14}};
    for (int i = 0; i < 7; i++) hydra.push_back({1, 43, 5});
    const FixedRow rows[] = {
        {0, "Baron", 0, 3, 17, 6, 7, 0, 6, {{1, 730, 3}}, {{506, 2}, {8, 2}, {39, 102}, {811, 2}}},
        {11, "Spearman", 2, 0, 6, 4, 4, 1, 4, {{1, 4, 0}}, {}},
        {12, "Archer", 4, 0, 5, 4, 4, 0, 4, {{2, 7, 0}, {1, 8, 0}}, {}},
        {245,
         "Demon Lord",
         30,
         4,
         260,
         11,
         15,
         -1,
         10,
         {{3, 3, 2}, {3, 1, 3}, {1, 0, 33}, {1, 485, 8}},
         {{503, 2}, {57, 1}, {801, 30}, {92, 2}, {81, 60}, {93, -1}}},
        {469, "Ancient Hydra", 44, 4, 140, 8, 10, 1, 8, hydra, {{126, -50}, {1, 131}, {2, 120}, {115, 3}, {66, 16}}},
        {955, "Werewolf", 20, 0, 20, 6, 5, 1, 5, {{1, 11, 7}, {1, 12, 2}}, {{30, 1}}},
        {1040, "Debug Sensei", 58, 0, 5, 3, 5, -1, 10, {{3, 3, 3}, {1, 5, 0}}, {}},
    };
    for (const FixedRow& f : rows) {
        SCOPED_TRACE(f.name);
        const monrec& r = mondata[f.nr];
        EXPECT_STREQ(r.name, f.name);
        EXPECT_EQ(r.spr, f.spr);
        EXPECT_EQ(r.armor, f.armor);
        EXPECT_EQ(r.hp, f.hp);
        EXPECT_EQ(r.str, f.str);
        EXPECT_EQ(r.mor, f.mor);
        EXPECT_EQ(r.rank, f.rank);
        EXPECT_EQ(r.mr, f.mr);
        // The loop runs one step past the expected attacks, so the closing zero record is compared
        // too and an extra attack in the table is noticed. For the hydra that is index 0 to 8. The
        // second condition keeps a full list inside the array.
        for (size_t i = 0; i <= f.att.size() && i < MONATTACKS; i++) {
            monattack want = i < f.att.size() ? f.att[i] : monattack{0, 0, 0};
            EXPECT_EQ(r.att[i].kind, want.kind) << i;
            EXPECT_EQ(r.att[i].weapon, want.weapon) << i;
            EXPECT_EQ(r.att[i].bonus, want.bonus) << i;
        }
        // As with the attacks, the last step expects the pair {0, 0}. The Demon Lord has the
        // longest list here with six pairs, so index 6 is the highest one read; a longer row added
        // to this test must still leave room for its closing pair.
        for (size_t i = 0; i <= f.fx.size(); i++) {
            monfxpair want = i < f.fx.size() ? f.fx[i] : monfxpair{0, 0};
            EXPECT_EQ(r.fx[i].code, want.code) << i;
            EXPECT_EQ(r.fx[i].value, want.value) << i;
        }
    }
}

// Checks types that change into the neighbouring record as their hit points rise or fall. A record
// shrinks into the one after it and grows back into the one before it, so the records of a chain
// must stay next to each other and in order.
TEST_F(MonsterTest, GrowChainsStepBetweenNeighbouringRecords) {
    // shrinkfirst is the shrink value of the first record of the chain, and step is how much that
    // value drops from one record to the next. All the other thresholds follow from these two
    // numbers.
    struct Chain {
        i32 first, last, shrinkfirst, step;
        const char* name;
    } chains[] = {
        {468, 475, 130, 10, "Ancient Hydra"}, {476, 480, 50, 10, "Hydra"}, {481, 483, 8, 3, "Hydra Hatchling"}};
    for (const Chain& c : chains) {
        for (i32 m = c.first; m <= c.last; m++) {
            SCOPED_TRACE(m);
            EXPECT_STREQ(mondata[m].name, c.name);
            i32 k = m - c.first;
            // k counts from the start of the chain. Record 468 has 130, 469 has 120 and 474 has
            // 70, while 475 is the smallest form and has nothing to shrink into, so it must read
            // 0.
            EXPECT_EQ(getmonfx(m, fx_shrinkhp), m < c.last ? c.shrinkfirst - c.step * k : 0);
            // The grow value is one above the shrink value of the record before, which keeps a
            // monster from flipping between two forms at the same hit points. Record 469 grows at
            // 131, since 468 shrinks at 130, and 483 grows at 6, since 482 shrinks at 5. The first
            // record is the largest form and has no grow value.
            EXPECT_EQ(getmonfx(m, fx_growhp), m > c.first ? c.shrinkfirst - c.step * (k - 1) + 1 : 0);
        }
        // All records of a chain share one name, yet the look-up must give the first. The others
        // carry a grow value, and that is what makes the look-up pass over them.
        EXPECT_EQ(monname2nbr(c.name, 0), c.first);
    }
    // The records on either side must not be linked into a chain by mistake: 467 may not shrink
    // into the first Ancient Hydra, and 484 may not grow into the last Hydra Hatchling.
    EXPECT_EQ(getmonfx(467, fx_shrinkhp), 0);
    EXPECT_EQ(getmonfx(484, fx_growhp), 0);
}

// Checks both marks in two directions: the listed types must carry them, and a sweep over the
// whole table makes sure that no other type does.
TEST_F(MonsterTest, DisguisePairsAndUniqueTypes) {
    // The value is the distance from the real type to the record it poses as. Record 100 with 1
    // points to 101, and 495 with 2 points to 497. Moving either record of a pair, or putting a
    // type between them, breaks the disguise.
    struct Pair {
        i32 real, value;
    } pairs[] = {{100, 1}, {495, 2}, {498, 2}, {955, 1}, {957, 1}};
    std::set<i32> disguisers;
    for (const Pair& p : pairs) {
        EXPECT_EQ(getmonfx(p.real, fx_disguise), p.value) << p.real;
        disguisers.insert(p.real);
    }
    // The records 497 and 500 bear the same names as the ordinary types 493 and 494, so the name
    // alone does not give the disguise away. This is also why the look-ups have to leave them out.
    EXPECT_STREQ(mondata[497].name, "Androphag Spearman");
    EXPECT_STREQ(mondata[500].name, "Androphag Archer");
    const std::set<i32> uniques = {120,  121,  122,  177,  178,  179,  180,  245,  246,  247,  248,  249,
                                   250,  251,  386,  388,  390,  399,  401,  403,  417,  419,  421,  433,
                                   435,  437,  558,  559,  850,  851,  853,  1011, 1014, 1018, 1019, 1020,
                                   1021, 1022, 1028, 1029, 1030, 1031, 1032, 1036, 1039};
    // A set silently drops repeated numbers, so the size is checked first. A number typed twice in
    // place of another would otherwise leave the list one short and point the blame at the table.
    ASSERT_EQ(uniques.size(), 45u);
    for (i32 m = 0; m <= highestmonster; m++) {
        // Each side is reduced to yes or no and the two are compared, so both a missing mark and a
        // surplus one fail. The message gives the number of the type concerned.
        EXPECT_EQ(getmonfx(m, fx_unique) >= 1, uniques.count(m) == 1) << m;
        EXPECT_EQ(getmonfx(m, fx_disguise) != 0, disguisers.count(m) == 1) << m;
    }
}

// Holds single values on which rules elsewhere depend, without fixing the rest of those rows.
// Several entries form a scale, such as 3, 2 and 1 for code 501 on the Grand Necromancer, the
// Necromancer and the apprentice.
TEST_F(MonsterTest, ValuesOtherRulesQuoteForNamedTypes) {
    // The two Sirens hold opposite values, 1 on record 575 and -1 on 576, which are the distances
    // to each other. Renumbering one of them without the other would upset the pair.
    struct Quote {
        i32 nr;
        i32 code, value;
    } quotes[] = {
        {62, fx_foretellrank, 2},
        {63, fx_foretellrank, 3},
        {136, fx_farsight, 1},
        {575, fx_landshape, 1},
        {576, fx_watershape, -1},
        {81, fx_wanderer, 1},
        {254, fx_wanderer, 1},
        {255, fx_wanderer, 1},
        {159, fx_wanderer, 2},
        {160, fx_wanderer, 3},
        {162, fx_wanderer, 3},
        {177, fx_wanderer, 4},
        {180, fx_wanderer, 4},
        {171, fx_wanderer, 5},
        {175, fx_wanderer, 5},
        {850, fx_wanderer, 8},
        {853, fx_wanderer, 8},
        {302, fx_hadeswanderer, 7},
        {321, fx_hadeswanderer, 7},
        {256, 501, 3},
        {257, 501, 2},
        {258, 501, 1},
    };
    for (const Quote& q : quotes) EXPECT_EQ(getmonfx(q.nr, q.code), q.value) << mondata[q.nr].name;
    // The Crystal Golem is amphibious, which decides its commanders' name list.
    EXPECT_TRUE(getmonmt(364) & MT_AMPHIBIOUS);
}

// Covers the name syntax of monname2nbr and the records it leaves out. A number and a colon in
// front of a name choose among the matches, counted from 0 in table order; without them the first
// match is given when the second argument is 0.
TEST_F(MonsterTest, NameLookups) {
    // For "2:Apocalyptic Rider" the matches are 177 to 180, so index 2 gives 179 and index 4 gives
    // -1. Names must match in full: "9:Longdead" is 270, the last of ten, and the Armored Longdead
    // at 271 does not count as an eleventh.
    struct Case {
        const char* name;
        i32 want;
    } cases[] = {
        {"Spearman", 11},        // never 956, the Werewolf's disguise
        {"spearman", 11},        // case is ignored
        {"Ancient Hydra", 468},  // the grow forms 469..475 are skipped
        {"2:Apocalyptic Rider", 179},
        {"4:Apocalyptic Rider", -1},  // only four records bear that name
        {"0:Longdead", 261},
        {"9:Longdead", 270},
        {"1:Doppel Spawn", 499},  // the record after a disguiser is found when it is not the disguise
        {"Androphag Spearman", 493},
        {"1:Androphag Spearman", -1},  // 497 is the Doppelganger's disguise
        {"Androphag Archer", 494},
        {"1:Androphag Archer", -1},
        {"1:Barbarian Warrior", -1},  // 101 is the Werebear's disguise
        {"1:Levy", 26},
        {"2:Levy", -1},  // 958 is the Werebear's disguise
        {"No Such Thing", -1},
        {"", -1},
        {"0:LONGDEAD", 261},  // case is ignored, the first letter too
        {"androphag archer", 494},
        {"1:lEVY", 26},
    };
    for (const Case& c : cases) EXPECT_EQ(monname2nbr(c.name, 0), c.want) << c.name;
    // A null name is answered like an unknown one, with -1, so a caller may pass it on without a
    // check of its own.
    EXPECT_EQ(monname2nbr(nullptr, 0), -1);
    // Matches found once answer as the look-up does each time, random picks and their draws alike.
    for (const char* name : {"Longdead", "apocalyptic rider", "3:Longdead", "No Such Thing"}) {
        // Splits the look-up in two: findmonname gathers the matches into m once, and
        // monnamechoice then picks from them as often as needed. The second argument of 1 asks for
        // a random pick when there are several.
        monnamematches m;
        findmonname(name, &m);
        RANDOMIZE(5);
        std::vector<i32> once, each;
        for (i32 i = 0; i < 20; i++) once.push_back(monnamechoice(m, 1));
        // The generator is set back to the same seed before the second run. If one way drew more
        // or fewer numbers than the other, the picks would drift apart and the two lists would
        // differ.
        RANDOMIZE(5);
        for (i32 i = 0; i < 20; i++) each.push_back(monname2nbr(name, 1));
        EXPECT_EQ(once, each) << name;
    }
}

// Checks which records the random look-up can return and how many random numbers it uses. The
// second part matters because the generator is shared: an extra draw would shift the results of
// everything that comes after it.
TEST_F(MonsterTest, RandomLookupDrawsOnceAmongTheMatches) {
    RANDOMIZE(1234);
    std::set<i32> seen;
    for (int i = 0; i < 200; i++) seen.insert(name2mnr("Androphag Spearman"));
    // After 200 tries the result must still be 493 alone, since 497 has the same name but is a
    // disguise. Levy must give both 25 and 26 and never 958, for the same reason. The fixed seed
    // makes the outcome repeatable.
    EXPECT_EQ(seen, (std::set<i32>{493}));
    seen.clear();
    for (int i = 0; i < 200; i++) seen.insert(name2mnr("Levy"));
    EXPECT_EQ(seen, (std::set<i32>{25, 26}));
    // One match costs no draw; several cost exactly one.
    i32 before = randtabpos;
    // There is one Baron, so nothing has to be chosen and the position in the random table must
    // stay where it is.
    name2mnr("Baron");
    EXPECT_EQ(randtabpos, before);
    // Has to come before the look-up, as it shows what the next draw will be without using it up.
    // Ten records from 261 to 270 match, so a coming draw of 4 means that the look-up must return
    // 265.
    i32 want = 261 + peekrand(10);
    EXPECT_EQ(name2mnr("Longdead"), want);
    // The position wraps round at the end of the random table, hence the remainder. Without it the
    // check would fail whenever the draw happened to use the last entry.
    EXPECT_EQ(randtabpos, (before + 1) % RANDTAB_SIZE);
    // With 0 as the second argument the first match is taken even though ten exist, so the
    // position does not move again.
    monname2nbr("Longdead", 0);
    EXPECT_EQ(randtabpos, (before + 1) % RANDTAB_SIZE);
}

// The look-ups answer from an index made at the first look-up after a change: a write told with
// monstertablechanged, and setmonfx on its own, show at once.
TEST_F(MonsterTest, TheNameIndexFollowsTheTable) {
    // This first look-up is needed for the test itself: it makes sure an index exists, so that the
    // changes below have something out of date to replace.
    EXPECT_EQ(monname2nbr("Spearman", 0), 11);
    // A direct write to the record is not noticed by the look-ups, so monstertablechanged must
    // follow it. Any code that edits names or effects in mondata by hand has the same duty.
    snprintf(mondata[11].name, sizeof mondata[11].name, "Pikeman");
    monstertablechanged();
    EXPECT_EQ(monname2nbr("pikeman", 0), 11);
    EXPECT_EQ(monname2nbr("Spearman", 0), -1);
    setmonfx(11, fx_growhp, 5);  // now the grow form of record 10: never found by name
    EXPECT_EQ(monname2nbr("Pikeman", 0), -1);
    // Restoring the table must refresh the index as well, with no separate call to
    // monstertablechanged. Otherwise the old name would still be found after a restart of the
    // table.
    restoremonsters();
    initmonsters();
    EXPECT_EQ(monname2nbr("Spearman", 0), 11);
    EXPECT_EQ(monname2nbr("Pikeman", 0), -1);
}

// The scan for names relies on a record with a negative sprite number to stop it. When there is
// none, it must end the program with a message and not run past the array.
TEST_F(MonsterTest, AMissingEndRecordStopsTheNameLookup) {
    // Sprite 0 is a valid number, so after this loop no record in the whole array can serve as the
    // end. The index is then declared out of date, or an earlier one might answer without scanning
    // the table.
    for (i32 m = 0; m < MAXMONSTERS; m++) mondata[m].spr = 0;
    monstertablechanged();
    // The death check runs the call in a separate process and looks for the text in its error
    // output. The damaged table stays in place here until TearDown restores it.
    EXPECT_DEATH(monname2nbr("Nobody", 0), "mn2n");
}

TEST_F(MonsterTest, FxReadsAndWrites) {
    // The shipped Spearman has no effects, so its list can be laid out by hand. Code 40 is put in
    // twice to show how reading and writing treat a repeated code.
    mondata[11].fx[0] = {40, 3};
    mondata[11].fx[1] = {40, 5};
    mondata[11].fx[2] = {0, 0};
    EXPECT_EQ(getmonfx(11, 40), 3);  // the first pair of a code counts
    setmonfx(11, 40, 7);             // every pair of the code, and the pair once more at the end
    EXPECT_EQ(mondata[11].fx[0].value, 7);
    EXPECT_EQ(mondata[11].fx[1].value, 7);
    EXPECT_EQ(mondata[11].fx[2].code, 40);
    EXPECT_EQ(mondata[11].fx[2].value, 7);
    // The appended pair took the slot of the old closing pair, so the list must be closed again
    // one slot further on. If it were not, reads would run on into leftover data.
    EXPECT_EQ(mondata[11].fx[3].code, 0);
    // Code 42 is not in the list yet, so there is nothing to overwrite and the pair goes to the
    // first free slot, index 3, with the closing pair moving to index 4.
    setmonfx(11, 42, 2);
    EXPECT_EQ(mondata[11].fx[3].code, 42);
    EXPECT_EQ(mondata[11].fx[4].code, 0);
    setmonfx(11, 43, 0);  // a value of 0 is never appended
    EXPECT_EQ(mondata[11].fx[4].code, 0);
    // Code 0 marks the end of a list and so cannot name an effect. The two calls after it use
    // numbers on either side of the valid types, and the end record just past the last type must
    // be left unchanged.
    setmonfx(11, 0, 9);
    setmonfx(-1, 40, 9);
    setmonfx(highestmonster + 1, 40, 9);
    EXPECT_EQ(mondata[highestmonster + 1].fx[0].code, 0);
    // Tries a negative number, the first one past the array and one far beyond it. The readers
    // must answer with a neutral value instead of indexing mondata, so callers can pass on a
    // failed look-up's -1.
    for (i32 bad : {-1, MAXMONSTERS, 1 << 20}) {
        EXPECT_EQ(getmonfx(bad, 40), 0);
        EXPECT_STREQ(monname(bad), "<no mon>");
        EXPECT_EQ(getmonmt(bad), 0u);
        EXPECT_EQ(undead(bad) + animal(bad) + conv(bad), 0);
    }
    // For reading a name the limit is the size of the array and not highestmonster. An unused slot
    // gives its empty name and the end record gives "end", while "<no mon>" is kept for numbers
    // outside the array.
    EXPECT_STREQ(monname(2499), "");
    EXPECT_STREQ(monname(1041), "end");
}

// Covers the searches that go from a property to a type. Both ends of a value range are included,
// and a search without a match returns -1.
TEST_F(MonsterTest, SearchesByAbilityAndFx) {
    // The lowest number wins, which is 120 for the unique types. With the range 2 to 2 the
    // disguisers at 100 is passed over, as its value is 1, and 495 is the first that fits.
    EXPECT_EQ(getfirstmonwithfx(fx_unique, 1, 1), 120);
    EXPECT_EQ(getfirstmonwithfx(fx_disguise, 2, 2), 495);
    EXPECT_EQ(getfirstmonwithfx(fx_disguise, 3, 9), -1);
    RANDOMIZE(77);
    std::set<i32> seen;
    for (int i = 0; i < 100; i++) seen.insert(getmonwithfx(fx_disguise, 1, 2));
    // The range 1 to 2 takes in all five disguisers, and 100 random picks from a fixed seed must
    // bring up each of them and nothing else.
    EXPECT_EQ(seen, (std::set<i32>{100, 495, 498, 955, 957}));
    // A mark no shipped type carries tells the ability masks apart.
    mondata[11].res[0] |= 0x80000000u;
    mondata[12].res[0] |= 0x80000000u;
    // Record 12 gets a second mark in the other mask word, so a search for both marks can be told
    // from a search for the first alone.
    mondata[12].res[1] |= 0x40000000u;
    seen.clear();
    // The first two arguments are masks for res[0] and res[1], followed by an effect code and its
    // lowest and highest value. A mask of 0 asks for nothing, and code 0 switches the effect test
    // off, so both marked records qualify.
    for (int i = 0; i < 50; i++) seen.insert(getrandommon(0x80000000u, 0, 0, 0, 0));
    EXPECT_EQ(seen, (std::set<i32>{11, 12}));
    // Both masks must be met by the same record. Record 11 has the first mark but not the second,
    // which leaves 12 as the single answer.
    EXPECT_EQ(getrandommon(0x80000000u, 0x40000000u, 0, 0, 0), 12);
    // With a code, a missing pair counts as the value 0.
    mondata[12].fx[0] = {999, 5};
    mondata[12].fx[1] = {0, 0};
    // Record 12 holds the value 5 and record 11 has no such pair. The range 0 to 0 therefore finds
    // 11, the range 1 to 5 finds 12, and 6 to 9 finds neither.
    EXPECT_EQ(getrandommon(0x80000000u, 0, 999, 0, 0), 11);
    EXPECT_EQ(getrandommon(0x80000000u, 0, 999, 1, 5), 12);
    EXPECT_EQ(getrandommon(0x80000000u, 0, 999, 6, 9), -1);
}

// Follows sprite labels through a small archive whose tags are known. A translated sprite is the
// start of its tag plus the offset in the row, so the expected numbers can be worked out by hand.
TEST_F(MonsterTest, SpriteLabelsComeFromTheTagsOfTheMonsterArchive) {
    ScratchDir dir;
    // Tag n starts at sprite 100 * n; the archive has 12 tags, so labels 13 and up read 0.
    std::vector<i32> tags;
    for (int n = 1; n <= 12; n++) tags.push_back(100 * n);
    // The archive holds just two sprites although its tags run up to 1200. That is enough, because
    // the translation is expected to use the tag values as they are.
    writetcs(dir / "monster.trs", 3, std::vector<tcssprite>(2), tags);
    // initmonsters finds monster.trs through this global path, so it must be set before the loop
    // calls it.
    snprintf(filepath_data, sizeof filepath_data, "%s", dir.path.c_str());
    // A text-only game resolves the same sprites as a windowed one: the battles read the figures'
    // sizes from them.
    for (i32 textonly : {0, 1}) {
        SCOPED_TRACE(textonly ? "text-only" : "windowed");
        // Plants a stale size in the cache. Sizes measured for the old sprite numbers would be
        // wrong after a new translation, so the entry must have gone back to -1 by the end of the
        // pass.
        cachedrealmonsize[7][0] = 12;
        switch_textonly = textonly;
        // Brings the label forms back. Without this the second pass would find rows that were
        // already translated and would prove nothing about the other mode.
        restoremonsters();
        initmonsters();
        EXPECT_EQ(mondata[0].spr, 0);            // a plain sprite stays
        EXPECT_EQ(mondata[11].spr, 100 + 2);     // label 1 + 2
        EXPECT_EQ(mondata[245].spr, 800 + 30);   // label 8 + 30
        EXPECT_EQ(mondata[469].spr, 1200 + 44);  // label 12 + 44
        EXPECT_EQ(mondata[955].spr, 20);         // label 25 is past the last tag
        EXPECT_EQ(cachedrealmonsize[7][0], -1);
    }
    switch_textonly = 0;
    // Only the first call of a run translates.
    initmonsters();
    EXPECT_EQ(mondata[11].spr, 102);
    // The path is global and outlives the scratch directory, which goes out of scope with this
    // test. It is cleared so that TearDown's initmonsters does not look there.
    filepath_data[0] = 0;
}

// Repeats the translation with the real archive and checks that each type ends up on a sprite that
// exists. It catches a table and an archive that do not belong together.
TEST_F(MonsterTest, EverySpriteOfTheShippedTableLiesInTheShippedArchive) {
    // The test cannot run without the shipped data, so it stops here if no data directory has been
    // set.
    ASSERT_TRUE(datadirset());
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    switch_textonly = 0;
    restoremonsters();
    initmonsters();
    // Cleared right after its one use and ahead of the next ASSERT, which leaves the test early
    // when it fails and would otherwise leave the path set for later tests.
    filepath_data[0] = 0;
    myblock trs(myniceloadmalloc2(datafile("monster.trs").c_str()));
    ASSERT_NE(trs.p, nullptr);
    i32 sprites = SprFileSize(trs.p);
    for (i32 m = 0; m <= highestmonster; m++) {
        EXPECT_GE(mondata[m].spr, 0) << m;
        // Sprites are numbered from 0, so the highest usable number is one below the count and the
        // comparison has to be strict.
        EXPECT_LT(mondata[m].spr, sprites) << m;
    }
    // The Spearman's row holds label 1 and offset 2. Reading the tag from the archive here keeps
    // the check valid even if the sprites are arranged differently.
    EXPECT_EQ(mondata[11].spr, MirkTagByNbr(trs.p, 1) + 2);
}

TEST_F(MonsterTest, InitmonstersRecountsTheTableAndRefusesLabelsAbove99) {
    // A sprite of -1 marks the end wherever it stands, so the types from 500 on drop out and the
    // last one is 499. highestmonster is counted anew at each initmonsters and is not a fixed
    // number.
    mondata[500].spr = -1;  // a mod that cut the table short
    initmonsters();
    EXPECT_EQ(highestmonster, 499);
    // Needed for the second half: the restored table is translated again at the next initmonsters,
    // and without that the label planted below would not be looked at.
    restoremonsters();
    // A label form is the label times SPRITELABEL plus the offset, so this is label 100 with
    // offset 1, the first label above the allowed 99. It must end the program with a message
    // rather than give a wrong sprite.
    mondata[3].spr = 100 * SPRITELABEL + 1;
    EXPECT_DEATH(initmonsters(), "bad label");
}

}  // namespace
