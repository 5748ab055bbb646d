// The battle view state shared with the frame loop and the GUI.
#include "gui/battleview.h"

f32 fightscale = 32;
f32 fight_xoffs = 0, fight_yoffs = 0;
i32 bgwidth = 0, bgheight = 0;
i32 mainevent_freezeparticles = 0;
i32 gui_pagescrollenabled = 0;
i32 gui_arrowscrollenabled = 0;
