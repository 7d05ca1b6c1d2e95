// The program as users run it: the editor in a window on the desktop, empty or with the file the
// command line names. A command line that does not run the editor is answered without opening
// one, and so is a file the editor cannot start with.
#include "hosts/sdl_host.h"
#include "model/program_title.h"
#include "shell/command_line.h"
#include "shell/editor.h"

int main(int argc, char** argv) {
    CommandLine command = ParseCommandLine(argc, argv);
    OpenFileArgument(command);
    if (command.action != CommandAction::RunEditor) {
        return AnswerCommandLine(command, stdout, stderr);
    }
    ReportOpenedNote(command, stderr);
    UseSdlHost(ProgramTitle);
    const int exitCode = RunEditor(command.opened ? &*command.opened : nullptr);
    ReportNoDisplay();
    return exitCode;
}
