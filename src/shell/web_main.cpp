// The editor in a web page. The page cannot end the program, so each run is followed by the
// page's word on how it ended: "Program ended." with a button that starts the editor again, or,
// when start-up failed, its console line in place of the canvas.
#include <emscripten.h>
#include <sys/stat.h>

#include "hosts/web_host.h"
#include "shell/editor.h"

namespace {

EM_JS(void, PageShowEnded, (), { WebPage.showEnded(); });
EM_JS(void, PageShowFailure, (), { WebPage.showFailure(); });
EM_JS(int, PageTakeRestart, (), { return WebPage.takeRestart() ? 1 : 0; });

constexpr unsigned RestartPollMs = 50;

void WaitForRestart() {
    while (PageTakeRestart() == 0) {
        emscripten_sleep(RestartPollMs);
    }
}

} // namespace

int main() {
    // Emscripten starts with every permission bit masked, which would make each saved file
    // unreadable and the next Save of it fail; a shell's usual mask gives what a desktop gets.
    umask(022);
    for (;;) {
        UseWebHost();
        if (RunEditor() == 0) {
            PageShowEnded();
        } else {
            PageShowFailure();
        }
        WaitForRestart();
    }
}
