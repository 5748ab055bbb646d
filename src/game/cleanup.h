// The clean-up of the run's temporary files.
#pragma once

// Removes the run's temporary files and then its temporary directory; errors are ignored. Start-up
// registers it with setfatalcleanup so that every exit through bug runs it.
void cleanup();
