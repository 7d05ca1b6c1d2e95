// Starting with an opened file. The cells are painted as a paint stroke paints them and the
// language is chosen as its radio button chooses it, so the screen cannot differ from the one
// the same state reached by hand shows. The file's place is kept so that Save writes back to it.
#include "opened_source.h"

#include <cstdint>
#include <string>

#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/letter_case.h"
#include "model/shape.h"
#include "model/short_string.h"
#include "model/source_choice.h"
#include "radio_groups.h"
#include "same_file.h"
#include "screen/editor_screen.h"

namespace {

// The file the editor started with; an empty fileName when it started without one.
struct OpenedFile {
    std::string fileName;    // as it was given, folder and all
    std::string folder;      // its folder with the "/" after it; empty for the current directory
    std::string fieldName;   // the name the field showed for it; empty when it showed none
    uint8_t language = 0;    // the language it was read in
    bool cursorFile = false; // a cursor file, which Save never writes over
};

OpenedFile Opened;

std::string FieldNameOf(const std::string& baseName) {
    std::string upper = baseName;
    for (char& ch : upper) {
        ch = UpperCaseLetter(ch);
    }
    return IsFieldName(upper) ? upper : std::string();
}

} // namespace

void RememberOpenedSource(const SourceContent* content) {
    Opened = OpenedFile{};
    if (content == nullptr || content->fileName.empty()) {
        return;
    }
    Opened.fileName = content->fileName;
    Opened.folder = content->fileName.substr(0, content->fileName.rfind('/') + 1);
    Opened.fieldName = FieldNameOf(content->baseName);
    Opened.language = content->language;
    Opened.cursorFile = content->cursorFile;
}

std::string SaveFileName() {
    if (!Opened.cursorFile && !Opened.fieldName.empty() && AsView(SourceName) == Opened.fieldName &&
        SourceLanguage == Opened.language) {
        return Opened.fileName;
    }
    return Opened.folder + std::string(AsView(SourceName)) +
           std::string(LanguageExtension(SourceLanguage));
}

bool IsOpenedCursorFile(const std::string& name) {
    return Opened.cursorFile && SameFile(name, Opened.fileName);
}

void ShowOpenedSource(const SourceContent& content) {
    PutShape(ShapeOfContent(content));
    if (const std::string fieldName = FieldNameOf(content.baseName); !fieldName.empty()) {
        SourceName = ToShortString(fieldName);
    }
    MouseVisible(0);
    DrawShapeCells();
    MouseVisible(1);
    // Also redraws the field with the name and the language's extension. A cursor file has no
    // language: the editor's stays.
    SelectLanguage(content.cursorFile ? SourceLanguage : content.language);
}
