// The GUI's life cycle and the box utilities: markers, enclosures, columns and debug listings.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/paths.h"
#include "gui/gui.h"

// Sets up and empties the GUI's shared tables, releases its textures, and adds box items that
// steer layout rather than show content. The tables are arrays with a highest index, where -1
// means empty, so a reset only moves the indices. InitGUI sets the paths and starts from empty
// tables, ResetGUI clears them with the input state, and FlushGUI deletes textures but leaves the
// paths for reloading. Enclosures and columns come in pairs of start and end calls that share
// global state, so each start needs its end.
i32 highestenclosure = -1;
i32 activeenclosure[2] = {-1, -1};
i32 activeenclosurelook[2];
i32 gui_columns = 1, gui_tab = 0, gui_columnoffs = 0;
i32 gui_defaultbutt = 0;
i32 radiow = 0;
char guipath[2500];

namespace {

// dst (GUIPATH_SIZE bytes) = dir/file; a directory too long for it gives a cut name, which does not load.
void setpath(char* dst, const char* dir, const char* file) {
    char path[2 * GUIPATH_SIZE];
    joinpath(path, sizeof path, dir, file);
    strcut(dst, GUIPATH_SIZE, path);
}

void deletetexture(i32* tex) {
    // 0 stands for no texture, so a second call on the same variable does nothing.
    if (*tex != 0) {
        GLuint t = static_cast<GLuint>(*tex);
        BatchFlush();  // queued draws may use it
        glDeleteTextures(1, &t);
        // GL may give the deleted name to a new texture, so the remembered binding must not be
        // mistaken for it.
        ForgetGlStateTex();
    }
    *tex = 0;
}

// The last item that can end a line gets its newline, and the open line is closed.
void closeboxline() {
    if (highestboxitem < 0) return;
    BoxItemsChanged();
    for (i32 i = highestboxitem; i >= 0; i--) {
        // Items of type 100 and up are passed over, so the newline lands on the last item below
        // them even when markers follow it.
        if (boxitem[i].type < 100) {
            boxitem[i].newline = 1;
            break;
        }
    }
    // The open line's width is taken into the box before it is cleared: a boxwidth of 120 with a
    // line of 150 becomes 150.
    if (boxlinewidth > boxwidth) boxwidth = boxlinewidth;
    boxlinewidth = 0;
}

void resetinput() {
    // For the indices -1 means none, because 0 is a valid slot.
    activeinput = -1;
    gui_scrollbar_enabled = 1;
    gui_defaultbutt = 0;
    grabbedscrollbar = -1;
    scrollbargui = -1;
    inputpos = 0;
}

i32 enclosuretexture(i32 look) {
    // Looks other than 1 and 2 take the second look's border.
    i32 e = maketemptex(look == 1 ? guiborder2texture : guiborder3texture, 0, 0);
    // maketemptex gives an index into temptex, not a texture; a failure becomes 0, no texture.
    return e < 0 ? 0 : temptex[e];
}

}  // namespace

void InitGUI(const char* path) {
    // The border table is emptied without deleting anything, so textures still held from an
    // earlier run have to be given back with FlushGUI first.
    highestguibordertype = -1;
    // The cache starts empty, so the standard border is loaded anew even if its name is unchanged.
    guiactivetexture[0] = 0;
    guitex = 0;
    guitexidx = -1;
    strcut(guipath, sizeof guipath, path);
    setpath(guipopuptexture, guipath, "guiborder.tga");
    setpath(guititletexture, guipath, "guititle.tga");
    setpath(guistandardtexture, guipath, "guiborder.tga");
    // Needs the standard path set just above, and the cleared cache from the start of the
    // function.
    SetActiveGUIBorderTexture(guistandardtexture);
    setpath(guiborder2texture, guipath, "guiborder2.tga");
    setpath(guiborder3texture, guipath, "guiborder3.tga");
    setpath(guibartexture, guipath, "guibar.tga");
    setpath(guisbartexture, guipath, "guisbar.tga");
    setpath(guibardarktexture, guipath, "guibar_dark.tga");
    setpath(guihbartexture, guipath, "guihbar.tga");
    setpath(guifontfile, guipath, "guifont.ttf");
    setpath(guifontfile1, guipath, "guifont_fancy.ttf");
    setpath(guifontfile2, guipath, "guifont_texty.ttf");
    SoftResetGUI();
    resetinput();
}

void ResetGUI() {
    SoftResetGUI();
    resetinput();
}

void SoftResetGUI() {
    // The records themselves are not wiped; loops stop at the highest index, so old contents are
    // simply out of reach.
    highestboxitem = highestguiarea = highestwindow = highestpopup = highestshortcut = -1;
    BoxItemsChanged();
    highestenclosure = highestboxcallback = backpopup = activearea = -1;
    popupchange = 1;
    gui_printmode = 0;
    radiow = 0;
    ResetBox();
}

void FlushGUI() {
    Dbg_printf("FlushGUI guitex %d, hgbt %d\n", guitex, highestguibordertype);
    deletetexture(&guibartex);
    deletetexture(&guihbartex);
    deletetexture(&guisbartex);
    deletetexture(&guibardarktex);
    for (i32 i = 0; i <= highestguibordertype; i++) deletetexture(&guibordertex[i]);
    // guitex is only cleared, not deleted on its own, as the loop has already released the border
    // textures. The border entries stay listed with texture 0.
    guitex = 0;
    for (i32 i = 0; i <= highesttemptex; i++) {
        if (temptexfilename[i]) FreeGUITex(temptexfilename[i]);
    }
    highesttemptex = -1;
}

void DeinitGUI() {
    // The tables are emptied before the textures go, so no listed item still refers to a deleted
    // one.
    ResetGUI();
    FlushGUI();
}

i32 SetBoxBG(i32 id, f32 r, f32 g, f32 b, f32 a) {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.id = id;
    it.type = BOX_BG;
    it.r = r;
    it.g = g;
    it.b = b;
    it.a = a;
    it.newline = 0;
    // Together with newline 0, a size of almost nothing keeps this marker from taking up room in
    // the line.
    it.h = it.w = 0.00001f;
    return i;
}

// w is a code here, not a width: -998 asks for no clipping and -999 for its return.
static i32 clipmarker(f32 w) {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitem[i].type = BOX_CLIP;
    boxitem[i].w = w;
    return i;
}

i32 AddBoxNoClip() { return clipmarker(-998); }
i32 AddBoxRestoreClip() { return clipmarker(-999); }

// The mode goes to two places: the item carries it to its point in the box, and gui_printmode
// takes it at once, even when no item could be added.
i32 AddBoxPrintmode(i32 mode) {
    i32 i = AddBox();
    if (i >= 0) {
        boxitem[i].type = BOX_PRINTMODE;
        boxitem[i].value = static_cast<f32>(mode);
    }
    gui_printmode = mode;  // the items added next are measured in that style
    return i;
}

i32 StartBoxEnclosure(i32 look) {
    // A third level is refused before anything changes, since the enclosure arrays have two
    // entries.
    if (highestenclosure >= 1) return -1;
    i32 level = ++highestenclosure;
    AddBoxMode(BOX_LEFTALIGN);
    // Added before the start marker, so this space belongs to the outer enclosure and not to the
    // inner one.
    if (level == 1) AddBoxSpace(7);
    i32 i = AddBox();
    // Stored even when it is -1: the level is already open, and EndBoxEnclosure then closes it
    // without touching an item.
    activeenclosure[level] = i;
    activeenclosurelook[level] = look;
    if (i < 0) return -1;
    boxitem[i].type = BOX_ENCLOSURE;
    boxitem[i].subtype = static_cast<i16>(level);
    boxitem[i].texture = enclosuretexture(look);
    memcpy(guitextcol, look == 1 ? savedtextcoldark : savedtextcollight, sizeof guitextcol);
    return i;
}

i32 EndBoxEnclosure() {
    if (highestenclosure < 0) return -1;
    // Added before the height is measured below, so it counts as part of the inner enclosure.
    if (highestenclosure == 1) AddBoxSpace(1);
    i32 s = activeenclosure[highestenclosure];
    // The start item carries the enclosure's content height, which the layout frames.
    if (s >= 0) boxitem[s].h = BoxHeight(s, highestboxitem, 0);
    BoxItemsChanged();
    activeenclosure[highestenclosure] = -1;
    highestenclosure--;
    // The text colour goes back to that of the level now innermost. After a look 2 enclosure
    // inside a look 1 one closes, the dark colour returns; after the outer one closes, the box's
    // own colour does.
    if (highestenclosure < 0) {
        memcpy(guitextcol, savedtextcol, sizeof guitextcol);
        AddBoxSpace(6);
    } else {
        memcpy(guitextcol, activeenclosurelook[highestenclosure] == 1 ? savedtextcoldark : savedtextcollight,
               sizeof guitextcol);
    }
    return s;
}

void AddBoxDefaultButt(i32 id) { gui_defaultbutt = id; }

void StartColumns(i32 n, i32 tab) {
    gui_columns = n;
    gui_tab = tab;
    gui_columnoffs = 0;
}

void EndColumns() {
    boxnewline = 1;
    // Ends the last row even if it is not full, so that what follows starts below the columns.
    closeboxline();
    gui_columns = 1;
    gui_tab = 0;
    gui_columnoffs = 0;
}

void RemoveBoxItems(i32 n) {
    BoxItemsChanged();
    highestboxitem -= n;
    if (highestboxitem < 0) highestboxitem = 0;
}

void DestroyGUIItems(i32 layer) {
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (guiarea[i].layer == layer) {
            // Reported while the area still has its old values, before they are cleared.
            GUIAreaChanged(i);
            // Height 0 marks an emptied slot. Only slots at the end are dropped, so other areas
            // keep their indices: emptying 2, 4 and 5 of areas 0 to 5 lowers the highest index to
            // 3, and 2 stays as a gap.
            guiarea[i].h = 0;
            guiarea[i].layer = 0;
        }
    }
    while (highestguiarea >= 0 && guiarea[highestguiarea].h == 0) highestguiarea--;
}

void DumpBoxitems() {
    for (i32 i = 0; i <= highestboxitem; i++) {
        const boxitemrec& b = boxitem[i];
        Dbg_printf("boxitem %d ", i);
        switch (b.type) {
            case BOX_TEXT:
                Dbg_printf("Text ");
                break;
            case BOX_ROWS:
                Dbg_printf("Rows ");
                break;
            case BOX_ROWS3:
                Dbg_printf("Rows3 ");
                break;
            case BOX_SPRITE:
                Dbg_printf("Sprite ");
                break;
            case BOX_SPRITESIZE:
                Dbg_printf("Spritesize ");
                break;
            case BOX_SPRITESIZECENT:
                Dbg_printf("Spritesizecent ");
                break;
            default:
                // Types without a name here are listed by number, so a new type still shows up.
                Dbg_printf("Type%d ", b.type);
                break;
        }
        Dbg_printf("w%.0f h%.0f nl%d text'%s'\n", b.w, b.h, b.newline, b.text);
    }
}

void DumpGUIAreas() {
    // Gaps left by DestroyGUIItems are listed too, with height 0.
    for (i32 i = 0; i <= highestguiarea; i++) {
        const guiarearec& g = guiarea[i];
        Dbg_printf("guiarea %d ", i);
        switch (g.type) {
            case GUI_TEXT:
                Dbg_printf("Text ");
                break;
            case GUI_SPRITE:
                Dbg_printf("Sprite ");
                break;
            default:
                Dbg_printf("Type%d ", g.type);
                break;
        }
        Dbg_printf("x%.0f y%.0f w%.0f h%.0f text'%s'\n", g.x, g.y, g.w, g.h, g.text);
    }
}
