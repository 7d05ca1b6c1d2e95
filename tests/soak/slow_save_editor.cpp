// The editor as users run it, in its window, but with every Save's write slowed down: half the
// text, the line "writing" on standard output, a second's pause, then the rest. The signal tests
// send their signal during that pause, to a process that is in the middle of a Save. With
// arguments it answers them as the program does, so an --export's writes are slowed alike.
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "export/source_file.h"
#include "hosts/sdl_host.h"
#include "model/program_title.h"
#include "shell/command_line.h"
#include "shell/editor.h"

namespace {

// Every text is longer than this and its second half shorter.
constexpr size_t WholeText = 200;

ssize_t SlowWrite(int fd, const void* data, size_t size) {
    if (size < WholeText) {
        return write(fd, data, size);
    }
    const ssize_t written = write(fd, data, size / 2);
    std::puts("writing");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return written;
}

} // namespace

int main(int argc, char** argv) {
    SetSourceWriteCall(SlowWrite);
    if (argc > 1) {
        CommandLine command = ParseCommandLine(argc, argv);
        OpenFileArgument(command);
        return AnswerCommandLine(command, stdout, stderr);
    }
    UseSdlHost(ProgramTitle);
    return RunEditor();
}
