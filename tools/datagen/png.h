// A small PNG writer (8-bit RGBA, zlib from the system) for the icon and the contact sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgba: w x h pixels, top row first. 1 on success.
int write_png(const std::string& path, const std::uint8_t* rgba, int w, int h);
