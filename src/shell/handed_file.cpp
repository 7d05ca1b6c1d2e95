// A file handed to the editor. The question is asked only of a running editor whose grid holds a
// shape: after Exit nothing is left to lose, and an empty grid loses nothing either.
#include "shell/handed_file.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shown_text.h"
#include "shell/editor.h"

namespace {

std::optional<SourceContent> FileToStartWith;
// The file replaces the shape of a running editor, so undo can bring that shape back.
bool ReplacesRunningShape = false;

bool GridHoldsAShape() {
    return std::any_of(std::begin(CellGrid), std::end(CellGrid),
                       [](CellColor cell) { return cell != Transp; });
}

} // namespace

HandedFileAnswer TakeHandedFile(std::string_view name, std::string_view bytes, AskUserCall ask,
                                std::string& message) {
    message.clear();
    SourceContent content{};
    if (!ReadShapeBytes(bytes, name, {}, content, message)) {
        return HandedFileAnswer::Refused;
    }
    message.clear();
    if (!ProgramEnded && GridHoldsAShape() &&
        !ask("Replace the shape on the grid with the one in " + ShownFileName(name) + "?")) {
        return HandedFileAnswer::Declined;
    }
    FileToStartWith = content;
    ReplacesRunningShape = !ProgramEnded;
    message = content.note;
    return HandedFileAnswer::Accepted;
}

bool TakeFileToStartWith(SourceContent& content) {
    if (!FileToStartWith) {
        return false;
    }
    content = *FileToStartWith;
    FileToStartWith.reset();
    return true;
}

bool TakeHistoryContinues() {
    const bool continues = ReplacesRunningShape;
    ReplacesRunningShape = false;
    return continues;
}
