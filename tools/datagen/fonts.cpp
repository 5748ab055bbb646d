// The three GUI fonts come from Debian's freely licensed DejaVu family (fonts-dejavu-core);
// the licence file travels beside them.
#include <cstdio>

#include "base/font.h"
#include "base/heap.h"
#include "base/short.h"
#include "datagen.h"

namespace {

struct fontcopy {
    const char* from;  // under the system font directory
    const char* to;    // name in the data directory
};

constexpr const char* fontdir = "/usr/share/fonts/truetype/dejavu";

constexpr fontcopy fonts[] = {
    {"DejaVuSans.ttf", "guifont.ttf"},                 // the GUI font
    {"DejaVuSerif-Bold.ttf", "guifont_fancy.ttf"},     // the decorative font: titles
    {"DejaVuSansCondensed.ttf", "guifont_texty.ttf"},  // the text font: long texts
};

bool copyinto(const char* from, const char* outdir, const char* to) {
    char dst[PATH_LONG];
    snprintf(dst, sizeof dst, "%s/%s", outdir, to);
    if (copyfile(from, dst) < 1) {
        fprintf(stderr, "datagen: cannot copy %s to %s (is fonts-dejavu-core installed?)\n", from, dst);
        return false;
    }
    return true;
}

// The program refuses a font that does not match its line here (a damaged font corrupts memory
// inside SDL_ttf).
bool writesums(const char* outdir) {
    char path[PATH_LONG];
    snprintf(path, sizeof path, "%s/%s", outdir, FONTSUMS_FILE);
    FILE* out = fopen(path, "w");
    if (!out) return false;
    for (const fontcopy& f : fonts) {
        char font[PATH_LONG];
        snprintf(font, sizeof font, "%s/%s", outdir, f.to);
        void* data = myniceloadmalloc2(font);
        if (!data) {
            fclose(out);
            return false;
        }
        fprintf(out, "%s %d %u\n", f.to, LMlength, datacrc(data, LMlength));
        myfree(data);
    }
    return fclose(out) == 0;
}

}  // namespace

int gen_fonts(const char* outdir) {
    for (const fontcopy& f : fonts) {
        char src[PATH_LONG];
        snprintf(src, sizeof src, "%s/%s", fontdir, f.from);
        if (!copyinto(src, outdir, f.to)) return 0;
    }
    if (!writesums(outdir)) {
        fprintf(stderr, "datagen: cannot write %s/%s\n", outdir, FONTSUMS_FILE);
        return 0;
    }
    return copyinto("/usr/share/doc/fonts-dejavu-core/copyright", outdir, "guifont_LICENSE.txt") ? 1 : 0;
}
