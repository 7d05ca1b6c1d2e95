// The program as users run it: the editor in a window on the desktop. A command line with
// arguments is answered without opening one.
#include "hosts/sdl_host.h"
#include "shell/command_line.h"
#include "shell/editor.h"

int main(int argc, char** argv) {
    const CommandLine command = ParseCommandLine(argc, argv);
    if (command.action != CommandAction::RunEditor) {
        return AnswerCommandLine(command, stdout, stderr);
    }
    UseSdlHost();
    const int exitCode = RunEditor();
    ReportNoDisplay();
    return exitCode;
}
