// The file-name edit: which keys it takes, the 8th place taking every further key, Backspace,
// Enter and Esc, keys typed before it discarded, and the field as it shows while typing.
#include <string>

#include "editor_session.h"
#include "hosts/scan_codes.h"
#include "machine/ega_video.h"
#include "machine/mouse_driver.h"
#include "model/editor_state.h"
#include "model/source_choice.h"

namespace {

using namespace std::string_literals;

// Each byte a keystroke; a 0 byte is the up-arrow key, which has no character.
void Type(const std::string& keys) {
    // The loop goes by the string's length and not to a terminator, so a 0 byte in the middle is
    // typed like the others.
    for (const char ch : keys) {
        // Where char is signed, a byte such as 0x82 would be negative; the cast keeps the codes
        // within 0 to 255.
        const auto code = static_cast<uint8_t>(ch);
        switch (code) {
        case 0:
            ScriptKey(0, 0x48);
            break;
        case 8:
            ScriptKey(code, ScanBackspace);
            break;
        case 13:
            ScriptKey(code, ScanEnter);
            break;
        case 27:
            ScriptKey(code, ScanEscape);
            break;
        default:
            ScriptKey(code, ScanCodeOfChar(code));
            break;
        }
    }
}

// The keys are a std::string because one case holds a 0 byte, at which a plain C string would end.
struct EditCase {
    const char* name;
    std::string keys;
    std::string_view sourceName;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes, some of which are control characters.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class FileNameEdit : public EditorSession, public testing::WithParamInterface<EditCase> {};

TEST_P(FileNameEdit, LeavesTheNameAndShowsItWithTheExtension) {
    const EditCase& c = GetParam();
    // Click and Type only queue input; RunSession plays it. A run without a value means that the
    // script ran out and Exit was not used.
    Click(FieldAt);
    Type(c.keys);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(AsView(SourceName), c.sourceName);
    // The pointer is hidden during the edit, so this shows that the edit has ended and brought it
    // back.
    EXPECT_TRUE(CurrentPointer().shown);
    const Frame shown = ScreenFrame();
    // No language was clicked, so the extension is that of Pascal, the language at the start.
    EXPECT_TRUE(SameField(shown, FieldWith(std::string(c.sourceName) + ".PAS", 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FileNameEdit,
    testing::Values(EditCase{"LowerCaseArrow", "arrow\r", "ARROW"},
                    EditCase{"TenLetters", "ABCDEFGHIJ\r", "ABCDEFGJ"},
                    EditCase{"Punctuation", "A.B C*D?E/F:G\r", "ABCDEFG"},
                    EditCase{"OutsideAToZ",
                             "A\x82"
                             "B\xE9"
                             "C\r",
                             "ABC"},
                    EditCase{"RangeEdges", "@\\^`|~A\x7F\r", "A"},
                    EditCase{"NoCharacter", "A\0B\r"s, "AB"},
                    EditCase{"Brackets", "[]{}\r", "[]{}"},
                    EditCase{"ParensDashUnderscore", "()-_\r", "()-_"},
                    EditCase{"Digits", "0123456789\r", "01234569"},
                    EditCase{"BackspaceOnEmpty", "\b\bAB\r", "AB"},
                    EditCase{"BackspaceAfterEight", "ABCDEFGH\b\r", "ABCDEFG"},
                    EditCase{"BackspaceAfterTen", "ABCDEFGHIJ\b\bK\r", "ABCDEFK"},
                    EditCase{"BackspaceToEmpty", "AB\b\b\r", "CURSOR"},
                    EditCase{"EscKeepsTheName", "XYZ\x1b", "CURSOR"},
                    EditCase{"EmptyEnterKeepsTheName", "\r", "CURSOR"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

struct TypingCase {
    const char* name;
    std::string keys;
    // The text cursor is written as | at the end of the expected text.
    std::string_view shown;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class WhileTyping : public EditorSession, public testing::WithParamInterface<TypingCase> {};

// The script ends while the edit waits for the next key.
TEST_P(WhileTyping, TheFieldShowsTheBufferAndTheTextCursor) {
    const TypingCase& c = GetParam();
    // With no Enter or Esc in the keys, the edit is still open when the script runs out.
    Click(FieldAt);
    Type(c.keys);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_FALSE(CurrentPointer().shown) << "hidden for the whole edit";
    // The typed text lives in a buffer of its own; the name changes only when Enter takes it over.
    EXPECT_EQ(AsView(SourceName), "CURSOR");
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith(c.shown, 0)));
}

// Letters show as capitals as soon as they are typed, and a refused key leaves both text and
// cursor in place. After ten letters the cursor still stands behind the eighth place.
INSTANTIATE_TEST_SUITE_P(Keys, WhileTyping,
                         testing::Values(TypingCase{"Opened", "", "|"},
                                         TypingCase{"TwoLetters", "ab", "AB|"},
                                         TypingCase{"RefusedKey", "AB.", "AB|"},
                                         TypingCase{"EighthPlace", "ABCDEFGHIJ", "ABCDEFGJ|"},
                                         TypingCase{"BackToEmpty", "AB\b\b", "|"},
                                         TypingCase{"BackspaceOnce", "ABC\b", "AB|"}),
                         [](const testing::TestParamInfo<TypingCase>& info) {
                             // GoogleTest builds the test's name from this, so case names may hold
                             // only letters, digits and underscores.
                             return info.param.name;
                         });

using FileNameField = EditorSession;

TEST_F(FileNameField, KeysTypedBeforeTheClickAreDiscarded) {
    // Two batches of early keys: one before any click, one between the language and the field. If
    // either were kept, the name would begin with Q or R.
    Type("QQ");
    Click(CAt);
    Type("RR");
    Click(FieldAt);
    Type("AB\r");
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(AsView(SourceName), "AB");
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith("AB.C", 0)));
}

TEST_F(FileNameField, ALanguageChangeShowsTheEditedNameWithTheNewExtension) {
    Click(FieldAt);
    Type("arrow\r");
    // The language is changed after the edit is over: the name stays and only the extension is
    // drawn anew.
    Click(FortranAt);
    ASSERT_FALSE(RunSession().has_value());
    EXPECT_EQ(AsView(SourceName), "ARROW");
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith("ARROW.FOR", 0)));
}

// ABCDEFGH.BAS takes 12 characters and X.BAS only 5, so the last 7 must be cleared when the
// shorter name is drawn.
TEST_F(FileNameField, ALongerNameIsWipedByAShorterOne) {
    Click(BasicAt);
    Click(FieldAt);
    Type("ABCDEFGH\r");
    Click(FieldAt);
    Type("X\r");
    ASSERT_FALSE(RunSession().has_value());
    const Frame shown = ScreenFrame();
    EXPECT_TRUE(SameField(shown, FieldWith("X.BAS", 0)));
}

} // namespace
