// Writes every golden picture into the folder given: `make golden` runs this after an intended
// change of the screen. Writes none when any scene fails to reach its state.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_scenes.h"
#include "hosts/frame_png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    std::vector<Frame> shown(GoldenScenes().size());
    for (size_t i = 0; i < shown.size(); ++i) {
        std::string error;
        if (!RenderGoldenScene(GoldenScenes()[i], shown[i], error)) {
            std::fprintf(stderr, "%s: %s\n", GoldenScenes()[i].name, error.c_str());
            return 1;
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string path =
            (std::filesystem::path(argv[1]) / (std::string(GoldenScenes()[i].name) + ".png"))
                .string();
        if (!WriteFramePng(path, shown[i])) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
