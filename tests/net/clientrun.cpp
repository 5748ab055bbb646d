// The scripted network client of the tests (see clientrun.h).
#include "clientrun.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "base/platform.h"
#include "base/switches.h"
#include "game/startup.h"
#include "gui/gui.h"
#include "base/paths.h"
#include "battle/strength.h"
#include "net/client.h"
#include "persist/savegame.h"
#include "persist/unitfile.h"
#include "world/elimination.h"
#include "world/state.h"
#include "png.h"

namespace {

// While this stays null, as in the test process itself, the wrappers further down never look at
// frames or record turns.
clientscript* script = nullptr;  // set in the child only
std::deque<SDL_Event> pending;
std::set<std::string> seenset, shotstaken;
FILE* seenlog = nullptr;
// One entry per rule: how often it has fired or, for a "turnkeys:" rule, the value of turnsstarted
// when it last did.
std::vector<int> used;
std::string clientdir;
int turnsstarted = 0;  // turns this client has begun to play
int idle = 0;          // frames to let pass before the next look

void push(const SDL_Event& e) { pending.push_back(e); }

// The GUI counts y from the bottom and SDL from the top, so with yres 600 a GUI y of 100 becomes
// 500. The motion goes first to put the pointer on the spot before the press. The three events
// take three frames to deliver.
void queueclick(float x, float y, int button = 1) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = static_cast<Uint16>(x);
    m.motion.y = static_cast<Uint16>(yres - y);
    push(m);
    for (int down = 1; down >= 0; down--) {
        SDL_Event b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.button = static_cast<Uint8>(button);
        b.button.x = static_cast<Uint16>(x);
        b.button.y = static_cast<Uint16>(yres - y);
        push(b);
    }
}

void queuekey(int c) {
    for (int down = 1; down >= 0; down--) {
        SDL_Event k{};
        k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        k.key.keysym.sym = static_cast<SDLKey>(c);
        k.key.keysym.unicode = static_cast<Uint16>(c);
        push(k);
    }
}

// Must run before the swap, since it reads the back buffer. GL gives the bottom row first and the
// picture is written top row first, so with yres 600 output row 0 is read row 599.
void shoot(const std::string& name) {
    const char* dir = DVH4_SHOTDIR;
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> px(static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<unsigned char> flipped(px.size());
    const size_t row = static_cast<size_t>(xres) * 4;
    for (int y = 0; y < yres; y++)
        memcpy(&flipped[static_cast<size_t>(y) * row], &px[static_cast<size_t>(yres - 1 - y) * row], row);
    // Every fourth byte is alpha; setting it to 255 keeps blending left in the frame from making
    // the picture see-through.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    write_png(std::string(dir) + "/" + name + ".png", flipped.data(), xres, yres);
}

// The whole text must match, not a part of it. Areas with no height count as not on screen.
bool shows(const std::string& t) {
    for (i32 w = 0; w <= highestwindow && w < MAXWINDOWS; w++)
        if (t == window[w].title) return true;
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].h > 0 && guiarea[i].text && t == guiarea[i].text) return true;
    return false;
}

// One look at the frame about to be swapped.
void look() {
    // Each text is logged once, when first shown. The flush lets the test read the log while the
    // child runs, and keeps the lines if the child is killed.
    auto note = [](const char* t) {
        if (!t || !t[0] || seenset.count(t)) return;
        seenset.insert(t);
        fprintf(seenlog, "%s\n", t);
        fflush(seenlog);
    };
    for (i32 w = 0; w <= highestwindow && w < MAXWINDOWS; w++) note(window[w].title);
    for (i32 i = 0; i <= highestguiarea; i++)
        if (guiarea[i].h > 0) note(guiarea[i].text);
    for (const auto& [shot, name] : script->shots) {
        // "text|file:f": the text once the folder has f.
        const size_t bar = shot.find("|file:");
        const std::string text = shot.substr(0, bar);
        if (bar != std::string::npos && !std::filesystem::exists(clientdir + "/" + shot.substr(bar + 6))) continue;
        if (!shotstaken.count(name) && shows(text)) {
            shotstaken.insert(name);
            shoot(name);
        }
    }
    // Texts and shots are handled above this line, so they are caught even while input is under
    // way. idle only counts down once pending is empty: a value of 4 skips four more looks after
    // the last event has gone out, giving the screen time to react.
    if (!pending.empty() || idle-- > 0) return;
    if (script->onframe && script->onframe()) return;
    // The first rule that can act wins and ends the look, so the order of the rules is their
    // priority.
    for (size_t r = 0; r < script->rules.size(); r++) {
        const scriptrule& rule = script->rules[r];
        if (rule.times >= 0 && used[r] >= rule.times) continue;
        if (rule.when.rfind("file:", 0) == 0) {
            if (!std::filesystem::exists(clientdir + "/" + rule.when.substr(5))) continue;
        } else if (!rule.when.empty() && !shows(rule.when)) {
            continue;
        }
        // used[r] holds a turn number here, not a count. Both it and turnsstarted begin at 0, so
        // nothing is typed before the first turn; in turn 1 the values differ, the keys go out
        // once, and they are equal again until turn 2.
        if (rule.name.rfind("turnkeys:", 0) == 0) {
            // Once in each turn the client plays.
            if (!shows(rule.text) || used[r] == turnsstarted) continue;
            for (char c : rule.name.substr(9)) queuekey(static_cast<unsigned char>(c));
            used[r] = turnsstarted;
            idle = 4;
            return;
        } else if (rule.name.rfind("key:", 0) == 0) {
            if (!shows(rule.text)) continue;
            queuekey(static_cast<unsigned char>(rule.name[4]));
        } else if (!rule.name.empty()) {
            // The title alone is not enough: an area with id -2 must be showing too, or the typed
            // keys would go to whatever else is on screen.
            bool input = false;
            for (i32 i = 0; i <= highestguiarea; i++) input = input || (guiarea[i].h > 0 && guiarea[i].id == -2);
            if (!input || !shows(rule.text)) continue;
            for (char c : rule.name) queuekey(static_cast<unsigned char>(c));
            queuekey(13);
        } else {
            // "#200" gives id 200 and matches by id; other texts give 0 and match by the area's
            // text.
            const i32 id = rule.text[0] == '#' ? atoi(rule.text.c_str() + 1) : 0;
            i32 hit = -1;
            for (i32 i = 0; i <= highestguiarea && hit < 0; i++) {
                const guiarearec& g = guiarea[i];
                // Only areas with a positive id are clicked, so a plain label with the same text
                // is passed over. The lowest index wins.
                if (g.h > 0 && g.id > 0 && (id > 0 ? g.id == id : g.text && rule.text == g.text)) hit = i;
            }
            if (hit < 0) continue;
            queueclick(guiarea[hit].x + guiarea[hit].w / 2, guiarea[hit].y + guiarea[hit].h / 2);
        }
        used[r]++;
        idle = 4;
        return;
    }
}

}  // namespace

void scriptclick(float x, float y, int button) { queueclick(x, y, button); }
void scriptkey(int c) { queuekey(c); }
void scriptidle(int frames) { idle = frames; }
void scriptshot(const std::string& name) { shoot(name); }

humanreplay replay;

namespace {

// A copy that appears whole: the test polls for these files and may stop the client at once.
void copywhole(const std::string& from, const std::string& to) {
    // With the error code nothing is thrown: if the copy fails, no file appears under the final
    // name. The rename stays within one folder, so it swaps the finished file in as one step.
    std::error_code ec;
    std::filesystem::copy_file(from, to + ".part", std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(to + ".part", to, ec);
}

}  // namespace

std::string turnfile(const std::string& dir, int gt, int p) {
    return dir + "/turn_" + std::to_string(gt) + "_" + std::to_string(p);
}
std::string resultfile(const std::string& dir, int gt, int p) {
    return dir + "/result_" + std::to_string(gt) + "_" + std::to_string(p);
}

// With the linker's --wrap option, calls to the named function reach __wrap_ and __real_ is the
// original. The names hold the mangled C++ name, so a change to the function's parameters must be
// carried over to them.
extern "C" void __real__Z14runhumanplayeri(i32 p);

extern "C" void __wrap__Z14runhumanplayeri(i32 p) {
    if (script) {
        const i32 gt = gameturn;
        // Noted before anything is played, so the digest is that of the state the turn starts
        // from.
        if (FILE* f = fopen((clientdir + "/digests.txt").c_str(), "a")) {
            fprintf(f, "%d %d %016llx\n", gt, p, static_cast<unsigned long long>(savedstatedigest()));
            fclose(f);
        }
        // _exit does not write out stdio buffers, hence the flush. With lastmonth 3, the first
        // human turn of month 3 or later leaves its digest and is not played.
        if (script->lastmonth >= 0 && gt >= script->lastmonth) {
            fflush(nullptr);
            _exit(0);
        }
        if (!switch_client) {
            turnsstarted++;
            if (script->humanturn)
                script->humanturn(p);
            else
                __real__Z14runhumanplayeri(p);
            return;
        }
        // Copied before play begins, so a test that sees this file knows the client is in its turn
        // and can stop it or its server there.
        copywhole(std::string(filepath_temp) + "/tmp_myturn", turnfile(clientdir, gt, p));
        // Raised before the turn runs, so that looks made during it find a new number and
        // "turnkeys:" rules fire again.
        turnsstarted++;
        __real__Z14runhumanplayeri(p);
        // Written only after the turn has been played, so the existence of turns.txt means that at
        // least one turn is finished.
        if (FILE* f = fopen((clientdir + "/turns.txt").c_str(), "a")) {
            fprintf(f, "%d %d\n", gt, p);
            fclose(f);
        }
        return;
    }
    if (!replay.digests) {
        __real__Z14runhumanplayeri(p);
        return;
    }
    // From here on the wrapped reserveunitsforall does its work again.
    replay.started = true;
    // The digest and the kept save come before load2h, so both show the turn as it was handed
    // over, without the player's moves.
    fprintf(replay.digests, "%d %d %016llx\n", gameturn, p, static_cast<unsigned long long>(savedstatedigest()));
    fflush(replay.digests);
    if (!replay.keep.empty()) save(turnfile(replay.keep, gameturn, p).c_str(), "replay");
    const std::string r = replay.result ? replay.result(gameturn, p) : "";
    if (!r.empty()) load2h(p, r.c_str());
}

extern "C" i32 __real__Z6save2hiPKc(i32 p, const char* path);

// The turn-result file as the client sends it, kept.
extern "C" i32 __wrap__Z6save2hiPKc(i32 p, const char* path) {
    const i32 r = __real__Z6save2hiPKc(p, path);
    if (script) {
        copywhole(path, resultfile(clientdir, gameturn, p));
    }
    return r;
}

extern "C" void __real__Z18reserveunitsforallv();

// The replay goes on from a turn the server handed out, whose game topped up its stocks of records
// when it began: the replayed game's own top-up as it begins is not part of the game it replays.
extern "C" void __wrap__Z18reserveunitsforallv() {
    if (replay.digests && !replay.started) return;
    __real__Z18reserveunitsforallv();
}

extern "C" void __real__Z12runalleventsv();

// The replay's month limit: the strongest player wins when it is reached.
extern "C" void __wrap__Z12runalleventsv() {
    // A winner already found is left alone. The network test passes months + 1, so for three
    // months the limit is 4 and month 3 is still played.
    if (replay.digests && gameturn >= replay.limit && gamewinner < 0) gamewinner = strongestplayer();
    __real__Z12runalleventsv();
}

extern "C" void __real__Z11opengl_swapv();

extern "C" void __wrap__Z11opengl_swapv() {
    if (script) {
        // The look comes before the push, so input chosen from this frame can only affect later
        // ones.
        look();
        // One synthesised event per frame, so that each is seen by a frame of its own.
        if (!pending.empty()) {
            SDL_Event e = pending.front();
            pending.pop_front();
            SDL_PushEvent(&e);
        }
    }
    __real__Z11opengl_swapv();
}

clientrun::clientrun(const std::string& d, int port, const clientscript& s, const std::vector<std::string>& extra)
    : dir(d) {
    std::vector<std::string> args = {"--client", "--ipadr=127.0.0.1", "--port=" + std::to_string(port)};
    args.insert(args.end(), extra.begin(), extra.end());
    launch(s, args);
}

clientrun::clientrun(const std::string& d, const clientscript& s, const std::vector<std::string>& args) : dir(d) {
    launch(s, args);
}

void clientrun::launch(const clientscript& s, const std::vector<std::string>& extra) {
    std::filesystem::create_directories(dir + "/save");
    std::filesystem::create_directories(dir + "/tmp");
    pid = fork();
    // The parent returns here, also when fork fails and pid is -1. The child never returns to the
    // caller: it ends in SDL_main or at an _exit below.
    if (pid != 0) return;
    setenv("DVH4_SAVE", (dir + "/save").c_str(), 1);
    setenv("TMP", (dir + "/tmp").c_str(), 1);
    if (!s.seed.empty()) setenv("DVH4_SEED", s.seed.c_str(), 1);
    if (!freopen((dir + "/out.txt").c_str(), "w", stdout) || !freopen((dir + "/err.txt").c_str(), "w", stderr))
        _exit(99);
    seenlog = fopen((dir + "/seen.txt").c_str(), "w");
    if (!seenlog) _exit(99);
    clientdir = dir;
    static clientscript mine;
    mine = s;
    script = &mine;
    // look indexes used by rule number, so it must have its size before SDL_main draws the first
    // frame.
    used.assign(mine.rules.size(), 0);
    serverwait_ms = s.serverwaitms;
    static std::vector<std::string> args;
    args = {"dvh4", "-w", "--winres=800*600", "--nosound", "--nofade", "--notips"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The pointers lead into the strings of args, which must not change from here on. A client
    // without extra switches gets 6 + 3 = 9 arguments, and the closing null is not counted.
    static std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    SDL_main(static_cast<int>(args.size()), argv.data());
    // Status 97 means that SDL_main returned instead of exiting; 99 above means that a log file
    // could not be opened.
    _exit(97);
}

clientrun::~clientrun() {
    if (pid > 0 && wait(0) == -1) kill9();
}

// Returns -2 when there is no child to wait for. On -1 the child is left running and pid is kept,
// so the caller may wait again or call kill9. A child ended by SIGKILL gives 128 + 9 = 137.
int clientrun::wait(int ms) {
    if (pid <= 0) return -2;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int st = 0;
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) {
            // Once reaped, the number may be given to another process, so it is forgotten and
            // kill9 cannot hit a stranger.
            pid = -1;
            return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        }
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void clientrun::kill9() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// A file that does not exist reads as an empty string.
static std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string clientrun::err() const { return slurp(dir + "/err.txt"); }
std::string clientrun::seen() const { return slurp(dir + "/seen.txt"); }
bool clientrun::saw(const std::string& text) const {
    // The line breaks on both sides make only whole lines match: "Ok" is not found in "Ok then".
    // The one put in front lets the first line match too.
    return ("\n" + seen()).find("\n" + text + "\n") != std::string::npos;
}
std::vector<std::string> clientrun::digests() const {
    std::vector<std::string> lines;
    std::istringstream in(slurp(dir + "/digests.txt"));
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}
