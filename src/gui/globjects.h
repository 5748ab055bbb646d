// Giving back and rebuilding the program's GL objects around a loss of the GL context.
#pragma once

void FlushOpenGL();   // every owner gives back its GL objects; before a change of video mode
void ReloadOpenGL();  // sets the GL state up again once the new context exists
