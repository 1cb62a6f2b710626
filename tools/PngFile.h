// A minimal PNG writer for the build's picture tool: 8-bit RGBA, no
// compression (stored deflate blocks), so that no image library is needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// `rgba` holds width * height * 4 bytes, row by row. False when the file
// cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba);
