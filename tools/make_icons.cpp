// Writes the application icon as PNG files from its character art: the art at its own size and
// scaled by whole numbers, so the large icons keep the sharp pixels of the small ones.
// Usage: make_icons ART_FILE OUTPUT_DIR SIZE...  (each SIZE a whole multiple of the art's size;
// the files are OUTPUT_DIR/<SIZE>x<SIZE>.png)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "argb_png.h"
#include "hosts/icon_art.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ART_FILE OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    IconArt art;
    std::string error;
    if (!ParseIconArt(text.str(), art, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size % art.size != 0) {
            std::fprintf(stderr, "%s: size %s is not a multiple of %d\n", argv[1], argv[i],
                         art.size);
            return 1;
        }
        const IconArt scaled = ScaleIconArt(art, size / art.size);
        const ArgbImage image{scaled.size, scaled.size, IconArtToArgb(scaled)};
        const std::string path =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!WriteArgbPng(path, image, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
