// The clean-up of the run's temporary files, and the exits with a status of their own.
#pragma once

// The files a run may leave in its temporary directory, which every exit removes.
inline constexpr int NTEMPFILES = 6;
extern const char* const tempfilenames[NTEMPFILES];

// Removes the run's temporary files and then its temporary directory; errors are ignored. Start-up
// registers it with setfatalcleanup so that every exit through bug runs it.
void cleanup();

// Ends the program with status: 0 is the normal exit of bug(""); any other status runs the same
// clean-up, stops sound and closes the window first. Never returns.
[[noreturn]] void endprogram(int status);
