// The editor in a web page. The page cannot end the program, so each run is followed by the
// page's word on how it ended and a wait for the user to start it again. Each file Save writes is
// offered as a download; a file the user opens on the page starts the editor again with it, once
// the user agrees to lose the shape on the grid. Leaving the page asks first while the shape or
// its hot spot holds changes that neither a Save nor the file it was opened from keeps. "Download
// as" writes the shape on the grid and its hot spot as a cursor file, as --export does, named from
// the name field, and offers it as a download; Open… takes such a file back, but a source file
// is what keeps the work. The page's Undo and Redo buttons, and on a narrow screen its buttons
// for the picture's controls, type the editor's keys for them.
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "export/cursor_files.h"
#include "hosts/web_host.h"
#include "import/shape_file.h"
#include "kit/kit.h"
#include "model/cursor_model.h"
#include "model/editor_state.h"
#include "model/shape.h"
#include "model/short_string.h"
#include "pointer_switching.h"
#include "screen/screen_layout.h"
#include "shell/editor.h"
#include "shell/editor_keys.h"
#include "shell/handed_file.h"
#include "shell/saved_file_hook.h"
#include "shell/spoken_changes.h"

namespace {

// The shape, hot spot and all, as the last Save, or the start of the run, left it.
Shape Kept{};

// The editor's state the page last spoke of, what a Save since then says, and whether Test ran.
struct Speech {
    EditorState said{};
    std::string saved;
    bool testing = false;
};
Speech Spoken;

void OfferAndKeep(std::string_view name) {
    OfferDownload(name);
    TakeShape(Kept);
    Spoken.saved = SpokenSave(name);
}

// What the input handled since the last wait changed, for a screen reader; Test's pointer shown
// to a touch screen, where no pointer is seen, while it runs.
void SayChanges() {
    std::string said = SpokenChanges(Spoken.said, Editor);
    said += (said.empty() || Spoken.saved.empty() ? "" : " ") + Spoken.saved;
    const bool testing = PointerTestRuns();
    if (testing != Spoken.testing) {
        ShowPointerToTouch(testing);
        said += std::string(said.empty() ? "" : " ") + SpokenTest(testing);
    }
    Spoken = {Editor, "", testing};
    if (!said.empty()) {
        SayOnPage(said);
    }
}

bool GridHoldsUnkeptChanges() {
    Shape now{};
    TakeShape(now);
    return !ProgramEnded && !SameShape(now, Kept);
}

// The shape a run starts with: the opened file's, or an empty grid without a hot spot.
void KeepStartingShape(const SourceContent* opened) {
    Kept = Shape{};
    std::fill(std::begin(Kept.cells), std::end(Kept.cells), Transp);
    if (opened != nullptr) {
        Kept = ShapeOfContent(*opened);
    }
}

bool OpenFileFromPage(std::string_view name, std::string_view bytes, std::string& message) {
    return TakeHandedFile(name, bytes, AskOnPage, message) == HandedFileAnswer::Accepted;
}

// The format's files at its default sizes; what the format loses and, after a PNG, its CSS line
// are the page's line. Save's failure mark stays the last Save's: this is no Save.
void DownloadFromPage(std::string_view formatName, std::string& message) {
    const CursorFormatInfo* format = CursorFormatNamed(formatName);
    if (format == nullptr) {
        return;
    }
    const std::string path = std::string(AsView(SourceName)) + std::string(format->extension);
    Shape shape{};
    TakeShape(shape);
    const SaveOutcome outcome = WriteCursorFiles(shape, path, *format, format->defaults);
    for (const std::string& name : outcome.files) {
        OfferDownload(name);
    }
    if (!outcome.written) {
        message = path + " could not be written";
        return;
    }
    message = LostInvertNote(shape, *format);
    if (format->format == CursorFormat::Png) {
        message += (message.empty() ? "" : "\n") + CssCursorLine(shape, path, format->defaults);
    }
}

// The page's buttons, for touch users: Undo and Redo, and the picture's own controls as buttons a
// finger can press, each the editor's key for it, as if typed on the canvas.
struct ButtonKey {
    std::string_view button;
    PageKey key;
};
constexpr ButtonKey ButtonKeys[] = {
    {"undo", {.key = "z", .code = "KeyZ", .ctrl = true}},
    {"redo", {.key = "y", .code = "KeyY", .ctrl = true}},
    {"colour-black", {.key = "1", .code = "Digit1"}},
    {"colour-white", {.key = "2", .code = "Digit2"}},
    {"colour-transp", {.key = "3", .code = "Digit3"}},
    {"colour-invert", {.key = "4", .code = "Digit4"}},
    {"source-pascal", {.key = "1", .code = "Digit1", .alt = true}},
    {"source-c", {.key = "2", .code = "Digit2", .alt = true}},
    {"source-fortran", {.key = "3", .code = "Digit3", .alt = true}},
    {"source-basic", {.key = "4", .code = "Digit4", .alt = true}},
    {"save", {.key = "s", .code = "KeyS", .ctrl = true}},
    {"clear", {.key = "c", .code = "KeyC", .alt = true}},
    {"test", {.key = "t", .code = "KeyT", .alt = true}},
    {"exit", {.key = "q", .code = "KeyQ", .ctrl = true}},
    {"name", {.key = "F2", .code = "F2"}},
};

void PressButtonKey(std::string_view button) {
    for (const ButtonKey& buttonKey : ButtonKeys) {
        if (buttonKey.button == button) {
            PressKeyOnPage(buttonKey.key);
        }
    }
}

} // namespace

int main() {
    // Emscripten starts with every permission bit masked, which would make each saved file
    // unreadable and the next Save of it fail; a shell's usual mask gives what a desktop gets.
    umask(022);
    SetSavedFileHook(OfferAndKeep);
    SetLeavingLosesWork(GridHoldsUnkeptChanges);
    SetPageDownloadHook(DownloadFromPage);
    SetPageKeysActedOn(EditorActsOnKey);
    for (const ButtonKey& buttonKey : ButtonKeys) {
        ListenToPageButton(buttonKey.button);
    }
    SetPageButtonHook(PressButtonKey);
    SetPageWaitHook(SayChanges);
    // A press held still sets the hot spot on the grid; on a control it stays a press.
    SetPageHoldArea(GridHitArea.minX, GridHitArea.maxX, GridHitArea.minY, GridHitArea.maxY);
    // One byte past the readers' limit, so that a larger file is refused as too large.
    SetPageFileHook(OpenFileFromPage, MaxShapeFileBytes + 1);
    SourceContent opened{};
    bool withFile = false;
    for (;;) {
        ResetKit();
        UseWebHost();
        KeepStartingShape(withFile ? &opened : nullptr);
        ResetEditorState();
        Spoken = {Editor, "", false};
        const int exitCode = RunEditor(withFile ? &opened : nullptr);
        withFile = TakeFileToStartWith(opened);
        if (!withFile) {
            ShowPageEnded(exitCode != 0);
            WaitForPageRestart();
            withFile = TakeFileToStartWith(opened);
        }
    }
}
