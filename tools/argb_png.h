// True-colour PNG files with an alpha channel, for the icons and the README screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, row by row from the top left
};

// False, with the reason in error, when the file cannot be written.
bool WriteArgbPng(const std::string& path, const ArgbImage& image, std::string& error);
// Reads any PNG libpng understands, converted to 8-bit RGBA.
bool ReadArgbPng(const std::string& path, ArgbImage& image, std::string& error);
