// The editor in a web page. The page cannot end the program, so each run is followed by the
// page's word on how it ended and a wait for the user to start it again. Each file Save writes is
// offered as a download; a file the user opens on the page starts the editor again with it, once
// the user agrees to lose the shape on the grid.
#include <sys/stat.h>

#include "export/source_file.h"
#include "hosts/web_host.h"
#include "import/source_reader.h"
#include "kit/kit.h"
#include "shell/editor.h"
#include "shell/handed_file.h"

namespace {

bool OpenFileFromPage(std::string_view name, std::string_view bytes, std::string& message) {
    return TakeHandedFile(name, bytes, AskOnPage, message) == HandedFileAnswer::Accepted;
}

} // namespace

int main() {
    // Emscripten starts with every permission bit masked, which would make each saved file
    // unreadable and the next Save of it fail; a shell's usual mask gives what a desktop gets.
    umask(022);
    SetSavedFileHook(OfferDownload);
    // One byte past the reader's limit, so that a larger file is refused as too large.
    SetPageFileHook(OpenFileFromPage, MaxSourceBytes + 1);
    SourceContent opened{};
    bool withFile = false;
    for (;;) {
        ResetKit();
        UseWebHost();
        const int exitCode = RunEditor(withFile ? &opened : nullptr);
        withFile = TakeFileToStartWith(opened);
        if (!withFile) {
            ShowPageEnded(exitCode != 0);
            WaitForPageRestart();
            withFile = TakeFileToStartWith(opened);
        }
    }
}
