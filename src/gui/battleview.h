// The battle view state that the frame loop, the battle camera and the GUI read: the scale and
// offset of the battlefield picture, the battlefield's size, the particle freeze of a paused
// battle, and the key scrolling of the battle log.
#pragma once

#include "base/short.h"

extern f32 fightscale;                 // GUI pixels per battlefield cell
extern f32 fight_xoffs, fight_yoffs;   // offset of the battlefield picture in GUI pixels
extern i32 bgwidth, bgheight;          // battlefield size in cells
extern i32 mainevent_freezeparticles;  // non-zero while a battle is paused: particles and texts stand still
extern i32 gui_pagescrollenabled;      // 1 while the battle log runs: page keys scroll window 0
extern i32 gui_arrowscrollenabled;     // 1 while the battle log runs: arrow keys scroll window 0
