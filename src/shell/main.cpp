// The program as users run it: the editor in a window on the desktop.
#include "kit/host_sdl.h"
#include "shell/editor.h"

int main() {
    UseSdlHost();
    const int exitCode = RunEditor();
    ReportNoDisplay();
    return exitCode;
}
