// The editor's entry. Tests run the program many times in one process, so the editor's state is
// first put back to the values a fresh process has.
#include "shell/editor.h"

#include <csignal>
#include <cstdio>

#include "kit/kit.h"
#include "main_loop.h"
#include "model/editor_state.h"
#include "model/shape_history.h"
#include "opened_source.h"
#include "screen/editor_screen.h"
#include "shell/handed_file.h"

namespace {

constexpr const char* NoGraphicsLine = "What a piece of crap hardware you got!";

// Start-up failures are told on the text screen, after the starting mode is back.
int FailStartUp(const char* line) {
    SetVideoMode(SavedVideoMode);
    ResetText();
    std::puts(line);
    std::fflush(stdout);
    return 1;
}

} // namespace

void ShutDown() {
    SetVideoMode(SavedVideoMode);
    ResetText();
    ProgramEnded = true;
}

int RunEditor(const SourceContent* opened) {
    ResetEditorState();
    const bool historyContinues = TakeHistoryContinues() && opened != nullptr;
    RememberOpenedSource(opened);
    // A write past a file-size limit then fails with EFBIG and shows as a failed Save instead of
    // ending the program unseen. Nothing here writes to a pipe, but a broken one ends nothing.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    SavedVideoMode = static_cast<uint8_t>(GetVideoMode());
    if (TestVideoMode(EgaVideoMode, 1) == 0) {
        return FailStartUp(NoGraphicsLine);
    }
    SetVideoMode(EgaVideoMode);
    // The display can still fail to open (a window that cannot be made): it is missing too.
    if (GetVideoMode() != EgaVideoMode) {
        return FailStartUp(NoGraphicsLine);
    }
    // MouseInit fits the pointer to the mode in force, so it must follow the mode change.
    if (MouseInit() < 0) {
        return FailStartUp("Sorry! Rasterkin Cursor Editor requires a rodent");
    }
    // MouseInit left the pointer hidden; DrawScreen shows it once the screen is complete.
    DrawScreen();
    // Drawn before the main loop first waits for input, so the first frame shown has it.
    if (opened != nullptr) {
        ShowOpenedSource(*opened);
    }
    if (historyContinues) {
        RecordShapeStep();
    } else {
        StartShapeHistory();
    }

    if (RunUntilDisplayClosed(RunMainLoop)) {
        // The user closed the window: leave as Exit does, saving nothing. A stroke cut short
        // still counts, for a file handed over meanwhile may start the next run from here.
        RecordShapeStep();
        ShutDown();
    }
    return 0;
}
