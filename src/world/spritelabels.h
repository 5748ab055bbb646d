// Sprite labels of the content tables: a table value of L * 1000 + k stands for sprite k of the
// L-th named tag of a sprite archive.
#pragma once

#include "base/short.h"

inline constexpr int LABELS = 100;

// Fills label[0..99] with the first sprite numbers of the archive's tags (label 0 and the labels
// past the last tag are 0) and logs each one read with logfmt (label number, sprite number) at
// debug level loglevel. In text-only mode every label is 0. The archive lies in the data directory.
void readspritelabels(const char* archive, i32 label[LABELS], const char* logfmt, int loglevel);
