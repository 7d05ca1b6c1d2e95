// The editor in a web page. The page cannot end the program, so each run is followed by the
// page's word on how it ended and a wait for the user to start it again. Each file Save writes is
// offered as a download.
#include <sys/stat.h>

#include "export/source_file.h"
#include "hosts/web_host.h"
#include "shell/editor.h"

int main() {
    // Emscripten starts with every permission bit masked, which would make each saved file
    // unreadable and the next Save of it fail; a shell's usual mask gives what a desktop gets.
    umask(022);
    SetSavedFileHook(OfferDownload);
    for (;;) {
        UseWebHost();
        ShowPageEnded(RunEditor() != 0);
        WaitForPageRestart();
    }
}
