// The image files of the GUI border styles, named by start-up and again by the mod reset.
#pragma once

inline constexpr int GUIELEMENT_SIZE = 2500;

// The data directory joined with "guiborder.tga", "guiborder_thin.tga", "guititle.tga" and
// "guiborder_square.tga"; the border styles hand them to the GUI look.
extern char guielements[4][GUIELEMENT_SIZE];

void setguielements();  // names them from filepath_data
