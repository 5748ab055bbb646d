// The saved game: one binary file with the whole state of a game in progress (the rows of the
// saved-state table), written and read on the main thread. The section writers and readers below
// are shared with the temporary unit file and the turn-result file; the unit, commander and square
// records with the battle replays (world/recordio.h).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "base/short.h"

inline constexpr i32 SAVE_MAGIC = 453477;
inline constexpr i32 SAVE_VERSION = 167;
inline constexpr i32 SAVE_OLDEST = 167;  // older versions are refused

extern i32 loadedfilever;         // the version of the file being read (readers of saved-state files)
extern char ls_loadedgame[2500];  // the path of the last game loaded; empty while a load runs

// Writes the game to path with the save's name. The file is written beside path under another
// name and renamed over it only when every byte and the close succeeded, so a failed save leaves
// the previous file as it was. 1 saved, 0 failed (the reason in loaderror()).
i32 save(const char* path, const char* name);
// Reads the saved game at path over the running game; keepctrl 1 keeps the local controller of
// every slot except where the file holds -1, 1 or 4. 1 loaded; 0 when the file cannot be opened or
// is refused (damaged, foreign, too old, names a mod that is not installed): the game in
// progress is then exactly as it was, and loaderror() says why.
i32 load(const char* path, i32 keepctrl);
// The sentence saying why the last save or load failed; empty after a success.
const char* loaderror();
// The version of the saved game at path; 0 when it cannot be opened or is no saved game.
i32 getfileversion(const char* path);
// Deletes the saved game of that name in the save directory; 1 deleted, 0 not (a name holding
// '/' or "..", or no such file).
i32 deletesavedgame(const char* name);

inline constexpr i32 MAXSAVEDGAMES = 512;
extern char sg_filename[MAXSAVEDGAMES][256];  // the file names countsavedgames listed
extern i32 sg_highest;                          // the last one, -1 none
// Lists the saved games of the save directory (in the directory's order; not hidden files, not
// "dvh3config", none older than the oldest version read) into sg_filename; how many. 0 when the
// directory cannot be read (with the reason in loaderror()).
i32 countsavedgames();

// A digest of everything a save of the game would store but its name: two games that differ in
// any saved value differ here.
u64 savedstatedigest();

// Section writers and readers. A reader returns 0 with loaderror() set when the data is short or
// a value lies out of range; what it wrote is then undone by load.
void putworld(FILE* f);
i32 getworld(FILE* f);
void putitemhere(FILE* f);
i32 getitemhere(FILE* f);
void putshop(i32 p, FILE* f);
i32 getshop(i32 p, FILE* f);
void putplane(i32 i, FILE* f);
i32 getplane(i32 i, FILE* f);
void putstatistics(FILE* f);
i32 getstatistics(FILE* f);
void putenabledmods(FILE* f);
// Enables the mods the file names; 0 (with the message "Unable to find mod '%s'") for a mod that
// is not installed, the enabled mods then as before.
i32 getenabledmods(FILE* f);
void putextrastate(FILE* f);
i32 getextrastate(FILE* f);
// The units (every slot that is not free) and commanders (every slot in use) as slot-numbered
// lists, each ended by -1.
void putunits(FILE* f, i32 all);
i32 getunits(FILE* f);
void putcoms(FILE* f, i32 all);
i32 getcoms(FILE* f);
// Sets the reason of the failure; returns 0.
i32 refuse(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes a file through write into a temporary file beside path, checks every write and the
// close, then renames it over path: a failure leaves the old file as it was. durable syncs the
// file to the disk before the rename (saves, maps); a scratch file read back within the run needs
// no sync. 1 written; 0 with the reason in loaderror().
i32 writesafely(const char* path, const std::function<void(FILE*)>& write, bool durable = true);

// The rows of the saved-state table (and which mods are enabled) as they were when it was made;
// restore puts them back, for a load refused part way.
class statesnapshot {
  public:
    statesnapshot();
    void restore();

  private:
    std::vector<std::unique_ptr<char[]>> copy;
    std::vector<u8> enabled;
};
