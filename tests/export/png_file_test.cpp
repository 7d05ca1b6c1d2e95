// The PNG that --export png writes, read back by libpng: at each size the shape's pixels exactly,
// and at the largest size still a small file whose rows went through PNG's filters, for a plain
// shape and for one that changes colour at nearly every cell.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "../support/arrow_grid.h"
#include "../support/saved_files.h"
#include "argb_png.h"
#include "export/cursor_files.h"
#include "model/cursor_model.h"
#include "model/shape.h"

namespace {

// PNG's filter types that a row of the pixel data may begin with.
constexpr int Sub = 1;
constexpr int Up = 2;
constexpr int Paeth = 4;

// As a pointer without an inverting pixel shows each cell: Invert is black.
uint32_t ShownArgb(CellColor cell) {
    return cell == White ? 0xFFFFFFFF : cell == Transp ? 0 : 0xFF000000;
}

// All four colours, scattered so that few cells have a neighbour of their own colour.
void PaintSpeckles() {
    constexpr CellColor Colours[] = {Black, White, Transp, Invert};
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            CellGrid[CellIndex(col, row)] = Colours[(col * 7 + row * 5 + col * row) % 4];
        }
    }
}

uint32_t Big32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes[i]);
    }
    return value;
}

// The filter type bytes that begin the rows of a size x size RGBA PNG's pixel data.
std::set<int> RowFilterTypes(const std::string& png, int size) {
    std::string stream;
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + Big32(png, at)) {
        if (png.compare(at + 4, 4, "IDAT") == 0) {
            stream += png.substr(at + 8, Big32(png, at));
        }
    }
    const size_t rowBytes = static_cast<size_t>(size) * 4 + 1;
    std::string rows(rowBytes * static_cast<size_t>(size), '\0');
    uLongf length = rows.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.data()), stream.size()),
              Z_OK);
    std::set<int> types;
    for (size_t row = 0; row < static_cast<size_t>(size); ++row) {
        types.insert(static_cast<uint8_t>(rows[row * rowBytes]));
    }
    return types;
}

struct PngCase {
    const char* name;
    void (*paint)();
};

void PrintTo(const PngCase& c, std::ostream* out) {
    *out << c.name;
}

class PngFile : public ScratchDirTest, public testing::WithParamInterface<PngCase> {};

TEST_P(PngFile, LibpngReadsTheShapeAtEachSizeAndTheLargestStaysUnderTwoKilobytes) {
    GetParam().paint();
    Shape shape{};
    TakeShape(shape);
    const CursorFormatInfo* png = CursorFormatNamed("png");
    ASSERT_NE(png, nullptr);
    for (const int size : {16, 32, 64, 128}) {
        SCOPED_TRACE(size);
        const std::string path = "shape-" + std::to_string(size) + ".png";
        ASSERT_TRUE(WriteCursorFiles(shape, path, *png, {size}).written);
        ArgbImage image;
        std::string error;
        ASSERT_TRUE(ReadArgbPng(path, image, error)) << error;
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        const int factor = size / 16;
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const CellColor cell = CellGrid[CellIndex(x / factor, y / factor)];
                const uint32_t got = image.pixels[static_cast<size_t>(y * size + x)];
                if (got != ShownArgb(cell) && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << got;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        if (size == 128) {
            EXPECT_LT(std::filesystem::file_size(path), 2048u);
            // Filtered rows compress better here, so what libpng read went through the filters.
            const std::set<int> types = RowFilterTypes(ReadFile(path), size);
            for (const int filtered : {Sub, Up, Paeth}) {
                EXPECT_EQ(types.count(filtered), 1u) << "no row with filter type " << filtered;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PngFile,
                         testing::Values(PngCase{"Arrow", PaintArrow},
                                         PngCase{"Speckles", PaintSpeckles}),
                         [](const testing::TestParamInfo<PngCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
