// Reducing an image to the grid.
#include "grid_from_image.h"

#include <cstdlib>
#include <string>

#include "model/shown_text.h"

namespace {

// Samples one image of a file down to 16 x 16 cells. GridFromImages takes the image ChosenImage
// ranks best, reads the colour at each cell's centre, and has CellExact compare it with the pixels
// PixelSpan puts under the cell. The colours become the masks, and the cells that fail the
// comparison are counted for the note.
constexpr int Side = 16;

// Lower is better: the 16-pixel image, then whole multiples by their factor, then the rest by
// how far they are from 16 x 16.
int Rank(const CursorImage& image) {
    if (image.width == image.height && image.width % Side == 0) {
        return image.width / Side;
    }
    // The 1000 puts these behind the multiples, as even 256 x 256 ranks 16: 24 x 24 gets 1000 + 8
    // + 8 = 1016.
    return 1000 + std::abs(image.width - Side) + std::abs(image.height - Side);
}

const CursorImage& ChosenImage(const CursorImages& images) {
    const CursorImage* chosen = &images.front();
    for (const CursorImage& image : images) {
        // A strict comparison, so the earlier of two equally ranked images is kept.
        if (Rank(image) < Rank(*chosen)) {
            chosen = &image;
        }
    }
    return *chosen;
}

// The pixels under cell index n of a side of length: from its first to past its last.
void PixelSpan(int length, int n, int& first, int& end) {
    // The start rounds down and the end up, so neighbouring cells can share a pixel: with a length
    // of 24, cell 0 covers pixels 0 and 1, and cell 1 covers 1 and 2. Cell 15 ends exactly at
    // length, which keeps CellExact inside the image.
    first = n * length / Side;
    end = ((n + 1) * length + Side - 1) / Side;
    if (end <= first) {
        end = first + 1;
    }
}

bool CellExact(const CursorImage& image, int col, int row, CellColor color) {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    PixelSpan(image.width, col, x0, x1);
    PixelSpan(image.height, row, y0, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (PixelColor(image, x, y) != color || !PixelExact(image, x, y)) {
                return false;
            }
        }
    }
    return true;
}

int CellOf(int pixel, int length) {
    const int cell = pixel * Side / length;
    // A hot spot on the far edge would give 16, one past the grid: pixel 32 of 32 is brought back
    // to cell 15.
    return cell < Side ? cell : Side - 1;
}

} // namespace

void GridFromImages(const CursorImages& images, std::string_view fileName, SourceContent& content) {
    const CursorImage& image = ChosenImage(images);
    CellColor cells[256];
    int approximated = 0;
    for (int col = 0; col < Side; ++col) {
        for (int row = 0; row < Side; ++row) {
            // The centre is (col + 1/2) / 16 of the width, doubled to stay in integers: 32 pixels
            // wide, column 0 reads pixel 1 and column 15 pixel 31.
            const int x = (2 * col + 1) * image.width / (2 * Side);
            const int y = (2 * row + 1) * image.height / (2 * Side);
            const CellColor color = PixelColor(image, x, y);
            cells[CellIndex(col, row)] = color;
            approximated += CellExact(image, col, row, color) ? 0 : 1;
        }
    }
    MasksFromCells(cells, content.masks);
    content.hasHotSpot = image.hasHotSpot;
    content.hotX = static_cast<uint8_t>(image.hasHotSpot ? CellOf(image.hotX, image.width) : 0);
    content.hotY = static_cast<uint8_t>(image.hasHotSpot ? CellOf(image.hotY, image.height) : 0);
    const std::string name = ShownFileName(fileName);
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    content.note.clear();
    if (approximated > 0) {
        content.note = name + ": " + std::to_string(approximated) +
                       " of 256 cells approximated from the " + size + " image";
    }
    if (image.frames > 1) {
        content.note += (content.note.empty() ? "" : "\n") + name + ": the first of " +
                        std::to_string(image.frames) + " frames opened, the rest left";
    }
}
