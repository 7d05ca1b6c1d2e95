// Starting the editor with an opened file: the screen is pixel for pixel the one the same state
// reached by hand shows, from the first frame on, and the README's files show it too; the name
// is taken only when the field could have made it; Save writes the opened file back unchanged;
// and the next start is empty again.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../support/editor_shape.h"
#include "../support/readme_files.h"
#include "arrow_shape.h"
#include "editor_session.h"
#include "export/cursor_files.h"
#include "export/source_writers.h"
#include "import/open_source.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"

namespace {

// ArrowShape is indexed by row first, while CellGrid runs column by column, so callers pass (col,
// row) and the swap happens here. Any character other than K and W counts as Transp.
CellColor ArrowCell(int col, int row) {
    const char ch = ArrowShape[row][col];
    return ch == 'K' ? Black : ch == 'W' ? White : Transp;
}

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct LanguageCase {
    const char* name;
    uint8_t language;
    SourceWriter write;
    Point button;
    ReadmeFile shown; // the README's file of the arrow in this language
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenedStart : public EditorSession, public testing::WithParamInterface<LanguageCase> {
  protected:
    // Saves the arrow as ARROW plus the language's extension, as Save writes it, and opens that
    // file again.
    SourceContent OpenArrowFile() {
        for (int col = 0; col < 16; ++col) {
            for (int row = 0; row < 16; ++row) {
                CellGrid[col * 16 + row] = ArrowCell(col, row);
            }
        }
        fileName_ = "ARROW" + std::string(LanguageExtension(GetParam().language));
        GetParam().write(EditorShape(), fileName_);
        saved_ = ReadBytes(fileName_);
        SourceContent content{};
        std::string message;
        EXPECT_TRUE(OpenSourceFile(fileName_, content, message)) << message;
        return content;
    }

    std::string fileName_;
    std::string saved_;
};

// The same state by hand: the black cells, then the white ones, Black chosen again, the
// language, and the name typed into the field.
void ScriptArrowByHand(Point languageButton, uint8_t language) {
    // The first pass clicks no colour button and so relies on Black being the colour at start-up.
    // Transp cells need no click because the grid starts out Transp.
    for (const char ch : {'K', 'W'}) {
        if (ch == 'W') {
            Click(WhiteAt);
        }
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 16; ++col) {
                if (ArrowShape[row][col] == ch) {
                    Click(CellAt(col, row));
                }
            }
        }
    }
    // Painting the white cells leaves White chosen. An opened start has Black chosen, and without
    // this click the two screens would differ at the colour buttons.
    Click(BlackAt);
    // Pascal is the language at start-up, so its button needs no click.
    if (language != LanguagePascal) {
        Click(languageButton);
    }
    Click(FieldAt);
    ScriptText("ARROW\r");
}

TEST_P(OpenedStart, ShowsTheScreenTheSameStateByHandShows) {
    const SourceContent content = OpenArrowFile();
    // The kit is reset first, then the headless host set up, then the input scripted, and only
    // then the session run. Each further session in a test repeats this order.
    ResetKit();
    UseHeadlessHost();
    ScriptIdle(1);
    // No value means that the script ran out with the editor still running, so the screen read
    // next is that of a live session.
    ASSERT_FALSE(RunSession(&content).has_value());
    const Frame opened = ScreenFrame();
    EXPECT_EQ(SourceLanguage, GetParam().language);
    EXPECT_EQ(AsView(SourceName), "ARROW");
    EXPECT_EQ(PaintColor, Black);
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            ASSERT_EQ(CellGrid[col * 16 + row], ArrowCell(col, row)) << col << "," << row;
        }
    }
    // No frame shows the empty grid on the way.
    ASSERT_FALSE(HeadlessFrames().empty());
    // A Transp cell shows colour 7, so one early frame of the empty grid would fail here. Cell (0,
    // 0) covers x 111 to 115 and y 31 to 35 on the grid, with (113, 33) in its middle; its
    // life-size pixel is (269, 36). The third check is cell (2, 3).
    for (const Frame& frame : HeadlessFrames()) {
        EXPECT_EQ(PixelOf(frame, 269, 36), 0) << "the arrow's tip in the life-size view";
        EXPECT_EQ(PixelOf(frame, 113, 33), 0) << "the arrow's tip on the grid";
        EXPECT_EQ(PixelOf(frame, 269 + 2, 36 + 3), 15) << "a white cell in the life-size view";
    }

    ResetKit();
    UseHeadlessHost();
    ScriptArrowByHand(GetParam().button, GetParam().language);
    ASSERT_FALSE(RunSession().has_value());
    const Frame byHand = ScreenFrame();

    // Counting the pixels keeps a failure down to one number instead of two printed frames.
    int differing = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        differing += opened[i] != byHand[i];
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from the screen reached by hand";
    // SourceName holds no extension, but the field shows it: for Pascal, substr(5) leaves .PAS.
    EXPECT_TRUE(SameField(opened, FieldWith("ARROW" + fileName_.substr(5), 0)));
}

TEST_P(OpenedStart, TheReadmesFileShowsTheSameScreen) {
    const SourceContent saved = OpenArrowFile();
    ResetKit();
    UseHeadlessHost();
    ScriptIdle(1);
    ASSERT_FALSE(RunSession(&saved).has_value());
    const Frame fromSaved = ScreenFrame();

    const std::string text = ReadmeShownFile(GetParam().shown);
    // Stops here if the README lost the file, so that the failure is not taken for one of the
    // reader.
    ASSERT_FALSE(text.empty()) << "README.md shows no " << GetParam().shown.fileName;
    SourceContent shown{};
    std::string message;
    ASSERT_TRUE(ReadSourceText(text, GetParam().shown.fileName, shown, message)) << message;
    ResetKit();
    UseHeadlessHost();
    ScriptIdle(1);
    ASSERT_FALSE(RunSession(&shown).has_value());
    EXPECT_TRUE(ScreenFrame() == fromSaved);
}

TEST_P(OpenedStart, SaveWritesTheOpenedFileBackUnchanged) {
    const SourceContent content = OpenArrowFile();
    // Without the removal the file from OpenArrowFile would still match saved_ even if Save wrote
    // nothing. Now a missing file reads as empty and fails the comparison.
    std::filesystem::remove(fileName_);
    ResetKit();
    UseHeadlessHost();
    Click(SaveAt);
    ASSERT_FALSE(RunSession(&content).has_value());
    EXPECT_EQ(ReadBytes(fileName_), saved_);
    EXPECT_FALSE(FileNameAlert);
}

// The index into ReadmeArrowFiles must match the language beside it. The names become part of the
// test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Languages, OpenedStart,
    testing::Values(
        LanguageCase{"Pascal", LanguagePascal, WritePascalSource, PascalAt, ReadmeArrowFiles[0]},
        LanguageCase{"C", LanguageC, WriteCSource, CAt, ReadmeArrowFiles[1]},
        LanguageCase{"Fortran", LanguageFortran, WriteFortranSource, FortranAt,
                     ReadmeArrowFiles[2]},
        LanguageCase{"Basic", LanguageBasic, WriteBasicSource, BasicAt, ReadmeArrowFiles[3]}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string baseName;
    // What the field shows, extension included; .BAS follows from the language the test sets.
    std::string shown;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenedName : public EditorSession, public testing::WithParamInterface<NameCase> {};

TEST_P(OpenedName, IsTakenOnlyWhenTheFieldCouldHaveMadeIt) {
    SourceContent content{};
    // Set screen masks with clear cursor masks make every cell Transp. Left at zero, the masks
    // would mean an all-black grid.
    std::fill(std::begin(content.masks), std::begin(content.masks) + 16, 0xFFFF);
    content.language = LanguageBasic;
    content.baseName = GetParam().baseName;
    ScriptIdle(1);
    ASSERT_FALSE(RunSession(&content).has_value());
    EXPECT_EQ(std::string(AsView(SourceName)) + ".BAS", GetParam().shown);
    EXPECT_TRUE(SameField(ScreenFrame(), FieldWith(GetParam().shown, 0)));
}

// One to eight characters are taken, with ASCII lower case raised to capitals; a name that breaks
// the rules is dropped whole for CURSOR, not shortened or repaired. MY.ARROW and MY ARROW have
// eight characters each, so it is the full stop and the blank that rule them out, not the length.
INSTANTIATE_TEST_SUITE_P(
    Names, OpenedName,
    testing::Values(
        NameCase{"FieldName", "[]{}()-_", "[]{}()-_.BAS"}, NameCase{"OneCharacter", "A", "A.BAS"},
        NameCase{"LowerCase", "arrow", "ARROW.BAS"}, NameCase{"MixedCase", "Arrow2", "ARROW2.BAS"},
        NameCase{"LowerCaseLetterOutsideTheField", "arr\xC3\xA9", "CURSOR.BAS"},
        NameCase{"NineCharacters", "ABCDEFGHI", "CURSOR.BAS"},
        NameCase{"FullStop", "MY.ARROW", "CURSOR.BAS"}, NameCase{"Blank", "MY ARROW", "CURSOR.BAS"},
        NameCase{"Empty", "", "CURSOR.BAS"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Save after a start with shapes/arrow.c, a file in another folder under a name in lower case:
// each case changes the name or the language, or neither, and names the one file Save writes.
struct SaveBackCase {
    const char* name;
    const char* typed;    // typed into the field, with its Enter; empty: the field untouched
    Point languageButton; // clicked before Save; CAt leaves the language as it is
    const char* written;  // the file that changes, relative to the working directory
};

void PrintTo(const SaveBackCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveAfterOpening : public EditorSession, public testing::WithParamInterface<SaveBackCase> {};

TEST_P(SaveAfterOpening, WritesTheOpenedFileOrANewOneBesideIt) {
    std::filesystem::create_directory("shapes");
    const std::string oldText = ReadmeShownFile(ReadmeArrowFiles[1]);
    { std::ofstream("shapes/arrow.c", std::ios::binary) << oldText; }
    SourceContent content{};
    std::string message;
    ASSERT_TRUE(OpenSourceFile("shapes/arrow.c", content, message)) << message;
    // With nothing to type, even the click into the field is left out, so the name stays as
    // opening set it.
    if (*GetParam().typed != '\0') {
        Click(FieldAt);
        ScriptText(GetParam().typed);
    }
    Click(GetParam().languageButton);
    // Painting a cell makes the new text differ from the opened one, so a Save that wrote nothing,
    // or wrote the old text, is noticed below.
    Click(WhiteAt);
    Click(CellAt(15, 15));
    Click(SaveAt);
    ASSERT_FALSE(RunSession(&content).has_value());
    EXPECT_FALSE(FileNameAlert);

    std::vector<std::string> files;
    // The whole tree is listed so that a stray file anywhere, such as a copy in the working
    // directory, fails the test. The iterator gives no fixed order, hence the sort.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().lexically_relative(".").string());
        }
    }
    std::sort(files.begin(), files.end());
    const std::string written = GetParam().written;
    std::vector<std::string> expected = {written};
    // Under a new name or language the opened file must stay behind with its old bytes.
    if (written != "shapes/arrow.c") {
        expected.push_back("shapes/arrow.c");
        EXPECT_EQ(ReadBytes("shapes/arrow.c"), oldText);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    SourceContent saved{};
    ASSERT_TRUE(OpenSourceFile(written, saved, message)) << message;
    // Word 31 is the cursor mask of row 15, and column 15 is its lowest bit.
    EXPECT_EQ(saved.masks[31], 0x0001) << "the white cell painted before Save";
}

// A changed name or language gives a new file in the opened file's folder, with its name in
// capitals. Typing arrow again still means the opened file, so no ARROW.C appears. In the last
// case Escape discards the typed X.
INSTANTIATE_TEST_SUITE_P(
    Changes, SaveAfterOpening,
    testing::Values(SaveBackCase{"NoneReplacesTheOpenedFile", "", CAt, "shapes/arrow.c"},
                    SaveBackCase{"SameNameTypedAgain", "arrow\r", CAt, "shapes/arrow.c"},
                    SaveBackCase{"NewName", "HEAD\r", CAt, "shapes/HEAD.C"},
                    SaveBackCase{"NewLanguage", "", PascalAt, "shapes/ARROW.PAS"},
                    SaveBackCase{"EditCancelled", "X\x1B", CAt, "shapes/arrow.c"}),
    [](const testing::TestParamInfo<SaveBackCase>& info) { return std::string(info.param.name); });

using SaveAfterOpeningACursorFile = EditorSession;

// The cursor file names the field, and Save writes a source file in the chosen language beside
// it, never over it, even when the field's name and language are left as the opening left them.
TEST_F(SaveAfterOpeningACursorFile, WritesSourceBesideItAndLeavesItAsItWas) {
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 16; ++row) {
            CellGrid[CellIndex(col, row)] = ArrowCell(col, row);
        }
    }
    HotSpotSet = true;
    HotSpotCol = 1;
    HotSpotRow = 2;
    std::filesystem::create_directory("shapes");
    ASSERT_TRUE(
        WriteCursorFiles(EditorShape(), "shapes/arrow.cur", *CursorFormatNamed("cur"), {32, 48})
            .written);
    const std::string cursorBytes = ReadBytes("shapes/arrow.cur");
    struct Case {
        Point languageButton;
        const char* written;
    };
    for (const Case& c : {Case{CAt, "shapes/ARROW.C"}, Case{PascalAt, "shapes/ARROW.PAS"}}) {
        SCOPED_TRACE(c.written);
        SourceContent content{};
        std::string message;
        ASSERT_TRUE(OpenShapeFile("shapes/arrow.cur", content, message)) << message;
        ASSERT_TRUE(content.cursorFile);
        ResetKit();
        UseHeadlessHost();
        Click(c.languageButton);
        Click(SaveAt);
        ASSERT_FALSE(RunSession(&content).has_value());
        EXPECT_EQ(AsView(SourceName), "ARROW");
        EXPECT_EQ(ReadBytes("shapes/arrow.cur"), cursorBytes);
        SourceContent saved{};
        ASSERT_TRUE(OpenSourceFile(c.written, saved, message)) << message;
        EXPECT_TRUE(std::equal(std::begin(saved.masks), std::end(saved.masks), content.masks));
        EXPECT_TRUE(saved.hasHotSpot && saved.hotX == 1 && saved.hotY == 2);
    }
}

// A cursor file whose name is that of a source file in the editor's language: Save would write
// over it, so it fails with its line, the field turns light red, and the file stays as it was.
TEST_F(SaveAfterOpeningACursorFile, RefusesWhenTheSourceNameIsTheCursorFileItself) {
    ASSERT_TRUE(
        WriteCursorFiles(EditorShape(), "ARROW.PAS", *CursorFormatNamed("cur"), {32}).written);
    const std::string cursorBytes = ReadBytes("ARROW.PAS");
    SourceContent content{};
    std::string message;
    ASSERT_TRUE(OpenShapeFile("ARROW.PAS", content, message)) << message;
    ASSERT_TRUE(content.cursorFile);
    ResetKit();
    UseHeadlessHost();
    Click(SaveAt);
    ASSERT_FALSE(RunSession(&content).has_value());
    EXPECT_EQ(AsView(SourceName), "ARROW");
    EXPECT_EQ(ReadBytes("ARROW.PAS"), cursorBytes);
    EXPECT_TRUE(FileNameAlert) << "the failed Save shows in the field";
}

using OpenedThenPlainStart = EditorSession;

TEST_F(OpenedThenPlainStart, StartsEmptyAsAlways) {
    // Taken before anything is opened, as the picture the last start must match.
    const Frame empty = StartUpScreen();
    SourceContent content{};
    content.language = LanguageFortran;
    content.baseName = "FULL";
    ScriptIdle(1);
    ASSERT_FALSE(RunSession(&content).has_value());
    // The zeroed masks stand for black cells. This makes sure the opened content really reached
    // the grid; otherwise finding it empty later would prove nothing.
    ASSERT_EQ(CellGrid[0], Black);

    ResetKit();
    UseHeadlessHost();
    ScriptIdle(1);
    // Run without content, so the grid, language and name of the session before must not carry
    // over.
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_TRUE(std::all_of(std::begin(CellGrid), std::end(CellGrid),
                            [](CellColor cell) { return cell == Transp; }));
    EXPECT_EQ(SourceLanguage, LanguagePascal);
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    EXPECT_TRUE(ScreenFrame() == empty);
}

} // namespace
