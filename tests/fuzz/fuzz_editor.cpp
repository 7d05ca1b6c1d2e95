// libFuzzer entry: each input is a stream of mouse and keyboard input for one whole editor run.
// The run happens in a private directory, since Save writes into the working directory; the
// fuzzer's own directory is entered again afterwards, as it reads and writes inputs relative to
// it. A broken rule aborts, so libFuzzer keeps the input that caused it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "session_check.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string runDirectory = MakePrivateDirectory();
    static const int fuzzerDirectory = open(".", O_RDONLY | O_DIRECTORY);
    if (runDirectory.empty() || fuzzerDirectory < 0) {
        Fail("cannot make a private working directory\n");
    }
    if (chdir(runDirectory.c_str()) != 0) {
        Fail("cannot enter the private working directory\n");
    }
    const std::string faults = RunCheckedSession(data, size);
    if (fchdir(fuzzerDirectory) != 0) {
        Fail("cannot return to the fuzzer's directory\n");
    }
    if (!faults.empty()) {
        Fail(faults.c_str());
    }
    return 0;
}
