// The program's entry point, called by the platform glue (main on Linux).
#pragma once

extern "C" int SDL_main(int argc, char** argv);
