// The busy screens the GUI's frame and pass tests share, and the variables their items show.
#pragma once

#include "gui/boxitems.h"
#include "gui/draw.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/textitems.h"

namespace busy {

inline i32 flag1 = 1, flag2 = 0, slider = 40;
inline f32 fslider = 0.25f;
inline char field[32] = "Aldric";

// Every kind of box item a dialog uses, in a box taller than the screen so that it scrolls; with
// sprites, a row of sprites too (the sprite archives must be loaded).
inline void everything(bool withsprites) {
    SetBoxTitle("Army of the North");
    AddBoxExit(9);
    AddBoxMode(BOX_LEFTALIGN);
    for (int i = 0; i < 4; i++) {
        AddBoxAHRow(i % 3, 350);
        AddBoxItem(10 + i, "%d. Spearmen of the %s guard", i + 1, i % 2 ? "river" : "hill");
        AddBoxPopup("Morale %d, %d hit points", 10 + i, 5 * i);
    }
    AddBoxLine();
    AddBoxToggle(20, &flag1, "March at night");
    AddBoxToggle(21, &flag2, "Avoid battle");
    AddBoxRadio(22, 1, "Hold the line");
    AddBoxRadio(23, 0, "Charge");
    AddBoxInput(field, sizeof field, 1, -1, "Commander");
    AddBoxIntSlider(200, 0, 100, 0, &slider, 0.9f, 0.6f, 0.2f, 1, 1);
    AddBoxFloatSlider(200, 0, 1, 100, &fslider, 0.3f, 0.6f, 0.9f, 1, 1);
    AddBoxBar(0, 200, 0.6f, 0.8f, 0.2f, 0.2f, 1);
    AddBoxHBar(0, 200, 0.3f, 0.2f, 0.8f, 0.2f, 1);
    AddBoxProgressbar(0, 200, 0.45f, 0.2f, 0.4f, 0.9f, 1);
    SetBoxNewline(0);
    for (int k = 0; k < 12; k++) AddBoxRect(30 + k, 14, k / 12.0f, 0.5f, 1 - k / 12.0f, 0.8f);
    SetBoxNewline(1);
    AddBoxSpace(4);
    if (withsprites) {
        SetBoxNewline(0);
        for (int k = 0; k < 10; k++) AddBoxSprite30(50 + k, 28, 30 + k, 4);
        SetBoxNewline(1);
    }
    for (int i = 0; i < 30; i++) AddBoxItemCol(0, 1, 1 - i / 30.0f, 0.5f, 1, "Line %d of the chronicle", i);
    AddBoxMode(BOX_CENTRE);
    AddBoxItem(1, "Ok");
    AddBoxItem(2, "Cancel");
    CreateBox(-1, -1);
}

// A dense table: 40 lines of small cells and numbers, the layout of the large lists.
inline void table() {
    SetBoxTitle("Recruitment");
    AddBoxMode(BOX_LEFTALIGN);
    SetMaxBoxHeight(560);
    SetBoxWidth(700);
    for (int l = 0; l < 40; l++) {
        SetBoxNewline(0);
        for (int k = 0; k < 24; k++) {
            if (k % 6 == 0) {
                AddBoxTab(static_cast<f32>(k * 28));
                AddBoxItem(0, "%d", l * 24 + k);
            } else {
                AddBoxRect(k % 5 == 0 ? 100 + k : 0, 20, (k * 37 % 11) / 11.0f, (l % 7) / 7.0f, 0.5f, 0.7f);
            }
        }
        SetBoxNewline(1);
        AddBoxItem(0, "%s", "");
    }
    CreateBox(-1, -1);
}

// Two boxes at once, the second over the first.
inline void overlapping() {
    SetBoxWidth(400);
    for (int i = 0; i < 12; i++) {
        AddBoxAHRow(i % 3, 400);
        AddBoxItem(100 + i, "Province %d of the western marches", i);
    }
    CreateBox(-1, -1);
    // Over the middle of the list: its shade, rows and texts cover those of the first box.
    SetBoxTitle("Confirmation");
    AddBoxRect(0, 200, 0.2f, 0.6f, 0.3f, 0.9f);
    AddBoxItem(0, "Disband the army of the north?");
    AddBoxItem(1, "Yes");
    AddBoxItem(2, "No");
    CreateBox(-1, -1);
}

// Many small cells and texts, in lines longer than the box and the window are wide, in a box
// that scrolls: most of the areas lie partly or wholly outside the window or the box.
inline void dense() {
    SetMaxBoxHeight(400);
    SetBoxWidth(600);
    for (int l = 0; l < 120; l++) {
        SetBoxNewline(0);
        for (int k = 0; k < 60; k++) {
            if (k == 59) SetBoxNewline(1);
            if (k % 10 == 0) {
                AddBoxItem(k == 0 ? 1 + l : 0, "%d", l * 60 + k);
            } else {
                AddBoxRect(k % 7 == 0 ? 1000 + k : 0, 6, (k % 5) / 5.0f, (l % 9) / 9.0f, 0.5f, 0.6f + (k % 3) / 10.0f);
            }
        }
    }
    CreateBox(-1, -1);
}

}  // namespace busy
