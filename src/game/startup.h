// The program's entry point, called by the platform glue (main on Linux).
#pragma once

// The last command-line argument that does not begin with '-'; kept, otherwise unused.
extern const char* global_startgame;

// Sets everything up in its fixed order and runs the mode the switches choose; never returns.
extern "C" int SDL_main(int argc, char** argv);
