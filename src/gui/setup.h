// The GUI's life cycle (set-up, the reset that starts every screen pass, giving back the GL
// textures) and the box utilities: background, clip and print-mode markers, enclosures, columns,
// the default button, and debug listings of the tables.
#pragma once

#include "base/short.h"

extern i32 highestenclosure;    // innermost open enclosure (0 or 1); -1 none
extern i32 activeenclosure[2];  // box item of each open enclosure's start marker
extern i32 activeenclosurelook[2];
extern i32 gui_columns, gui_tab, gui_columnoffs;  // column state of the text items
extern i32 gui_defaultbutt;                       // id of the full-screen low-priority click area; 0 none
extern i32 radiow;                                // widest radio label of the box
extern char guipath[2500];                        // the directory last given to InitGUI

void InitGUI(const char* path);
void ResetGUI();      // every screen pass begins with it
void SoftResetGUI();  // empties the tables and restores the box settings, keeping the input state
void FlushGUI();      // gives back the GUI's GL textures; each is made again on next use
void DeinitGUI();

i32 SetBoxBG(i32 id, f32 r, f32 g, f32 b, f32 a);
i32 AddBoxNoClip();
i32 AddBoxRestoreClip();
i32 AddBoxPrintmode(i32 mode);
i32 StartBoxEnclosure(i32 look);  // look 1 or 2; at most two nest
i32 EndBoxEnclosure();            // the start item of the enclosure closed, -1 none
void AddBoxDefaultButt(i32 id);
void StartColumns(i32 n, i32 tab);
void EndColumns();
void RemoveBoxItems(i32 n);
void DestroyGUIItems(i32 layer);
void DumpBoxitems();
void DumpGUIAreas();
