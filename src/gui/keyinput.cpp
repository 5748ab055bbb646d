// Keyboard shortcuts, the key record of a frame, and the editing of the focused input field.
#include <cstring>

#include "base/platform.h"
#include "gui/gui.h"

i32 gui_keypress = -1;
i32 gui_oldkey[4] = {-1, -1, -1, -1};
i32 activeinput = -1;
i32 inputpos = 0;

namespace {

// The first free shortcut slot, raising highestshortcut to it; -1 (with a warning) when all are used.
i32 shortcutslot() {
    i32 i = 0;
    while (i <= highestshortcut && shortcut[i].id != 0) i++;
    if (i > MAXSHORTCUTS - 1) {
        Dbg_printf("Warning: out of shortcuts\n");
        return -1;
    }
    if (i > highestshortcut) highestshortcut = i;
    return i;
}

i32 bindshortcut(i32 id, i32 keyfield) {
    i32 i = shortcutslot();
    if (i < 0) return -1;
    shortcut[i].id = id;
    shortcut[i].key = keyfield;
    return i;
}

bool ctrlheld() { return key[ogl_lctrl] > 0 || key[ogl_rctrl] > 0; }
bool altheld() { return key[ogl_lalt] > 0 || key[ogl_ralt] > 0; }

// The text of an input field and the room it has: at most max - 1 bytes before the terminator.
i32 fieldlength(const char* text, i32 max) {
    if (max < 1) return 0;
    return static_cast<i32>(strnlen(text, static_cast<size_t>(max - 1)));
}

bool isinputfield(const guiarearec& g) { return g.h > 0 && (g.type == BOX_INPUT || g.type == BOX_INPUTBOX); }

void deletechar(char* text) {
    if (inputpos == 0) return;
    inputpos--;
    // Step back to the first byte of the character, so that a character of several bytes goes
    // as a whole.
    while (inputpos > 0 && !utf8charstart(text + inputpos)) inputpos--;
    text[inputpos] = 0;
}

void deleteword(char* text) {
    auto blank = [](char c) { return c == ' ' || c == '\n'; };
    while (inputpos > 0 && blank(text[inputpos - 1])) text[--inputpos] = 0;
    while (inputpos > 0 && !blank(text[inputpos - 1])) text[--inputpos] = 0;
}

void typebytes(char* text, i32 max, const char* bytes) {
    i32 n = static_cast<i32>(strlen(bytes));
    if (n == 0 || inputpos + n >= max) return;
    memcpy(text + inputpos, bytes, static_cast<size_t>(n));
    inputpos += n;
    text[inputpos] = 0;
}

}  // namespace

i32 AddShortcut(i32 id, i32 k) {
    if (id < 1) return -1;
    i32 i = bindshortcut(id, k);
    // The platform's back key acts as escape; on a platform without one both codes are equal.
    if (k == ogl_esc && ogl_back != ogl_esc) AddShortcut(id, ogl_back);
    return i;
}

i32 AddCtrlShortcut(i32 id, i32 k) { return bindshortcut(id, k + SHORTCUT_CTRL); }
i32 AddAltShortcut(i32 id, i32 k) { return bindshortcut(id, k + SHORTCUT_ALT); }
i32 AddReleaseShortcut(i32 id, i32 k) { return bindshortcut(id, -k); }

i32 GUIShortcutKey(i32 k) {
    if (k <= 0) return 0;
    i32 want = ctrlheld() ? k + SHORTCUT_CTRL : altheld() ? k + SHORTCUT_ALT : k;
    for (i32 i = 0; i <= highestshortcut; i++) {
        if (shortcut[i].id != 0 && shortcut[i].key == want) return shortcut[i].id;
    }
    return 0;
}

i32 GUIReleaseShortcut() {
    for (i32 i = 0; i <= highestshortcut; i++) {
        const shortcutrec& s = shortcut[i];
        // Only keys with a down-flag can be watched for their release.
        if (s.id == 0 || s.key >= 0 || s.key <= -350) continue;
        if (key[-s.key] == 0) return s.id;
    }
    return 0;
}

i32 keycode2utf8(i32 code, char* dest) {
    dest[0] = 0;
    if (code >= 32 && code < 127) {
        dest[0] = static_cast<char>(code);
        dest[1] = 0;
        return 0;
    }
    // Key codes are Unicode values up to 1000, except SDL's key symbols 256 to 349 (key pad,
    // cursor, function and modifier keys), which are no characters. 128 to 159 are control codes.
    if (code < 160 || code > 0x7FF || (code >= 256 && code <= 349)) return 0;
    dest[0] = static_cast<char>(0xC0 | (code >> 6));
    dest[1] = static_cast<char>(0x80 | (code & 0x3F));
    dest[2] = 0;
    return 1;
}

i32 Numpad2Number(i32 code) {
    const i16 pads[10] = {ogl_pad0, ogl_pad1, ogl_pad2, ogl_pad3, ogl_pad4,
                          ogl_pad5, ogl_pad6, ogl_pad7, ogl_pad8, ogl_pad9};
    for (i32 i = 0; i < 10; i++) {
        if (code == pads[i]) return '0' + i;
    }
    if (code == ogl_padcomma) return '.';
    return code;
}

i32 utf8charstart(const char* p) {
    if (!p || !*p) return 0;
    return (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
}

void storekeypress(i32 code) {
    if (code < 1) return;
    if (gui_keypress < 1) {
        gui_keypress = code;
    } else {
        for (i32& k : gui_oldkey) {
            if (k < 1) {
                k = code;
                break;
            }
        }
    }
    Dbg_printf3("gui_keypress = %d (%c)\n", gui_keypress, static_cast<char>(gui_keypress & 0xFF));
}

void GUIFocusInput(i32 area) {
    if (area < 0 || area > highestguiarea) {
        activeinput = -1;
        inputpos = 0;
        return;
    }
    activeinput = area;
    const char* text = static_cast<const char*>(guiarea[area].var);
    inputpos = text ? fieldlength(text, guiarea[area].max) : 0;
}

i32 GUIInputKey(i32 k) {
    if (activeinput < 0 || activeinput > highestguiarea) return 0;
    guiarearec& g = guiarea[activeinput];
    char* text = static_cast<char*>(g.var);
    if (!text) return 0;
    // The cursor stays at the end of the text, whoever gave the field its focus.
    inputpos = fieldlength(text, g.max);

    if (k == 13) {
        if (g.value != 0) return static_cast<i32>(g.value);
        if (g.type == BOX_INPUTBOX) {
            typebytes(text, g.max, "\n\n");
            return 0;
        }
        for (i32 i = 0; i <= highestshortcut; i++) {
            if (shortcut[i].id != 0 && shortcut[i].key == 13) return shortcut[i].id;
        }
        return 0;
    }
    if (k == ogl_tab) {
        i32 next = -1;
        for (i32 i = activeinput + 1; i <= highestguiarea && next < 0; i++) {
            if (isinputfield(guiarea[i])) next = i;
        }
        for (i32 i = 0; i <= activeinput && next < 0; i++) {
            if (isinputfield(guiarea[i])) next = i;
        }
        if (next >= 0) GUIFocusInput(next);
        return 0;
    }
    if (k == ogl_del || k == ogl_bspace) {
        if (altheld()) {
            deleteword(text);
        } else {
            deletechar(text);
        }
        return 0;
    }
    if (k == 0 || k == ogl_esc) return 0;
    char bytes[4];
    keycode2utf8(Numpad2Number(k), bytes);
    typebytes(text, g.max, bytes);
    return 0;
}
