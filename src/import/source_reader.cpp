// The reader of saved source files: a scanner that cuts the text into tokens, and the language's
// layout (model/source_layout.h), cut by the same scanner, for the tokens of its declaration
// before the words, of its closing after them, and of the hot spot's constants.
// Pascal and C are free-form, so a line end is a blank there. Fortran and BASIC are line-based:
// a line end ends a statement, except that a Fortran line whose first mark is "+" in column 6
// or 7 continues the one before, and a BASIC line of words may go on in a further DATA line.
// Blank lines count for nothing, and so do BASIC's REM lines.
#include "import/source_reader.h"

#include "model/cursor_model.h"
#include "model/letter_case.h"
#include "model/shown_text.h"
#include "model/source_choice.h"
#include "model/source_layout.h"

namespace {

enum class TokenKind { Text, LineEnd, FileEnd };

struct Token {
    TokenKind kind = TokenKind::FileEnd;
    std::string_view text;
    int line = 1;
};

struct Scanner {
    std::string_view text;
    std::string_view fileName;
    uint8_t language = LanguagePascal;
    size_t at = 0;
    int line = 1;
    size_t lineStart = 0;
    bool lineHasToken = false;
    int lastTokenLine = 1;
    Token current;
    bool failed = false;
    std::string* message = nullptr;
};

constexpr int WordCount = 32;
// Longer tokens are cut in messages.
constexpr size_t ShownTokenLength = 20;

Scanner StartScanner(std::string_view text, std::string_view fileName, std::string& message) {
    Scanner s;
    s.text = text;
    s.fileName = fileName;
    s.message = &message;
    return s;
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v';
}

bool IsWordChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

// The marks that begin a hexadecimal word in Pascal, Fortran and BASIC.
bool IsWordPrefix(char ch) {
    return ch == '$' || ch == '#' || ch == '&';
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperCaseLetter(a[i]) != UpperCaseLetter(b[i])) {
            return false;
        }
    }
    return true;
}

int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    const char upper = UpperCaseLetter(ch);
    if (upper >= 'A' && upper <= 'F') {
        return upper - 'A' + 10;
    }
    return -1;
}

// A token as a message shows it: quoted, cut when long, and anything but printable ASCII
// escaped, so the message stays one readable line whatever the file holds.
std::string Shown(const Token& token) {
    if (token.kind == TokenKind::LineEnd) {
        return "the end of the line";
    }
    if (token.kind == TokenKind::FileEnd) {
        return "the end of the file";
    }
    std::string out = "\"";
    const std::string_view text = token.text.substr(0, ShownTokenLength);
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7F || ch == '"' || ch == '\\') {
            AppendEscapedByte(out, byte);
        } else {
            out += ch;
        }
    }
    if (token.text.size() > ShownTokenLength) {
        out += "...";
    }
    return out + "\"";
}

bool Fail(Scanner& s, int line, std::string_view what) {
    if (!s.failed) {
        s.failed = true;
        *s.message = ShownFileName(s.fileName) + ":" + std::to_string(line) + ": ";
        *s.message += what;
    }
    return false;
}

bool FailExpected(Scanner& s, std::string_view expected, const Token& found) {
    return Fail(s, found.line, "expected " + std::string(expected) + ", found " + Shown(found));
}

// After a line end in a Fortran file: whether the next line that is not blank continues the
// statement. The blank lines before it are passed over either way, and a continuation's "+" too.
bool TakeContinuation(Scanner& s) {
    while (s.at < s.text.size()) {
        const char ch = s.text[s.at];
        if (ch == '\n') {
            ++s.at;
            ++s.line;
            s.lineStart = s.at;
        } else if (IsBlank(ch)) {
            ++s.at;
        } else if (ch != '+') {
            return false;
        } else {
            const size_t column = s.at - s.lineStart + 1;
            if (column != 6 && column != 7) {
                Fail(s, s.line,
                     "expected the continuation \"+\" in column 6 or 7, found it in column " +
                         std::to_string(column));
                return false;
            }
            ++s.at;
            return true;
        }
    }
    return false;
}

// Whether a BASIC line begins at s.at with REM: a remark, read no further.
bool AtRemark(const Scanner& s) {
    const std::string_view rest = s.text.substr(s.at);
    return rest.size() >= 3 && SameLetters(rest.substr(0, 3), "REM") &&
           (rest.size() == 3 || !IsWordChar(rest[3]));
}

void Advance(Scanner& s) {
    const bool lineBased = s.language == LanguageFortran || s.language == LanguageBasic;
    while (!s.failed && s.at < s.text.size()) {
        const char ch = s.text[s.at];
        if (ch == '\n') {
            ++s.at;
            ++s.line;
            s.lineStart = s.at;
            if (s.language == LanguageFortran && TakeContinuation(s)) {
                continue;
            }
            if (lineBased && s.lineHasToken) {
                s.lineHasToken = false;
                s.current = {TokenKind::LineEnd, {}, s.lastTokenLine};
                return;
            }
            continue;
        }
        if (IsBlank(ch)) {
            ++s.at;
            continue;
        }
        if (s.language == LanguageBasic && !s.lineHasToken && AtRemark(s)) {
            while (s.at < s.text.size() && s.text[s.at] != '\n') {
                ++s.at;
            }
            continue;
        }
        size_t end = s.at + 1;
        if (IsWordChar(ch) || IsWordPrefix(ch)) {
            while (end < s.text.size() && IsWordChar(s.text[end])) {
                ++end;
            }
        } else if (ch == '.' && end < s.text.size() && s.text[end] == '.') {
            ++end;
        }
        s.current = {TokenKind::Text, s.text.substr(s.at, end - s.at), s.line};
        s.at = end;
        s.lineHasToken = true;
        s.lastTokenLine = s.line;
        return;
    }
    s.current = {TokenKind::FileEnd, {}, s.lastTokenLine};
}

bool IsText(const Token& token, std::string_view text) {
    return token.kind == TokenKind::Text && SameLetters(token.text, text);
}

// Built by appends: GCC 12 warns falsely (-Wrestrict) on a chain of + around a std::string.
std::string InQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// The tokens of a piece of the layout, as the scanner cuts them in this language; a line end
// in the piece is met by a line end or the end of the file. A piece that goes on from a token
// of the line before it, as after a number, ends that line with its first line break.
bool ExpectTokens(Scanner& s, std::string_view piece, bool afterToken = false) {
    std::string pieceMessage;
    Scanner expected = StartScanner(piece, s.fileName, pieceMessage);
    expected.language = s.language;
    expected.lineHasToken = afterToken;
    for (Advance(expected); expected.current.kind != TokenKind::FileEnd; Advance(expected)) {
        if (expected.current.kind == TokenKind::LineEnd) {
            if (s.current.kind == TokenKind::FileEnd) {
                continue;
            }
            if (s.current.kind != TokenKind::LineEnd) {
                return FailExpected(s, "the end of the line", s.current);
            }
        } else if (!IsText(s.current, expected.current.text)) {
            return FailExpected(s, InQuotes(expected.current.text), s.current);
        }
        Advance(s);
        if (s.failed) {
            return false;
        }
    }
    return true;
}

// The first token of a piece of the layout, empty for none or a line end.
std::string_view FirstToken(std::string_view piece, uint8_t language) {
    std::string pieceMessage;
    Scanner first = StartScanner(piece, {}, pieceMessage);
    first.language = language;
    Advance(first);
    return first.current.kind == TokenKind::Text ? first.current.text : std::string_view{};
}

// The value of a word: the prefix in any case, then exactly four hexadecimal digits. BASIC also
// takes "&H", the form QuickBASIC reads as hexadecimal.
bool WordValue(const Token& token, const SourceLayout& layout, uint16_t& value) {
    if (token.kind != TokenKind::Text || token.text.size() < layout.wordPrefix.size() ||
        !SameLetters(token.text.substr(0, layout.wordPrefix.size()), layout.wordPrefix)) {
        return false;
    }
    std::string_view digits = token.text.substr(layout.wordPrefix.size());
    if (layout.language == LanguageBasic && !digits.empty() && UpperCaseLetter(digits[0]) == 'H') {
        digits.remove_prefix(1);
    }
    if (digits.size() != 4) {
        return false;
    }
    unsigned result = 0;
    for (const char ch : digits) {
        const int digit = HexDigitValue(ch);
        if (digit < 0) {
            return false;
        }
        result = result * 16 + static_cast<unsigned>(digit);
    }
    value = static_cast<uint16_t>(result);
    return true;
}

// The first token of the closing, as a message names it.
std::string ClosingName(const SourceLayout& layout) {
    const std::string_view first = FirstToken(layout.closing, layout.language);
    return first.empty() ? "the end of the line" : InQuotes(first);
}

// Whether the token ends the word list: the closing's first token, or for BASIC the end of the
// file or the hot spot's line, its last DATA line having been read.
bool EndsWords(const Token& token, const SourceLayout& layout, bool newDataLine) {
    if (layout.language == LanguageBasic) {
        return token.kind == TokenKind::FileEnd ||
               (newDataLine && IsText(token, FirstToken(layout.hotBefore, layout.language)));
    }
    return IsText(token, FirstToken(layout.closing, layout.language));
}

// The words and the separators between them, up to the closing; true when there are 32.
bool ReadWords(Scanner& s, const SourceLayout& layout, SourceContent& content) {
    int count = 0;
    int surplusLine = 0;
    bool newDataLine = false;
    for (;;) {
        uint16_t value = 0;
        if (!WordValue(s.current, layout, value)) {
            return FailExpected(s, "a 4-digit hex word", s.current);
        }
        if (count < WordCount) {
            content.masks[count] = value;
        } else if (count == WordCount) {
            surplusLine = s.current.line;
        }
        ++count;
        Advance(s);
        newDataLine = false;
        const bool comma = IsText(s.current, ",");
        if (comma) {
            Advance(s);
        }
        // In BASIC the words go on in the next line's DATA statement, with or without a comma
        // ending the line before.
        if (layout.language == LanguageBasic && s.current.kind == TokenKind::LineEnd) {
            Advance(s);
            if (IsText(s.current, "DATA")) {
                Advance(s);
                continue;
            }
            if (comma) {
                return FailExpected(s, "\"DATA\"", s.current);
            }
            newDataLine = true;
        } else if (comma) {
            continue;
        }
        if (s.failed) {
            return false;
        }
        break;
    }
    if (count > WordCount) {
        return Fail(s, surplusLine, "expected 32 words, found " + std::to_string(count));
    }
    if (EndsWords(s.current, layout, newDataLine)) {
        if (count < WordCount) {
            return Fail(s, s.current.line, "expected 32 words, found " + std::to_string(count));
        }
        return true;
    }
    if (count == WordCount) {
        return FailExpected(s, newDataLine ? "the end of the file" : ClosingName(layout),
                            s.current);
    }
    return FailExpected(s, newDataLine ? "\"DATA\"" : "\",\"", s.current);
}

// A hot spot coordinate: a decimal number from 0 to 15.
bool ReadHotSpotNumber(Scanner& s, uint8_t& value) {
    const Token& token = s.current;
    const bool digits = token.kind == TokenKind::Text && !token.text.empty() &&
                        token.text.size() <= 2 &&
                        token.text.find_first_not_of("0123456789") == std::string_view::npos;
    const int number = digits ? std::stoi(std::string(token.text)) : -1;
    if (number < 0 || number > 15) {
        return FailExpected(s, "a number from 0 to 15", token);
    }
    value = static_cast<uint8_t>(number);
    Advance(s);
    return !s.failed;
}

// The hot spot's two constants after the closing, when the file has them.
bool ReadHotSpot(Scanner& s, const SourceLayout& layout, SourceContent& content) {
    content.hasHotSpot = false;
    content.hotX = 0;
    content.hotY = 0;
    if (!IsText(s.current, FirstToken(layout.hotBefore, layout.language))) {
        return true;
    }
    content.hasHotSpot = ExpectTokens(s, layout.hotBefore) && ReadHotSpotNumber(s, content.hotX) &&
                         ExpectTokens(s, layout.hotBetween, true) &&
                         ReadHotSpotNumber(s, content.hotY) &&
                         ExpectTokens(s, layout.hotAfter, true);
    return content.hasHotSpot;
}

// The opening: the header and the lead of the first line of words, cut as one text, since the
// lead's Fortran "+" is a continuation only at the start of a line.
bool ExpectOpening(Scanner& s, const SourceLayout& layout) {
    std::string opening(layout.header);
    opening.append(layout.firstLead);
    return ExpectTokens(s, opening);
}

// The language whose declaration the text begins with.
const SourceLayout* LayoutOfContent(Scanner& s) {
    for (const SourceLayout& layout : SourceLayouts) {
        if (IsText(s.current, FirstToken(layout.header.empty() ? layout.firstLead : layout.header,
                                         layout.language)) ||
            (layout.language == LanguageBasic && IsText(s.current, "REM"))) {
            return &layout;
        }
    }
    FailExpected(s, "\"const\", \"short\", \"INTEGER\" or \"DIM\"", s.current);
    return nullptr;
}

const SourceLayout* LayoutOfExtension(std::string_view extension) {
    for (const SourceLayout& layout : SourceLayouts) {
        if (SameLetters(extension, layout.extension)) {
            return &layout;
        }
    }
    return nullptr;
}

} // namespace

std::string FileBaseName(std::string_view fileName) {
    const std::string_view lastPart = fileName.substr(fileName.rfind('/') + 1);
    return std::string(lastPart.substr(0, lastPart.rfind('.')));
}

bool ReadSourceText(std::string_view bytes, std::string_view fileName, SourceContent& content,
                    std::string& message) {
    message.clear();
    if (bytes.size() > MaxSourceBytes) {
        message = ShownFileName(fileName) + ": too large for a saved shape (over " +
                  std::to_string(MaxSourceBytes) + " bytes)";
        return false;
    }
    // The byte-order mark that editors on Windows put before UTF-8 text says nothing here.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    if (bytes.empty()) {
        message = ShownFileName(fileName) + ": the file is empty";
        return false;
    }

    const size_t slash = fileName.rfind('/');
    const std::string_view lastPart =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = lastPart.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : lastPart.substr(dot);
    content.baseName = FileBaseName(fileName);
    content.fileName = std::string(fileName);

    Scanner s = StartScanner(bytes, fileName, message);
    const SourceLayout* layout = LayoutOfExtension(extension);
    if (layout == nullptr) {
        // The first word decides; the line structure does not matter for it.
        Advance(s);
        layout = LayoutOfContent(s);
        if (layout == nullptr) {
            return false;
        }
        s = StartScanner(bytes, fileName, message);
    }
    s.language = layout->language;
    content.language = layout->language;

    Advance(s);
    if (!ExpectOpening(s, *layout) || !ReadWords(s, *layout, content) ||
        !ExpectTokens(s, std::string(layout->closing) + "\r\n") ||
        !ReadHotSpot(s, *layout, content)) {
        return false;
    }
    if (s.current.kind != TokenKind::FileEnd) {
        return FailExpected(s, "the end of the file", s.current);
    }
    return !s.failed;
}

Shape ShapeOfContent(const SourceContent& content) {
    Shape shape{};
    CellsFromMasks(content.masks, shape.cells);
    shape.hotSpotSet = content.hasHotSpot;
    shape.hotSpotCol = content.hotX;
    shape.hotSpotRow = content.hotY;
    return shape;
}
