// Writes the program's data directory: sprite archives, GUI images, icons, fonts and sounds.
// Every step is deterministic, so the same sources always give the same bytes.
#include <cstdio>
#include <cstring>

#include "base/short.h"
#include "datagen.h"

namespace {

// One generator step per kind of file; each writes its files into the data directory.
struct genstep {
    const char* name;
    int (*run)(const char* outdir);  // 1 on success
};

constexpr genstep steps[] = {
    {"fonts", gen_fonts},
    {"sprite archives", gen_archives},
    {"GUI images", gen_guiimages},
    {"nebula pictures", gen_nebula},
    {"battle grounds", gen_batgrounds},
    {"sounds", gen_sounds},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <data directory>\n", argv[0]);
        return 2;
    }
    const char* outdir = argv[1];
    if (createdir(outdir) < 0) {
        fprintf(stderr, "datagen: cannot create %s\n", outdir);
        return 1;
    }
    for (const genstep& s : steps) {
        if (!s.run(outdir)) {
            fprintf(stderr, "datagen: step '%s' failed\n", s.name);
            return 1;
        }
    }
    char stamp[PATH_LONG];
    snprintf(stamp, sizeof stamp, "%s/.complete", outdir);
    if (!putsmallfile(stamp, "complete\n")) return 1;
    return 0;
}
