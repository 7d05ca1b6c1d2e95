// The writers make their output from the shape they are handed and from nothing else: two
// shapes written one after the other in one process each get their own bytes, the same bytes
// as when written alone, whatever the editor's grid and hot spot hold meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../support/saved_files.h"
#include "export/cursor_files.h"
#include "export/source_writers.h"
#include "import/open_source.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape.h"
#include "model/source_choice.h"

namespace {

// A frame of Black with White and Invert inside and its hot spot at (9, 4), and a White bar
// without a hot spot: they differ in every part an output has.
Shape FramedShape() {
    Shape shape{};
    std::fill(std::begin(shape.cells), std::end(shape.cells), Transp);
    for (int k = 2; k < 12; ++k) {
        shape.cells[CellIndex(k, 2)] = Black;
        shape.cells[CellIndex(k, 11)] = Black;
        shape.cells[CellIndex(2, k)] = Black;
        shape.cells[CellIndex(11, k)] = Black;
    }
    shape.cells[CellIndex(5, 5)] = White;
    shape.cells[CellIndex(6, 6)] = Invert;
    shape.hotSpotSet = true;
    shape.hotSpotCol = 9;
    shape.hotSpotRow = 4;
    return shape;
}

Shape BarShape() {
    Shape shape{};
    std::fill(std::begin(shape.cells), std::end(shape.cells), Transp);
    for (int row = 0; row < 16; ++row) {
        shape.cells[CellIndex(14, row)] = White;
    }
    return shape;
}

// The editor's state set to a third shape, which no output may show.
void FillEditorWithOtherShape() {
    std::fill(std::begin(CellGrid), std::end(CellGrid), Black);
    HotSpotSet = true;
    HotSpotCol = 1;
    HotSpotRow = 15;
}

struct EncoderCase {
    const char* name;
    std::function<std::string(const Shape&)> encode;
};

void PrintTo(const EncoderCase& c, std::ostream* out) {
    *out << c.name;
}

// A source writer's file, written in the scratch directory and read back.
std::string SourceText(const Shape& shape, uint8_t language) {
    const std::string name = "SHAPE" + std::string(LanguageExtension(language));
    EXPECT_TRUE(WriteLanguageSource(shape, name, language).written);
    return ReadFile(name);
}

const CursorFormatInfo& Format(const char* name) {
    return *CursorFormatNamed(name);
}

const EncoderCase Encoders[] = {
    {"Pascal", [](const Shape& s) { return SourceText(s, LanguagePascal); }},
    {"C", [](const Shape& s) { return SourceText(s, LanguageC); }},
    {"Fortran", [](const Shape& s) { return SourceText(s, LanguageFortran); }},
    {"Basic", [](const Shape& s) { return SourceText(s, LanguageBasic); }},
    {"Cur",
     [](const Shape& s) {
         return CurFileBytes(s, {16, 32});
     }},
    {"Xcursor",
     [](const Shape& s) {
         return XcursorFileBytes(s, {16, 48});
     }},
    {"Png", [](const Shape& s) { return PngFileBytes(s, 32); }},
    {"Xbm",
     [](const Shape& s) { return XbmFileText(s, "shape", false) + XbmFileText(s, "shape", true); }},
    {"Sdl", [](const Shape& s) { return SdlHeaderText(s, "shape"); }},
    {"Css",
     [](const Shape& s) {
         return CssCursorLine(s, "shape.png", {32, 64});
     }},
    {"InvertNote", [](const Shape& s) { return LostInvertNote(s, Format("png")); }},
};

class ShapeEncoders : public ScratchDirTest, public testing::WithParamInterface<EncoderCase> {};

TEST_P(ShapeEncoders, TwoShapesInOneProcessEachGetTheirOwnOutput) {
    const EncoderCase& encoder = GetParam();
    const Shape framed = FramedShape();
    const Shape bar = BarShape();
    const std::string framedAlone = encoder.encode(framed);

    FillEditorWithOtherShape();
    const std::string barAfter = encoder.encode(bar);
    const std::string framedAfter = encoder.encode(framed);
    EXPECT_NE(barAfter, framedAlone);
    EXPECT_EQ(framedAfter, framedAlone);

    // The bar alone, in a fresh editor state, gives what it gave after the framed shape.
    ResetEditorState();
    EXPECT_EQ(encoder.encode(bar), barAfter);
}

INSTANTIATE_TEST_SUITE_P(Writers, ShapeEncoders, testing::ValuesIn(Encoders),
                         [](const auto& info) { return std::string(info.param.name); });

// Written one after the other, two source files each read back as their own shape and hot spot.
TEST_F(ScratchDirTest, TwoSavedFilesReadBackAsTheirOwnShapes) {
    FillEditorWithOtherShape();
    for (const uint8_t language : {LanguagePascal, LanguageC, LanguageFortran, LanguageBasic}) {
        SCOPED_TRACE(std::string(LanguageExtension(language)));
        const std::string extension(LanguageExtension(language));
        const Shape shapes[] = {FramedShape(), BarShape()};
        ASSERT_TRUE(WriteLanguageSource(shapes[0], "FRAMED" + extension, language).written);
        ASSERT_TRUE(WriteLanguageSource(shapes[1], "BAR" + extension, language).written);
        const std::string names[] = {"FRAMED" + extension, "BAR" + extension};
        for (int k = 0; k < 2; ++k) {
            SourceContent content{};
            std::string message;
            ASSERT_TRUE(OpenSourceFile(names[k], content, message)) << message;
            EXPECT_TRUE(SameShape(ShapeOfContent(content), shapes[k])) << names[k];
        }
    }
}

} // namespace
