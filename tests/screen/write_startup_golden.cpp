// Writes the start-up screen's golden image to the path given: `make golden` runs this.
#include <cstdio>

#include "hosts/frame_png.h"
#include "startup_screen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <png path>\n", argv[0]);
        return 2;
    }
    if (!WriteFramePng(argv[1], RenderStartupScreen())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
