// The steps of the data-directory generator. Each step writes one family of files into the data
// directory and returns 1 on success; a failing step stops the generator with its name.
#pragma once

// fonts.cpp: the three GUI fonts, copied from Debian's DejaVu fonts, with their licence.
int gen_fonts(const char* outdir);
// archives.cpp: the 36 sprite archives, built on worker threads.
int gen_archives(const char* outdir);
// guiimages.cpp: the GUI images, logos, particle textures and window icons (needs the fonts).
int gen_guiimages(const char* outdir);

// nebula.cpp: the four tileable pictures of the nebula backdrop.
int gen_nebula(const char* outdir);

// batgrounds.cpp: the tileable battle grounds, one per kind of land.
int gen_batgrounds(const char* outdir);

// sounds.cpp: every effect row of the sample table, then the music tracks (music.cpp).
int gen_sounds(const char* outdir);
// music.cpp: the music tracks, short pieces in stereo A-law.
int gen_music(const char* outdir);
