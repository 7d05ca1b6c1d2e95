// One whole session: paint a shape, try it as the pointer, name it, save it in all four
// languages, and leave with Exit.
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "editor_session.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

using Masks = std::array<uint16_t, 32>;

// Only queues the input; nothing happens until RunSession plays it. Without Exit the run stops
// with the editor's screen still up, so its pixels can be checked.
void ScriptSession(bool exitAtEnd) {
    Click(WhiteAt);
    Click(CellAt(0, 0));
    Click(InvertAt);
    Click(CellAt(15, 15));
    Click(BlackAt);
    // One point for each of the columns 4 to 11, so the drag passes through the middle of eight
    // neighbouring cells.
    std::vector<std::pair<int, int>> row8;
    for (int col = 4; col <= 11; ++col) {
        row8.push_back({CellAt(col, 8).x, CellAt(col, 8).y});
    }
    ScriptDrag(row8);
    Click(TestAt);
    // Test waits for a click. This one ends it, so the click on the field that follows reaches the
    // field.
    Click(NowhereAt);
    Click(FieldAt);
    ScriptText("shape\r");
    // The first save happens before any language is clicked and so writes the Pascal file; each
    // later one follows a change of language.
    Click(SaveAt);
    Click(CAt);
    Click(SaveAt);
    Click(FortranAt);
    Click(SaveAt);
    Click(BasicAt);
    Click(SaveAt);
    if (exitAtEnd) {
        Click(ExitAt);
    }
}

// White (0, 0), Invert (15, 15), Black (4, 8) to (11, 8), the rest Transp.
Masks ShapeMasks() {
    Masks masks{};
    // Words 0 to 15 are the first mask and 16 to 31 the second, one word for each row. A Transp
    // cell has a 1 in the first and a 0 in the second, so the second half stays zero.
    for (int i = 0; i < 16; ++i) {
        masks[i] = 0xFFFF;
    }
    // Column 0 is the highest bit. White has 0 in the first mask and 1 in the second, so cell (0,
    // 0) clears the top bit of word 0 and sets that of word 16.
    masks[0] = 0x7FFF;
    masks[16] = 0x8000;
    // Black is 0 in both masks: columns 4 to 11 are bits 11 to 4, and clearing them turns 0xFFFF
    // into 0xF00F.
    masks[8] = 0xF00F;
    // Invert is 1 in both masks, so only the second changes: row 15 is word 16 + 15 = 31, and
    // column 15 is the lowest bit.
    masks[31] = 0x0001;
    return masks;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps each carriage return, so the sizes and line counts below are those of the
    // bytes on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The four hexadecimal digits after every occurrence of the language's word prefix.
std::vector<uint16_t> WordsAfter(const std::string& text, const std::string& prefix) {
    std::vector<uint16_t> words;
    for (size_t at = text.find(prefix); at != std::string::npos;
         at = text.find(prefix, at + prefix.size())) {
        // For the prefix 0x and the text 0x7FFF this takes 7FFF. A prefix with no hexadecimal
        // digit behind it makes stoul throw, which fails the test.
        words.push_back(
            static_cast<uint16_t>(std::stoul(text.substr(at + prefix.size(), 4), nullptr, 16)));
    }
    return words;
}

size_t CountOf(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

struct SavedFile {
    const char* name;
    // What the language writes before a hexadecimal word; WordsAfter finds the words by it.
    const char* prefix;
    size_t size;
    // The number of line ends, each a carriage return and a line feed.
    size_t lines;
};

constexpr SavedFile SavedFiles[] = {
    {"SHAPE.PAS", "$", 287, 8},
    {"SHAPE.C", "0x", 317, 6},
    {"SHAPE.FOR", "#", 301, 9},
    {"SHAPE.BAS", "&", 264, 9},
};

using FullSession = EditorSession;

TEST_F(FullSession, ScreenBeforeExitShowsTheShapeAndTheLastName) {
    ScriptSession(false);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(ScreenPixel(CellAt(0, 0).x, CellAt(0, 0).y), 15);
    EXPECT_EQ(ScreenPixel(CellAt(15, 15).x, CellAt(15, 15).y), 3);
    EXPECT_EQ(ScreenPixel(CellAt(7, 8).x, CellAt(7, 8).y), 0);
    EXPECT_EQ(ScreenPixel(CellAt(3, 8).x, CellAt(3, 8).y), 7);
    // The life-size view has its cell (0, 0) at (269, 36) and one pixel for each cell, so (15, 15)
    // is at (284, 51) and (7, 8) at (276, 44).
    EXPECT_EQ(ScreenPixel(269, 36), 15);
    EXPECT_EQ(ScreenPixel(284, 51), 3);
    EXPECT_EQ(ScreenPixel(276, 44), 0);
    EXPECT_EQ(ScreenPixel(12, 171), 0) << "Basic selected";
    EXPECT_EQ(ScreenPixel(241, 135), 0) << "Black selected";
    EXPECT_TRUE(CurrentPointer().shown);
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith("SHAPE.BAS", 0)));
}

TEST_F(FullSession, SavesTheShapeInAllFourLanguagesAndExits) {
    ScriptSession(true);
    const std::optional<int> code = RunSession();
    // A value is there only when the session was left with Exit, and the next line reads it.
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(GetVideoMode(), TextVideoMode);
    EXPECT_EQ(AsView(SourceName), "SHAPE");
    EXPECT_EQ(SourceLanguage, LanguageBasic);
    EXPECT_EQ(PaintColor, Black);

    const Masks expected = ShapeMasks();
    const std::vector<uint16_t> expectedWords(expected.begin(), expected.end());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 4) << "the four SHAPE files and nothing else";
    for (const SavedFile& file : SavedFiles) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(FileExists(file.name));
        const std::string text = ReadFile(Directory() / file.name);
        EXPECT_EQ(text.size(), file.size);
        EXPECT_EQ(CountOf(text, "\r\n"), file.lines);
        EXPECT_EQ(text.substr(0, 2), "\r\n");
        // 32 words need 31 commas between them, so no other comma may stand in the file.
        EXPECT_EQ(CountOf(text, ","), 31u);
        // Compares number, order and value of the words, so the four languages must hold the same
        // masks.
        EXPECT_EQ(WordsAfter(text, file.prefix), expectedWords);
    }
}

} // namespace
