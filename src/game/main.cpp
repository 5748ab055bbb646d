// Platform glue: hands the command line to the game's entry point.
#include "game/startup.h"

int main(int argc, char** argv) { return SDL_main(argc, argv); }
