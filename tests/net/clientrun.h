// The whole program for the tests (a network client, or a game from the main menu): each is its
// start-up and SDL_main in a child process, in a window under Xvfb, driven by a script that runs
// in the child's own frame loop:
// just before every buffer swap it looks at the frame's GUI areas and queues clicks and keys for
// the frames that follow. Looking and acting on the program's own thread, one frame at a time,
// makes a scripted client do the same thing whatever the machine's load.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// Click the clickable area showing text ("#n": the area of id n) (at most times clicks, -1 any number); with name set,
// an input box under the title text instead gets name typed and Return; name "key:k" types the key k
// while text is shown (the map screen's End Turn by its key: a click there could also reach the map);
// "turnkeys:ks" types the keys ks once in each turn the client plays.
struct scriptrule {
    std::string text;
    int times = -1;
    std::string name;
    std::string when;  // only while this text is shown too ("" always; "file:f" once the folder has f)
    scriptrule(std::string t, int n = -1, std::string typed = "", std::string w = "")
        : text(std::move(t)), times(n), name(std::move(typed)), when(std::move(w)) {}
};

struct clientscript {
    std::vector<scriptrule> rules;
    // Frames whose areas or box titles show text are saved (once each) as shotdir/name.png;
    // "text|file:f" waits until the client's folder has f.
    std::vector<std::pair<std::string, std::string>> shots;
    int serverwaitms = 60000;  // the client's longest wait on the server
    // Asked at each look once the queued input is gone, before the rules: it may queue input with
    // scriptclick and scriptkey, and answers true when it did.
    bool (*onframe)() = nullptr;
    // Plays each human turn in place of the map screen (the rules' orders, no frame loop).
    void (*humanturn)(int p) = nullptr;
    // The program ends (status 0) when a human turn of this month begins, its digest noted.
    int lastmonth = -1;
    std::string seed;  // the child's DVH4_SEED, "" none (seeded from the clock)
};

// For a script's onframe: a press and release of button (1 left, 3 right) at GUI point (x, y), a
// key typed, and frames to let pass before the next look.
void scriptclick(float x, float y, int button = 1);
void scriptkey(int c);
void scriptidle(int frames);
// The frame about to be swapped, saved as DVH4_SHOTDIR/name.png.
void scriptshot(const std::string& name);

// Each turn the client plays is recorded in its folder: the turn file as received,
// turn_<gameturn>_<slot>, and the turn-result file as it is sent, result_<gameturn>_<slot>,
// with a line "<gameturn> <slot>" in turns.txt; and each human turn's start with the digest of
// the saved state, "<gameturn> <slot> <digest>", in digests.txt.
std::string turnfile(const std::string& dir, int gameturn, int p);
std::string resultfile(const std::string& dir, int gameturn, int p);

// In this process (not a client): the turn driver's human turns, each recorded with its digest in
// digests ("<gameturn> <slot> <digest>") and given the result file found by result(gameturn, p)
// (none: the turn passes untouched), until gameturn reaches limit, which ends the game.
struct humanreplay {
    FILE* digests = nullptr;
    int limit = 0;
    std::string (*result)(int gameturn, int p) = nullptr;
    bool started = false;  // a human turn has been replayed
    std::string keep;      // when set, each such turn's saved game too: keep/turn_<gameturn>_<slot>
};
extern humanreplay replay;

struct clientrun {
    pid_t pid = -1;
    std::string dir;  // the child's save and temporary folders, its output and its log of texts
    // Starts the child connecting to 127.0.0.1:port with extra switches.
    clientrun(const std::string& dir, int port, const clientscript& s, const std::vector<std::string>& extra = {});
    // Starts the program with args after the window switches ("-w --winres=800*600 --nosound
    // --nofade --notips"): with none it opens the main menu.
    clientrun(const std::string& dir, const clientscript& s, const std::vector<std::string>& args);
    ~clientrun();
    // The exit status (-1 still running after ms, then killed; 128 + signal when killed).
    int wait(int ms);
    void kill9();
    std::string err() const;   // its standard error
    std::string seen() const;  // every text it showed, one line each, in the order first shown
    bool saw(const std::string& text) const;
    // digests.txt, one "<gameturn> <slot> <digest>" line each.
    std::vector<std::string> digests() const;

private:
    void launch(const clientscript& s, const std::vector<std::string>& args);
};
