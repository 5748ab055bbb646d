// The signals that end the program from outside (SIGTERM, SIGINT, SIGHUP) remove the run's
// temporary folder before it ends, as a normal exit does.
#pragma once

// Catches the three signals; start-up calls it once the temporary folder exists.
void catchexitsignals();

// The window's library turns SIGINT and SIGTERM into a quit request, which the screens answer
// through the normal exit, but only for a signal nobody else catches: the start-up gives these two
// back before it opens the window, and catches again after it what the library left alone.
void releasequitsignals();
